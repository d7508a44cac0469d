#include "TaxSimScjyPay.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "TaxSimDesk.h"
#include "TaxSimPayment.h"

namespace taxsim {

namespace {

json& State(TAgent& agent) {
    json& s = agent.Data["scjyPay"];
    if (!s.is_object()) s = {{"investors", json::object()}, {"next", json::array()}, {"requestIds", json::array()}};
    return s;
}

json Refused(const std::string& text) { return Failure(kBadScjyPayRequest, text); }

json Answered(json data) {
    json answer = Success();
    answer["data"] = std::move(data);
    return answer;
}

// An object with exactly these members.
bool ExactKeys(const json& o, std::initializer_list<const char*> keys) {
    if (!o.is_object() || o.size() != keys.size()) return false;
    for (const char* k : keys)
        if (!o.contains(k)) return false;
    return true;
}

std::string KeysText(std::initializer_list<const char*> keys) {
    std::string out;
    for (const char* k : keys) out += (out.empty() ? "" : "、") + std::string(k);
    return out;
}

// A JSON number of whole hundredths.
bool NumberCents(const json& v, int64_t& cents) {
    if (!v.is_number()) return false;
    const double scaled = v.get<double>() * 100;
    cents = std::llround(scaled);
    return std::fabs(scaled - double(cents)) < 1e-6;
}

constexpr const char* kEntryKeys[] = {"sbxh", "ybtskxh", "ybtye", "znj", "skzlDm", "skssswjgDm", "version", "zsSbxh"};

json Visible(const json& entry) {
    json out = json::object();
    for (const char* k : kEntryKeys) out[k] = Text(entry, k);
    return out;
}

// ---- NM019 ----

json Arrears(const TRequest& r, TAgent& agent) {
    json& investors = State(agent)["investors"];
    if (!r.Body.is_array()) return Refused("欠税查询请求应为JSON数组。");
    json data = json::array();
    int n = 0;
    for (const json& e : r.Body) {
        const std::string at = "第" + std::to_string(++n) + "个查询对象";
        if (!ExactKeys(e, {"nsrdah", "sbxhs", "nsrlxDm"}))
            return Refused(at + "应恰有" + KeysText({"nsrdah", "sbxhs", "nsrlxDm"}) + "三个字段。");
        if (e["nsrlxDm"] != "0") return Refused(at + "的纳税人类型nsrlxDm应为\"0\"。");
        if (!e["sbxhs"].is_array() || e["sbxhs"].size() != 1 || !e["sbxhs"][0].is_string())
            return Refused(at + "的sbxhs应为恰有一个文本的数组。");
        const std::string nsrdah = Text(e, "nsrdah");
        if (!investors.contains(nsrdah)) return Refused(at + "的纳税人档案号" + nsrdah + "不是本单位的投资者。");
        const std::string sbxh = e["sbxhs"][0].get<std::string>();
        for (const json& ret : investors[nsrdah]["returns"])
            for (const json& entry : ret["entries"])
                if (!entry.value("paid", false) && Text(entry, "zsSbxh") == sbxh) data.push_back(Visible(entry));
    }
    return Answered(std::move(data));
}

// ---- NM003 ----

constexpr const char* kPersonKeys[] = {"zjlxdm", "zjhm", "xm", "gjdqdm"};

json Agreements(const TRequest& r, TAgent& agent) {
    const json& b = r.Body;
    if (b.contains("djxh")) return Refused("投资者三方协议查询不应带登记序号djxh。");
    if (!ExactKeys(b, {"zjlxdm", "zjhm", "xm", "gjdqdm", "nsrlxDm"}))
        return Refused("投资者三方协议查询应恰有zjlxdm、zjhm、xm、gjdqdm、nsrlxDm五个字段。");
    for (const char* k : kPersonKeys)
        if (!b[k].is_string() || Text(b, k).empty()) return Refused(std::string("投资者三方协议查询的") + k + "应为非空文本。");
    for (const auto& [nsrdah, investor] : State(agent)["investors"].items()) {
        bool same = true;
        for (const char* k : kPersonKeys) same = same && Text(investor, k) == Text(b, k);
        if (same) return Answered(investor["agreements"]);
    }
    return Answered(json::array());
}

// ---- NM004 ----

// The agreement as NM004 repeats it, and the key it is seeded under.
constexpr std::pair<const char*, const char*> kAgreementFields[] = {
    {"djxh", "djxh"},         {"skssswjgdm", "skssswjgDm"}, {"sfxyh", "sfxyh"},       {"yhhbdm", "yhhbDm"},
    {"yhyywddm", "yhyywdDm"}, {"xzqhszdm", "xzqhszDm"},     {"qsyhhh", "qsyhhh"},     {"khyhhh", "khyhhh"},
    {"jkzh", "jkzh"},         {"jkzhmc", "jkzhmc"},         {"sfxyztdm", "sfxyztDm"}, {"sfxyyzxx", "sfxyyzxx"},
    {"sfxyyztgrq", "sfxyyztgRq"}, {"pkbz", "pkbz"}};

const json* AgreementOf(const json& investor, const json& dto, std::string& fault) {
    if (!dto.is_object() || dto.size() != std::size(kAgreementFields)) {
        fault = "三方协议信息sfxyInfoDTO应恰有14个字段。";
        return nullptr;
    }
    for (const auto& [key, seeded] : kAgreementFields)
        if (!dto.contains(key) || !dto[key].is_string()) {
            fault = std::string("三方协议信息缺少字段") + key + "。";
            return nullptr;
        }
    for (const json& a : investor["agreements"]) {
        if (Text(a, "sfxyh") != Text(dto, "sfxyh")) continue;
        for (const auto& [key, seeded] : kAgreementFields)
            if (Text(dto, key) != Text(a, seeded)) {
                fault = std::string("三方协议信息") + key + "【" + Text(dto, key) + "】与登记的协议不一致。";
                return nullptr;
            }
        return &a;
    }
    fault = "三方协议" + Text(dto, "sfxyh") + "不是该投资者的协议。";
    return nullptr;
}

// The open entries the items pay, in order; a fault text when one does not fit.
std::string ItemsFault(const json& items, json& ret, const std::string& office, std::vector<json*>& paid) {
    if (!items.is_array() || items.empty()) return "缴款明细kpSkDTOs应为非空数组。";
    std::set<json*> seen;
    int n = 0;
    for (const json& item : items) {
        const std::string at = "第" + std::to_string(++n) + "条缴款明细";
        if (!ExactKeys(item, {"sbxh", "ybtskxh", "sjje", "znj", "skssswjgDm", "version"}))
            return at + "应恰有sbxh、ybtskxh、sjje、znj、skssswjgDm、version六个字段。";
        json* entry = nullptr;
        for (json& e : ret["entries"])
            if (!e.value("paid", false) && Text(e, "sbxh") == Text(item, "sbxh") &&
                Text(e, "ybtskxh") == Text(item, "ybtskxh"))
                entry = &e;
        if (!entry) return at + "没有对应的未缴欠税（申报序号" + Text(item, "sbxh") + "）。";
        if (!seen.insert(entry).second) return at + "重复缴纳同一笔欠税。";
        int64_t sjje = 0, znj = 0, ybtye = 0, due = 0;
        if (!NumberCents(item["sjje"], sjje)) return at + "的实缴金额sjje应为数值。";
        if (!NumberCents(item["znj"], znj)) return at + "的滞纳金znj应为数值。";
        StrictCents(Text(*entry, "ybtye"), ybtye);
        StrictCents(Text(*entry, "znj"), due);
        if (sjje != ybtye) return at + "的实缴金额与应补退税额" + Text(*entry, "ybtye") + "不一致。";
        if (znj != due) return at + "的滞纳金与应缴滞纳金" + Text(*entry, "znj") + "不一致。";
        if (Text(item, "skssswjgDm") != office) return at + "的税款所属税务机关应为三方协议的" + office + "。";
        if (Text(item, "version") != Text(*entry, "version")) return at + "的版本号与当前欠税信息不一致。";
        paid.push_back(entry);
    }
    return {};
}

// A paid entry's version moves on, so that the same payment cannot go twice.
std::string NextVersion(const std::string& version) {
    long long n = 0;
    return std::sscanf(version.c_str(), "%lld", &n) == 1 ? std::to_string(n + 1) : version + ".1";
}

json KkResult(const std::string& sfcg, const std::string& code, const std::string& message) {
    return json::array({{{"sfcg", sfcg}, {"sfxyKkResultList", json::array({{{"code", code}, {"message", message}}})}}});
}

json Pay(const TRequest& r, TAgent& agent) {
    json& state = State(agent);
    const json& b = r.Body;
    if (!ExactKeys(b, {"yblsh", "jyqdDm", "dljsLx", "dljsDah", "sfxyInfoDTO", "mxList"}))
        return Refused("投资者缴款请求应恰有yblsh、jyqdDm、dljsLx、dljsDah、sfxyInfoDTO、mxList六个字段。");
    if (b["jyqdDm"] != "13") return Refused("缴款请求的交易渠道jyqdDm应为\"13\"。");
    if (b["dljsLx"] != "" || b["dljsDah"] != "") return Refused("投资者缴款请求的dljsLx、dljsDah应为空文本。");
    if (!b["mxList"].is_array() || b["mxList"].size() != 1) return Refused("缴款请求的mxList应恰有一条明细。");
    const json& mx = b["mxList"][0];
    if (!ExactKeys(mx, {"requestId", "nsrdah", "nsrlxDm", "tqjnly", "kpSkDTOs"}))
        return Refused("缴款明细应恰有requestId、nsrdah、nsrlxDm、tqjnly、kpSkDTOs五个字段。");
    const std::string id = Text(mx, "requestId");
    if (id.empty()) return Refused("缴款请求缺少请求号requestId。");
    for (const json& used : state["requestIds"])
        if (used == id) return Refused("缴款请求号requestId【" + id + "】已使用过。");
    json& investors = state["investors"];
    const std::string nsrdah = Text(mx, "nsrdah");
    if (!investors.contains(nsrdah)) return Refused("纳税人档案号" + nsrdah + "不是本单位的投资者。");
    json& investor = investors[nsrdah];
    json* ret = nullptr;
    for (json& candidate : investor["returns"])
        if (!Text(b, "yblsh").empty() && Text(candidate, "yblsh") == Text(b, "yblsh")) ret = &candidate;
    if (!ret) return Refused("申报流水号yblsh【" + Text(b, "yblsh") + "】不是该投资者的申报。");
    std::string fault;
    const json* agreement = AgreementOf(investor, b["sfxyInfoDTO"], fault);
    if (!agreement) return Refused(fault);
    std::vector<json*> entries;
    fault = ItemsFault(mx["kpSkDTOs"], *ret, Text(*agreement, "skssswjgDm"), entries);
    if (!fault.empty()) return Refused(fault);
    state["requestIds"].push_back(id);

    json scripted = nullptr;
    if (!state["next"].empty()) {
        scripted = state["next"][0];
        state["next"].erase(0);
    }
    const std::string result = Text(scripted, "result"), message = Text(scripted, "message");
    if (result == "N") return Answered(KkResult("N", "", message));
    if (result == "ZTBM") return Answered(KkResult("Y", "ZTBM", message.empty() ? "扣款状态不明，请稍后查询。" : message));
    if (!result.empty()) return Answered(KkResult("Y", result, message.empty() ? "扣款失败。" : message));
    for (json* e : entries) {
        (*e)["paid"] = true;
        (*e)["version"] = NextVersion(Text(*e, "version"));
    }
    return Answered(KkResult("Y", "SUCCESS", "扣款成功。"));
}

// ---- dispatch and control ----

bool ForInvestor(const json& body) { return body.is_object() && Text(body, "nsrlxDm") == "0"; }

bool ForInvestorPayment(const json& body) {
    if (!body.is_object() || !body.contains("mxList") || !body["mxList"].is_array() || body["mxList"].empty()) return false;
    return ForInvestor(body["mxList"][0]);
}

THandler Either(THandler own, bool (*mine)(const json&), THandler other) {
    return [own, mine, other](const TRequest& r, TAgent& a) {
        if (mine(r.Body) || !other) return own(r, a);
        return other(r, a);
    };
}

json Bad(int& status, const std::string& text) {
    status = 400;
    return {{"error", text}};
}

json SeedControl(const json& request, TAgent* agent, int& status) {
    if (!agent) return Bad(status, "缺少djxh。");
    json& state = State(*agent);
    if (!request.contains("investors"))
        return {{"investors", state["investors"]}, {"requestIds", state["requestIds"]}};
    if (!request["investors"].is_array()) return Bad(status, "investors应为数组。");
    json investors = json::object();
    for (const json& given : request["investors"]) {
        const std::string nsrdah = Text(given, "nsrdah");
        if (nsrdah.empty()) return Bad(status, "每位投资者应有nsrdah。");
        json investor = given;
        if (!investor.contains("agreements")) investor["agreements"] = json::array();
        if (!investor["agreements"].is_array()) return Bad(status, "agreements应为数组。");
        json returns = json::array();
        for (json ret : given.value("returns", json::array())) {
            if (!ret.is_object() || Text(ret, "sbxh").empty()) return Bad(status, "每份申报应有sbxh。");
            for (json& e : ret["entries"]) {
                if (!e.is_object()) return Bad(status, "每条欠税应为JSON对象。");
                if (Text(e, "zsSbxh").empty()) e["zsSbxh"] = Text(ret, "sbxh");
                if (Text(e, "sbxh").empty()) e["sbxh"] = Text(ret, "sbxh");
                if (Text(e, "version").empty()) e["version"] = "1";
                e["paid"] = false;
            }
            returns.push_back(ret);
        }
        investor["returns"] = returns;
        investors[nsrdah] = investor;
    }
    state["investors"] = investors;
    return json::object();
}

TControlHandler NextOrElse(TControlHandler other) {
    return [other](const json& request, TAgent* agent, int& status) -> json {
        if (Text(request, "code") != "NM004") {
            if (other) return other(request, agent, status);
            return Bad(status, "不支持的业务代码：" + Text(request, "code"));
        }
        if (!agent) return Bad(status, "缺少djxh。");
        if (Text(request, "result").empty()) return Bad(status, "NM004应给出result：ZTBM、N或失败代码。");
        State(*agent)["next"].push_back({{"result", Text(request, "result")}, {"message", Text(request, "message")}});
        return json::object();
    };
}

}  // namespace

void RegisterScjyPayHandlers(TSimulator& sim) {
    sim.Register("NM019", Arrears);
    sim.Register("NM003", Either(Agreements, ForInvestor, sim.HandlerOf("NM003")));
    sim.Register("NM004", Either(Pay, ForInvestorPayment, sim.HandlerOf("NM004")));
    sim.RegisterControl("next", NextOrElse(sim.ControlOf("next")));
    sim.RegisterControl("scjypay", SeedControl);
}

bool SeedScjyPayment(TSimulator& sim, const std::string& djxh, const json& investors, std::string* error) {
    int status = 200;
    const json answer = sim.Control("scjypay", {{"djxh", djxh}, {"investors", investors}}, true, &status);
    if (error) *error = answer.value("error", "");
    return status == 200;
}

json ScjyPayment(TSimulator& sim, const std::string& djxh) {
    int status = 200;
    const json answer = sim.Control("scjypay", {{"djxh", djxh}}, false, &status);
    return status == 200 ? answer : json();
}

}  // namespace taxsim
