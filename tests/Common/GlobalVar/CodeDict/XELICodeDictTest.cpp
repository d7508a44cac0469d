// Tables whose rows are flagged in use: the base, education levels, banks.
#include "CodeDictTestUtil.h"
#include "f_XELICodeDictImpl.h"

namespace kv::test {
namespace {

const char* kFlagged = R"({"gzLb":[{"dm":" 01 ","mc":" 甲 ","xybz":" y "},{"dm":"02","mc":"乙","xybz":"N"},)"
                       R"({"dm":"03","mc":"丙"},{"dm":"04","mc":"丁","xybz":"Y"}]})";

// A server-issued table on the base alone.
class TFlaggedDict : public TBaseCodeDictEx {
public:
    TFlaggedDict() : TBaseCodeDictEx("标志字典", "bzGz") {}
};

class XELICodeDict : public CodeDictTest {};

TEST_F(XELICodeDict, TheBaseKeepsTheRowsInUseTrimmed) {
    Issue(1, "bzGz", kFlagged);
    auto d = New<TFlaggedDict>();
    ASSERT_EQ(d->UpdateDict(0), 0);
    EXPECT_EQ(d->GetCodeList(), "01\r\n04\r\n");
    EXPECT_EQ(d->GetInUseNameList(), "甲\r\n丁\r\n");
    EXPECT_EQ(d->GetExtraByCode("01"), TDictText("甲"));
    EXPECT_EQ(d->IndexOfInUseCode("04"), 1);
    EXPECT_EQ(d->IndexOfInUseName("乙"), -1);
    Issue(1, "bzGz", R"({"gzLb":[]})");
    EXPECT_EQ(d->UpdateDict(0), 0);
    EXPECT_EQ(d->GetCodeList(), "");
    Exec("DELETE FROM PZB_NEW");
    EXPECT_EQ(d->UpdateDict(0), -1);
}

TEST_F(XELICodeDict, EducationKeepsEveryRowAsItStands) {
    WriteConfig("xlGz.dat", kFlagged);
    auto d = New<TXELICodeDict>();
    ASSERT_EQ(d->UpdateDict(0), 0);
    EXPECT_EQ(d->GetCodeList(), " 01 \r\n02\r\n03\r\n04\r\n");
    EXPECT_EQ(d->GetInUseCodeList(), "");
    struct Case {
        const char* label;
        const char* text;  // nullptr: no file
        const char* msg;
    };
    for (const Case& c : {Case{"missing", nullptr, "学历字典文件丢失，请联系主管税务机关。"},
                          Case{"not JSON", "[", "解析学历字典文件异常，请联系主管税务机关。"},
                          Case{"no list", "{}", "解析学历字典文件异常，请联系主管税务机关。"}}) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove(ConfigFile("xlGz.dat"));
        if (c.text) WriteConfig("xlGz.dat", c.text);
        EXPECT_EQ(d->UpdateDict(0), -1);
        EXPECT_EQ(d->GetErrorInfo()->GetErrorCode(), 1);
        EXPECT_EQ(d->GetErrorInfo()->GetErrorMsg(), c.msg);
    }
}

TEST_F(XELICodeDict, BanksComeFromTheFileElseFromTheDatabase) {
    Issue(1, "khyhGz", R"({"gzLb":[{"dm":"102","mc":"中国工商银行","xybz":"Y"}]})");
    auto d = New<TBanksCodeDict>();
    ASSERT_EQ(d->UpdateDict(0), 0);
    EXPECT_EQ(d->GetCodeList(), "102\r\n");
    WriteConfig("khyhGz.dat", "not json");
    ASSERT_EQ(d->UpdateDict(0), 0);
    EXPECT_EQ(d->GetCodeList(), "102\r\n");
    WriteConfig("khyhGz.dat", kFlagged);
    ASSERT_EQ(d->UpdateDict(0), 0);
    EXPECT_EQ(d->GetCodeList(), "01\r\n04\r\n");
    WriteConfig("khyhGz.dat", R"({"other":1})");
    EXPECT_EQ(d->UpdateDict(0), -1);
    EXPECT_EQ(d->GetErrorInfo()->GetErrorMsg(), "解析开户银行信息文件异常，请联系主管税务机关。");
}

}  // namespace
}  // namespace kv::test
