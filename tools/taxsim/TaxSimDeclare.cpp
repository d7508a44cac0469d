#include "TaxSimDeclare.h"

#include <algorithm>

#include "TaxSimDesk.h"
#include "TaxSimInvalid.h"
#include "TaxSimPackage.h"
#include "TaxSimPaymentResult.h"
#include "TaxSimPeriodLedger.h"
#include "TaxSimTaxML.h"

namespace taxsim {
namespace {

constexpr const char* kProcessingText = "申报正在处理中，请稍后再获取反馈。";

json Rejected(const char* code, const std::string& text) {
    return {{"type", "ERROR"}, {"errorCode", code}, {"errorMessage", text}, {"reason", text}};
}

constexpr const char* kFilingFields[] = {"yblsh", "djxh",  "nsrsbh", "sblx",   "ysblsh", "bmbh",
                                         "ywbw",  "skssqq", "skssqz", "swjgDm", "ywlxDm"};
constexpr const char* kRequiredFields[] = {"yblsh", "djxh", "nsrsbh", "sblx", "ywbw", "skssqq", "skssqz", "ywlxDm"};

// The request's own faults, which the peer refuses at once; "" when none.
std::string RequestFault(const json& b, const TRequest& r, const json& desk, const char*& code) {
    code = kBadFiling;
    for (const char* f : kFilingFields)
        if (!b.contains(f) || !b[f].is_string()) return std::string("申报请求缺少字段") + f + "。";
    for (const char* f : kRequiredFields)
        if (Text(b, f).empty()) return std::string("申报请求的字段") + f + "为空。";
    const std::string djxh = Text(b, "djxh"), sblx = Text(b, "sblx");
    if (djxh != r.Djxh) {
        code = kOtherAgent;
        return "申报请求的登记序号【" + djxh + "】与登录的扣缴义务人【" + r.Djxh + "】不一致。";
    }
    if (Text(b, "ywlxDm") != kYkyjReportCode && Text(b, "ywlxDm") != kXsgzrReportCode &&
        Text(b, "ywlxDm") != kFjmReportCode && Text(b, "ywlxDm") != kFlsdReportCode)
        return "不支持的业务类型代码【" + Text(b, "ywlxDm") + "】。";
    if (sblx != "0" && sblx != "1") return "申报类型sblx【" + sblx + "】不合法。";
    if (sblx == "1" && Text(b, "ysblsh").empty()) return "更正申报缺少原申报流水号ysblsh。";
    if (!IsMonthPeriod(Text(b, "skssqq"), Text(b, "skssqz")))
        return "所属期【" + Text(b, "skssqq") + "至" + Text(b, "skssqz") + "】不是一个完整的自然月。";
    if (desk["returns"].contains(Text(b, "yblsh"))) {
        code = kDuplicateYblsh;
        return "流水号重复：" + Text(b, "yblsh");
    }
    return {};
}

bool IsXsgzr(const json& b) { return Text(b, "ywlxDm") == kXsgzrReportCode; }
bool IsFjm(const std::string& ywlxDm) { return ywlxDm == kFjmReportCode; }
bool IsFlsd(const std::string& ywlxDm) { return ywlxDm == kFlsdReportCode; }

// The return's main document: the YKYJ main form, the XSGZR return or the
// non-resident return.
const char* MainFile(const std::string& ywlxDm) {
    if (IsFlsd(ywlxDm)) return kFlsdMainFile;
    return ywlxDm == kXsgzrReportCode ? kXsgzrReturnFile : IsFjm(ywlxDm) ? kFjmMainFile : kMainFormFile;
}

bool IsPackageFile(const std::string& ywlxDm, const std::string& name) {
    if (ywlxDm == kXsgzrReportCode) return name == kXsgzrReturnFile || name == kCertificateFile;
    if (IsFjm(ywlxDm)) return name == kFjmMainFile || IsFjmScheduleFile(name);
    if (IsFlsd(ywlxDm)) return name == kFlsdMainFile || IsFlsdScheduleFile(name);
    return name == kMainFormFile || IsScheduleFile(name);
}

// The package's files; "" when they can be read.
std::string PackageFault(const std::string& ywbw, const std::string& ywlxDm, std::map<std::string, std::string>& files) {
    std::string zip, error;
    if (!Base64Decode(ywbw, zip)) return "申报报文ywbw不是合法的Base64编码。";
    if (!UnzipPackage(zip, files, error)) return error;
    for (const auto& [name, content] : files) {
        if (!IsPackageFile(ywlxDm, name))
            return "申报压缩包中有不认识的文件：" + (IsValidUtf8(name) ? name : std::string("（非UTF-8编码的文件名）"));
    }
    if (!files.count(MainFile(ywlxDm))) return std::string("申报压缩包中缺少主表") + MainFile(ywlxDm) + "。";
    return {};
}

// The XSGZR return and its certificate request as the peer checks them.
std::string XsgzrDocumentFault(const TFilingKeys& keys, const std::map<std::string, std::string>& files,
                               json& filing) {
    TXsgzrFacts facts;
    std::string reason;
    if (!CheckXsgzrReturn(files.at(kXsgzrReturnFile), keys, facts, reason)) return reason;
    filing["rows"] = facts.Rows;
    filing["ybtse"] = MoneyText(facts.Kjse);
    filing["sfxyjk"] = facts.Kjse > 0 ? "Y" : "N";
    const auto certificate = files.find(kCertificateFile);
    if (certificate != files.end()) {
        size_t lines = 0;
        if (!CheckCertificate(certificate->second, keys, facts, lines, reason)) return reason;
        filing["schedules"][kCertificateFile] = lines;
    }
    return {};
}

// The non-resident return and its schedules.
std::string FjmDocumentFault(const TFilingKeys& keys, const std::map<std::string, std::string>& files, json& filing) {
    TFjmFacts facts;
    std::string reason;
    if (!CheckFjmReturn(files.at(kFjmMainFile), keys, facts, reason)) return reason;
    filing["rows"] = facts.Rows;
    filing["ybtse"] = MoneyText(facts.Ybtse);
    filing["sfxyjk"] = facts.Ybtse > 0 ? "Y" : "N";
    for (const auto& [name, xml] : files) {
        if (name == kFjmMainFile) continue;
        size_t rows = 0;
        if (!CheckFjmSchedule(name, xml, rows, reason)) return reason;
        filing["schedules"][name] = rows;
    }
    return {};
}

// The classified-income return's main document.
std::string FlsdDocumentFault(const TFilingKeys& keys, const std::map<std::string, std::string>& files, json& filing) {
    TFjmFacts facts;
    std::string reason;
    if (!CheckFlsdReturn(files.at(kFlsdMainFile), keys, facts, reason)) return reason;
    if (!files.count(kFlsdReliefFile)) return std::string("申报压缩包中缺少减免事项附表") + kFlsdReliefFile + "。";
    filing["rows"] = facts.Rows;
    filing["ybtse"] = MoneyText(facts.Ybtse);
    filing["sfxyjk"] = facts.Ybtse > 0 ? "Y" : "N";
    for (const auto& [name, xml] : files) {
        if (name == kFlsdMainFile) continue;
        size_t rows = 0;
        if (!CheckFlsdSchedule(name, xml, rows, reason)) return reason;
        filing["schedules"][name] = rows;
    }
    return {};
}

// The documents as the peer checks them, then the period's rules.
std::string DocumentFault(const json& b, const std::map<std::string, std::string>& files, const json& desk,
                          json& filing) {
    const TFilingKeys keys{Text(b, "djxh"), Text(b, "nsrsbh"), Text(b, "sblx"),
                           Text(b, "bmbh"), Text(b, "skssqq"), Text(b, "skssqz")};
    const std::string ywlxDm = Text(b, "ywlxDm");
    std::string reason;
    if (IsFjm(ywlxDm)) {
        reason = FjmDocumentFault(keys, files, filing);
        if (!reason.empty()) return reason;
    } else if (IsFlsd(ywlxDm)) {
        reason = FlsdDocumentFault(keys, files, filing);
        if (!reason.empty()) return reason;
    } else if (IsXsgzr(b)) {
        reason = XsgzrDocumentFault(keys, files, filing);
        if (!reason.empty()) return reason;
    } else {
        TMainFormFacts facts;
        if (!CheckMainForm(files.at(kMainFormFile), keys, facts, reason)) return reason;
        filing["rows"] = facts.Rows;
        filing["summaryRows"] = facts.SummaryRows;
        filing["ybtse"] = MoneyText(facts.Ybtse);
        filing["sfxyjk"] = facts.Ybtse > 0 ? "Y" : "N";
        for (const auto& [name, xml] : files) {
            if (name == kMainFormFile) continue;
            size_t rows = 0;
            if (!CheckSchedule(name, xml, rows, reason)) return reason;
            filing["schedules"][name] = rows;
        }
    }
    const bool filed = !InForce(desk, keys.Skssqq, ywlxDm).empty();
    if (keys.Sblx == "0" && filed) return "该所属期已申报成功，不能重复申报；如需修改请做更正申报。";
    if (keys.Sblx == "1" && !filed) return "该所属期没有申报成功的记录，不能做更正申报。";
    return {};
}

json FileReturn(const TRequest& r, TAgent& agent, const TDeclareOptions& options) {
    json& desk = Desk(agent);
    desk["djxh"] = agent.Djxh;
    const json& b = r.Body;
    const std::string yblsh = Text(b, "yblsh");
    const json entry = TakeScript(desk, "ND002", yblsh);
    if (!entry.is_null()) {
        const std::string text = Text(entry, "text").empty() ? "申报请求被拒绝。" : Text(entry, "text");
        return Text(entry, "result") == "failed" ? Failure(kHandlerFault, text) : Rejected(kBadFiling, text);
    }
    const char* code = kBadFiling;
    std::string fault = RequestFault(b, r, desk, code);
    if (!fault.empty()) return Rejected(code, fault);
    std::map<std::string, std::string> files;
    fault = PackageFault(Text(b, "ywbw"), Text(b, "ywlxDm"), files);
    if (!fault.empty()) return Rejected(kBadPackage, fault);

    const std::string skssqq = Text(b, "skssqq");
    json filing = json::object();
    for (const char* f : kFilingFields)
        if (std::string_view(f) != "ywbw") filing[f] = Text(b, f);
    filing["schedules"] = json::object();
    filing["ybtse"] = "0.00";
    filing["sfxyjk"] = "N";
    const std::string reason = DocumentFault(b, files, desk, filing);
    if (reason.empty()) OweOnlyTheDifference(desk, filing, yblsh);
    filing["state"] = reason.empty() ? "accepted" : "refused";
    filing["reason"] = reason;
    filing["sblsh"] = NewSerial(desk, '1', skssqq);
    filing["sbxh"] = reason.empty() ? NewSerial(desk, '2', skssqq) : "";
    filing["pollsLeft"] = std::max(0, options.FeedbackPolls);
    json& kept = filing["files"] = json::object();
    // Only text that a JSON answer can carry is kept for reading back.
    for (const auto& [name, xml] : files) kept[name] = IsValidUtf8(xml) ? xml : std::string();
    desk["returns"][yblsh] = std::move(filing);
    desk["periods"][skssqq].push_back(yblsh);

    return Envelope({{"djxh", agent.Djxh},
                     {"yblsh", yblsh},
                     {"ywlxDm", Text(b, "ywlxDm")},
                     {"skssqq", skssqq},
                     {"skssqz", Text(b, "skssqz")}},
                    nullptr);
}

json Feedback(const TRequest& r, TAgent& agent) {
    json& desk = Desk(agent);
    const std::string djxh = Text(r.Body, "djxh"), yblsh = Text(r.Body, "yblsh");
    if (djxh.empty() || yblsh.empty()) return Failure(kBadFiling, "获取反馈请求缺少djxh或yblsh。");
    if (djxh != r.Djxh)
        return Failure(kOtherAgent, "获取反馈请求的登记序号【" + djxh + "】与登录的扣缴义务人【" + r.Djxh + "】不一致。");
    const auto found = desk["returns"].find(yblsh);
    if (found == desk["returns"].end())
        return Envelope({{"djxh", djxh}, {"yblsh", yblsh}}, nullptr, kFilingFailed,
                        "未查询到流水号为" + yblsh + "的申报记录，申报失败，请重新申报。");
    json& filing = *found;
    const json entry = TakeScript(desk, "ND003", yblsh);
    const std::string result = entry.is_null() ? std::string() : Text(entry, "result");
    // The office still working the filing in, or looking in the wrong
    // place: it says it holds none, and keeps it.
    if (result == "unknown")
        return Envelope({{"djxh", djxh}, {"yblsh", yblsh}}, nullptr, kFilingFailed,
                        "未查询到流水号为" + yblsh + "的申报记录，申报失败，请重新申报。");
    bool processing = result == "processing";
    // A decided answer ends the waiting.
    if (!result.empty() && !processing) filing["pollsLeft"] = 0;
    if (result == "accepted") {
        filing["state"] = "accepted";
        filing["reason"] = "";
        if (Text(filing, "sbxh").empty()) filing["sbxh"] = NewSerial(desk, '2', Text(filing, "skssqq"));
        if (!filing.contains("tax")) OweOnlyTheDifference(desk, filing, yblsh);
    } else if (result == "refused" || result == "failed") {
        filing["state"] = result;
        filing["reason"] = Text(entry, "text").empty() ? "申报失败。" : Text(entry, "text");
    } else if (entry.is_null() && filing["pollsLeft"].get<int>() > 0) {
        filing["pollsLeft"] = filing["pollsLeft"].get<int>() - 1;
        processing = true;
    }

    const std::string state = Text(filing, "state");
    json data{{"djxh", djxh},
              {"yblsh", yblsh},
              {"sblsh", filing["sblsh"]},
              {"ywlxDm", filing["ywlxDm"]},
              {"skssqq", filing["skssqq"]},
              {"skssqz", filing["skssqz"]}};
    if (processing) {
        data["sbjg"] = "2";
        data["fkxx"] = kProcessingText;
    } else if (state == "accepted") {
        const bool due = Text(filing, "sfxyjk") == "Y";
        data["sbjg"] = "1";
        data["fkxx"] = AcceptedText(filing);
        data["sbxh"] = filing["sbxh"];
        data["sfxyjk"] = due ? "Y" : "N";
    } else {
        data["sbjg"] = "0";
        data["fkxx"] = filing["reason"];
        data["sbxh"] = "";
        data["sfxyjk"] = "N";
    }
    if (processing) return Envelope(std::move(data), entry, kStillProcessing, kProcessingText);
    if (state == "failed") return Envelope(std::move(data), entry, kFilingFailed, Text(filing, "reason"));
    return Envelope(std::move(data), entry);
}

// ND004 of a period instead of a serial: the return of the period and
// business type in force, sbjlzt "0" with empty serials when none is.
json PeriodRecheck(const TRequest& r, json& desk) {
    const std::string skssqq = Text(r.Body, "skssqq"), skssqz = Text(r.Body, "skssqz"), ywlxDm = Text(r.Body, "ywlxDm");
    if (!IsMonthPeriod(skssqq, skssqz) || ywlxDm.empty())
        return Failure(kBadFiling, "申报状态查询请求的所属期或业务类型不合法。");
    json data{{"djxh", r.Djxh}, {"bmbh", Text(r.Body, "bmbh")}, {"sblsh", ""},     {"yblsh", ""},
              {"sbjlzt", "0"},  {"ywlxDm", ywlxDm},             {"skssqq", skssqq}, {"skssqz", skssqz},
              {"sbxh", ""},     {"ybtse", "0.00"},              {"sfxyjk", "N"}};
    const std::string yblsh = InForce(desk, skssqq, ywlxDm);
    if (!yblsh.empty()) {
        const json& filing = desk["returns"][yblsh];
        data["sblsh"] = filing["sblsh"];
        data["yblsh"] = yblsh;
        data["sbjlzt"] = "1";
        data["sbxh"] = filing["sbxh"];
        data["ybtse"] = filing["ybtse"];
        data["sfxyjk"] = filing["sfxyjk"];
    }
    return Envelope(std::move(data), TakeScript(desk, "ND004", yblsh));
}

json Recheck(const TRequest& r, TAgent& agent) {
    json& desk = Desk(agent);
    const std::string djxh = Text(r.Body, "djxh"), sblsh = Text(r.Body, "sblsh");
    if (djxh == r.Djxh && !r.Body.contains("sblsh") && r.Body.contains("skssqq")) return PeriodRecheck(r, desk);
    if (djxh.empty() || sblsh.empty() || !r.Body.contains("bmbh") || !r.Body["bmbh"].is_string())
        return Failure(kBadFiling, "申报状态查询请求缺少djxh、bmbh或sblsh。");
    if (djxh != r.Djxh)
        return Failure(kOtherAgent, "申报状态查询请求的登记序号【" + djxh + "】与登录的扣缴义务人【" + r.Djxh + "】不一致。");
    for (auto& [yblsh, filing] : desk["returns"].items()) {
        if (Text(filing, "sblsh") != sblsh) continue;
        const json entry = TakeScript(desk, "ND004", yblsh);
        const std::string state = Text(filing, "state");
        const bool inForce = InForce(desk, Text(filing, "skssqq"), Text(filing, "ywlxDm")) == yblsh;
        std::string sbjlzt = state == "invalidated" ? "3" : state != "accepted" ? "0" : inForce ? "1" : "2";
        if (!entry.is_null() && !Text(entry, "sbjlzt").empty()) sbjlzt = Text(entry, "sbjlzt");
        return Envelope({{"djxh", djxh},
                         {"bmbh", Text(r.Body, "bmbh")},
                         {"sblsh", sblsh},
                         {"yblsh", yblsh},
                         {"sbjlzt", sbjlzt},
                         {"ywlxDm", filing["ywlxDm"]},
                         {"skssqq", filing["skssqq"]},
                         {"skssqz", filing["skssqz"]},
                         {"sbxh", filing["sbxh"]}},
                        entry);
    }
    return Failure(kUnknownSblsh, "未查询到申报流水号为" + sblsh + "的申报记录。");
}

// ---- control ----

const std::map<std::string, std::vector<std::string>>& ScriptResults() {
    static const std::map<std::string, std::vector<std::string>> m{
        {"ND002", {"refused", "failed"}},
        {"ND003", {"accepted", "refused", "failed", "processing", "unknown"}},
        {"ND004", {}},  // the entry gives sbjlzt
        // Without a result the entry only changes the answer (and, for
        // NM002, may give vouchers).
        {"ND005", {"", "refused"}},
        {"NM002", {"", "refused"}},
    };
    return m;
}

json Next(const json& request, TAgent* agent, int& status) {
    const auto bad = [&](const std::string& text) {
        status = 400;
        return json{{"error", text}};
    };
    if (!agent) return bad("缺少djxh。");
    json entry = request;
    entry.erase("djxh");
    if (Text(entry, "code").empty()) entry["code"] = "ND003";
    const auto results = ScriptResults().find(Text(entry, "code"));
    if (results == ScriptResults().end()) return bad("不支持的业务代码：" + Text(entry, "code"));
    const std::string result = Text(entry, "result");
    const auto& allowed = results->second;
    if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), result) == allowed.end())
        return bad("业务" + Text(entry, "code") + "不支持的结果：" + result);
    if (entry.contains("polls") && !entry["polls"].is_number_integer()) return bad("polls应为整数。");
    for (const char* k : {"data", "answer"})
        if (entry.contains(k) && !entry[k].is_object()) return bad(std::string(k) + "应为JSON对象。");
    if (entry.contains("vouchers") && !ValidVouchers(entry["vouchers"]))
        return bad("vouchers应为paid、unpaid或unknown组成的数组。");
    const int polls = result == "processing" ? entry.value("polls", 1) : 1;
    if (polls < 1 || polls > 1000) return bad("polls应在1到1000之间。");
    json& script = Desk(*agent)["script"];
    for (int i = 0; i < polls; ++i) script.push_back(entry);
    return json::object();
}

