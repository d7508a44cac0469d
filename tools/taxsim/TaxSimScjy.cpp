#include "TaxSimScjy.h"

#include <set>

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

// ---- the annual return's and the deferral's queries, the equity report --------------------

// What the peer keeps of one agent for the queries below (TAgent::Data):
// {"zgswjgDm", "zxfjkc": {zrrdah: amounts or null}, "hnbmd": {zrrdah:
// "Y"/"N"}, "zhsd": {zrrdah: {year: data}}, "qygm": {year: code},
// "sfscsb": {"skssqq~skssqz": bool}, "reports": [...]}.
json& Queries(TAgent& agent) {
    json& q = agent.Data["scjyQueries"];
    if (!q.is_object())
        q = {{"zgswjgDm", ""},           {"zxfjkc", json::object()}, {"hnbmd", json::object()},
             {"zhsd", json::object()},   {"qygm", json::object()},   {"sfscsb", json::object()},
             {"reports", json::array()}};
    return q;
}

// Empty when the object has exactly these members.
std::string MembersFault(const json& b, std::initializer_list<const char*> keys) {
    if (!b.is_object() || b.size() != keys.size()) return "请求应为只含规定成员的JSON对象。";
    for (const char* key : keys)
        if (!b.contains(key)) return std::string("缺少成员") + key + "。";
    return {};
}

bool IsYear(const json& v) {
    if (!v.is_string()) return false;
    const std::string t = v.get<std::string>();
    return t.size() == 4 && t.find_first_not_of("0123456789") == std::string::npos;
}

json WithData(json data) {
    json answer = Success();
    answer["data"] = std::move(data);
    return answer;
}

constexpr const char* kDeductionKinds[] = {"0201", "0202", "0203", "0204", "0205", "0206"};

json SpecialDeductions(const TRequest& r, TAgent& agent) {
    const json& b = r.Body;
    if (std::string fault = MembersFault(b, {"zrrdahs", "skssqq", "skssqz", "zxfjkclxDms", "sflj", "swjgDm",
                                             "kjywrdah", "sgqxq", "sgqxz"});
        !fault.empty())
        return Refuse(fault);
    const json& people = b["zrrdahs"];
    if (!people.is_array() || people.size() != 1 || !people[0].is_string() || people[0].get<std::string>().empty())
        return Refuse("zrrdahs应为含一个自然人档案号字符串的数组。");
    if (std::string fault = PeriodFault(b["skssqq"], b["skssqz"]); !fault.empty()) return Refuse(fault);
    std::set<std::string> kinds;
    for (const json& k : b["zxfjkclxDms"].is_array() ? b["zxfjkclxDms"] : json::array())
        if (k.is_string()) kinds.insert(k.get<std::string>());
    if (b["zxfjkclxDms"].size() != std::size(kDeductionKinds) ||
        kinds != std::set<std::string>(std::begin(kDeductionKinds), std::end(kDeductionKinds)))
        return Refuse("zxfjkclxDms应为\"0201\"至\"0206\"六个专项附加扣除类型。");
    if (b["sflj"] != "1") return Refuse("sflj应为\"1\"。");
    json& kept = Queries(agent);
    if (kept["zgswjgDm"] == "" || b["swjgDm"] != kept["zgswjgDm"]) return Refuse("swjgDm与扣缴义务人的主管税务机关不符。");
    if (b["kjywrdah"] != r.Djxh) return Refuse("kjywrdah与扣缴义务人的登记序号不符。");
    if (!b["sgqxq"].is_string() || !b["sgqxz"].is_string()) return Refuse("sgqxq和sgqxz应为字符串。");
    const json& figures = kept["zxfjkc"];
    const std::string zrrdah = people[0].get<std::string>();
    if (!figures.contains(zrrdah) || figures[zrrdah].is_null()) return WithData(nullptr);
    return WithData(json::array({figures[zrrdah]}));
}

json HainanList(const TRequest& r, TAgent& agent) {
    const json& b = r.Body;
    if (std::string fault = MembersFault(b, {"skssnd", "zrrdahs"}); !fault.empty()) return Refuse(fault);
    if (!IsYear(b["skssnd"])) return Refuse("skssnd应为四位年度字符串。");
    const json& list = b["zrrdahs"];
    if (!list.is_array() || list.empty() || list.size() > size_t(kMaxHainanInvestors))
        return Refuse("zrrdahs应为1至50个自然人档案号的数组。");
    const json& listed = Queries(agent)["hnbmd"];
    json data = json::array();
    for (const json& e : list) {
        std::string zrrdah;
        if (!ArchiveText(e, zrrdah)) return Refuse("自然人档案号应为字符串或整数。");
        data.push_back({{"zrrdah", zrrdah}, {"sfbmd", listed.value(zrrdah, "N")}});
    }
    return WithData(std::move(data));
}

json ComprehensiveReturn(const TRequest& r, TAgent& agent) {
    const json& b = r.Body;
    if (std::string fault = MembersFault(b, {"zrrdah", "skssnd"}); !fault.empty()) return Refuse(fault);
    if (!b["zrrdah"].is_string() || b["zrrdah"].get<std::string>().empty()) return Refuse("zrrdah应为自然人档案号字符串。");
    if (!IsYear(b["skssnd"])) return Refuse("skssnd应为四位年度字符串。");
    const json& filed = Queries(agent)["zhsd"];
    const std::string zrrdah = b["zrrdah"], year = b["skssnd"];
    if (!filed.contains(zrrdah) || !filed[zrrdah].contains(year)) return WithData(nullptr);
    return WithData(filed[zrrdah][year]);
}

std::string PeriodKey(const json& b) { return b["skssqq"].get<std::string>() + "~" + b["skssqz"].get<std::string>(); }

