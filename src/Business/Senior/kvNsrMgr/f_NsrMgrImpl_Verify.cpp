// The checks of the staff service that need the other staff records or the
// settings: a record before it is saved, the staff before a filing or a
// submission, and shared mobile numbers.
#include <map>
#include <vector>

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_NsrCloud.h"
#include "f_NsrCodeText.h"
#include "f_NsrDAO.h"
#include "f_NsrMgrImpl.h"
#include "f_SysConfigIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

const std::string kCRLF = "\r\n";

std::string TypeName(const std::string& zzlx) { return NsrDictName(TNsrDict::ZZLX, zzlx); }

std::string PersonLine(INsrItem& n) { return "姓名：【" + n.GetXM() + "】 证件号码： 【" + n.GetZZHM() + "】"; }

std::string ReportLine(INsrItem& n, const char* fault) {
    return kCRLF + "姓名：" + n.GetXM() + " 证件类型： " + TypeName(n.GetZZLX()) + " 证件号码： " + n.GetZZHM() + fault;
}

constexpr const char* kNotRegisteredText =
    "未从税务局端查询到该人员的身份信息，请确认信息是否录入正确。若还没有在税务局端登记的，请先通过办税服务厅等渠道进行采集。";

// The NP002 question for one person: by ID in mode 1, else by taxpayer number.
std::string IdentityRequest(int mode, INsrItem& n) {
    const bool byId = mode == 1;
    return JsonBody({{"djxh", GetGlobalKjywrInfo()->GetDJXH()},
                     {"bmbh", ""},
                     {"gjhdqdm", n.GetGJ()},
                     {"xm", n.GetXM()},
                     {"sfzjlxdm", byId ? NsrAuthorityZZLX(n.GetZZLX()) : std::string()},
                     {"sfzjhm", byId ? n.GetZZHM() : std::string()},
                     {"nsrsbh", byId ? std::string() : n.GetNSRSBH()}},
                    true);
}

}  // namespace

int TTaxNsrManager::VerifySFZYCRYInfo(int mode, INsrItems* items, IProgressView* progress) {
    KV_TRACE("TTaxNsrManager.VerifySFZYCRYInfo");
    try {
        lastError_->Clear();
        if (!items) return -1;
        const int n = items->GetCount();
        if (n == 0) {
            lastError_->SetError(1, "没有身份证异常人员信息！");
            return -1;
        }
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        view->Start("正在获取人员信息", 100, "进度");
        view->SetPosition(10);
        view->ProcessMessages();
        const auto prepend = [&](const std::string& text) {
            lastError_->SetError(1, text + kCRLF + lastError_->GetErrorMsg());
        };
        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        const auto date = [&](const std::string& text) { return TDate(funcs->TextToDate(text, TDateTime{kEmptyDate})); };
        int confirmed = 0, position = 10;
        for (int i = 0; i < n; ++i) {
            position += 80 / n;
            view->SetPosition(position);
            IPtr<INsrItem> item = items->GetNsrItem(i);
            TCloudPost post;
            IPtr<IErrorInfo> netError = NewModuleErrorInfo();
            if (!post.Post("NP002", IdentityRequest(mode, *item), *netError)) {
                prepend(Format("姓名：【%s】，证件号码：【%s】，验证信息:%s", {item->GetXM(), item->GetZZHM(), netError->GetErrorMsg()}));
                if (post.Info && post.Info->GetErrorCode().find("DTDJ1128") != std::string::npos)
                    lastError_->SetError(1, kNotRegisteredText);
                continue;
            }
            const TJson answer = ParseAnswer(post.Answer());
            const TJson data = answer.is_object() && answer.contains("data") ? answer["data"] : TJson();
            if (!data.is_object()) {
                lastError_->SetError(1, kNotRegisteredText);
                continue;
            }
            bool found = true;
            if (mode == 1) {
                ++confirmed;
                item->SetTagValue("sfbmd", "Y");
            } else {
                const std::string zzlx = NsrLocalZZLX(JsonText(data, "sfzjlxdm"));
                if (zzlx == NsrCodes().ResidentCard || JsonText(data, "zrrdah").empty()) {
                    view->Finish();
                    return -1;
                }
                found = JsonText(data, "xm") == item->GetXM() && JsonText(data, "gjhdqdm") == item->GetGJ();
                if (found) {
                    ++confirmed;
                    item->SetTagValue("sfbmd", "Y");
                    item->SetZZLX(zzlx);
                    item->SetZZHM(JsonText(data, "sfzjhm"));
                }
            }
            if (const std::string v = JsonText(data, "xb"); !v.empty()) item->SetXB(StrToIntDef(v, item->GetXB()));
            if (const std::string v = JsonText(data, "csrq"); !v.empty()) item->SetCSNY(date(v));
            if (const std::string v = JsonText(data, "scrjsj"); !v.empty()) item->SetWJR_SCRJSJ(date(v));
            if (const std::string v = JsonText(data, "yjljsj"); !v.empty()) item->SetWJR_YJLJSJ(date(v));
            if (const std::string v = JsonText(data, "csd"); !v.empty()) item->SetWJR_CSGJ(v);
            if (!found)
                prepend(Format("姓名：【%s】，验证信息:%s",
                               {item->GetXM(), "未查询到该人员的采集信息，请核对纳税人识别号、姓名和国籍是否填写正确。"}));
        }
        view->Finish();
        return confirmed == n ? 0 : -1;
    } catch (const std::exception& e) {
        Fail("TTaxNsrManager.VerifySFZYCRYInfo", e);
        return -1;
    }
}

