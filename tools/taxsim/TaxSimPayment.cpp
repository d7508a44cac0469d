#include "TaxSimPayment.h"
#include "TaxSimUnionPay.h"
#include "TaxSimThirdPay.h"
#include "TaxSimFeeRefund.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <vector>

#include "TaxSimDesk.h"
#include "TaxSimFilePayment.h"
#include "TaxSimPaymentResult.h"
#include "TaxSimTaxML.h"
#include "TaxSimVouchers.h"

namespace taxsim {

bool StrictCents(const std::string& text, int64_t& cents) {
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    int64_t whole = 0, part = 0;
    size_t digits = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++digits)
        whole = whole * 10 + (text[i] - '0');
    if (digits == 0 || digits > 15) return false;
    if (i < text.size()) {
        if (text[i] != '.' || i + 1 == text.size() || text.size() - i - 1 > 2) return false;
        for (size_t k = i + 1; k < text.size(); ++k) {
            if (!std::isdigit(static_cast<unsigned char>(text[k]))) return false;
            part = part * 10 + (text[k] - '0');
        }
        if (text.size() - i - 1 == 1) part *= 10;
    }
    cents = (negative ? -1 : 1) * (whole * 100 + part);
    return true;
}

int64_t DueCents(const json& line) {
    int64_t ybtye = 0, znj = 0;
    StrictCents(Text(line, "ybtye"), ybtye);
    StrictCents(Text(line, "znj"), znj);
    return ybtye + znj;
}

std::string CentsText(int64_t cents) { return MoneyText(cents * 100); }

std::string DeadlineAfter(const std::string& date) {
    int y = 0, m = 0;
    if (std::sscanf(date.c_str(), "%d-%d", &y, &m) != 2 || y < 1 || y > 9998 || m < 1 || m > 12) return {};
    if (++m > 12) m = 1, ++y;
    char out[32];
    std::snprintf(out, sizeof out, "%04d-%02d-15", y, m);
    return out;
}

