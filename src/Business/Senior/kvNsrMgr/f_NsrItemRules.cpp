// The field rules of a staff record (Vieify), the ID-number formats by ID
// type and the pairs of ID type and nationality.
#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

#include "f_BaseFuncsIntf.h"
#include "f_NsrCharChecks.h"
#include "f_NsrCodeText.h"
#include "f_NsrItemImpl.h"

namespace kv {
namespace {

bool OneOf(const std::string& v, std::initializer_list<const char*> list) {
    return std::any_of(list.begin(), list.end(), [&](const char* s) { return v == s; });
}

bool IsEmptyDate(TDateTime d) { return d.Value == kEmptyDate; }
// Not later than day 0 of the date scale, and not the empty date.
bool IsInvalidDate(TDateTime d) { return d.Value <= 0 && !IsEmptyDate(d); }
bool IsSetDate(TDateTime d) { return !IsEmptyDate(d); }

std::string TypeName(const std::string& zzlx) { return NsrDictName(TNsrDict::ZZLX, zzlx); }

// One run of the rules over one record.
struct TRun {
    TNsrItem& item;
    bool collect = false;
    bool isNew = false;
    std::string verifyProp;
    std::string userChange;
    std::string failedProp;
    bool stopped = false;

    // The rule runs for this VERIFY_PROP.
    bool On(const std::vector<const char*>& props) const {
        if (verifyProp.empty()) return true;
        return std::any_of(props.begin(), props.end(), [&](const char* p) { return SameText(verifyProp, p); });
    }
    bool IdCheckDue() const {
        return isNew || userChange.find("ZZLX") != std::string::npos || userChange.find("ZZHM") != std::string::npos;
    }
    // Collect mode names the person in front of some name messages.
    std::string Prefixed(const std::string& m) const {
        if (!collect) return m;
        return Format("姓名[%s] 证件类型[%s] 证件号码[%s] %s",
                      {item.GetXM(), TypeName(item.GetZZLX()), item.GetZZHM(), m});
    }
    // True when the run is to stop.
    bool Fail(const std::string& prop, const std::string& message) {
        failedProp = prop;
        item.SetItemErrorMsg(message, prop);
        item.GetLastError()->SetError(1, message);
        if (!collect) stopped = true;
        return stopped;
    }
};

struct TRule {
    std::vector<const char*> On;
    std::function<void(TRun&, TNsrItem&)> Check;
};

void CheckBank(TRun& r, TNsrItem& n) {
    static const std::string bank = "人员[开户银行]未填写，请修改！", account = "人员[银行账号]未填写，请修改！",
                             province = "人员[开户行省份]未填写，请修改！",
                             wrong = "人员[银行账号]填写不正确，请修改！";
    const std::string sheng = n.GetKHYH_SHENG(), khyh = n.GetKHYH(), yhzh = n.GetYHZH();
    const auto fail = [&](const char* prop, const std::string& m) { return r.On({prop}) && r.Fail(prop, m); };
    if (!sheng.empty()) {
        if (khyh.empty() && fail("KHYH", bank)) return;
        if (yhzh.empty() && fail("YHZH", account)) return;
    }
    if (!khyh.empty()) {
        if (sheng.empty() && fail("KHYH_SHENG", province)) return;
        if (yhzh.empty() && fail("YHZH", account)) return;
    }
    if (!yhzh.empty()) {
        if (sheng.empty() && fail("KHYH_SHENG", province)) return;
        if (khyh.empty() && fail("KHYH", bank)) return;
        const size_t len = AnsiLength(yhzh);
        if ((len < 8 || len > 30) && fail("YHZH", wrong)) return;
        if (!std::all_of(yhzh.begin(), yhzh.end(), [](char c) { return c >= '0' && c <= '9'; }) && fail("YHZH", wrong))
            return;
    }
}

// An address of three codes and a detail: the first empty code is reported.
void CheckAddressCodes(TRun& r, const std::string& detail, std::initializer_list<std::pair<const char*, std::string>> codes,
                       const std::string& message) {
    if (detail.empty()) return;
    for (const auto& [prop, value] : codes)
        if (value.empty()) {
            r.Fail(prop, message);
            return;
        }
}

const std::vector<TRule>& Rules() {
    using R = TRun;
    using N = TNsrItem;
    static const std::vector<TRule> rules = {
        // 1-2 person state
        {{"NSRZT"}, [](R& r, N& n) { if (r.isNew && n.GetNSRZT() == 1) r.Fail("NSRZT", "不允许添加人员状态为[非正常]的人员。"); }},
        {{"NSRZT"}, [](R& r, N& n) { if (n.GetNSRZT() == -1) r.Fail("NSRZT", "[纳税人状态]的不正确，请检查！"); }},
        // 3-5 ID type
        {{"ZZLX"}, [](R& r, N& n) { if (n.GetZZLX().empty() || n.GetZZLX() == "-1") r.Fail("ZZLX", "人员[证件类型]不正确。"); }},
        {{"ZZLX"}, [](R& r, N& n) {
             if (SameText(n.GetZZLX(), "99"))
                 r.Fail("ZZLX", "由于业务变化，原来的【外籍人编码】已更改为【纳税人识别号】。\r\n现在【外籍人编码】已不能作为证件类型了，请选择其他证件类型。");
         }},
        {{"ZZLX"}, [](R& r, N& n) {
             if (OneOf(n.GetZZLX(), {"50", "99"})) r.Fail("ZZLX", Format("证件类型[%s]不支持本操作。", {TypeName(n.GetZZLX())}));
         }},
        // 6-14 ID number
        {{"ZZHM"}, [](R& r, N& n) { if (n.GetZZHM().empty()) r.Fail("ZZHM", "人员[证件号码]未填写。"); }},
        {{"ZZHM"}, [](R& r, N& n) { if (AnsiLength(n.GetZZHM()) > 30) r.Fail("ZZHM", "人员[证件号码]长度不能超过30位。"); }},
        {{"ZZHM"}, [](R& r, N& n) {
             if (n.GetZZHM().find_first_of("\r\n") != std::string::npos) r.Fail("ZZHM", "人员[证件号码]不能包含回车换行。");
         }},
        {{"ZZHM"}, [](R& r, N& n) {
             if (NsrHasSpecialChar(n.GetZZHM())) r.Fail("ZZHM", "人员[证件号码]不能包含特殊字符" + NsrSpecialCharHint() + "。");
         }},
        {{"ZZHM"}, [](R& r, N& n) {
             std::string m;
             if (r.IdCheckDue() && !n.CheckZZHMFormat(n.GetZZLX(), n.GetZZHM(), m)) r.Fail("ZZHM", m);
         }},
        {{"ZZHM"}, [](R& r, N& n) {
             if (r.IdCheckDue() && n.GetZZLX() == "201" && AnsiLength(n.GetZZHM()) != 18)
                 r.Fail("ZZHM", Format("姓名【%s】,身份证号码【%s】身份证必须为18位。", {n.GetXM(), n.GetZZHM()}));
         }},
        {{"ZZHM"}, [](R& r, N& n) {
             if (!r.IdCheckDue() || n.GetZZLX() != "201" || n.GetSFBMD()) return;
             std::string m;
             const int check = GetBaseFuncs()->CheckSFZHM(n.GetZZHM(), m);
             if (check == -1 && r.Fail("ZZHM", m)) return;
             if (check == 1)
                 r.Fail("ZZHM", "您输入的[证件号码]不符合身份证号码的一般规则，请确认。如确实无误，请通过【更多操作】的【特殊情形处理】功能新增人员。");
         }},
        {{"ZZHM"}, [](R& r, N& n) {
             if (r.IdCheckDue() && OneOf(n.GetZZLX(), {"40", "30"}) && !GetBaseFuncs()->CheckZZHM3040(n.GetZZHM()))
                 r.Fail("ZZHM", Format("人员[证件号码]不是正确的[%s]号码。", {TypeName(n.GetZZLX())}));
         }},
        // 15-21 name
        {{"XM"}, [](R& r, N& n) { if (n.GetXM().empty()) r.Fail("XM", "人员[姓名]未填写。"); }},
        {{"XM"}, [](R& r, N& n) {
             for (const char c : Utf8ToGbk(n.GetXM()))
                 if ((c == '\r' || c == '\n') && r.Fail("XM", r.Prefixed("姓名中不允许包含回车换行符等特殊字符，请修改。"))) return;
         }},
        {{"XM"}, [](R& r, N& n) {
             if (n.NeedWJRInfo() && NsrHasSpecialChar(n.GetXM()))
                 r.Fail("XM", r.Prefixed("人员[姓名]不能包含特殊字符" + NsrSpecialCharHint() + "。"));
         }},
        {{"XM"}, [](R& r, N& n) {
             if (n.NeedWJRInfo() && Utf8Length(n.GetXM()) >= 151) r.Fail("XM", "人员[姓名]超过标准长度，请核对是否正确。");
         }},
        {{"XM"}, [](R& r, N& n) {
             std::string m;
             if (!n.NeedWJRInfo() && !n.GetSFBMD() && NsrCheckChineseXM(n.GetXM(), m) == -1) r.Fail("XM", r.Prefixed(m));
         }},
        {{"XM"}, [](R& r, N& n) {
             if (!n.NeedWJRInfo() && n.GetSFBMD() && NsrCheckExistZYZF(n.GetXM()))
                 r.Fail("XM", "您输入的姓名【" + n.GetXM() + "】包含非法字符，不允许保存。");
         }},
        {{"XM"}, [](R& r, N& n) {
             if (!n.NeedWJRInfo() && Utf8Length(n.GetXM()) >= 51) r.Fail("XM", "人员【姓名】超过标准长度，请核对是否正确。");
         }},
        // 22-23 nationality
        {{"GJ"}, [](R& r, N& n) {
             const std::string gj = n.GetGJ();
             if (gj.empty() || gj == "-1" || !NsrCountryKnown(gj)) r.Fail("GJ", "人员[国籍(地区)]未正确填写。");
         }},
        {{}, [](R& r, N& n) {
             if (r.verifyProp.empty() && n.VerifyZzlxGj(n.GetZZLX(), n.GetGJ()) == -1)
                 r.Fail("GJ", "证件类型与国籍(地区)不匹配，请确认。");
         }},
        // 24-30 the second ID
        {{"WJR_QTZZLX"}, [](R& r, N& n) {
             if (OneOf(n.GetZZLX(), {"237", "238", "233", "239", "240", "241"}) && OneOf(n.GetWJR_QTZZLX(), {"", "0"}))
                 r.Fail("WJR_QTZZLX", Format("证件类型为【%s】时，其他证件类型和其他证件号码必须同时采集。", {TypeName(n.GetZZLX())}));
         }},
        {{"WJR_QTZZHM"}, [](R& r, N& n) {
             if (OneOf(n.GetZZLX(), {"237", "238", "233", "239", "240", "241"}) && n.GetWJR_QTZZHM().empty())
                 r.Fail("WJR_QTZZHM", Format("证件类型为【%s】时，其他证件类型和其他证件号码必须同时采集。", {TypeName(n.GetZZLX())}));
         }},
        {{"WJR_QTZZLX"}, [](R& r, N& n) {
             if (OneOf(n.GetWJR_QTZZLX(), {"", "0"}) && !n.GetWJR_QTZZHM().empty()) r.Fail("WJR_QTZZLX", "不是有效的[其他证件类型]。");
         }},
        {{"WJR_QTZZLX"}, [](R& r, N& n) {
             const std::string a = n.GetZZLX(), b = n.GetWJR_QTZZLX();
             int64_t code = 0;
             if (!TryStrToInt64(b, code) || code == 0) return;
             bool allowed = true;
             if (a == "210") allowed = b == "237";
             else if (a == "237") allowed = b == "210";
             else if (a == "213") allowed = b == "238";
             else if (a == "238") allowed = b == "213";
             else if (a == "208") allowed = OneOf(b, {"233", "239", "240", "241", "208"});
             else if (OneOf(a, {"233", "239", "240", "241"})) allowed = b == "208";
             if (a == "227" && b != "227") allowed = false;
             if (!allowed)
                 r.Fail("WJR_QTZZLX", Format("证件类型[%s]不支持与其他证件类型[%s]同时采集。", {TypeName(a), TypeName(b)}));
         }},
        {{"WJR_QTZZHM"}, [](R& r, N& n) {
             if (n.GetWJR_QTZZHM().empty() && !OneOf(n.GetWJR_QTZZLX(), {"", "0"})) r.Fail("WJR_QTZZLX", "人员[其他证件号码]未填写。");
         }},
        {{"WJR_QTZZHM"}, [](R& r, N& n) {
             if (n.GetZZLX() == n.GetWJR_QTZZLX() && n.GetZZHM() == n.GetWJR_QTZZHM())
                 r.Fail("WJR_QTZZHM", "当前采集的两个证件的类型和号码完全相同，无需重复采集，请修改后重试。");
         }},
        {{"WJR_QTZZHM"}, [](R& r, N& n) {
             std::string m;
             if (!n.CheckZZHMFormat(n.GetWJR_QTZZLX(), n.GetWJR_QTZZHM(), m)) r.Fail("WJR_QTZZHM", m);
         }},
        // 31-33 foreigners' data
        {{"WJR_CSGJ"}, [](R& r, N& n) {
             if (n.NeedWJRInfo() && n.GetWJR_CSGJ().empty()) r.Fail("WJR_CSGJ", "人员[出生国家(地区)]未正确选择，请修改！");
         }},
        {{"WJR_XM"}, [](R& r, N& n) {
             if (Utf8Length(n.GetWJR_XM()) > 50) r.Fail("WJR_XM", "人员[中文名]超过标准长度，请核对是否正确。");
         }},
        {{"WJR_XM"}, [](R& r, N& n) {
             if (NsrHasSpecialChar(n.GetWJR_XM())) r.Fail("WJR_XM", "人员[中文名]不能包含特殊字符" + NsrSpecialCharHint() + "。");
         }},
        // 34-37 sex and birth date, taken from the number of a resident card
        {{"XB"}, [](R& r, N& n) {
             if ((!r.collect || n.GetZZLX() != "201") && n.GetXB() == -1) r.Fail("XB", "不是有效的[性别]。");
         }},
        {{"CSNY"}, [](R& r, N& n) {
             if ((!r.collect || n.GetZZLX() != "201") && n.GetCSNY() >= Today()) r.Fail("CSNY", "人员[出生日期]不能大于等于今天。");
         }},
        {{"CSNY"}, [](R& r, N& n) {
             if ((!r.collect || n.GetZZLX() != "201") && IsInvalidDate(n.GetCSNY())) r.Fail("CSNY", "人员[出生日期]不正确。");
         }},
        {{"CSNY"}, [](R& r, N& n) {
             if ((!r.collect || n.GetZZLX() != "201") && IsEmptyDate(n.GetCSNY())) r.Fail("CSNY", "人员[出生日期]未填写。");
         }},
        // 38-40 certificates; a certificate number without its flag goes
        {{"CJZH"}, [](R& r, N& n) {
             if (!n.GetSFCJ()) n.SetCJZH("");
             else if (n.GetCJZH().empty()) r.Fail("CJZH", "人员[残疾证号]未填写，请修改！");
         }},
        {{"CJZH"}, [](R& r, N& n) { if (AnsiLength(n.GetCJZH()) > 22) r.Fail("CJZH", "人员[残疾证号]填写不正确，请修改！"); }},
        {{"LSZH"}, [](R& r, N& n) {
             if (!n.GetSFLS()) n.SetLSZH("");
             if (AnsiLength(n.GetLSZH()) > 32) r.Fail("LSZH", "人员[烈属证号]填写不正确，请修改！");
         }},
        {{"SBFS"}, [](R& r, N& n) { if (n.GetSBFS() < 1) r.Fail("SBFS", "人员[申报方式]不正确。"); }},
        {{"WJR_SSSY"}, [](R& r, N& n) { if (n.NeedWJRInfo() && n.GetWJR_SSSY().empty()) r.Fail("WJR_SSSY", "不是有效的[涉税事由]。"); }},
        // 43-52 employment, leave, entry and departure dates
        {{"RZSGRQ"}, [](R& r, N& n) { if (IsInvalidDate(n.GetRZSGRQ())) r.Fail("RZSGRQ", "人员[任职受雇从业日期]不正确。"); }},
        {{"RZSGRQ"}, [](R& r, N& n) {
             if (n.GetRZSGLX() != 29 && IsEmptyDate(n.GetRZSGRQ())) r.Fail("RZSGRQ", "人员[任职受雇从业日期]未填写。");
         }},
        {{"LZRQ"}, [](R& r, N& n) { if (IsInvalidDate(n.GetLZRQ())) r.Fail("LZRQ", "人员[离职日期]不正确。"); }},
        {{"LZRQ"}, [](R& r, N& n) {
             if (IsSetDate(n.GetLZRQ()) && IsSetDate(n.GetRZSGRQ()) && std::floor(n.GetRZSGRQ().Value) > std::floor(n.GetLZRQ().Value))
                 r.Fail("LZRQ", "人员[离职日期]必须晚于[任职受雇从业日期]。");
         }},
        {{"LZRQ"}, [](R& r, N& n) {
             if (n.GetNSRZT() == 1 && n.GetRZSGLX() != 29 && IsEmptyDate(n.GetLZRQ())) r.Fail("LZRQ", "纳税人[离职日期]未填写。");
         }},
        {{"WJR_SCRJSJ"}, [](R& r, N& n) {
             if (n.NeedWJRInfo() && IsInvalidDate(n.GetWJR_SCRJSJ())) r.Fail("WJR_SCRJSJ", "人员[首次入境时间]不正确。");
         }},
        {{"WJR_SCRJSJ"}, [](R& r, N& n) {
             if (n.NeedWJRInfo() && n.GetRZSGLX() == 10 && IsEmptyDate(n.GetWJR_SCRJSJ()))
                 r.Fail("WJR_SCRJSJ", "境外雇员的[首次入境时间]不能为空。");
         }},
        {{"WJR_YJLJSJ"}, [](R& r, N& n) {
             if (n.NeedWJRInfo() && IsInvalidDate(n.GetWJR_YJLJSJ())) r.Fail("WJR_YJLJSJ", "人员[预计离境时间]不正确。");
         }},
        {{"WJR_YJLJSJ"}, [](R& r, N& n) {
             if (n.NeedWJRInfo() && n.GetRZSGLX() == 10 && IsEmptyDate(n.GetWJR_YJLJSJ()))
                 r.Fail("WJR_YJLJSJ", "境外雇员的[预计离境时间]不能为空。");
         }},
        {{"WJR_YJLJSJ"}, [](R& r, N& n) {
             if (n.NeedWJRInfo() && IsSetDate(n.GetWJR_YJLJSJ()) &&
                 std::floor(n.GetWJR_SCRJSJ().Value) > std::floor(n.GetWJR_YJLJSJ().Value) && IsSetDate(n.GetWJR_SCRJSJ()))
                 r.Fail("WJR_YJLJSJ", "人员[预计离境时间]必须大于[首次入境时间]。");
         }},
        // 53-54 employment situation of the year of entry
        {{"RZNDJYQK"}, [](R& r, N& n) {
             if (!n.GetRZNDJYQK().empty() && n.GetRZSGLX() != 10 && n.GetRZSGLX() != 21 && n.GetRZSGLX() != 22)
                 r.Fail("RZNDJYQK", Format("[任职受雇从业类型]为[%s]的，不允许填写入职年度就业情形。",
                                           {NsrDictName(TNsrDict::RZSGCYLX, IntToStr(n.GetRZSGLX()))}));
         }},
        {{"RZNDJYQK"}, [](R& r, N& n) {
             if (!n.GetRZNDJYQK().empty() && FormatDateTime("yyyy-mm-dd", n.GetRZSGRQ()) < "2020-07-01")
                 r.Fail("RZNDJYQK", "[任职受雇从业日期]大于等于“2020年7月1日”的人员才可以选择[入职年度就业情形]。");
         }},
        // 55-59 staff number, phone, e-mail
        {{"GH"}, [](R& r, N& n) { if (AnsiLength(n.GetGH()) > 20) r.Fail("GH", "人员[工号]长度不能超过20位。"); }},
        {{"LXDH"}, [](R& r, N& n) {
             if (!n.GetLXDH().empty() && !GetBaseFuncs()->CheckMobilePhone(n.GetLXDH())) r.Fail("LXDH", "请填写以1开头的11位手机号码。");
         }},
        {{"LXDH"}, [](R& r, N& n) { if (n.GetLXDH().empty() && n.GetRZSGLX() == 10) r.Fail("LXDH", "雇员的手机号码不能为空。"); }},
        {{"DZYX"}, [](R& r, N& n) {
             if (!n.GetDZYX().empty() && !GetBaseFuncs()->IsValidEmail(n.GetDZYX())) r.Fail("DZYX", "[电子邮箱]格式不正确，请确认。");
         }},
        {{"DZYX"}, [](R& r, N& n) { if (AnsiLength(n.GetDZYX()) > 60) r.Fail("DZYX", "[电子邮箱]超过最大长度，请确认。"); }},
        // 60-70 addresses and bank
        {{"JCJZD_XXDZ"}, [](R& r, N& n) { if (AnsiLength(n.GetJCJZD_XXDZ()) > 80) r.Fail("JCJZD_XXDZ", "经常居住地超过80个字符的长度！"); }},
        {{"JCJZD_XXDZ"}, [](R& r, N& n) {
             if (AnsiLength(n.GetJCJZD_XXDZ()) > 80) r.Fail("JCJZD_XXDZ", "人员[经常居住地（详细地址）]超过80个字符的长度！");
         }},
        {{"JCJZD_XXDZ"}, [](R& r, N& n) {
             if (n.GetJCJZD_XXDZ().empty() && !n.GetJCJZD_SHENG().empty())
                 r.Fail("JCJZD_XXDZ", "人员[经常居住地（详细地址）]未填写，请修改！");
         }},
        {{"JCJZD_SHENG"}, [](R& r, N& n) {
             CheckAddressCodes(r, n.GetJCJZD_XXDZ(),
                               {{"JCJZD_SHENG", n.GetJCJZD_SHENG()}, {"JCJZD_SHI", n.GetJCJZD_SHI()}, {"JCJZD_QX", n.GetJCJZD_QX()}},
                               "人员[经常居住地]填写不正确，请修改！");
         }},
        {{"LXDZ_XXDZ"}, [](R& r, N& n) {
             if (AnsiLength(n.GetLXDZ_XXDZ()) > 80) r.Fail("LXDZ_XXDZ", "人员[联系地址（详细地址）]超过80个字符的长度！");
         }},
        {{"LXDZ_XXDZ"}, [](R& r, N& n) {
             if (n.GetLXDZ_XXDZ().empty() && !n.GetLXDZ_SHENG().empty()) r.Fail("LXDZ_XXDZ", "人员[联系地址（详细地址）]未填写，请修改！");
         }},
        {{"LXDZ_SHENG"}, [](R& r, N& n) {
             CheckAddressCodes(r, n.GetLXDZ_XXDZ(),
                               {{"LXDZ_SHENG", n.GetLXDZ_SHENG()}, {"LXDZ_SHI", n.GetLXDZ_SHI()}, {"LXDZ_QX", n.GetLXDZ_QX()}},
                               "人员[联系地址]填写不正确，请修改！");
         }},
        {{"KHYH", "YHZH", "KHYH_SHENG"}, CheckBank},
        {{"HJSZD_XXDZ"}, [](R& r, N& n) {
             if (AnsiLength(n.GetHJSZD_XXDZ()) > 80) r.Fail("HJSZD_XXDZ", "人员[户籍所在地（详细地址）]超过80个字符的长度！");
         }},
        {{"HJSZD_XXDZ"}, [](R& r, N& n) {
             if (n.GetHJSZD_XXDZ().empty() && !n.GetHJSZD_SHENG().empty())
                 r.Fail("HJSZD_XXDZ", "人员[户籍所在地（详细地址）]未填写，请修改！");
         }},
        {{"HJSZD_SHENG"}, [](R& r, N& n) {
             CheckAddressCodes(r, n.GetHJSZD_XXDZ(),
                               {{"HJSZD_SHENG", n.GetHJSZD_SHENG()}, {"HJSZD_SHI", n.GetHJSZD_SHI()}, {"HJSZD_QX", n.GetHJSZD_QX()}},
                               "人员[户籍所在地]填写不正确，请修改！");
         }},
        // 71-72 investment
        {{"GRTZE", "GRTZBL"}, [](R& r, N& n) {
             const Currency zero, e = n.GetGRTZE(), b = n.GetGRTZBL();
             if ((e != zero || b != zero) && !(e > zero && b > zero))
                 r.Fail("GRTZE", "投资者的个人投资额和投资比例必须同时为0或同时大于0。");
         }},
        {{"GRTZBL"}, [](R& r, N& n) {
             if (n.GetGRTZBL() > Currency::FromDouble(100)) r.Fail("GRTZBL", "投资者的个人投资比例不能大于100。");
         }},
    };
    return rules;
}

struct TFormatRule {
    const char* Types;  // "|code|code|"
    bool (*Valid)(IBaseFuncs&, const std::string&);
    const char* Message;
};

const TFormatRule kFormatRules[] = {
    {"|227|", [](IBaseFuncs& f, const std::string& s) { return Utf8Length(s) == 9 && f.IsLettersOrDigits(s); },
     "[%s]的号码长度只能为9位，且只能出现数字和字母。"},
    {"|210|",
     [](IBaseFuncs& f, const std::string& s) {
         const size_t n = Utf8Length(s);
         return (n == 9 || n == 11) && f.IsDigitsAndLetters(s);
     },
     "[%s]的号码长度不对，且必须是数字和字母的组合。"},
    {"|213|", [](IBaseFuncs& f, const std::string& s) { return Utf8Length(s) == 8 && f.IsDigitsOnly(s); },
     "[%s]的号码只能为8位数字。"},
    {"|237|238|", [](IBaseFuncs& f, const std::string& s) { return Utf8Length(s) == 18 && f.IsLettersOrDigits(s); },
     "[%s]的号码长度只能为18位，且只能出现数字和字母。"},
    {"|233|", [](IBaseFuncs& f, const std::string& s) { return Utf8Length(s) == 15 && f.IsLettersOrDigits(s); },
     "[%s]的号码长度只能为15位，且只能出现数字和字母。"},
};

}  // namespace

int TNsrItem::Vieify(std::string& propName, const std::string& params) {
    try {
        ClearError();
        TRun run{*this, false, false, {}, {}, {}, false};
        run.collect = params.find("EDITSTATE=3;") != std::string::npos;
        run.isNew = params.find("SAVETYPE=INSERT;") != std::string::npos;
        if (!params.empty()) {
            IPtr<IBaseFuncs> f = GetBaseFuncs();
            run.verifyProp = f->GetParamValue(params, "VERIFY_PROP");
            run.userChange = f->GetParamValue(params, "COL_USERCHANGE");
        }
        for (const TRule& rule : Rules()) {
            if (!run.On(rule.On)) continue;
            rule.Check(run, *this);
            if (run.stopped) {
                propName = run.failedProp;
                return -1;
            }
        }
        propName.clear();
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TNsrItem.Vieify", e);
        Error().SetError(1000001, std::string("[TNsrItem.Vieify]") + e.what());
        return -1;
    }
}

bool TNsrItem::CheckZZHMFormat(const std::string& zzlx, const std::string& zzhm, std::string& message) {
    try {
        for (const TFormatRule& rule : kFormatRules) {
            if (zzlx.empty() || std::string(rule.Types).find("|" + zzlx + "|") == std::string::npos) continue;
            IPtr<IBaseFuncs> f = GetBaseFuncs();
            if (rule.Valid(*f, zzhm)) return true;
            message = Format(rule.Message, {TypeName(zzlx)});
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        LogMethodError("TNsrItem.CheckZZHMFormat", e);
        message = e.what();
        return false;
    }
}

int TNsrItem::VerifyZzlxGj(const std::string& zzlx, const std::string& gj) {
    try {
        if (OneOf(zzlx, {"201", "203", "30", "40", "227"}) && gj != "156") return -1;
        if (OneOf(zzlx, {"220", "213", "238"}) && gj != "158") return -1;
        if (OneOf(zzlx, {"210", "237"}) && gj != "344" && gj != "446") return -1;
        if (OneOf(zzlx, {"233", "208"}) && OneOf(gj, {"156", "158", "344", "446"})) return -1;
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TNsrItem.VerifyZzlxGj", e);
        Error().SetError(1000001, std::string("[TNsrItem.VerifyZzlxGj]") + e.what());
        return -1;
    }
}

}  // namespace kv
