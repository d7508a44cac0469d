#include "TaxSimYHBA.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "TaxSimDesk.h"
#include "TaxSimGQJLQKBGB.h"
#include "TaxSimPackage.h"
#include "TaxSimTaxML.h"
#include "TaxSimYHBAPYCJ.h"

namespace taxsim {
namespace {

json Rejected(const char* code, const std::string& text) {
    return {{"type", "ERROR"}, {"errorCode", code}, {"errorMessage", text}, {"reason", text}};
}

// How an instalment filing's body writes a member.
enum class TForm {
    Text,
    Day,    // "yyyy-mm-dd" or empty
    Money,  // two decimals
    Share,  // up to four decimals
    Count,  // decimal digits
    Number, // a decimal text of any places
};
struct TMember {
    const char* Key;
    TForm Form;
};
// An instalment filing's body: its summary object and detail list, with
// every member each of them must carry.
struct TInstalmentBody {
    const char* Summary;
    const char* Rows;
    std::vector<TMember> SummaryMembers;
    std::vector<TMember> RowMembers;
};

using F = TForm;

std::vector<TMember> Joined(std::vector<TMember> a, const std::vector<TMember>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<TMember> kInstalmentSummary{
    {"baxh", F::Text},    {"nsrdah", F::Text},  {"gxjsqyzsbh", F::Text}, {"zgb", F::Money},     {"lxr", F::Text},
    {"lxdh", F::Text},    {"kjdwfzr", F::Text}, {"sfdlsb", F::Text},     {"dlsbrq", F::Day},    {"slrDm", F::Text},
    {"slrq", F::Day},     {"slswjgDm", F::Text}, {"bars", F::Count},     {"lrrDm", F::Text},    {"lrrq", F::Day},
    {"xgrDm", F::Text},   {"xgrq", F::Day},     {"sjgsdq", F::Text},     {"sjxgdq", F::Text},   {"jyqdDm", F::Text},
    {"requestid", F::Text}};
const std::vector<TMember> kInstalmentRow{
    {"zrrdah", F::Text},    {"xm", F::Text},        {"sfzjlxDm", F::Text},  {"sfzjhm", F::Text},
    {"gjhdqDm", F::Text},   {"yjgrsds1", F::Money}, {"fqjsjehj", F::Money}, {"jhjssj1", F::Day},
    {"jhjssj2", F::Day},    {"jhjssj3", F::Day},    {"jhjssj4", F::Day},    {"jhjssj5", F::Day},
    {"fqjsje1", F::Money},  {"fqjsje2", F::Money},  {"fqjsje3", F::Money},  {"fqjsje4", F::Money},
    {"fqjsje5", F::Money}};

const TInstalmentBody kGQJLBody{
    "gqjlbazbDTO", "gqjlbamxDTOList",
    Joined(kInstalmentSummary, {{"gqjgqdffDm", F::Count}, {"qthlff", F::Text}, {"mgjg", F::Money},
                                {"dljgr", F::Text}, {"dljbr", F::Text}, {"dljbrzyzjhm", F::Text}}),
    Joined(kInstalmentRow, {{"gqjlsj", F::Day}, {"gfs", F::Count}, {"cgbl", F::Money}, {"jsjg", F::Money}})};
const TInstalmentBody kZZGBBody{
    "zzgbbazbDTO", "zzgbmxDTOList",
    Joined(kInstalmentSummary, {{"nxse", F::Money}, {"zcze", F::Money}, {"ygrs", F::Count},
                                {"wfplrzzje", F::Money}, {"zbgjzzje", F::Money}, {"yygjzzje", F::Money},
                                {"dljgrmc", F::Text}, {"dljgjbrxm", F::Text}, {"dljgjbrzyzjhm", F::Text}}),
    Joined(kInstalmentRow, {{"cygfs", F::Count}, {"cgbl", F::Share}, {"jsje", F::Money}})};

// An award filing's body: its own members and its lists, each with the
// members every element carries (a list may be empty).
struct TListBody {
    std::vector<TMember> Members;
    std::vector<std::pair<const char*, std::vector<TMember>>> Lists;
};

const TListBody kKJCGBABody{
    {{"baxh", F::Text},     {"nsrdah", F::Text}, {"lxr", F::Text},      {"lxdh", F::Text},     {"jbr", F::Text},
     {"sjblrq", F::Day},    {"slswjgDm", F::Text}, {"slrDm", F::Text},  {"slrq", F::Day},      {"lrrDm", F::Text},
     {"lrrq", F::Day},      {"xgrDm", F::Text},  {"xgrq", F::Day},      {"sjgsdq", F::Text},   {"sjxgdq", F::Text},
     {"jyqdDm", F::Text},   {"requestid", F::Text}},
    {{"ryjbqkList",
      {{"zrrdah", F::Text}, {"xm", F::Text}, {"sfzjlxDm", F::Text}, {"sfzjhm", F::Text}, {"gjhdqDm", F::Text},
       {"zw", F::Text}, {"hjsj", F::Day}, {"gfs", F::Number}, {"czbl", F::Number}, {"sjdwmc1", F::Text},
       {"xjjlje", F::Share}}},
     {"kjcgJbqkList", {{"kjcgmc", F::Text}, {"jbqksm", F::Text}}}}};

const TListBody kKJCGZHXJBody{
    {{"baxh", F::Text},       {"nsrdah", F::Text},   {"kjywrlxDm", F::Text}, {"kjywrlxbz", F::Text},
     {"kjcgmc", F::Text},     {"kjcglxDm", F::Text}, {"fzjgmc1", F::Text},   {"kjcgzsbh", F::Text},
     {"zhfs", F::Text},       {"jshtdjjg", F::Text}, {"jshtbh", F::Text},    {"jshtxmmc", F::Text},
     {"qdzhsrje", F::Number}, {"qdzhsrsj", F::Day},  {"gsjgwjwh", F::Text},  {"gsjgwjmc", F::Text},
     {"jbr", F::Text},        {"tbrq", F::Day},      {"slswjgDm", F::Text},  {"lrrDm", F::Text},
     {"lrrq", F::Day},        {"xgrDm", F::Text},    {"xgrq", F::Day},       {"sjgsdq", F::Text},
     {"sjxgdq", F::Text},     {"jyqdDm", F::Text},   {"requestid", F::Text}, {"slrDm", F::Text},
     {"slrq", F::Day}},
    {{"kjryJbqkList",
      {{"zrrdah", F::Text}, {"xm", F::Text}, {"sfzjlxDm", F::Text}, {"sfzjhm", F::Text}, {"gjhdqDm", F::Text},
       {"xjjlje", F::Number}, {"xjjlqdsj", F::Day}}}}};

// A filing kind as the peer knows it.
struct TKind {
    const char* Bblb;  // empty: the kind sends none
    const char* YwlxDm;
    bool Period;
    // Deferred-tax kinds: where the body keeps its summary and rows, the
    // summary's person counts and the rows' date keys.
    const char* Summary;
    const char* Rows;
    std::vector<const char*> Counts;
    std::vector<const char*> Dates;
    // Instalment kinds: their body.
    const TInstalmentBody* Instalment = nullptr;
    // Award kinds: their body.
    const TListBody* Lists = nullptr;
};

const std::vector<TKind>& Kinds() {
    static const std::vector<TKind> kinds{
        {"SB0692", "A06100809", true, "fssgqjlbaZbDTO", "fssgqjlbaMxDTOList", {"bars"},
         {"gpqqsyr", "gpqqxqr", "gpqqkcsr", "xzxgpsyr", "xzxgpjjr", "xzxgpkcsr", "gqjlsyr", "gqjlkssr"}},
        {"SB0693", "A06100811", true, "ssgqjlbaZbDTO", "ssgqjlbaMxDTOList", {"bars"}, {"xqr", "gpdjr", "gpjjr", "syr"}},
        {"SB0694", "A06100810", true, "jscgbaZbDTO", "jscgbaMxDTOS", {"bars", "sjrs"}, {}},
        {"SB0691", "A06100812", true, "dynsndbgZbDTO", "dynsndbgMxDTOS", {"bars"}, {}},
        {"SB0695", "A06100808", true, nullptr, nullptr, {}, {}},
        {"SB0696", "A06100805", true, nullptr, nullptr, {}, {}, &kGQJLBody},
        {"SB0697", "A06100806", true, nullptr, nullptr, {}, {}, &kZZGBBody},
        {"SB0698", "A06100807", true, nullptr, nullptr, {}, {}, nullptr, &kKJCGBABody},
        {"SB0699", "A06100813", true, nullptr, nullptr, {}, {}, nullptr, &kKJCGZHXJBody},
        {"", "A061015", false, nullptr, nullptr, {}, {}},
        {"", "A06100911", true, nullptr, nullptr, {}, {}},
    };
    return kinds;
}

const TKind* FindKind(const json& b) {
    for (const TKind& k : Kinds())
        if (Text(b, "ywlxDm") == k.YwlxDm && (*k.Bblb ? Text(b, "bblb") == k.Bblb : !b.contains("bblb")))
            return &k;
    return nullptr;
}

json& Office(TAgent& agent) {
    json& d = agent.Data["yhba"];
    if (!d.is_object()) d = {{"filings", json::object()}, {"script", json::array()}, {"seq", 0}, {"nsrsbh", ""}};
    return d;
}

// The first member that is not a string; "" when all are.
std::string NonText(const json& object) {
    for (const auto& [k, v] : object.items())
        if (!v.is_string()) return k;
    return {};
}

bool IsIsoDate(const std::string& s) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (s[i] < '0' || s[i] > '9') return false;
    const int m = std::stoi(s.substr(5, 2)), d = std::stoi(s.substr(8, 2));
    return m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

// Digits only, at least one.
bool IsDigits(const std::string& s, size_t from = 0, size_t to = std::string::npos) {
    to = std::min(to, s.size());
    if (from >= to) return false;
    for (size_t i = from; i < to; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// A decimal text with up to (exactly, when exact) the decimals.
bool IsDecimal(const std::string& s, size_t decimals, bool exact) {
    const size_t from = !s.empty() && s[0] == '-' ? 1 : 0;
    const size_t point = s.find('.');
    if (point == std::string::npos) return !exact && IsDigits(s, from);
    const size_t places = s.size() - point - 1;
    return IsDigits(s, from, point) && IsDigits(s, point + 1) && (exact ? places == decimals : places <= decimals);
}

bool HasForm(const std::string& value, TForm form) {
    switch (form) {
        case TForm::Text: return true;
        case TForm::Day: return value.empty() || IsIsoDate(value);
        case TForm::Money: return IsDecimal(value, 2, true);
        case TForm::Share: return IsDecimal(value, 4, false);
        case TForm::Count: return IsDigits(value);
        case TForm::Number: return IsDecimal(value, 15, false);
    }
    return false;
}

// Hundredths of a two-decimal amount.
int64_t Cents(const std::string& money) {
    const bool negative = !money.empty() && money[0] == '-';
    std::string digits = money.substr(negative ? 1 : 0);
    digits.erase(digits.find('.'), 1);
    const int64_t v = std::stoll(digits);
    return negative ? -v : v;
}

// The first member missing, not a string or not of its form; "" when none.
std::string MemberFault(const json& object, const std::vector<TMember>& members, const std::string& where) {
    for (const TMember& m : members) {
        const auto v = object.find(m.Key);
        if (v == object.end()) return where + "缺少字段" + m.Key + "。";
        if (!v->is_string()) return where + "的字段" + m.Key + "不是字符串。";
        if (!HasForm(v->get<std::string>(), m.Form))
            return where + "的字段" + m.Key + "【" + v->get<std::string>() + "】格式不正确。";
    }
    return {};
}

// An instalment filing's body faults; "" when none.
std::string InstalmentFault(const json& body, const TInstalmentBody& kind, const std::string& djxh) {
    const auto summary = body.find(kind.Summary);
    const auto rows = body.find(kind.Rows);
    if (summary == body.end() || !summary->is_object()) return std::string("备案报文缺少") + kind.Summary + "。";
    if (rows == body.end() || !rows->is_array()) return std::string("备案报文缺少") + kind.Rows + "。";
    if (const std::string f = MemberFault(*summary, kind.SummaryMembers, "备案汇总"); !f.empty()) return f;
    if (Text(*summary, "nsrdah") != djxh) return "备案报文的nsrdah【" + Text(*summary, "nsrdah") + "】不是登记序号。";
    if (rows->empty()) return "备案报文没有明细数据。";
    int n = 0;
    for (const json& row : *rows) {
        const std::string where = "第" + std::to_string(++n) + "条备案明细";
        if (!row.is_object()) return where + "不是JSON对象。";
        if (const std::string f = MemberFault(row, kind.RowMembers, where); !f.empty()) return f;
        for (const char* key : {"xm", "sfzjhm"})
            if (Text(row, key).empty()) return where + "的人员字段" + key + "为空。";
        int64_t plan = 0;
        for (const char* key : {"fqjsje1", "fqjsje2", "fqjsje3", "fqjsje4", "fqjsje5"}) plan += Cents(Text(row, key));
        if (Cents(Text(row, "fqjsjehj")) != plan)
            return where + "的分期缴税金额合计fqjsjehj【" + Text(row, "fqjsjehj") + "】与各期金额之和不一致。";
    }
    return {};
}

// The envelope's own faults; "" when none.
std::string EnvelopeFault(const json& b, const TRequest& r, json& office, const TKind*& kind, const char*& code) {
    code = kYHBABadFiling;
    if (!b.is_object()) return "备案请求不是JSON对象。";
    if (const std::string k = NonText(b); !k.empty()) return "备案请求的字段" + k + "不是字符串。";
    kind = FindKind(b);
    if (!kind) return "不支持的报表类别【" + Text(b, "bblb") + "】与业务类型【" + Text(b, "ywlxDm") + "】。";
    if (IsPYCJ(b))
        if (const std::string fault = PYCJEnvelopeFault(b); !fault.empty()) return fault;
    std::vector<const char*> required{"yblsh", "djxh", "nsrsbh", "sblx", "ywbw", "swjgDm"};
    if (kind->Period) required.insert(required.end(), {"qsrq", "zzrq"});
    for (const char* f : required)
        if (Text(b, f).empty()) return std::string("备案请求缺少字段") + f + "。";
    const bool correction = Text(b, "sblx") == "1" && Text(b, "ywlxDm") == kGQJLQKBGBYwlx;
    if (Text(b, "sblx") != "0" && !correction && !IsPYCJ(b)) return "申报类型sblx【" + Text(b, "sblx") + "】不合法。";
    if (kind->Period && !IsPYCJ(b) && !IsMonthPeriod(Text(b, "qsrq"), Text(b, "zzrq")))
        return "所属期【" + Text(b, "qsrq") + "至" + Text(b, "zzrq") + "】不是一个完整的自然月。";
    code = kYHBAOtherAgent;
    if (Text(b, "djxh") != r.Djxh)
        return "备案请求的登记序号【" + Text(b, "djxh") + "】与登录的扣缴义务人【" + r.Djxh + "】不一致。";
    const std::string known = Text(office, "nsrsbh");
    if (!known.empty() && Text(b, "nsrsbh") != known)
        return "备案请求的纳税人识别号【" + Text(b, "nsrsbh") + "】与扣缴义务人【" + known + "】不一致。";
    const std::string taxOffice = Text(office, "swjgDm");
    if (!taxOffice.empty() && Text(b, "swjgDm") != taxOffice)
        return "备案请求的主管税务机关【" + Text(b, "swjgDm") + "】与扣缴义务人【" + taxOffice + "】不一致。";
    code = kYHBAUsedYblsh;
    if (office["filings"].contains(Text(b, "yblsh"))) return "流水号重复：" + Text(b, "yblsh");
    return {};
}

// An award filing's body faults; "" when none.
std::string ListFault(const json& body, const TListBody& kind, const std::string& djxh) {
    if (const std::string f = MemberFault(body, kind.Members, "备案报文"); !f.empty()) return f;
    if (Text(body, "nsrdah") != djxh) return "备案报文的nsrdah【" + Text(body, "nsrdah") + "】不是登记序号。";
    for (const auto& [name, members] : kind.Lists) {
        const auto list = body.find(name);
        if (list == body.end() || !list->is_array()) return std::string("备案报文缺少") + name + "。";
        int n = 0;
        for (const json& element : *list) {
            const std::string where = std::string(name) + "的第" + std::to_string(++n) + "条";
            if (!element.is_object()) return where + "不是JSON对象。";
            if (const std::string f = MemberFault(element, members, where); !f.empty()) return f;
        }
    }
    return {};
}

// A body's faults; "" when none.
std::string BodyFault(const json& body, const TKind& kind, const std::string& djxh) {
    if (kind.Instalment) return InstalmentFault(body, *kind.Instalment, djxh);
    if (kind.Lists) return ListFault(body, *kind.Lists, djxh);
    if (!kind.Summary) return {};
    const auto summary = body.find(kind.Summary);
    const auto rows = body.find(kind.Rows);
    if (summary == body.end() || !summary->is_object()) return std::string("备案报文缺少") + kind.Summary + "。";
    if (rows == body.end() || !rows->is_array()) return std::string("备案报文缺少") + kind.Rows + "。";
    if (const std::string k = NonText(*summary); !k.empty()) return "备案报文的字段" + k + "不是字符串。";
    if (Text(*summary, "nsrdah") != djxh) return "备案报文的nsrdah【" + Text(*summary, "nsrdah") + "】不是登记序号。";
    if (rows->empty()) return "备案报文没有明细数据。";
    std::set<std::string> persons;
    for (const json& row : *rows) {
        if (!row.is_object()) return "备案报文的明细不是JSON对象。";
        if (const std::string k = NonText(row); !k.empty()) return "备案明细的字段" + k + "不是字符串。";
        for (const char* key : {"zrrdah", "zwxm", "ywxm", "sfzjlxDm", "sfzjhm", "gjhdqDm"})
            if (!row.contains(key)) return std::string("备案明细缺少人员字段") + key + "。";
        for (const char* key : {"zwxm", "sfzjlxDm", "sfzjhm"})
            if (Text(row, key).empty()) return std::string("备案明细的人员字段") + key + "为空。";
        for (const char* key : kind.Dates)
            if (row.contains(key) && !Text(row, key).empty() && !IsIsoDate(Text(row, key)))
                return std::string("备案明细的日期") + key + "【" + Text(row, key) + "】不是yyyy-mm-dd格式。";
        persons.insert(Text(row, "sfzjlxDm") + "|" + Text(row, "sfzjhm"));
    }
    for (const char* key : kind.Counts)
        if (Text(*summary, key) != std::to_string(persons.size()))
            return std::string("备案报文的人数") + key + "【" + Text(*summary, key) + "】与明细人数【" +
                   std::to_string(persons.size()) + "】不一致。";
    return {};
}

json File(const TRequest& r, TAgent& agent, const TYHBAOptions& options) {
    json& office = Office(agent);
    const json& b = r.Body;
    const TKind* kind = nullptr;
    const char* code = kYHBABadFiling;
    if (const std::string fault = EnvelopeFault(b, r, office, kind, code); !fault.empty()) return Rejected(code, fault);
    std::string text;
    json body;
    if (!Base64Decode(Text(b, "ywbw"), text) || !IsValidUtf8(text))
        return Rejected(kYHBABadBody, "备案报文ywbw不是UTF-8文本的Base64编码。");
    body = json::parse(text, nullptr, false);
    if (!body.is_object()) return Rejected(kYHBABadBody, "备案报文不是JSON对象。");
    if (const std::string fault = BodyFault(body, *kind, r.Djxh); !fault.empty()) return Rejected(kYHBABadBody, fault);
    if (kind->YwlxDm == std::string(kGQJLQKBGBYwlx))
        if (const std::string fault = GQJLQKBGBBodyFault(b, body, agent); !fault.empty())
            return Rejected(GQJLQKBGBFaultCode(fault), fault);
    if (IsPYCJ(b))
        if (const std::string fault = PYCJBodyFault(body, b, r.Djxh, office["filings"]); !fault.empty())
            return Rejected(kYHBABadBody, fault);
    const std::string yblsh = Text(b, "yblsh");
    if (const json entry = TakeScript(office, "NO007", yblsh); !entry.is_null())
        return Rejected(kYHBARefused, Text(entry, "text").empty() ? "备案被拒绝。" : Text(entry, "text"));
    if (Text(office, "nsrsbh").empty()) office["nsrsbh"] = Text(b, "nsrsbh");
    if (Text(office, "swjgDm").empty()) office["swjgDm"] = Text(b, "swjgDm");
    json envelope = b;
    envelope.erase("ywbw");
    office["filings"][yblsh] = {{"state", "pending"}, {"polls", options.FeedbackPolls}, {"babh", ""},
                                {"reason", ""},       {"bblb", Text(b, "bblb")},       {"ywlxDm", Text(b, "ywlxDm")},
                                {"envelope", envelope}, {"body", options.KeepBodies ? body : json()}};
    if (IsPYCJ(b)) PYCJFiled(office["filings"][yblsh], body);
    return Success({{"yblsh", yblsh}});
}

std::string IssueNumber(json& office) {
    const int seq = office["seq"].get<int>() + 1;
    office["seq"] = seq;
    std::string digits = std::to_string(seq);
    return "DYBA" + std::string(10 - std::min<size_t>(digits.size(), 10), '0') + digits;
}

// Moves a pending filing by the script or the configured polls; the
// scripted entry taken, null when none.
json Decide(json& office, json& filing, const std::string& yblsh, json entry) {
    if (Text(filing, "state") != "pending") return nullptr;
    const std::string result = entry.is_null() ? std::string() : Text(entry, "result");
    if (result == "processing") return entry;
    if (result == "refused") {
        filing["state"] = "refused";
        filing["reason"] = Text(entry, "text").empty() ? "备案未通过。" : Text(entry, "text");
        return entry;
    }
    if (result.empty()) {
        const int polls = filing["polls"].get<int>();
        if (polls < 0) return entry;
        if (polls > 0) {
            filing["polls"] = polls - 1;
            return entry;
        }
    }
    filing["state"] = "accepted";
    filing["babh"] = entry.is_null() || Text(entry, "babh").empty() ? IssueNumber(office) : Text(entry, "babh");
    if (Text(filing, "ywlxDm") == kPYCJYwlxDm) PYCJAccepted(office, filing);
    return entry;
}

json Feedback(const TRequest& r, TAgent& agent) {
    json& office = Office(agent);
    const json& b = r.Body;
    if (!b.is_object()) return Rejected(kYHBABadFiling, "反馈请求不是JSON对象。");
    if (const std::string k = NonText(b); !k.empty()) return Rejected(kYHBABadFiling, "反馈请求的字段" + k + "不是字符串。");
    const std::string yblsh = Text(b, "yblsh");
    if (yblsh.empty() || Text(b, "ywlxDm").empty()) return Rejected(kYHBABadFiling, "反馈请求缺少yblsh或ywlxDm。");
    const bool held = office["filings"].contains(yblsh);
    const json taken =
        held && Text(office["filings"][yblsh], "state") == "pending" ? TakeScript(office, "NO008", yblsh) : json();
    // The office still working the filing in says it holds none, this once.
    if (!held || Text(taken, "result") == "unknown")
        return Rejected(kYHBAUnknownYblsh, "未查询到流水号为" + yblsh + "的备案。");
    json& filing = office["filings"][yblsh];
    if (Text(b, "ywlxDm") != Text(filing, "ywlxDm") || Text(b, "bblb") != Text(filing, "bblb"))
        return Rejected(kYHBABadFiling, "反馈请求的报表类别或业务类型与备案不一致。");
    if (!Text(filing, "bblb").empty() && Text(b, "djxh") != r.Djxh)
        return Rejected(kYHBAOtherAgent, "反馈请求的登记序号【" + Text(b, "djxh") + "】与登录的扣缴义务人不一致。");
    // The entry's "data" and "answer" change this answer only.
    const json entry = Decide(office, filing, yblsh, taken);
    const std::string state = Text(filing, "state");
    // The report's answers carry its filing serial, "null" until accepted.
    const bool report = Text(filing, "ywlxDm") == kGQJLQKBGBYwlx;
    json data = {{"yblsh", yblsh}};
    if (report) data["baxh"] = "null";
    if (state == "pending") return Envelope(data, entry, kYHBAPending, "备案正在处理中，请稍后再获取反馈。");
    if (state == "refused") return Envelope(data, entry, kYHBAFailed, Text(filing, "reason"));
    if (report && Text(filing, "baxh").empty()) filing["baxh"] = GQJLQKBGBIssueSerial(agent, Text(filing, "babh"));
    data["babh"] = Text(filing, "babh");
    if (report || filing.contains("baxh")) data["baxh"] = Text(filing, "baxh");
    return Envelope(data, entry);
}

// ---- control ----

bool Ours(const json& request) {
    const std::string code = Text(request, "code");
    return code == "NO007" || code == "NO008";
}

json Next(const json& request, TAgent* agent, int& status) {
    const auto bad = [&](const std::string& text) {
        status = 400;
        return json{{"error", text}};
    };
    if (!agent) return bad("缺少djxh。");
    const std::string code = Text(request, "code"), result = Text(request, "result");
    const bool known = code == "NO007" ? result == "refused"
                                       : result == "processing" || result == "accepted" || result == "refused" ||
                                             result == "unknown";
    if (!known) return bad("业务" + code + "不支持的结果：" + result);
    if (request.contains("polls") && !request["polls"].is_number_integer()) return bad("polls应为整数。");
    const int polls = result == "processing" ? request.value("polls", 1) : 1;
    if (polls < 1 || polls > 1000) return bad("polls应在1到1000之间。");
    json entry = request;
    entry.erase("djxh");
    json& script = Office(*agent)["script"];
    for (int i = 0; i < polls; ++i) script.push_back(entry);
    return json::object();
}

json Filed(const json& request, TAgent* agent, int& status) {
    json* filing = nullptr;
    if (agent) {
        json& filings = Office(*agent)["filings"];
        if (filings.contains(Text(request, "yblsh"))) filing = &filings[Text(request, "yblsh")];
    }
    if (!filing) {
        status = 404;
        return {{"error", "没有找到该备案。"}};
    }
    json j = *filing;
    j.erase("polls");
    return j;
}

json SetAgent(const json& request, TAgent* agent, int& status) {
    if (!agent || (Text(request, "nsrsbh").empty() && Text(request, "swjgDm").empty())) {
        status = 400;
        return {{"error", "缺少djxh，或nsrsbh与swjgDm均为空。"}};
    }
    for (const char* key : {"nsrsbh", "swjgDm"})
        if (!Text(request, key).empty()) Office(*agent)[key] = Text(request, key);
    return json::object();
}

// A control that serves its own requests and hands on the others.
TControlHandler Chained(TControlHandler mine, TControlHandler before, bool (*ours)(const json&, TAgent*)) {
    return [mine = std::move(mine), before = std::move(before), ours](const json& request, TAgent* agent, int& status) {
        if (ours(request, agent) || !before) return mine(request, agent, status);
        return before(request, agent, status);
    };
}

}  // namespace

void RegisterYHBAHandlers(TSimulator& sim, const TYHBAOptions& options) {
    sim.Register("NO007", [options](const TRequest& r, TAgent& a) { return File(r, a, options); });
    sim.Register("NO008", Feedback);
    sim.RegisterControl("next", Chained(Next, sim.ControlOf("next"),
                                        [](const json& request, TAgent*) { return Ours(request); }));
    sim.RegisterControl("filed", Chained(Filed, sim.ControlOf("filed"), [](const json& request, TAgent* agent) {
                            return agent && Office(*agent)["filings"].contains(Text(request, "yblsh"));
                        }));
    sim.RegisterControl("yhba", SetAgent);
    RegisterGQJLQKBGBHandlers(sim);
}

}  // namespace taxsim