int TTaxNsrManager::VerifyObject(INsrItem* item, std::string& caption, std::string& params) {
    KV_TRACE("TTaxNsrManager.VerifyObject");
    try {
        lastError_->Clear();
        caption.clear();
        if (!item) return -1;

        std::string propName;
        const int rules = item->Vieify(propName, params);
        if (!propName.empty() && columns_) {
            const int column = columns_->IndexOfPropName(propName);
            if (column >= 0) caption = columns_->GetItem(column)->GetCaption();
        }
        // A verified record of an import reports nothing: its error is not
        // made for the copy.
        if (auto* own = dynamic_cast<TNsrItem*>(item)) own->CopyErrorTo(*lastError_);
        else if (IPtr<IErrorInfo> error = item->GetLastError()) lastError_->Assign(error.get());
        if (rules == -1) return -1;

        IPtr<IBaseFuncs> funcs = GetBaseFuncs();
        const std::string changed = funcs->GetParamValue(params, "COL_USERCHANGE");
        const bool idChanged = changed.find("ZZLX") != std::string::npos || changed.find("ZZHM") != std::string::npos;
        const bool insert = params.find("SAVETYPE=INSERT;") != std::string::npos;
        const bool update = params.find("SAVETYPE=UPDATE;") != std::string::npos;
        const bool batch = funcs->GetParamValue(params, "EDITSTATE") == "3";

        const std::string xm = item->GetXM(), zzlx = item->GetZZLX(), zzhm = item->GetZZHM();
        bool question = false;
        const auto ask = [&](const std::string& text) {
            lastError_->SetError(1, text);
            question = true;
        };

        if (idChanged || insert || (batch && update)) {
            IPtr<INsrItem> same = mainItems_->GetNsrItem(mainItems_->IndexOfZZLXZZHM(zzlx, zzhm));
            if (same && (insert || (update && batch))) {
                const std::string existsQuestion =
                    Format("人员[姓名: %s 证件类型: %s 证件号码: %s]已经存在，是否更新该人员信息？", {xm, TypeName(zzlx), zzhm});
                if (SameText(same->GetXM(), xm)) {
                    ask(existsQuestion);
                } else if (!batch && same->GetRZZT() != 2) {
                    ask(existsQuestion);
                } else {
                    lastError_->SetError(1, Format("人员[姓名：%s 证件类型：%s 证件号码：%s]姓名已变更。系统不支持批量导入修改姓名，请单个手工修改。",
                                                   {same->GetXM(), TypeName(zzlx), zzhm}));
                    return -1;
                }
            } else if (same) {
                lastError_->SetError(1, Format("人员[姓名：%s 证件类型：%s 证件号码：%s]已经存在。", {xm, TypeName(zzlx), zzhm}));
                return -1;
            }
            IPtr<INsrItem> alike = mainItems_->GetNsrItemByPersonKey(xm, item->GetGJ(), item->GetXB(), item->GetCSNY());
            if (alike && alike->GetNSRID() != item->GetNSRID())
                ask("系统发现存在相同信息[姓名、国籍(地区)、性别、出生年月]的境外人员，是否继续保存？");
        }

        if (const std::string gh = item->GetGH(); !gh.empty()) {
            IPtr<INsrItem> holder = mainItems_->GetNsrItemByGH(gh);
            if (holder && mainItems_->IndexOfZZLXZZHM(holder->GetZZLX(), holder->GetZZHM()) !=
                              mainItems_->IndexOfZZLXZZHM(zzlx, zzhm)) {
                if (batch) {
                    lastError_->SetError(1, Format("人员[%s]工号[%s]在系统中已经存在，请检查。", {xm, gh}));
                    return -1;
                }
                if (funcs->HasParam(params, "EDITGH") && StrToIntDef(funcs->GetParamValue(params, "EDITGH"), 0) == 1) {
                    lastError_->SetError(1, Format("工号[%s]已经存在。", {gh}));
                    return -1;
                }
            }
        }

        IPtr<INsrItem> same = mainItems_->GetNsrItem(mainItems_->IndexOfZZLXZZHM(zzlx, zzhm));
        if (same && same->GetRZZT() == 2 && (same->GetXM() != xm || same->GetGJ() != item->GetGJ())) {
            lastError_->SetError(1, Format("人员[姓名：%s 证件类型：%s 证件号码：%s]身份验证状态为" +
                                               GetRZZTNameByCode(same->GetRZZT()) + ",不允许修改姓名、国籍(地区)。",
                                           {same->GetXM(), TypeName(zzlx), zzhm}));
            return -1;
        }
        return question ? 4 : 0;
    } catch (const std::exception& e) {
        Fail("TTaxNsrManager.VerifyObject", e);
        return -1;
    }
}

