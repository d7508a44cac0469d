// The payment by three-party agreement (NM004): one request per record
// under one asynchronous handle, each answer matched back to its record by
// the request's identifier and read into the record's line. A request that
// went unanswered may still be carried out by the office: its return's
// arrears are asked at once (gone: paid), and while the office may still be
// working on it the return is not paid again.
#include "f_ARU_SCJY_TaxPayMgrImpl.h"
#include "f_BaseFuncsIntf.h"
#include "f_JsonLimit.h"
#include "f_OfficeHeldRequests.h"
#include "f_VarConstIntf.h"

#include <set>
#include <vector>

namespace kv {

namespace {

using ojson = nlohmann::ordered_json;

// When the record's last payment request went out, kept per return (YBLSH).
constexpr const char* kPaymentSent = "SCJYJKFSSJ";

std::string SentAt(ISCJYTaxPayItem& item) {
    return GetGlobalVars()->GetUserDBConfig()->GetConfigParam(SCJYPaymentAgent(), kPaymentSent, "", item.GetYBLSH());
}
void KeepSent(ISCJYTaxPayItem& item, const std::string& when) {
    GetGlobalVars()->GetUserDBConfig()->SetConfigParam(SCJYPaymentAgent(), kPaymentSent, when, item.GetYBLSH(),
                                                       "经营所得三方协议缴款请求的发送时间");
}

// The office answered the request itself: its answer is readable.
bool Answered(INetInfo& info) { return ParseJsonLimited(info.GetRespText()).is_object(); }

ojson AgreementDTO(ISCJYSFXYItem& a) {
    return {{"djxh", a.GetDJXH()},         {"skssswjgdm", a.GetSKSSSWJGDM()}, {"sfxyh", a.GetSFXYH()},
            {"yhhbdm", a.GetYHHBDM()},     {"yhyywddm", a.GetYHYYWDDM()},     {"xzqhszdm", a.GetXZQHSZDM()},
            {"qsyhhh", a.GetQSYHHH()},     {"khyhhh", a.GetKHYHHH()},         {"jkzh", a.GetJKZH()},
            {"jkzhmc", a.GetJKZHMC()},     {"sfxyztdm", a.GetSFXYZTDM()},     {"sfxyyzxx", a.GetSFXYYZXX()},
            {"sfxyyztgrq", a.GetSFXYYZTGRQ()}, {"pkbz", a.GetPKBZ()}};
}

}  // namespace

void TSCJYTaxPayManager::DoPayTax_SFXY(ISCJYTaxPayItem* item, std::string& body) {
    body.clear();
    if (!item) return;
    IPtr<INsrItem> person = StaffRecord(item->GetNSRID());
    if (!person) {
        NoInvestor(item->GetNSRID(), "[TSCJYTaxPayManager.PayTax_SFXY]");
        return;
    }
    IPtr<ISCJYSFXYItems> agreements = item->GetSCJYSFXYItems();
    IPtr<ISCJYSFXYItem> agreement = agreements ? agreements->FindItem(item->GetSFXYDJUUID()) : nullptr;
    if (!agreement) {
        std::string label;
        GetNsrInfoStr(item, label);
        const std::string text = Format("%s 找不到对应的三方协议[%s]。", {label, item->GetSFXYDJUUID()});
        FLastError->SetError(1, text);
        LogError("[TSCJYTaxPayManager.DoPayTax_SFXY]" + text);
        return;
    }
    const ojson line = {{"requestId", GetGlobalBaseFuncs()->NewUniqueID()},
                        {"nsrdah", person->GetZRRDZDAH()},
                        {"nsrlxDm", "0"},
                        {"tqjnly", item->GetTQJKYY()},
                        {"kpSkDTOs", ArrearsEntries(*item, false, agreement->GetSKSSSWJGDM())}};
    const ojson request = {{"yblsh", item->GetYBLSH()},      {"jyqdDm", "13"},
                           {"dljsLx", ""},                   {"dljsDah", ""},
                           {"sfxyInfoDTO", AgreementDTO(*agreement)}, {"mxList", ojson::array({line})}};
    body = request.dump();
}

std::string TSCJYTaxPayManager::UnansweredPayment(ISCJYTaxPayItem& item, IProgressView* progress) {
    std::string label;
    GetNsrInfoStr(&item, label);
    LogError("[TSCJYTaxPayManager.PayTax_SFXY]" + label + " 缴款请求未收到应答。");
    item.SetJKZT(jkztAwaiting);
    IPtr<ISCJYTaxPayItems> alone = NewTaxPayItems();
    alone->Add(&item);
    // The return's arrears gone: the office carried the payment out.
    const bool asked = DownLoadQSXX(alone.get(), progress) == 0;
    IPtr<ISCJYQSXXItems> arrears = item.GetSCJYQSXXItems();
    if (asked && arrears && arrears->GetCount() == 0) {
        item.SetJKZT(jkztPaid);
        KeepSent(item, "");
        return label + " 缴款成功。";
    }
    item.SetJKZT(jkztAwaiting);
    return label + " 缴款结果未知，请稍后更新状态。";
}

int TSCJYTaxPayManager::PayTax_SFXY(ISCJYTaxPayItems* items, IProgressView* progressView) {
    constexpr const char* name = "TSCJYTaxPayManager.PayTax_SFXY";
    const std::string tag = std::string("[") + name + "] ";
    return Guarded(name, [&] {
        FLastError->Clear();
        if (!items || items->GetCount() == 0) return -1;
        const TSCJYProgress progress(progressView, "正在发送缴款请求");
        IPtr<INetManager> cloud = GetGlobalCloudNetManager();
        IPtr<IBaseFuncs> funcs = GetGlobalBaseFuncs();
        const TSCJYAsynHandle handle(*cloud);
        const int count = items->GetCount();
        std::string result;
        const auto sendFailed = [&](ISCJYTaxPayItem* item) {
            const std::string reason = cloud->GetErrorInfo()->GetErrorMsg();
            std::string label;
            GetNsrInfoStr(item, label);
            result += Format("%s 发送缴款请求失败，失败原因为[%s]。", {label, reason}) + "\r\n";
        };
        const auto finish = [&] {
            if (result.empty()) return 0;
            FLastError->SetError(1, result);
            return -1;
        };

        int posted = 0;
        std::vector<ISCJYTaxPayItem*> sent;  // held by items
        std::set<ISCJYTaxPayItem*> answered;
        for (int i = 0; i < count; ++i) {
            progress.Position(20);
            IPtr<ISCJYTaxPayItem> item = items->GetItems(i);
            if (item && OfficeMayStillBeWorking(SentAt(*item))) {
                std::string label;
                GetNsrInfoStr(item.get(), label);
                result += label + " 上次缴款的结果未知，税务机关可能仍在处理，请稍后更新状态后再缴款。\r\n";
                continue;
            }
            std::string body;
            DoPayTax_SFXY(item.get(), body);
            if (body.empty()) {
                // Not sent: its reason is the record's line.
                result += FLastError->GetErrorMsg() + "\r\n";
                continue;
            }
            IPtr<INetInfo> info = cloud->NewNetInfo("NM004");
            const std::string id = funcs->NewUniqueID();
            if (info) {
                info->SetReqText(body);
                info->SetExtraText(id);
                item->SetRequestID(id);
                KeepSent(*item, RequestSentNow());
            }
            if (!info || cloud->AsynHttpPost(handle.Key(), info.get()) != 0) {
                KeepSent(*item, "");
                sendFailed(item.get());
                FLastError->SetError(1000001, result);
                LogError(tag + result);
                return finish();
            }
            ++posted;
            sent.push_back(item.get());
        }

        int position = 20;
        for (int fetched = 0, pending = 1; fetched < posted && pending != 0; ++fetched) {
            position += 50 / count;
            progress.Position(position);
            IPtr<INetInfo> got;
            const int fetchResult = cloud->FetchData(handle.Key(), got, pending);
            if (!got) {
                LogError(std::string(name) + " " + cloud->GetErrorInfo()->GetErrorMsg());
                // The answers not fetched stay unknown: never a success, and
                // never a failure the clerk would pay again after.
                for (ISCJYTaxPayItem* waiting : sent)
                    if (!answered.count(waiting)) result += UnansweredPayment(*waiting, progress.View()) + "\r\n";
                return finish();
            }
            IPtr<ISCJYTaxPayItem> item;
            FindTaxPayItemByRequestID(items, got.get(), item);
            if (!item) continue;
            answered.insert(item.get());
            if (fetchResult != 0 && !Answered(*got)) {
                result += UnansweredPayment(*item, progress.View()) + "\r\n";
                continue;
            }
            KeepSent(*item, "");
            if (fetchResult != 0) {
                sendFailed(item.get());
                LogError(tag + result);
                continue;
            }
            DealWithKKFKQDSY(item.get(), ParseJsonLimited(got->GetRespText()), progress.View());
            result += FLastError->GetErrorMsg() + "\r\n";
        }
        return finish();
    });
}

}  // namespace kv
