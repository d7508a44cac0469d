#include "TaxSimPayment.h"

namespace taxsim {
namespace {

// What the ledger keeps of one agent, in TAgent::Data (so Reset forgets it):
// {"agreements": [...]}.
json& Ledger(TAgent& agent) {
    json& l = agent.Data["payment"];
    if (!l.is_object()) l = {{"agreements", json::array()}};
    return l;
}

constexpr const char* kPersonKeys[] = {"zjlxdm", "zjhm", "xm", "gjdqdm"};

json Agreements(const TRequest& r, TAgent& agent) {
    const json& b = r.Body;
    if (!b.contains("nsrlxDm") || b["nsrlxDm"] != "1")
        return Failure(kBadPaymentRequest, "三方协议查询请求的纳税人类型nsrlxDm应为\"1\"。");
    for (const char* key : kPersonKeys)
        if (!b.contains(key) || b[key] != "")
            return Failure(kBadPaymentRequest, std::string("三方协议查询请求的") + key + "应为空字符串。");
    json answer = Success();
    answer["data"] = Ledger(agent)["agreements"];
    return answer;
}

json AgreementsControl(const json& request, TAgent* agent, int& status) {
    if (!agent) {
        status = request.contains("djxh") ? 404 : 400;
        return {{"error", request.contains("djxh") ? "没有这个纳税人。" : "缺少djxh。"}};
    }
    json& ledger = Ledger(*agent);
    if (!request.contains("agreements")) return {{"agreements", ledger["agreements"]}};
    const json& list = request["agreements"];
    if (!list.is_array()) {
        status = 400;
        return {{"error", "agreements应为数组。"}};
    }
    for (const json& a : list)
        if (!a.is_object()) {
            status = 400;
            return {{"error", "每条三方协议应为JSON对象。"}};
        }
    ledger["agreements"] = list;
    return json::object();
}

}  // namespace

void RegisterPaymentHandlers(TSimulator& sim) {
    sim.Register("NM003", Agreements);
    sim.RegisterControl("agreements", AgreementsControl);
}

bool SeedAgreements(TSimulator& sim, const std::string& djxh, const json& agreements, std::string* error) {
    int status = 200;
    const json answer = sim.Control("agreements", {{"djxh", djxh}, {"agreements", agreements}}, true, &status);
    if (error) *error = answer.value("error", "");
    return status == 200;
}

}  // namespace taxsim
