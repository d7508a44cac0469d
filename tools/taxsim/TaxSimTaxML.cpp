#include "TaxSimTaxML.h"

#include <libxml/parser.h>

#include <pugixml.hpp>

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "TaxSimPackage.h"
#include "f_DeductionStandards.h"

namespace taxsim {
namespace {

using json = nlohmann::json;

constexpr const char* kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

enum class TKind {
    Seq,       // running number of the row, from 1
    Text,      // anything
    Required,  // not empty
    Person,    // not empty on a row about a person
    Name,      // a person's name: as Person, and no placeholder left in it
    Amount,    // empty or a decimal number
    Money,     // a decimal number
    Rate,      // one of the rates of the tax tables
    Int,       // a whole number
    Date,      // yyyy-mm-dd
    Since2000, // a date of 2000-01-01 or later, never empty
    Total,     // a decimal number with two decimals
    Choice,    // one of the texts of Choices, separated by "|"
};

struct TField {
    const char* Name;
    TKind Kind;
    const char* Choices = nullptr;
};

struct TLayout {
    const char* Label;    // how the user is told where the fault is
    const char* Element;  // the element of one row
    std::vector<TField> Fields;
};

std::vector<TField> WithIdentity(const char* number, const char* name, std::vector<TField> rest) {
    std::vector<TField> f{{number, TKind::Seq},
                          {name, TKind::Name},
                          {"sfzjlxdm", TKind::Person},
                          {"sfzjlxmc", TKind::Text},
                          {"sfzjhm", TKind::Person},
                          {"gjhdqszdm", TKind::Text},
                          {"gjhdqmc", TKind::Text},
                          {"djxh", TKind::Text},
                          {"zrrdah", TKind::Text}};
    f.insert(f.end(), rest.begin(), rest.end());
    return f;
}

const TLayout& HeadLayout() {
    static const TLayout l{"主表表头",
                           "head",
                           {{"sblxDm", TKind::Choice, "0|1"},
                            {"kjywrlx", TKind::Choice, "2"},
                            {"kjywrtyshxydm", TKind::Required},
                            {"kjywrmc", TKind::Required},
                            {"kjywrdjxh", TKind::Required},
                            {"skssqq", TKind::Date},
                            {"skssqz", TKind::Date},
                            {"tbrq1", TKind::Date},
                            {"sffbmsb", TKind::Choice, "Y|N"},
                            {"bmbh", TKind::Text},
                            {"bmmc", TKind::Text},
                            {"fddbrfzrxm", TKind::Text},
                            {"jbrxm", TKind::Required},
                            {"dljgr", TKind::Text},
                            {"dljgjbrxm", TKind::Text},
                            {"dljgjbrzyzjhm", TKind::Text},
                            {"dlsbrq", TKind::Date},
                            {"zgswjgDm", TKind::Text},
                            {"zgswjgMc", TKind::Text},
                            {"slrDm", TKind::Text},
                            {"slrxm", TKind::Text},
                            {"slrq", TKind::Date},
                            {"jdxzDm", TKind::Text}}};
    return l;
}

std::vector<TField> Fields(TKind kind, std::initializer_list<const char*> names) {
    std::vector<TField> f;
    for (const char* n : names) f.push_back({n, kind});
    return f;
}

std::vector<TField> Amounts(std::initializer_list<const char*> names) { return Fields(TKind::Amount, names); }

std::vector<TField> Join(std::initializer_list<std::vector<TField>> parts) {
    std::vector<TField> f;
    for (const auto& p : parts) f.insert(f.end(), p.begin(), p.end());
    return f;
}

const TLayout& DetailLayout() {
    static const TLayout l{
        "主表明细", "zhsdykyjbgbLjMx",
        Join({{{"xh", TKind::Seq}, {"sfmxsb", TKind::Choice, "0|1"}, {"nsrxm", TKind::Name},
               {"sfzjlxdm", TKind::Person}, {"sfzjlxmc", TKind::Text}, {"sfzjhm", TKind::Person},
               {"gjhdqszdm", TKind::Text}, {"gjhdqmc", TKind::Text}, {"djxh", TKind::Text}, {"zrrdah", TKind::Text},
               {"sdxmdm", TKind::Required}, {"sdxmmc", TKind::Text}},
              Amounts({"bqsre",      "ljsre",      "bqfy",       "bqmssr",     "ljmssr",     "yjbjcfy",
                       "ljjbjcfy",   "jbylbxf",    "jbyilbxf",   "sybxf",      "zfgjj",      "bqzxkcHj",
                       "ljzxkcHj",   "nj",         "syjkbx",     "syylbx",     "qtje",       "bqqtkcHj",
                       "ljqtkcHj",   "znjyzc",     "sylrzc",     "zfdklxzc",   "zfzjzc",     "jxjyzc",
                       "bqzxfjkcHj", "ljznjyzc",   "ljsylrzc",   "ljzfdklxzc", "ljzfzjzc",   "ljjxjyzc",
                       "ljzxfjkcHj", "bqzykcdjze", "ljzykcdjze", "ljynssde"}),
              {{"sl1", TKind::Rate}},
              Amounts({"sskcs", "ljynse", "bqjmse", "ljjmse", "ljyingkjse", "bqyiyujse", "ljyiyujse", "ybtse"}),
              {{"bz", TKind::Text}, {"bqsbsjbz", TKind::Int}, {"ljfy", TKind::Amount}, {"yxkcdsf", TKind::Amount},
               {"sfycxlq", TKind::Text}, {"sfycxlqmc", TKind::Text}, {"lqfs", TKind::Text}, {"lqfsmc", TKind::Text},
               {"lqyy", TKind::Text}, {"lqyymc", TKind::Text}},
              Amounts({"ywsjfe", "qbjfe", "bltqtxsjnds", "yyezhzc", "ljyyezhzc"})})};
    return l;
}

const TLayout& SummaryLayout() {
    static const TLayout l{
        "主表累计汇总明细", "zhsdykyjbgbLjHzMx",
        Join({WithIdentity("xh", "nsrxm", {{"sdxmdm", TKind::Required}, {"sdxmmc", TKind::Text}}),
              Amounts({"ljsre", "ljfy", "ljmssr", "ljjbjcfy", "ljzxkcHj", "ljqtkcHj", "ljzxfjkcHj", "ljzykcdjze",
                       "ljynssde"}),
              {{"sl1", TKind::Rate}},
              Amounts({"sskcs", "ljynse", "ljjmse", "ljyingkjse", "ljyiyujse", "ybtse"})})};
    return l;
}

// The fields of a totals element: "hj" and each summed row field with a
// capital.
std::vector<std::string> TotalNamesOf(std::initializer_list<const char*> rows) {
    std::vector<std::string> r;
    for (const char* n : rows) {
        std::string t = std::string("hj") + n;
        t[2] = char(t[2] - 'a' + 'A');
        r.push_back(t);
    }
    return r;
}

// The row field a total sums.
std::string SummedField(std::string_view total) {
    std::string r(total.substr(2));
    r[0] = char(r[0] - 'A' + 'a');
    return r;
}

// The layout of a totals element; names outlive it.
TLayout TotalsLayoutOf(const char* label, const char* element, const std::vector<std::string>& names) {
    TLayout t{label, element, {}};
    for (const std::string& n : names) t.Fields.push_back({n.c_str(), TKind::Total});
    return t;
}

const std::vector<std::string>& TotalNames() {
    static const std::vector<std::string> names = TotalNamesOf({"bqsre",      "ljsre",      "bqfy",       "ljfy",       "bqmssr",     "ljmssr",
                              "ljjbjcfy",   "jbylbxf",    "jbyilbxf",   "sybxf",      "zfgjj",      "bqzxkcHj",
                              "ljzxkcHj",   "nj",         "syjkbx",     "syylbx",     "yxkcdsf",    "qtje",
                              "bqqtkcHj",   "ljqtkcHj",   "znjyzc",     "sylrzc",     "zfdklxzc",   "zfzjzc",
                              "jxjyzc",     "bqzxfjkcHj", "ljznjyzc",   "ljsylrzc",   "ljzfdklxzc", "ljzfzjzc",
                              "ljjxjyzc",   "ljzxfjkcHj", "bqzykcdjze", "ljzykcdjze", "ljynssde",   "ljynse",
                              "bqjmse",     "ljjmse",     "ljyingkjse", "bqyiyujse",  "ljyiyujse",  "ybtse",
                              "yyezhzc",    "ljyyezhzc"});
    return names;
}

struct TSchedule {
    const char* File;
    const char* Type;
    const char* Schema;
    const char* List;
    TLayout Layout;
};

const std::vector<TSchedule>& Schedules() {
    static const std::vector<TSchedule> s{
        {"TaxMLBd_A061001054.xml", "jmssxbgbYwbw", "TaxMLBd_A061001054_v1.1.xsd", "jmsxxlb",
         {"减免事项附表", "jmssxMx",
          WithIdentity("xh", "xm",
                       {{"ssyhlx", TKind::Choice, "1|2"},
                        {"sdxmdm", TKind::Required},
                        {"sdxmmc", TKind::Text},
                        {"jmsxDm", TKind::Required},
                        {"jmsxmc", TKind::Text},
                        {"jmxzDm", TKind::Required},
                        {"jmxzmc", TKind::Text},
                        {"jmse", TKind::Money}})}},
        {"TaxMLBd_BDA0610855.xml", "syjkbxYwbw", "TaxMLBd_BDA0610855_v1.1.xsd", "syjkbxmxlb",
         {"商业健康保险附表", "syjkbxmx",
          WithIdentity("mxxh", "xm",
                       {{"sysbh", TKind::Required},
                        {"ndbf", TKind::Money},
                        {"ydbf", TKind::Money},
                        {"bdsxrq", TKind::Since2000},
                        {"bqkcje", TKind::Money}})}},
        {"TaxMLBd_A061001051.xml", "syylbxYwbw", "TaxMLBd_A061001051_v1.1.xsd", "syylbxmxlb",
         {"税延养老保险附表", "syylbxmx",
          WithIdentity("mxxh", "xm",
                       {{"syylzhbh", TKind::Required},
                        {"sbkcyfq", TKind::Text},
                        {"sbkcyfz", TKind::Text},
                        {"bsjym", TKind::Text},
                        {"ndbf", TKind::Money},
                        {"ydbf", TKind::Money},
                        {"bqkcje", TKind::Money}})}},
        {"TaxMLBd_A061001059.xml", "gyjzkcYwbw", "TaxMLBd_A061001059_v1.1", "gyjzkcmxlb",
         {"公益慈善捐赠附表", "gyjzkcmx",
          WithIdentity("mxxh", "xm",
                       {{"sdxmdm", TKind::Required},
                        {"sdxmmc", TKind::Text},
                        {"skssqq", TKind::Date},
                        {"skssqz", TKind::Date},
                        {"szdwszsfDm", TKind::Text},
                        {"szdwszsfmc", TKind::Text},
                        {"szdwnsrsbh", TKind::Text},
                        {"szdwmc", TKind::Required},
                        {"szdwdjxh", TKind::Text},
                        {"jzpzh", TKind::Text},
                        {"jzrq", TKind::Text},
                        {"jzje", TKind::Money},
                        {"kcbl", TKind::Choice, "0.3|1"},
                        {"kcje", TKind::Money},
                        {"bz", TKind::Text}})}},
    };
    return s;
}

const TSchedule* FindSchedule(const std::string& file) {
    for (const TSchedule& s : Schedules())
        if (file == s.File) return &s;
    return nullptr;
}

// ---- values ----

bool IsDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// A decimal text in ten-thousandths; further decimals round half away from
// zero, as the client's money type reads them.
bool ParseDecimal(std::string_view s, int64_t& value) {
    const bool negative = !s.empty() && s[0] == '-';
    if (negative) s.remove_prefix(1);
    const size_t dot = s.find('.');
    const std::string_view whole = s.substr(0, dot);
    const std::string_view frac = dot == std::string_view::npos ? std::string_view() : s.substr(dot + 1);
    if (!IsDigits(whole) || whole.size() > 14 || (dot != std::string_view::npos && !IsDigits(frac))) return false;
    int64_t v = 0;
    for (char c : whole) v = v * 10 + (c - '0');
    for (size_t i = 0; i < 4; ++i) v = v * 10 + (i < frac.size() ? frac[i] - '0' : 0);
    if (frac.size() > 4 && frac[4] >= '5') ++v;
    value = negative ? -v : v;
    return true;
}

bool IsTotalText(std::string_view s) {
    if (!s.empty() && s[0] == '-') s.remove_prefix(1);
    const size_t dot = s.find('.');
    return dot != std::string_view::npos && IsDigits(s.substr(0, dot)) && s.size() - dot == 3 &&
           IsDigits(s.substr(dot + 1));
}

bool IsRate(std::string_view s) {
    static const int64_t rates[] = {300, 1000, 2000, 2500, 3000, 3500, 4000, 4500};
    int64_t v = 0;
    if (!ParseDecimal(s, v)) return false;
    for (int64_t r : rates)
        if (v == r) return true;
    return false;
}

bool IsChoice(std::string_view s, const char* choices) {
    std::string_view c = choices;
    while (true) {
        const size_t bar = c.find('|');
        if (c.substr(0, bar) == s) return true;
        if (bar == std::string_view::npos) return false;
        c.remove_prefix(bar + 1);
    }
}

bool IsPlaceholder(std::string_view s) {
    for (size_t at = s.find("[xm"); at != std::string_view::npos; at = s.find("[xm", at + 1)) {
        const size_t end = s.find(']', at);
        if (end != std::string_view::npos && end > at + 3 && IsDigits(s.substr(at + 3, end - at - 3))) return true;
    }
    return false;
}

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

bool SplitDate(const std::string& s, int& y, int& m, int& d) {
    if (s.size() != 10 || s[4] != '-' || s[7] != '-' || !IsDigits(std::string_view(s).substr(0, 4)) ||
        !IsDigits(std::string_view(s).substr(5, 2)) || !IsDigits(std::string_view(s).substr(8, 2)))
        return false;
    y = std::atoi(s.substr(0, 4).c_str());
    m = std::atoi(s.substr(5, 2).c_str());
    d = std::atoi(s.substr(8, 2).c_str());
    return y >= 1900 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m);
}

// ---- documents ----

// The document as a conforming XML parser reads it: well-formed, and every
// character, written or referenced, one that XML allows (pugixml, which
// reads the parts below, lets both pass).
bool StrictXml(const std::string& xml, std::string& why) {
    static const bool initialised = (xmlInitParser(), true);
    (void)initialised;
    xmlParserCtxtPtr ctx = xmlNewParserCtxt();
    if (!ctx) return why = "无法创建XML解析器。", false;
    xmlDocPtr doc = xmlCtxtReadMemory(ctx, xml.data(), int(xml.size()), "taxml.xml", "UTF-8",
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    const bool ok = doc != nullptr && ctx->wellFormed;
    if (!ok) {
        const xmlError* e = xmlCtxtGetLastError(ctx);
        std::string text = e && e->message ? e->message : "文档不完整。";
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
        why = text + "（第" + std::to_string(e ? e->line : 0) + "行）。";
    }
    if (doc) xmlFreeDoc(doc);
    xmlFreeParserCtxt(ctx);
    return ok;
}

}  // namespace

bool LoadDocument(const std::string& what, const std::string& xml, pugi::xml_document& doc, std::string& reason) {
    const auto fail = [&](const std::string& text) {
        reason = what + text;
        return false;
    };
    if (xml.compare(0, 3, "\xEF\xBB\xBF") == 0) return fail("不应带有字节顺序标记。");
    if (!IsValidUtf8(xml)) return fail("不是合法的UTF-8编码。");
    std::string why;
    if (!StrictXml(xml, why)) return fail("不是合法的XML：" + why);
    const pugi::xml_parse_result r =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
    if (!r) return fail(std::string("不是合法的XML：") + r.description() + "（位置" + std::to_string(r.offset) + "）。");
    const pugi::xml_node decl = doc.first_child();
    if (decl.type() != pugi::node_declaration || std::string(decl.attribute("version").value()) != "1.0" ||
        strcasecmp(decl.attribute("encoding").value(), "UTF-8") != 0)
        return fail("缺少XML声明，或声明的编码不是UTF-8。");
    return true;
}

namespace {

class TReader {
public:
    TReader(std::string file, std::string& reason) : file_(std::move(file)), reason_(reason) {}

