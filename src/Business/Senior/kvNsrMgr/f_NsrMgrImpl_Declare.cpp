// Submission of staff records to the tax authority (NP001): the requests of
// 50 persons, the answers written back and stored, the report.
#include <filesystem>
#include <vector>

#include "f_BaseFuncsIntf.h"
#include "f_DKDJCompanyManagerIntf.h"
#include "f_NsrCloud.h"
#include "f_NsrCloudBatches.h"
#include "f_NsrCodeText.h"
#include "f_NsrMgrImpl.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kLimitCode = "KA_BUSINESS_VALID_ERROR_ZRRXXABPLCL_CGCS";
constexpr const char* kLimitText = "该单位报送失败次数已超过系统允许的上限，本月内不再允许报送。";
const std::string kCRLF = "\r\n";

std::string DateText(TDateTime d) {
    return d.Value < double(EncodeDate(1900, 1, 2).Value) ? std::string() : FormatDateTime("yyyy-mm-dd", d);
}

// The feedback of a refusal by the authority's code.
struct TRefusal {
    const char* Code;
    bool Exact;
    const char* Text;
};
constexpr TRefusal kRefusals[] = {
    {"NC_BUSINESS_VALID_ERROR_DATA_DTDJ1077", true,
     "税务局端已存在相同身份证件号码但姓名不同的身份信息，请您前往办税服务厅对信息进行核实，若属曾用名，请及时变更自然人关键信息。"},
    {"DTDJ1141", false, "该人员已使用其他证件登记，请更换证件信息或前往办税服务厅修改。"},
    {"DTDJ1142", false, "该人员原采集信息已被其他证件关联，请更换证件信息或前往办税服务厅修改。"},
    {"DTDJ1078", false, "该人员当前身份信息验证不通过，请核对后重试或前往办税服务厅处理。"},
};

std::string RefusalText(const std::string& code, const std::string& message) {
    for (const TRefusal& r : kRefusals)
        if (r.Exact ? code == r.Code : code.find(r.Code) != std::string::npos) return r.Text;
    return message;
}

// The four parts of an address, sent only when none of them is empty.
struct TAddress {
    std::string Sheng, Shi, Qx, Xxdz;
    bool Complete() const { return !Sheng.empty() && !Shi.empty() && !Qx.empty() && !Xxdz.empty(); }
};

void PutAddress(TJson& o, const char* sheng, const char* shi, const char* qx, const char* xxdz, const TAddress& a) {
    const bool c = a.Complete();
    o[sheng] = c ? a.Sheng : "";
    o[shi] = c ? a.Shi : "";
    o[qx] = c ? a.Qx : "";
    o[xxdz] = c ? Trim(a.Xxdz) : "";
}

// Foreigners whose foreign name is their name and whose Chinese name is
// kept apart.
bool ForeignNamed(INsrItem& n) {
    static const char* const kTypes[] = {"208", "233", "239", "240", "241"};
    if (!n.NeedWJRInfo()) return false;
    for (const char* t : kTypes)
        if (n.GetZZLX() == t) return true;
    return false;
}

std::string Handler() {
    IPtr<IIdentityManager> identity = GetIdentityManager();
    std::string handler;
    if (const int kind = identity->GetLoginKind(); kind == 1 || kind == 2) {
        handler = identity->GetIdentityName();
    } else {
        handler = GetGlobalKjywrInfo()->GetBSRXM();
        if (handler.empty()) handler = "无";
    }
    if (const int mode = GetDKDJCompanyManager()->GetLoginState(); mode == 1 || mode == 2)
        handler = identity->GetZrrdah() + "-" + identity->GetIdentityName();
    return handler;
}