json FiledJson(const json& request, TAgent* agent, int& status) {
    const std::string yblsh = Text(request, "yblsh"), skssqq = Text(request, "skssqq");
    const std::string ywlxDm = Text(request, "ywlxDm");
    json* filing = nullptr;
    if (agent) {
        json& desk = Desk(*agent);
        std::string key = yblsh;
        // The period's latest filing, of the business type when one is named.
        if (key.empty() && desk["periods"].contains(skssqq))
            for (const json& k : desk["periods"][skssqq])
                if (ywlxDm.empty() || Text(desk["returns"][k.get<std::string>()], "ywlxDm") == ywlxDm)
                    key = k.get<std::string>();
        if (!key.empty() && desk["returns"].contains(key)) filing = &desk["returns"][key];
    }
    if (!filing) {
        status = 404;
        return {{"error", "没有找到该申报。"}};
    }
    json j = *filing;
    j.erase("files");
    const json& files = (*filing)["files"];
    const std::string kind = Text(*filing, "ywlxDm");
    const bool xsgzr = kind == kXsgzrReportCode;
    const char* main = MainFile(kind);
    j["mainForm"] = !files.contains(main) ? json::object()
                    : xsgzr               ? XsgzrReturnJson(files[main].get<std::string>())
                    : IsFjm(kind)         ? FjmReturnJson(files[main].get<std::string>())
                    : IsFlsd(kind)        ? FlsdReturnJson(files[main].get<std::string>())
                                          : MainFormJson(files[main].get<std::string>());
    j["schedules"] = json::object();
    for (const auto& [name, xml] : files.items()) {
        if (name == main) continue;
        j["schedules"][name] = xsgzr           ? CertificateJson(xml.get<std::string>())
                               : IsFjm(kind)   ? FjmScheduleJson(name, xml.get<std::string>())
                               : IsFlsd(kind)  ? FlsdScheduleJson(name, xml.get<std::string>())
                                               : ScheduleJson(name, xml.get<std::string>());
    }
    return j;
}

}  // namespace

void RegisterDeclareHandlers(TSimulator& sim, const TDeclareOptions& options) {
    sim.Register("ND002", [options](const TRequest& r, TAgent& a) { return FileReturn(r, a, options); });
    sim.Register("ND003", Feedback);
    sim.Register("ND004", Recheck);
    RegisterInvalidHandlers(sim);
    RegisterPaymentResultHandlers(sim);
    sim.RegisterControl("next", Next);
    sim.RegisterControl("filed", FiledJson);
}

bool ScriptNext(TSimulator& sim, const json& entry, std::string* error) {
    int status = 200;
    const json answer = sim.Control("next", entry, true, &status);
    if (error) *error = answer.value("error", "");
    return status == 200;
}

json Filed(TSimulator& sim, const std::string& djxh, const std::string& key, const std::string& value) {
    int status = 200;
    json answer = sim.Control("filed", {{"djxh", djxh}, {key, value}}, false, &status);
    return status == 200 ? answer : json();
}

}  // namespace taxsim
