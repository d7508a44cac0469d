#include "TaxSimFilePayment.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "TaxSimDesk.h"
#include "TaxSimPayment.h"
#include "TaxSimTaxML.h"

namespace taxsim {

TTaxMLAnswer TaxMLRefusal(const char* code, const std::string& message) {
    TTaxMLAnswer a;
    a.Code = code;
    a.Message = message;
    return a;
}

std::string XmlElement(const std::string& name, const std::string& text) {
    std::string out = "<" + name + ">";
    for (char c : text) switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    return out + "</" + name + ">";
}

namespace {

constexpr const char* kDetailFile = "YZXX.xml";
constexpr const char* kFeedbackFile = "KKFK.xml";
constexpr const char* kRequestFile = "kkqq.xml";
constexpr const char* kOperator = "99999999999";

// The members of an arrears detail line, in the order written.
constexpr const char* kDetailMembers[] = {"wysbh",  "yzpzxh", "yzpzmxxh", "ybtse",  "zsswjgDm",   "zsxmDm",
                                          "zsxmMc", "zspmDm", "zspmMc",   "sl1",    "skssqq",     "skssqz",
                                          "jkqx",   "yjse",   "skssswjgDm", "skssswjgMc"};
// The members of a voucher line in the deduction feedback, and the line
// member each is written from.
constexpr std::pair<const char*, const char*> kFeedbackMembers[] = {
    {"yzpzxh", "yzpzxh"},     {"yzpzmxxh", "yzpzmxxh"}, {"ybtse", "ybtse"},   {"skgkDm", "skgkDm"},
    {"zsswjgDm", "zsswjgDm"}, {"zspmDm", "zspmDm"},     {"zspmMc", "zspmMc"}, {"sl", "sl1"},
    {"skssqq", "skssqq"},     {"skssqz", "skssqz"}};
// The elements of kkqq.xml, each exactly once.
constexpr const char* kRequestElements[] = {"djxh", "yzpzxhGrid", "sfxyh", "zgswjgDm", "lrrDm"};

// {"returns": [{"wysbh", "sdyf", "yzpzxh", "lines", "paid", "dzsphm"}],
//  "next": [{"code", "outcome"}], "deductions": [...]} in TAgent::Data.
json& FileDesk(TAgent& agent) {
    json& d = agent.Data["filePayment"];
    if (!d.is_object()) d = {{"returns", json::array()}, {"next", json::array()}, {"deductions", json::array()}};
    return d;
}

std::string Field(const TTaxMLRequest& r, const char* name) {
    const auto it = r.Fields.find(name);
    return it == r.Fields.end() ? std::string() : it->second;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

std::string Document(const std::string& grid) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML><yzxxGrid>" + grid + "</yzxxGrid></taxML>";
}

json* FindReturn(json& desk, const char* key, const std::string& value) {
    for (json& r : desk["returns"])
        if (Text(r, key) == value) return &r;
    return nullptr;
}

std::string TakeNext(json& desk, const char* code) {
    json& next = desk["next"];
    for (auto it = next.begin(); it != next.end(); ++it)
        if (Text(*it, "code") == code) {
            const std::string outcome = Text(*it, "outcome");
            next.erase(it);
            return outcome;
        }
    return {};
}

// ---- 6043 ----

std::string DetailLine(const json& line) {
    std::string x = "<yzxxGridlb>";
    for (const char* m : kDetailMembers)
        if (line.contains(m)) x += XmlElement(m, Text(line, m));
    return x + "</yzxxGridlb>";
}

}  // namespace

json* FileReturn(TAgent& agent, const std::string& wysbh) { return FindReturn(FileDesk(agent), "wysbh", wysbh); }

TTaxMLAnswer ArrearsDetail(const TTaxMLRequest& r, TAgent& agent) {
    json& desk = FileDesk(agent);
    if (Field(r, "HAS_BODY") == "1" || !r.Files.empty())
        return TaxMLRefusal(kTaxMLBadRequest, "欠税明细查询不应携带报文数据。");
    const std::string list = Field(r, "WYSBH");
    if (list.empty()) return TaxMLRefusal(kTaxMLBadRequest, "欠税明细查询缺少申报唯一识别号WYSBH。");
    std::vector<const json*> asked;
    for (const std::string& wysbh : Split(list, ',')) {
        if (wysbh.empty()) return TaxMLRefusal(kTaxMLBadRequest, "欠税明细查询的申报唯一识别号列表中有空项。");
        const json* ret = FindReturn(desk, "wysbh", wysbh);
        if (!ret) return TaxMLRefusal(kTaxMLRefused, "申报唯一识别号【" + wysbh + "】不是本纳税人通过文件通道申报的记录。");
        if (std::find(asked.begin(), asked.end(), ret) != asked.end())
            return TaxMLRefusal(kTaxMLBadRequest, "申报唯一识别号【" + wysbh + "】重复。");
        asked.push_back(ret);
    }
    const std::string next = TakeNext(desk, "6043");
    if (next == kTaxMLBusy) return TaxMLRefusal(kTaxMLBusy, "系统繁忙，请稍后再试。");
    std::string lines;
    for (const json* ret : asked)
        if (!ret->value("paid", false))
            for (const json& line : (*ret)["lines"]) lines += DetailLine(line);
    TTaxMLAnswer a;
    if (next != "empty" && !lines.empty()) a.Files[kDetailFile] = Document(lines);
    return a;
}

namespace {

// ---- 6044 ----

struct TDeductionRequest {
    std::string Djxh, Sfxyh, Zgswjg, Lrr;
    std::vector<std::string> Vouchers;
};

// kkqq.xml as the peer reads it: "" or what is wrong with it.
std::string ReadRequest(const std::string& xml, TDeductionRequest& q) {
    pugi::xml_document doc;
    std::string reason;
    if (!LoadDocument("扣款请求文件kkqq.xml", xml, doc, reason)) return reason;
    const pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != "kkqq") return "扣款请求文件的根节点应为kkqq。";
    for (const pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        const auto known = std::find_if(std::begin(kRequestElements), std::end(kRequestElements),
                                        [&](const char* n) { return std::string(n) == child.name(); });
        if (known == std::end(kRequestElements)) return std::string("扣款请求文件有不认识的节点") + child.name() + "。";
    }
    for (const char* name : kRequestElements) {
        const auto nodes = root.children(name);
        if (std::distance(nodes.begin(), nodes.end()) != 1) return std::string("扣款请求文件应恰有一个") + name + "节点。";
    }
    q.Djxh = root.child("djxh").text().get();
    q.Sfxyh = root.child("sfxyh").text().get();
    q.Zgswjg = root.child("zgswjgDm").text().get();
    q.Lrr = root.child("lrrDm").text().get();
    for (const pugi::xml_node v : root.child("yzpzxhGrid").children()) {
        if (v.type() != pugi::node_element) continue;
        if (std::string(v.name()) != "yzpzxhGridlb") return "扣款请求文件的yzpzxhGrid只应有yzpzxhGridlb节点。";
        const std::string yzpzxh = v.child("yzpzxh").text().get();
        if (yzpzxh.empty()) return "扣款请求文件的每条yzpzxhGridlb应有应征凭证序号yzpzxh。";
        q.Vouchers.push_back(yzpzxh);
    }
    if (q.Vouchers.empty()) return "扣款请求文件没有应征凭证。";
    return {};
}

int64_t VoucherDue(const json& ret) {
    int64_t due = 0;
    for (const json& line : ret["lines"]) {
        int64_t cents = 0;
        if (StrictCents(Text(line, "ybtse"), cents)) due += cents;
    }
    return due;
}

std::string VoucherLines(const json& ret) {
    std::string x = "<szmxGrid>";
    for (const json& line : ret["lines"]) {
        x += "<szmxGridlb>";
        for (const auto& [member, from] : kFeedbackMembers) x += XmlElement(member, Text(line, from));
        x += "</szmxGridlb>";
    }
    return x + "</szmxGrid>";
}

// Pays the voucher when the balance covers it; its result in the feedback.
std::string VoucherResult(TAgent& agent, json& ret) {
    const int64_t due = VoucherDue(ret);
    std::string x = "<yzxxGridlb>";
    if (Debit(agent, due)) {
        json& desk = Desk(agent);
        desk["djxh"] = agent.Djxh;
        ret["paid"] = true;
        ret["dzsphm"] = NewSerial(desk, '6', Text(ret["lines"][0], "skssqq"));
        x += XmlElement("kkfhDm", "000") + XmlElement("kkfhmc", "扣款成功") + XmlElement("dzsphm", Text(ret, "dzsphm")) +
             XmlElement("sjse", CentsText(due));
    } else {
        x += XmlElement("kkfhDm", "002") + XmlElement("kkfhmc", "账户余额不足");
    }
    return x + VoucherLines(ret) + "</yzxxGridlb>";
}

}  // namespace

