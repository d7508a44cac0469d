#include "TaxSimPaymentResult.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "TaxSimDeclare.h"
#include "TaxSimDesk.h"
#include "TaxSimTaxML.h"

namespace taxsim {
namespace {

constexpr const char* kPaymentFields[] = {"nsrlxDm", "btzdwdjxh", "nsrdah", "sbxh"};

const std::map<std::string, std::string>& VoucherStates() {
    static const std::map<std::string, std::string> m{{"paid", "A2"}, {"unpaid", "A1"}, {"unknown", "X9"}};
    return m;
}

// "123.45" (as the filing keeps its totals) in hundredths.
int64_t Cents(const std::string& money) {
    const size_t dot = money.find('.');
    const bool negative = !money.empty() && money[0] == '-';
    const int64_t whole = std::llabs(std::strtoll(money.substr(0, dot).c_str(), nullptr, 10));
    const std::string decimals = dot == std::string::npos ? "00" : (money.substr(dot + 1) + "00").substr(0, 2);
    const int64_t part = std::strtoll(decimals.c_str(), nullptr, 10);
    return (negative ? -1 : 1) * (whole * 100 + part);
}

std::string CentsText(int64_t cents) { return MoneyText(cents * 100); }

// The filing's vouchers: the states given, the amount shared among them
// (the last takes what the shares leave).
json Vouchers(json& desk, const json& filing, const std::vector<std::string>& states) {
    json list = json::array();
    const int64_t total = std::max<int64_t>(0, Cents(Text(filing, "ybtse")));
    const int64_t n = int64_t(states.size());
    for (int64_t i = 0; i < n; ++i) {
        const int64_t share = i + 1 < n ? total / n : total - total / n * (n - 1);
        list.push_back({{"yzpzxh", NewSerial(desk, '3', Text(filing, "skssqq"))},
                        {"se", CentsText(share)},
                        {"jsztDm", states[size_t(i)]}});
    }
    return list;
}

// A filing with tax to pay starts with one unpaid voucher of the whole amount.
void EnsureVouchers(json& desk, json& filing) {
    if (filing.contains("vouchers")) return;
    filing["vouchers"] = Vouchers(desk, filing, Cents(Text(filing, "ybtse")) > 0 ? std::vector<std::string>{"A1"}
                                                                               : std::vector<std::string>{});
}

std::string RequestFault(const TRequest& r, const json* filing) {
    const std::string missing = MissingText(r.Body, kPaymentFields);
    if (!missing.empty()) return "缴款结果查询缺少字段" + missing + "。";
    if (Text(r.Body, "nsrlxDm") != "1") return "纳税人类型代码nsrlxDm【" + Text(r.Body, "nsrlxDm") + "】不合法。";
    // The UnionPay form names the requester itself as "nsrlx" "1".
    if (r.Body.contains("nsrlx")) {
        if (Text(r.Body, "nsrlx") != "1") return "纳税人类型nsrlx【" + Text(r.Body, "nsrlx") + "】不合法。";
        if (Text(r.Body, "btzdwdjxh") != r.Djxh) return "银联缴款结果查询的btzdwdjxh应为登录的扣缴义务人的登记序号。";
    } else if (!Text(r.Body, "btzdwdjxh").empty()) {
        return "被投资单位登记序号btzdwdjxh应为空。";
    }
    if (Text(r.Body, "nsrdah") != r.Djxh)
        return "纳税人档案号【" + Text(r.Body, "nsrdah") + "】与登录的扣缴义务人【" + r.Djxh + "】不一致。";
    if (!filing) return "未查询到申报序号为" + Text(r.Body, "sbxh") + "的申报记录。";
    return {};
}

json PaymentResult(const TRequest& r, TAgent& agent) {
    json& desk = Desk(agent);
    desk["djxh"] = agent.Djxh;
    const std::string sbxh = Text(r.Body, "sbxh");
    std::string yblsh;
    json* filing = FindFiling(desk, "sbxh", sbxh, yblsh);
    const std::string fault = RequestFault(r, filing);
    if (!fault.empty()) return Failure(filing ? kBadFiling : kUnknownSblsh, fault);

    const json entry = TakeScript(desk, "NM002", yblsh);
    if (Text(entry, "result") == "refused")
        return Failure(kBadFiling, Text(entry, "text").empty() ? "缴款结果查询失败。" : Text(entry, "text"));
    if (!entry.is_null() && entry.contains("vouchers")) {
        std::vector<std::string> states;
        for (const json& v : entry["vouchers"]) states.push_back(VoucherStates().at(v.get<std::string>()));
        (*filing)["vouchers"] = Vouchers(desk, *filing, states);
    }
    EnsureVouchers(desk, *filing);
    int64_t left = Cents(Text(*filing, "ybtse"));
    for (const json& v : (*filing)["vouchers"])
        if (Text(v, "jsztDm") == "A2") left -= Cents(Text(v, "se"));
    return Envelope({{"sbxh", sbxh}, {"ybtye", CentsText(left)}, {"spList", (*filing)["vouchers"]}}, entry);
}

json AcceptedReturnControl(const json& request, TAgent* agent, int& status) {
    const std::string sbxh = Text(request, "sbxh"), skssqq = Text(request, "skssqq");
    if (!agent || sbxh.empty() || skssqq.empty() || Cents(Text(request, "ybtse")) <= 0) {
        status = 400;
        return {{"error", "应给出djxh、sbxh、skssqq和大于0的ybtse。"}};
    }
    json& desk = Desk(*agent);
    desk["djxh"] = agent->Djxh;
    const std::string yblsh = "ACCEPTED-" + sbxh;
    desk["returns"][yblsh] = {{"sbxh", sbxh},
                              {"ybtse", Text(request, "ybtse")},
                              {"skssqq", skssqq},
                              {"skssqz", skssqq.substr(0, 8) + "28"},
                              {"ywlxDm", Text(request, "ywlxDm").empty() ? kYkyjReportCode : Text(request, "ywlxDm")},
                              {"state", "accepted"}};
    desk["periods"][skssqq].push_back(yblsh);
    return json::object();
}

}  // namespace

void SettleVouchers(json& desk, json& filing) {
    EnsureVouchers(desk, filing);
    for (json& v : filing["vouchers"])
        if (Text(v, "jsztDm") == "A1") v["jsztDm"] = "A2";
}

bool ValidVouchers(const json& vouchers) {
    if (!vouchers.is_array()) return false;
    for (const json& v : vouchers)
        if (!v.is_string() || !VoucherStates().count(v.get<std::string>())) return false;
    return true;
}

void RegisterPaymentResultHandlers(TSimulator& sim) {
    sim.Register("NM002", PaymentResult);
    sim.RegisterControl("acceptedreturn", AcceptedReturnControl);
}

}  // namespace taxsim
