#include "TaxSimCertificates.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "TaxSimDesk.h"
#include "TaxSimPayment.h"

namespace taxsim {

namespace {

constexpr const char* kQueryFields[] = {"nsrlxDm", "nsrdah", "dzsphm", "kjrqq", "kjrqz",
                                        "skssqq",  "skssqz", "jkrqq",  "jkrqz"};
constexpr const char* kDefaultKind = "BDA0611062";

std::string Today() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char out[16];
    std::strftime(out, sizeof out, "%Y-%m-%d", &tm);
    return out;
}

json& Seeded(TAgent& agent) {
    json& s = agent.Data["certificates"];
    if (!s.is_array()) s = json::array();
    return s;
}

// The ledger line of a cloud voucher's key "sbxh/ybtskxh"; null when gone.
const json* LedgerLine(TAgent& agent, const std::string& key) {
    const json& lines = agent.Data["payment"]["lines"];
    if (!lines.is_array()) return nullptr;
    for (const json& l : lines)
        if (Text(l, "sbxh") + "/" + Text(l, "ybtskxh") == key) return &l;
    return nullptr;
}

// A cloud voucher as a certificate, with its period and lines (members of
// the certificate answer's case) kept for the handlers.
json CertificateOf(TAgent& agent, const json& v) {
    std::string from, to;
    json kinds = json::array();
    for (const json& key : v.value("keys", json::array())) {
        const json* line = LedgerLine(agent, key.get<std::string>());
        if (!line) continue;
        const std::string kind = Text(*line, "yzpzzlDm").empty() ? kDefaultKind : Text(*line, "yzpzzlDm");
        if (std::find(kinds.begin(), kinds.end(), json{{"yzpzzlDm", kind}}) == kinds.end())
            kinds.push_back({{"yzpzzlDm", kind}});
        if (from.empty() || Text(*line, "skssqq") < from) from = Text(*line, "skssqq");
        to = std::max(to, Text(*line, "skssqz"));
    }
    const bool paid = v.value("paid", false), cancelled = v.value("cancelled", false);
    json lines = json::array();
    for (const json& l : v["lines"]) lines.push_back({{"zsxmmc", l["zsxmMc"]}, {"zspmmc", l["zspmMc"]}, {"sjje", l["sjje"]}});
    return {{"dzsphm", Text(v, "dzsphm")},
            {"spXjqx", v["lines"].empty() ? "" : Text(v["lines"][0], "jkqx")},
            {"sjzje", Text(v, "yjse")},
            {"kjrq", Today()},
            {"jkrq", paid ? Today() : "null"},
            {"jkzt", cancelled ? "03" : paid ? "02" : "01"},
            {"skjnfs", "1"},
            {"yzpzzlDTOS", kinds},
            {"skssqq", from},
            {"skssqz", to},
            {"lines", lines}};
}

// Every certificate of the agent: its cloud vouchers, then those seeded.
std::vector<json> Certificates(TAgent& agent) {
    std::vector<json> out;
    const json& vouchers = agent.Data["bankVouchers"]["vouchers"];
    if (vouchers.is_array())
        for (const json& v : vouchers)
            if (Text(v, "channel") == "cloud") out.push_back(CertificateOf(agent, v));
    for (const json& c : Seeded(agent)) out.push_back(c);
    return out;
}

json Visible(const json& certificate) {
    json out = certificate;
    for (const char* internal : {"skssqq", "skssqz", "lines"}) out.erase(internal);
    return out;
}

bool InPeriod(const json& c, const std::string& from, const std::string& to) {
    return (from.empty() || Text(c, "skssqz").empty() || Text(c, "skssqz") >= from) &&
           (to.empty() || Text(c, "skssqq").empty() || Text(c, "skssqq") <= to);
}

std::string RequesterFault(const TRequest& r) {
    if (!r.Body.is_object()) return "请求应为JSON对象。";
    if (Text(r.Body, "nsrlxDm") != "1") return "纳税人类型nsrlxDm应为\"1\"。";
    if (Text(r.Body, "nsrdah") != r.Djxh) return "纳税人档案号nsrdah与登录的扣缴义务人不一致。";
    return {};
}

}  // namespace

json ListCertificates(const TRequest& r, TAgent& agent) {
    for (const char* key : kQueryFields)
        if (!r.Body.is_object() || !r.Body.contains(key) || !r.Body[key].is_string())
            return Failure(kBadPaymentRequest, std::string("缴税凭证查询缺少文本字段") + key + "。");
    const std::string fault = RequesterFault(r);
    if (!fault.empty()) return Failure(kBadPaymentRequest, "缴税凭证查询的" + fault);
    const std::string number = Text(r.Body, "dzsphm");
    json data = json::array();
    for (const json& c : Certificates(agent))
        if (InPeriod(c, Text(r.Body, "skssqq"), Text(r.Body, "skssqz")) && (number.empty() || Text(c, "dzsphm") == number))
            data.push_back(Visible(c));
    json answer = Success();
    answer["data"] = data;
    return answer;
}

json FetchCertificateVoucher(const TRequest& r, TAgent& agent) {
    if (!r.Body.is_object() || !r.Body.contains("dzsphm") || !r.Body["dzsphm"].is_string())
        return Failure(kBadPaymentRequest, "缴税凭证下载缺少文本字段dzsphm。");
    const std::string fault = RequesterFault(r);
    if (!fault.empty()) return Failure(kBadPaymentRequest, "缴税凭证下载的" + fault);
    const std::string number = Text(r.Body, "dzsphm");
    for (const json& c : Certificates(agent)) {
        if (Text(c, "dzsphm") != number) continue;
        json answer = Success();
        const json lines = c.value("lines", json());
        answer["data"] = lines.is_array() ? json{{"dzsphm", number}, {"spXjqx", Text(c, "spXjqx")}, {"spMxDTOS", lines}}
                                          : json("null");
        return answer;
    }
    return Failure(kBadPaymentRequest, "电子税票号码【" + number + "】不是本纳税人的缴税凭证。");
}

namespace {

json CertificatesControl(const json& request, TAgent* agent, int& status) {
    if (!agent) {
        status = request.contains("djxh") ? 404 : 400;
        return {{"error", request.contains("djxh") ? "没有这个纳税人。" : "缺少djxh。"}};
    }
    if (request.contains("certificates")) {
        if (!request["certificates"].is_array()) {
            status = 400;
            return {{"error", "certificates应为JSON对象的数组。"}};
        }
        for (const json& c : request["certificates"]) {
            if (!c.is_object() || Text(c, "dzsphm").empty()) {
                status = 400;
                return {{"error", "每张缴税凭证应有dzsphm。"}};
            }
            Seeded(*agent).push_back(c);
        }
    }
    json list = json::array();
    for (const json& c : Certificates(*agent)) list.push_back(Visible(c));
    return {{"certificates", list}};
}

}  // namespace

void RegisterCertificateHandlers(TSimulator& sim) {
    sim.Register("NA012", ListCertificates);
    sim.Register("NA013", FetchCertificateVoucher);
    sim.RegisterControl("certificates", CertificatesControl);
}

}  // namespace taxsim