TTaxMLAnswer DeductByFile(const TTaxMLRequest& r, TAgent& agent) {
    json& desk = FileDesk(agent);
    if (r.Files.size() != 1 || !r.Files.count(kRequestFile))
        return TaxMLRefusal(kTaxMLBadRequest, "扣款请求报文应恰好包含一个文件kkqq.xml。");
    TDeductionRequest q;
    const std::string fault = ReadRequest(r.Files.at(kRequestFile), q);
    if (!fault.empty()) return TaxMLRefusal(kTaxMLBadRequest, fault);
    if (q.Djxh != r.Djxh) return TaxMLRefusal(kTaxMLRefused, "扣款请求的登记序号djxh与登录的扣缴义务人不一致。");
    const json* agreement = AgreementInForce(agent, q.Sfxyh);
    if (!agreement) return TaxMLRefusal(kTaxMLRefused, "三方协议" + q.Sfxyh + "不存在或未生效。");
    if (q.Zgswjg != Text(*agreement, "skssswjgDm"))
        return TaxMLRefusal(kTaxMLRefused, "扣款请求的主管税务机关代码zgswjgDm与三方协议不一致。");
    if (q.Lrr != kOperator) return TaxMLRefusal(kTaxMLRefused, "扣款请求的录入人代码lrrDm不合法。");
    std::vector<json*> vouchers;
    for (const std::string& yzpzxh : q.Vouchers) {
        json* ret = FindReturn(desk, "yzpzxh", yzpzxh);
        if (!ret || ret->value("paid", false))
            return TaxMLRefusal(kTaxMLRefused, "应征凭证序号【" + yzpzxh + "】没有待缴的税款。");
        if (std::find(vouchers.begin(), vouchers.end(), ret) != vouchers.end())
            return TaxMLRefusal(kTaxMLRefused, "应征凭证序号【" + yzpzxh + "】重复。");
        vouchers.push_back(ret);
    }
    desk["deductions"].push_back({{"sfxyh", q.Sfxyh}, {"yzpzxhs", q.Vouchers}});
    const std::string next = TakeNext(desk, "6044");
    std::string results;
    for (json* ret : vouchers) results += VoucherResult(agent, *ret);
    TTaxMLAnswer a;
    if (next != "nofiles") a.Files[kFeedbackFile] = Document(results);
    return a;
}