    bool Fail(const std::string& text) {
        reason_ = text;
        return false;
    }

    bool Load(const std::string& xml, pugi::xml_document& doc) {
        return LoadDocument("申报表" + file_, xml, doc, reason_);
    }

    // The root taxML and its attributes.
    bool Root(const pugi::xml_document& doc, const char* type, const char* schema, pugi::xml_node& root) {
        root = doc.document_element();
        if (std::string(root.name()) != "taxML") return Fail("申报表" + file_ + "的根节点应为taxML。");
        for (const char* a : {"xsi:type", "bbh", "xmlbh", "xmlmc", "xsi:schemaLocation", "xmlns", "xmlns:xsi"})
            if (!root.attribute(a)) return Fail("申报表" + file_ + "的根节点缺少属性" + a + "。");
        const std::string actual = root.attribute("xsi:type").value();
        if (actual != type) return Fail("申报表" + file_ + "的业务报文类型应为" + type + "，实际为" + actual + "。");
        const std::string ns = root.attribute("xmlns").value();
        if (ns.empty()) return Fail("申报表" + file_ + "的命名空间xmlns为空。");
        if (std::string(root.attribute("xmlns:xsi").value()) != kXsiNamespace)
            return Fail("申报表" + file_ + "的xmlns:xsi应为" + kXsiNamespace + "。");
        if (std::string(root.attribute("xsi:schemaLocation").value()) != ns + " " + schema)
            return Fail("申报表" + file_ + "的xsi:schemaLocation应为命名空间、一个空格和" + schema + "。");
        return true;
    }

