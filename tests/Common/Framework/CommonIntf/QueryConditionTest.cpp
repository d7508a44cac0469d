#include <gtest/gtest.h>

#include "f_CommonIntf.h"

using namespace kv;

namespace {

TEST(QueryCondition, NewConditionFiltersNothing) {
    auto q = New<TQueryCondition>();
    EXPECT_EQ(q->GetAGE_Q(), 0);
    EXPECT_EQ(q->GetAGE_Z(), 300);
    EXPECT_EQ(q->GetRZZT(), "-1");
    EXPECT_EQ(q->GetSBZT(), "-1");
    EXPECT_EQ(q->GetNSRZT(), -1);
    EXPECT_EQ(q->GetSFGY(), -1);
    EXPECT_EQ(q->GetXB(), -1);
    EXPECT_EQ(q->GetSBFS(), -1);
    for (uint8_t flag : {q->GetSFCJLSGL(), q->GetSFGDTZZ(), q->GetReservedFlag(), q->GetSFWJR()}) EXPECT_EQ(flag, 255);
    EXPECT_FALSE(q->GetPreciseQuery());
    EXPECT_EQ(q->GetGH(), "");
}

TEST(QueryCondition, ResetKeepsTheCategoryOnly) {
    auto q = New<TQueryCondition>();
    q->SetLBBH("0101");
    q->SetXM("张三");
    q->SetAGE_Z(60);
    q->SetSFWJR(1);
    q->SetRZZT("2");
    q->SetPreciseQuery(true);
    q->Reset();
    EXPECT_EQ(q->GetLBBH(), "0101");
    EXPECT_EQ(q->GetXM(), "");
    EXPECT_EQ(q->GetAGE_Z(), 300);
    EXPECT_EQ(q->GetSFWJR(), 255);
    EXPECT_EQ(q->GetRZZT(), "-1");
    EXPECT_FALSE(q->GetPreciseQuery());
}

TEST(QueryCondition, PublishedCriteriaAreSeparateValues) {
    auto q = New<TQueryCondition>();
    q->SetPropAsTextByName("GH_Q", "0100");
    q->SetPropAsTextByName("GH_Z", "0200");
    EXPECT_EQ(q->GetGH_Q(), "0100");
    EXPECT_EQ(q->GetGH_Z(), "0200");
    EXPECT_EQ(q->GetGH(), "");

    const char* published[] = {"GH",    "GH_Q", "GH_Z",   "XM",     "ZZLX",   "ZZHM", "GJ",
                               "PreciseQuery", "NSRZT", "SFGY", "XB",     "AGE_Q",  "AGE_Z", "Tag",
                               "LBBH",  "GXSJ_Q", "GXSJ_Z", "NSRSBH", "RZZT",   "SBZT", "SBFS"};
    ASSERT_EQ(q->GetPropCount(), int(std::size(published)));
    for (int i = 0; i < q->GetPropCount(); ++i) EXPECT_EQ(q->GetPropName(i), published[i]);
    EXPECT_FALSE(q->HasProp("SFWJR")) << "the byte criteria have no published name";
}

TEST(QueryCondition, ClearValuesIsNotTheNotSetState) {
    auto q = New<TQueryCondition>();
    q->ClearValues();
    EXPECT_EQ(q->GetAGE_Z(), 0);
    EXPECT_EQ(q->GetRZZT(), "");
    q->Reset();
    EXPECT_EQ(q->GetAGE_Z(), 300);
}

}  // namespace