namespace {

// ---- control ----

json Bad(int& status, const std::string& text) {
    status = 400;
    return {{"error", text}};
}

bool TextsOnly(const json& object) {
    for (const auto& [k, v] : object.items())
        if (!v.is_string()) return false;
    return true;
}

// The first and the last day of "yyyymm"; false for another text.
bool PeriodDays(const std::string& sdyf, std::string& first, std::string& last) {
    int y = 0, m = 0;
    if (sdyf.size() != 6 || std::sscanf(sdyf.c_str(), "%4d%2d", &y, &m) != 2 || y < 1900 || m < 1 || m > 12)
        return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    char out[32];
    std::snprintf(out, sizeof out, "%04d-%02d-01", y, m);
    first = out;
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", y, m, days[m - 1] + (m == 2 && leap));
    last = out;
    return true;
}

json DefaultLine(const json& ret, int n, const std::string& first, const std::string& last) {
    return {{"wysbh", Text(ret, "wysbh")},    {"yzpzxh", Text(ret, "yzpzxh")},
            {"yzpzmxxh", std::to_string(n)},  {"ybtse", "0.00"},
            {"zsswjgDm", "13302000000"},      {"zsxmDm", "10106"},
            {"zsxmMc", "个人所得税"},         {"zspmDm", "101060101"},
            {"zspmMc", "工资薪金所得"},       {"sl1", "0.03"},
            {"skssqq", first},                {"skssqz", last},
            {"jkqx", DeadlineAfter(last)},    {"yjse", "0.00"},
            {"skssswjgDm", "13302000000"},    {"skssswjgMc", "国家税务总局测试税务局"},
            {"skgkDm", "0302000000"}};
}

// One seeded return with its lines over the defaults; "" or the fault.
std::string AddReturn(TAgent& agent, const json& given) {
    json& desk = FileDesk(agent);
    if (!given.is_object()) return "每条申报记录应为JSON对象。";
    const std::string wysbh = Text(given, "wysbh"), sdyf = Text(given, "sdyf");
    std::string first, last;
    if (wysbh.empty()) return "申报记录缺少wysbh。";
    if (FindReturn(desk, "wysbh", wysbh)) return "申报记录" + wysbh + "已存在。";
    if (!PeriodDays(sdyf, first, last)) return "申报记录" + wysbh + "的sdyf应为yyyymm。";
    if (!given.contains("lines") || !given["lines"].is_array() || given["lines"].empty())
        return "申报记录" + wysbh + "应有非空的lines数组。";
    json& ykyj = Desk(agent);
    ykyj["djxh"] = agent.Djxh;
    json ret = {{"wysbh", wysbh},
                {"sdyf", sdyf},
                {"yzpzxh", Text(given, "yzpzxh").empty() ? NewSerial(ykyj, '3', first) : Text(given, "yzpzxh")},
                {"lines", json::array()},
                {"paid", false},
                {"dzsphm", ""}};
    int n = 0;
    for (const json& overrides : given["lines"]) {
        if (!overrides.is_object() || !TextsOnly(overrides)) return "申报记录" + wysbh + "的每条明细应为值都是文本的对象。";
        json line = DefaultLine(ret, ++n, first, last);
        for (const auto& [k, v] : overrides.items()) line[k] = v;
        ret["lines"].push_back(line);
    }
    desk["returns"].push_back(ret);
    return {};
}

json FileReturnsControl(const json& request, TAgent* agent, int& status) {
    if (!agent) {
        status = request.contains("djxh") ? 404 : 400;
        return {{"error", request.contains("djxh") ? "没有这个纳税人。" : "缺少djxh。"}};
    }
    json& desk = FileDesk(*agent);
    if (request.contains("returns")) {
        if (!request["returns"].is_array()) return Bad(status, "returns应为数组。");
        for (const json& given : request["returns"])
            if (const std::string fault = AddReturn(*agent, given); !fault.empty()) return Bad(status, fault);
    }
    if (request.contains("next")) {
        const json& next = request["next"];
        const std::string code = Text(next, "code"), outcome = Text(next, "outcome");
        const bool known = (code == "6043" && (outcome == kTaxMLBusy || outcome == "empty")) ||
                           (code == "6044" && outcome == "nofiles");
        if (!known) return Bad(status, "next应为6043的\"9999\"或\"empty\"，或6044的\"nofiles\"。");
        desk["next"].push_back({{"code", code}, {"outcome", outcome}});
    }
    return {{"returns", desk["returns"]}, {"deductions", desk["deductions"]}};
}

}  // namespace

void RegisterFilePaymentHandlers(TSimulator& sim) {
    sim.RegisterTaxML("6043", ArrearsDetail);
    sim.RegisterTaxML("6044", DeductByFile);
    sim.RegisterControl("filereturns", FileReturnsControl);
}

}  // namespace taxsim