    // The element children of node, which must be exactly names (an entry
    // ending in "?" may be left out).
    bool Children(pugi::xml_node node, std::initializer_list<const char*> names, std::vector<pugi::xml_node>& out) {
        out.clear();
        std::vector<pugi::xml_node> kids;
        if (!Elements(node, kids)) return false;
        size_t k = 0;
        for (const char* n : names) {
            std::string_view name = n;
            const bool optional = name.back() == '?';
            if (optional) name.remove_suffix(1);
            if (k < kids.size() && name == kids[k].name()) {
                out.push_back(kids[k++]);
            } else if (optional) {
                out.push_back(pugi::xml_node());
            } else {
                return Fail("申报表" + file_ + "的" + node.name() + "节点下应有" + std::string(name) + "，实际为" +
                            (k < kids.size() ? kids[k].name() : "（无）") + "。");
            }
        }
        if (k < kids.size())
            return Fail("申报表" + file_ + "的" + node.name() + "节点下有多余的元素" + kids[k].name() + "。");
        return true;
    }

    // The rows of a list: every child is a row element.
    bool Rows(pugi::xml_node list, const TLayout& layout, std::vector<pugi::xml_node>& rows) {
        if (!Elements(list, rows)) return false;
        for (const pugi::xml_node& r : rows)
            if (std::string_view(r.name()) != layout.Element)
                return Fail(std::string(layout.Label) + "中有不应出现的元素" + r.name() + "。");
        return true;
    }

    // One row's fields in the layout's order, each checked by its kind;
    // values[i] is the text of field i, amounts[i] its value.
    bool Row(pugi::xml_node row, const TLayout& layout, size_t number, bool person, std::vector<std::string_view>& values,
             std::vector<int64_t>* amounts) {
        values.assign(layout.Fields.size(), std::string_view());
        if (amounts) amounts->assign(layout.Fields.size(), 0);
        // Built only for a fault: rows are many.
        const auto where = [&] { return Where(layout, number); };
        size_t i = 0;
        for (pugi::xml_node f = row.first_child(); f; f = f.next_sibling()) {
            if (f.type() != pugi::node_element) return Fail(where() + "中有多余的文本。");
            if (i == layout.Fields.size()) return Fail(where() + "有多余的元素" + f.name() + "。");
            const TField& field = layout.Fields[i];
            if (std::string_view(f.name()) != field.Name)
                return Fail(where() + "的第" + std::to_string(i + 1) + "个元素应为" + field.Name + "，实际为" + f.name() +
                            "。");
            const pugi::xml_node text = f.first_child();
            if (text && (text.next_sibling() || (text.type() != pugi::node_pcdata && text.type() != pugi::node_cdata)))
                return Fail(where() + "的" + field.Name + "不是简单的文本。");
            values[i] = text.value();
            if (!Value(field, values[i], layout, number, person, amounts ? &(*amounts)[i] : nullptr)) return false;
            ++i;
        }
        if (i < layout.Fields.size()) return Fail(where() + "缺少元素" + layout.Fields[i].Name + "。");
        return true;
    }

private:
    bool Elements(pugi::xml_node node, std::vector<pugi::xml_node>& out) {
        out.clear();
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
            if (c.type() == pugi::node_element)
                out.push_back(c);
            else if (c.type() != pugi::node_comment)
                return Fail("申报表" + file_ + "的" + node.name() + "节点中有多余的文本。");
        }
        return true;
    }

    static std::string Where(const TLayout& layout, size_t number) {
        return std::string(layout.Label) + (number ? "第" + std::to_string(number) + "行" : "");
    }

    bool Value(const TField& field, std::string_view v, const TLayout& layout, size_t number, bool person,
               int64_t* amount) {
        const auto bad = [&](const char* what) {
            return Fail(Where(layout, number) + "的" + field.Name + "【" + std::string(v) + "】" + what + "。");
        };
        const auto required = [&] { return Fail(Where(layout, number) + "缺少必填项" + field.Name + "。"); };
        int64_t n = 0;
        switch (field.Kind) {
            case TKind::Seq:
                if (v != std::to_string(number))
                    return Fail(Where(layout, number) + "的序号" + field.Name + "应为" + std::to_string(number) + "，实际为【" +
                                std::string(v) + "】。");
                return true;
            case TKind::Text:
                return true;
            case TKind::Required:
                return v.empty() ? required() : true;
            case TKind::Name:
                if (IsPlaceholder(v)) return bad("是未还原的姓名占位符");
                [[fallthrough]];
            case TKind::Person:
                return person && v.empty() ? required() : true;
            case TKind::Amount:
                if (v.empty()) return true;
                [[fallthrough]];
            case TKind::Money:
                if (v.empty()) return required();
                if (!ParseDecimal(v, n)) return bad("不是合法的金额");
                if (amount) *amount = n;
                return true;
            case TKind::Rate:
                return IsRate(v) ? true : bad("不是合法的税率");
            case TKind::Int:
                return IsDigits(v.substr(!v.empty() && v[0] == '-')) ? true : bad("不是整数");
            case TKind::Date:
                return IsDate(std::string(v)) ? true : bad("不是yyyy-mm-dd格式的日期");
            case TKind::Since2000:
                if (v.empty()) return required();
                return IsDate(std::string(v)) && v >= "2000-01-01" ? true : bad("不是2000-01-01以后的日期");
            case TKind::Total:
                return IsTotalText(v) ? true : bad("不是两位小数的金额");
            case TKind::Choice:
                return IsChoice(v, field.Choices) ? true : bad("不在允许的取值范围内");
        }
        return true;
    }

