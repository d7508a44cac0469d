// What the annual return asks the tax authority about its investors: the
// special additional deductions registered for the year (NR011), the
// Hainan list of high-end and scarce talents (NR013), and what the person
// claimed in the annual return of comprehensive income (NR019). The
// answers change the investors in memory only.
#include <nlohmann/json.hpp>

#include "f_ARU_SCJY_NDSBMgrImpl.h"
#include "f_ARU_SCJY_Records.h"
#include "f_ARU_SCJY_Requests.h"
#include "f_JsonLimit.h"
#include "f_NetMgrIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::scjy {
namespace {

using json = nlohmann::json;

constexpr const char* kNothingCollected =
    "预填失败。纳税人未采集专项附加扣除或虽采集但未选择在自行申报时扣除，请通知纳税人确认后再重新预填。";
constexpr const char* kHainanFailedFmt = "获取海南自贸港高端和紧缺人才白名单信息失败，失败原因为[%s]。";
// At most this many investors go into one request of the Hainan list.
constexpr int kHainanBatch = 50;

// The six special additional deductions: the answer's key and the field.
struct TDeduction {
    const char* Key;
    void (INDSBTZZItem::*Set)(const Currency&);
};
const TDeduction kDeductions[] = {
    {"znjyLjye", &INDSBTZZItem::SetZXFJKC_ZNJY},  {"jxjyLjye", &INDSBTZZItem::SetZXFJKC_JXJY},
    {"dbylLjye", &INDSBTZZItem::SetZXFJKC_DBYL},  {"fdlxLjye", &INDSBTZZItem::SetZXFJKC_ZFDKLX},
    {"zfzjLjye", &INDSBTZZItem::SetZXFJKC_ZFZJ},  {"sylrLjye", &INDSBTZZItem::SetZXFJKC_SYLR},
};

// What the comprehensive-income return claimed that the investor claims
// as well; each part when both sides are above 0.
struct TOverlap {
    const char* Text;
    const char* Keys[2];
    Currency (INDSBTZZItem::*Own[2])();
};
const TOverlap kOverlaps[] = {
    {"减除费用、", {"tzzjcfy", nullptr}, {&INDSBTZZItem::GetTZZJCFY, nullptr}},
    {"专项扣除、", {"zxkcehj", nullptr}, {&INDSBTZZItem::GetZXKCHJ, nullptr}},
    {"专项附加扣除、", {"zxfjkcehj", nullptr}, {&INDSBTZZItem::GetZXFJKCHJ, nullptr}},
    {"商业健康保险或税延养老保险、",
     {"syjkbx", "syylbx"},
     {&INDSBTZZItem::GetYFQDDQTKC_SYJKBX, &INDSBTZZItem::GetYFQDDQTKC_SYYLBX}},
};

Currency Claimed(const json& answer, const TOverlap& o) {
    Currency sum;
    for (const char* key : o.Keys)
        if (key) sum += scjy::JsonAmount(answer, key);
    return sum;
}

Currency Own(INDSBTZZItem& item, const TOverlap& o) {
    Currency sum;
    for (auto get : o.Own)
        if (get) sum += (item.*get)();
    return sum;
}

// The answer's "data", null when it has none or the text is no object.
json AnswerData(const std::string& answer) {
    const json reply = ParseJsonLimited(answer);
    if (!reply.is_object()) return nullptr;
    const auto data = reply.find("data");
    return data == reply.end() ? json() : *data;
}

// The identifier of a batch of asynchronous requests, released on every
// way out.
struct TAsynBatch {
    IPtr<INetManager> Net;
    int Key;
    ~TAsynBatch() {
        if (Key != 0) Net->CancelAsynRequests(Key);
    }
};

IPtr<INsrItem> PersonOf(INDSBTZZItem& item) {
    IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
    return staff ? staff->GetNsrItemByNsrid(item.GetNSRID()) : nullptr;
}

}  // namespace

// ---- special additional deductions --------------------------------------------------------

