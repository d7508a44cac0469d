#include "TaxSimScjyPay.h"

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <set>

#include "TaxSimDesk.h"
#include "TaxSimLevyItems.h"
#include "TaxSimPages.h"
#include "TaxSimPayment.h"
#include "TaxSimQRCode.h"

namespace taxsim {

namespace {

// The arrears seeded without a late fee of their own owe the office's
// rule's figure of the day they are asked about.
void ChargeLateFees(json& state) {
    const std::string today = TodayText();
    for (auto& [nsrdah, investor] : state["investors"].items())
        for (json& ret : investor["returns"])
            for (json& e : ret["entries"]) {
                if (!e.value("znjByRule", false) || e.value("paid", false)) continue;
                int64_t tax = 0;
                StrictCents(Text(e, "ybtye"), tax);
                e["znj"] = CentsText(LateFeeCents(tax, Text(e, "jkqx"), today));
            }
}

json& State(TAgent& agent) {
    json& s = agent.Data["scjyPay"];
    if (!s.is_object())
        s = {{"investors", json::object()}, {"next", json::array()},     {"requestIds", json::array()},
             {"vouchers", json::array()},   {"payments", json::array()}, {"unionPayLocked", false},
             {"qrFailures", json::object()}};
    ChargeLateFees(s);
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
    if (entry.contains("jkqx")) out["jkqx"] = Text(entry, "jkqx");  // the deadline, when seeded
    return out;
}

// The next scripted answer of the code, taken.
json TakeScript(json& state, const std::string& code) {
    json& next = state["next"];
    for (size_t i = 0; i < next.size(); ++i)
        if (Text(next[i], "code") == code) {
            json script = next[i];
            next.erase(i);
            return script;
        }
    return nullptr;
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

// ---- J120: the agreements off the new platform ----

// As NM003, the investor's registration number djxh first.
json AgreementsByRegistration(const TRequest& r, TAgent& agent) {
    const json& b = r.Body;
    if (!b.is_object() || b.empty() || b.begin().key() != "djxh" || !b["djxh"].is_string() || Text(b, "djxh").empty())
        return Refused("投资者三方协议查询（J120）应以非空的登记序号djxh开头。");
    TRequest rest = r;
    rest.Body.erase("djxh");
    return Agreements(rest, agent);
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

std::string Today() {
    const std::time_t now = std::time(nullptr);
    char day[16];
    std::strftime(day, sizeof day, "%Y-%m-%d", std::localtime(&now));
    return day;
}

// The entries of the investor paid under the ticket: each leaves the
// arrears and its version moves on (the same payment cannot go twice), and
// each return they belong to has its payment listed by NR015 from today.
void Settle(json& state, const std::string& nsrdah, const std::vector<json*>& entries, std::string ticket) {
    json& payments = state["payments"];
    if (!payments.is_array()) payments = json::array();
    if (ticket.empty()) ticket = "2" + std::to_string(220000000000000000LL + int64_t(payments.size()) + 1);
    json& investor = state["investors"][nsrdah];
    for (json& ret : investor["returns"]) {
        int64_t tax = 0, lateFee = 0;
        bool paid = false;
        for (json& e : ret["entries"]) {
            if (std::find(entries.begin(), entries.end(), &e) == entries.end()) continue;
            e["paid"] = true;
            e["version"] = NextVersion(Text(e, "version"));
            int64_t cents = 0;
            if (StrictCents(Text(e, "ybtye"), cents)) tax += cents;
            if (StrictCents(Text(e, "znj"), cents)) lateFee += cents;
            paid = true;
        }
        if (!paid) continue;
        payments.push_back({{"zrrdah", nsrdah},          {"xm", Text(investor, "xm")},
                            {"skssqq", Text(ret, "skssqq")}, {"skssqz", Text(ret, "skssqz")},
                            {"sbxh", Text(ret, "sbxh")},     {"bblxDm", ret.value("bblxDm", "1")},
                            {"ybtse", CentsText(tax)},       {"jsje", CentsText(tax)},
                            {"znj", CentsText(lateFee)},     {"ddbh", ticket},
                            {"jsrq", Today()}});
    }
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

    const json scripted = TakeScript(state, "NM004");
    const std::string result = Text(scripted, "result"), message = Text(scripted, "message");
    if (result == "N") return Answered(KkResult("N", "", message));
    if (result == "ZTBM") return Answered(KkResult("Y", "ZTBM", message.empty() ? "扣款状态不明，请稍后查询。" : message));
    if (!result.empty()) return Answered(KkResult("Y", result, message.empty() ? "扣款失败。" : message));
    Settle(state, nsrdah, entries, {});
    return Answered(KkResult("Y", "SUCCESS", "扣款成功。"));
}

// ---- NM006, NR010: the voucher and the UnionPay page of a return's entries ----

json* FindEntry(json& investor, const std::string& sbxh, const std::string& ybtskxh) {
    for (json& ret : investor["returns"])
        for (json& e : ret["entries"])
            if (Text(e, "sbxh") == sbxh && Text(e, "ybtskxh") == ybtskxh) return &e;
    return nullptr;
}

// The entries the items name, each once; amounts as texts (NM006) or as
// numbers (NR010), equal to the entry's. A fault text when one does not fit.
std::string EntriesFault(const json& items, json& investor, bool amountsAsText, std::vector<json*>& entries) {
    if (!items.is_array() || items.empty()) return "欠税明细kpSkDTOs应为非空数组。";
    int n = 0;
    for (const json& item : items) {
        const std::string at = "第" + std::to_string(++n) + "条欠税明细";
        if (!ExactKeys(item, {"sbxh", "ybtskxh", "skssswjgDm", "sjje", "znj", "version"}))
            return at + "应恰有sbxh、ybtskxh、skssswjgDm、sjje、znj、version六个字段。";
        json* entry = FindEntry(investor, Text(item, "sbxh"), Text(item, "ybtskxh"));
        if (!entry) return at + "没有对应的欠税（申报序号" + Text(item, "sbxh") + "）。";
        if (std::find(entries.begin(), entries.end(), entry) != entries.end()) return at + "重复。";
        if (entry->value("paid", false)) {
            // The caller refuses a paid entry in its own words.
            entries.push_back(entry);
            continue;
        }
        int64_t sjje = 0, znj = 0, ybtye = 0, due = 0;
        const bool read = amountsAsText ? item["sjje"].is_string() && StrictCents(Text(item, "sjje"), sjje) &&
                                              item["znj"].is_string() && StrictCents(Text(item, "znj"), znj)
                                        : NumberCents(item["sjje"], sjje) && NumberCents(item["znj"], znj);
        if (!read) return at + (amountsAsText ? "的sjje、znj应为两位小数以内的金额文本。" : "的sjje、znj应为数值。");
        StrictCents(Text(*entry, "ybtye"), ybtye);
        StrictCents(Text(*entry, "znj"), due);
        if (sjje != ybtye || znj != due) return at + "的金额与欠税信息不一致。";
        if (Text(item, "skssswjgDm") != Text(*entry, "skssswjgDm")) return at + "的税务机关代码与欠税信息不一致。";
        if (Text(item, "version") != Text(*entry, "version")) return at + "的版本号与当前欠税信息不一致。";
        entries.push_back(entry);
    }
    return {};
}

// The request's investor and a fresh request id, or the fault.
std::string RequestFault(const json& b, json& state, const char* what, json*& investor) {
    const std::string id = Text(b, "requestId");
    if (!b["requestId"].is_string() || id.empty()) return std::string(what) + "缺少请求号requestId。";
    for (const json& used : state["requestIds"])
        if (used == id) return std::string(what) + "请求号requestId【" + id + "】已使用过。";
    if (b["jyqdDm"] != "13") return std::string(what) + "的交易渠道jyqdDm应为\"13\"。";
    const std::string nsrdah = Text(b, "nsrdah");
    if (!state["investors"].contains(nsrdah)) return "纳税人档案号" + nsrdah + "不是本单位的投资者。";
    investor = &state["investors"][nsrdah];
    return {};
}

// The request's investor and the entries it names, or the first fault.
std::string RequestEntriesFault(const json& b, json& state, const char* what, json*& investor,
                                std::vector<json*>& entries) {
    std::string fault = RequestFault(b, state, what, investor);
    return fault.empty() ? EntriesFault(b["kpSkDTOs"], *investor, true, entries) : fault;
}

json* OpenVoucherOf(json& state, const json* entry) {
    for (json& v : state["vouchers"])
        if (Text(v, "jkzt") == "01" && Text(v, "dzsphm") == Text(*entry, "voucher")) return &v;
    return nullptr;
}

// The deadline of a business-operation return whose period ends on the day
// ("yyyy-mm-dd"): the 15th of the month after; "" for no such day.
std::string DeadlineAfter(const std::string& periodEnd) {
    int year = 0, month = 0, day = 0;
    if (periodEnd.size() != 10 || std::sscanf(periodEnd.c_str(), "%4d-%2d-%2d", &year, &month, &day) != 3 || month < 1 ||
        month > 12)
        return {};
    if (++month > 12) month = 1, ++year;
    char deadline[16];
    std::snprintf(deadline, sizeof deadline, "%04d-%02d-15", year, month);
    return deadline;
}

json BankVoucher(const TRequest& r, TAgent& agent) {
    json& state = State(agent);
    const json& b = r.Body;
    const bool withType = b.contains("nsrlx");
    if (!ExactKeys(b, {"nsrdah", "requestId", "jyqdDm", "nsrlxDm", "tqjnly", "kpSkDTOs"}) &&
        !(withType && ExactKeys(b, {"nsrdah", "requestId", "jyqdDm", "nsrlxDm", "tqjnly", "kpSkDTOs", "nsrlx"})))
        return Refused("投资者开具请求应恰有nsrdah、requestId、jyqdDm、nsrlxDm、tqjnly、kpSkDTOs六个字段（旧平台另有nsrlx）。");
    if (withType && b["nsrlx"] != "0") return Refused("开具请求的nsrlx应为\"0\"。");
    if (!b["tqjnly"].is_string()) return Refused("开具请求的tqjnly应为文本。");
    json* investor = nullptr;
    std::vector<json*> entries;
    const std::string fault = RequestEntriesFault(b, state, "开具请求", investor, entries);
    if (!fault.empty()) return Refused(fault);
    for (const json* e : entries)
        if (e->value("paid", false)) return Refused("申报序号" + Text(*e, "sbxh") + "的欠税已缴款。");
    state["requestIds"].push_back(Text(b, "requestId"));

    json* voucher = OpenVoucherOf(state, entries.front());
    if (!voucher) {
        const std::string dzsphm = "3" + std::to_string(330000000000000000LL + int64_t(state["vouchers"].size()) + 1);
        json v = {{"dzsphm", dzsphm}, {"nsrdah", Text(b, "nsrdah")}, {"xm", Text(*investor, "xm")},
                  {"jkzt", "01"},     {"kjrq", Today()},             {"lines", json::array()}};
        int64_t total = 0;
        for (json* e : entries) {
            const int64_t due = DueCents(*e);
            int64_t lateFee = 0;
            StrictCents(Text(*e, "znj"), lateFee);
            total += due;
            v["lines"].push_back({{"zsxmMc", e->value("zsxmMc", "个人所得税")},
                                  {"zspmMc", e->value("zspmMc", "经营所得")},
                                  {"sjje", double(due - lateFee) / 100}});
            // The late fee the office charges goes on a line of its own.
            if (lateFee > 0)
                v["lines"].push_back({{"zsxmMc", e->value("zsxmMc", "个人所得税")},
                                      {"zspmMc", kLateFeeName},
                                      {"sjje", double(lateFee) / 100}});
            (*e)["voucher"] = dzsphm;
            v["spXjqx"] = e->value("jkqx", "2023-04-15");
        }
        v["sjzje"] = CentsText(total);
        state["vouchers"].push_back(v);
        voucher = &state["vouchers"].back();
    }
    json data = {{"dzsphm", (*voucher)["dzsphm"]}, {"spXjqx", (*voucher)["spXjqx"]},
                 {"sjzje", (*voucher)["sjzje"]},   {"spMxInfoDTOs", (*voucher)["lines"]}};
    const std::string script = Text(TakeScript(state, "NM006"), "result");
    if (script == "null") return Answered("null");
    if (script == "nodetails") data.erase("spMxInfoDTOs");
    if (script == "badamount") data["spMxInfoDTOs"][0]["sjje"] = "abc";
    return Answered(std::move(data));
}

constexpr const char* kUnionPayKeys[] = {"requestId", "nsrdah",  "nsrMc",   "jyqdDm", "yhhbDm",
                                         "yhyywdDm",  "yhzh",    "nsrlxDm", "tqjnly", "kpSkDTOs"};

json UnionPayPage(const TRequest& r, TAgent& agent) {
    json& state = State(agent);
    const json& b = r.Body;
    bool exact = b.is_object() && b.size() == std::size(kUnionPayKeys);
    for (const char* k : kUnionPayKeys) exact = exact && b.contains(k);
    if (!exact) return Refused("投资者银联缴款请求应恰有requestId、nsrdah、nsrMc、jyqdDm、yhhbDm、yhyywdDm、yhzh、nsrlxDm、tqjnly、kpSkDTOs十个字段。");
    for (const char* k : {"yhhbDm", "yhyywdDm", "yhzh"})
        if (b[k] != "") return Refused(std::string("银联缴款请求的") + k + "应为空文本。");
    json* investor = nullptr;
    std::string fault = RequestFault(b, state, "银联缴款请求", investor);
    if (!fault.empty()) return Refused(fault);
    if (Text(b, "nsrMc") != Text(*investor, "xm")) return Refused("银联缴款请求的纳税人名称nsrMc与投资者不一致。");
    std::vector<json*> entries;
    fault = EntriesFault(b["kpSkDTOs"], *investor, false, entries);
    if (!fault.empty()) return Refused(fault);
    if (state.value("unionPayLocked", false)) return Failure("LW_WBJR_KP_UNION_PAY_LOCKED", "银联端已锁定。");
    for (const json* e : entries) {
        if (e->value("paid", false)) return Failure("LW_WBJR_KP_PAYED", "该笔记录已缴款成功。");
        if (OpenVoucherOf(state, e)) return Failure("LW_WBJR_KP_EXISTS_SP", "已开具银行端缴款凭证。");
    }
    state["requestIds"].push_back(Text(b, "requestId"));
    const std::string content = "YL" + Text(b, "requestId");
    json& page = state["unionPayPages"][content];
    page = {{"nsrdah", Text(b, "nsrdah")}, {"entries", json::array()}};
    for (const json& item : b["kpSkDTOs"]) page["entries"].push_back({Text(item, "sbxh"), Text(item, "ybtskxh")});
    return Answered(content);
}

// ---- NR015: the payments of a period ----

bool MonthEdgeDate(const std::string& text, bool last) {
    int y = 0, m = 0, d = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d", &y, &m, &d) != 3 || m < 1 || m > 12) return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d == (last ? kDays[m - 1] + (m == 2 && leap ? 1 : 0) : 1);
}

json PaymentRecords(const TRequest& r, TAgent& agent) {
    json& state = State(agent);
    const json& b = r.Body;
    const bool byPerson = b.is_object() && b.contains("zrrdahList");
    if (!ExactKeys(b, {"skssqq", "skssqz", "bblxDm"}) && !(byPerson && ExactKeys(b, {"skssqq", "skssqz", "bblxDm", "zrrdahList"})))
        return Refused("缴款记录查询应恰有skssqq、skssqz、bblxDm三个字段（按人查询另有zrrdahList）。");
    if (!MonthEdgeDate(Text(b, "skssqq"), false)) return Refused("缴款记录查询的skssqq应为某月的第一天（yyyy-mm-dd）。");
    if (!MonthEdgeDate(Text(b, "skssqz"), true)) return Refused("缴款记录查询的skssqz应为某月的最后一天（yyyy-mm-dd）。");
    if (b["bblxDm"] != "1" && b["bblxDm"] != "2") return Refused("缴款记录查询的bblxDm应为\"1\"或\"2\"。");
    std::set<std::string> persons;
    if (byPerson) {
        if (!b["zrrdahList"].is_array() || b["zrrdahList"].empty()) return Refused("zrrdahList应为非空数组。");
        for (const json& n : b["zrrdahList"]) {
            if (!n.is_string()) return Refused("zrrdahList的每个档案号应为文本。");
            persons.insert(n.get<std::string>());
        }
    }
    json data = json::array();
    for (const json& p : state["payments"])
        if (Text(p, "bblxDm") == Text(b, "bblxDm") && Text(p, "skssqq") >= Text(b, "skssqq") &&
            Text(p, "skssqz") <= Text(b, "skssqz") && (!byPerson || persons.count(Text(p, "zrrdah"))))
            data.push_back(p);
    return Answered(std::move(data));
}

// ---- NM020, NM021: the open vouchers and their cancellation ----

json VoucherSeen(const json& v) {
    json codes = json::array();
    for (const json& c : v.value("yzpzzl", json::array({"BDA0610753"}))) codes.push_back({{"yzpzzlDm", c}});
    int64_t cents = 0;
    StrictCents(Text(v, "sjzje"), cents);
    return {{"dzsphm", v["dzsphm"]}, {"spXjqx", v.value("spXjqx", "")}, {"sjzje", double(cents) / 100},
            {"kjrq", v["kjrq"]},     {"jkrq", v.value("jkrq", "")},     {"jkzt", v["jkzt"]},
            {"nsrdah", v["nsrdah"]}, {"yzpzzlDTOS", codes}};
}

json IssuedVouchers(const TRequest& r, TAgent& agent) {
    json& state = State(agent);
    if (!r.Body.is_array() || r.Body.empty()) return Refused("缴税凭证查询请求应为非空JSON数组。");
    json data = json::array();
    int n = 0;
    for (const json& e : r.Body) {
        const std::string at = "第" + std::to_string(++n) + "个查询对象";
        if (!ExactKeys(e, {"nsrlxDm", "nsrdah", "kjrqq", "kjrqz"}))
            return Refused(at + "应恰有nsrlxDm、nsrdah、kjrqq、kjrqz四个字段。");
        if (e["nsrlxDm"] != "0") return Refused(at + "的纳税人类型nsrlxDm应为\"0\"。");
        if (!e["kjrqq"].is_string() || !e["kjrqz"].is_string()) return Refused(at + "的kjrqq、kjrqz应为文本。");
        const std::string nsrdah = Text(e, "nsrdah");
        if (!state["investors"].contains(nsrdah)) return Refused(at + "的纳税人档案号" + nsrdah + "不是本单位的投资者。");
        const std::string from = Text(e, "kjrqq"), to = Text(e, "kjrqz");
        for (const json& v : state["vouchers"])
            if (Text(v, "nsrdah") == nsrdah && Text(v, "jkzt") != "03" && (from.empty() || Text(v, "kjrq") >= from) &&
                (to.empty() || Text(v, "kjrq") <= to))
                data.push_back(VoucherSeen(v));
    }
    return Answered(std::move(data));
}

json CancelVouchers(const TRequest& r, TAgent& agent) {
    json& state = State(agent);
    if (!r.Body.is_array() || r.Body.empty()) return Refused("缴税凭证作废请求应为非空JSON数组。");
    for (const json& e : r.Body)
        if (!ExactKeys(e, {"nsrlxDm", "nsrdah", "dzsphm"}) || e["nsrlxDm"] != "0")
            return Refused("每条作废明细应恰有nsrlxDm（\"0\"）、nsrdah、dzsphm三个字段。");
    json data = json::array();
    for (const json& e : r.Body) {
        json* voucher = nullptr;
        for (json& v : state["vouchers"])
            if (Text(v, "dzsphm") == Text(e, "dzsphm") && Text(v, "nsrdah") == Text(e, "nsrdah")) voucher = &v;
        std::string fault;
        if (!voucher) fault = "没有该缴税凭证。";
        else if (Text(*voucher, "jkzt") == "02") fault = "该缴税凭证已缴款，不能作废。";
        else if (Text(*voucher, "jkzt") != "01") fault = "该缴税凭证已作废。";
        if (fault.empty()) {
            (*voucher)["jkzt"] = "03";
            for (auto& [nsrdah, investor] : state["investors"].items())
                for (json& ret : investor["returns"])
                    for (json& entry : ret["entries"])
                        if (Text(entry, "voucher") == Text(e, "dzsphm")) entry.erase("voucher");
        }
        data.push_back({{"dzsphm", Text(e, "dzsphm")},
                        {"code", fault.empty() ? "SUCCESS" : "FAIL"},
                        {"message", fault.empty() ? "作废成功" : fault}});
    }
    return Answered(std::move(data));
}

// ---- NM009: certificates of paid tickets ----

// A PNG of one pixel: what a certificate's image is made of here.
constexpr const char* kCertificateImage =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==";

json Certificate(const TRequest& r, TAgent& agent) {
    json& state = State(agent);
    const json& b = r.Body;
    const bool newPlatform = ExactKeys(b, {"nsrdah", "dzsphm", "jyqdDm", "nsrlxDm", "suffix"});
    if (!newPlatform && !ExactKeys(b, {"nsrdah", "dzsphm", "jyqdDm", "nsrlx", "djxh", "suffix"}))
        return Refused("完税证明请求应恰有nsrdah、dzsphm、jyqdDm、nsrlxDm、suffix五个字段（旧平台为nsrlx、djxh）。");
    if (b["jyqdDm"] != "13") return Refused("完税证明请求的交易渠道jyqdDm应为\"13\"。");
    if (b["suffix"] != "png") return Refused("完税证明请求的suffix应为\"png\"。");
    if (newPlatform ? b["nsrlxDm"] != "0" : (b["nsrlx"] != "0" || Text(b, "djxh") != r.Djxh))
        return Refused("完税证明请求的纳税人类型或登记序号不正确。");
    for (const json& p : state["payments"])
        if (Text(p, "ddbh") == Text(b, "dzsphm") && Text(p, "zrrdah") == Text(b, "nsrdah")) {
            json images = json::array();
            for (int i = 0; i < p.value("images", 1); ++i) images.push_back(kCertificateImage);
            return Answered({{"mxList", json::array({{{"imgBase64List", images}}})}});
        }
    return Refused("电子税票号" + Text(b, "dzsphm") + "不是该投资者已缴款的税票。");
}

// ---- NM010: QR-code vouchers ----

}  // namespace

std::string QRCodeText(const std::string& dzsphm) { return "https://etax.example.invalid/scjy/smjk?dzsphm=" + dzsphm; }

namespace {

json QRCodeVouchers(const TRequest& r, TAgent& agent) {
    json& state = State(agent);
    const json* list = &r.Body;
    if (r.Body.is_object()) {
        if (!ExactKeys(r.Body, {"djxh", "sbxxList"}) || Text(r.Body, "djxh") != r.Djxh)
            return Refused("旧平台的二维码请求应恰有djxh（登录的扣缴义务人）和sbxxList。");
        list = &r.Body["sbxxList"];
    }
    if (!list->is_array() || list->empty() || list->size() > 50) return Refused("二维码请求应为1至50条的数组。");
    json data = json::array();
    for (const json& e : *list) {
        if (!ExactKeys(e, {"nsrlxDm", "nsrdah", "requestId", "jyqdDm", "tqjnly", "kpSkDTOs"}) || e["nsrlxDm"] != "0")
            return Refused("每条二维码请求应恰有nsrlxDm（\"0\"）、nsrdah、requestId、jyqdDm、tqjnly、kpSkDTOs六个字段。");
        json* investor = nullptr;
        std::vector<json*> entries;
        const std::string fault = RequestEntriesFault(e, state, "二维码请求", investor, entries);
        if (!fault.empty()) return Refused(fault);
        state["requestIds"].push_back(Text(e, "requestId"));
        const std::string nsrdah = Text(e, "nsrdah");
        std::string failure = Text(state["qrFailures"], nsrdah.c_str());
        for (const json* entry : entries)
            if (failure.empty() && (entry->value("paid", false) || OpenVoucherOf(state, entry)))
                failure = "该申报记录已缴款或已开具缴款凭证。";
        if (!failure.empty()) {
            data.push_back({{"nsrdah", nsrdah}, {"sfcg", "FAIL"}, {"failMsg", failure}, {"fhjgList", json::array()}});
            continue;
        }
        const std::string dzsphm = "4" + std::to_string(440000000000000000LL + int64_t(state["vouchers"].size()) + 1);
        int64_t total = 0;
        for (json* entry : entries) {
            const int64_t due = DueCents(*entry);
            total += due;
            (*entry)["voucher"] = dzsphm;
        }
        state["vouchers"].push_back({{"dzsphm", dzsphm}, {"nsrdah", nsrdah}, {"jkzt", "01"}, {"kjrq", Today()},
                                     {"sjzje", CentsText(total)}, {"channel", "qr"}});
        data.push_back({{"nsrdah", nsrdah},
                        {"sfcg", "SUCCESS"},
                        {"failMsg", ""},
                        {"fhjgList", json::array({{{"sbxhs", json::array({Text(*entries.front(), "sbxh")})},
                                                   {"qrcodeBase64Str", QRCodePngBase64(QRCodeText(dzsphm))},
                                                   {"dzsphm", dzsphm},
                                                   {"sxsj", state.value("qrValidity", 900000)}}})}});
    }
    return Answered(std::move(data));
}

// GET /scjy/smjk?dzsphm=.. (the address the QR code holds, here on the
// simulator) or /pages/smjk: the payer's app pays the open QR voucher's
// entries, once.
std::string QRCodePage(const json& fields, std::map<std::string, TAgent>& agents, int& status) {
    const std::string dzsphm = Text(fields, "dzsphm");
    for (auto& [djxh, agent] : agents) {
        json& state = State(agent);
        for (json& voucher : state["vouchers"]) {
            if (dzsphm.empty() || Text(voucher, "dzsphm") != dzsphm || Text(voucher, "channel") != "qr") continue;
            if (Text(voucher, "jkzt") != "01") {
                status = 409;
                return PageHtml("扫码缴税", Text(voucher, "jkzt") == "02" ? "该二维码的税款已缴纳。" : "该二维码已作废。");
            }
            const std::string nsrdah = Text(voucher, "nsrdah");
            std::vector<json*> entries;
            for (json& ret : state["investors"][nsrdah]["returns"])
                for (json& e : ret["entries"])
                    if (!e.value("paid", false) && Text(e, "voucher") == dzsphm) entries.push_back(&e);
            Settle(state, nsrdah, entries, dzsphm);
            voucher["jkzt"] = "02";
            voucher["jkrq"] = Today();
            return PageHtml("扫码缴税", "缴款成功。");
        }
    }
    status = 404;
    return PageHtml("扫码缴税", "没有该二维码缴税凭证。");
}

// ---- NM022, NM023, NM024: deferred payment of returns seeded as deferrable ----

// The investor's return of the serial number, or the fault.
std::string DeferralReturn(const json& e, json& state, json*& ret) {
    const std::string nsrdah = Text(e, "nsrdah");
    if (!state["investors"].contains(nsrdah)) return "纳税人档案号" + nsrdah + "不是本单位的投资者。";
    for (json& candidate : state["investors"][nsrdah]["returns"])
        if (Text(candidate, "sbxh") == Text(e, "sbxh")) ret = &candidate;
    return ret ? "" : "申报序号" + Text(e, "sbxh") + "不是该投资者的申报。";
}

json DeferralAnswer(const TRequest& r, TAgent& agent, std::initializer_list<const char*> keys,
                    const std::function<json(const json& e, json& ret)>& answer) {
    json& state = State(agent);
    if (!r.Body.is_array() || r.Body.empty() || r.Body.size() > 50) return Refused("延期缴税请求应为1至50条的数组。");
    json data = json::array();
    for (const json& e : r.Body) {
        if (!ExactKeys(e, keys)) return Refused("每条延期缴税请求应恰有" + KeysText(keys) + "这些字段。");
        // The rate is a number; every other member a text.
        for (const char* key : keys)
            if (std::string(key) == "yqjkbl" ? !e[key].is_number() : !e[key].is_string())
                return Refused(std::string("延期缴税请求的") + key + (std::string(key) == "yqjkbl" ? "应为数值。" : "应为文本。"));
        json* ret = nullptr;
        const std::string fault = DeferralReturn(e, state, ret);
        if (!fault.empty()) return Refused(fault);
        json row = answer(e, *ret);
        if (!row.is_null()) data.push_back(std::move(row));
    }
    return Answered(std::move(data));
}

json DeferralReminders(const TRequest& r, TAgent& agent) {
    return DeferralAnswer(r, agent, {"nsrdah", "sbxh"}, [](const json&, json& ret) -> json {
        if (!ret.contains("deferral")) return nullptr;
        json row = ret["deferral"];
        row.erase("taken");
        row["sbxh"] = ret["sbxh"];
        return row;
    });
}

json DeferralTaken(const TRequest& r, TAgent& agent) {
    return DeferralAnswer(r, agent, {"nsrdah", "sbxh", "sbjylsh", "yqjkbl", "yqJkqx"}, [](const json& e, json& ret) {
        std::string fault;
        int64_t rate = 0, seeded = 0;
        if (!ret.contains("deferral")) fault = "该申报不适用延期缴税政策。";
        else if (Text(e, "sbjylsh") != Text(ret["deferral"], "sbjylsh")) fault = "申报校验流水号不一致。";
        else if (!NumberCents(e["yqjkbl"], rate) || !NumberCents(ret["deferral"]["yqJkbl"], seeded) || rate != seeded)
            fault = "延期缴款比例yqjkbl应为与提醒一致的数值。";
        else if (Text(e, "yqJkqx") != Text(ret["deferral"], "yqJkqx")) fault = "延期缴款期限与提醒不一致。";
        if (fault.empty()) ret["deferral"]["taken"] = true;
        return json{{"sbxh", ret["sbxh"]}, {"yqjgCode", fault.empty() ? "Y" : "N"}, {"yqsbSm", fault}};
    });
}

json DeferralDeclined(const TRequest& r, TAgent& agent) {
    return DeferralAnswer(r, agent, {"nsrdah", "sbxh", "jsyy", "bz"}, [](const json& e, json& ret) {
        std::string fault;
        if (!ret.contains("deferral")) fault = "该申报不适用延期缴税政策。";
        else if (!e["jsyy"].is_string() || Text(e, "jsyy").empty()) fault = "请填写不享受延期缴税的原因。";
        if (fault.empty()) ret["deferral"]["declined"] = Text(e, "jsyy");
        return json{{"sbxh", ret["sbxh"]}, {"code", fault.empty() ? "Y" : "N"}, {"message", fault}};
    });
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
    if (request.contains("unionPayLocked")) state["unionPayLocked"] = request["unionPayLocked"] == true;
    if (request.contains("qrValidity")) state["qrValidity"] = request["qrValidity"];
    if (request.contains("qrFailures")) state["qrFailures"] = request["qrFailures"];
    if (request.contains("vouchers")) {
        if (!request["vouchers"].is_array()) return Bad(status, "vouchers应为数组。");
        for (const json& v : request["vouchers"])
            if (Text(v, "dzsphm").empty() || Text(v, "nsrdah").empty() || Text(v, "jkzt").empty())
                return Bad(status, "每张凭证应有dzsphm、nsrdah和jkzt。");
        state["vouchers"] = request["vouchers"];
    }
    if (request.contains("payments")) {
        if (!request["payments"].is_array()) return Bad(status, "payments应为数组。");
        state["payments"] = request["payments"];
    }
    if (!request.contains("investors"))
        return {{"investors", state["investors"]}, {"requestIds", state["requestIds"]}, {"vouchers", state["vouchers"]}};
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
                // The office's deadline follows the return's period unless one is seeded.
                if (!e.contains("jkqx"))
                    if (const std::string deadline = DeadlineAfter(Text(ret, "skssqz")); !deadline.empty())
                        e["jkqx"] = deadline;
                // Without a late fee of its own the office's rule charges it.
                if (!e.contains("znj")) e["znjByRule"] = true;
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
        const std::string code = Text(request, "code");
        if (code == "NM006" && agent) {
            const std::string result = Text(request, "result");
            if (result != "null" && result != "nodetails" && result != "badamount")
                return Bad(status, "NM006应给出result：null、nodetails或badamount。");
            State(*agent)["next"].push_back({{"code", code}, {"result", result}});
            return json::object();
        }
        if (code != "NM004") {
            if (other) return other(request, agent, status);
            return Bad(status, "不支持的业务代码：" + Text(request, "code"));
        }
        if (!agent) return Bad(status, "缺少djxh。");
        if (Text(request, "result").empty()) return Bad(status, "NM004应给出result：ZTBM、N或失败代码。");
        State(*agent)["next"].push_back(
            {{"code", "NM004"}, {"result", Text(request, "result")}, {"message", Text(request, "message")}});
        return json::object();
    };
}

}  // namespace

void RegisterScjyPayHandlers(TSimulator& sim) {
    sim.Register("NM019", Arrears);
    sim.Register("NM003", Either(Agreements, ForInvestor, sim.HandlerOf("NM003")));
    sim.Register("J120", AgreementsByRegistration);
    sim.Register("NM004", Either(Pay, ForInvestorPayment, sim.HandlerOf("NM004")));
    sim.Register("NM006", Either(BankVoucher, ForInvestor, sim.HandlerOf("NM006")));
    sim.Register("NR010", Either(UnionPayPage, ForInvestor, sim.HandlerOf("NR010")));
    sim.Register("NR015", PaymentRecords);
    sim.Register("NM020", IssuedVouchers);
    sim.Register("NM021", CancelVouchers);
    sim.Register("NM009", Certificate);
    sim.Register("NM010", QRCodeVouchers);
    sim.RegisterPage("smjk", QRCodePage);
    sim.Register("NM022", DeferralReminders);
    sim.Register("NM023", DeferralTaken);
    sim.Register("NM024", DeferralDeclined);
    sim.RegisterControl("next", NextOrElse(sim.ControlOf("next")));
    sim.RegisterControl("scjypay", SeedControl);
}

bool PayScjyUnionPayPage(TAgent& agent, const std::string& content, std::string& fault) {
    json& state = State(agent);
    json& pages = state["unionPayPages"];
    if (!pages.is_object() || !pages.contains(content)) return false;
    const json page = pages[content];
    pages.erase(content);
    json& investors = state["investors"];
    const std::string nsrdah = Text(page, "nsrdah");
    std::vector<json*> entries;
    for (const json& key : page["entries"]) {
        json* entry = investors.contains(nsrdah) ? FindEntry(investors[nsrdah], key[0], key[1]) : nullptr;
        if (!entry || entry->value("paid", false) || OpenVoucherOf(state, entry)) {
            fault = "该银联缴款页面的欠税已缴款或已开具缴款凭证。";
            return true;
        }
        entries.push_back(entry);
    }
    Settle(state, nsrdah, entries, {});
    return true;
}

bool SeedScjyPayment(TSimulator& sim, const std::string& djxh, const json& investors, std::string* error) {
    int status = 200;
    const json answer = sim.Control("scjypay", {{"djxh", djxh}, {"investors", investors}}, true, &status);
    if (error) *error = answer.value("error", "");
    return status == 200;
}

namespace {

// The first two demo investors' prepayments of every quarter of this year
// and the last that has ended, so that whichever quarter the records view
// starts on shows some.
json DemoPayments() {
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    const int year = today.tm_year + 1900, month = today.tm_mon + 1;
    static constexpr const char* kLastDays[] = {"03-31", "06-30", "09-30", "12-31"};
    static constexpr const char* kAmounts[][2] = {{"1860.00", "925.50"}, {"1520.00", "1005.20"}};
    json payments = json::array();
    for (int y = year - 1; y <= year; ++y)
        for (int q = 0; q < 4; ++q) {
            if (y == year && (q + 1) * 3 >= month) break;
            char from[32], paid[32];
            std::snprintf(from, sizeof from, "%04d-%02d-01", y, q * 3 + 1);
            std::snprintf(paid, sizeof paid, "%04d-%02d-12", q == 3 ? y + 1 : y, q == 3 ? 1 : q * 3 + 4);
            const std::string to = std::to_string(y) + "-" + kLastDays[q];
            for (int i = 1; i <= 2; ++i) {
                const std::string n = "00" + std::to_string(i), amount = kAmounts[q % 2][i - 1];
                payments.push_back({{"zrrdah", "DEMOTZZ" + n}, {"xm", i == 1 ? "钱进" : "孙立"},
                                    {"skssqq", from}, {"skssqz", to}, {"sbxh", "SCJYDEMO" + n + "-" + to},
                                    {"bblxDm", "1"}, {"ybtse", amount}, {"jsje", amount}, {"znj", "0.00"},
                                    {"ddbh", "DEMOSP" + n + std::to_string(y) + std::to_string(q + 1)},
                                    {"jsrq", paid}});
            }
        }
    return payments;
}

}  // namespace

void SeedDemoScjyPayment(TSimulator& sim, const std::string& djxh) {
    struct TDemoInvestor {
        const char* Name;
        const char* IdNumber;
        const char* Due;
    };
    // Their late fees follow the office's rule from the deadline on.
    static constexpr TDemoInvestor kInvestors[] = {{"钱进", "330203197205160111", "1860.00"},
                                                   {"孙立", "330203198103220122", "925.50"},
                                                   {"李晓梅", "330203198807080148", "312.80"}};
    // The quarter the demo installation assesses its investors for: the one
    // before the quarter of the income month, the month before today.
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    int year = today.tm_year + 1900, month = today.tm_mon;  // the income month, 0 for the December before
    if (month == 0) month = 12, --year;
    int quarter = (month - 1) / 3;
    if (quarter == 0) quarter = 4, --year;
    char from[32], to[32];
    std::snprintf(from, sizeof from, "%04d-%02d-01", year, quarter * 3 - 2);
    std::snprintf(to, sizeof to, "%04d-%02d-%02d", year, quarter * 3, quarter == 1 || quarter == 4 ? 31 : 30);
    json investors = json::array();
    int i = 0;
    for (const TDemoInvestor& d : kInvestors) {
        const std::string n = "00" + std::to_string(++i);
        const json entry = {{"sbxh", "SCJYDEMO" + n}, {"ybtskxh", "1"}, {"ybtye", d.Due},
                            {"skzlDm", "10"}, {"skssswjgDm", "13302000000"}};
        const json agreement = {{"sfxydjuuid", "DEMO-XY-" + n}, {"djxh", "DEMOZR" + n},
                                {"skssswjgDm", "13302000000"},  {"sfxyh", "3302" + n + "0001"},
                                {"yhhbDm", "102"},              {"yhhbMc", "中国工商银行"},
                                {"yhyywdDm", "102332"},         {"xzqhszDm", "330203"},
                                {"qsyhhh", "102332000019"},     {"khyhhh", "102332000019"},
                                {"jkzh", "62220239010001" + n}, {"jkzhmc", d.Name},
                                {"sfxyztDm", "02"},             {"sfxyyzxx", "验证通过"},
                                {"sfxyyztgRq", "2022-06-01"},   {"pkbz", "N"},
                                {"sjtbSj", "2023-04-01 08:00:00"}};
        investors.push_back({{"nsrdah", "DEMOTZZ" + n},
                             {"zjlxdm", "201"},
                             {"zjhm", d.IdNumber},
                             {"xm", d.Name},
                             {"gjdqdm", "156"},
                             {"returns", json::array({{{"sbxh", "SCJYDEMO" + n}, {"yblsh", "SCJYLS" + n},
                                                       {"skssqq", from}, {"skssqz", to},
                                                       {"entries", json::array({entry})}}})},
                             {"agreements", json::array({agreement})}});
    }
    SeedScjyPayment(sim, djxh, investors);
    int status = 200;
    sim.Control("scjypay", {{"djxh", djxh}, {"payments", DemoPayments()}}, true, &status);
}

json ScjyPayment(TSimulator& sim, const std::string& djxh) {
    int status = 200;
    const json answer = sim.Control("scjypay", {{"djxh", djxh}}, false, &status);
    return status == 200 ? answer : json();
}

}  // namespace taxsim
