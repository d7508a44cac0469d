#include "f_JsonLimit.h"
#include "f_ARU_SCJY_TaxCommonImpl.h"
#include "f_ARU_SCJY_Requests.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "f_NetMgrIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::scjy {
namespace {

constexpr const char* kDownloadFailedFmt = "获取预缴信息失败，失败原因为[%s]。";
// Income from business operation as the authority names the levied item.
constexpr const char* kZspmDm = "101060200";

using scjy::JsonAmount;

}  // namespace

// ---- rate table -------------------------------------------------------------------------

KV_PUBLISH(TSLXXManager) {}

const std::array<TSLXXManager::TBracket, 5>& TSLXXManager::Brackets() {
    // The progressive rates of business-operation income (individual income
    // tax law, schedule 2), SL as a fraction.
    static const std::array<TBracket, 5> table = {{
        {Currency(0), Currency(30000), Currency::FromRaw(500), Currency(0)},
        {Currency::FromRaw(300000100), Currency(90000), Currency::FromRaw(1000), Currency(1500)},
        {Currency::FromRaw(900000100), Currency(300000), Currency::FromRaw(2000), Currency(10500)},
        {Currency::FromRaw(3000000100), Currency(500000), Currency::FromRaw(3000), Currency(40500)},
        {Currency::FromRaw(5000000100), Currency::FromRaw(std::numeric_limits<int64_t>::max()),
         Currency::FromRaw(3500), Currency(65500)},
    }};
    return table;
}

int TSLXXManager::GetSLAndSSKCSByYNSE(Currency& SL, Currency& SSKCS, Currency YNSE) {
    SL = SSKCS = Currency();
    for (const TBracket& b : Brackets()) {
        const Currency lower = b.Min * b.SL - b.SSKCS;
        // The top bracket has no upper end of its own.
        const bool top = b.Max.Raw() == std::numeric_limits<int64_t>::max();
        if (lower <= YNSE && (top || YNSE <= b.Max * b.SL - b.SSKCS)) {
            SL = b.SL;
            SSKCS = b.SSKCS;
            break;
        }
    }
    return 0;
}

// ---- prepaid-tax records ----------------------------------------------------------------

KV_PUBLISH(TYJXXItem) {
    using C = TYJXXItem;
#define KV_SCJY_YJXX_PUBLISH(T, N) scjy::PublishKept<T>(p, #N, &C::F##N);
    KV_SCJY_YJXX_PROPERTIES(KV_SCJY_YJXX_PUBLISH)
#undef KV_SCJY_YJXX_PUBLISH
}

IPtr<IYJXXItem> TYJXXItems::FindByNSRID(const std::string& NSRID) {
    for (int i = 0; i < GetCount(); ++i)
        if (IPtr<IYJXXItem> item = ItemAt(i); item && item->GetNSRID() == NSRID) return item;
    return nullptr;
}

// ---- prepaid-tax manager ----------------------------------------------------------------

KV_PUBLISH(TYJXXManager) {}

TYJXXManager::TYJXXManager() : FErrorInfo(NewModuleErrorInfo()) {}

int TYJXXManager::NetFailure() {
    IPtr<INetManager> net = GetGlobalCloudNetManager();
    const std::string reason = net ? net->GetErrorInfo()->GetErrorMsg() : std::string();
    return scjy::Fail(FErrorInfo.get(), Format(kDownloadFailedFmt, {reason}));
}

int TYJXXManager::DownLoadYJXX(const std::string& SKSSQQ, const std::string& SKSSQZ, IYJXXItems* Items,
                               const std::string& YWLXDM, IProgressView* ProgressView) {
    KV_TRACE("TYJXXManager.DownLoadYJXX");
    FErrorInfo->Clear();
    if (SKSSQQ.empty() || SKSSQZ.empty() || !Items || Items->GetCount() == 0) return -1;
    IPtr<IProgressView> progress = ProgressViewOrDefault(ProgressView);
    IPtr<INetManager> net;
    int key = 0;
    int result = -1;
    try {
        progress->Start("正在获取预缴信息", 100, "进度");
        progress->SetPosition(20);
        progress->ProcessMessages();
        net = GetGlobalCloudNetManager();
        key = net->NewAsynKey();
        if (key == 0) {
            result = NetFailure();
        } else {
            // Every chunk is posted before any answer is read.
            IPtr<IYJXXItems> chunk = NewYJXXItems();
            result = 0;
            for (int i = 0; i < Items->GetCount() && result == 0; ++i) {
                chunk->Add(Items->GetItem(i).get());
                if (chunk->GetCount() < kChunkSize) continue;
                progress->SetPosition(progress->GetPosition() + 20);
                progress->ProcessMessages();
                result = PostChunk(key, chunk.get(), SKSSQQ, SKSSQZ, YWLXDM);
                chunk->Clear();
            }
            if (result == 0 && chunk->GetCount() > 0) {
                progress->SetPosition(progress->GetPosition() + 20);
                progress->ProcessMessages();
                result = PostChunk(key, chunk.get(), SKSSQQ, SKSSQZ, YWLXDM);
            }
            if (result == 0) result = ReadAnswers(key, Items);
        }
    } catch (const std::exception& e) {
        LogMethodError("TYJXXManager.DownLoadYJXX", e);
        result = -1;
    }
    progress->SetPosition(100);
    progress->ProcessMessages();
    if (net && key != 0) net->CancelAsynRequests(key);
    progress->Finish();
    return result;
}

