#include "TaxSimYHBAPYCJ.h"

#include <algorithm>
#include <set>
#include <vector>

#include "TaxSimDesk.h"

namespace taxsim {
namespace {

const std::vector<const char*> kEnvelopeMembers{"yblsh", "djxh",   "nsrsbh", "sblx", "ywlxDm",
                                                "ywbw",  "swjgDm", "qsrq",   "zzrq"};
const std::vector<const char*> kSummaryMembers{"baxh",   "babh",     "nsrdah", "lrrDm",   "xgrDm",  "sjgsdq",
                                               "sjxgdq", "jyqdDm",   "slswjgDm", "slrDm", "slrq",   "jylxDm",
                                               "nsrlxDm", "pcssnd",  "tbrq",   "bars",    "sfdlsb"};
const std::vector<const char*> kRowMembers{"mxxh",     "zrrdah",   "xm",    "sfzjlxDm", "sfzjhm", "gjhdqDm",
                                           "pwgjhdq",  "jwgzdwmc", "jwgzdwdz", "pqqxq", "pqqxz",  "jnwsr",
                                           "jsqk",     "bz"};

bool Digits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool IsDay(const std::string& s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    if (!Digits(s.substr(0, 4)) || !Digits(s.substr(5, 2)) || !Digits(s.substr(8, 2))) return false;
    const int m = std::stoi(s.substr(5, 2)), d = std::stoi(s.substr(8, 2));
    return m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

bool IsNumber(const std::string& s) {
    const size_t from = !s.empty() && s[0] == '-' ? 1 : 0;
    const size_t point = s.find('.');
    if (point == std::string::npos) return Digits(s.substr(from));
    return Digits(s.substr(from, point - from)) && Digits(s.substr(point + 1));
}

// The first member missing or not a string; "" when none.
std::string Missing(const json& object, const std::vector<const char*>& members, const std::string& where) {
    for (const char* m : members) {
        const auto v = object.find(m);
        if (v == object.end()) return where + "缺少字段" + m + "。";
        if (!v->is_string()) return where + "的字段" + m + "不是字符串。";
    }
    return {};
}

std::string RowFault(const json& row, int n, const std::string& year) {
    const std::string where = "第" + std::to_string(n) + "条派员明细";
    if (!row.is_object()) return where + "不是JSON对象。";
    if (const std::string f = Missing(row, kRowMembers, where); !f.empty()) return f;
    for (const auto& [k, v] : row.items())
        if (!v.is_string()) return where + "的字段" + k + "不是字符串。";
    if (Text(row, "mxxh") != std::to_string(n)) return where + "的序号mxxh【" + Text(row, "mxxh") + "】不正确。";
    for (const char* key : {"xm", "sfzjlxDm", "sfzjhm", "pwgjhdq", "jwgzdwmc", "jwgzdwdz"})
        if (Text(row, key).empty()) return where + "的字段" + key + "为空。";
    if (row.contains("zwDm") && Text(row, "zwDm") != "1" && Text(row, "zwDm") != "9")
        return where + "的职务zwDm【" + Text(row, "zwDm") + "】不合法。";
    if (Text(row, "pwgjhdq") == "156") return where + "的派往国家（地区）不能为中国。";
    const std::string first = Text(row, "pqqxq"), last = Text(row, "pqqxz");
    if (!IsDay(first) || !IsDay(last)) return where + "的派遣期限【" + first + "至" + last + "】不是yyyy-mm-dd格式。";
    if (first > last || first.substr(0, 4) > year || last.substr(0, 4) < year)
        return where + "的派遣期限【" + first + "至" + last + "】不包含派出年度" + year + "。";
    if (!IsNumber(Text(row, "jnwsr"))) return where + "的境内外收入jnwsr【" + Text(row, "jnwsr") + "】不是数字。";
    return {};
}

// The accepted report of this agent with these numbers.
bool Issued(const json& filings, const std::string& baxh, const std::string& babh) {
    for (const auto& [yblsh, f] : filings.items())
        if (Text(f, "ywlxDm") == kPYCJYwlxDm && Text(f, "state") == "accepted" && Text(f, "babh") == babh &&
            Text(f, "baxh") == baxh)
            return true;
    return false;
}

}  // namespace

bool IsPYCJ(const json& envelope) { return Text(envelope, "ywlxDm") == kPYCJYwlxDm; }

std::string PYCJEnvelopeFault(const json& b) {
    for (const auto& [k, v] : b.items())
        if (std::find_if(kEnvelopeMembers.begin(), kEnvelopeMembers.end(), [&](const char* m) { return k == m; }) ==
            kEnvelopeMembers.end())
            return "备案请求含有多余的字段" + k + "。";
    if (Text(b, "sblx") != "0" && Text(b, "sblx") != "1") return "申报类型sblx【" + Text(b, "sblx") + "】不合法。";
    const std::string first = Text(b, "qsrq"), last = Text(b, "zzrq");
    if (!IsDay(first) || first.substr(4) != "-01-01" || last != first.substr(0, 4) + "-12-31")
        return "所属期【" + first + "至" + last + "】不是一个完整的自然年。";
    return {};
}

std::string PYCJBodyFault(const json& body, const json& envelope, const std::string& djxh, const json& filings) {
    const auto summary = body.find("pycjbgZbDTO");
    const auto rows = body.find("pycjbgMxDTOS");
    if (summary == body.end() || !summary->is_object()) return "备案报文缺少pycjbgZbDTO。";
    if (rows == body.end() || !rows->is_array()) return "备案报文缺少pycjbgMxDTOS。";
    const json& s = *summary;
    if (const std::string f = Missing(s, kSummaryMembers, "报告表"); !f.empty()) return f;
    if (Text(s, "nsrdah") != djxh) return "报告表的nsrdah【" + Text(s, "nsrdah") + "】不是登记序号。";
    if (!IsDay(Text(s, "slrq")) || !IsDay(Text(s, "tbrq"))) return "报告表的受理日期或填表日期不是yyyy-mm-dd格式。";
    const std::string year = Text(envelope, "qsrq").substr(0, 4);
    if (Text(s, "pcssnd") != year) return "报告表的派出年度【" + Text(s, "pcssnd") + "】与所属期不一致。";
    const std::string jylx = Text(s, "jylxDm"), baxh = Text(s, "baxh"), babh = Text(s, "babh");
    if (jylx == "0" && (!baxh.empty() || !babh.empty())) return "新增的报告表不能带有备案序号或备案编号。";
    if (jylx == "1" && (baxh.empty() || !Issued(filings, baxh, babh)))
        return "未查询到备案序号为【" + baxh + "】、备案编号为【" + babh + "】的报告表。";
    if (jylx != "0" && jylx != "1") return "报告表的交易类型jylxDm【" + jylx + "】不合法。";
    if (rows->empty()) return "备案报文没有明细数据。";
    std::set<std::string> persons;
    int n = 0;
    for (const json& row : *rows) {
        if (const std::string f = RowFault(row, ++n, year); !f.empty()) return f;
        persons.insert(Text(row, "sfzjlxDm") + "|" + Text(row, "sfzjhm"));
    }
    if (Text(s, "bars") != std::to_string(persons.size()))
        return "报告表的备案人数bars【" + Text(s, "bars") + "】与明细人数【" + std::to_string(persons.size()) + "】不一致。";
    return {};
}

void PYCJFiled(json& filing, const json& body) {
    const json& s = body["pycjbgZbDTO"];
    if (Text(s, "jylxDm") == "1") filing["changes"] = {{"baxh", Text(s, "baxh")}, {"babh", Text(s, "babh")}};
}

void PYCJAccepted(json& office, json& filing) {
    if (filing.contains("changes")) {
        filing["babh"] = Text(filing["changes"], "babh");
        filing["baxh"] = Text(filing["changes"], "baxh");
        return;
    }
    const int seq = office.value("pycjSeq", 0) + 1;
    office["pycjSeq"] = seq;
    const std::string digits = std::to_string(seq);
    filing["baxh"] = "PYCJXH" + std::string(digits.size() < 8 ? 8 - digits.size() : 0, '0') + digits;
}

}  // namespace taxsim