namespace {

// What the ledger keeps of one agent, in TAgent::Data (so Reset forgets it).
json& Ledger(TAgent& agent) {
    json& l = agent.Data["payment"];
    if (!l.is_object())
        l = {{"agreements", json::array()}, {"nm003", json::array()}, {"nm005", json::array()},
             {"balance", nullptr},          {"lines", json::array()},  {"queued", json::array()},
             {"requestIds", json::array()}, {"next", json::array()}};
    return l;
}

json Refused(const std::string& text) { return Failure(kBadPaymentRequest, text); }

json Answered(json data) {
    json answer = Success();
    answer["data"] = std::move(data);
    return answer;
}

json MainLine(const json& filing, const std::string& sbxh, int64_t cents) {
    const std::string swjg = Text(filing, "swjgDm").empty() ? "13302000000" : Text(filing, "swjgDm");
    return {{"skzlDm", "10"},
            {"sbxh", sbxh},
            {"zsSbxh", sbxh},
            {"ybtskxh", "1"},
            {"ybtye", CentsText(cents)},
            {"znj", "0.00"},
            {"znts", "0"},
            {"sl", "0.03"},
            {"zgswjgDm", swjg},
            {"zsxmDm", "10106"},
            {"zsxmMc", "个人所得税"},
            {"zspmDm", "101060101"},
            {"zspmMc", "工资薪金所得"},
            {"skssqq", Text(filing, "skssqq")},
            {"skssqz", Text(filing, "skssqz")},
            {"jkqx", DeadlineAfter(Text(filing, "skssqz"))},
            {"skssswjgDm", swjg},
            {"skssswjgMc", "国家税务总局测试税务局"},
            {"version", "1"},
            {"paid", false}};
}

bool HasLine(const json& lines, const std::string& sbxh, const char* kind) {
    for (const json& l : lines)
        if (Text(l, "sbxh") == sbxh && Text(l, "skzlDm") == kind) return true;
    return false;
}

// Every period's filing in force with tax to pay has its main-tax line.
// The levy voucher kind of each return the desk accepts, with its name.
struct TReturnVoucherKind {
    const char* ReportCode;
    const char* Kind;
    const char* Name;
};
constexpr TReturnVoucherKind kReturnVoucherKinds[] = {
    {kYkyjReportCode, "BDA0611062", "综合所得个人所得税扣缴申报表"},
    {kFlsdReportCode, "BDA0611065", "分类所得个人所得税扣缴申报表"},
    {kFjmReportCode, "BDA0611068", "非居民个人所得税扣缴申报表"},
    {kXsgzrReportCode, "BDA0610137", "限售股转让所得扣缴个人所得税报告表"},
};

// The serial number is of a filing on the desk that a later one replaced
// (an amendment) or that was invalidated; false for one in force and for
// one the desk never had (a line seeded by hand).
bool Superseded(json& desk, const std::string& sbxh) {
    bool onDesk = false;
    for (const auto& [yblsh, filing] : desk["returns"].items()) {
        if (Text(filing, "sbxh") != sbxh) continue;
        if (InForce(desk, Text(filing, "skssqq"), Text(filing, "ywlxDm")) == yblsh) return false;
        onDesk = true;
    }
    return onDesk;
}

void SyncMainLines(TAgent& agent) {
    json& desk = Desk(agent);
    json& lines = Ledger(agent)["lines"];
    // What a replaced or invalidated filing owed and was not paid is owed no more.
    json kept = json::array();
    for (json& l : lines)
        if (l.value("paid", false) || Text(l, "skzlDm") != "10" || !Superseded(desk, Text(l, "sbxh")))
            kept.push_back(std::move(l));
    lines = std::move(kept);
    for (const auto& [period, filings] : desk["periods"].items())
        for (const TReturnVoucherKind& kind : kReturnVoucherKinds) {
            const std::string yblsh = InForce(desk, period, kind.ReportCode);
            if (yblsh.empty()) continue;
            const json& filing = desk["returns"][yblsh];
            const std::string sbxh = Text(filing, "sbxh");
            int64_t cents = 0;
            if (sbxh.empty() || !StrictCents(Text(filing, "ybtse"), cents) || cents <= 0) continue;
            if (HasLine(lines, sbxh, "10")) continue;
            json line = MainLine(filing, sbxh, cents);
            line["yzpzzlDm"] = kind.Kind;
            line["yzpzzlmc"] = kind.Name;
            lines.push_back(std::move(line));
        }
}

// A member that is a JSON text or integer, as text; false for any other.
bool SerialText(const json& v, std::string& text) {
    if (v.is_string()) text = v.get<std::string>();
    else if (v.is_number_integer()) text = v.dump();
    else return false;
    return !text.empty();
}

json Visible(const json& line) {
    json out = line;
    out.erase("paid");
    return out;
}

// ---- NM003, NM005 ----

constexpr const char* kPersonKeys[] = {"zjlxdm", "zjhm", "xm", "gjdqdm"};

json AgreementsOrBanks(const TRequest& r, TAgent& agent) {
    const json& b = r.Body;
    if (!b.contains("nsrlxDm") || b["nsrlxDm"] != "1")
        return Refused("三方协议查询请求的纳税人类型nsrlxDm应为\"1\"。");
    json answer = Success();
    if (b.contains("djxh")) {
        if (b["djxh"] != r.Djxh) return Refused("缴款银行查询的登记序号djxh与登录的扣缴义务人不一致。");
        if (b.size() != 2) return Refused("缴款银行查询只应有djxh和nsrlxDm两个字段。");
        answer["data"] = Ledger(agent)["nm003"];
        return answer;
    }
    for (const char* key : kPersonKeys)
        if (!b.contains(key) || b[key] != "")
            return Refused(std::string("三方协议查询请求的") + key + "应为空字符串。");
    answer["data"] = Ledger(agent)["agreements"];
    return answer;
}

json TaxOfficeBanks(const TRequest& r, TAgent& agent) {
    const json& b = r.Body;
    if (!b.contains("djxh") || b["djxh"] != r.Djxh)
        return Refused("缴款账户查询的登记序号djxh与登录的扣缴义务人不一致。");
    if (Text(b, "swjgDm").empty()) return Refused("缴款账户查询缺少税务机关代码swjgDm。");
    json answer = Success();
    answer["data"] = Ledger(agent)["nm005"];
    return answer;
}

// ---- NM001 ----

json Arrears(const TRequest& r, TAgent& agent) {
    const json& b = r.Body;
    if (Text(b, "nsrlxDm") != "1") return Refused("欠税查询的纳税人类型nsrlxDm应为\"1\"。");
    if (Text(b, "nsrdah") != r.Djxh) return Refused("欠税查询的纳税人档案号nsrdah与登录的扣缴义务人不一致。");
    if (!b.contains("sbxhs") || !b["sbxhs"].is_array() || b["sbxhs"].empty())
        return Refused("欠税查询的申报序号列表sbxhs应为非空数组。");
    std::set<std::string> asked;
    for (const json& v : b["sbxhs"]) {
        std::string s;
        if (!SerialText(v, s)) return Refused("欠税查询的申报序号应为字符串或整数：" + v.dump());
        asked.insert(s);
    }
    SyncMainLines(agent);
    json data = json::array();
    for (const json& line : Ledger(agent)["lines"])
        if (!line.value("paid", false) && asked.count(Text(line, "zsSbxh"))) data.push_back(Visible(line));
    json answer = Success();
    answer["data"] = std::move(data);
    return answer;
}

// ---- NM004 ----

// The agreement as the request repeats it, and the key it is seeded under.
constexpr std::pair<const char*, const char*> kAgreementFields[] = {
    {"djxh", "djxh"},         {"skssswjgdm", "skssswjgDm"}, {"sfxyh", "sfxyh"},         {"yhhbdm", "yhhbDm"},
    {"yhyywddm", "yhyywdDm"}, {"xzqhszdm", "xzqhszDm"},     {"qsyhhh", "qsyhhh"},       {"khyhhh", "khyhhh"},
    {"jkzh", "jkzh"},         {"jkzhmc", "jkzhmc"},         {"sfxyztdm", "sfxyztDm"},   {"sfxyyzxx", "sfxyyzxx"},
    {"sfxyyztgrq", "sfxyyztgRq"}, {"pkbz", "pkbz"}};

}  // namespace

