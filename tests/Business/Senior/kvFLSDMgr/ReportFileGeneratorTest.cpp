// The classified-income return's main document as the generator writes it,
// read back by an XML parser: the root and head, the columns of a row, the
// rate and the dividend share, a virtual taxpayer, texts that need escaping
// or lie outside GBK, pages of a thousand rows in row order along the
// month's index, and the rows
// that refuse the document.
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FLSDTestEnv.h"
#include "QueryPlan.h"
#include "TaxSimTaxML.h"
#include "f_ARU_FLSD_DeclareInfoImpl.h"
#include "f_ARU_FLSD_GenerateDeclareFile.h"
#include "f_CodeDictIntf.h"
#include "f_SubAppInfoIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

const std::string kOutsideGbk = "\xF0\xA0\x80\x80\xE6\x9E\x97";  // U+20000 and 林

// One income row of month 202103; figures as text, NULL where not given.
struct TRow {
    std::string Nsrid = "P1", Sdxm = "0801";
    const char* Sre = "1000";
    const char* Sl = "20";
    const char* Ybtse = "200";
    const char* Jjbl = nullptr;
    std::string Bz = "";
};

class FLSDReport : public FLSDTest {
protected:
    void SetUp() override {
        FLSDTest::SetUp();
        IPtr<IKjywrInfo> agent = install_->Hub()->GetKjywrInfo();
        agent->SetKJYWRMC("测试&公司" + kOutsideGbk);
        install_->Exec("UPDATE ARU_NSRJCXXZB SET XM = '" + kOutsideGbk + "', ZRRDZDAH = 'A2' WHERE NSRID = 'P2'");
        GetTaxNsrManager()->ReSet();
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        record_ = New<TARU_FLSD_DeclareInfo>(true);
        record_->SetSDYF("202103");
    }
    void TearDown() override {
        record_ = nullptr;
        FLSDTest::TearDown();
    }
    static std::string Text(const char* v) { return v ? "'" + std::string(v) + "'" : std::string("NULL"); }
    void AddRow(const TRow& r) {
        static int id = 0;
        install_->Exec(Format("INSERT INTO ARU_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, SDXM, KJYF, SRE, SL, YNSE, YBTSE, "
                              "JJBL, BZ) VALUES (7, 'W%d', '%s', '202103', '%s', '202103', %s, %s, %s, %s, %s, '%s')",
                              {++id, r.Nsrid, r.Sdxm, Text(r.Sre), Text(r.Sl), Text(r.Ybtse), Text(r.Ybtse),
                               Text(r.Jjbl), r.Bz}));
    }
    void AddRows(int count) {
        install_->Exec(Format("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
                              "INSERT INTO ARU_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, SDXM, KJYF, SRE, SL, YNSE, YBTSE, BZ) "
                              "SELECT 7, 'M' || i, 'P1', '202103', '0801', '202103', 10, 20, 2, 2, i FROM n",
                              {count}));
    }
    bool Generate() {
        IPtr<IStringList> files = GetListService()->NewStringList();
        std::string totals;
        const bool done = generator_.GenerateReportFile(record_.get(), files.get(), totals, nullptr);
        totals_ = totals;
        if (done) {
            EXPECT_EQ(files->Count(), 1);
            EXPECT_NE(files->Get(0).find("_FLSD.zip"), std::string::npos) << files->Get(0);
        }
        return done;
    }
    std::string Error() { return generator_.GetLastError()->GetErrorMsg(); }
    // The document read by the parser; the root when it reads.
    pugi::xml_node Read() {
        const std::string path = GetGlobalSubAppInfo()->GetTempPath() + kFLSDMainDocument;
        const pugi::xml_parse_result parsed = doc_.load_file(path.c_str());
        EXPECT_TRUE(parsed) << parsed.description();
        return doc_.child("taxML");
    }
    static std::vector<pugi::xml_node> Rows(pugi::xml_node root) {
        std::vector<pugi::xml_node> rows;
        for (pugi::xml_node r : root.child("body").child("flsddkdjbgbMxLb").children("flsddkdjbgbMx")) rows.push_back(r);
        return rows;
    }
    static std::string Of(pugi::xml_node n, const char* name) { return n.child(name).text().get(); }

