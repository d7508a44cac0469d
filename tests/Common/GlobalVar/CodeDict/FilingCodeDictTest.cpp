// Installment, deferral and donation filing types.
#include "CodeDictTestUtil.h"
#include "f_FilingCodeDictImpl.h"

namespace kv::test {
namespace {

class FilingCodeDict : public ::testing::Test {
protected:
    void SetUp() override { kvhost::ServiceFactory(); }
};

TEST_F(FilingCodeDict, DonationWaysAndRatios) {
    auto d = New<TYXLZJZECodeDict>();
    EXPECT_EQ(d->GetLZBLCode_HH(), -1);
    ASSERT_EQ(d->UpdateDict(0), 0);
    EXPECT_EQ(d->GetLZBLCode_30(), 0);
    EXPECT_EQ(d->GetLZBLCode_100(), 1);
    EXPECT_EQ(d->GetLZBLCode_HH(), 2);
    EXPECT_EQ(d->GetPropAsTextByName("LZBLCode_HH"), "2");
    EXPECT_EQ(d->GetRatio("1"), "1.00");
    EXPECT_EQ(d->GetRatio("3"), "");
    EXPECT_EQ(d->GetDictType(), "");
}

TEST_F(FilingCodeDict, DeferralCodesArePublished) {
    auto types = New<TDYBASBLBCodeDict>();
    EXPECT_EQ(types->GetBALB_SSGS(), "");
    ASSERT_EQ(types->UpdateDict(0), 0);
    EXPECT_EQ(types->GetBALB_SSGS(), "DYBA02");
    EXPECT_EQ(types->GetPropAsTextByName("BALB_NDBGB"), "DYBA04");
    auto data = New<TDYBASJLBCodeDict>();
    ASSERT_EQ(data->UpdateDict(0), 0);
    EXPECT_EQ(data->GetSSGS_XZXGP(), "DYBA0203");
    EXPECT_EQ(data->GetPropAsTextByName("JSRG_BASE"), "DYBA0301");
    auto results = New<TDYBAJSCGCodeDict>();
    EXPECT_EQ(results->GetQTCG(), 0);
    ASSERT_EQ(results->UpdateDict(0), 0);
    EXPECT_EQ(results->GetQTCG(), 6);
    EXPECT_EQ(results->GetPropAsTextByName("JCDL"), "3");
    // The prompt row has no property, and its extra is its name.
    EXPECT_EQ(results->GetCodeByText("－请选择－"), "0");
    auto installments = New<TFQBALXCodeDict>();
    ASSERT_EQ(installments->UpdateDict(0), 0);
    EXPECT_EQ(installments->GetExtraByCode("3"), TDictText("转增股本个人所得税分期缴纳备案表"));
}

}  // namespace
}  // namespace kv::test