TJson PersonObject(INsrItem& n, const std::string& handler, const std::string& today, const std::string& office) {
    IPtr<IBaseFuncs> f = GetBaseFuncs();
    const bool foreignNamed = ForeignNamed(n);
    const bool wjr = n.NeedWJRInfo();
    const std::string lxdh = Trim(n.GetLXDH());
    const bool bank = !n.GetKHYH_SHENG().empty() && !n.GetKHYH().empty() && !n.GetYHZH().empty();
    std::string zw = n.GetZW();
    if (zw == "0") zw = "";
    else if (zw == "3") zw = "9";
    TJson sssy = TJson::array();
    for (const std::string& part : SplitString(StringReplace(n.GetWJR_SSSY(), " ", ","), ','))
        if (!part.empty()) sssy.push_back(part);
    TJson o = {
        {"djxh", ""},
        {"nsrsbh", n.GetNSRSBH()},
        {"zrrdah", n.GetZRRDZDAH()},
        {"zwxm", foreignNamed ? n.GetWJR_XM() : n.GetXM()},
        {"ywxm", foreignNamed ? n.GetXM() : std::string()},
        {"sfzjlxDm", NsrAuthorityZZLX(n.GetZZLX())},
        {"sfzjhm", n.GetZZHM()},
        {"gjhdqszDm", n.GetGJ()},
        {"csrq", DateText(n.GetCSNY())},
        {"csdgjhdqszDm", n.GetWJR_CSGJ()},
        {"xbDm", n.GetXB() == -1 ? std::string() : IntToStr(n.GetXB())},
        {"zyDm", ""},
        {"xlDm", n.GetXL()},
        {"hjszdjdxzDm", n.GetHJSZD_JD()},
        {"jzdjdxzDm", n.GetJCJZD_JD()},
        {"sjhm", n.GetLXDH()},
        {"lxfslxDm", lxdh.empty() ? "" : "40"},
        {"lxfs", lxdh},
        {"cjbz", f->BoolToText(n.GetSFCJ())},
        {"cjzjhm", n.GetCJZH()},
        {"lsbz", f->BoolToText(n.GetSFLS())},
        {"lszjhm", n.GetLSZH()},
        {"glbz", f->BoolToText(n.GetSFGL())},
        {"khhsfxzqhszdm", bank ? n.GetKHYH_SHENG() : std::string()},
        {"khyhDm", bank ? n.GetKHYH() : std::string()},
        {"yhzh", bank ? n.GetYHZH() : std::string()},
        {"rzsgcylxDm", IntToStr(n.GetRZSGLX())},
        {"rzndjyqxDm", n.GetRZNDJYQK()},
        {"rzsgrq", DateText(n.GetRZSGRQ())},
        {"lzrq", DateText(n.GetLZRQ())},
        {"gszbgbze", ""},
        {"grtzgbe", n.GetGRTZE() > Currency() ? n.GetGRTZE().ToShortString() : std::string()},
        {"tzbl", n.GetGRTZBL() > Currency() ? n.GetGRTZBL().ToShortString() : std::string()},
        {"sfjnwzsgr", ""},
        {"jwnsrsbh", ""},
        {"lxdjdxzDm", n.GetLXDZ_JD()},
        {"scrjsj", wjr ? DateText(n.GetWJR_SCRJSJ()) : std::string()},
        {"bnrjsj", ""},
        {"rzqx", ""},
        {"yjljsj", wjr ? DateText(n.GetWJR_YJLJSJ()) : std::string()},
        {"jnzw", zw},
        {"jwzw", ""},
        {"zfd", ""},
        {"jwzfggbdq", ""},
        {"bz", n.GetBZ()},
        {"fddbrxm", ""},
        {"jbrxm", handler},
        {"dljgmc", ""},
        {"dljgjbrxm", ""},
        {"dljgjbrzyzjhm", ""},
        {"dlsbrq", today},
        {"tbrq", today},
        {"slrDm", "99999999999"},
        {"slrq", today},
        {"slswjgDm", office},
        {"jyqdDm", "13"},
        {"sfkcjcfy", n.GetSFKCJCFY() == NsrYesNoValue("否") ? "0" : "1"},
        {"fzzjxxList", TJson::array({{{"sfzjlxDm", NsrAuthorityZZLX(n.GetWJR_QTZZLX())}, {"sfzjhm", n.GetWJR_QTZZHM()}}})},
        {"sssyDmList", sssy},
    };
    PutAddress(o, "hjszdsjxzqhszDm", "hjszddsxzqhszDm", "hjszdqxxzqhszDm", "hjszdxxdz",
               {n.GetHJSZD_SHENG(), n.GetHJSZD_SHI(), n.GetHJSZD_QX(), n.GetHJSZD_XXDZ()});
    PutAddress(o, "jzdsjxzqhszDm", "jzddsxzqhszDm", "jzdqxxzqhszDm", "jzdxxdz",
               {n.GetJCJZD_SHENG(), n.GetJCJZD_SHI(), n.GetJCJZD_QX(), n.GetJCJZD_XXDZ()});
    PutAddress(o, "lxdsjxzqhszDm", "lxddsxzqhszDm", "lxdqxxzqhszDm", "lxdxxdz",
               {n.GetLXDZ_SHENG(), n.GetLXDZ_SHI(), n.GetLXDZ_QX(), n.GetLXDZ_XXDZ()});
    return o;
}

}  // namespace

