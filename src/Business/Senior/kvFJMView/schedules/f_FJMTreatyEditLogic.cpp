#include "f_FJMTreatyEditLogic.h"

#include "f_BusinessIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_FJMPublic.h"
#include "f_FJMViewServices.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

constexpr const char* kPrompt = "－请选择－";
constexpr const char* kCertificateQuestion =
    "非居民纳税人是否取得缔约对方税务主管当局开具的证明非居民纳税人取得所得的当年或上一年度税收居民身份的税收居民身份"
    "证明";
constexpr const char* kPolicyQuestion =
    "适用股息、利息、特许权使用费条款时，非居民纳税人为“受益所有人”的政策依据";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
        start = end + 1;
    }
    return out;
}

std::vector<std::string> WithPrompt(std::vector<std::string> items) {
    items.insert(items.begin(), kPrompt);
    return items;
}

// The chosen text, empty for the prompt line.
std::string Chosen(const std::string& text) { return text == kPrompt ? std::string() : text; }

bool IsPolicyArticle(const std::string& code) { return code == "10" || code == "11" || code == "12"; }

// The length of the UTF-8 sequence that starts with the byte.
size_t SequenceLength(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;
}

}  // namespace

size_t GbkByteLength(const std::string& utf8) {
    size_t bytes = 0;
    for (size_t i = 0; i < utf8.size();) {
        const size_t n = std::min(SequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        const std::string ch = utf8.substr(i, n);
        const std::string gbk = n == 1 ? ch : Utf8ToGbk(ch);
        // An unmappable character comes back as "?".
        bytes += n > 1 && gbk == "?" ? n : gbk.size();
        i += n;
    }
    return bytes;
}

TFJMTreatyEditLogic::TFJMTreatyEditLogic(IARU_FJM_SSXDItem* source, std::function<void()> onSaved)
    : manager_(GetJMXXManager()), source_(source), onSaved_(std::move(onSaved)) {
    if (!manager_ || !source_) throw Exception("取不到税收协定记录。");
    editable_ = !FJMViewServices().IsDeclared();
    working_ = manager_->NewSSXDItem();
    working_->Assign(source_.get());
    working_->SetJMSE(source_->GetJMSE());
    working_->SetSRE(source_->GetSRE());
    if (IPtr<INsrItem> person = source_->GetNsr()) {
        personCopy_ = GetTaxNsrManager()->NewNsrItem();
        TPropError error;
        personCopy_->TryAssignFrom(person.get(), &error);
    }
}

std::string TFJMTreatyEditLogic::CountryCode() const {
    return working_->GetJMG_DQ().empty() ? working_->GetXDGJDM() : working_->GetJMG_DQ();
}

TTreatyForm TFJMTreatyEditLogic::ReadData() const {
    TTreatyForm f;
    IPtr<INsrItem> p = working_->GetNsr();
    IPtr<IJZDZCodeDict> places = GetCodeDictService()->GetJZDZCodeDict();
    if (p) {
        f.XM = p->GetXM();
        f.ZZLX = GetZZLXCodeDict()->GetNameByCode(p->GetZZLX()).Text();
        f.ZZHM = p->GetZZHM();
    }
    // A record not filled in yet starts from what the staff register knows.
    const bool fromPerson = working_->GetTXZT() == 1 && p;
    const std::string sheng = fromPerson ? p->GetLXDZ_SHENG() : working_->GetLXDZ_SHENG();
    const std::string shi = fromPerson ? p->GetLXDZ_SHI() : working_->GetLXDZ_SHI();
    const std::string qx = fromPerson ? p->GetLXDZ_QX() : working_->GetLXDZ_QX();
    const std::string jd = fromPerson ? p->GetLXDZ_JD() : working_->GetLXDZ_JD();
    f.ZWMC = fromPerson ? p->GetWJR_XM() : working_->GetZWMC();
    f.LXDH = fromPerson ? p->GetLXDH() : working_->GetLXDH();
    f.XXDZ = fromPerson ? p->GetLXDZ_XXDZ() : working_->GetLXDZ_XXDZ();
    f.YZBM = working_->GetYZBM();
    f.Province = places->GetProvinceName(sheng);
    f.City = places->GetCityName(sheng, shi);
    f.District = places->GetCountyName(sheng, shi, qx);
    f.Street = places->GetStreetName(sheng, shi, qx, jd);
    f.Country = GetGJDQCodeDict()->GetNameByCode(CountryCode()).Text();
    f.JMG_MC = working_->GetJMG_MC();
    f.JMG_NSRSBH = working_->GetJMG_NSRSBH();
    f.JMG_LXDH = working_->GetJMG_LXDH();
    f.JMG_YZBM = working_->GetJMG_YZBM();
    f.DZYX = working_->GetDZYX();
    f.JMG_LXDZ = working_->GetJMG_LXDZ();
    const std::string article = GetJMXXCodeDict()->GetXDNRMCByDM(working_->GetXDNR());
    f.Article = article.empty() ? kPrompt : article;
    f.Treaty = working_->GetSSXDMCJTK().empty() ? kPrompt : working_->GetSSXDMCJTK();
    const std::string certificate =
        working_->GetSFQDZM().empty() ? "" : GetSIFUCodeDict()->GetNameOfCode(working_->GetSFQDZM()).Text();
    f.Certificate = certificate.empty() ? kPrompt : certificate;
    f.Policy = working_->GetZCBH().empty() || !IsPolicyArticle(working_->GetXDNR()) ? kPrompt : working_->GetZCBH();
    f.SM = working_->GetSM();
    f.SRE = working_->GetSRE().ToString(2);
    f.JMSE = working_->GetJMSE().ToString(2);
    return f;
}

void TFJMTreatyEditLogic::WriteData(const TTreatyForm& f) {
    IPtr<IJZDZCodeDict> places = GetCodeDictService()->GetJZDZCodeDict();
    IPtr<IJMXXCodeDict> treaties = GetJMXXCodeDict();
    working_->SetZWMC(Trim(f.ZWMC));
    working_->SetLXDH(Trim(f.LXDH));
    working_->SetYZBM(Trim(f.YZBM));
    working_->SetLXDZ_XXDZ(Trim(f.XXDZ));
    const std::string province = Chosen(f.Province), city = Chosen(f.City), district = Chosen(f.District),
                      street = Chosen(f.Street);
    working_->SetLXDZ_SHENG(province.empty() ? "" : places->GetProvinceCode(province));
    working_->SetLXDZ_SHI(city.empty() ? "" : places->GetCityCode(province, city));
    working_->SetLXDZ_QX(district.empty() ? "" : places->GetCountyCode(province, city, district));
    working_->SetLXDZ_JD(street.empty() ? "" : places->GetStreetCode(province, city, district, street));
    const std::string country = Chosen(Trim(f.Country));
    working_->SetJMG_DQ(country.empty() ? "" : GetGJDQCodeDict()->GetCodeByName(country).Text());
    working_->SetJMG_MC(f.JMG_MC);
    working_->SetJMG_NSRSBH(f.JMG_NSRSBH);
    working_->SetJMG_LXDH(f.JMG_LXDH);
    working_->SetJMG_YZBM(f.JMG_YZBM);
    working_->SetDZYX(f.DZYX);
    working_->SetJMG_LXDZ(f.JMG_LXDZ);
    const std::string treaty = Chosen(f.Treaty), article = Chosen(f.Article);
    working_->SetSSXDDM(treaty.empty() ? "" : treaties->GetSSXDDMByMC(treaty));
    working_->SetSSXDMCJTK(treaty);
    working_->SetXDNR(article.empty() ? "" : treaties->GetXDNRDMByMC(article));
    const int yes = Chosen(f.Certificate).empty() ? -1 : GetSIFUCodeDict()->ParseYesNo(f.Certificate);
    working_->SetSFQDZM(yes < 0 ? "" : std::to_string(yes));
    working_->SetZCBH(IsPolicyArticle(working_->GetXDNR()) ? Chosen(f.Policy) : "");
    working_->SetSM(Trim(f.SM));
}

std::string TFJMTreatyEditLogic::Verify() const {
    try {
        IARU_FJM_SSXDItem& t = *working_;
        if (!t.GetLXDZ_XXDZ().empty()) {
            if (GbkByteLength(t.GetLXDZ_XXDZ()) > size_t(kAddressBytes))
                return "[在中国的联系地址（详细地址）]超过80个字符的长度。";
            if (t.GetLXDZ_SHENG().empty() || t.GetLXDZ_SHI().empty() || t.GetLXDZ_QX().empty())
                return "[在中国的联系地址]未填写，请修改。";
        } else if (!t.GetLXDZ_SHENG().empty()) {
            return "[在中国的联系地址（详细地址）]未填写，请修改。";
        }
        if (t.GetJMG_DQ().empty()) return "[居民国（地区）]不能为空。";
        if (t.GetJMG_MC().empty()) return "[在居民国（地区）名称]不能为空。";
        if (t.GetJMG_NSRSBH().empty()) return "[在居民国（地区）的纳税人识别号]不能为空。";
        // The e-mail is not required: only one given must be well formed.
        if (!t.GetDZYX().empty() && !GetBaseFuncs()->IsValidEmail(t.GetDZYX())) return "[电子邮箱]格式不正确。";
        if (t.GetSSXDMCJTK().empty()) return "请选择[享受协定名称]";
        if (t.GetXDNR().empty()) return "请选择[适用协定条款名称]";
        if (t.GetSFQDZM().empty()) return std::string("请选择[") + kCertificateQuestion + "]。";
        if (IsPolicyArticle(t.GetXDNR()) && t.GetZCBH().empty()) return std::string("请选择[") + kPolicyQuestion + "]";
        if (t.GetZCBH() == "其他" && t.GetSM().empty()) return "请填写说明。";
        return "";
    } catch (const std::exception& e) {
        LogDebug(std::string("[TfrmFJMSSXDMXEdit.DoVerify]") + e.what());
        return e.what();
    }
}

std::vector<std::string> TFJMTreatyEditLogic::Countries() const {
    IPtr<IGJDQCodeDict> dict = GetGJDQCodeDict();
    const std::string home = dict->GetChinaName();
    std::vector<std::string> out;
    for (const std::string& n : Lines(dict->GetNameList()))
        if (n != home) out.push_back(n);
    return out;
}

std::vector<std::string> TFJMTreatyEditLogic::Treaties(const std::string& countryName) const {
    const std::string country =
        countryName.empty() ? CountryCode() : GetGJDQCodeDict()->GetCodeByName(countryName).Text();
    IPtr<IJMXXCodeDict> dict = GetJMXXCodeDict();
    // A treaty code leads with its country's code.
    std::vector<std::string> out;
    for (const std::string& code : Lines(dict->GetSSXDDMList()))
        if (country.size() >= 3 && code.compare(0, 3, country, 0, 3) == 0) out.push_back(dict->GetSSXDMCByDM(code));
    return WithPrompt(out);
}

std::vector<std::string> TFJMTreatyEditLogic::Articles() const {
    return WithPrompt(Lines(GetJMXXCodeDict()->GetXDNRMCList()));
}

std::vector<std::string> TFJMTreatyEditLogic::Certificates() const {
    IPtr<ISIFUCodeDict> d = GetSIFUCodeDict();
    return WithPrompt({d->GetYesText(), d->GetNoText()});
}

std::vector<std::string> TFJMTreatyEditLogic::Policies() {
    return {kPrompt, "第二条", "第三条第（一）项", "第三条第（二）项", "第四条", "其他"};
}

std::vector<std::string> TFJMTreatyEditLogic::Provinces() { return Lines(GetCodeDictService()->GetJZDZCodeDict()->GetProvincesNameList()); }

std::vector<std::string> TFJMTreatyEditLogic::Cities(const std::string& province) const {
    return Lines(GetCodeDictService()->GetJZDZCodeDict()->GetCitiesNameList(province));
}

std::vector<std::string> TFJMTreatyEditLogic::Districts(const std::string& province, const std::string& city) const {
    return Lines(GetCodeDictService()->GetJZDZCodeDict()->GetCountiesNameList(province, city));
}

std::vector<std::string> TFJMTreatyEditLogic::Streets(const std::string& province, const std::string& city,
                                                      const std::string& district) const {
    return Lines(GetCodeDictService()->GetJZDZCodeDict()->GetStreetsNameList(province, city, district));
}

bool TFJMTreatyEditLogic::PolicyApplies(const std::string& articleName) const {
    const std::string name = Chosen(articleName);
    return !name.empty() && IsPolicyArticle(GetJMXXCodeDict()->GetXDNRDMByMC(name));
}

bool TFJMTreatyEditLogic::Save() {
    try {
        IPtr<INsrItem> person = working_->GetNsr();
        // A person changed here goes to the tax office again.
        if (person && personCopy_ && !person->IsEqual(personCopy_.get())) person->SetSBZT(0);
        if (manager_->SaveSSXDObject(working_.get(), "") != 0) {
            IPtr<IErrorInfo> e = manager_->GetLastError();
            if (e && !e->GetErrorMsg().empty()) ShowErrorInfo("保存结果", e.get(), "关闭");
            else GetUIService()->ShowInfo("保存失败");
            return false;
        }
        GetUIService()->ShowInfo("保存成功");
        return true;
    } catch (const std::exception& e) {
        LogDebug(std::string("[TfrmFJMSSXDMXEdit.DoVerify]") + e.what());
        return false;
    }
}

bool TFJMTreatyEditLogic::Confirm(const TTreatyForm& form) {
    if (!editable_) return false;
    WriteData(form);
    if (const std::string reason = Verify(); !reason.empty()) {
        GetUIService()->ShowInfo(reason);
        return false;
    }
    if (!Save()) return false;
    source_->Assign(working_.get());
    if (onSaved_) onSaved_();
    return true;
}

void TFJMTreatyEditLogic::Cancel() {
    IPtr<INsrItem> person = source_->GetNsr();
    if (!person || !personCopy_) return;
    TPropError error;
    person->TryAssignFrom(personCopy_.get(), &error);
}

}  // namespace kv