json EnterpriseSize(const TRequest& r, TAgent& agent) {
    const json& b = r.Body;
    if (std::string fault = MembersFault(b, {"skssqq", "skssqz"}); !fault.empty()) return Refuse(fault);
    if (std::string fault = PeriodFault(b["skssqq"], b["skssqz"]); !fault.empty()) return Refuse(fault);
    const json& sizes = Queries(agent)["qygm"];
    const std::string year = b["skssqq"].get<std::string>().substr(0, 4);
    return WithData({{"qyhxlxDm", sizes.value(year, "")}});
}

json FirstDeclaration(const TRequest& r, TAgent& agent) {
    const json& b = r.Body;
    if (std::string fault = MembersFault(b, {"skssqq", "skssqz"}); !fault.empty()) return Refuse(fault);
    if (std::string fault = PeriodFault(b["skssqq"], b["skssqz"]); !fault.empty()) return Refuse(fault);
    const json& first = Queries(agent)["sfscsb"];
    if (!first.contains(PeriodKey(b))) return Success();
    return WithData({{"sfscsb", first[PeriodKey(b)]}});
}

json SaveEnterpriseSize(const TRequest& r, TAgent& agent) {
    const json& b = r.Body;
    if (std::string fault = MembersFault(b, {"qyhxlxDm", "mdnd"}); !fault.empty()) return Refuse(fault);
    if (!b["qyhxlxDm"].is_string() || b["qyhxlxDm"].get<std::string>().empty())
        return Refuse("qyhxlxDm应为企业划型类型代码。");
    if (!IsYear(b["mdnd"])) return Refuse("mdnd应为四位年度字符串。");
    Queries(agent)["qygm"][b["mdnd"].get<std::string>()] = b["qyhxlxDm"];
    return Success();
}

json QueryReports(const TRequest& r, TAgent& agent) {
    const json& b = r.Body;
    const bool all = b.is_object() && b.empty();
    if (!all) {
        if (std::string fault = MembersFault(b, {"bgrqq", "bgrqz"}); !fault.empty()) return Refuse(fault);
        if (!b["bgrqq"].is_string() || !b["bgrqz"].is_string() || !IsDate(b["bgrqq"].get<std::string>()) || !IsDate(b["bgrqz"].get<std::string>()))
            return Refuse("bgrqq和bgrqz应为yyyy-mm-dd格式的日期字符串。");
    }
    json data = json::array();
    for (const json& report : Queries(agent)["reports"]) {
        const std::string changed = report.value("xgrq", "");
        if (all || (changed >= b["bgrqq"].get<std::string>() && changed <= b["bgrqz"].get<std::string>()))
            data.push_back(report);
    }
    return WithData(std::move(data));
}

json SubmitReport(const TRequest& r, TAgent& agent) {
    const json& b = r.Body;
    if (std::string fault = MembersFault(b, {"sfcyqyxtz", "yxqq", "yxqz", "xgrq"}); !fault.empty()) return Refuse(fault);
    if (b["sfcyqyxtz"] != "Y" && b["sfcyqyxtz"] != "N") return Refuse("sfcyqyxtz应为\"Y\"或\"N\"。");
    for (const char* key : {"yxqq", "yxqz", "xgrq"})
        if (!b[key].is_string() || !IsDate(b[key].get<std::string>())) return Refuse(std::string(key) + "应为yyyy-mm-dd格式的日期字符串。");
    if (b["yxqq"].get<std::string>() > b["yxqz"].get<std::string>()) return Refuse("有效期起不能晚于有效期止。");
    json& reports = Queries(agent)["reports"];
    json report = b;
    report["qyxtzxxxh"] = "QYXTZ" + std::to_string(reports.size() + 1);
    reports.push_back(std::move(report));
    return Success();
}

json QueriesControl(const json& request, TAgent* agent, int& status) {
    if (!agent) {
        status = request.contains("djxh") ? 404 : 400;
        return {{"error", request.contains("djxh") ? "没有这个纳税人。" : "缺少djxh。"}};
    }
    json& kept = Queries(*agent);
    bool changed = false;
    for (const auto& [key, value] : request.items()) {
        if (key == "djxh") continue;
        if (!kept.contains(key) || kept[key].type() != value.type()) {
            status = 400;
            return {{"error", "成员" + key + "无效。"}};
        }
        changed = true;
    }
    if (!changed) return kept;
    for (const auto& [key, value] : request.items())
        if (key != "djxh") kept[key] = value;
    return json::object();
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
    sim.Register("NR011", SpecialDeductions);
    sim.Register("NR013", HainanList);
    sim.Register("NR019", ComprehensiveReturn);
    sim.Register("NR016", EnterpriseSize);
    sim.Register("NR017", FirstDeclaration);
    sim.Register("NR018", SaveEnterpriseSize);
    sim.Register("NR020", QueryReports);
    sim.Register("NR021", SubmitReport);
    sim.RegisterControl("scjyqueries", QueriesControl);
}

std::string WholeMonthsFault(const json& skssqq, const json& skssqz) { return PeriodFault(skssqq, skssqz); }

bool SeedLastYearIncome(TSimulator& sim, const std::string& djxh, const json& figures, std::string* error) {
    int status = 200;
    const json answer = sim.Control("lastyear", {{"djxh", djxh}, {"figures", figures}}, true, &status);
    if (error) *error = answer.value("error", "");
    return status == 200;
}

bool SeedScjyQueries(TSimulator& sim, const std::string& djxh, const json& state, std::string* error) {
    int status = 200;
    json request = state;
    request["djxh"] = djxh;
    const json answer = sim.Control("scjyqueries", request, true, &status);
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