    std::string file_;
    std::string& reason_;
};

size_t FieldIndex(const TLayout& layout, std::string_view name) {
    for (size_t i = 0; i < layout.Fields.size(); ++i)
        if (name == layout.Fields[i].Name) return i;
    return layout.Fields.size();
}

const TLayout& TotalsLayout() {
    static const TLayout l = TotalsLayoutOf("主表合计", "zhsdykyjbgbLjMxHj", TotalNames());
    return l;
}

using TSameAsRequest = std::vector<std::pair<const char*, const std::string*>>;

// A head by its layout, and the values of it that repeat the request.
bool CheckHeadRow(TReader& in, pugi::xml_node head, const TLayout& layout, const TSameAsRequest& same,
                  std::vector<std::string_view>& v) {
    if (!in.Row(head, layout, 0, true, v, nullptr)) return false;
    for (const auto& [name, expected] : same) {
        const std::string_view actual = v[FieldIndex(layout, name)];
        if (actual != *expected)
            return in.Fail(std::string(layout.Label) + name + "【" + std::string(actual) + "】与申报请求【" + *expected +
                           "】不一致。");
    }
    return true;
}

// The head of a withholding report; the department is compared where the
// head has one.
bool CheckReportHead(TReader& in, pugi::xml_node head, const TLayout& layout, const TFilingKeys& keys) {
    TSameAsRequest same{{"sblxDm", &keys.Sblx},   {"kjywrdjxh", &keys.Djxh}, {"kjywrtyshxydm", &keys.Nsrsbh},
                        {"skssqq", &keys.Skssqq}, {"skssqz", &keys.Skssqz}};
    if (FieldIndex(layout, "bmbh") < layout.Fields.size()) same.push_back({"bmbh", &keys.Bmbh});
    std::vector<std::string_view> v;
    return CheckHeadRow(in, head, layout, same, v);
}

// The totals element against the sums of the rows by field: each total is
// its sum written with two decimals, either way of rounding a half cent
// taken. ybtse takes the total of the tax still to pay.
bool CheckTotals(TReader& in, pugi::xml_node totals, const TLayout& t, const TLayout& rows,
                 const std::vector<__int128>& sums, int64_t& ybtse) {
    std::vector<std::string_view> tv;
    if (!in.Row(totals, t, 0, true, tv, nullptr)) return false;
    for (size_t k = 0; k < t.Fields.size(); ++k) {
        const char* name = t.Fields[k].Name;
        const __int128 sum = sums[FieldIndex(rows, SummedField(name))];
        int64_t total = 0;
        ParseDecimal(tv[k], total);
        if (total - sum > 50 || sum - total > 50)
            return in.Fail(std::string(t.Label) + name + "【" + std::string(tv[k]) + "】与明细合计【" +
                           MoneyText(int64_t(std::clamp<__int128>(sum, INT64_MIN, INT64_MAX))) + "】不一致。");
        if (std::string_view(name) == "hjYbtse") ybtse = total;
    }
    return true;
}

// Detail rows, their sums by field, and the totals element against them.
bool CheckDetailAndTotals(TReader& in, pugi::xml_node list, pugi::xml_node totals, TMainFormFacts& facts) {
    const TLayout& layout = DetailLayout();
    std::vector<pugi::xml_node> rows;
    if (!in.Rows(list, layout, rows)) return false;
    // Wider than one amount: a return may have very many rows.
    std::vector<__int128> sums(layout.Fields.size(), 0);
    std::vector<int64_t> amounts;
    std::vector<std::string_view> v;
    for (size_t r = 0; r < rows.size(); ++r) {
        // A row about a person unless it is the summary-declared kind.
        const bool person = std::string_view(rows[r].child_value("sfmxsb")) != "0";
        if (!in.Row(rows[r], layout, r + 1, person, v, &amounts)) return false;
        for (size_t i = 0; i < sums.size(); ++i) sums[i] += amounts[i];
    }
    facts.Rows = rows.size();
    return CheckTotals(in, totals, TotalsLayout(), layout, sums, facts.Ybtse);
}

bool CheckRows(TReader& in, pugi::xml_node list, const TLayout& layout, size_t& count) {
    std::vector<pugi::xml_node> rows;
    if (!in.Rows(list, layout, rows)) return false;
    std::vector<std::string_view> v;
    const size_t from = FieldIndex(layout, "skssqq"), to = FieldIndex(layout, "skssqz");
    for (size_t r = 0; r < rows.size(); ++r) {
        if (!in.Row(rows[r], layout, r + 1, true, v, nullptr)) return false;
        if (from < v.size() && to < v.size() && v[from] > v[to])
            return in.Fail(std::string(layout.Label) + "第" + std::to_string(r + 1) + "行的所属期起【" +
                           std::string(v[from]) + "】晚于所属期止【" + std::string(v[to]) + "】。");
    }
    count = rows.size();
    return true;
}

json RowJson(pugi::xml_node row) {
    json j = json::object();
    for (pugi::xml_node f = row.first_child(); f; f = f.next_sibling())
        if (f.type() == pugi::node_element) j[f.name()] = f.child_value();
    return j;
}

json RowsJson(pugi::xml_node list) {
    json a = json::array();
    for (pugi::xml_node r = list.first_child(); r; r = r.next_sibling())
        if (r.type() == pugi::node_element) a.push_back(RowJson(r));
    return a;
}

bool LoadQuiet(const std::string& xml, pugi::xml_document& doc) {
    return bool(doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8));
}

}  // namespace

bool IsDate(const std::string& text) {
    int y, m, d;
    return SplitDate(text, y, m, d);
}

bool IsMonthPeriod(const std::string& first, const std::string& last) {
    int y1, m1, d1, y2, m2, d2;
    return SplitDate(first, y1, m1, d1) && SplitDate(last, y2, m2, d2) && y1 == y2 && m1 == m2 && d1 == 1 &&
           d2 == DaysInMonth(y2, m2);
}

std::string MoneyText(int64_t v) {
    const bool negative = v < 0;
    uint64_t a = negative ? uint64_t(-(v + 1)) + 1 : uint64_t(v);
    a = (a + 50) / 100;  // hundredths, half away from zero
    std::string cents = std::to_string(a % 100);
    if (cents.size() < 2) cents.insert(0, "0");
    return (negative && a ? "-" : "") + std::to_string(a / 100) + "." + cents;
}

bool CheckMainForm(const std::string& xml, const TFilingKeys& keys, TMainFormFacts& facts, std::string& reason) {
    facts = {};
    TReader in(kMainFormFile, reason);
    pugi::xml_document doc;
    pugi::xml_node root;
    std::vector<pugi::xml_node> parts, body;
    if (!in.Load(xml, doc) || !in.Root(doc, "zhsdykyjbgbYwbw", "TaxMLBd_A061005019_v1.1.xsd", root) ||
        !in.Children(root, {"head", "body", "bodyAffix"}, parts) || !CheckReportHead(in, parts[0], HeadLayout(), keys) ||
        !in.Children(parts[1], {"zhsdykyjbgbLjMxLb", "zhsdykyjbgbLjHzMxLb?", "zhsdykyjbgbLjMxHj"}, body) ||
        !CheckDetailAndTotals(in, body[0], body[2], facts))
        return false;
    return !body[1] || CheckRows(in, body[1], SummaryLayout(), facts.SummaryRows);
}

bool IsScheduleFile(const std::string& name) { return FindSchedule(name) != nullptr; }

namespace {

// A return's own rules of a schedule row beyond its layout; empty when the
// row keeps them.
using TRowFault = std::function<std::string(const TSchedule&, pugi::xml_node, size_t)>;

// A schedule of the layout, row by row, then rowFault on each row.
bool CheckScheduleRows(TReader& in, const TSchedule& s, const std::string& xml, size_t& rows,
                       const TRowFault& rowFault) {
    pugi::xml_document doc;
    pugi::xml_node root;
    std::vector<pugi::xml_node> list;
    if (!in.Load(xml, doc) || !in.Root(doc, s.Type, s.Schema, root) || !in.Children(root, {s.List}, list) ||
        !CheckRows(in, list[0], s.Layout, rows))
        return false;
    size_t number = 0;
    for (pugi::xml_node row = list[0].first_child(); rowFault && row; row = row.next_sibling()) {
        if (row.type() != pugi::node_element) continue;
        const std::string fault = rowFault(s, row, ++number);
        if (!fault.empty()) return in.Fail(fault);
    }
    return true;
}

// A schedule file of a package: known, its rows as above, and not empty.
bool CheckScheduleOf(const TSchedule* s, const std::string& name, const std::string& xml, size_t& rows,
                     std::string& reason, const TRowFault& rowFault) {
    rows = 0;
    TReader in(name, reason);
    if (!s) return in.Fail("申报包中有不认识的文件" + name + "。");
    if (!CheckScheduleRows(in, *s, xml, rows, rowFault)) return false;
    // A schedule without rows is left out of the package.
    return rows > 0 || in.Fail(std::string(s->Layout.Label) + "没有明细行，不应放入申报包。");
}

json ScheduleRowsJson(const TSchedule* s, const std::string& xml) {
    pugi::xml_document doc;
    if (!s || !LoadQuiet(xml, doc)) return json::object();
    return {{"rows", RowsJson(doc.document_element().child(s->List))}};
}

}  // namespace