const json* AgreementInForce(TAgent& agent, const std::string& sfxyh) {
    for (const json& a : Ledger(agent)["agreements"])
        if (Text(a, "sfxyh") == sfxyh && Text(a, "sfxyztDm") == "02") return &a;
    return nullptr;
}

bool Debit(TAgent& agent, int64_t cents) {
    json& balance = Ledger(agent)["balance"];
    if (balance.is_null()) return true;
    if (balance.get<int64_t>() < cents) return false;
    balance = balance.get<int64_t>() - cents;
    return true;
}

namespace {

std::string AgreementFault(const json& dto, TAgent& agent) {
    if (!dto.is_object()) return "缴款请求缺少三方协议信息sfxyInfoDTO。";
    for (const auto& [key, seeded] : kAgreementFields)
        if (!dto.contains(key) || !dto[key].is_string()) return std::string("三方协议信息缺少字段") + key + "。";
    if (dto.size() != std::size(kAgreementFields)) return "三方协议信息有多余的字段。";
    if (Text(dto, "djxh") != agent.Djxh) return "三方协议的登记序号与登录的扣缴义务人不一致。";
    const json* stored = AgreementInForce(agent, Text(dto, "sfxyh"));
    if (!stored) return "三方协议" + Text(dto, "sfxyh") + "不存在或未生效。";
    for (const auto& [key, seeded] : kAgreementFields)
        if (Text(dto, key) != Text(*stored, seeded))
            return std::string("三方协议信息") + key + "【" + Text(dto, key) + "】与登记的协议不一致。";
    return {};
}

constexpr const char* kLineFields[] = {"sbxh", "ybtskxh", "sjje", "znj", "skssswjgDm", "version"};

// The open line each item pays, in order; a fault text when one does not match.
std::string ItemsFault(const json& items, json& lines, std::vector<json*>& paid) {
    if (!items.is_array() || items.empty()) return "缴款明细kpSkDTOs应为非空数组。";
    std::set<json*> seen;
    int n = 0;
    for (const json& item : items) {
        ++n;
        const std::string at = "第" + std::to_string(n) + "条缴款明细";
        if (!item.is_object()) return at + "不是对象。";
        const std::string missing = MissingText(item, kLineFields);
        if (!missing.empty()) return at + "缺少字段" + missing + "。";
        json* line = nullptr;
        for (json& l : lines)
            if (!l.value("paid", false) && Text(l, "sbxh") == Text(item, "sbxh") &&
                Text(l, "ybtskxh") == Text(item, "ybtskxh"))
                line = &l;
        if (!line) return at + "没有对应的欠税（申报序号" + Text(item, "sbxh") + "，税款序号" + Text(item, "ybtskxh") + "）。";
        if (!seen.insert(line).second) return at + "重复缴纳同一笔欠税。";
        int64_t sjje = 0, znj = 0, ybtye = 0, due = 0;
        if (!StrictCents(Text(item, "sjje"), sjje) || !StrictCents(Text(*line, "ybtye"), ybtye) || sjje != ybtye)
            return at + "的实缴金额" + Text(item, "sjje") + "与应补退税额" + Text(*line, "ybtye") + "不一致。";
        if (!StrictCents(Text(item, "znj"), znj) || !StrictCents(Text(*line, "znj"), due) || znj != due)
            return at + "的滞纳金" + Text(item, "znj") + "与应缴滞纳金" + Text(*line, "znj") + "不一致。";
        for (const char* key : {"skssswjgDm", "version"})
            if (Text(item, key) != Text(*line, key)) return at + "的" + key + "与欠税信息不一致。";
        paid.push_back(line);
    }
    return {};
}

json UsedIdFault(json& ledger, const std::string& id) {
    for (const json& used : ledger["requestIds"])
        if (used == id) return Refused("缴款请求号requestId【" + id + "】已使用过。");
    return nullptr;
}

json Pay(const TRequest& r, TAgent& agent) {
    const json& b = r.Body;
    json& ledger = Ledger(agent);
    json& desk = Desk(agent);
    desk["djxh"] = agent.Djxh;
    if (Text(b, "dljsLx") != "2") return Refused("缴款请求的登录角色类型dljsLx应为\"2\"。");
    if (Text(b, "dljsDah") != r.Djxh) return Refused("缴款请求的登录角色档案号dljsDah与登录的扣缴义务人不一致。");
    if (Text(b, "jyqdDm") != "13") return Refused("缴款请求的交易渠道jyqdDm应为\"13\"。");
    std::string fault = AgreementFault(b.value("sfxyInfoDTO", json()), agent);
    if (!fault.empty()) return Refused(fault);
    if (!b.contains("mxList") || !b["mxList"].is_array() || b["mxList"].size() != 1 || !b["mxList"][0].is_object())
        return Refused("缴款请求的mxList应恰有一条明细。");
    const json& mx = b["mxList"][0];
    const std::string id = Text(mx, "requestId");
    if (id.empty()) return Refused("缴款请求缺少请求号requestId。");
    if (json used = UsedIdFault(ledger, id); !used.is_null()) return used;
    if (Text(mx, "nsrlxDm") != "1") return Refused("缴款明细的纳税人类型nsrlxDm应为\"1\"。");
    if (Text(mx, "nsrdah") != r.Djxh) return Refused("缴款明细的纳税人档案号nsrdah与登录的扣缴义务人不一致。");
    SyncMainLines(agent);
    std::vector<json*> lines;
    fault = ItemsFault(mx.value("kpSkDTOs", json()), ledger["lines"], lines);
    if (!fault.empty()) return Refused(fault);
    ledger["requestIds"].push_back(id);

    json scripted = nullptr;
    if (!ledger["next"].empty()) {
        scripted = ledger["next"][0];
        ledger["next"].erase(0);
    }
    json outcome = {{"sfcg", "Y"}, {"failMsg", ""}, {"sfxyKkResultList", json::array()}};
    if (Text(scripted, "outcome") == "failed") {
        outcome["sfcg"] = "N";
        outcome["failMsg"] = Text(scripted, "text").empty() ? "扣款失败。" : Text(scripted, "text");
        return Answered(json::array({outcome}));
    }
    // One result per declaration, in the order the items name them.
    std::vector<std::string> order;
    for (json* l : lines)
        if (std::find(order.begin(), order.end(), Text(*l, "zsSbxh")) == order.end()) order.push_back(Text(*l, "zsSbxh"));
    for (const std::string& declaration : order) {
        int64_t total = 0;
        json sbxhs = json::array();
        std::vector<json*> own;
        for (json* l : lines) {
            if (Text(*l, "zsSbxh") != declaration) continue;
            const int64_t due = DueCents(*l);
            total += due;
            if (std::find(sbxhs.begin(), sbxhs.end(), Text(*l, "sbxh")) == sbxhs.end()) sbxhs.push_back(Text(*l, "sbxh"));
            own.push_back(l);
        }
        json result = {{"sbxhs", sbxhs}, {"dzsphm", ""}};
        if (Text(scripted, "outcome") == "ZTBM") {
            result["code"] = "ZTBM";
            result["message"] = "扣款状态不明，请稍后查询。";
        } else if (!Debit(agent, total)) {
            result["code"] = "ERROR";
            result["message"] = "账户余额不足。";
        } else {
            for (json* l : own) (*l)["paid"] = true;
            result["code"] = "SUCCESS";
            result["message"] = "扣款成功。";
            result["dzsphm"] = NewSerial(desk, '5', Text(*own.front(), "skssqq"));
            std::string yblsh;
            if (json* filing = FindFiling(desk, "sbxh", declaration, yblsh)) SettleVouchers(desk, *filing);
        }
        outcome["sfxyKkResultList"].push_back(result);
    }
    return Answered(json::array({outcome}));
}

// ---- J026 ----

constexpr const char* kQueueFields[] = {"zzdjxh", "nsrsbh", "sfxyh", "zgswjgDm", "lrrDm", "yblsh"};

json QueuePayment(const TRequest& r, TAgent& agent) {
    const json& b = r.Body;
    json& ledger = Ledger(agent);
    const std::string missing = MissingText(b, kQueueFields);
    if (!missing.empty()) return Refused("扣款请求缺少字段" + missing + "。");
    if (Text(b, "zzdjxh") != r.Djxh) return Refused("扣款请求的登记序号zzdjxh与登录的扣缴义务人不一致。");
    for (const char* key : {"nsrsbh", "zgswjgDm", "yblsh"})
        if (Text(b, key).empty()) return Refused(std::string("扣款请求的") + key + "为空。");
    if (Text(b, "lrrDm") != "99999999999") return Refused("扣款请求的录入人代码lrrDm不合法。");
    if (!AgreementInForce(agent, Text(b, "sfxyh"))) return Refused("三方协议" + Text(b, "sfxyh") + "不存在或未生效。");
    if (!b.contains("yzpzxhGridlb") || !b["yzpzxhGridlb"].is_array() || b["yzpzxhGridlb"].empty())
        return Refused("扣款请求的yzpzxhGridlb应为非空数组。");
    json vouchers = json::array();
    for (const json& v : b["yzpzxhGridlb"]) {
        if (!v.is_object() || Text(v, "yzpzxh").empty()) return Refused("扣款请求的每条应征凭证应有yzpzxh。");
        vouchers.push_back(Text(v, "yzpzxh"));
    }
    for (const json& q : ledger["queued"])
        if (Text(q, "yblsh") == Text(b, "yblsh")) return Refused("扣款请求的流水号yblsh已使用过。");
    ledger["queued"].push_back({{"yblsh", Text(b, "yblsh")}, {"sfxyh", Text(b, "sfxyh")}, {"yzpzxhs", vouchers}});
    return Answered(json{{"yblsh", Text(b, "yblsh")}});
}

// ---- control ----

json Missing(TAgent* agent, const json& request, int& status) {
    status = request.contains("djxh") ? 404 : 400;
    return {{"error", request.contains("djxh") ? "没有这个纳税人。" : "缺少djxh。"}};
}

json BadControl(int& status, const std::string& text) {
    status = 400;
    return {{"error", text}};
}

bool ObjectsOnly(const json& list) {
    if (!list.is_array()) return false;
    for (const json& a : list)
        if (!a.is_object()) return false;
    return true;
}

json AgreementsControl(const json& request, TAgent* agent, int& status) {
    if (!agent) return Missing(agent, request, status);
    json& ledger = Ledger(*agent);
    if (!request.contains("agreements")) return {{"agreements", ledger["agreements"]}};
    if (!request["agreements"].is_array()) return BadControl(status, "agreements应为数组。");
    if (!ObjectsOnly(request["agreements"])) return BadControl(status, "每条三方协议应为JSON对象。");
    ledger["agreements"] = request["agreements"];
    return json::object();
}

json AccountsControl(const json& request, TAgent* agent, int& status) {
    if (!agent) return Missing(agent, request, status);
    json& ledger = Ledger(*agent);
    for (const char* key : {"nm003", "nm005"})
        if (request.contains(key)) {
            if (!ObjectsOnly(request[key])) return BadControl(status, std::string(key) + "应为JSON对象的数组。");
            ledger[key] = request[key];
        }
    if (request.contains("balance")) {
        int64_t cents = 0;
        if (!request["balance"].is_string() || !StrictCents(Text(request, "balance"), cents))
            return BadControl(status, "balance应为金额文本。");
        ledger["balance"] = cents;
    }
    return json::object();
}

json ArrearsControl(const json& request, TAgent* agent, int& status) {
    if (!agent) return Missing(agent, request, status);
    json& ledger = Ledger(*agent);
    json& desk = Desk(*agent);
    desk["djxh"] = agent->Djxh;
    SyncMainLines(*agent);
    if (request.contains("lines")) {
        if (!ObjectsOnly(request["lines"])) return BadControl(status, "lines应为JSON对象的数组。");
        for (const json& given : request["lines"]) {
            const std::string declaration = Text(given, "zsSbxh");
            if (declaration.empty()) return BadControl(status, "每条欠税应有zsSbxh。");
            json line = MainLine(json::object(), declaration, 0);
            int count = 0;
            for (const json& l : ledger["lines"])
                if (Text(l, "zsSbxh") == declaration) {
                    if (++count == 1) line = l;
                }
            line["skzlDm"] = "20";
            line["sbxh"] = NewSerial(desk, '4', Text(line, "skssqq").empty() ? "2000-01" : Text(line, "skssqq"));
            line["ybtskxh"] = std::to_string(count + 1);
            line["ybtye"] = "0.00";
            line["znj"] = "0.00";
            for (const auto& [k, v] : given.items()) line[k] = v;
            line["paid"] = false;
            ledger["lines"].push_back(line);
        }
    }
    json lines = json::array();
    for (const json& l : ledger["lines"]) lines.push_back(l);
    return {{"lines", lines},
            {"balance", ledger["balance"].is_null() ? json() : json(CentsText(ledger["balance"].get<int64_t>()))},
            {"queued", ledger["queued"]},
            {"requestIds", ledger["requestIds"]}};
}

json PaymentControl(const json& request, TAgent* agent, int& status) {
    if (!agent) return Missing(agent, request, status);
    const std::string outcome = Text(request, "outcome");
    if (outcome != "ZTBM" && outcome != "failed") return BadControl(status, "outcome应为\"ZTBM\"或\"failed\"。");
    Ledger(*agent)["next"].push_back({{"outcome", outcome}, {"text", Text(request, "text")}});
    return json::object();
}

}  // namespace