    IPtr<IARU_DeclareInfo> record_;
    std::string totals_;
    TReportFileGenerator generator_;
    pugi::xml_document doc_;
};

TEST_F(FLSDReport, TheDocumentCarriesTheHeadRowsAndTotalsAsStored) {
    AddRow({.Sdxm = "0801", .Sl = "10", .Bz = "A&B<C>"});
    AddRow({.Nsrid = "P2", .Sdxm = "0702", .Sre = "500", .Ybtse = "100", .Jjbl = "50"});
    AddRow({.Sdxm = "0799", .Jjbl = "50"});
    IPtr<IZZLXCodeDict> zzlx = GetCodeDictService()->GetZZLXCodeDict();
    AddRow({.Nsrid = zzlx->GetDM50() + "_" + zzlx->GetNCXYSZJHM(), .Sdxm = "0702", .Sre = "10", .Ybtse = "2"});
    ASSERT_TRUE(Generate()) << Error();
    const pugi::xml_node root = Read();
    EXPECT_STREQ(root.attribute("xsi:type").value(), "flsddkdjbgbYwbw");
    EXPECT_NE(std::string(root.attribute("xsi:schemaLocation").value()).find("TaxMLBd_A061005018_v1.1.xsd"),
              std::string::npos);
    const pugi::xml_node head = root.child("head");
    EXPECT_EQ(Of(head, "kjywrmc"), "测试&公司" + kOutsideGbk) << "escaped once, nothing lost";
    EXPECT_EQ(Of(head, "skssqq"), "2021-03-01");
    EXPECT_EQ(Of(head, "skssqz"), "2021-03-31");
    EXPECT_FALSE(head.child("bmbh")) << "the return has no department marks";
    EXPECT_EQ(std::distance(head.children().begin(), head.children().end()), 20);

    const std::vector<pugi::xml_node> rows = Rows(root);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(Of(rows[0], "xh"), "1");
    EXPECT_EQ(Of(rows[0], "sfmxsb"), "1");
    EXPECT_EQ(Of(rows[0], "nsrxm"), "张三");
    EXPECT_EQ(Of(rows[0], "sl1"), "0.1");
    EXPECT_EQ(Of(rows[0], "bz"), "A&B<C>");
    EXPECT_EQ(Of(rows[0], "jjbl"), "") << "not a dividend";
    EXPECT_EQ(Of(rows[0], "sre"), "1000");
    EXPECT_EQ(Of(rows[1], "nsrxm"), kOutsideGbk);
    EXPECT_EQ(Of(rows[1], "zrrdah"), "A2");
    EXPECT_EQ(Of(rows[1], "jjbl"), "0.5");
    EXPECT_EQ(Of(rows[1], "sl1"), "0.2");
    EXPECT_EQ(Of(rows[2], "jjbl"), "");
    EXPECT_EQ(Of(rows[3], "sfmxsb"), "0");
    for (const char* person : {"nsrxm", "sfzjlxdm", "sfzjhm", "gjhdqszdm", "djxh", "zrrdah"})
        EXPECT_EQ(Of(rows[3], person), "") << person;
    EXPECT_EQ(Of(rows[3], "sre"), "10");
    EXPECT_EQ(Of(rows[3], "jjbl"), "0") << "a dividend row without a share";

    const pugi::xml_node totals = root.child("body").child("flsddkdjbgbMxHj");
    EXPECT_EQ(Of(totals, "hjSre"), "2510.00");
    EXPECT_EQ(Of(totals, "hjYbtse"), "502.00");
    EXPECT_EQ(Of(totals, "hjTzdk"), "0.00");
    EXPECT_EQ(std::distance(totals.children().begin(), totals.children().end()), 15);
}