int TTaxNsrManager::RzztOfAnswer(const std::string& sfyzzt, const std::string& zzlx) {
    if (sfyzzt == "1") return 2;
    if (sfyzzt == "0" || sfyzzt == "9") return NsrAuthorityVerifies(zzlx) ? 1 : 4;
    return 3;
}

int TTaxNsrManager::BankStateOfAnswer(const std::string& yhkyzzt) {
    if (SameText(yhkyzzt, "1")) return 2;
    if (SameText(yhkyzzt, "2")) return 3;
    return 1;
}

bool TTaxNsrManager::BuildNsrJCXXJson_Cloud(std::string& json, INsrItems& items, int first, int last) {
    KV_TRACE("TTaxNsrManager.BuildNsrJCXXJson_Cloud");
    try {
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        const std::string handler = Handler(), today = FormatDateTime("yyyy-mm-dd", Now()),
                          office = agent->GetZGSWSKFJ_DM();
        TJson persons = TJson::array();
        for (int i = first; i <= last; ++i) persons.push_back(PersonObject(*items.GetNsrItem(i), handler, today, office));
        json = JsonBody({{"kjywrdjxh", agent->GetDJXH()},
                         {"kjywrmc", agent->GetKJYWRMC()},
                         {"kjywrnsrsbh", agent->GetKJYWRBM()},
                         {"bmbh", agent->GetBMBH()},
                         {"nsrlxDm", "1"},
                         {"ryxxLb", std::move(persons)}},
                        true);
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[TTaxNsrManager.BuildNsrJCXXJson_Cloud]") + e.what());
        lastError_->SetError(1000001, std::string("[BuildNsrJCXXJson_Cloud.BulidNsrJCXXJson]") + e.what());
        return false;
    }
}

int TTaxNsrManager::SaveAnswered(INsrItems& changed) {
    if (changed.GetCount() == 0) return 0;
    const int result = DoSaveObject_update(changed, nullptr);
    // The saving's own report is not the user's: the caller reports.
    if (lastError_->GetErrorCode() == 2) {
        std::error_code ignored;
        std::filesystem::remove(lastError_->GetErrorMsg(), ignored);
    }
    lastError_->Clear();
    return result;
}

