#include "TaxSimInvalid.h"

#include "TaxSimDeclare.h"
#include "TaxSimDesk.h"
#include "TaxSimTaxML.h"

namespace taxsim {
namespace {

constexpr const char* kInvalidFields[] = {"ywlxDm", "bmbh", "sblsh", "skssqq", "skssqz", "swjgDm"};

// The request's own faults, which the peer refuses outright; "" when none.
std::string RequestFault(const json& b, const json* filing, const char*& code) {
    code = kBadFiling;
    const std::string missing = MissingText(b, kInvalidFields);
    if (!missing.empty()) return "作废申请缺少字段" + missing + "。";
    const std::string ywlxDm = Text(b, "ywlxDm");
    if (ywlxDm != kYkyjReportCode && ywlxDm != kXsgzrReportCode && ywlxDm != kFjmReportCode) return "不支持的业务类型代码【" + ywlxDm + "】。";
    if (!filing) {
        code = kUnknownSblsh;
        return "未查询到申报流水号为" + Text(b, "sblsh") + "的申报记录。";
    }
    for (const char* f : {"ywlxDm", "skssqq", "skssqz", "bmbh", "swjgDm"})
        if (Text(b, f) != Text(*filing, f))
            return std::string("作废申请的") + f + "【" + Text(b, f) + "】与原申报【" + Text(*filing, f) + "】不一致。";
    return {};
}

// Why the office keeps the return; "" when it may go.
std::string KeptBecause(const json& desk, const std::string& yblsh, const json& filing) {
    if (Text(filing, "state") == "invalidated") return "该申报已作废。";
    if (Text(filing, "state") != "accepted") return "该申报未申报成功，无需作废。";
    if (InForce(desk, Text(filing, "skssqq"), Text(filing, "ywlxDm")) != yblsh) return "该申报已被更正申报替代，不能作废。";
    for (const json& v : filing.value("vouchers", json::array()))
        if (Text(v, "jsztDm") == "A2") return "已缴款，不能作废。";
    return {};
}

json Invalidate(const TRequest& r, TAgent& agent) {
    json& desk = Desk(agent);
    const std::string sblsh = Text(r.Body, "sblsh");
    std::string yblsh;
    json* filing = FindFiling(desk, "sblsh", sblsh, yblsh);
    const char* code = kBadFiling;
    const std::string fault = RequestFault(r.Body, filing, code);
    if (!fault.empty()) return Failure(code, fault);

    const json entry = TakeScript(desk, "ND005", yblsh);
    std::string reason = KeptBecause(desk, yblsh, *filing);
    if (Text(entry, "result") == "refused") reason = Text(entry, "text").empty() ? "作废申请被拒绝。" : Text(entry, "text");
    if (reason.empty())
        // The period is left without a return: the earlier ones it replaced
        // go with it.
        for (const json& key : desk["periods"][Text(*filing, "skssqq")]) {
            json& f = desk["returns"][key.get<std::string>()];
            if (Text(f, "state") == "accepted" && Text(f, "ywlxDm") == Text(*filing, "ywlxDm")) f["state"] = "invalidated";
        }
    return Envelope(
        {{"djxh", agent.Djxh}, {"sblsh", sblsh}, {"zfjg", reason.empty() ? "1" : "0"}, {"errorMessage", reason}},
        entry);
}

}  // namespace

void RegisterInvalidHandlers(TSimulator& sim) { sim.Register("ND005", Invalidate); }

}  // namespace taxsim