std::string TNDSBManager::DoGetZxfjkc(INDSBTZZItem* Item, IProgressView* ProgressView) {
    KV_TRACE("TNDSBManager.DoGetZxfjkc");
    try {
        FErrorInfo->Clear();
        if (!Item) return {};
        IPtr<INsrItem> person = PersonOf(*Item);
        if (!person) {
            LogError("[TNDSBManager.DoGetZxfjkc] 未查询到投资者信息。");
            return {};
        }
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        const nlohmann::ordered_json request = {
            {"zrrdahs", {person->GetZRRDZDAH()}},
            {"skssqq", Item->GetSKSSQQ()},
            {"skssqz", Item->GetSKSSQZ()},
            {"zxfjkclxDms", {"0201", "0202", "0203", "0204", "0205", "0206"}},
            {"sflj", "1"},
            {"swjgDm", agent->GetZGSWJG()},
            {"kjywrdah", agent->GetDJXH()},
            {"sgqxq", ""},
            {"sgqxz", ""}};
        scjy::TProgressPhase phase(ProgressView, "正在获取专项附加扣除信息");
        std::string answer;
        if (!scjy::PostRequest("NR011", request.dump(), answer, FErrorInfo.get())) {
            scjy::Fail(FErrorInfo.get(), Format("预填失败。失败原因为[%s]。", {FErrorInfo->GetErrorMsg()}));
            return {};
        }
        // An empty list says no more than a missing one.
        const json data = AnswerData(answer);
        if (!data.is_array() || data.empty()) {
            FErrorInfo->SetError(1, kNothingCollected);
            LogError("[TNDSBManager.FillZxfjkc] 未获取到专项附加扣除信息。");
            return {};
        }
        return data.front().dump();
    } catch (const std::exception& e) {
        LogMethodError("TNDSBManager.DoGetZxfjkc", e);
        FErrorInfo->SetError(1000001, std::string("[TNDSBManager.DoGetZxfjkc]") + e.what());
        return {};
    }
}

int TNDSBManager::FillZxfjkc(INDSBTZZItem* Item, IProgressView* ProgressView) {
    KV_TRACE("TNDSBManager.FillZxfjkc");
    try {
        const std::string text = DoGetZxfjkc(Item, ProgressView);
        if (text.empty()) return -1;
        const json amounts = ParseJsonLimited(text);
        for (const TDeduction& d : kDeductions) (Item->*d.Set)(scjy::JsonAmount(amounts, d.Key));
        int result = 1;
        std::string message = kNothingCollected;
        if (Item->GetZXFJKC_ZFDKLX() > Currency() && Item->GetZXFJKC_ZFZJ() > Currency()) {
            Item->SetZXFJKC_ZFDKLX(Currency());
            Item->SetZXFJKC_ZFZJ(Currency());
            message = Format("预填成功。但纳税人同时采集了住房贷款利息和住房租金支出，请通知纳税人修改【%s】年度专项附加扣除信息后"
                             "再重新预填",
                             {Item->GetSKSSQQ().substr(0, 4)});
        } else if (Item->GetZXFJKC_ZNJY() != Currency() || Item->GetZXFJKC_JXJY() != Currency() ||
                   Item->GetZXFJKC_DBYL() != Currency() || Item->GetZXFJKC_ZFDKLX() != Currency() ||
                   Item->GetZXFJKC_ZFZJ() != Currency() || Item->GetZXFJKC_SYLR() != Currency()) {
            result = 0;
            message = "预填成功。预填数据仅供参考，请确认无误后再申报。";
        }
        // The recalculation must not take the message the user reads.
        CalculateTaxForTZZItem(Item);
        FErrorInfo->SetError(1, message);
        return result;
    } catch (const std::exception& e) {
        LogMethodError("TNDSBManager.FillZxfjkc", e);
        FErrorInfo->SetError(1000001, std::string("[TNDSBManager.FillZxfjkc]") + e.what());
        return -1;
    }
}

// ---- the Hainan list of high-end and scarce talents ---------------------------------------

