#include "TaxSimGQJLQKBGB.h"

#include <set>
#include <vector>

#include "TaxSimDesk.h"

namespace taxsim {
namespace {

json& Reports(TAgent& agent) {
    json& d = agent.Data["gqjlqkbgb"];
    if (!d.is_object()) d = {{"serials", json::object()}, {"requestids", json::array()}, {"seq", 0}};
    return d;
}

const std::vector<const char*> kSummary{
    "bdqydz",  "bdqygjhdq", "bdqylxdh",  "bdqylxr",   "bdqymc",        "bdqynsrsbh", "bdqyszsf", "gqjlxs",
    "gqjlxssm", "jbr",      "jdssgqjljhrq", "nsrlxDm", "qygx",         "qygxsm",     "ssqydz",   "ssqygjhdq",
    "ssqylxdh", "ssqylxr",  "ssqymc",    "ssqynsrsbh", "sfdlsb",       "dljgrmc",    "dljgjbrxm", "dljgjbrzyzjhm",
    "dlsbrq",   "slswjgDm", "slrDm",     "slrq",       "bars",         "lrrDm",      "lrrq",     "xgrDm",
    "xgrq",     "sjgsdq",   "sjxgdq",    "jyqdDm",     "requestid"};
const std::vector<const char*> kRow{"ywxm", "zwxm", "sfzjhm", "gjhdqDm", "sfzjlxDm", "syr", "kxqr", "zrrdah"};

bool IsDay(const std::string& s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

bool SixDigits(const std::string& s) {
    return s.size() == 6 && s.find_first_not_of("0123456789") == std::string::npos;
}

// The first member beyond the allowed ones, or one of them missing or
// not a string; "" when none.
std::string Members(const json& o, const std::vector<const char*>& texts, const std::set<std::string>& numbers,
                    const std::set<std::string>& optional, const std::string& where) {
    std::set<std::string> allowed(numbers);
    allowed.insert(optional.begin(), optional.end());
    for (const char* k : texts) {
        allowed.insert(k);
        if (!o.contains(k)) return where + "缺少字段" + k + "。";
    }
    for (const auto& [k, v] : o.items()) {
        if (!allowed.count(k)) return where + "含有多余的字段" + k + "。";
        if (numbers.count(k) ? !v.is_number() : !v.is_string())
            return where + "的字段" + k + (numbers.count(k) ? "不是数值。" : "不是字符串。");
    }
    for (const std::string& k : numbers)
        if (!o.contains(k)) return where + "缺少字段" + k + "。";
    return {};
}

std::string SummaryFault(const json& z, const std::string& sblx, TAgent& agent) {
    std::set<std::string> optional{"ssqyszsf"};
    if (sblx == "1") optional.insert({"baxh", "babh"});
    if (std::string f = Members(z, kSummary, {}, optional, "报告表主表"); !f.empty()) return f;
    if (Text(z, "ssqygjhdq") == "156" ? !SixDigits(Text(z, "ssqyszsf")) : z.contains("ssqyszsf"))
        return "报告表主表的实施企业所在省份ssqyszsf【" + Text(z, "ssqyszsf") + "】不正确。";
    for (const char* k : {"jdssgqjljhrq", "dlsbrq", "slrq", "lrrq", "xgrq"})
        if (!IsDay(Text(z, k))) return std::string("报告表主表的日期") + k + "【" + Text(z, k) + "】格式不正确。";
    json& reports = Reports(agent);
    for (const json& used : reports["requestids"])
        if (used == z["requestid"]) return "请求编号requestid重复：" + Text(z, "requestid");
    if (sblx != "1") return {};
    if (!z.contains("baxh") || !z.contains("babh")) return "更正报告缺少baxh或babh。";
    const json& serials = reports["serials"];
    const std::string baxh = Text(z, "baxh");
    if (!serials.contains(baxh) || Text(serials[baxh], "babh") != Text(z, "babh") ||
        Text(serials[baxh], "state") != "valid")
        return "更正报告的备案序号【" + baxh + "】与备案编号【" + Text(z, "babh") + "】不是有效的已备案报告。";
    return {};
}

std::string RowsFault(const json& rows, const std::string& bars) {
    if (!rows.is_array() || rows.empty()) return "报告表缺少被激励对象明细。";
    std::set<std::string> persons;
    int n = 0;
    for (const json& r : rows) {
        const std::string where = "第" + std::to_string(++n) + "条被激励对象";
        if (!r.is_object()) return where + "不是JSON对象。";
        if (std::string f = Members(r, kRow, {"sygs", "syjg"}, {"zw"}, where); !f.empty()) return f;
        if (r.contains("zw") && Text(r, "zw") != "1" && Text(r, "zw") != "9")
            return where + "的职务zw【" + Text(r, "zw") + "】不正确。";
        for (const char* k : {"syr", "kxqr"})
            if (!IsDay(Text(r, k))) return where + "的日期" + k + "【" + Text(r, k) + "】格式不正确。";
        for (const char* k : {"zwxm", "sfzjhm", "sfzjlxDm", "zrrdah"})
            if (Text(r, k).empty()) return where + "的字段" + k + "为空。";
        persons.insert(Text(r, "zrrdah"));
    }
    if (bars != std::to_string(persons.size()))
        return "报告表的人数bars【" + bars + "】与明细人数【" + std::to_string(persons.size()) + "】不一致。";
    return {};
}

json Invalidate(const TRequest& r, TAgent& agent) {
    const json& b = r.Body;
    const auto refused = [](const char* code, const std::string& text) {
        return json{{"type", "ERROR"}, {"errorCode", code}, {"errorMessage", text}, {"reason", text}};
    };
    if (!b.is_object() || b.size() != 2 || Text(b, "ywlxDm") != kGQJLQKBGBYwlx || !b.contains("baxhs") ||
        !b["baxhs"].is_array() || b["baxhs"].empty())
        return refused("10060", "作废请求应为{ywlxDm: A061015, baxhs: [...]}。");
    json& serials = Reports(agent)["serials"];
    for (const json& baxh : b["baxhs"]) {
        const std::string s = baxh.is_string() ? baxh.get<std::string>() : std::string();
        if (s.empty() || !serials.contains(s) || Text(serials[s], "state") != "valid")
            return refused(kGQJLQKBGBUnknownBaxh, "备案序号【" + s + "】不是该扣缴义务人有效的已备案报告。");
    }
    for (const json& baxh : b["baxhs"]) serials[baxh.get<std::string>()]["state"] = "invalid";
    return Success(json::object());
}

}  // namespace

std::string GQJLQKBGBBodyFault(const json& envelope, const json& body, TAgent& agent) {
    if (std::string f = Members(envelope, {"yblsh", "djxh", "nsrsbh", "ywlxDm", "sblx", "swjgDm", "ywbw"}, {}, {},
                                "报告表请求");
        !f.empty())
        return f;
    const std::string sblx = Text(envelope, "sblx");
    if (body.size() != 3 || !body.contains("jylxDm") || !body.contains("gqjlqkbgbaZbDTO") ||
        !body.contains("gqjlqkbgbaMxDTOS"))
        return "报告表应只含jylxDm、gqjlqkbgbaZbDTO与gqjlqkbgbaMxDTOS。";
    if (!body["jylxDm"].is_string() || Text(body, "jylxDm") != sblx)
        return "交易类型jylxDm【" + Text(body, "jylxDm") + "】与申报类型sblx【" + sblx + "】不一致。";
    const json& z = body["gqjlqkbgbaZbDTO"];
    if (!z.is_object()) return "报告表缺少主表gqjlqkbgbaZbDTO。";
    if (std::string f = SummaryFault(z, sblx, agent); !f.empty()) return f;
    if (std::string f = RowsFault(body["gqjlqkbgbaMxDTOS"], Text(z, "bars")); !f.empty()) return f;
    Reports(agent)["requestids"].push_back(z["requestid"]);
    return {};
}

std::string GQJLQKBGBIssueSerial(TAgent& agent, const std::string& babh) {
    json& reports = Reports(agent);
    const int seq = reports["seq"].get<int>() + 1;
    reports["seq"] = seq;
    const std::string digits = std::to_string(seq);
    const std::string baxh = "GQJLBA" + std::string(8 - std::min<size_t>(digits.size(), 8), '0') + digits;
    reports["serials"][baxh] = {{"babh", babh}, {"state", "valid"}};
    return baxh;
}

void RegisterGQJLQKBGBHandlers(TSimulator& sim) { sim.Register("NO022", Invalidate); }

}  // namespace taxsim
