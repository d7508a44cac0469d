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

// ---- last year's taxable income ----------------------------------------------------------

json& LastYear(TAgent& agent) {
    json& p = agent.Data["scjyLastYear"];
    if (!p.is_object()) p = {{"figures", json::object()}, {"lastRequest", ""}};
    return p;
}

bool IsDate(const std::string& t) {
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (t[i] < '0' || t[i] > '9') return false;
    return true;
}

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Empty when the two days bound whole months of one year.
std::string PeriodFault(const json& q, const json& z) {
    if (!q.is_string() || !z.is_string() || !IsDate(q.get<std::string>()) || !IsDate(z.get<std::string>()))
        return "skssqq和skssqz应为yyyy-mm-dd格式的日期字符串。";
    const std::string a = q.get<std::string>(), b = z.get<std::string>();
    const int year = std::stoi(a.substr(0, 4)), from = std::stoi(a.substr(5, 2)), to = std::stoi(b.substr(5, 2));
    if (b.substr(0, 4) != a.substr(0, 4) || from < 1 || to > 12 || from > to) return "所属期应在同一年内。";
    if (a.substr(8) != "01" || std::stoi(b.substr(8)) != DaysInMonth(year, to)) return "所属期应为整月。";
    return {};
}

// The archive number as written: a string, or a whole-number token.
bool ArchiveText(const json& e, std::string& text) {
    if (e.is_string()) text = e.get<std::string>();
    else if (e.is_number_integer()) text = e.dump();
    else return false;
    return !text.empty();
}

json LastYearIncome(const TRequest& r, TAgent& agent) {
    json& kept = LastYear(agent);
    kept["lastRequest"] = r.RawBody;
    const json& b = r.Body;
    if (!b.is_object() || b.size() != 3 || !b.contains("skssqq") || !b.contains("skssqz") || !b.contains("tzzxxList"))
        return Refuse("请求应为只含skssqq、skssqz和tzzxxList的JSON对象。");
    if (std::string fault = PeriodFault(b["skssqq"], b["skssqz"]); !fault.empty()) return Refuse(fault);
    const json& list = b["tzzxxList"];
    if (!list.is_array() || list.empty() || list.size() > size_t(kMaxLastYearInvestors))
        return Refuse("tzzxxList应为1至50个自然人档案号的数组。");
    const json& figures = kept["figures"];
    json data = json::array();
    for (const json& e : list) {
        std::string zrrdah;
        if (!ArchiveText(e, zrrdah)) return Refuse("自然人档案号应为字符串或整数。");
        if (!figures.contains(zrrdah)) return Refuse("自然人档案号" + zrrdah + "不属于该扣缴义务人。");
        data.push_back({{"zrrdah", zrrdah}, {"snyynssde", figures[zrrdah]}});
    }
    json answer = Success();
    answer["data"] = std::move(data);
    return answer;
}

json LastYearControl(const json& request, TAgent* agent, int& status) {
    if (!agent) {
        status = request.contains("djxh") ? 404 : 400;
        return {{"error", request.contains("djxh") ? "没有这个纳税人。" : "缺少djxh。"}};
    }
    json& kept = LastYear(*agent);
    if (!request.contains("figures")) return kept;
    if (!request["figures"].is_object()) {
        status = 400;
        return {{"error", "figures应为以档案号为键的对象。"}};
    }
    kept["figures"] = request["figures"];
    return json::object();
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
    sim.Register("NR005", LastYearIncome);
    sim.RegisterControl("lastyear", LastYearControl);
}

bool SeedLastYearIncome(TSimulator& sim, const std::string& djxh, const json& figures, std::string* error) {
    int status = 200;
    const json answer = sim.Control("lastyear", {{"djxh", djxh}, {"figures", figures}}, true, &status);
    if (error) *error = answer.value("error", "");
    return status == 200;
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
