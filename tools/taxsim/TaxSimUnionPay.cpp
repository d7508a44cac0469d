#include "TaxSimUnionPay.h"

#include <cmath>

#include "TaxSimPayment.h"
#include "TaxSimScjyPay.h"
#include "TaxSimVouchers.h"
#include "TaxSimPages.h"

namespace taxsim {
namespace {

constexpr const char* kBankFields[] = {"yhhbDm", "yhyywdDm", "yhzh"};

json Refused(const std::string& text) { return Failure(kBadPaymentRequest, text); }

std::string Text(const json& o, const char* key) {
    const auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// "12.50" of a JSON number with at most two decimals; false for anything else.
bool NumberText(const json& v, std::string& text) {
    if (!v.is_number()) return false;
    const double cents = v.get<double>() * 100;
    if (std::fabs(cents - std::round(cents)) > 1e-6) return false;
    text = CentsText(int64_t(std::llround(cents)));
    return true;
}

// The items with their amounts as the ledger writes them; a fault text when
// an amount is no number.
std::string AsLedgerItems(const json& items, json& out) {
    if (!items.is_array() || items.empty()) return "缴款明细kpSkDTOs应为非空数组。";
    out = json::array();
    for (const json& item : items) {
        if (!item.is_object()) return "缴款明细应为对象。";
        json copy = item;
        for (const char* key : {"sjje", "znj"}) {
            std::string text;
            if (!item.contains(key) || !NumberText(item[key], text))
                return std::string("缴款明细的") + key + "应为最多两位小数的数字。";
            copy[key] = text;
        }
        out.push_back(copy);
    }
    return {};
}

json& UnionPay(TAgent& agent) {
    json& u = agent.Data["unionpay"];
    if (!u.is_object()) u = {{"pages", json::object()}, {"locked", false}};
    return u;
}

json PayPage(const TRequest& r, TAgent& agent) {
    const json& b = r.Body;
    const std::string id = Text(b, "requestId");
    if (id.empty()) return Refused("银联缴款请求缺少请求号requestId。");
    if (RequestIdUsed(agent, id)) return Refused("银联缴款请求号requestId已使用。");
    if (Text(b, "nsrdah") != r.Djxh) return Refused("银联缴款请求的纳税人档案号nsrdah与登录的扣缴义务人不一致。");
    if (Text(b, "nsrMc").empty()) return Refused("银联缴款请求缺少纳税人名称nsrMc。");
    if (const json& u = UnionPay(agent); u.contains("nsrmc") && Text(b, "nsrMc") != Text(u, "nsrmc"))
        return Refused("银联缴款请求的纳税人名称nsrMc与登录的扣缴义务人不一致。");
    if (Text(b, "jyqdDm") != "13") return Refused("银联缴款请求的交易渠道jyqdDm应为\"13\"。");
    for (const char* key : kBankFields)
        if (!b.contains(key) || b[key] != "") return Refused(std::string("银联缴款请求的") + key + "应为空文本。");
    if (Text(b, "nsrlxDm") != "1") return Refused("银联缴款请求的纳税人类型nsrlxDm应为\"1\"。");
    json items;
    std::string fault = AsLedgerItems(b.value("kpSkDTOs", json()), items);
    if (!fault.empty()) return Refused(fault);
    if (UnionPay(agent)["locked"].get<bool>())
        return Failure("LW_WBJR_KP_UNION_PAY_LOCKED", "银联端已锁定。");
    std::vector<json*> lines;
    fault = OpenLinesFault(agent, items, lines);
    if (!fault.empty()) {
        // A line that is no longer open was paid.
        for (const json& item : items)
            if (std::vector<json*> one; !OpenLinesFault(agent, json::array({item}), one).empty())
                return Failure("LW_WBJR_KP_PAYED", "该笔记录已缴款成功。");
        return Refused(fault);
    }
    for (const json* l : lines)
        if (CloudVoucherOut(agent, Text(*l, "sbxh"), Text(*l, "ybtskxh")))
            return Failure("LW_WBJR_KP_EXISTS_SP", "已开具银行端缴款凭证。");
    UseRequestId(agent, id);
    const std::string content = "YL" + id;
    UnionPay(agent)["pages"][content] = items;
    json answer = Success();
    answer["data"] = content;
    return answer;
}

// Pays the open lines the content text's page names; the fault text, or "".
std::string PayPageLines(TAgent& agent, const std::string& content) {
    json& u = UnionPay(agent);
    std::vector<json*> lines;
    const std::string fault = OpenLinesFault(agent, u["pages"][content], lines);
    if (!fault.empty()) return fault;
    PayLines(agent, lines);
    u["pages"].erase(content);
    return {};
}

// {"djxh", "content"}: the visit of the page pays its lines; {"djxh",
// "locked": true|false} locks the UnionPay side; {"djxh", "nsrmc"} is the
// agent's registered name, which a payment request must then carry.
json UnionPayControl(const json& request, TAgent* agent, int& status) {
    if (!agent) {
        status = 404;
        return {{"error", "未知的登记序号。"}};
    }
    json& u = UnionPay(*agent);
    if (request.contains("nsrmc")) {
        u["nsrmc"] = Text(request, "nsrmc");
        return json::object();
    }
    if (request.contains("locked")) {
        u["locked"] = request["locked"] == true || request["locked"] == "true";
        return json::object();
    }
    const std::string content = Text(request, "content");
    if (!u["pages"].contains(content)) {
        status = 404;
        return {{"error", "没有该银联缴款页面。"}};
    }
    const std::string fault = PayPageLines(*agent, content);
    if (!fault.empty()) {
        status = 409;
        return {{"error", fault}};
    }
    return json::object();
}

// GET /pages/unionpay?content=...: the UnionPay page as the payer sees it
// after paying.
std::string UnionPayPage(const json& fields, std::map<std::string, TAgent>& agents, int& status) {
    const std::string content = Text(fields, "content");
    for (auto& [djxh, agent] : agents) {
        if (!UnionPay(agent)["pages"].contains(content)) continue;
        const std::string fault = PayPageLines(agent, content);
        if (fault.empty()) return PageHtml("银联缴款", "缴款成功。");
        status = 409;
        return PageHtml("银联缴款", fault);
    }
    for (auto& [djxh, agent] : agents) {
        std::string fault;
        if (!PayScjyUnionPayPage(agent, content, fault)) continue;
        if (fault.empty()) return PageHtml("银联缴款", "缴款成功。");
        status = 409;
        return PageHtml("银联缴款", fault);
    }
    status = 404;
    return PageHtml("银联缴款", "没有该银联缴款页面。");
}

}  // namespace

void RegisterUnionPayHandlers(TSimulator& sim) {
    sim.Register("NR010", PayPage);
    sim.RegisterControl("unionpay", UnionPayControl);
    sim.RegisterPage("unionpay", UnionPayPage);
}

}  // namespace taxsim
