#include "f_ARU_SCJY_CYQYXTZQKBGMgrImpl.h"

#include <nlohmann/json.hpp>

#include "f_ARU_SCJY_Requests.h"
#include "f_JsonLimit.h"

namespace kv::scjy {
namespace {

using json = nlohmann::json;

constexpr const char* kNoReport = "查询不到持有权益性投资情况报告";

std::string QueryRequest(ICYQYXTZQKBGQueryCondition* condition) {
    if (!condition) return "{}";
    return nlohmann::ordered_json{{"bgrqq", condition->GetBGRQQ()}, {"bgrqz", condition->GetBGRQZ()}}.dump();
}

IPtr<ICYQYXTZQKBGItem> ReportOf(const json& element) {
    IPtr<ICYQYXTZQKBGItem> item = New<TCYQYXTZQKBGItem>();
    item->SetQYXTZXXXH(JsonText(element, "qyxtzxxxh"));
    item->SetSFCYQYXTZ(JsonText(element, "sfcyqyxtz"));
    item->SetXGRQ(JsonText(element, "xgrq"));
    item->SetYXQQ(JsonText(element, "yxqq"));
    item->SetYXQZ(JsonText(element, "yxqz"));
    return item;
}

}  // namespace

KV_PUBLISH(TCYQYXTZQKBGQueryCondition) {}
KV_PUBLISH(TCYQYXTZQKBGItem) {}
KV_PUBLISH(TCYQYXTZQKBGManager) {}

TCYQYXTZQKBGManager::TCYQYXTZQKBGManager() : FErrorInfo(NewModuleErrorInfo()) {}

int TCYQYXTZQKBGManager::QueryQyxtzxx(IPtr<ICYQYXTZQKBGItems>& Items, ICYQYXTZQKBGQueryCondition* Condition,
                                      IProgressView* Progress) {
    KV_TRACE("TCYQYXTZQKBGManager.QueryQyxtzxx");
    try {
        FErrorInfo->Clear();
        if (!Items) Items = New<TCYQYXTZQKBGItems>();
        Items->Clear();
        scjy::TProgressPhase progress(Progress, "正在查询持有权益性投资情况报告");
        progress.MoveTo(20);
        const std::string request = QueryRequest(Condition);
        progress.MoveTo(40);
        std::string answer;
        if (!scjy::PostRequest("NR020", request, answer, FErrorInfo.get())) return -1;
        progress.MoveTo(80);
        const json reply = ParseJsonLimited(answer);
        const auto data = reply.is_object() ? reply.find("data") : reply.end();
        if (!reply.is_object() || data == reply.end() || !data->is_array() || data->empty()) {
            FErrorInfo->SetError(1, kNoReport);
            return 1;
        }
        for (const json& element : *data) Items->Add(ReportOf(element).get());
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TCYQYXTZQKBGManager.QueryQyxtzxx", e);
        return -1;
    }
}

int TCYQYXTZQKBGManager::SaveQyxtzxx(ICYQYXTZQKBGItem* Item, IProgressView* Progress) {
    KV_TRACE("TCYQYXTZQKBGManager.SaveQyxtzxx");
    try {
        FErrorInfo->Clear();
        if (!Item) return -1;
        scjy::TProgressPhase progress(Progress, "正在报送持有权益性投资情况报告");
        progress.MoveTo(40);
        const std::string request = nlohmann::ordered_json{{"sfcyqyxtz", Item->GetSFCYQYXTZ()},
                                                           {"yxqq", Item->GetYXQQ()},
                                                           {"yxqz", Item->GetYXQZ()},
                                                           {"xgrq", Item->GetXGRQ()}}
                                        .dump();
        progress.MoveTo(80);
        std::string answer;
        return scjy::PostRequest("NR021", request, answer, FErrorInfo.get()) ? 0 : -1;
    } catch (const std::exception& e) {
        LogMethodError("TCYQYXTZQKBGManager.SaveQyxtzxx", e);
        return -1;
    }
}

namespace {
void RegisterCYQYXTZQKBG() { RegisterServiceClass(ICYQYXTZQKBGManager::IID, TCYQYXTZQKBGManager::ClassRef()); }
void UnregisterCYQYXTZQKBG() { UnregisterServiceClass(ICYQYXTZQKBGManager::IID); }
const TServiceUnit g_cyqyxtzqkbgUnit(&RegisterCYQYXTZQKBG, &UnregisterCYQYXTZQKBG);
}  // namespace

}  // namespace kv::scjy
