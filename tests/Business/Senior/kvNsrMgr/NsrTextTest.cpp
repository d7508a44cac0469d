// Staff fields as display texts, through the shipped column file.
#include "NsrTestUtil.h"

namespace kv::test {
namespace {

class NsrText : public NsrInstallation {
protected:
    void SetUp() override {
        NsrInstallation::SetUp();
        manager_ = InitManager();
    }
    std::string Get(INsrItem* n, const char* prop) { return manager_->GetTextByPropName(n, prop); }
    std::string Set(INsrItem* n, const char* prop, const std::string& text) {
        std::string failure;
        manager_->TrySetTextByPropName(n, prop, text, failure);
        return failure;
    }
    IPtr<TTaxNsrManager> manager_;
};

TEST_F(NsrText, CodesShowAsNamesAndDatesAsDays) {
    IPtr<TNsrItem> n = ValidPerson();
    EXPECT_EQ(Get(n.get(), "ZZLX"), "居民身份证");
    EXPECT_EQ(manager_->GetTextByCaption(n.get(), "证件类型"), "居民身份证");
    EXPECT_EQ(Get(n.get(), "XB"), "男");
    EXPECT_EQ(Get(n.get(), "NSRZT"), "正常");
    EXPECT_EQ(Get(n.get(), "CSNY"), "1949-12-31");
    EXPECT_EQ(Get(n.get(), "LZRQ"), "") << "unset date";
    EXPECT_EQ(Get(n.get(), "SFCJ"), "否");
    EXPECT_EQ(Get(n.get(), "SFKCJCFY"), "是");
    EXPECT_EQ(Get(n.get(), "SFBMD"), "否");
    EXPECT_EQ(Get(n.get(), "SBZT"), "待报送");
    EXPECT_EQ(Get(n.get(), "GRTZBL"), "0.0000");
    EXPECT_EQ(Get(n.get(), "XM"), "张三");
    n->SetXB(-1);
    EXPECT_EQ(Get(n.get(), "XB"), "");
    EXPECT_EQ(Get(n.get(), "YHZH_YZZT"), "") << "no account, no account state";
    n->SetYHZH("62220000");
    EXPECT_EQ(Get(n.get(), "YHZH_YZZT"), "待验证");
    n->SetWJR_XM("约翰");
    EXPECT_EQ(Get(n.get(), "WJR_XM"), "") << "a resident shows no foreigners' field";
    EXPECT_EQ(manager_->GetTextByColumn(n.get(), manager_->GetColunms()->Count()), "");
    EXPECT_EQ(manager_->GetTextByColumn(nullptr, 0), "");
}

TEST_F(NsrText, TextsBecomeCodes) {
    IPtr<TNsrItem> n = ValidPerson();
    EXPECT_EQ(Set(n.get(), "NSRZT", "离职"), "");
    EXPECT_EQ(n->GetNSRZT(), 1);
    EXPECT_EQ(Set(n.get(), "XB", "女"), "");
    EXPECT_EQ(n->GetXB(), 2);
    EXPECT_EQ(Set(n.get(), "ZZLX", "身份证"), "");
    EXPECT_EQ(n->GetZZLX(), "201");
    EXPECT_EQ(Set(n.get(), "ZZLX", "外国护照"), "");
    EXPECT_EQ(n->GetZZLX(), "208");
    EXPECT_EQ(Set(n.get(), "ZZLX", "学生证"), "证件类型不能为空。");
    EXPECT_EQ(Set(n.get(), "CSNY", "19800506"), "");
    EXPECT_EQ(n->GetPropAsTextByName("CSNY"), "1980-05-06");
    EXPECT_EQ(Set(n.get(), "CSNY", "1980-5-6"), "");
    EXPECT_EQ(n->GetPropAsTextByName("CSNY"), "1980-05-06");
    EXPECT_EQ(Set(n.get(), "SFBMD", "True"), "");
    EXPECT_TRUE(n->GetSFBMD());
    EXPECT_EQ(Set(n.get(), "SFBMD", "true"), "");
    EXPECT_FALSE(n->GetSFBMD()) << "the yes words are compared as written";
    EXPECT_EQ(Set(n.get(), "SFCJ", "是"), "");
    EXPECT_TRUE(n->GetSFCJ());
    EXPECT_EQ(Set(n.get(), "SFKCJCFY", "否"), "");
    EXPECT_EQ(n->GetSFKCJCFY(), 0);
    EXPECT_EQ(Set(n.get(), "GH", " 0 7 "), "");
    EXPECT_EQ(n->GetGH(), "07");
}

// The fields coded by a dictionary, with codes and names of the shipped
// data set.
struct TCodedField {
    const char* Prop;
    const char* Code;
    const char* Name;
};
constexpr TCodedField kCodedFields[] = {
    {"GJ", "840", "美国"},
    {"XL", "21", "大学本科毕业"},
    {"ZW", "1", "高层"},
    {"KHYH", "102", "中国工商银行"},
    {"KHYH_SHENG", "330000", "浙江省"},
    {"RZNDJYQK", "01", "当年首次入职学生"},
    {"RZSGLX", "21", "保险营销员"},
    {"SBFS", "2", "汇总申报"},
    {"WJR_CSGJ", "826", "英国"},
    {"WJR_SSSY", "10,90", "任职受雇,其他"},
    {"WJR_QTZZLX", "233", "外国人永久居留身份证（外国人永久居留证）"},
    // Provinces, cities, counties and streets, the higher levels first.
    {"JCJZD_SHENG", "330000", "浙江省"},
    {"JCJZD_SHI", "330200", "宁波市"},
    {"JCJZD_QX", "330212", "鄞州区"},
    {"JCJZD_JD", "330212001", "钟公庙街道"},
    {"LXDZ_SHENG", "110000", "北京市"},
    {"LXDZ_SHI", "110100", "市辖区"},
    {"LXDZ_QX", "110101", "东城区"},
    {"LXDZ_JD", "110101002", "景山街道"},
    // A city without counties is its own county, its streets below it.
    {"HJSZD_SHENG", "440000", "广东省"},
    {"HJSZD_SHI", "441900", "东莞市"},
    {"HJSZD_QX", "441900", "东莞市"},
    {"HJSZD_JD", "441900004", "南城街道"},
};

class NsrDictText : public NsrText {
protected:
    void SetUp() override {
        NsrText::SetUp();
        WaitForAddresses();
    }
};

TEST_F(NsrDictText, CodesShowTheDictionaryNames) {
    IPtr<TNsrItem> n = ValidForeigner();
    for (const TCodedField& f : kCodedFields) n->SetPropAsTextByName(f.Prop, f.Code);
    for (const TCodedField& f : kCodedFields) EXPECT_EQ(Get(n.get(), f.Prop), f.Name) << f.Prop;
    n->SetGJ("156");
    EXPECT_EQ(Get(n.get(), "GJ"), "中国");
    n->SetGJ("158");
    EXPECT_EQ(Get(n.get(), "GJ"), "中国台湾");
}

TEST_F(NsrDictText, NamesBecomeTheDictionaryCodes) {
    IPtr<TNsrItem> n = ValidForeigner();
    for (const TCodedField& f : kCodedFields) {
        EXPECT_EQ(Set(n.get(), f.Prop, f.Name), "") << f.Prop;
        EXPECT_EQ(n->GetPropAsTextByName(f.Prop), f.Code) << f.Prop;
    }
}

TEST_F(NsrDictText, NationalityTakesNamesShortNamesAndCodesElseTheDefaultCountry) {
    IPtr<TNsrItem> n = ValidForeigner();
    for (const auto& [text, code] : std::initializer_list<std::pair<const char*, const char*>>{
             {"美利坚合众国", "840"}, {"美国", "840"}, {"840", "840"}, {"中国台湾", "158"}, {"火星", "156"}}) {
        EXPECT_EQ(Set(n.get(), "GJ", text), "") << text;
        EXPECT_EQ(n->GetGJ(), code) << text;
    }
}

TEST_F(NsrDictText, UnknownCodesShowNoName) {
    IPtr<TNsrItem> n = ValidForeigner();
    n->SetGJ("999");
    n->SetXL("99");
    n->SetKHYH("999");
    n->SetJCJZD_SHENG("330000");
    n->SetJCJZD_SHI("330299");
    n->SetJCJZD_QX("330212");
    n->SetLXDZ_SHENG("990000");
    for (const char* prop : {"GJ", "XL", "KHYH", "JCJZD_SHI", "JCJZD_QX", "LXDZ_SHENG"}) EXPECT_EQ(Get(n.get(), prop), "") << prop;
    EXPECT_EQ(Get(n.get(), "JCJZD_SHENG"), "浙江省");
}

// A name the dictionary does not know leaves the field without a code, and
// the field rules then stop the person.
TEST_F(NsrDictText, UnknownNamesLeaveTheFieldEmptyForTheRulesToCatch) {
    IPtr<TNsrItem> banked = ValidPerson();
    banked->SetKHYH_SHENG("330000");
    banked->SetYHZH("6222000012345678");
    EXPECT_EQ(Set(banked.get(), "KHYH", "中国火星银行"), "");
    EXPECT_EQ(banked->GetKHYH(), "");
    std::string prop;
    EXPECT_EQ(banked->Vieify(prop, ""), -1);
    EXPECT_EQ(prop, "KHYH");
    EXPECT_EQ(banked->GetLastError()->GetErrorMsg(), "人员[开户银行]未填写，请修改！");

    IPtr<TNsrItem> housed = ValidPerson();
    housed->SetJCJZD_XXDZ("某路1号");
    for (const auto& [p, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"JCJZD_SHENG", "浙江省"}, {"JCJZD_SHI", "杭州市"}, {"JCJZD_QX", "鄞州区"}})
        EXPECT_EQ(Set(housed.get(), p, text), "") << p;
    EXPECT_EQ(housed->GetJCJZD_SHI(), "330100");
    EXPECT_EQ(housed->GetJCJZD_QX(), "") << "鄞州区 lies in 宁波市";
    EXPECT_EQ(housed->Vieify(prop, ""), -1);
    EXPECT_EQ(prop, "JCJZD_QX");
    EXPECT_EQ(housed->GetLastError()->GetErrorMsg(), "人员[经常居住地]填写不正确，请修改！");
}

}  // namespace
}  // namespace kv::test
