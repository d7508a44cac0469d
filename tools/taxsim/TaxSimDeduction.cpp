#include "TaxSimDeduction.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "f_DeductionStandards.h"

namespace taxsim {
namespace {

// {"items": {zrrdah: {kcnd: {"kcxx": [...], "zt": "1"|"2"|"3", "message"}}},
//  "refuse": {zrrdah: reason}, "taxpayer": {zrrdah: {kcnd: [...]}}} in TAgent::Data.
json& Store(TAgent& agent) {
    json& s = agent.Data["deduction"];
    if (!s.is_object()) s = json::object();
    for (const char* k : {"items", "refuse", "taxpayer"})
        if (!s.contains(k) || !s[k].is_object()) s[k] = json::object();
    return s;
}

std::string Text(const json& j, const char* key) {
    if (!j.is_object() || !j.contains(key)) return {};
    const json& v = j[key];
    return v.is_string() ? v.get<std::string>() : v.is_null() ? std::string() : v.dump();
}

int Int(const json& j, const char* key) {
    if (!j.is_object() || !j.contains(key)) return 0;
    const json& v = j[key];
    return v.is_number_integer() ? v.get<int>() : v.is_string() ? std::atoi(v.get<std::string>().c_str()) : 0;
}

bool IsDate(const std::string& s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// The members each kind's item must carry, by kind code.
const std::map<std::string, std::vector<const char*>>& RequiredMembers() {
    static const std::map<std::string, std::vector<const char*>> m{
        {"0201", {"ZNXM", "ZNZZLX", "ZNZZHM", "SJYJD"}},
        {"0207", {"ZNXM", "ZNZZLX", "ZNZZHM"}},
        {"0202", {}},
        {"0204", {"FWZSBH"}},
        {"0205", {"GZCS"}},
        {"0206", {"XM", "ZZLX", "ZZHM"}},
    };
    return m;
}

std::set<std::string> IssuedNumbers(TAgent& agent) {
    std::set<std::string> numbers;
    const json& staff = agent.Data["staff"];
    if (staff.is_object() && staff.contains("persons") && staff["persons"].is_object())
        for (const json& p : staff["persons"])
            if (p.value("accepted", false) && !Text(p, "zrrdah").empty()) numbers.insert(Text(p, "zrrdah"));
    return numbers;
}

// The last month ("yyyy-mm") the kind's time limit leaves from the member
// date (an own term of months ending it earlier); "" without the date.
std::string TermEnd(const json& members, const std::string& date, kv::TDeductionKind kind, int ownMonths = 0) {
    const std::string d = Text(members, date.c_str());
    if (!IsDate(d) || d < "1900") return {};
    const int last = kv::LastPeriodOfTerm(kind, kv::TDeductionCase::Monthly,
                                          std::atoi(d.substr(0, 4).c_str()) * 100 + std::atoi(d.substr(5, 2).c_str()),
                                          ownMonths);
    char text[8];
    std::snprintf(text, sizeof text, "%04d-%02d", last / 100, last % 100);
    return text;
}

// The item's validity ends after its time limit: a degree's, or every loan's.
bool PastItsTerm(const json& item, const json& members, const std::string& to) {
    const std::string kind = Text(item, "kclx");
    std::string end;
    if (kind == "0202" && Int(item, "mxlx") == 0)
        end = TermEnd(members, "RXSJ", kv::TDeductionKind::ContinuingEducation);
    if (kind == "0204")
        for (const char* loan : {"GJJ_", "SYD_"})
            end = std::max(end, TermEnd(members, std::string(loan) + "SCHKRQ", kv::TDeductionKind::HousingLoan,
                                        Int(members, (std::string(loan) + "DKQX").c_str())));
    return !end.empty() && to.substr(0, 7) > end;
}

}  // namespace

std::string DeductionItemRefusal(const json& item, const std::string& year) {
    const auto kind = RequiredMembers().find(Text(item, "kclx"));
    if (kind == RequiredMembers().end()) return "未知的扣除类型【" + Text(item, "kclx") + "】。";
    const json members = item.contains("cyxx") && item["cyxx"].is_object() ? item["cyxx"] : json::object();
    for (const char* name : kind->second)
        if (Text(members, name).empty()) return std::string("缺少必填项【") + name + "】。";
    const std::string from = Text(item, "kcyxqq"), to = Text(item, "kcyxqz");
    if (!IsDate(from) || !IsDate(to)) return "扣除有效期应为yyyy-MM-dd格式的日期。";
    if (from.substr(0, 4) != year || to.substr(0, 4) != year || from > to) return "扣除有效期不在扣除年度内。";
    if (PastItsTerm(item, members, to)) return "扣除有效期超出了该项扣除的最长扣除期限。";
    return {};
}

namespace {

json Submit(const TRequest& r, TAgent& agent) {
    const json& b = r.Body;
    if (Text(b, "djxh") != r.Djxh) return Failure(kNoAgent, "djxh与登录的扣缴义务人不一致。");
    const std::string year = Text(b, "kcnd");
    if (year.size() != 4 || !b.contains("ryxx") || !b["ryxx"].is_array() || b["ryxx"].empty())
        return Failure(kDeductionBadRequest, "报送信息不完整。");
    const std::set<std::string> issued = IssuedNumbers(agent);
    for (const json& p : b["ryxx"]) {
        const std::string zrrdah = Text(p, "zrrdah");
        if (!issued.count(zrrdah)) return Failure(kDeductionUnknownPerson, "自然人档案号【" + zrrdah + "】不存在。");
        const json& kept = Store(agent)["items"];
        const bool withdraws = kept.contains(zrrdah) && kept[zrrdah].contains(year);
        if (!p.contains("kcxx") || !p["kcxx"].is_array() || (p["kcxx"].empty() && !withdraws))
            return Failure(kDeductionBadRequest, "自然人档案号【" + zrrdah + "】没有扣除信息。");
        for (const json& item : p["kcxx"])
            if (const std::string refusal = DeductionItemRefusal(item, year); !refusal.empty())
                return Failure(kDeductionBadRequest, "自然人档案号【" + zrrdah + "】：" + refusal);
    }
    json& s = Store(agent);
    json& items = s["items"];
    json data = json::array();
    for (const json& p : b["ryxx"]) {
        const int serial = s.value("serial", 0) + 1;
        s["serial"] = serial;
        items[Text(p, "zrrdah")][year] = {
            {"kcxx", p["kcxx"]}, {"zt", "1"}, {"message", ""}, {"sbxh", "ZXSB" + year + std::to_string(100000 + serial)}};
        data.push_back({{"zrrdah", Text(p, "zrrdah")}, {"code", "SUCCESS"}});
    }
    return Success({{"data", data}});
}

// The share of an item in percent (100 when it names none).
int Share(const json& item) {
    const json members = item.contains("cyxx") ? item["cyxx"] : json::object();
    for (const char* name : {"FPBL", "KCBL"})
        if (const int v = Int(members, name); v > 0) return v;
    return 100;
}

json Amounts(const json& kcxx, int year) {
    json rows = json::array();
    bool elderly = false;
    for (const json& item : kcxx) {
        const std::string kind = Text(item, "kclx");
        const int mxlx = Int(item, "mxlx");
        if (kind == "0206" && (mxlx != 0 || elderly)) continue;
        elderly = elderly || kind == "0206";
        const int amount = DeductionStandard(kind, mxlx, year) * Share(item) / 100;
        if (amount == 0) continue;
        rows.push_back({{"kclx", kind},
                        {"kcyxqq", Text(item, "kcyxqq")},
                        {"kcyxqz", Text(item, "kcyxqz")},
                        {"kcje", std::to_string(amount)},
                        {"ydbz", kind == "0202" && mxlx == 1 ? "0" : "1"}});
    }
    return rows;
}

json Feedback(const TRequest& r, TAgent& agent) {
    const json& b = r.Body;
    if (Text(b, "djxh") != r.Djxh) return Failure(kNoAgent, "djxh与登录的扣缴义务人不一致。");
    const std::string year = Text(b, "kcnd");
    if (year.size() != 4 || !b.contains("zrrdahs") || !b["zrrdahs"].is_array())
        return Failure(kDeductionBadRequest, "反馈请求不完整。");
    json& s = Store(agent);
    json data = json::array();
    for (const json& n : b["zrrdahs"]) {
        const std::string zrrdah = n.is_string() ? n.get<std::string>() : n.dump();
        json answer = {{"zrrdah", zrrdah}, {"zt", "0"}, {"message", "税务机关未收到该人员的报送信息。"},
                       {"kcje", json::array()}};
        if (s["items"].contains(zrrdah) && s["items"][zrrdah].contains(year)) {
            json& kept = s["items"][zrrdah][year];
            if (Text(kept, "zt") == "1") {
                const std::string reason = Text(s["refuse"], zrrdah.c_str());
                kept["zt"] = reason.empty() ? "2" : "3";
                kept["message"] = reason;
            }
            answer["zt"] = kept["zt"];
            answer["message"] = kept["message"];
            if (Text(kept, "zt") == "2") answer["sbxh"] = kept["sbxh"];
            if (Text(kept, "zt") == "2") answer["kcje"] = Amounts(kept["kcxx"], std::atoi(year.c_str()));
        }
        data.push_back(answer);
    }
    return Success({{"data", data}});
}

json Download(const TRequest& r, TAgent& agent) {
    const json& b = r.Body;
    if (Text(b, "djxh") != r.Djxh) return Failure(kNoAgent, "djxh与登录的扣缴义务人不一致。");
    const std::string year = Text(b, "kcnd");
    if (year.size() != 4) return Failure(kDeductionBadRequest, "下载请求不完整。");
    std::set<std::string> asked;
    if (b.contains("zrrdahs") && b["zrrdahs"].is_array())
        for (const json& n : b["zrrdahs"]) asked.insert(n.is_string() ? n.get<std::string>() : n.dump());
    const std::set<std::string> issued = IssuedNumbers(agent);
    json data = json::array();
    for (const auto& [zrrdah, years] : Store(agent)["taxpayer"].items()) {
        if (!issued.count(zrrdah) || (!asked.empty() && !asked.count(zrrdah))) continue;
        if (!years.contains(year)) continue;
        // The monthly amounts of every item the office holds of the person:
        // the taxpayer's own and the agent's accepted ones.
        json all = years[year];
        const json& items = Store(agent)["items"];
        if (items.contains(zrrdah) && items[zrrdah].contains(year) && Text(items[zrrdah][year], "zt") == "2")
            for (const json& item : items[zrrdah][year]["kcxx"]) all.push_back(item);
        data.push_back({{"zrrdah", zrrdah}, {"kcxx", years[year]}, {"kcje", Amounts(all, std::atoi(year.c_str()))}});
    }
    return Success({{"data", data}});
}

json Control(const json& request, TAgent* agent, int& status) {
    if (!agent) {
        status = request.contains("djxh") ? 404 : 400;
        return {{"error", request.contains("djxh") ? "没有这个纳税人。" : "缺少djxh。"}};
    }
    json& s = Store(*agent);
    for (const char* k : {"refuse", "taxpayer"})
        if (request.contains(k) && request[k].is_object()) s[k].update(request[k]);
    return s;
}

}  // namespace

int DeductionStandard(const std::string& kclx, int mxlx, int year) {
    kv::TDeductionKind kind;
    if (!kv::DeductionKindOfCode(kclx, kind)) return 0;
    // Continuing education's section 1 is a qualification, once in the year.
    const kv::TDeductionCase c = kind == kv::TDeductionKind::ContinuingEducation && mxlx == 1
                                     ? kv::TDeductionCase::Qualification
                                     : kv::TDeductionCase::Monthly;
    return kv::DeductionStandardYuan(kind, c, year);
}

void RegisterDeductionHandlers(TSimulator& sim) {
    sim.Register("ZXFJKC_SUBMIT", Submit);
    sim.RegisterAsync("ZXFJKC_FEEDBACK", 1, Feedback);
    sim.Register("ZXFJKC_DOWNLOAD", Download);
    sim.RegisterControl("deduction", Control);
}

}  // namespace taxsim