int TTaxNsrManager::CheckErrorData() {
    KV_TRACE("TTaxNsrManager.CheckErrorData");
    try {
        IPtr<IXTCSCodeDict> parameters = GetCodeDictService()->GetXTCSCodeDict();
        const bool mustSubmit = parameters && parameters->GetNRByCode("qzsbbs") == "Y";
        const bool mayFileUnverified = GetGlobalSysConfig()->GetCanSBIfNotSFYZ();
        if (!mustSubmit && mayFileUnverified) return 0;

        std::vector<std::string> unsubmitted, failed;
        for (int i = 0; i < mainItems_->GetCount(); ++i) {
            IPtr<INsrItem> n = mainItems_->GetNsrItem(i);
            if (n->GetNSRZT() != 0) continue;
            if (n->GetZRRDZDAH().empty()) unsubmitted.push_back(PersonLine(*n));
            if (n->GetRZZT() == 3) failed.push_back(PersonLine(*n));
        }
        const auto report = [](std::string head, const std::vector<std::string>& lines) {
            for (const std::string& line : lines) head += line + kCRLF;
            return head;
        };
        std::string text;
        if (!failed.empty() && !mayFileUnverified)
            text = report("为保证人员信息的申报数据质量，根据要求，人员身份验证状态为“验证不通过”的人员不能进行申报表申报操作。\r\n\r\n以下【" +
                              IntToStr(int(failed.size())) + "】位人员身份状态为“验证不通过”，请及时修正并报送：",
                          failed);
        else if (mustSubmit && !unsubmitted.empty())
            text = report("为保证人员信息的申报数据质量，根据要求，自2018年8月1日起，人员信息必须先完成报送采集，才可进行申报表报送。\r\n\r\n以下【" +
                              IntToStr(int(unsubmitted.size())) + "】位人员未完成报送采集，请及时完成报送并获取反馈：",
                          unsubmitted);
        if (text.empty()) return 0;
        lastError_->Clear();
        ReportToFile(text);
        return -1;
    } catch (const std::exception& e) {
        Fail("TTaxNsrManager.CheckErrorData", e);
        return -1;
    }
}

