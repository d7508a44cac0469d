#include "TaxSimVouchers.h"

#include "TaxSimCertificates.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "TaxSimDesk.h"
#include "TaxSimLevyItems.h"
#include "TaxSimFilePayment.h"
#include "TaxSimPayment.h"
#include "TaxSimTaxML.h"

namespace taxsim {

namespace {

constexpr const char* kCapitalDigits[] = {"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};

// 1..9999 without the zeros in front.
std::string CapitalSection(int64_t n) {
    static const char* const place[] = {"仟", "佰", "拾", ""};
    std::string out;
    bool zero = false;
    for (int i = 0, unit = 1000; i < 4; ++i, unit /= 10) {
        const int d = int(n / unit % 10);
        if (d == 0) {
            zero = !out.empty();
            continue;
        }
        if (zero) out += kCapitalDigits[0];
        zero = false;
        out += std::string(kCapitalDigits[d]) + place[i];
    }
    return out;
}

// A positive integer: 亿 and 万 split it, a gap of zeros is said once.
std::string CapitalInteger(int64_t n) {
    for (const auto& [unit, name] : {std::pair<int64_t, const char*>{100000000, "亿"}, {10000, "万"}}) {
        if (n < unit) continue;
        const int64_t rest = n % unit;
        std::string out = CapitalInteger(n / unit) + name;
        if (rest == 0) return out;
        return out + (rest < unit / 10 ? kCapitalDigits[0] : "") + CapitalInteger(rest);
    }
    return CapitalSection(n);
}

}  // namespace

std::string CapitalAmount(int64_t cents) {
    if (cents <= 0) return "零元整";
    const int64_t yuan = cents / 100;
    const int jiao = int(cents / 10 % 10), fen = int(cents % 10);
    std::string out = yuan > 0 ? CapitalInteger(yuan) + "元" : "";
    if (jiao) out += std::string(kCapitalDigits[jiao]) + "角";
    else if (fen && yuan > 0) out += kCapitalDigits[0];
    return fen ? out + kCapitalDigits[fen] + "分" : out + "整";
}

namespace {

constexpr const char* kRequestFile = "SKCX.xml";
constexpr const char* kAnswerFile = "JKXX.xml";
constexpr const char* kRequestElements[] = {"djxh", "swjgdm", "nsrsbh", "wysbh"};
constexpr const char* kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

// {"vouchers": [...], "requests": [SKCX.xml...], "next": [...], "seq": n}
// in TAgent::Data.
json& VoucherDesk(TAgent& agent) {
    json& d = agent.Data["bankVouchers"];
    if (!d.is_object()) d = {{"vouchers", json::array()}, {"requests", json::array()}, {"next", json::array()}, {"seq", 0}};
    return d;
}

std::string NewVoucherNumber(json& desk) {
    const int n = desk["seq"].get<int>() + 1;
    desk["seq"] = n;
    char out[32];
    std::snprintf(out, sizeof out, "3%019d", n);
    return out;
}

void PutLE(std::string& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b += char((v >> (8 * i)) & 0xFF);
}

// A 24-bit bitmap of 21 by 21 cells drawn from the number: a picture the
// client can decode and print.
std::string Bitmap(const std::string& number) {
    constexpr int side = 21, rowBytes = (side * 3 + 3) / 4 * 4;
    std::string b = "BM";
    PutLE(b, 54 + rowBytes * side, 4);
    PutLE(b, 0, 4);
    PutLE(b, 54, 4);
    PutLE(b, 40, 4);
    PutLE(b, side, 4);
    PutLE(b, side, 4);
    PutLE(b, 1, 2);
    PutLE(b, 24, 2);
    for (int i = 0; i < 6; ++i) PutLE(b, 0, 4);
    uint32_t h = 2166136261u;
    for (char c : number) h = (h ^ uint8_t(c)) * 16777619u;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            h = h * 1103515245u + 12345u;
            const char v = (h >> 16) & 1 ? char(0) : char(0xFF);
            b += v, b += v, b += v;
        }
        b.append(rowBytes - side * 3, '\0');
    }
    return b;
}

std::string Base64(const std::string& bytes) {
    static const char* const t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = uint8_t(bytes[i]) << 16 | uint8_t(bytes[i + 1]) << 8 | uint8_t(bytes[i + 2]);
        for (int k = 18; k >= 0; k -= 6) out += t[(v >> k) & 63];
    }
    if (i < bytes.size()) {
        const uint32_t v = uint8_t(bytes[i]) << 16 | (i + 1 < bytes.size() ? uint8_t(bytes[i + 1]) << 8 : 0);
        out += t[(v >> 18) & 63];
        out += t[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? t[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

json* FindVoucher(json& desk, const std::string& dzsphm) {
    for (json& v : desk["vouchers"])
        if (Text(v, "dzsphm") == dzsphm && !v.value("cancelled", false)) return &v;
    return nullptr;
}

// "" when the voucher of that number may be cancelled by the requester.
std::string CancelFault(json& desk, const std::string& dzsphm) {
    json* v = FindVoucher(desk, dzsphm);
    if (!v) return "电子税票号码【" + dzsphm + "】不是本纳税人已开具的银行端缴税凭证。";
    if (v->value("paid", false)) return "电子税票号码【" + dzsphm + "】已缴款，不能作废。";
    (*v)["cancelled"] = true;
    return {};
}

// ---- 6060 ----

// SKCX.xml as the peer reads it: "" or what is wrong with it.
std::string ReadRequest(const std::string& xml, std::map<std::string, std::string>& values) {
    pugi::xml_document doc;
    std::string reason;
    if (!LoadDocument("缴款凭证查询文件SKCX.xml", xml, doc, reason)) return reason;
    const pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != "taxML") return "缴款凭证查询文件的根节点应为taxML。";
    if (std::string(root.attribute("xmlns").value()) != kTaxMLNamespace)
        return "缴款凭证查询文件的默认命名空间应为" + std::string(kTaxMLNamespace) + "。";
    if (std::string(root.attribute("xmlns:xsi").value()) != kXsiNamespace) return "缴款凭证查询文件缺少xsi命名空间。";
    if (std::string(root.attribute("xsi:type").value()) != "HXZGZS10007Request")
        return "缴款凭证查询文件的xsi:type应为HXZGZS10007Request。";
    const std::string location = root.attribute("xsi:schemaLocation").value();
    if (location.find(kVoucherRequestSchema) == std::string::npos)
        return std::string("缴款凭证查询文件的xsi:schemaLocation应指向") + kVoucherRequestSchema + "。";
    for (const pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::find_if(std::begin(kRequestElements), std::end(kRequestElements),
                         [&](const char* n) { return std::string(n) == child.name(); }) == std::end(kRequestElements))
            return std::string("缴款凭证查询文件有不认识的节点") + child.name() + "。";
    }
    for (const char* name : kRequestElements) {
        const auto nodes = root.children(name);
        if (std::distance(nodes.begin(), nodes.end()) != 1) return std::string("缴款凭证查询文件应恰有一个") + name + "节点。";
        values[name] = root.child(name).text().get();
    }
    return {};
}

// The vouchers of a return, issued at the first request.
std::vector<json*> IssueFileVouchers(json& desk, json& ret) {
    std::vector<json*> out;
    for (json& v : desk["vouchers"])
        if (Text(v, "wysbh") == Text(ret, "wysbh") && !v.value("cancelled", false)) out.push_back(&v);
    if (!out.empty()) return out;
    std::vector<std::string> groups;
    for (const json& line : ret["lines"]) {
        const std::string g = Text(line, "pzxh").empty() ? "1" : Text(line, "pzxh");
        if (std::find(groups.begin(), groups.end(), g) == groups.end()) groups.push_back(g);
    }
    for (const std::string& g : groups) {
        json v = {{"dzsphm", NewVoucherNumber(desk)}, {"channel", "file"}, {"wysbh", Text(ret, "wysbh")},
                  {"lines", json::array()}, {"paid", false}, {"cancelled", false}};
        int64_t total = 0;
        for (const json& line : ret["lines"]) {
            if ((Text(line, "pzxh").empty() ? "1" : Text(line, "pzxh")) != g) continue;
            int64_t cents = 0;
            StrictCents(Text(line, "ybtse"), cents);
            total += cents;
            v["lines"].push_back({{"zsxmMc", Text(line, "zsxmMc")}, {"zspmMc", Text(line, "zspmMc")},
                                  {"sjje", CentsText(cents)}, {"jkqx", Text(line, "jkqx")}});
        }
        v["yjse"] = CentsText(total);
        v["cents"] = total;
        desk["vouchers"].push_back(v);
    }
    for (json& v : desk["vouchers"])
        if (Text(v, "wysbh") == Text(ret, "wysbh") && !v.value("cancelled", false)) out.push_back(&v);
    return out;
}

std::string VoucherElement(const json& v) {
    std::string x = "<jkxxGridlb>" + XmlElement("dzsphm", Text(v, "dzsphm")) +
                    XmlElement("jkqx", v["lines"].empty() ? "" : Text(v["lines"][0], "jkqx")) +
                    XmlElement("cnyjse", CapitalAmount(v.value("cents", int64_t(0)))) + XmlElement("yjse", Text(v, "yjse")) +
                    XmlElement("qrCode", Base64(Bitmap(Text(v, "dzsphm")))) + "<szxxGrid>";
    for (const json& line : v["lines"])
        x += "<szxxGridlb>" + XmlElement("zsxmMc", Text(line, "zsxmMc")) + XmlElement("zspmMc", Text(line, "zspmMc")) +
             XmlElement("sjje", Text(line, "sjje")) + "</szxxGridlb>";
    return x + "</szxxGrid></jkxxGridlb>";
}

std::string TakeNext(json& desk) {
    json& next = desk["next"];
    if (next.empty()) return {};
    const std::string outcome = next[0].get<std::string>();
    next.erase(0);
    return outcome;
}

}  // namespace

TTaxMLAnswer IssueVouchersByFile(const TTaxMLRequest& r, TAgent& agent) {
    json& desk = VoucherDesk(agent);
    if (r.Files.size() != 1 || !r.Files.count(kRequestFile))
        return TaxMLRefusal(kTaxMLBadRequest, "缴款凭证查询报文应恰好包含一个文件SKCX.xml。");
    desk["requests"].push_back(r.Files.at(kRequestFile));
    std::map<std::string, std::string> q;
    const std::string fault = ReadRequest(r.Files.at(kRequestFile), q);
    if (!fault.empty()) return TaxMLRefusal(kTaxMLBadRequest, fault);
    if (q["djxh"] != r.Djxh) return TaxMLRefusal(kTaxMLRefused, "缴款凭证查询的登记序号djxh与登录的扣缴义务人不一致。");
    const auto sender = r.Fields.find("SENDER");
    if (sender == r.Fields.end() || q["nsrsbh"] != sender->second)
        return TaxMLRefusal(kTaxMLRefused, "缴款凭证查询的纳税人识别号nsrsbh与登录的扣缴义务人不一致。");
    json* ret = FileReturn(agent, q["wysbh"]);
    if (!ret) return TaxMLRefusal(kTaxMLRefused, "申报唯一识别号【" + q["wysbh"] + "】不是本纳税人已申报的记录。");
    if (ret->value("paid", false)) return TaxMLRefusal(kTaxMLRefused, "申报唯一识别号【" + q["wysbh"] + "】的税款已缴纳。");
    const auto lines = ret->find("lines");
    if (lines == ret->end() || !lines->is_array() || lines->empty())
        return TaxMLRefusal(kTaxMLRefused, "申报唯一识别号【" + q["wysbh"] + "】没有应缴的税款。");
    if (q["swjgdm"].empty() || q["swjgdm"] != Text(lines->front(), "zsswjgDm"))
        return TaxMLRefusal(kTaxMLRefused, "缴款凭证查询的税务机关代码swjgdm与申报的主管税务机关不一致。");
    TTaxMLAnswer a;
    const std::string next = TakeNext(desk);
    if (next == "nobody") {
        // Nothing issued, nothing sent back.
        a.Fields["HAS_BODY"] = "0";
        return a;
    }
    std::string grid;
    for (json* v : IssueFileVouchers(desk, *ret)) grid += VoucherElement(*v);
    if (next != "headonly")
        a.Files[kAnswerFile] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><taxML><jkxxGrid>" + grid + "</jkxxGrid></taxML>";
    if (next == "nohead") a.HeadXml = "-";
    return a;
}

namespace {

// ---- NM006 ----

constexpr const char* kIssueFields[] = {"nsrlxDm", "yhhbDm", "yhyywdDm", "yhzh", "nsrdah", "requestId", "jyqdDm"};

json IssueByCloud(const TRequest& r, TAgent& agent) {
    const json& b = r.Body;
    json& desk = VoucherDesk(agent);
    for (const char* key : kIssueFields)
        if (!b.contains(key) || !b[key].is_string())
            return Failure(kBadPaymentRequest, std::string("开具请求缺少文本字段") + key + "。");
    if (Text(b, "nsrlxDm") != "1") return Failure(kBadPaymentRequest, "开具请求的纳税人类型nsrlxDm应为\"1\"。");
    if (Text(b, "nsrdah") != r.Djxh) return Failure(kBadPaymentRequest, "开具请求的纳税人档案号nsrdah与登录的扣缴义务人不一致。");
    if (Text(b, "jyqdDm") != "13") return Failure(kBadPaymentRequest, "开具请求的交易渠道jyqdDm应为\"13\"。");
    const std::string id = Text(b, "requestId");
    if (id.empty() || RequestIdUsed(agent, id))
        return Failure(kBadPaymentRequest, "开具请求的请求号requestId【" + id + "】为空或已使用过。");
    std::vector<json*> lines;
    const std::string fault = OpenLinesFault(agent, b.value("kpSkDTOs", json()), lines);
    if (!fault.empty()) return Failure(kBadPaymentRequest, fault);
    UseRequestId(agent, id);
    json keys = json::array();
    for (json* l : lines) keys.push_back(Text(*l, "sbxh") + "/" + Text(*l, "ybtskxh"));
    json* voucher = nullptr;
    for (json& v : desk["vouchers"])
        if (Text(v, "channel") == "cloud" && v["keys"] == keys && !v.value("cancelled", false)) voucher = &v;
    if (!voucher) {
        json v = {{"dzsphm", NewVoucherNumber(desk)}, {"channel", "cloud"}, {"keys", keys}, {"lines", json::array()},
                  {"paid", false}, {"cancelled", false}};
        int64_t total = 0;
        for (json* l : lines) {
            total += DueCents(*l);
            // A return's tax line owes under each levy item of its rows.
            for (const TLevyItem& item : LevyItemsOfLine(agent, *l))
                v["lines"].push_back({{"zsxmMc", Text(*l, "zsxmMc")}, {"zspmMc", item.Name},
                                      {"sjje", double(item.Cents) / 100}, {"jkqx", Text(*l, "jkqx")}});
        }
        v["yjse"] = CentsText(total);
        desk["vouchers"].push_back(v);
        voucher = &desk["vouchers"].back();
    }
    json items = json::array();
    for (const json& l : (*voucher)["lines"]) items.push_back({{"zsxmMc", l["zsxmMc"]}, {"zspmMc", l["zspmMc"]}, {"sjje", l["sjje"]}});
    json answer = Success();
    answer["data"] = {{"dzsphm", Text(*voucher, "dzsphm")},
                      {"sjzje", Text(*voucher, "yjse")},
                      {"spXjqx", (*voucher)["lines"].empty() ? "" : Text((*voucher)["lines"][0], "jkqx")},
                      {"spMxInfoDTOs", items}};
    return answer;
}

}  // namespace

// ---- J015, NM007 ----

json CancelVouchersByJson(const TRequest& r, TAgent& agent) {
    const json grid = r.Body.is_object() ? r.Body.value("pzzfxxGrid", json()) : json();
    if (!grid.is_array() || grid.empty()) return Failure(kBadPaymentRequest, "作废请求的pzzfxxGrid应为非空数组。");
    // The whole request is read before any voucher is cancelled.
    for (const json& e : grid)
        if (!e.is_object() || !e.contains("swjg") || !e["swjg"].is_string() || Text(e, "dzsphm").empty())
            return Failure(kBadPaymentRequest, "作废请求的每条明细应有文本字段swjg和dzsphm。");
    json& desk = VoucherDesk(agent);
    json results = json::array();
    for (const json& e : grid) {
        const std::string fault = Text(e, "swjg").empty() ? "作废请求缺少税务机关代码swjg。" : CancelFault(desk, Text(e, "dzsphm"));
        results.push_back({{"dzsphm", Text(e, "dzsphm")},
                           {"kkfhDm", fault.empty() ? "000" : "001"},
                           {"kkfhmc", fault.empty() ? "作废成功" : fault}});
    }
    json answer = Success();
    answer["data"] = results;
    return answer;
}

json CancelVoucherByCloud(const TRequest& r, TAgent& agent) {
    const json& b = r.Body;
    if (Text(b, "nsrlxDm") != "1") return Failure(kBadPaymentRequest, "作废请求的纳税人类型nsrlxDm应为\"1\"。");
    if (Text(b, "nsrdah") != r.Djxh) return Failure(kBadPaymentRequest, "作废请求的纳税人档案号nsrdah与登录的扣缴义务人不一致。");
    const std::string fault = CancelFault(VoucherDesk(agent), Text(b, "dzsphm"));
    return fault.empty() ? Success() : Failure(kBadPaymentRequest, fault);
}

namespace {

json VouchersControl(const json& request, TAgent* agent, int& status) {
    if (!agent) {
        status = request.contains("djxh") ? 404 : 400;
        return {{"error", request.contains("djxh") ? "没有这个纳税人。" : "缺少djxh。"}};
    }
    json& desk = VoucherDesk(*agent);
    if (request.contains("next")) {
        const std::string next = Text(request, "next");
        if (next != "headonly" && next != "nohead" && next != "nobody") {
            status = 400;
            return {{"error", "next应为\"headonly\"、\"nohead\"或\"nobody\"。"}};
        }
        desk["next"].push_back(next);
    }
    if (request.contains("paid")) {
        json* v = FindVoucher(desk, Text(request, "paid"));
        if (!v) {
            status = 404;
            return {{"error", "没有这张凭证。"}};
        }
        (*v)["paid"] = true;
    }
    return {{"vouchers", desk["vouchers"]}, {"requests", desk["requests"]}};
}

}  // namespace

bool CloudVoucherOut(TAgent& agent, const std::string& sbxh, const std::string& ybtskxh) {
    const json key = sbxh + "/" + ybtskxh;
    for (const json& v : VoucherDesk(agent)["vouchers"])
        if (Text(v, "channel") == "cloud" && !v.value("cancelled", false) && !v.value("paid", false) &&
            std::find(v["keys"].begin(), v["keys"].end(), key) != v["keys"].end())
            return true;
    return false;
}

void RegisterVoucherHandlers(TSimulator& sim) {
    sim.RegisterTaxML("6060", IssueVouchersByFile);
    sim.Register("NM006", IssueByCloud);
    sim.Register("J015", "/dkdj/service/J015", CancelVouchersByJson);
    sim.Register("NM007", CancelVoucherByCloud);
    sim.RegisterControl("bankvouchers", VouchersControl);
    RegisterCertificateHandlers(sim);
}

}  // namespace taxsim