std::string OpenLinesFault(TAgent& agent, const json& items, std::vector<json*>& lines) {
    SyncMainLines(agent);
    return ItemsFault(items, Ledger(agent)["lines"], lines);
}

json& LedgerLines(TAgent& agent) {
    SyncMainLines(agent);
    return Ledger(agent)["lines"];
}

void PayLines(TAgent& agent, const std::vector<json*>& lines) {
    json& desk = Desk(agent);
    std::set<std::string> declarations;
    for (json* l : lines) {
        (*l)["paid"] = true;
        declarations.insert(Text(*l, "zsSbxh"));
    }
    for (const std::string& declaration : declarations) {
        std::string yblsh;
        if (json* filing = FindFiling(desk, "sbxh", declaration, yblsh)) SettleVouchers(desk, *filing);
    }
}

bool RequestIdUsed(TAgent& agent, const std::string& id) { return !UsedIdFault(Ledger(agent), id).is_null(); }

void UseRequestId(TAgent& agent, const std::string& id) { Ledger(agent)["requestIds"].push_back(id); }

void RegisterPaymentHandlers(TSimulator& sim) {
    sim.Register("NM001", Arrears);
    sim.Register("NM003", AgreementsOrBanks);
    sim.Register("NM004", Pay);
    sim.Register("NM005", TaxOfficeBanks);
    sim.Register("J026", kJsonPaymentPath, QueuePayment);
    sim.RegisterControl("agreements", AgreementsControl);
    sim.RegisterControl("accounts", AccountsControl);
    sim.RegisterControl("arrears", ArrearsControl);
    sim.RegisterControl("payment", PaymentControl);
    RegisterFilePaymentHandlers(sim);
    RegisterVoucherHandlers(sim);
    RegisterUnionPayHandlers(sim);
    RegisterThirdPayHandlers(sim);
    RegisterFeeRefundHandlers(sim);
}