bool CheckSchedule(const std::string& name, const std::string& xml, size_t& rows, std::string& reason) {
    return CheckScheduleOf(FindSchedule(name), name, xml, rows, reason, nullptr);
}

json MainFormJson(const std::string& xml) {
    pugi::xml_document doc;
    if (!LoadQuiet(xml, doc)) return json::object();
    const pugi::xml_node root = doc.document_element();
    const pugi::xml_node body = root.child("body");
    json j{{"head", RowJson(root.child("head"))},
           {"rows", RowsJson(body.child("zhsdykyjbgbLjMxLb"))},
           {"totals", RowJson(body.child("zhsdykyjbgbLjMxHj"))}};
    if (body.child("zhsdykyjbgbLjHzMxLb")) j["summaryRows"] = RowsJson(body.child("zhsdykyjbgbLjHzMxLb"));
    return j;
}

json ScheduleJson(const std::string& name, const std::string& xml) { return ScheduleRowsJson(FindSchedule(name), xml); }

}  // namespace taxsim

// ---- the XSGZR return and the certificate request ----

namespace taxsim {
namespace {

const TLayout& XsgzrHeadLayout() {
    static const TLayout l{"限售股转让所得报告表表头",
                           "xsgzrsdkjgrsdsbgbHead",
                           {{"kjywrbm", TKind::Required},
                            {"hyDm", TKind::Text},
                            {"djzclxDm", TKind::Text},
                            {"kjywrdjxh", TKind::Required},
                            {"tbrq", TKind::Date},
                            {"sbrq", TKind::Date},
                            {"kjrs", TKind::Int},
                            {"skssqq", TKind::Date},
                            {"skssqz", TKind::Date},
                            {"kjywrmc", TKind::Required},
                            {"dz", TKind::Text},
                            {"dh", TKind::Text},
                            {"jbrxm", TKind::Required},
                            {"slrDm", TKind::Text},
                            {"slrxm", TKind::Text},
                            {"slrq", TKind::Date},
                            {"slswjg", TKind::Text},
                            {"sblxDm", TKind::Choice, "0|1"},
                            {"ssglyDm", TKind::Text},
                            {"jdxzDm", TKind::Text}}};
    return l;
}

const TLayout& XsgzrRowLayout() {
    static const TLayout l{"限售股转让所得报告表明细", "xsgzrsdkjgrsdsbgbMx",
                           Join({{{"xh", TKind::Seq},
                                  {"nsrxm", TKind::Name},
                                  {"sfzjlxDm", TKind::Person},
                                  {"sfzjlxMc", TKind::Text},
                                  {"sfzjhm", TKind::Person},
                                  {"nsrsbh", TKind::Text},
                                  {"djxh", TKind::Text},
                                  {"zrrdah", TKind::Text},
                                  {"gjhdqszdm", TKind::Text},
                                  {"gjhdqmc", TKind::Text},
                                  {"zqzhh", TKind::Required},
                                  {"gpDm", TKind::Required},
                                  {"gpmc", TKind::Text},
                                  {"mgjsjg", TKind::Money},
                                  {"zrgs", TKind::Int}},
                                 Amounts({"zrsre", "xj", "xsgyz", "hlsf", "ynssde"}),
                                 {{"sl1", TKind::Rate}, {"kjse", TKind::Money}}})};
    return l;
}

const TLayout& XsgzrTotalsLayout() {
    static const TLayout l{"限售股转让所得报告表合计",
                           "xsgzrsdkjgrsdsbgbHj",
                           {{"xjhj", TKind::Total}, {"ynssdehj", TKind::Total}, {"kjsehj", TKind::Total}}};
    return l;
}

const TLayout& CertificateLayout() {
    static const TLayout l = [] {
        TLayout t{"应征凭证", "sbbyzxx", {}};
        const std::pair<const char*, TKind> f[] = {
            {"xh", TKind::Seq},         {"kjywrdjxh", TKind::Required}, {"kjywrsbh", TKind::Required},
            {"kjywrmc", TKind::Required}, {"zsjgDm", TKind::Text},      {"zgswjgDm", TKind::Text},
            {"zgswskfjDm", TKind::Text}, {"djzclxDm", TKind::Text},     {"dwlsgxDm", TKind::Text},
            {"zsxmDm", TKind::Required}, {"grsdssdxmDm", TKind::Required}, {"zspmDm", TKind::Required},
            {"skssqq", TKind::Date},     {"skssqz", TKind::Date},       {"hssrtjlx", TKind::Text},
            {"sl1", TKind::Rate},        {"yjse", TKind::Money},        {"ybtse", TKind::Money},
            {"ynssde", TKind::Money},    {"ynse", TKind::Money},        {"jmse", TKind::Money},
            {"mssre", TKind::Money},     {"sre", TKind::Money},         {"yzpzzlDm", TKind::Required},
            {"jkqx", TKind::Text},       {"yskmDm", TKind::Text},       {"ysfpblDm", TKind::Text},
            {"skgkDm", TKind::Text},     {"zsdlfsDm", TKind::Text},     {"nssbrq", TKind::Date},
            {"skzlDm", TKind::Text},     {"sksxDm", TKind::Text},       {"sbfsDm", TKind::Required},
            {"yjkqx", TKind::Text},      {"yzfsrq", TKind::Text},       {"hyDm", TKind::Text},
            {"zsfsDm", TKind::Text},     {"zzsnsrlxDm", TKind::Text},   {"kssl", TKind::Int},
            {"kjskrc", TKind::Int},      {"zfsrrc", TKind::Int},        {"jsyj", TKind::Text},
            {"kcse", TKind::Text},       {"jdxzDm", TKind::Text},       {"ssglyDm", TKind::Text},
            {"skssswjgDm", TKind::Text}, {"lrrDm", TKind::Text},        {"zcbbtzsxh", TKind::Text}};
        for (const auto& [name, kind] : f) t.Fields.push_back({name, kind});
        return t;
    }();
    return l;
}

// value in ten-thousandths rounded to hundredths, half away from zero
int64_t Cents(long double tenThousandths) {
    const long double hundredths = tenThousandths / 100.0L;
    const long double r = hundredths < 0 ? -std::floor(-hundredths + 0.5L) : std::floor(hundredths + 0.5L);
    return int64_t(r) * 100;
}

bool Near(int64_t a, int64_t b) { return a - b <= 100 && b - a <= 100; }

std::string Money4(int64_t v) { return MoneyText(v); }

// One line's own figures agree with each other.
bool CheckXsgzrLine(TReader& in, const TLayout& layout, size_t number, const std::vector<std::string_view>& v,
                    const std::vector<int64_t>& a) {
    const auto at = [&](const char* n) { return FieldIndex(layout, n); };
    const std::string where = std::string(layout.Label) + "第" + std::to_string(number) + "行";
    const long double price = std::strtold(std::string(v[at("mgjsjg")]).c_str(), nullptr);
    const long double shares = std::strtold(std::string(v[at("zrgs")]).c_str(), nullptr);
    const int64_t zrsre = a[at("zrsre")], xj = a[at("xj")], ynssde = a[at("ynssde")], kjse = a[at("kjse")];
    int64_t rate = 0;
    ParseDecimal(v[at("sl1")], rate);
    if (!Near(zrsre, Cents(price * shares * 10000.0L)))
        return in.Fail(where + "的转让收入额zrsre【" + Money4(zrsre) + "】与每股计税价格乘以转让股数不一致。");
    // Without an original value a share of the income stands for it and the fees.
    const int64_t xsgyz = a[at("xsgyz")];
    const int64_t deemed = Cents((long double)zrsre * kv::kRestrictedShareDeemedCostPercent / 100.0L);
    if (xsgyz == 0 ? !Near(xj, deemed) : !Near(xj, xsgyz + a[at("hlsf")]))
        return in.Fail(where + "的小计xj【" + Money4(xj) + "】" +
                       (xsgyz == 0 ? "与转让收入额的" + std::to_string(kv::kRestrictedShareDeemedCostPercent) + "%不一致。"
                                   : "与限售股原值加合理税费不一致。"));
    if (ynssde < 0 || ynssde > std::max<int64_t>(zrsre - xj, 0) + 100)
        return in.Fail(where + "的应纳税所得额ynssde【" + Money4(ynssde) + "】超过转让收入额减小计。");
    if (!Near(kjse, Cents((long double)ynssde * (long double)rate / 10000.0L)))
        return in.Fail(where + "的扣缴税额kjse【" + Money4(kjse) + "】与应纳税所得额乘以税率不一致。");
    return true;
}

}  // namespace

bool CheckXsgzrReturn(const std::string& xml, const TFilingKeys& keys, TXsgzrFacts& facts, std::string& reason) {
    facts = {};
    TReader in(kXsgzrReturnFile, reason);
    pugi::xml_document doc;
    pugi::xml_node root;
    std::vector<pugi::xml_node> parts, body;
    if (!in.Load(xml, doc) || !in.Root(doc, "xsgzrsdkjgrsdsbgbYwbw", "TaxMLBDA0610137_v1.0.xsd", root) ||
        !in.Children(root, {"xsgzrsdkjgrsdsbgbBzds"}, parts) ||
        !in.Children(parts[0], {"xsgzrsdkjgrsdsbgbHead", "xsgzrsdkjgrsdsbgbBody", "bodyAffix"}, parts) ||
        !in.Children(parts[1], {"xsgzrsdkjgrsdsbgb", "xsgzrsdkjgrsdsbgbHj"}, body))
        return false;
    const TLayout& hl = XsgzrHeadLayout();
    std::vector<std::string_view> head;
    if (!CheckHeadRow(in, parts[0], hl, {{"kjywrbm", &keys.Nsrsbh}, {"kjywrdjxh", &keys.Djxh}, {"sblxDm", &keys.Sblx}},
                      head))
        return false;

    const TLayout& layout = XsgzrRowLayout();
    std::vector<pugi::xml_node> rows;
    if (!in.Rows(body[0], layout, rows)) return false;
    std::vector<std::string_view> v;
    std::vector<int64_t> a;
    __int128 xj = 0, ynssde = 0, kjse = 0, zrsre = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (!in.Row(rows[r], layout, r + 1, true, v, &a) || !CheckXsgzrLine(in, layout, r + 1, v, a)) return false;
        xj += a[FieldIndex(layout, "xj")];
        ynssde += a[FieldIndex(layout, "ynssde")];
        kjse += a[FieldIndex(layout, "kjse")];
        zrsre += a[FieldIndex(layout, "zrsre")];
    }
    const std::string kjrs(head[FieldIndex(hl, "kjrs")]);
    if (kjrs != std::to_string(rows.size()))
        return in.Fail("限售股转让所得报告表表头扣缴人数kjrs【" + kjrs + "】与明细行数【" + std::to_string(rows.size()) +
                       "】不一致。");
    std::vector<std::string_view> t;
    if (!in.Row(body[1], XsgzrTotalsLayout(), 0, true, t, nullptr)) return false;
    const std::pair<const char*, __int128> sums[] = {{"xjhj", xj}, {"ynssdehj", ynssde}, {"kjsehj", kjse}};
    for (size_t k = 0; k < 3; ++k) {
        int64_t total = 0;
        ParseDecimal(t[k], total);
        if (__int128(total) != sums[k].second)
            return in.Fail(std::string("限售股转让所得报告表合计") + sums[k].first + "【" + std::string(t[k]) +
                           "】与明细合计不一致。");
    }
    facts = {rows.size(), int64_t(zrsre), int64_t(xj), int64_t(ynssde), int64_t(kjse)};
    return true;
}