int TYJXXManager::PostChunk(int key, IYJXXItems* chunk, const std::string& SKSSQQ, const std::string& SKSSQZ,
                            const std::string& YWLXDM) {
    IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
    if (!staff) return -1;
    const std::string authority = GetGlobalKjywrInfo()->GetZGSWJG();
    nlohmann::ordered_json request = nlohmann::ordered_json::array();
    for (int i = 0; i < chunk->GetCount(); ++i) {
        IPtr<IYJXXItem> item = chunk->GetYJXXItem(i);
        IPtr<INsrItem> person = item ? staff->GetNsrItemByNsrid(item->GetNSRID()) : nullptr;
        if (!person) continue;
        request.push_back({{"skssqq", SKSSQQ},
                           {"skssqz", SKSSQZ},
                           {"zrrdah", person->GetZRRDZDAH()},
                           {"zgswjgDm", authority},
                           {"zspmDm", kZspmDm},
                           {"ywlxDm", YWLXDM}});
    }
    if (request.empty()) return -1;
    IPtr<INetManager> net = GetGlobalCloudNetManager();
    IPtr<INetInfo> info = net->NewNetInfo("NR009");
    if (!info) return NetFailure();
    info->SetReqText(request.dump());
    if (net->AsynHttpPost(key, info.get()) != 0) return NetFailure();
    return 0;
}

int TYJXXManager::ReadAnswers(int key, IYJXXItems* Items) {
    // Each investor's first record, as FindByNSRID finds it, without a
    // search per answered element.
    TRecordIndex records;
    for (int i = Items->GetCount() - 1; i >= 0; --i)
        if (IPtr<IYJXXItem> item = Items->GetYJXXItem(i)) records[item->GetNSRID()] = item;
    IPtr<INetManager> net = GetGlobalCloudNetManager();
    int pending = 0;
    do {
        IPtr<INetInfo> answer;
        if (net->FetchData(key, answer, pending) != 0) return NetFailure();
        if (answer && DealWithFK(answer->GetRespText(), records) != 0) return -1;
    } while (pending > 0);
    return 0;
}

int TYJXXManager::DealWithFK(const std::string& response, const TRecordIndex& Items) {
    try {
        std::string unreadable;
        const nlohmann::json answer = ParseJsonLimited(response, &unreadable);
        if (!answer.is_object()) throw Exception("预缴税额信息的应答无法解析：" + (unreadable.empty() ? "不是JSON对象" : unreadable));
        auto data = answer.find("data");
        if (data == answer.end() || !data->is_array()) return 0;
        IPtr<INsrItems> people = GetTaxNsrManager()->GetNsrItems();
        for (const nlohmann::json& element : *data) {
            if (!element.is_object()) continue;
            IPtr<INsrItem> person = people->GetNsrItemByDZDAH(JsonText(element, "zrrdah"));
            if (!person) continue;
            const auto found = Items.find(person->GetNSRID());
            if (found == Items.end()) continue;
            IYJXXItem* item = found->second.get();
            item->SetYJSEYE(JsonAmount(element, "yjseye"));
            item->SetZRRYSYYJSE(JsonAmount(element, "zrrysyyjse"));
            item->SetYSYYJSE(JsonAmount(element, "ysyyjse"));
            item->SetZRRYSBSYYJSE(JsonAmount(element, "zrrysbsyyjse"));
            item->SetYJSE(JsonAmount(element, "yjse"));
            item->SetUPDATESTATUS(1);
        }
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TYJXXManager.DealWithFK", e);
        return -1;
    }
}

int TYJXXManager::CalculateYYJSE(int SBLX, IYJXXItem* YJXXItem, Currency YNSE, Currency JMSE, Currency FPBL,
                                 Currency& SJYJ, Currency& SJYuJ, Currency& YYJSE) {
    try {
        if (!YJXXItem) throw Exception("预缴信息为空。");
        const Currency used = YJXXItem->GetZRRYSYYJSE();
        const Currency balance = YJXXItem->GetYJSEYE();
        const Currency share = (YJXXItem->GetYSYYJSE() + balance) * FPBL / 100;
        if (SBLX == 0) {
            SJYuJ = Min(Max((share - used).Round(2), Currency()), balance);
        } else {
            // A correction: what this person used in the filed return is
            // available again.
            const Currency filed = YJXXItem->GetZRRYSBSYYJSE();
            SJYuJ = Min((share - used + filed).Round(2), (filed + balance).Round(2));
        }
        SJYJ = YJXXItem->GetYJSE();
        const Currency remaining = YNSE - JMSE - SJYJ;
        const Currency taken = remaining > Currency() ? Min(remaining, SJYuJ) : Currency();
        YYJSE = Max(SJYJ + taken, Currency());
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TYJXXManager.CalculateYYJSE", e);
        return -1;
    }
}

TAssessment::TAssessment(const std::string& SKSSQQ, const std::string& SKSSQZ)
    : FService(HDXXManager()), FSKSSQQ(SKSSQQ), FSKSSQZ(SKSSQZ), FAgent(CurrentAgentId()) {
    if (!FService) throw Exception("取不到核定信息服务。");
}

IPtr<IHDXXTZZItems> TAssessment::Investors() {
    IPtr<IHDXXTZZItems> investors;
    return FService->LoadHDXXTZZItems(FSKSSQQ, FSKSSQZ, FAgent, 1, investors) == 0 ? investors : nullptr;
}

IPtr<IHDXXQYItem> TAssessment::Enterprise() {
    IPtr<IHDXXQYItem> enterprise;
    return FService->LoadHDXXQYItem(FSKSSQQ, FSKSSQZ, FAgent, enterprise) == 0 ? enterprise : nullptr;
}

int TAssessment::QueryFailed(IErrorInfo* error) {
    return Fail(error, "查询核定信息失败，失败原因【" + Error()->GetErrorMsg() + "】");
}

}  // namespace kv::scjy
