#include "TaxSimNotices.h"

#include <cstdio>
#include <ctime>

#include "TaxSimDesk.h"

namespace taxsim {
namespace {

json& Centre(TAgent& agent) {
    json& c = agent.Data["centre"];
    if (!c.is_object()) c = {{"notices", json::array()}, {"periods", json::object()}};
    return c;
}

int DaysIn(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

bool ReadDate(const std::string& text, int& y, int& m, int& d) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d", &y, &m, &d) != 3) return false;
    return m >= 1 && m <= 12 && d >= 1 && d <= DaysIn(y, m);
}

// "" when skssqq and skssqz span exactly one month, else why not.
std::string PeriodFault(const std::string& from, const std::string& to) {
    int y1 = 0, m1 = 0, d1 = 0, y2 = 0, m2 = 0, d2 = 0;
    if (!ReadDate(from, y1, m1, d1) || !ReadDate(to, y2, m2, d2)) return "税款所属期应为yyyy-MM-dd。";
    if (d1 != 1 || y1 != y2 || m1 != m2 || d2 != DaysIn(y2, m2)) return "税款所属期应为一个整月。";
    return {};
}

json List(const json& period, const char* name) {
    const auto it = period.find(name);
    return it != period.end() && it->is_array() ? *it : json::array();
}

json Notices(const TRequest&, TAgent& agent) {
    json answer = Success();
    answer["data"] = Centre(agent)["notices"];
    return answer;
}

json PeriodQuery(const TRequest& r, TAgent& agent) {
    static const char* const fields[] = {"skssqq", "skssqz", "cxlxDm"};
    if (const std::string missing = MissingText(r.Body, fields); !missing.empty())
        return Failure(kBadPeriodQuery, "缺少" + missing + "。");
    const std::string from = Text(r.Body, "skssqq");
    if (const std::string fault = PeriodFault(from, Text(r.Body, "skssqz")); !fault.empty())
        return Failure(kBadPeriodQuery, fault);
    if (Text(r.Body, "cxlxDm") != "0") return Failure(kBadPeriodQuery, "cxlxDm应为0。");
    const json period = Centre(agent)["periods"].value(from, json::object());
    json filed = json::array();
    if (!InForce(Desk(agent), from).empty()) filed.push_back({{"zspmDm", kWagesZspmDm}, {"skssqq", from}});
    json answer = Success();
    answer["data"] = {{"ysbxxlb", List(period, "ysbxxlb")}, {"yisbxxlb", filed}, {"yjsxxlb", List(period, "yjsxxlb")}};
    return answer;
}

json NoticesControl(const json& request, TAgent* agent, int& status) {
    if (!agent || !request.contains("notices") || !request["notices"].is_array()) {
        status = 400;
        return {{"error", "应给出djxh和notices列表。"}};
    }
    Centre(*agent)["notices"] = request["notices"];
    return json::object();
}

json PeriodControl(const json& request, TAgent* agent, int& status) {
    int y = 0, m = 0, d = 0;
    if (!agent || !ReadDate(Text(request, "skssqq"), y, m, d)) {
        status = 400;
        return {{"error", "应给出djxh和skssqq。"}};
    }
    json& period = Centre(*agent)["periods"][Text(request, "skssqq")];
    for (const char* name : {"ysbxxlb", "yjsxxlb"})
        period[name] = request.contains(name) && request[name].is_array() ? request[name] : json::array();
    return json::object();
}

}  // namespace

void SeedDemoNotices(TSimulator& sim, const std::string& djxh) {
    struct TDemo {
        const char *Type, *Title;
        int Day;  // of the income month
        const char* Time;
    };
    // Dated in the income month the demo shows, the month before today;
    // the reply they ask for falls due in this month.
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    int year = today.tm_year + 1900, month = today.tm_mon;  // the income month, 0 for the December before
    if (month == 0) month = 12, --year;
    const std::string reply = "请于" + std::to_string(today.tm_mon + 1) + "月20日前完成线上询证事项的回复";
    const TDemo demo[] = {
        {"FXTS", "您单位本月申报的收入额与上月相比变动较大，请核实", 28, "09:12:00"},
        {"ZYSS", "纳税人李明对您单位申报的收入提出异议申诉", 27, "15:40:00"},
        {"XSXZ", reply.c_str(), 27, "10:05:00"},
        {"QYSDSHC", "企业所得税工资薪金支出核查提醒", 26, "16:30:00"},
        {"ZYSSFX", "异议申诉风险提示：存在多处取得工资薪金的人员", 25, "11:20:00"},
        {"FXTS", "个人所得税扣缴申报风险提示", 24, "09:00:00"},
        {"ZYSS", "纳税人王芳对您单位申报的劳务报酬提出异议申诉", 23, "14:10:00"},
    };
    json notices = json::array();
    int n = 0;
    for (const TDemo& d : demo) {
        char time[32];
        std::snprintf(time, sizeof time, "%04d-%02d-%02d %s", year, month, d.Day, d.Time);
        notices.push_back({{"id", "DEMO-XX-" + std::to_string(++n)}, {"title", d.Title}, {"content", d.Title},
                           {"time", time}, {"type", d.Type}, {"ext", {{"kjdswjgDm", "13302000000"}}}});
    }
    sim.Control("notices", {{"djxh", djxh}, {"notices", notices}}, true);
}

void RegisterNoticeHandlers(TSimulator& sim) {
    sim.Register("NX001", Notices);
    sim.Register("NQ004", PeriodQuery);
    sim.RegisterControl("notices", NoticesControl);
    sim.RegisterControl("period", PeriodControl);
}

}  // namespace taxsim