bool CheckCertificate(const std::string& xml, const TFilingKeys& keys, const TXsgzrFacts& facts, size_t& count,
                      std::string& reason) {
    count = 0;
    TReader in(kCertificateFile, reason);
    pugi::xml_document doc;
    pugi::xml_node root;
    if (!in.Load(xml, doc) || !in.Root(doc, "sbbyzxxbcrequest", "TaxML_I_GS_SB_010_Request_V1.0.xsd", root))
        return false;
    const pugi::xml_node head = root.first_child();
    if (std::string_view(head.name()) != "sbbyzxxHead" || std::string_view(head.child_value("sfmxsb")) != "1")
        return in.Fail("应征凭证请求缺少sbbyzxxHead或其sfmxsb不为1。");
    const TLayout& layout = CertificateLayout();
    std::vector<std::string_view> v;
    std::vector<int64_t> a;
    int64_t ynse = 0, ynssde = 0, sre = 0, persons = 0;
    for (pugi::xml_node line = head.next_sibling(); line; line = line.next_sibling()) {
        if (line.type() != pugi::node_element) continue;
        if (std::string_view(line.name()) != layout.Element)
            return in.Fail(std::string("应征凭证请求中有不应出现的元素") + line.name() + "。");
        ++count;
        if (!in.Row(line, layout, count, true, v, &a)) return false;
        const std::pair<const char*, const std::string*> same[] = {
            {"kjywrdjxh", &keys.Djxh}, {"kjywrsbh", &keys.Nsrsbh}, {"skssqq", &keys.Skssqq}, {"skssqz", &keys.Skssqz}};
        for (const auto& [name, expected] : same)
            if (v[FieldIndex(layout, name)] != *expected)
                return in.Fail("应征凭证第" + std::to_string(count) + "行的" + name + "【" +
                               std::string(v[FieldIndex(layout, name)]) + "】与申报请求【" + *expected + "】不一致。");
        ynse += a[FieldIndex(layout, "ynse")];
        ynssde += a[FieldIndex(layout, "ynssde")];
        sre += a[FieldIndex(layout, "sre")];
        persons += std::atoll(std::string(v[FieldIndex(layout, "zfsrrc")]).c_str());
    }
    if (count == 0) return in.Fail("应征凭证请求没有凭证行。");
    if (ynse != facts.Kjse || ynssde != facts.Ynssde || sre > facts.Zrsre || persons > int64_t(facts.Rows))
        return in.Fail("应征凭证请求的合计与限售股转让所得报告表不一致。");
    return true;
}

json XsgzrReturnJson(const std::string& xml) {
    pugi::xml_document doc;
    if (!LoadQuiet(xml, doc)) return json::object();
    const pugi::xml_node bzds = doc.document_element().child("xsgzrsdkjgrsdsbgbBzds");
    const pugi::xml_node body = bzds.child("xsgzrsdkjgrsdsbgbBody");
    return {{"head", RowJson(bzds.child("xsgzrsdkjgrsdsbgbHead"))},
            {"rows", RowsJson(body.child("xsgzrsdkjgrsdsbgb"))},
            {"totals", RowJson(body.child("xsgzrsdkjgrsdsbgbHj"))}};
}

json CertificateJson(const std::string& xml) {
    pugi::xml_document doc;
    if (!LoadQuiet(xml, doc)) return json::object();
    json rows = json::array();
    for (pugi::xml_node line = doc.document_element().child("sbbyzxx"); line; line = line.next_sibling("sbbyzxx"))
        rows.push_back(RowJson(line));
    return {{"rows", rows}};
}

// ---- the non-resident return A061005020 ----

