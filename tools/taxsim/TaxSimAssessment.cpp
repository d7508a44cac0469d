#include "TaxSimAssessment.h"

#include "TaxSimScjy.h"

namespace taxsim {
namespace {

// What the peer keeps of one agent (TAgent::Data): the list as seeded.
json& Assessments(TAgent& agent) {
    json& a = agent.Data["scjyAssessments"];
    if (!a.is_array()) a = json::array();
    return a;
}

bool IsDay(const json& v) {
    if (!v.is_string()) return false;
    const std::string t = v.get<std::string>();
    return t.size() == 10 && t[4] == '-' && t[7] == '-' && t.find_first_not_of("0123456789-") == std::string::npos;
}

json Assessment(const TRequest& r, TAgent& agent) {
    const json& b = r.Body;
    if (!b.is_object() || b.size() != 2 || !b.contains("skssqq") || !b.contains("skssqz"))
        return Failure(kBadScjyRequest, "请求应为只含skssqq和skssqz的JSON对象。");
    if (std::string fault = WholeMonthsFault(b["skssqq"], b["skssqz"]); !fault.empty())
        return Failure(kBadScjyRequest, fault);
    const std::string from = b["skssqq"], to = b["skssqz"];
    const json* found = nullptr;
    const auto start = [](const json& a) { return a["yxqq"].get<std::string>(); };
    for (const json& a : Assessments(agent))
        if (start(a) <= from && to <= a["yxqz"].get<std::string>() && (!found || start(*found) < start(a))) found = &a;
    json answer = Success();
    answer["data"] = nullptr;
    if (found) {
        answer["data"] = *found;
        answer["data"].erase("yxqq");
        answer["data"].erase("yxqz");
    }
    return answer;
}

json AssessmentControl(const json& request, TAgent* agent, int& status) {
    if (!agent) {
        status = request.contains("djxh") ? 404 : 400;
        return {{"error", request.contains("djxh") ? "没有这个纳税人。" : "缺少djxh。"}};
    }
    if (!request.contains("assessments")) return Assessments(*agent);
    const json& list = request["assessments"];
    bool valid = list.is_array();
    for (const json& a : valid ? list : json::array())
        valid = valid && a.is_object() && IsDay(a.value("yxqq", json())) && IsDay(a.value("yxqz", json())) &&
                a["yxqq"].get<std::string>() <= a["yxqz"].get<std::string>();
    if (!valid) {
        status = 400;
        return {{"error", "assessments应为对象的数组，各含yxqq不晚于yxqz的日期。"}};
    }
    Assessments(*agent) = list;
    return json::object();
}

}  // namespace

void RegisterAssessmentHandlers(TSimulator& sim) {
    sim.Register("NR022", Assessment);
    sim.RegisterControl("assessment", AssessmentControl);
}

bool SeedAssessments(TSimulator& sim, const std::string& djxh, const json& assessments, std::string* error) {
    int status = 200;
    const json answer = sim.Control("assessment", {{"djxh", djxh}, {"assessments", assessments}}, true, &status);
    if (error) *error = answer.value("error", "");
    return status == 200;
}

void SeedDemoAssessment(TSimulator& sim, const std::string& djxh) {
    const json investors = json::array({
        {{"xm", "钱进"}, {"zjlxDm", "201"}, {"zjhm", "330203197205160111"}, {"fpbl", "50.00"}},
        {{"xm", "孙立"}, {"zjlxDm", "201"}, {"zjhm", "330203198103220122"}, {"fpbl", "30.00"}},
        {{"xm", "李晓梅"}, {"zjlxDm", "201"}, {"zjhm", "330203198807080148"}, {"fpbl", "20.00"}},
    });
    SeedAssessments(sim, djxh,
                    json::array({{{"yxqq", "2019-01-01"}, {"yxqz", "2099-12-31"}, {"jsbs", "0"}, {"nsqxDm", "08"},
                                  {"qylx", "3"}, {"yssdl", "0"}, {"yynssde", "0"}, {"jbzsbz", "0"},
                                  {"yxqyxtzbz", "N"}, {"tzzxxList", investors}}}));
}

}  // namespace taxsim
