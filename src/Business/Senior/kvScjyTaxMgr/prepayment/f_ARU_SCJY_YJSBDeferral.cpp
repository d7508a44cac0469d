// The deferral of payment for small enterprises: the enterprise size code
// (NR016), whether the period is the enterprise's first declaration
// (NR017), and saving the enterprise size (NR018).
#include <nlohmann/json.hpp>

#include "f_ARU_SCJY_Records.h"
#include "f_ARU_SCJY_Requests.h"
#include "f_ARU_SCJY_YJSBMgrImpl.h"
#include "f_JsonLimit.h"

namespace kv::scjy {
namespace {

std::string PeriodRequest(const std::string& SKSSQQ, const std::string& SKSSQZ) {
    return nlohmann::ordered_json{{"skssqq", SKSSQQ}, {"skssqz", SKSSQZ}}.dump();
}

// The answer's "data", null when it has none.
nlohmann::json AnswerData(const std::string& answer) {
    const nlohmann::json reply = ParseJsonLimited(answer);
    if (!reply.is_object()) return nullptr;
    const auto data = reply.find("data");
    return data == reply.end() ? nlohmann::json() : *data;
}

}  // namespace

int TYJSBManager::QueryYqjnxx(const std::string& SKSSQQ, const std::string& SKSSQZ, IPtr<IYQJNInfo>& Info) {
    KV_TRACE("TYJSBManager.QueryYqjnxx");
    try {
        if (SKSSQQ.empty() || SKSSQZ.empty()) return scjy::Fail(FErrorInfo.get(), "参数异常。");
        std::string answer;
        if (!scjy::PostRequest("NR016", PeriodRequest(SKSSQQ, SKSSQZ), answer, FErrorInfo.get())) return -1;
        if (!Info) Info = NewYQJNInfo();
        Info->SetQYHXLXDM(JsonText(AnswerData(answer), "qyhxlxDm"));
        return 0;
    } catch (const std::exception& e) {
        FErrorInfo->SetError(1000001, std::string("[TYJSBManager.QueryYqjnxx]") + e.what());
        return -1;
    }
}

int TYJSBManager::QuerySfscsb(const std::string& SKSSQQ, const std::string& SKSSQZ, IPtr<IYQJNInfo>& Info) {
    KV_TRACE("TYJSBManager.QuerySfscsb");
    try {
        std::string answer;
        if (!scjy::PostRequest("NR017", PeriodRequest(SKSSQQ, SKSSQZ), answer, FErrorInfo.get())) return -1;
        if (!Info) Info = NewYQJNInfo();
        const nlohmann::json data = AnswerData(answer);
        bool first = false;
        if (data.is_object())
            if (const auto flag = data.find("sfscsb"); flag != data.end() && flag->is_boolean()) first = flag->get<bool>();
        Info->SetSFSCSB(first);
        return 0;
    } catch (const std::exception& e) {
        FErrorInfo->SetError(1000001, std::string("[TYJSBManager.QuerySfscsb]") + e.what());
        return -1;
    }
}

int TYJSBManager::SaveYqjnqygm(const std::string& QYHXLXDM, const std::string& MDND) {
    KV_TRACE("TYJSBManager.SaveYqjnqygm");
    try {
        const std::string request = nlohmann::ordered_json{{"qyhxlxDm", QYHXLXDM}, {"mdnd", MDND}}.dump();
        std::string answer;
        return scjy::PostRequest("NR018", request, answer, FErrorInfo.get()) ? 0 : -1;
    } catch (const std::exception& e) {
        FErrorInfo->SetError(1000001, std::string("[TYJSBManager.SaveYqjnqygm]") + e.what());
        return -1;
    }
}

}  // namespace kv::scjy