// Each amount column feeds its own element and its own total: a value of
// its own in every column, a NULL one written as 0 and counted as none.
TEST_F(FLSDReport, EveryAmountColumnGoesToItsOwnElementAndTotal) {
    const std::pair<const char*, const char*> columns[] = {
        {"SRE", "sre"},           {"MSSD", "mssr"},     {"JCFY", "jcfy"},         {"CCYZ", "ccyz"},
        {"YXKCSF", "yxkcdsf"},    {"TZDK", "tzdk"},     {"QT", "qtje"},           {"SQKCXMHJ", "sqkcxmhj"},
        {"ZYKCJZE", "zykcdjze"},  {"YNSSDE", "ynssde"}, {"YNSE", "ynse"},         {"JMSE", "jmse"},
        {"YINGKJSE", "yingkjse"}, {"YKJSE", "yikjse"},  {"YBTSE", "ybtse"}};
    ASSERT_EQ(std::size(columns), TReportFileGenerator::TotalNames().size());
    std::string names, first, second;
    for (size_t i = 0; i < std::size(columns); ++i) {
        names += std::string(", ") + columns[i].first;
        first += Format(", %d.25", {int(i) + 1});
        second += i == 5 ? std::string(", NULL") : Format(", %d", {(int(i) + 1) * 100});
    }
    for (const auto& [wyid, values] : {std::pair{"WA", first}, std::pair{"WB", second}})
        install_->Exec("INSERT INTO ARU_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, SDXM, KJYF, SL" + names +
                       ") VALUES (7, '" + wyid + "', 'P1', '202103', '0801', '202103', 20" + values + ")");
    ASSERT_TRUE(Generate()) << Error();
    const pugi::xml_node root = Read();
    const std::vector<pugi::xml_node> rows = Rows(root);
    ASSERT_EQ(rows.size(), 2u);
    const pugi::xml_node totals = root.child("body").child("flsddkdjbgbMxHj");
    for (size_t i = 0; i < std::size(columns); ++i) {
        SCOPED_TRACE(columns[i].first);
        const int n = int(i) + 1;
        EXPECT_EQ(Of(rows[0], columns[i].second), Format("%d.25", {n}));
        EXPECT_EQ(Of(rows[1], columns[i].second), i == 5 ? std::string("0") : std::to_string(n * 100));
        EXPECT_EQ(Of(totals, TReportFileGenerator::TotalNames()[i]),
                  i == 5 ? std::string("6.25") : Format("%d.25", {n * 101}));
    }
    EXPECT_EQ(totals_, R"({"sre":101.25,"ynse":1111.25,"yingkjse":1313.25,"ybtse":1515.25})");
}

TEST_F(FLSDReport, PagesOfAThousandRowsWriteEveryRowOnceInRowOrder) {
    AddRows(2001);
    ASSERT_TRUE(Generate()) << Error();
    EXPECT_EQ(generator_.DetailRowCount(), 2001);
    const std::vector<pugi::xml_node> rows = Rows(Read());
    ASSERT_EQ(rows.size(), 2001u);
    for (size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(Of(rows[i], "xh"), std::to_string(i + 1));
        ASSERT_EQ(Of(rows[i], "bz"), std::to_string(i + 1)) << "each stored row once, in order";
    }
    EXPECT_EQ(Of(Read().child("body").child("flsddkdjbgbMxHj"), "hjSre"), "20010.00");
    const std::string page = TReportFileGenerator::DetailPageSQL();
    EXPECT_TRUE(CostlyPlanSteps(*install_->DB(), page).empty())
        << "each page searches the month's index from the last row: " << QueryPlan(*install_->DB(), page)[0];
}