int TTaxNsrManager::DealWithNSRXXFKWJ_Cloud(INsrItems& items, const std::string& answer, bool single) {
    KV_TRACE("TTaxNsrManager.DealWithNSRXXFKWJ_Cloud");
    try {
        IPtr<INsrItems> changed = NewNsrItems();
        const TJson a = ParseAnswer(answer);
        const bool usable = a.is_object() && JsonText(a, "type") == "SUCCESS" && a.contains("data") && a["data"].is_array();
        const std::string resident = NsrCodes().ResidentCard;
        IPtr<INsrItem> last;
        for (const TJson& r : usable ? a["data"] : TJson::array()) {
            IPtr<INsrItem> item = items.GetNsrItem(
                items.IndexOfZZLXZZHM(NsrLocalZZLX(JsonText(r, "sfzjlxDm")), JsonText(r, "sfzjhm")));
            if (!item) continue;
            if (item->GetSBZT() == 0 && item->GetZZLX() == resident && Utf8Length(item->GetZZHM()) == 15) continue;
            IPtr<INsrItem> copy = NewNsrItem();
            copy->AssignFrom(item.get());
            const std::string code = JsonText(r, "code");
            if (SameText(code, "SUCCESS")) {
                copy->SetSBZT(2);
                copy->SetFKXX("");
                const std::string old = copy->GetZRRDZDAH(), given = JsonText(r, "zrrdah");
                copy->SetZRRDZDAH(given);
                if (!old.empty() && old != given)
                    copy->SetBDDAH(copy->GetBDDAH().empty() ? old : copy->GetBDDAH() + "," + old);
                copy->SetNSRSBH(JsonText(r, "nsrsbh"));
                if (const std::string s = JsonText(r, "sfyzzt"); !s.empty()) copy->SetRZZT(RzztOfAnswer(s, copy->GetZZLX()));
                if (single && copy->GetRZZT() == 1)
                    copy->SetFKXX("该人员修改后的身份信息未获取到验证结果，请稍后再试或前往办税服务厅处理。");
                if (single && copy->GetRZZT() == 3)
                    copy->SetFKXX("该人员修改后的身份信息验证不通过，请核对后重试或前往办税服务厅处理。");
            } else {
                copy->SetSBZT(3);
                copy->SetFKXX(RefusalText(code, JsonText(r, "message")));
            }
            if (!copy->GetYHZH().empty()) {
                copy->SetYHZH_YZZT(BankStateOfAnswer(JsonText(r, "yhkyzzt")));
                copy->SetYHZH_YZXX(JsonText(r, "btgyy"));
            }
            item->AssignFrom(copy.get());
            changed->AddNsr(item.get());
            last = item;
        }
        if (single) return last && last->GetRZZT() == 2 ? 0 : -1;
        return SaveAnswered(*changed);
    } catch (const std::exception& e) {
        Fail("TTaxNsrManager.DealWithNSRXXFKWJ_Cloud", e);
        return -1;
    }
}

void TTaxNsrManager::DealWithNSRXXBSSB(INsrItems& items, const std::string& answer) {
    KV_TRACE("TTaxNsrManager.DealWithNSRXXBSSB");
    try {
        const std::string code = JsonText(ParseAnswer(answer), "errorCode");
        for (int i = 0; i < items.GetCount(); ++i) {
            IPtr<INsrItem> item = items.GetNsrItem(i);
            item->SetBSSBCODE(code);
            if (code == kLimitCode) item->SetFKXX(kLimitText);
        }
    } catch (const std::exception& e) {
        LogMethodError("TTaxNsrManager.DealWithNSRXXBSSB", e);
    }
}