int TTaxNsrManager::CheckDataBeforeDeclare(INsrItems* items, std::string& report, IProgressView* progress) {
    KV_TRACE("TTaxNsrManager.CheckDataBeforeDeclare");
    report.clear();
    try {
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        const int n = items ? items->GetCount() : 0;
        view->SetMax(n);
        const std::string resident = NsrCodes().ResidentCard;
        for (int i = 0; i < n; ++i) {
            view->SetText("正在校验人员信息...");
            view->SetPosition(i);
            view->ProcessMessages();
            IPtr<INsrItem> item = items->GetNsrItem(i);
            if (item->VerifyZzlxGj(item->GetZZLX(), item->GetGJ()) == -1)
                report += ReportLine(*item, " 证件类型与国籍地区不匹配，请确认。");
            if (item->GetZZLX() == resident && Utf8Length(item->GetZZHM()) == 15)
                report += ReportLine(*item, " 根据要求，使用居民身份证采集的人员，身份证件号码必须为18位，请修改为18位后再报送。");
        }
        return report.empty() ? 0 : -1;
    } catch (const std::exception& e) {
        Fail("TTaxNsrManager.CheckDataBeforeDeclare", e);
        return -1;
    }
}

bool TTaxNsrManager::CheckMobilePhone(INsrItem* item, std::string& message) {
    KV_TRACE("TTaxNsrManager.CheckMobilePhone");
    message.clear();
    try {
        if (!item || item->GetLXDH().empty() || item->GetNSRZT() != 0) return true;
        IPtr<IStringList> found;
        if (!GetNsrDAO().findNsridByMobilePhone(GetGlobalKjywrInfo()->GetKJYWRID(), item->GetLXDH(), 2, found))
            return true;
        for (int i = 0; i < found->Count(); ++i) {
            if (found->Get(i) == item->GetNSRID()) continue;
            if (IPtr<INsrItem> other = GetNsrItemByNsrid(found->Get(i))) {
                message = Format("当前手机号码已被[%s：%s]使用，请确认是否采集正确？", {other->GetXM(), other->GetZZHM()});
                return false;
            }
        }
        return true;
    } catch (const std::exception& e) {
        Fail("TTaxNsrManager.CheckMobilePhone", e);
        return true;
    }
}

bool TTaxNsrManager::CheckMobilePhoneBeforDeclare(IStringList* nsrids, int& count, std::string& message) {
    KV_TRACE("TTaxNsrManager.CheckMobilePhoneBeforDeclare");
    message.clear();
    count = 0;
    try {
        if (!nsrids) return true;
        // Numbers in the order first met; at most six persons kept a number,
        // five shown and the sixth standing for "more".
        std::vector<std::string> order;
        std::map<std::string, std::vector<std::string>> sharing;
        for (int i = 0; i < nsrids->Count(); ++i) {
            const std::string nsrid = nsrids->Get(i);
            IPtr<INsrItem> n = GetNsrItemByNsrid(nsrid);
            if (!n || n->GetLXDH().empty()) continue;
            auto [it, added] = sharing.try_emplace(n->GetLXDH());
            std::vector<std::string>& holders = it->second;
            if (added) {
                order.push_back(it->first);
                holders.push_back(nsrid);
                continue;
            }
            if (std::find(holders.begin(), holders.end(), nsrid) != holders.end()) continue;
            count += holders.size() == 1 ? 2 : 1;
            if (holders.size() <= 5) holders.push_back(nsrid);
        }
        bool result = true;
        for (const std::string& phone : order) {
            const std::vector<std::string>& holders = sharing[phone];
            if (holders.size() < 2) continue;
            result = false;
            message += kCRLF + Format("手机号码为[%s]相同人员信息如下：", {phone}) + kCRLF;
            const bool more = holders.size() > 5;
            for (size_t k = 0; k < holders.size() && k < 5; ++k) {
                IPtr<INsrItem> n = GetNsrItemByNsrid(holders[k]);
                if (!n) continue;
                if (k > 0 && !more) message += kCRLF;
                message += n->GetXM() + "[" + n->GetZZHM() + "]";
                if (more && k < 4) message += kCRLF;
            }
            if (more) message += kCRLF + "......";
        }
        return result;
    } catch (const std::exception& e) {
        LogMethodError("TTaxNsrManager.CheckMobilePhoneBeforDeclare", e);
        return true;
    }
}

}  // namespace kv