TEST_F(FLSDReport, RowsThatCannotBeFiledRefuseTheDocument) {
    struct TCase {
        const char* Name;
        std::vector<TRow> Rows;
        std::string Expected;
    };
    const TCase cases[] = {
        {"zero rate", {{.Sl = "0"}},
         "系统检测到您本次申报数据中存在税率非法的异常数据，无法完成申报。请联系主管税务机关处理。"},
        {"unknown persons, all collected", {{.Nsrid = "PX"}, {}, {.Nsrid = "PY"}},
         "纳税人ID【PX】不存在对应的人员信息。\r\n纳税人ID【PY】不存在对应的人员信息。"},
        {"an unknown person, then a zero rate", {{.Nsrid = "PX"}, {.Sl = "0"}},
         "系统检测到您本次申报数据中存在税率非法的异常数据，无法完成申报。请联系主管税务机关处理。"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        install_->Exec("DELETE FROM ARU_FLSD_MXB");
        for (const TRow& r : c.Rows) AddRow(r);
        TReportFileGenerator generator;
        IPtr<IStringList> files = GetListService()->NewStringList();
        std::string totals;
        EXPECT_FALSE(generator.GenerateReportFile(record_.get(), files.get(), totals, nullptr));
        EXPECT_EQ(generator.GetLastError()->GetErrorMsg(), c.Expected);
        EXPECT_EQ(files->Count(), 0);
        EXPECT_TRUE(generator.ReportFiles().empty());
    }
}

TEST_F(FLSDReport, AnAbnormalPersonRefusesOnlyTheCurrentMonths) {
    install_->Exec("UPDATE ARU_NSRJCXXZB SET NSRZT = 1 WHERE NSRID = 'P1'");
    GetTaxNsrManager()->ReSet();
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    AddRow({});
    GetGlobalSystemBusinessInfo()->SetKJYF("202103");
    EXPECT_FALSE(Generate());
    EXPECT_EQ(Error().rfind("【张三：110101199001011234】状态为【非正常】，但存在【", 0), 0u) << Error();
    GetGlobalSystemBusinessInfo()->SetKJYF("202104");
    EXPECT_TRUE(Generate()) << Error();
}

TEST_F(FLSDReport, ThePeerReadsTheDocumentAndRefusesWhatIsWrongInIt) {
    GetGlobalKjywrInfo()->SetDJXH("10113302000012345678");
    AddRow({});
    AddRow({.Nsrid = "P2", .Sdxm = "0702", .Sre = "500", .Ybtse = "100", .Jjbl = "50"});
    ASSERT_TRUE(Generate()) << Error();
    std::ifstream in(GetGlobalSubAppInfo()->GetTempPath() + kFLSDMainDocument, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string xml = bytes.str();
    const taxsim::TFilingKeys keys{"10113302000012345678", kAgentCode, "0", "", "2021-03-01", "2021-03-31"};
    const auto replaced = [&xml](const std::string& from, const std::string& to) {
        std::string changed = xml;
        const size_t at = changed.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? changed : changed.replace(at, from.size(), to);
    };
    struct TCase {
        const char* Name;
        std::string Xml;
        taxsim::TFilingKeys Keys;
        const char* Fault;  // part of the peer's reason; empty: accepted
    };
    taxsim::TFilingKeys otherMonth = keys;
    otherMonth.Skssqq = "2021-02-01";
    const TCase cases[] = {
        {"as written", xml, keys, ""},
        {"a total that is not the rows' sum", replaced("<hjSre>1500.00</hjSre>", "<hjSre>1600.00</hjSre>"), keys,
         "hjSre"},
        {"a zero rate", replaced("<sl1>0.2</sl1>", "<sl1>0</sl1>"), keys, "税率"},
        {"a person row marked not detailed", replaced("<sfmxsb>1</sfmxsb>", "<sfmxsb>0</sfmxsb>"), keys, "人员信息"},
        {"another month", xml, otherMonth, "skssqq"},
        {"another report", replaced("flsddkdjbgbYwbw", "fjmdkdjbgbYwbw"), keys, "flsddkdjbgbYwbw"},
        {"a row element missing", replaced("<tzdk>0</tzdk>", ""), keys, "tzdk"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        taxsim::TFjmFacts facts;
        std::string reason;
        const bool accepted = taxsim::CheckFlsdReturn(c.Xml, c.Keys, facts, reason);
        EXPECT_EQ(accepted, std::string(c.Fault).empty()) << reason;
        if (accepted) EXPECT_EQ(facts.Rows, 2u);
        else EXPECT_NE(reason.find(c.Fault), std::string::npos) << reason;
    }
}

}  // namespace
}  // namespace kv::test