int TNDSBManager::QueryHnGdrcBmd(const std::string& Year, INDSBTZZItems* Items, IProgressView* ProgressView) {
    KV_TRACE("TNDSBManager.QueryHnGdrcBmd");
    try {
        FErrorInfo->Clear();
        if (!Items || Items->GetCount() == 0) return -1;
        if (!IsHainanAgent()) return 0;
        IPtr<INetManager> net = GetGlobalCloudNetManager();
        if (!net) return scjy::Fail(FErrorInfo.get(), Format(kHainanFailedFmt, {scjy::NetErrorText()}));
        scjy::TProgressPhase phase(ProgressView, "正在获取海南自贸港高端和紧缺人才白名单信息");
        phase.MoveTo(20);
        const TAsynBatch requests{net, net->NewAsynKey()};
        IPtr<INDSBTZZItems> batch = NewNDSBTZZItems();
        const auto send = [&] {
            phase.Advance(20);
            const int sent = DoQueryHnGdrcBmd(Year, requests.Key, batch.get());
            batch->Clear();
            return sent;
        };
        for (int i = 0; i < Items->GetCount(); ++i) {
            batch->Add(Items->GetNDSBTZZItem(i).get());
            if (batch->GetCount() == kHainanBatch && send() != 0) return -1;
        }
        if (batch->GetCount() > 0 && send() != 0) return -1;
        return FetchHnGdrcBmd(requests.Key, Items);
    } catch (const std::exception& e) {
        LogMethodError("TNDSBManager.QueryHnGdrcBmd", e);
        return -1;
    }
}

// The answers of the batch, one after the other while more are due.
int TNDSBManager::FetchHnGdrcBmd(int BatchID, INDSBTZZItems* Items) {
    IPtr<INetManager> net = GetGlobalCloudNetManager();
    for (int pending = 1; pending > 0;) {
        IPtr<INetInfo> answer;
        if (net->FetchData(BatchID, answer, pending) != 0)
            return scjy::Fail(FErrorInfo.get(), Format(kHainanFailedFmt, {scjy::NetErrorText()}));
        if (answer && DoDealQueryHnGdrcBmdFk(Items, AnswerData(answer->GetRespText())) != 0)
            return scjy::Fail(FErrorInfo.get(), Format(kHainanFailedFmt, {"应答中没有白名单数据"}));
    }
    return 0;
}

int TNDSBManager::DoQueryHnGdrcBmd(const std::string& Year, int BatchID, INDSBTZZItems* Batch) {
    std::string archives;
    for (int i = 0; i < Batch->GetCount(); ++i) {
        IPtr<INDSBTZZItem> item = Batch->GetNDSBTZZItem(i);
        IPtr<INsrItem> person = item ? PersonOf(*item) : nullptr;
        if (!person) {
            LogError("[TNDSBManager.DoQueryHnGdrcBmd] 未查询到投资者信息。" + (item ? item->GetNSRID() : std::string()));
            return -1;
        }
        (archives += i ? "," : "") += scjy::ArchiveToken(person->GetZRRDZDAH());
    }
    const std::string request = "{\"skssnd\":" + json(Year).dump() + ",\"zrrdahs\":[" + archives + "]}";
    IPtr<INetManager> net = GetGlobalCloudNetManager();
    IPtr<INetInfo> info = net->NewNetInfo("NR013");
    if (!info || (info->SetReqText(request), net->AsynHttpPost(BatchID, info.get()) != 0))
        return scjy::Fail(FErrorInfo.get(), Format(kHainanFailedFmt, {scjy::NetErrorText()}));
    return 0;
}

int TNDSBManager::DoDealQueryHnGdrcBmdFk(INDSBTZZItems* Items, const nlohmann::json& Data) {
    if (!Data.is_array()) return -1;
    IPtr<INsrItems> people = GetTaxNsrManager()->GetNsrItems();
    for (const json& element : Data) {
        IPtr<INsrItem> person = people ? people->GetNsrItemByDZDAH(JsonText(element, "zrrdah")) : nullptr;
        IPtr<INDSBTZZItem> item = person ? Items->GetNDSBTZZItemByNSRID(person->GetNSRID()) : nullptr;
        if (item) item->SetSFSYHNBMD(SameText(JsonText(element, "sfbmd"), "Y"));
    }
    return 0;
}

// ---- claimed twice ------------------------------------------------------------------------

