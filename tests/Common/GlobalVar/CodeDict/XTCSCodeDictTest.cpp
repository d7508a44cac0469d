// System parameters, summary-filing enablement and app addresses.
#include "CodeDictTestUtil.h"
#include "f_XTCSCodeDictImpl.h"

namespace kv::test {
namespace {

class XTCSCodeDict : public CodeDictTest {};

TEST_F(XTCSCodeDict, SystemParameters) {
    auto d = New<TXTCSCodeDict>();
    EXPECT_EQ(d->GetSFRZDM(), "sfrz");
    ASSERT_EQ(d->UpdateDict(0), 0);
    EXPECT_EQ(d->GetQZSBBSNR(), "N");
    EXPECT_EQ(d->GetQZSBBSMC(), "强制申报标识");
    EXPECT_EQ(d->GetSFRZNR(), "");
    EXPECT_EQ(d->GetNRByCode("QZSBBS"), "N");
    EXPECT_EQ(d->GetSecondTexts(), "\r\n");
    EXPECT_EQ(d->IndexOfNR("N"), 0);
}

TEST_F(XTCSCodeDict, AnIssuedGroupEnablesItsItems) {
    Issue(1, "hzsbktxx", R"({"hzsbktxxLb":["0100"]})");
    auto d = New<THZSBKTXXCodeDict>();
    ASSERT_EQ(d->UpdateDict(0), 0);
    for (const char* code : {"0100", "0101", "0105", "0112", "0114"}) EXPECT_TRUE(d->IsItemEnabled(code)) << code;
    for (const char* code : {"0200", "0400", "0489"}) EXPECT_FALSE(d->IsItemEnabled(code)) << code;
    EXPECT_EQ(d->GetNameByCode("0112"), TDictText("央企负责人绩效薪金延期兑现收入和任期奖励"));
    EXPECT_EQ(d->GetNameByCode("0105"), TDictText(""));
}

TEST_F(XTCSCodeDict, IssuedItemsStandAsTheyAre) {
    Issue(1, "hzsbktxx", R"({"hzsbktxxLb":["0500","0400"]})");
    auto d = New<THZSBKTXXCodeDict>();
    ASSERT_EQ(d->UpdateDict(0), 0);
    EXPECT_EQ(d->GetCodeList(), "0500\r\n0500\r\n0400\r\n0401\r\n0402\r\n0403\r\n0499\r\n");
    EXPECT_TRUE(d->IsItemEnabled("0499"));
    EXPECT_FALSE(d->IsItemEnabled("0489"));
}

TEST_F(XTCSCodeDict, OnlyTheAgentsOwnRowEnables) {
    // The shared reader would give this agent the newest row of any agent.
    Issue(2, "hzsbktxx", R"({"hzsbktxxLb":["0100"]})");
    auto d = New<THZSBKTXXCodeDict>();
    EXPECT_EQ(d->UpdateDict(0), -1);
    EXPECT_FALSE(d->IsItemEnabled("0100"));
    Issue(1, "hzsbktxx", R"({"other":[]})");
    EXPECT_EQ(d->UpdateDict(0), -1);
}

TEST_F(XTCSCodeDict, AppAddresses) {
    auto missing = New<TKVAPPDownLoadUrlCodeDict>();
    EXPECT_EQ(missing->UpdateDict(0), -1);
    EXPECT_EQ(missing->GetAppUrl(""), "");
    WriteSealed("AppDownLoad.dat", R"({"AppUrl":"https://app.example/dl","WebUrl":"https://web.example/"})");
    auto d = New<TKVAPPDownLoadUrlCodeDict>();
    ASSERT_EQ(d->UpdateDict(0), 0);
    EXPECT_EQ(d->GetAppUrl("x"), "https://app.example/dl");
    EXPECT_EQ(d->GetWebUrl("x"), "https://web.example/");
    WriteSealed("AppDownLoad.dat", "");
    EXPECT_EQ(New<TKVAPPDownLoadUrlCodeDict>()->UpdateDict(0), -1);
}

}  // namespace
}  // namespace kv::test
