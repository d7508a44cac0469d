#include "TaxSimUsage.h"

#include <set>

namespace taxsim {
namespace {

const char* const kMembers[] = {"CJDM",   "DWDJXH", "FBMBH",  "SKSSYF",  "XZQHDM", "CZXTBBH",
                                "AREACODE", "SVCPACK", "WINVER", "RUNFAILED", "MAC",  "ARUVER",
                                "XTRQ",   "XTCJSJ", "NSRS",   "MAINEXE", "PAYTAX", "ARUKHDABCLOADTIME"};

json& Reports(TAgent& agent) {
    json& r = agent.Data["usage"];
    if (!r.is_array()) r = json::array();
    return r;
}

// The reason a body is not a usage report; empty when it is one.
std::string Refusal(const json& body) {
    if (!body.is_object()) return "使用情况报告应为JSON对象。";
    std::set<std::string> wanted(std::begin(kMembers), std::end(kMembers));
    for (const auto& [key, value] : body.items()) {
        if (!wanted.count(key)) return "使用情况报告含有未知的项目" + key + "。";
        if (!value.is_string()) return "使用情况报告的项目" + key + "应为文本。";
        wanted.erase(key);
    }
    if (!wanted.empty()) return "使用情况报告缺少项目" + *wanted.begin() + "。";
    return {};
}

json Take(const TRequest& r, TAgent& agent) {
    if (const std::string why = Refusal(r.Body); !why.empty()) return Failure(kUsageRefused, why);
    Reports(agent).push_back(r.Body);
    return Success();
}

json UsageControl(const json&, TAgent* agent, int&) {
    return {{"reports", agent ? Reports(*agent) : json::array()}};
}

}  // namespace

void RegisterUsageHandlers(TSimulator& sim) {
    sim.RegisterWithoutAgent("NO006", Take);
    sim.RegisterControl("usage", UsageControl);
}

}  // namespace taxsim
