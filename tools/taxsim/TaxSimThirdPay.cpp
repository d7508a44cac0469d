#include "TaxSimThirdPay.h"

#include <functional>
#include <set>
#include <vector>

#include "TaxSimDesk.h"
#include "TaxSimPages.h"
#include "TaxSimPayment.h"

namespace taxsim {
namespace {

constexpr const char* kYKYJVoucherKind = "BDA0611062";
constexpr const char* kPageFields[] = {"sbxh", "se", "znj", "skssswjgDm"};

json Refused(const std::string& text) { return Failure(kBadPaymentRequest, text); }

bool Open(const json& line) { return !line.value("paid", false); }

json Amount(const json& line, const char* key) {
    int64_t cents = 0;
    StrictCents(Text(line, key), cents);
    return double(cents) / 100;
}

json* MainLineOf(json& lines, const std::string& sbxh) {
    for (json& l : lines)
        if (Text(l, "skzlDm") == "10" && Text(l, "sbxh") == sbxh) return &l;
    return nullptr;
}

json ArrearsElement(const json& line, const json& lines) {
    const std::string kind = Text(line, "yzpzzlDm").empty() ? kYKYJVoucherKind : Text(line, "yzpzzlDm");
    json fees = json::array();
    for (const json& l : lines)
        if (Open(l) && Text(l, "skzlDm") == "20" && Text(l, "zsSbxh") == Text(line, "sbxh"))
            fees.push_back({{"zsSbxh", Text(l, "zsSbxh")}, {"znjSbxh", Text(l, "sbxh")}, {"djznjse", Amount(l, "ybtye")}});
    return {{"skssqq", Text(line, "skssqq")},
            {"skssqz", Text(line, "skssqz")},
            {"yzpzzlDm", kind},
            {"yzpzzlmc", !Text(line, "yzpzzlmc").empty()     ? Text(line, "yzpzzlmc")
                         : kind == kYKYJVoucherKind ? "综合所得个人所得税扣缴申报表"
                                                    : "个人所得税扣缴申报表"},
            {"ybtse", Amount(line, "ybtye")},
            {"ybtye", Amount(line, "ybtye")},
            {"xnZnj", Amount(line, "znj")},
            {"jkqx", Text(line, "jkqx")},
            {"skssswjgDm", Text(line, "skssswjgDm")},
            {"skssswjgmc", Text(line, "skssswjgMc")},
            {"skgkDm", "2330200000"},
            {"skgkmc", "国家金库测试中心支库"},
            {"djzclxDm", "173"},
            {"djzclxmc", "私营有限责任公司"},
            {"sbxh", Text(line, "sbxh")},
            {"sbbStZnjDjskDTOs", fees}};
}

json OpenArrears(const TRequest& r, TAgent& agent) {
    if (!r.Body.is_object() || !r.Body.contains("sbxhs") || !r.Body["sbxhs"].is_array())
        return Refused("欠税明细查询的申报序号列表sbxhs应为数组。");
    json& lines = LedgerLines(agent);
    json data = json::array();
    for (const json& l : lines)
        if (Open(l) && Text(l, "skzlDm") == "10") data.push_back(ArrearsElement(l, lines));
    json answer = Success();
    answer["data"] = std::move(data);
    return answer;
}

// The open line the element names, checked as the page pays it; the fault
// text, or "".
std::string PageLineFault(const json& element, json& lines, json*& line) {
    for (const char* key : kPageFields)
        if (!element.contains(key) || !element[key].is_string())
            return std::string("缴款明细的") + key + "应为文本。";
    const std::string sbxh = Text(element, "sbxh");
    line = nullptr;
    for (json& l : lines)
        if (Open(l) && Text(l, "sbxh") == sbxh && (Text(l, "skzlDm") == "10" || Text(l, "skzlDm") == "20")) line = &l;
    if (!line) return "申报序号" + sbxh + "没有未缴的欠税。";
    const bool lateFee = Text(*line, "skzlDm") == "20";
    int64_t se = 0, znj = 0, ybtye = 0, owedZnj = 0;
    StrictCents(Text(*line, "ybtye"), ybtye);
    StrictCents(lateFee ? std::string("0") : Text(*line, "znj"), owedZnj);
    if (!StrictCents(Text(element, "se"), se) || se != ybtye) return "申报序号" + sbxh + "的税款se与欠税不符。";
    if (!StrictCents(Text(element, "znj"), znj) || znj != owedZnj || Text(element, "znj").find('.') == std::string::npos)
        return "申报序号" + sbxh + "的滞纳金znj与欠税不符。";
    const json* main = lateFee ? MainLineOf(lines, Text(*line, "zsSbxh")) : line;
    if (!main || Text(element, "skssswjgDm") != Text(*main, "skssswjgDm"))
        return "申报序号" + sbxh + "的税款所属税务机关skssswjgDm与欠税不符。";
    return {};
}

std::string Sign(const std::string& djxh, const std::string& dataId) {
    return std::to_string(std::hash<std::string>()(djxh + "|" + dataId));
}

json& ThirdPay(TAgent& agent) {
    json& t = agent.Data["thirdpay"];
    if (!t.is_object()) t = {{"pages", json::object()}, {"next", 1}};
    return t;
}

json PaymentPage(const TRequest& r, TAgent& agent) {
    if (!r.Body.is_array() || r.Body.empty()) return Refused("缴款明细应为非空数组。");
    json& lines = LedgerLines(agent);
    std::vector<json*> named;
    json page = json::array();
    for (const json& element : r.Body) {
        json* line = nullptr;
        const std::string fault = element.is_object() ? PageLineFault(element, lines, line) : "缴款明细应为对象。";
        if (!fault.empty()) return Refused(fault);
        for (const json* n : named)
            if (n == line) return Refused("申报序号" + Text(*line, "sbxh") + "重复。");
        named.push_back(line);
        page.push_back({{"sbxh", Text(*line, "sbxh")}, {"skzlDm", Text(*line, "skzlDm")}});
    }
    json& t = ThirdPay(agent);
    const std::string dataId = "TP" + agent.Djxh + "-" + std::to_string(t["next"].get<int>());
    t["next"] = t["next"].get<int>() + 1;
    t["pages"][dataId] = {{"sign", Sign(agent.Djxh, dataId)}, {"lines", page}};
    const auto host = r.Headers.find("host");
    const std::string base = host == r.Headers.end() ? "http://127.0.0.1" : "http://" + host->second;
    json answer = Success();
    answer["data"] = {{"dataId", dataId},
                      {"appId", kThirdPayAppId},
                      {"sign", Sign(agent.Djxh, dataId)},
                      {"url", base + kPagesPath + "thirdpay"}};
    return answer;
}

// The platform's page: the parameters of an answered NM018 pay its lines.
std::string ThirdPayPage(const json& fields, std::map<std::string, TAgent>& agents, int& status) {
    const std::string dataId = Text(fields, "dataId");
    for (auto& [djxh, agent] : agents) {
        json& pages = ThirdPay(agent)["pages"];
        if (!pages.contains(dataId)) continue;
        if (Text(fields, "appId") != kThirdPayAppId || Text(fields, "sign") != Text(pages[dataId], "sign")) {
            status = 403;
            return PageHtml("缴款", "签名校验失败。");
        }
        json& lines = LedgerLines(agent);
        std::vector<json*> paying;
        for (const json& named : pages[dataId]["lines"])
            for (json& l : lines)
                if (Open(l) && Text(l, "sbxh") == Text(named, "sbxh") && Text(l, "skzlDm") == Text(named, "skzlDm"))
                    paying.push_back(&l);
        if (paying.size() != pages[dataId]["lines"].size()) {
            status = 409;
            return PageHtml("缴款", "欠税已缴纳或已变化。");
        }
        PayLines(agent, paying);
        pages.erase(dataId);
        return PageHtml("缴款", "缴款成功。");
    }
    status = 404;
    return PageHtml("缴款", "没有该缴款页面。");
}

}  // namespace

void RegisterThirdPayHandlers(TSimulator& sim) {
    sim.Register("NM016", OpenArrears);
    sim.Register("NM018", PaymentPage);
    sim.RegisterPage("thirdpay", ThirdPayPage);
}

}  // namespace taxsim