std::string TNDSBManager::DoGetZHSDDeclareInfoByYear(INDSBTZZItem* Item, IProgressView* ProgressView) {
    KV_TRACE("TNDSBManager.DoGetZHSDDeclareInfoByYear");
    try {
        FErrorInfo->Clear();
        if (!Item) return {};
        IPtr<INsrItem> person = PersonOf(*Item);
        if (!person) {
            LogError("[TNDSBManager.DoGetZHSDDeclareInfoByYear] 未查询到投资者信息。");
            return {};
        }
        const nlohmann::ordered_json request = {{"zrrdah", person->GetZRRDZDAH()},
                                                {"skssnd", Item->GetSKSSQZ().substr(0, 4)}};
        scjy::TProgressPhase phase(ProgressView, "正在获取综合所得年度汇算申报扣除信息");
        std::string answer;
        if (!scjy::PostRequest("NR019", request.dump(), answer, FErrorInfo.get())) {
            LogError("[TNDSBManager.DoGetZHSDDeclareInfoByYear]  " + FErrorInfo->GetErrorMsg());
            return {};
        }
        const json data = AnswerData(answer);
        if (!data.is_null()) return data.dump();
        LogError("[TNDSBManager.DoGetZHSDDeclareInfoByYear] 未获取到综合所得年度汇算申报扣除信息。");
        return {};
    } catch (const std::exception& e) {
        LogMethodError("TNDSBManager.DoGetZHSDDeclareInfoByYear", e);
        FErrorInfo->SetError(1000001, std::string("[TNDSBManager.DoGetZHSDDeclareInfoByYear]") + e.what());
        return {};
    }
}

int TNDSBManager::VerifyDoubleDipping(INDSBTZZItem* Item, std::string& Msg, IProgressView* ProgressView) {
    KV_TRACE("TNDSBManager.VerifyDoubleDipping");
    constexpr const char* kTag = "[TNDSBManager.VerifyDoubleDipping]";
    try {
        FErrorInfo->Clear();
        Msg.clear();
        if (!Item) return -1;
        const std::string year = Item->GetSKSSQZ().substr(0, 4);
        if (year < "2021") return 0;
        const std::string text = DoGetZHSDDeclareInfoByYear(Item, ProgressView);
        const json claimed = ParseJsonLimited(text);
        if (!claimed.is_object()) {
            const std::string reason = FErrorInfo->GetErrorMsg();
            FErrorInfo->SetError(1000001, kTag + (reason.empty() ? std::string("未获取到综合所得年度汇算申报扣除信息。") : reason));
            return -1;
        }
        if (JsonText(claimed, "sfsb") != "Y") return 0;
        std::string overlap;
        for (const TOverlap& o : kOverlaps)
            if (Claimed(claimed, o) > Currency() && Own(*Item, o) > Currency()) overlap += o.Text;
        if (!overlap.empty()) {
            overlap.erase(overlap.size() - std::string("、").size());
            Msg = Format("该纳税人已经在%s年度综合所得汇算清缴中填报了\"%s\"，根据税法规定，上述费用或扣除不可在综合所得汇算清缴与经营所得"
                         "汇算清缴中重复享受。",
                         {year, overlap});
            return -1;
        }
        if (scjy::JsonAmount(claimed, "tzzjcfy") == Currency() && Item->GetTZZJCFY() == Currency()) {
            Msg = "该纳税人未享受每年6万元的减除费用扣除，请填报减除费用后再继续办理。";
            return -1;
        }
        if (scjy::JsonAmount(claimed, "zxfjkcehj") != Currency() || Item->GetZXFJKCHJ() != Currency()) return 0;
        return RegisteredButUnclaimed(Item, Msg, ProgressView);
    } catch (const std::exception& e) {
        LogMethodError("TNDSBManager.VerifyDoubleDipping", e);
        FErrorInfo->SetError(1000001, kTag + std::string(e.what()));
        return -1;
    }
}

// Neither return claims special additional deductions: whether the person
// registered any, which would be a question to the user. "data" null is the
// authority's word that none are registered; a failed request fails.
int TNDSBManager::RegisteredButUnclaimed(INDSBTZZItem* Item, std::string& Msg, IProgressView* ProgressView) {
    const std::string text = DoGetZxfjkc(Item, ProgressView);
    if (text.empty()) {
        if (FErrorInfo->GetErrorMsg() == kNothingCollected) return FErrorInfo->Clear(), 0;
        const std::string reason = FErrorInfo->GetErrorMsg();
        FErrorInfo->SetError(1000001, "[TNDSBManager.VerifyDoubleDipping]" +
                                          (reason.empty() ? std::string("未获取到专项附加扣除信息。") : reason));
        return -1;
    }
    const json amounts = ParseJsonLimited(text);
    Currency sum;
    for (const TDeduction& d : kDeductions) sum += scjy::JsonAmount(amounts, d.Key);
    if (sum <= Currency()) return 0;
    Msg = "该纳税人填报了专项附加扣除但未在综合所得汇算清缴和经营所得汇算清缴中享受，请确认是否继续保存？";
    return 1;
}

}  // namespace kv::scjy