int TTaxNsrManager::DeclareNSRJCXXToCloud(INsrItems* items, const std::string& params, IProgressView* progress) {
    KV_TRACE("TTaxNsrManager.DeclareNSRJCXXToCloud");
    IPtr<IProgressView> view = ProgressViewOrDefault(progress);
    try {
        lastError_->Clear();
        if (!items || items->GetCount() == 0) return -1;
        const int n = items->GetCount();
        const bool single = GetBaseFuncs()->GetParamValue(params, "IsSingleNsr") == "1";
        view->Start("正在提交人员信息", 100, "进度");
        std::vector<std::string> before(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) before[size_t(i)] = items->GetNsrItem(i)->GetZRRDZDAH();

        std::string problems;
        view->BeginSubRange(0, 15);
        const int checked = CheckDataBeforeDeclare(items, problems, view.get());
        view->EndSubRange();
        if (checked != 0) {
            if (!problems.empty()) ReportToFile(problems);
            view->Finish();
            return -1;
        }

        view->SetText("正在报送人员信息...");
        int singleResult = -1;
        TCloudBatches run;
        run.Code = "NP001";
        run.Count = n;
        run.View = view.get();
        run.From = 15;
        run.To = 95;
        IPtr<IErrorInfo> netError = NewModuleErrorInfo();
        run.Error = netError.get();
        run.Build = [&](int first, int last, std::string& request) {
            return BuildNsrJCXXJson_Cloud(request, *items, first, last);
        };
        run.Answer = [&](INetInfo* info, bool posted, bool asynchronous) {
            const std::string answer = info ? info->GetRespText() : std::string();
            if (!posted) {
                const bool limited = info && info->GetErrorCode() == kLimitCode;
                if (!asynchronous && !limited) {
                    lastError_->Assign(netError.get());
                    LogError("TTaxNsrManager.DeclareNSRJCXXToCloud  " + netError->GetErrorMsg());
                    return false;
                }
                if (!answer.empty()) DealWithNSRXXBSSB(*items, answer);
                return true;
            }
            if (!answer.empty()) {
                const int dealt = DealWithNSRXXFKWJ_Cloud(*items, answer, single);
                if (!asynchronous) singleResult = dealt;
            }
            return true;
        };
        if (run.Run() != 0) {
            if (lastError_->GetErrorMsg().empty()) lastError_->Assign(netError.get());
            view->Finish();
            return -1;
        }

        view->SetPosition(99);
        int submitted = 0, unverified = 0, limited = 0;
        std::string detail, verification;
        for (int i = 0; i < n; ++i) {
            if (i % 100 == 0) view->ProcessMessages();
            IPtr<INsrItem> item = items->GetNsrItem(i);
            const std::string line = kCRLF + "姓名：" + item->GetXM() + " 证件类型： " +
                                     NsrDictName(TNsrDict::ZZLX, item->GetZZLX()) + " 证件号码： " + item->GetZZHM();
            if (item->GetSBZT() == 2) {
                ++submitted;
                if (!before[size_t(i)].empty() && before[size_t(i)] != item->GetZRRDZDAH()) detail += line + " 报送成功。";
                if (item->GetRZZT() == 3) {
                    ++unverified;
                    verification += line + " 身份验证不通过。";
                }
                if (single && (item->GetRZZT() == 1 || item->GetRZZT() == 3)) detail += line + " " + item->GetFKXX();
            } else {
                if (item->GetBSSBCODE() == kLimitCode) ++limited;
                detail += line + " 报送失败，失败原因： " +
                          (item->GetFKXX().empty() ? std::string("通讯连接超时,请重新报送。") : item->GetFKXX());
            }
            item->SetBSSBCODE("");
        }
        if (!single && limited == n) {
            lastError_->SetError(1, kLimitText);
        } else {
            std::string report;
            if (single) report = detail;
            else if (unverified > 0 || n - submitted > 0)
                report = Format("本次报送成功[%d]位，报送失败[%d]位，并有[%d]位身份信息验证不通过，明细如下：",
                                {submitted, n - submitted, unverified}) + kCRLF + detail + verification;
            else report = Format("本次报送成功[%d]位，报送失败[0]位，并有[0]位身份信息验证不通过。", {submitted});
            ReportToFile(report);
        }
        view->SetPosition(100);
        view->Finish();
        return single ? singleResult : 0;
    } catch (const std::exception& e) {
        view->Finish();
        Fail("TTaxNsrManager.DeclareNSRJCXXToCloud", e);
        return -1;
    }
}

}  // namespace kv
