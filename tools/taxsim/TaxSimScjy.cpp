#include "TaxSimScjy.h"

namespace taxsim {
namespace {

// What the peer keeps of one agent, in TAgent::Data (so Reset forgets it):
// {"zgswjgDm": "...", "figures": {...}}.
json& Prepaid(TAgent& agent) {
    json& p = agent.Data["scjyPrepaid"];
    if (!p.is_object()) p = {{"zgswjgDm", ""}, {"figures", json::object()}};
    return p;
}

constexpr const char* kMembers[] = {"skssqq", "skssqz", "zrrdah", "zgswjgDm", "zspmDm", "ywlxDm"};

json Refuse(const std::string& text) { return Failure(kBadScjyRequest, text); }

// Empty when the element is what the peer takes.
std::string ElementFault(const json& e, const std::string& office) {
    if (!e.is_object() || e.size() != std::size(kMembers)) return "每个投资者应为含六个成员的JSON对象。";
    for (const char* key : kMembers)
        if (!e.contains(key) || !e[key].is_string()) return std::string("成员") + key + "应为字符串。";
    if (e["zspmDm"] != "101060200") return "征收品目代码zspmDm应为\"101060200\"。";
    if (e["ywlxDm"] != "A061001031" && e["ywlxDm"] != "A061001032") return "业务类型代码ywlxDm无效。";
    if (office.empty() || e["zgswjgDm"] != office) return "主管税务机关代码zgswjgDm与纳税人不符。";
    if (e["zrrdah"].get<std::string>().empty()) return "自然人档案号zrrdah不能为空。";
    return {};
}

json PrepaidTax(const TRequest& r, TAgent& agent) {
    const json& list = r.Body;
    if (!list.is_array() || list.empty() || list.size() > size_t(kMaxPrepaidInvestors))
        return Refuse("预缴信息查询请求应为1至180个投资者的数组。");
    json& kept = Prepaid(agent);
    const std::string office = kept["zgswjgDm"].get<std::string>();
    for (const json& e : list)
        if (std::string fault = ElementFault(e, office); !fault.empty()) return Refuse(fault);
    json data = json::array();
    const json& figures = kept["figures"];
    for (const json& e : list) {
        const std::string zrrdah = e["zrrdah"].get<std::string>();
        if (!figures.contains(zrrdah)) continue;
        json element = figures[zrrdah];
        element["zrrdah"] = zrrdah;
        data.push_back(std::move(element));
    }
    json answer = Success();
    answer["data"] = std::move(data);
    return answer;
}

json PrepaidControl(const json& request, TAgent* agent, int& status) {
    if (!agent) {
        status = request.contains("djxh") ? 404 : 400;
        return {{"error", request.contains("djxh") ? "没有这个纳税人。" : "缺少djxh。"}};
    }
    json& kept = Prepaid(*agent);
    if (!request.contains("figures")) return kept;
    if (!request["figures"].is_object() || !request.value("zgswjgDm", json()).is_string()) {
        status = 400;
        return {{"error", "figures应为以档案号为键的对象，zgswjgDm应为字符串。"}};
    }
    for (const auto& [zrrdah, f] : request["figures"].items())
        if (!f.is_object()) {
            status = 400;
            return {{"error", "档案号" + zrrdah + "的预缴数据应为JSON对象。"}};
        }
    kept = {{"zgswjgDm", request["zgswjgDm"]}, {"figures", request["figures"]}};
    return json::object();
}

}  // namespace

void RegisterScjyHandlers(TSimulator& sim) {
    sim.Register("NR009", PrepaidTax);
    sim.RegisterControl("prepaid", PrepaidControl);
}

bool SeedPrepaid(TSimulator& sim, const std::string& djxh, const std::string& zgswjgDm, const json& figures,
                 std::string* error) {
    int status = 200;
    const json answer =
        sim.Control("prepaid", {{"djxh", djxh}, {"zgswjgDm", zgswjgDm}, {"figures", figures}}, true, &status);
    if (error) *error = answer.value("error", "");
    return status == 200;
}

}  // namespace taxsim
