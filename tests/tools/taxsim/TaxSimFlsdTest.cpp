// The simulator's reading of the classified-income return's attachments:
// the relief report is filed also without a line, the equity-transfer
// schedule only with rows, each row element by element, and a transferee
// that is no natural person carries no file values.
#include <gtest/gtest.h>

#include <string>

#include "TaxSimTaxML.h"

namespace taxsim {
namespace {

const std::string kNs = "http://www.chinatax.gov.cn/dataspec/";

std::string Document(const char* type, const char* schema, const char* list, const std::string& rows) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<taxML xsi:type=\"" + std::string(type) +
           "\" bbh=\"String\" xmlbh=\"String\" xmlmc=\"String\" xsi:schemaLocation=\"" + kNs + " " + schema +
           "\" xmlns=\"" + kNs + "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><" + list + ">" + rows +
           "</" + list + "></taxML>";
}

struct TEquityRow {
    std::string Srflx = "1", Srfdah = "DA2", Ygqcrfgx = "01", Sffqdyns = "0", Babh = "";
};

std::string EquityRow(const TEquityRow& r) {
    std::string x = "<grgdgqzrmx>";
    const std::pair<const char*, std::string> fields[] = {
        {"mxxh", "1"},          {"gqzrgrsdssblx", "2"},   {"zrhtbh", "HT1"},       {"btzqynsrsbh", "91110000X"},
        {"btzqymc", "公司"},    {"btzqydjxh", ""},        {"btzqyzczbtze", "1000"}, {"gqbdsj", "2021-03-05"},
        {"zrsqyzmjzcje", "0"},  {"sszb", "0"},            {"zbgj", "0"},           {"yygj", "0"},
        {"wfplr", "0"},         {"qt", "0"},              {"yygdzcdqyzrsjzcgyjz", "0"}, {"crfxm", "张三"},
        {"crfsfzjlxdm", "201"}, {"crfsfzjlxmc", "居民身份证"}, {"crfsfzjhm", "110101199001011234"},
        {"crfgjhdqdm", "156"},  {"crfgjhdqmc", "中国"},   {"crfdjxh", "D1"},       {"crfdah", "A1"},
        {"gqzrfe", "10"},       {"zrgqzqyzgfbz", "5"},    {"gqzrhtxyjg", "100"},   {"gqyz", "0"},
        {"xghlsf", "0"},        {"sffqdyns", r.Sffqdyns}, {"babh", r.Babh},        {"crfbz", ""},
        {"srflx", r.Srflx},     {"srfnsrsbh", "S2"},      {"srfmc", "李四"},       {"srfdjxh", ""},
        {"srfdah", r.Srfdah},   {"ygqcrfgx", r.Ygqcrfgx}, {"srfbz", ""}};
    for (const auto& [name, value] : fields) x += "<" + std::string(name) + ">" + value + "</" + name + ">";
    return x + "</grgdgqzrmx>";
}

std::string Equity(const std::string& rows) {
    return Document("grgdgqzrYwbw", "TaxMLBd_A061001056_v1.1.xsd", "grgdgqzrmxlb", rows);
}

TEST(TaxSimFlsdSchedules, TheEquityScheduleIsReadRowByRow) {
    struct TCase {
        const char* Name;
        TEquityRow Row;
        const char* Fault;  // part of the reason; empty: accepted
    };
    const TCase cases[] = {
        {"natural person", {}, ""},
        {"organisation without file values", {.Srflx = "2", .Srfdah = ""}, ""},
        {"organisation with a file number", {.Srflx = "2"}, "不是自然人"},
        {"relation not two digits", {.Ygqcrfgx = "1"}, "ygqcrfgx"},
        {"deferred without filing number", {.Sffqdyns = "1"}, "备案编号"},
        {"deferred with filing number", {.Sffqdyns = "1", .Babh = "BA1"}, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        size_t rows = 0;
        std::string reason;
        const bool ok = CheckFlsdSchedule(kFlsdEquityFile, Equity(EquityRow(c.Row)), rows, reason);
        EXPECT_EQ(ok, std::string(c.Fault).empty()) << reason;
        if (ok) EXPECT_EQ(rows, 1u);
        else EXPECT_NE(reason.find(c.Fault), std::string::npos) << reason;
    }
}

TEST(TaxSimFlsdSchedules, AnEmptyReliefReportIsFiledAnEmptyEquityScheduleIsNot) {
    size_t rows = 9;
    std::string reason;
    EXPECT_TRUE(CheckFlsdSchedule(kFlsdReliefFile,
                                  Document("jmssxbgbYwbw", "TaxMLBd_A061001054_v1.1.xsd", "jmsxxlb", ""), rows,
                                  reason))
        << reason;
    EXPECT_EQ(rows, 0u);
    EXPECT_FALSE(CheckFlsdSchedule(kFlsdEquityFile, Equity(""), rows, reason));
    EXPECT_NE(reason.find("没有明细行"), std::string::npos) << reason;
    EXPECT_FALSE(CheckFlsdSchedule("TaxMLBd_A061001055.xml", Equity(""), rows, reason));
    EXPECT_FALSE(IsFlsdScheduleFile("TaxMLBd_A061001055.xml"));
}

}  // namespace
}  // namespace taxsim