namespace {

const TLayout& FjmHeadLayout() {
    static const TLayout l = [] {
        TLayout h = HeadLayout();
        h.Label = "非居民代扣代缴报告表表头";
        for (TField& f : h.Fields) {
            if (std::string_view(f.Name) == "zgswjgDm") f.Name = "slswjgDm";
            if (std::string_view(f.Name) == "zgswjgMc") f.Name = "slswjgMc";
        }
        return h;
    }();
    return l;
}

const TLayout& FjmRowLayout() {
    static const TLayout l{
        "非居民代扣代缴报告表明细", "fjmdkdjbgbMx",
        Join({WithIdentity("xh", "nsrxm", {{"sdxmdm", TKind::Required}, {"sdxmmc", TKind::Text}}),
              {{"sre", TKind::Money}, {"fy", TKind::Amount}},
              Fields(TKind::Money, {"mssr", "ccyz", "yxkcdsf", "qtje", "sqkcxmhj", "jcfy", "zykcdjze", "ynssde"}),
              {{"sl1", TKind::Money}},
              Fields(TKind::Money, {"sskcs", "ynse", "jmse", "yikjse", "ybtse"}),
              {{"bz", TKind::Text}, {"xdsl", TKind::Amount}, {"jjbl", TKind::Amount}}})};
    return l;
}

const TLayout& FjmTotalsLayout() {
    static const std::vector<std::string> names =
        TotalNamesOf({"sre", "fy", "mssr", "ccyz", "yxkcdsf", "qtje", "sqkcxmhj", "jcfy", "zykcdjze", "ynssde", "ynse",
                      "jmse", "yikjse", "ybtse"});
    static const TLayout l = TotalsLayoutOf("非居民代扣代缴报告表合计", "fjmdkdjbgbMxHj", names);
    return l;
}

// A row of a virtual taxpayer carries no person at all.
bool IsPersonRow(pugi::xml_node row) {
    for (const char* e : {"nsrxm", "sfzjlxdm", "sfzjhm"})
        if (*row.child_value(e)) return true;
    return false;
}

// A withholding report of a head, rows of their own rate each and the
// totals of the rows.
struct TReport {
    const char* File;
    const char* Type;
    const char* Schema;
    const char* List;
    const TLayout& Head;
    const TLayout& Rows;
    const TLayout& Totals;
};

// The rows, each a person's or, without any person value, a virtual
// taxpayer's (where the layout has "sfmxsb", one not declared in detail),
// and the totals element against them.
bool CheckReportRows(TReader& in, const TReport& report, pugi::xml_node list, pugi::xml_node totals, TFjmFacts& facts) {
    const TLayout& layout = report.Rows;
    std::vector<pugi::xml_node> rows;
    if (!in.Rows(list, layout, rows)) return false;
    std::vector<__int128> sums(layout.Fields.size(), 0);
    std::vector<int64_t> amounts;
    std::vector<std::string_view> v;
    const size_t rate = FieldIndex(layout, "sl1"), detail = FieldIndex(layout, "sfmxsb");
    for (size_t r = 0; r < rows.size(); ++r) {
        const bool person = IsPersonRow(rows[r]);
        if (!in.Row(rows[r], layout, r + 1, person, v, &amounts)) return false;
        if (detail < v.size() && v[detail] == "0" && person)
            return in.Fail(std::string(layout.Label) + "第" + std::to_string(r + 1) + "行不是明细申报，却有人员信息。");
        if (amounts[rate] <= 0 || amounts[rate] > 10000)
            return in.Fail(std::string(layout.Label) + "第" + std::to_string(r + 1) + "行的税率sl1【" +
                           std::string(v[rate]) + "】不是合法的税率。");
        for (size_t i = 0; i < sums.size(); ++i) sums[i] += amounts[i];
    }
    if (!CheckTotals(in, totals, report.Totals, layout, sums, facts.Ybtse)) return false;
    facts.Rows = rows.size();
    return true;
}

bool CheckReport(const TReport& report, const std::string& xml, const TFilingKeys& keys, TFjmFacts& facts,
                 std::string& reason) {
    facts = {};
    TReader in(report.File, reason);
    pugi::xml_document doc;
    pugi::xml_node root;
    std::vector<pugi::xml_node> parts, body;
    return in.Load(xml, doc) && in.Root(doc, report.Type, report.Schema, root) &&
           in.Children(root, {"head", "body", "bodyAffix"}, parts) && CheckReportHead(in, parts[0], report.Head, keys) &&
           in.Children(parts[1], {report.List, report.Totals.Element}, body) &&
           CheckReportRows(in, report, body[0], body[1], facts);
}

// {"head", "rows", "totals"} of a report of a head and a body.
json ReportJson(const std::string& xml, const TReport& report) {
    pugi::xml_document doc;
    if (!LoadQuiet(xml, doc)) return json::object();
    const pugi::xml_node root = doc.document_element(), body = root.child("body");
    return {{"head", RowJson(root.child("head"))},
            {"rows", RowsJson(body.child(report.List))},
            {"totals", RowJson(body.child(report.Totals.Element))}};
}

const TReport& FjmReport() {
    static const TReport r{kFjmMainFile,      "fjmdkdjbgbYwbw", "TaxMLBd_A061005020_v1.1.xsd", "fjmdkdjbgbMxLb",
                           FjmHeadLayout(), FjmRowLayout(),   FjmTotalsLayout()};
    return r;
}

}  // namespace

namespace {

// The schedules of the non-resident return: the relief items and the
// donations as in the comprehensive income's return, the tax-treaty relief
// and the equity transfer of individual shareholders of its own.
const std::vector<TSchedule>& FjmOwnSchedules() {
    static const std::vector<TSchedule> s{
        {"TaxMLBd_A061001055.xml", "ssxdbgbYwbw", "TaxMLBd_A061001055_v1.1.xsd", "ssxdlb",
         {"税收协定附表", "ssxdMx",
          WithIdentity("xh", "xm",
                       Join({{{"sdxmdm", TKind::Required},
                              {"sdxmmc", TKind::Text},
                              {"sdlxDm", TKind::Required},
                              {"sdlxmc", TKind::Text},
                              {"xdgjhdqDm", TKind::Text},
                              {"xdgjhdqmc", TKind::Text},
                              {"ssxdDm", TKind::Text},
                              {"ssxdmc", TKind::Text},
                              {"ssxdtk", TKind::Text},
                              {"jmse", TKind::Money}},
                             Fields(TKind::Text, {"jmsxDm", "jmsxmc", "jmxzDm", "jmxzmc", "zwxm", "zzgdnsrsbh",
                                                  "zzgdlxdh", "zzgdyzbm", "zzgdlxdz", "zjmgdqmc", "zjmgdqnsrsbh",
                                                  "zjmgdqlxdh", "zjmgdqyzbm", "zjmgdqlxdz", "dzyx"}),
                             {{"xsxddysdje", TKind::Money},
                              {"fjmsfqdssjmsfzm", TKind::Text},
                              {"fjmnszcyj", TKind::Choice, "|0|1|2|3|9"},
                              {"qsm", TKind::Text}}}))}},
        {"TaxMLBd_A061001056.xml", "grgdgqzrYwbw", "TaxMLBd_A061001056_v1.1.xsd", "grgdgqzrmxlb",
         {"个人股东股权转让附表", "grgdgqzrmx",
          Join({{{"mxxh", TKind::Seq},
                 {"gqzrgrsdssblx", TKind::Choice, "2|3"},
                 {"zrhtbh", TKind::Required},
                 {"btzqynsrsbh", TKind::Required},
                 {"btzqymc", TKind::Text},
                 {"btzqydjxh", TKind::Text},
                 {"btzqyzczbtze", TKind::Money},
                 {"gqbdsj", TKind::Date}},
                Fields(TKind::Money, {"zrsqyzmjzcje", "sszb", "zbgj", "yygj", "wfplr", "qt", "yygdzcdqyzrsjzcgyjz"}),
                {{"crfxm", TKind::Name},
                 {"crfsfzjlxdm", TKind::Person},
                 {"crfsfzjlxmc", TKind::Text},
                 {"crfsfzjhm", TKind::Person}},
                Fields(TKind::Text, {"crfgjhdqdm", "crfgjhdqmc", "crfdjxh", "crfdah"}),
                Fields(TKind::Money, {"gqzrfe", "zrgqzqyzgfbz", "gqzrhtxyjg", "gqyz", "xghlsf"}),
                {{"sffqdyns", TKind::Choice, "0|1"},
                 {"babh", TKind::Text},
                 {"crfbz", TKind::Text},
                 {"srflx", TKind::Choice, "1|2"},
                 {"srfnsrsbh", TKind::Required},
                 {"srfmc", TKind::Required},
                 {"srfdjxh", TKind::Text},
                 {"srfdah", TKind::Text},
                 {"ygqcrfgx", TKind::Int},
                 {"srfbz", TKind::Text}}})}},
    };
    return s;
}

const TSchedule* FindFjmSchedule(const std::string& file) {
    for (const TSchedule& s : FjmOwnSchedules())
        if (file == s.File) return &s;
    if (file == "TaxMLBd_A061001054.xml" || file == "TaxMLBd_A061001059.xml") return FindSchedule(file);
    return nullptr;
}

// Extra rules of a row beyond its layout; empty when it keeps them.
std::string FjmRowFault(const TSchedule& s, pugi::xml_node row, size_t number) {
    const std::string where = std::string(s.Layout.Label) + "第" + std::to_string(number) + "行";
    if (std::string_view(s.Layout.Element) == "grgdgqzrmx") {
        if (std::string_view(row.child_value("sffqdyns")) == "1" && !*row.child_value("babh"))
            return where + "分期、递延纳税的备案编号不能为空。";
        if (std::string_view(row.child_value("ygqcrfgx")).size() < 2)
            return where + "的ygqcrfgx【" + row.child_value("ygqcrfgx") + "】应为两位代码。";
    }
    return {};
}

}  // namespace

