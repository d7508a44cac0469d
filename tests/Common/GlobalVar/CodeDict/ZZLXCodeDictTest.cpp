// The built-in identity-document types.
#include "CodeDictTestUtil.h"
#include "f_ZZLXCodeDictImpl.h"

namespace kv::test {
namespace {

class ZZLXCodeDict : public CodeDictTest {
protected:
    void SetUp() override {
        CodeDictTest::SetUp();
        dict_ = New<TZZLXCodeDict>();
        ASSERT_EQ(dict_->UpdateDict(0), 0);
    }
    IPtr<TZZLXCodeDict> dict_;
};

TEST_F(ZZLXCodeDict, NamesAliasesAndExtrasLeadToTheCode) {
    EXPECT_EQ(dict_->GetCodeByName("身份证"), TDictText("201"));
    EXPECT_EQ(dict_->GetCodeByName("居民身份证"), TDictText("201"));
    EXPECT_EQ(dict_->GetCodeByName("港澳居民居住证"), TDictText("237"));
    EXPECT_EQ(dict_->GetCodeByName("不存在的证件"), TDictText(""));
    EXPECT_EQ(dict_->GetCodeByName("医学出生证明"), TDictText(""));
    EXPECT_EQ(dict_->GetZrrCodeByName("医学出生证明"), TDictText("291"));
    EXPECT_EQ(dict_->ConvertCodeName("上市公司股东组"), TDictText("50"));
    EXPECT_EQ(dict_->ConvertCodeName("201"), TDictText("居民身份证"));
    EXPECT_EQ(dict_->IndexOfName("身份证"), 0);
    EXPECT_EQ(dict_->IndexOfName("台湾居民居住证"), 5);
    EXPECT_EQ(dict_->IndexOfExtra("特别证件"), dict_->IndexOfCode("50"));
}

TEST_F(ZZLXCodeDict, Lists) {
    EXPECT_EQ(SplitString(dict_->GetNameList(), '\n').size(), 12u);
    EXPECT_EQ(dict_->GetNameList().find("特殊证件类型"), std::string::npos);
    EXPECT_NE(dict_->GetNameList().substr(dict_->GetNameList().size() - 2), "\r\n");
    EXPECT_EQ(SplitString(dict_->GetCodeList(), '\n').size(), 14u);  // thirteen, each ended
    EXPECT_EQ(dict_->GetOtherZZLXCodeSQL(",", "'"),
              "'227','210','213','237','238','208','233','239','240','241'");
    EXPECT_EQ(dict_->GetJMSFZCodeSQL(",", "'"), "'201'");
    EXPECT_EQ(dict_->GetHxscCodeList(), "227\r\n210\r\n213\r\n237\r\n238\r\n208\r\n233\r\n299\r\n");
    EXPECT_EQ(dict_->GetZrrCodeList().substr(dict_->GetZrrCodeList().size() - 5), "291\r\n");
    IPtr<IStringList> dsfjy = dict_->GetDsfjyCodes();
    ASSERT_TRUE(dsfjy);
    EXPECT_EQ(dsfjy->GetText(), "201\r\n227\r\n210\r\n213\r\n237\r\n238\r\n233\r\n50\r\n");
}

TEST_F(ZZLXCodeDict, RegistrationTypes) {
    struct Case {
        const char* code;
        const char* type;
    };
    for (const Case& c : {Case{"", "431"}, Case{"50", "431"}, Case{"99", "433"}, Case{"201", "431"},
                          Case{"237", "432"}, Case{"208", "433"}, Case{"299", "299"}, Case{"241", ""},
                          Case{"291", ""}})
        EXPECT_EQ(dict_->GetZRRDJZCLXByCode(c.code), c.type) << c.code;
}

TEST_F(ZZLXCodeDict, ConstantsAndPseudoPersons) {
    EXPECT_EQ(dict_->GetMC201(), "居民身份证");
    EXPECT_EQ(dict_->GetMCSFZ(), "身份证");
    EXPECT_EQ(dict_->GetMC30(), "");
    EXPECT_EQ(dict_->GetMC99(), "外籍人编码");
    EXPECT_EQ(dict_->GetMC233Ex(), dict_->GetMC233());
    EXPECT_EQ(dict_->GetMC291(), "医学出生证明");
    EXPECT_EQ(dict_->GetNameByCode("50"), TDictText("特殊证件类型"));
    EXPECT_EQ(dict_->GetSSGSGDZJHM(), "XX91110108MA01TEST9X");
    EXPECT_EQ(dict_->GetSSGSGDZKey(), "50_XX91110108MA01TEST9X");
    EXPECT_EQ(dict_->GetNCXYSKey(), "50_NCXYS0000000000");
    EXPECT_EQ(dict_->GetHZSBKey(), "50_HZSB0000000000");
    ctx_->HasAgent = false;
    EXPECT_EQ(dict_->GetSSGSGDZJHM(), "");
    // The work permits get their fields from the load only.
    auto fresh = New<TZZLXCodeDict>();
    EXPECT_EQ(fresh->GetDM239(), "");
    EXPECT_EQ(fresh->GetDM237(), "237");
}

TEST_F(ZZLXCodeDict, CompanionDocuments) {
    EXPECT_EQ(dict_->GetPairedZZLXName("港澳居民来往内地通行证"), "中华人民共和国港澳居民居住证");
    EXPECT_EQ(dict_->GetPairedZZLXName("中华人民共和国台湾居民居住证"), "台湾居民来往大陆通行证");
    EXPECT_EQ(dict_->GetPairedZZLXName("外国护照"),
              "外国护照\r\n外国人永久居留身份证（外国人永久居留证）\r\n中华人民共和国外国人工作许可证（A类）\r\n"
              "中华人民共和国外国人工作许可证（B类）\r\n中华人民共和国外国人工作许可证（C类）");
    EXPECT_EQ(dict_->GetPairedZZLXName("中华人民共和国外国人工作许可证（B类）"), "外国护照");
    EXPECT_EQ(dict_->GetPairedZZLXName("中国护照"), "中国护照");
    EXPECT_EQ(dict_->GetPairedZZLXName("居民身份证"), "");
}

TEST_F(ZZLXCodeDict, NotAResidentIdCard) {
    EXPECT_FALSE(dict_->IsNotJMSFZ("-1"));
    EXPECT_FALSE(dict_->IsNotJMSFZ("201"));
    EXPECT_FALSE(dict_->IsNotJMSFZ(""));
    EXPECT_TRUE(dict_->IsNotJMSFZ("208"));
}

}  // namespace
}  // namespace kv::test
