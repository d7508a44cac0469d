// The field rules of a staff record and the character checks of names.
#include <functional>
#include <nlohmann/json.hpp>

#include "NsrTestUtil.h"
#include "f_NsrCharChecks.h"

namespace kv::test {
namespace {

std::vector<std::string> ErrorProps(INsrItem& n) {
    std::vector<std::string> props;
    for (const auto& e : nlohmann::json::parse(n.GetErrorMsg())) props.push_back(e["propName"]);
    return props;
}

class NsrRules : public NsrModules {};

TEST_F(NsrRules, AValidPersonPassesEveryRule) {
    for (IPtr<TNsrItem> n : {ValidPerson(), ValidForeigner()}) {
        std::string prop = "x";
        EXPECT_EQ(n->Vieify(prop, "SAVETYPE=INSERT;"), 0) << n->GetLastError()->GetErrorMsg();
        EXPECT_EQ(prop, "");
        EXPECT_TRUE(n->GetErrorMsg().empty()) << n->GetErrorMsg();
        // The record's error reads as one cleared, though none was kept before.
        IPtr<IErrorInfo> cleared = NewModuleErrorInfo();
        cleared->Clear();
        EXPECT_EQ(n->GetLastError()->GetErrorCode(), cleared->GetErrorCode());
        EXPECT_EQ(n->GetLastError()->GetErrorMsg(), "");
    }
}

TEST_F(NsrRules, StopModeEndsAtTheFirstFailure) {
    IPtr<TNsrItem> n = ValidPerson();
    n->SetZZLX("");
    n->SetXM("");
    std::string prop;
    EXPECT_EQ(n->Vieify(prop, ""), -1);
    EXPECT_EQ(prop, "ZZLX");
    EXPECT_EQ(ErrorProps(*n), std::vector<std::string>{"ZZLX"});
    EXPECT_EQ(n->GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(n->GetLastError()->GetErrorMsg(), "人员[证件类型]不正确。");
}

TEST_F(NsrRules, CollectModeGathersEveryFailedProperty) {
    IPtr<TNsrItem> n = ValidPerson();
    n->SetZZLX("");
    n->SetZZHM("");
    n->SetXM("");
    std::string prop = "x";
    EXPECT_EQ(n->Vieify(prop, "EDITSTATE=3;"), 0);
    EXPECT_EQ(prop, "");
    const std::vector<std::string> props = ErrorProps(*n);
    for (const char* p : {"ZZLX", "ZZHM", "XM"})
        EXPECT_NE(std::find(props.begin(), props.end(), p), props.end()) << p;
    EXPECT_FALSE(n->GetLastError()->GetErrorMsg().empty());
}

TEST_F(NsrRules, CollectModeNamesThePersonInNameMessages) {
    IPtr<TNsrItem> n = ValidPerson();
    n->SetXM("张\n三");
    std::string prop;
    n->Vieify(prop, "EDITSTATE=3;VERIFY_PROP=XM;");
    const auto list = nlohmann::json::parse(n->GetErrorMsg());
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0]["errorMsg"], "姓名[张\n三] 证件类型[居民身份证] 证件号码[" + n->GetZZHM() +
                                       "] 姓名中不允许包含回车换行符等特殊字符，请修改。");
}

TEST_F(NsrRules, VerifyPropRunsOnlyTheRulesOfThatProperty) {
    IPtr<TNsrItem> n = ValidPerson();
    n->SetZZLX("");
    n->SetXM("");
    n->SetGH("123456789012345678901");
    std::string prop;
    EXPECT_EQ(n->Vieify(prop, "VERIFY_PROP=GH;"), -1);
    EXPECT_EQ(prop, "GH");
    EXPECT_EQ(ErrorProps(*n), std::vector<std::string>{"GH"});
    EXPECT_EQ(n->GetLastError()->GetErrorMsg(), "人员[工号]长度不能超过20位。");
}

TEST_F(NsrRules, CertificateNumbersWithoutTheirFlagAreDropped) {
    IPtr<TNsrItem> n = ValidPerson();
    n->SetCJZH("C1");
    n->SetLSZH("L1");
    std::string prop;
    EXPECT_EQ(n->Vieify(prop, ""), 0);
    EXPECT_EQ(n->GetCJZH(), "");
    EXPECT_EQ(n->GetLSZH(), "");
}

struct RuleCase {
    const char* name;
    std::function<void(TNsrItem&)> change;
    const char* params;
    const char* prop;     // empty: passes
    std::string message;  // empty: any
};
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class NsrRule : public NsrModules, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(NsrRule, Result) {
    IPtr<TNsrItem> n = ValidPerson();
    GetParam().change(*n);
    std::string prop;
    const int result = n->Vieify(prop, GetParam().params);
    if (!*GetParam().prop) {
        EXPECT_EQ(result, 0) << n->GetLastError()->GetErrorMsg();
        return;
    }
    EXPECT_EQ(result, -1);
    EXPECT_EQ(prop, GetParam().prop);
    if (!GetParam().message.empty()) {
        EXPECT_EQ(n->GetLastError()->GetErrorMsg(), GetParam().message);
    }
}

const std::string kSfz17 = "11010519491231002";
const auto kForeign = [](TNsrItem& n) {
    IPtr<TNsrItem> f = ValidForeigner();
    n.AssignFrom(f.get());
};

INSTANTIATE_TEST_SUITE_P(
    Cases, NsrRule,
    ::testing::Values(
        RuleCase{"AbnormalNewPerson", [](TNsrItem& n) { n.SetNSRZT(1); n.SetLZRQ(TDate(EncodeDate(2021, 1, 1))); },
                 "SAVETYPE=INSERT;", "NSRZT", "不允许添加人员状态为[非正常]的人员。"},
        RuleCase{"ForeignerCodeType", [](TNsrItem& n) { n.SetZZLX("99"); }, "", "ZZLX", ""},
        RuleCase{"SpecialType", [](TNsrItem& n) { n.SetZZLX("50"); }, "", "ZZLX", "证件类型[特殊证件类型]不支持本操作。"},
        RuleCase{"ResidentNumberOf17", [](TNsrItem& n) { n.SetZZHM(kSfz17); }, "SAVETYPE=INSERT;", "ZZHM",
                 "姓名【张三】,身份证号码【11010519491231002】身份证必须为18位。"},
        RuleCase{"ResidentNumberOf17NotCheckedWhenUnchanged", [](TNsrItem& n) { n.SetZZHM(kSfz17); }, "", "", ""},
        RuleCase{"WrongCheckDigit", [](TNsrItem& n) { n.SetZZHM("110105194912310021"); }, "SAVETYPE=INSERT;", "ZZHM",
                 "您输入的[证件号码]不符合身份证号码的一般规则，请确认。如确实无误，请通过【更多操作】的【特殊情形处理】功能新增人员。"},
        RuleCase{"WrongCheckDigitOfSpecialCase",
                 [](TNsrItem& n) { n.SetZZHM("110105194912310021"); n.SetSFBMD(true); }, "SAVETYPE=INSERT;", "", ""},
        RuleCase{"NumberWithSpecialChar", [](TNsrItem& n) { n.SetZZHM("1101#"); }, "", "ZZHM",
                 "人员[证件号码]不能包含特殊字符'~','?','!','@','#','$','%','^','&','*','\x7f'等。"},
        RuleCase{"NumberTooLong", [](TNsrItem& n) { n.SetZZHM(std::string(31, '1')); }, "", "ZZHM",
                 "人员[证件号码]长度不能超过30位。"},
        RuleCase{"PassportOfChina", [](TNsrItem& n) { n.SetZZLX("227"); n.SetZZHM("E1234567"); }, "SAVETYPE=INSERT;",
                 "ZZHM", "[中国护照]的号码长度只能为9位，且只能出现数字和字母。"},
        RuleCase{"OneCharacterName", [](TNsrItem& n) { n.SetXM("张"); }, "", "XM", "姓名至少是两个汉字，请修改。"},
        RuleCase{"NameWithDigit", [](TNsrItem& n) { n.SetXM("张3"); }, "", "XM",
                 "姓名中不允许包含数字、英文字母、特殊字符，请修改。"},
        RuleCase{"NameWithBlank", [](TNsrItem& n) { n.SetXM("张　三"); }, "", "XM", "姓名中间不允许有空格，请修改。"},
        RuleCase{"SpecialCaseNameWithEscapeChar", [](TNsrItem& n) { n.SetSFBMD(true); n.SetXM("张<三"); }, "", "XM",
                 "您输入的姓名【张<三】包含非法字符，不允许保存。"},
        RuleCase{"NoNationality", [](TNsrItem& n) { n.SetGJ(""); }, "", "GJ", "人员[国籍(地区)]未正确填写。"},
        RuleCase{"NationalityNotInTheDictionary", [](TNsrItem& n) { n.SetGJ("999"); }, "", "GJ",
                 "人员[国籍(地区)]未正确填写。"},
        RuleCase{"ForeignNationalityNotInTheDictionary", [](TNsrItem& n) { kForeign(n); n.SetGJ("999"); }, "", "GJ",
                 "人员[国籍(地区)]未正确填写。"},
        RuleCase{"NationalityOfTaiwanWithTaiwanPass",
                 [](TNsrItem& n) { kForeign(n); n.SetZZLX("213"); n.SetZZHM("12345678"); n.SetGJ("158"); },
                 "SAVETYPE=INSERT;", "", ""},
        RuleCase{"ResidentCardAbroad", [](TNsrItem& n) { n.SetGJ("840"); }, "", "GJ",
                 "证件类型与国籍(地区)不匹配，请确认。"},
        RuleCase{"ForeignPassportOfChina", [](TNsrItem& n) { kForeign(n); n.SetGJ("156"); }, "", "GJ",
                 "证件类型与国籍(地区)不匹配，请确认。"},
        RuleCase{"ForeignPassportOfAnotherCountry", kForeign, "", "", ""},
        RuleCase{"PermanentResidenceWithPassport",
                 [](TNsrItem& n) { kForeign(n); n.SetZZLX("233"); n.SetZZHM("USA123456789012"); n.SetWJR_QTZZLX("208"); n.SetWJR_QTZZHM("P1"); },
                 "", "", ""},
        RuleCase{"PermanentResidenceWithHongKongPass",
                 [](TNsrItem& n) { kForeign(n); n.SetZZLX("233"); n.SetZZHM("USA123456789012"); n.SetWJR_QTZZLX("210"); n.SetWJR_QTZZHM("H1"); },
                 "", "WJR_QTZZLX",
                 "证件类型[外国人永久居留身份证（外国人永久居留证）]不支持与其他证件类型[港澳居民来往内地通行证]同时采集。"},
        RuleCase{"PermanentResidenceWithoutSecondId",
                 [](TNsrItem& n) { kForeign(n); n.SetZZLX("233"); n.SetZZHM("USA123456789012"); }, "", "WJR_QTZZLX", ""},
        RuleCase{"NoSex", [](TNsrItem& n) { n.SetXB(-1); }, "", "XB", "不是有效的[性别]。"},
        RuleCase{"BornToday", [](TNsrItem& n) { n.SetCSNY(TDate(Today())); }, "", "CSNY", "人员[出生日期]不能大于等于今天。"},
        RuleCase{"DisabledWithoutCertificate", [](TNsrItem& n) { n.SetSFCJ(true); }, "", "CJZH",
                 "人员[残疾证号]未填写，请修改！"},
        RuleCase{"NoEmploymentDate", [](TNsrItem& n) { n.SetRZSGRQ(TDate(kEmptyDate)); }, "", "RZSGRQ",
                 "人员[任职受雇从业日期]未填写。"},
        RuleCase{"LeftOnTheDayOfEmployment", [](TNsrItem& n) { n.SetLZRQ(n.GetRZSGRQ()); }, "", "", ""},
        RuleCase{"LeftBeforeEmployment", [](TNsrItem& n) { n.SetLZRQ(TDate(EncodeDate(2019, 12, 31))); }, "", "LZRQ",
                 "人员[离职日期]必须晚于[任职受雇从业日期]。"},
        RuleCase{"AbnormalWithoutLeaveDate", [](TNsrItem& n) { n.SetNSRZT(1); }, "", "LZRQ", "纳税人[离职日期]未填写。"},
        RuleCase{"ForeignEmployeeWithoutEntry", [](TNsrItem& n) { kForeign(n); n.SetWJR_SCRJSJ(TDate(kEmptyDate)); }, "",
                 "WJR_SCRJSJ", "境外雇员的[首次入境时间]不能为空。"},
        RuleCase{"EmploymentSituationOfAnotherType", [](TNsrItem& n) { n.SetRZSGLX(29); n.SetRZNDJYQK("01"); }, "",
                 "RZNDJYQK", "[任职受雇从业类型]为[其他]的，不允许填写入职年度就业情形。"},
        RuleCase{"EmploymentSituationBefore2020_07",
                 [](TNsrItem& n) { n.SetRZSGRQ(TDate(EncodeDate(2020, 6, 30))); n.SetRZNDJYQK("01"); }, "", "RZNDJYQK",
                 "[任职受雇从业日期]大于等于“2020年7月1日”的人员才可以选择[入职年度就业情形]。"},
        RuleCase{"EmploymentSituationFrom2020_07",
                 [](TNsrItem& n) { n.SetRZSGRQ(TDate(EncodeDate(2020, 7, 1))); n.SetRZNDJYQK("01"); }, "", "", ""},
        RuleCase{"NoPhoneOfEmployee", [](TNsrItem& n) { n.SetLXDH(""); }, "", "LXDH", "雇员的手机号码不能为空。"},
        RuleCase{"WrongPhone", [](TNsrItem& n) { n.SetLXDH("23800000000"); }, "", "LXDH", "请填写以1开头的11位手机号码。"},
        RuleCase{"WrongEmail", [](TNsrItem& n) { n.SetDZYX("a@"); }, "", "DZYX", "[电子邮箱]格式不正确，请确认。"},
        RuleCase{"AddressWithoutCity",
                 [](TNsrItem& n) { n.SetLXDZ_XXDZ("某路1号"); n.SetLXDZ_SHENG("11"); n.SetLXDZ_QX("110105"); }, "",
                 "LXDZ_SHI", "人员[联系地址]填写不正确，请修改！"},
        RuleCase{"AccountWithBlank",
                 [](TNsrItem& n) { n.SetKHYH("102"); n.SetKHYH_SHENG("11"); n.SetYHZH("6222 0000"); }, "", "YHZH",
                 "人员[银行账号]填写不正确，请修改！"},
        RuleCase{"AccountOf8Digits",
                 [](TNsrItem& n) { n.SetKHYH("102"); n.SetKHYH_SHENG("11"); n.SetYHZH("62220000"); }, "", "", ""},
        RuleCase{"AccountWithoutBank", [](TNsrItem& n) { n.SetKHYH_SHENG("11"); n.SetYHZH("62220000"); }, "", "KHYH",
                 "人员[开户银行]未填写，请修改！"},
        RuleCase{"InvestmentWithoutRatio", [](TNsrItem& n) { n.SetGRTZE(Currency(1000)); }, "", "GRTZE",
                 "投资者的个人投资额和投资比例必须同时为0或同时大于0。"},
        RuleCase{"RatioOf100",
                 [](TNsrItem& n) { n.SetGRTZE(Currency(1000)); n.SetGRTZBL(Currency(100)); }, "", "", ""},
        RuleCase{"RatioAbove100",
                 [](TNsrItem& n) { n.SetGRTZE(Currency(1000)); n.SetGRTZBL(Currency::FromDouble(100.01)); }, "",
                 "GRTZBL", "投资者的个人投资比例不能大于100。"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NsrCharChecks, ChineseNamesAndHints) {
    std::string m = "kept";
    EXPECT_EQ(NsrCheckChineseXM("张三", m), 0);
    EXPECT_EQ(m, "kept");
    EXPECT_EQ(NsrCheckChineseXM("张", m), -1);
    EXPECT_EQ(m, "姓名至少是两个汉字，请修改。");
    EXPECT_EQ(NsrCheckChineseXM("张三 ", m), -1);
    EXPECT_EQ(m, "姓名中间不允许有空格，请修改。");
    EXPECT_EQ(NsrCheckChineseXM("张三1", m), -1);
    EXPECT_EQ(m, "姓名中不允许包含数字、英文字母、特殊字符，请修改。");
    EXPECT_EQ(NsrSpecialCharHint(), "'~','?','!','@','#','$','%','^','&','*','\x7f'等");
    EXPECT_TRUE(NsrHasSpecialChar("a【b"));
    EXPECT_FALSE(NsrHasSpecialChar("a-b"));
    EXPECT_TRUE(NsrCheckExistTSZF_JN("a-b"));
    EXPECT_TRUE(NsrCheckExistZYZF("a,b"));
    EXPECT_FALSE(NsrCheckExistZYZF("张三"));
}

}  // namespace
}  // namespace kv::test