bool SeedAgreements(TSimulator& sim, const std::string& djxh, const json& agreements, std::string* error) {
    return SeedPaymentControl(sim, "agreements", {{"djxh", djxh}, {"agreements", agreements}}, error);
}

bool SeedPaymentControl(TSimulator& sim, const std::string& name, const json& request, std::string* error) {
    int status = 200;
    const json answer = sim.Control(name, request, true, &status);
    if (error) *error = answer.value("error", "");
    return status == 200;
}

json PaymentLedger(TSimulator& sim, const std::string& djxh) {
    return sim.Control("arrears", {{"djxh", djxh}}, false);
}

void SeedDemoLedger(TSimulator& sim, const std::string& djxh) {
    const json agreement = {{"sfxydjuuid", "DEMO-SFXY-1"}, {"djxh", djxh},
                            {"skssswjgDm", "13302000000"}, {"sfxyh", "3302000000000001"},
                            {"yhhbDm", "102"},             {"yhhbMc", "中国工商银行"},
                            {"yhyywdDm", "102332000011"},  {"xzqhszDm", "330200"},
                            {"qsyhhh", "102332000011"},    {"khyhhh", "102332000011"},
                            {"jkzh", "3901100009000000001"}, {"jkzhmc", "宁波演示科技有限公司"},
                            {"sfxyztDm", "02"},            {"sfxyyzxx", "验证通过"},
                            {"sfxyyztgRq", "2019-01-02"},  {"pkbz", "N"},
                            {"sjtbSj", "2019-01-02 09:00:00"}};
    SeedAgreements(sim, djxh, json::array({agreement}));
    SeedPaymentControl(sim, "accounts",
                       {{"djxh", djxh},
                        {"nm003", json::array({{{"yhyywdMc", "中国工商银行宁波分行营业部"},
                                                {"jkzh", "3901100009000000001"},
                                                {"jkzhmc", "宁波演示科技有限公司"}}})},
                        {"nm005", json::array()}});
}

}  // namespace taxsim
