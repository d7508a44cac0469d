#include "TaxSimFeeRefund.h"

#include <algorithm>
#include <set>

#include "TaxSimDesk.h"
#include "TaxSimPayment.h"

namespace taxsim {
namespace {

json& Refund(TAgent& agent) {
    json& f = agent.Data["feerefund"];
    if (!f.is_object())
        f = {{"statements", json::array()}, {"accounts", json::array()}, {"processing", false},
             {"requestIds", json::array()}};
    return f;
}

json Refused(const std::string& text) { return Failure(kBadPaymentRequest, text); }

std::string AgentFault(const TRequest& r) {
    if (Text(r.Body, "nsrlxDm") != "1") return "纳税人类型nsrlxDm应为\"1\"。";
    if (Text(r.Body, "nsrdah") != r.Djxh) return "纳税人档案号nsrdah与登录的扣缴义务人不一致。";
    return {};
}

json* Statement(TAgent& agent, const std::string& bh) {
    for (json& s : Refund(agent)["statements"])
        if (Text(s, "bh") == bh && !bh.empty()) return &s;
    return nullptr;
}

json Visible(const json& statement) {
    json out = statement;
    out.erase("cancel");
    return out;
}

json Statements(const TRequest& r, TAgent& agent) {
    const std::string fault = AgentFault(r);
    if (!fault.empty()) return Refused(fault);
    if (!r.Body.contains("nd") || Text(r.Body, "nd") != "") return Refused("年度nd应为空文本。");
    json& f = Refund(agent);
    json answer = Success();
    if (f["processing"].get<bool>()) {
        answer["errorCode"] = kStillProcessing;
        return answer;
    }
    if (f["statements"].empty()) {
        answer["data"] = "null";
        return answer;
    }
    json list = json::array();
    for (const json& s : f["statements"]) list.push_back(Visible(s));
    answer["data"] = {{"jbdbhList", list}, {"qyYhzhxxList", f["accounts"]}};
    return answer;
}

bool HasAccount(TAgent& agent, const json& b) {
    for (const json& a : Refund(agent)["accounts"])
        if (Text(a, "yhhbDm") == Text(b, "yhhbDm") && Text(a, "yhyywdDm") == Text(b, "yhyywdDm") &&
            Text(a, "yhzh") == Text(b, "yhzh"))
            return true;
    return false;
}

std::string VouchersFault(const json& statement, const json& vouchers) {
    if (!vouchers.is_array() || vouchers.empty()) return "电子税票号码dzsphms应为非空数组。";
    for (const json& v : vouchers) {
        if (!v.is_string()) return "电子税票号码应为文本。";
        const json& rows = statement.value("fhhdDTOList", json::array());
        if (std::none_of(rows.begin(), rows.end(), [&](const json& row) { return Text(row, "hideDzsphm") == v; }))
            return "电子税票号码" + v.get<std::string>() + "不在结报单中。";
    }
    if (std::set<json>(vouchers.begin(), vouchers.end()).size() != vouchers.size()) return "电子税票号码重复。";
    return {};
}

json ConfirmStatement(const TRequest& r, TAgent& agent) {
    const json& b = r.Body;
    std::string fault = AgentFault(r);
    if (!fault.empty()) return Refused(fault);
    json* s = Statement(agent, Text(b, "bh"));
    if (!s) return Refused("结报单编号bh不存在。");
    if (Text(b, "sxftsxh") != Text(*s, "sxftsxh")) return Refused("手续费退税序号sxftsxh与结报单不符。");
    if (Text(b, "skssswjgDm").empty()) return Refused("税款所属税务机关代码skssswjgDm为空。");
    json& f = Refund(agent);
    const std::string id = Text(b, "requestId");
    if (id.empty() || std::find(f["requestIds"].begin(), f["requestIds"].end(), id) != f["requestIds"].end())
        return Refused("请求号requestId为空或已使用。");
    if (!HasAccount(agent, b)) return Refused("选择的银行、网点和账号不是纳税人的账户。");
    fault = VouchersFault(*s, b.value("dzsphms", json()));
    if (!fault.empty()) return Refused(fault);
    f["requestIds"].push_back(id);
    if (Text(*s, "qrbz") == "Y") return Failure("LC_SXFTS_HAVE_QR", "结报单已确认。");
    (*s)["qrbz"] = "Y";
    return Success();
}

json CancelStatement(const TRequest& r, TAgent& agent) {
    const std::string fault = AgentFault(r);
    if (!fault.empty()) return Refused(fault);
    json* s = Statement(agent, Text(r.Body, "bh"));
    if (!s || Text(r.Body, "sxftsxh") != Text(*s, "sxftsxh"))
        return Failure("LC_SXFTS_DATA_NOTEXITS", "手续费退税数据不存在。");
    if (!Text(*s, "cancel").empty()) return Failure(Text(*s, "cancel"), "不能撤销。");
    if (Text(*s, "qrbz") != "Y") return Failure("LC_SXFTS_DATA_YCXQR", "已撤销确认。");
    (*s)["qrbz"] = "N";
    return Success();
}

json Control(const json& request, TAgent* agent, int& status) {
    if (!agent) {
        status = 404;
        return {{"error", "未知的登记序号。"}};
    }
    json& f = Refund(*agent);
    if (request.contains("statements")) f["statements"] = request["statements"];
    if (request.contains("qyYhzhxxList")) f["accounts"] = request["qyYhzhxxList"];
    if (request.contains("processing")) f["processing"] = request["processing"] == true;
    json list = json::array();
    for (const json& s : f["statements"]) list.push_back(s);
    return {{"statements", list}};
}

}  // namespace

void SeedDemoFeeRefund(TSimulator& sim, const std::string& djxh) {
    // Noon in China, so that every time zone reads the same day: 2025-01-01
    // to 2025-12-31.
    constexpr int64_t kNoon = 12 * 3600 * 1000LL;
    constexpr int64_t kFrom = 1735660800000LL + kNoon, kTo = 1767110400000LL + kNoon;
    struct TDemo {
        const char *Voucher, *Item, *Amount;
        int64_t Entered;
    };
    static const TDemo demo[] = {
        {"333026250100012345", "工资薪金所得", "12695.74", 1739548800000LL},
        {"333026250200023456", "工资薪金所得", "11820.36", 1742140800000LL},
        {"333026250300034567", "劳务报酬所得", "2790.00", 1744819200000LL},
    };
    json rows = json::array();
    for (const TDemo& d : demo)
        rows.push_back({{"ypzzlDm", "000001"},      {"ypzzlmc", "电子缴税付款凭证"}, {"hideDzsphm", d.Voucher},
                        {"dzsphm", d.Voucher},      {"zsxmDm", "10106"},             {"zsxmmc", "个人所得税"},
                        {"zspmmc", d.Item},         {"sjtje", d.Amount},             {"skssswjgDm", "13302000000"},
                        {"skssswjgmc", "国家税务总局测试税务局"}, {"zgswskfjmc", "国家税务总局测试税务局第一税务所"},
                        {"rtkrq", d.Entered + kNoon},      {"tf", false}});
    const json statement = {{"bh", "SXFJB20250001"}, {"qrbz", "N"},   {"sqztDm", "06"},
                            {"jbrqq", kFrom},        {"jbrqz", kTo},  {"skssswjgDm", "13302000000"},
                            {"sxftsxh", "SXFTS-DEMO-1"}, {"fhhdDTOList", rows}};
    const json account = {{"yhhbDm", "102"},          {"yhMc", "中国工商银行"}, {"yhzh", "3901100009000000001"},
                          {"yhyywdDm", "102332000011"}, {"yhyywdMc", "中国工商银行宁波分行营业部"},
                          {"yhzhmc", "宁波演示科技有限公司"}};
    sim.Control("feerefund", {{"djxh", djxh}, {"statements", json::array({statement})}, {"qyYhzhxxList", json::array({account})}},
                true);
}

void RegisterFeeRefundHandlers(TSimulator& sim) {
    sim.Register("NM011", Statements);
    sim.Register("NM012", ConfirmStatement);
    sim.Register("NM013", CancelStatement);
    sim.RegisterControl("feerefund", Control);
}

}  // namespace taxsim