bool IsFjmScheduleFile(const std::string& name) { return FindFjmSchedule(name) != nullptr; }

bool CheckFjmSchedule(const std::string& name, const std::string& xml, size_t& rows, std::string& reason) {
    return CheckScheduleOf(FindFjmSchedule(name), name, xml, rows, reason, &FjmRowFault);
}

json FjmScheduleJson(const std::string& name, const std::string& xml) {
    return ScheduleRowsJson(FindFjmSchedule(name), xml);
}

bool CheckFjmReturn(const std::string& xml, const TFilingKeys& keys, TFjmFacts& facts, std::string& reason) {
    return CheckReport(FjmReport(), xml, keys, facts, reason);
}

json FjmReturnJson(const std::string& xml) { return ReportJson(xml, FjmReport()); }

}  // namespace taxsim

// ===== The classified-income return =====================================================

namespace taxsim {
namespace {

const TLayout& FlsdHeadLayout() {
    static const TLayout l = [] {
        TLayout h = FjmHeadLayout();
        h.Label = "分类所得代扣代缴报告表表头";
        std::vector<TField> kept;
        for (const TField& f : h.Fields) {
            const std::string_view n(f.Name);
            if (n != "sffbmsb" && n != "bmbh" && n != "bmmc") kept.push_back(f);
        }
        h.Fields = kept;
        return h;
    }();
    return l;
}

const TLayout& FlsdRowLayout() {
    static const TLayout l = [] {
        std::vector<TField> f = WithIdentity("xh", "nsrxm", {{"sdxmdm", TKind::Required}, {"sdxmmc", TKind::Text}});
        f.insert(f.begin() + 1, {"sfmxsb", TKind::Choice, "0|1"});
        for (const char* n : {"sre", "mssr", "ccyz", "yxkcdsf", "tzdk", "qtje", "sqkcxmhj", "jcfy", "zykcdjze", "ynssde"})
            f.push_back({n, TKind::Money});
        f.push_back({"sl1", TKind::Money});
        for (const char* n : {"ynse", "jmse", "yingkjse", "yikjse", "ybtse"}) f.push_back({n, TKind::Money});
        f.push_back({"bz", TKind::Text});
        f.push_back({"jjbl", TKind::Amount});
        return TLayout{"分类所得代扣代缴报告表明细", "flsddkdjbgbMx", f};
    }();
    return l;
}

const TLayout& FlsdTotalsLayout() {
    static const std::vector<std::string> names =
        TotalNamesOf({"sre", "mssr", "jcfy", "ccyz", "yxkcdsf", "tzdk", "qtje", "sqkcxmhj", "zykcdjze", "ynssde",
                      "ynse", "jmse", "yingkjse", "yikjse", "ybtse"});
    static const TLayout l = TotalsLayoutOf("分类所得代扣代缴报告表合计", "flsddkdjbgbMxHj", names);
    return l;
}

const TReport& FlsdReport() {
    static const TReport r{kFlsdMainFile,      "flsddkdjbgbYwbw", "TaxMLBd_A061005018_v1.1.xsd", "flsddkdjbgbMxLb",
                           FlsdHeadLayout(), FlsdRowLayout(),   FlsdTotalsLayout()};
    return r;
}

// The equity-transfer schedule of individual shareholders: the transferor
// is a person, the amounts are plain numbers, the transferee's file values
// belong to a natural person only.
const TLayout& FlsdEquityLayout() {
    static const TLayout l{"个人股东股权转让信息表",
                           "grgdgqzrmx",
                           Join({{{"mxxh", TKind::Seq},
                                  {"gqzrgrsdssblx", TKind::Choice, "2|3"},
                                  {"zrhtbh", TKind::Required},
                                  {"btzqynsrsbh", TKind::Required},
                                  {"btzqymc", TKind::Text},
                                  {"btzqydjxh", TKind::Text},
                                  {"btzqyzczbtze", TKind::Money},
                                  {"gqbdsj", TKind::Since2000}},
                                 Amounts({"zrsqyzmjzcje", "sszb", "zbgj", "yygj", "wfplr", "qt", "yygdzcdqyzrsjzcgyjz"}),
                                 {{"crfxm", TKind::Name},
                                  {"crfsfzjlxdm", TKind::Required},
                                  {"crfsfzjlxmc", TKind::Text},
                                  {"crfsfzjhm", TKind::Required},
                                  {"crfgjhdqdm", TKind::Text},
                                  {"crfgjhdqmc", TKind::Text},
                                  {"crfdjxh", TKind::Text},
                                  {"crfdah", TKind::Text},
                                  {"gqzrfe", TKind::Money},
                                  {"zrgqzqyzgfbz", TKind::Money},
                                  {"gqzrhtxyjg", TKind::Money},
                                  {"gqyz", TKind::Money},
                                  {"xghlsf", TKind::Money},
                                  {"sffqdyns", TKind::Choice, "0|1"},
                                  {"babh", TKind::Text},
                                  {"crfbz", TKind::Text},
                                  {"srflx", TKind::Choice, "1|2"},
                                  {"srfnsrsbh", TKind::Required},
                                  {"srfmc", TKind::Required},
                                  {"srfdjxh", TKind::Text},
                                  {"srfdah", TKind::Text},
                                  {"ygqcrfgx", TKind::Choice, "01|02"},
                                  {"srfbz", TKind::Text}}})};
    return l;
}

const TSchedule& FlsdEquitySchedule() {
    static const TSchedule s{kFlsdEquityFile, "grgdgqzrYwbw", "TaxMLBd_A061001056_v1.1.xsd", "grgdgqzrmxlb",
                             FlsdEquityLayout()};
    return s;
}

std::string FlsdEquityRowFault(const TSchedule& s, pugi::xml_node row, size_t number) {
    const std::string where = std::string(s.Layout.Label) + "第" + std::to_string(number) + "行";
    const std::string type = row.child_value("srflx");
    if (type != "1" && (*row.child_value("srfdjxh") || *row.child_value("srfdah")))
        return where + "的受让方不是自然人，却有自然人登记序号或档案号。";
    if (std::string(row.child_value("sffqdyns")) == "1" && !*row.child_value("babh"))
        return where + "分期、递延纳税却没有备案编号。";
    return {};
}

}  // namespace

bool IsFlsdScheduleFile(const std::string& name) {
    return name == kFlsdReliefFile || name == kFlsdDonationFile || name == kFlsdEquityFile;
}

bool CheckFlsdSchedule(const std::string& name, const std::string& xml, size_t& rows, std::string& reason) {
    rows = 0;
    if (name == kFlsdDonationFile) return CheckSchedule(name, xml, rows, reason);
    if (name == kFlsdReliefFile) {
        // The relief report goes with every return, also without a line.
        TReader in(name, reason);
        return CheckScheduleRows(in, *FindSchedule(name), xml, rows, nullptr);
    }
    return CheckScheduleOf(name == kFlsdEquityFile ? &FlsdEquitySchedule() : nullptr, name, xml, rows, reason,
                           &FlsdEquityRowFault);
}

json FlsdReturnJson(const std::string& xml) { return ReportJson(xml, FlsdReport()); }

json FlsdScheduleJson(const std::string& name, const std::string& xml) {
    if (name != kFlsdEquityFile) return ScheduleJson(name, xml);
    return ScheduleRowsJson(&FlsdEquitySchedule(), xml);
}

bool CheckFlsdReturn(const std::string& xml, const TFilingKeys& keys, TFjmFacts& facts, std::string& reason) {
    return CheckReport(FlsdReport(), xml, keys, facts, reason);
}

}  // namespace taxsim
