// The dictionaries of the special additional deductions.
#include "CodeDictTestUtil.h"
#include "f_ZXFJKCCodeDictImpl.h"

namespace kv::test {
namespace {

class ZXFJKCCodeDict : public CodeDictTest {};

TEST_F(ZXFJKCCodeDict, TheIssuedCategories) {
    Issue(1, "zxkcdmGz",
          R"({"gzLb":[{"dm":"0100","mc":"子女教育支出","xybz":"y"},{"dm":"0101","mc":"学前","sjdm":"0100","xybz":"Y"},)"
          R"({"dm":"0200","mc":"大病医疗支出","xybz":" Y"},{"dm":"0300","mc":"继续教育支出"}]})");
    auto d = New<TTaxDeductCodeDict>();
    ASSERT_EQ(d->UpdateDict(0), 0);
    EXPECT_EQ(d->GetCodeList(), "0100\r\n0200\r\n0300\r\n");
    EXPECT_EQ(d->GetInUseCodeList(), "0100\r\n");
    EXPECT_EQ(d->GetZNJYZCMC(), "子女教育支出");
    EXPECT_EQ(d->GetDBYLCZMC(), "大病医疗支出");
    EXPECT_EQ(d->GetPropAsTextByName("DBYLCZDM"), "0200");
    Issue(1, "zxkcdmGz", R"({"gzLb":[{"dm":"0200","mc":"大病医疗支出"}]})");
    ASSERT_EQ(d->UpdateDict(0), 0);
    EXPECT_EQ(d->GetZNJYZCMC(), "");
    Exec("DELETE FROM PZB_NEW");
    EXPECT_EQ(d->UpdateDict(0), -1);
    EXPECT_EQ(d->GetZNJYZCDM(), "0100");
}

TEST_F(ZXFJKCCodeDict, BuiltInTables) {
    auto relations = New<TRelationShipCodeDict>();
    ASSERT_EQ(relations->UpdateDict(0), 0);
    EXPECT_EQ(relations->IndexOfElderCode("6"), 1);
    EXPECT_EQ(relations->IndexOfElderCode("2"), -1);
    EXPECT_EQ(relations->GetChildCodes(), "2\r\n3\r\n");
    EXPECT_EQ(relations->GetElderNames(), "父母\r\n祖（外祖）父母\r\n");
    EXPECT_EQ(relations->GetRelationList4(), "");
    EXPECT_EQ(relations->GetNameByCode("4"), TDictText("孙子、孙女，或外孙子、外孙女"));
    EXPECT_EQ(relations->IndexOfInUseCode("8"), 8);

    auto onlyChild = New<TNSRSFCodeDict>();
    ASSERT_EQ(onlyChild->UpdateDict(0), 0);
    EXPECT_EQ(onlyChild->GetNameList(), "独生子女\r\n非独生子女\r\n");
    EXPECT_TRUE(onlyChild->GetExtraByCode("10").IsNone());
    auto sharing = New<TSYLRFTFSCodeDict>();
    ASSERT_EQ(sharing->UpdateDict(0), 0);
    EXPECT_EQ(sharing->GetCodeByName("被赡养人指定分摊"), TDictText("3"));
    EXPECT_EQ(New<TZXFJKCCodeDict>()->GetZXFJKCDM_0207(), "0207");
}

TEST_F(ZXFJKCCodeDict, EducationPhasesAndLevelsKeepTheirOwnLists) {
    auto d = New<TEduPhaseCodeDict>();
    EXPECT_EQ(d->GetPreschoolPhaseCode(), "");
    ASSERT_EQ(d->UpdateDict(0), 0);
    EXPECT_EQ(d->GetPreschoolPhaseCode(), "10");
    EXPECT_EQ(d->GetPhaseNameByCode("20"), "义务教育");
    EXPECT_EQ(d->GetLevelNameByCode("20"), "大学本科");
    EXPECT_EQ(d->GetLevelCodeByName("博士研究生"), "11");
    EXPECT_EQ(d->IndexOfLevelCode("91"), 4);
    EXPECT_EQ(d->GetPhaseCodeByName("其他"), "");
    EXPECT_TRUE(d->GetNameByCode("10").IsNone());
}

}  // namespace
}  // namespace kv::test
