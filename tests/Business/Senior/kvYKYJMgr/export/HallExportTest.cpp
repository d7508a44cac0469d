// The return in the tax hall's layout, the zip read by Python's zipfile and
// the workbooks by openpyxl: which files a month gives, the files of 5000
// rows with their own header and totals, the schedule sheets going on in
// the next file, the summary rows and their merge, the recalculation column
// of an amendment, the annuity's other deductions, the taxpayer list of the
// editions that have it, and the refusals; the zip's workbook and the
// summary workbook read alike by LibreOffice.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "CalculatedRecordsEnv.h"
#include "OfficePeer.h"
#include "PythonPeer.h"
#include "TestInstallation.h"
#include "UI/HeadlessUI.h"
#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_ARU_YKYJ_ExportExcel.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ARU_ScheduleIntf.h"
#include "f_CodeDictIntf.h"
#include "f_ServiceIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr const char* kMonth = "202103";
constexpr const char* kAgentName = "宁波/测试有限公司";
constexpr const char* kAgentCode = "91330200MA2AXYZ12K";
constexpr const char* kMainSheet = "扣缴个人所得税申报表（适用于综合所得预扣预缴）";
constexpr const char* kSummarySheet = "扣缴个人所得税申报表（适用于综合所得预扣预缴）汇总申报";
constexpr const char* kZipName = "宁波_测试有限公司_扣缴个人所得税申报表（适用于综合所得预扣预缴）_202103.zip";
constexpr const char* kSummaryName = "宁波_测试有限公司_扣缴个人所得税申报表（适用于综合所得预扣预缴）汇总申报_202103.xlsx";

// Every entry of the zip: its name, its sheets, per sheet the first rows
// (the first 12, or all when asked) and the number of filled data rows.
const char* kReadZip = R"(
import sys, json, zipfile, io, openpyxl
full = len(sys.argv) > 2
firsts = {"纳税人名单": 2, "扣缴个人所得税申报表（适用于综合所得预扣预缴）": 9}
out = []
with zipfile.ZipFile(sys.argv[1]) as z:
    for name in z.namelist():
        wb = openpyxl.load_workbook(io.BytesIO(z.read(name)), read_only=True)
        sheets = {}
        for ws in wb.worksheets:
            rows = [[c for c in r] for r in ws.iter_rows(max_col=43, values_only=True)]
            first = firsts.get(ws.title, 3)
            key = 0 if ws.title == "纳税人名单" else 1
            filled = [i for i, r in enumerate(rows) if i >= first and len(r) > key and r[key] is not None]
            sheets[ws.title] = {"rows": rows if full else rows[:12], "filled": len(filled),
                                "last": filled[-1] if filled else -1}
        out.append({"name": name, "sheetnames": wb.sheetnames, "sheets": sheets})
print(json.dumps(out, ensure_ascii=False, default=str))
)";

const char* kReadBook = R"(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb[sys.argv[2]]
print(json.dumps([[c.value for c in r] for r in ws.iter_rows(max_col=43)], ensure_ascii=False, default=str))
)";

const TKind kWage{"ARU_YKYJ_GZXJFCB", "ARU_YKYJ_GZXJB", "0101"};
const TKind kContinuousLabour{"ARU_YKYJ_FGZXJLJJSB", "ARU_YKYJ_FGZXJB", "0402"};
const TKind kBonus{"ARU_YKYJ_QNJMXJSB", "ARU_YKYJ_QNJMXB", "0103"};
const TKind kAnnuity{"ARU_YKYJ_NJLQJSB", "ARU_YKYJ_NJLQMXB", "0110"};
const TKind kEquity{"ARU_YKYJ_GRGQJLSRJSB", "ARU_YKYJ_GRGQJLSRMXB", "0109"};
const TKind kFee{"ARU_YKYJ_FGZXJJSB", "ARU_YKYJ_FGZXJB", "0401"};
const TKind kCompensation{"ARU_YKYJ_JCLDHTYCXBCJSB", "ARU_YKYJ_JCLDHTYCXBCB", "0108"};
const TKind kInternalRetirement{"ARU_YKYJ_NTBCJSB", "ARU_YKYJ_NTBCMXB", "0107"};
const TKind kEarlyRetirement{"ARU_YKYJ_TQTXJSB", "ARU_YKYJ_TQTXMXB", "0111"};
const TKind kHousing{"ARU_YKYJ_DWDJXZGSFJSB", "ARU_YKYJ_DWDJXZGSFMXB", "0113"};

class YKYJHallExport : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = std::make_unique<TTestInstallation>(std::initializer_list<std::pair<std::string, std::string>>{},
                                                       std::string("STARTTYPE=1;SDYF=") + kMonth);
        install_->InitHub();
        IPtr<IKjywrInfo> agent = install_->Hub()->GetKjywrInfo();
        agent->SetKJYWRID(7);
        agent->SetKJYWRBM(kAgentCode);
        agent->SetKJYWRMC(kAgentName);
        GetGlobalSystemBusinessInfo()->SetSDYF(kMonth);
        GetGlobalSystemBusinessInfo()->SetKJYF(kMonth);
        folder_ = fs::path(install_->Root()) / "导出";
        fs::create_directories(folder_);
        GetServiceFactory()->GetSharedValues()->SetValue("XTBB", "");
    }
    void TearDown() override { install_.reset(); }

    // Persons P<first> to P<first + n - 1> declared in detail (SBFS 1) or in
    // summary (2); the staff list is loaded again.
    void Persons(int first, int n, int sbfs = 1) {
        install_->Exec(Format("WITH RECURSIVE n(i) AS (SELECT %d UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
                              "INSERT OR REPLACE INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GH, GJ, RZSGLX, "
                              "NSRZT, RZSGRQ, SBZT, SFKCJCFY, SBFS) SELECT 7, 'P' || i, '201', 'ID' || i, '员工' || i, "
                              "'G' || i, '156', 10, 0, '2015-01-01', 2, 1, %d FROM n",
                              {first, first + n - 1, sbfs}));
        staffLoaded_ = false;
    }
    void LoadStaff() {
        if (staffLoaded_) return;
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        if (IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager()) facade->GetDeclareManager()->ReSet();
        staffLoaded_ = true;
    }
    // A calculated record with its income row; the rate 3 unless given.
    void Record(const TKind& kind, const std::string& nsrid, const std::string& calc = "",
                const std::string& income = "") {
        InsertCalculatedRecord(*install_, kind, kMonth, nsrid, calc, income);
    }
    // Wage records of P<first>.. in one statement each table.
    void Wages(int first, int n) {
        const std::string range =
            Format("WITH RECURSIVE n(i) AS (SELECT %d UNION ALL SELECT i + 1 FROM n WHERE i < %d) ", {first, first + n - 1});
        install_->Exec(range + Format("INSERT INTO ARU_YKYJ_GZXJFCB (KJYWRID, SDYF, NSRID, SDXM, SL, SRE, JCFY, YNSE) "
                                      "SELECT 7, '%s', 'P' || i, '0101', 3, 10000, 5000, 150 FROM n",
                                      {kMonth}));
        install_->Exec(range + Format("INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, SDYF, SDXM, QSRQ, ZZRQ, WYID, SRE, "
                                      "JCFY, JBYLAOBXF, YKJSE) SELECT 7, 'P' || i, '%s', '0101', '2021-03-01', "
                                      "'2021-03-31', 'W' || i, 10000, 5000, 800, 150 FROM n",
                                      {kMonth}));
    }
    // A reduction line of 10 for each of P1..Pn, in one statement.
    void Reductions(int n) {
        install_->Exec(Format("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
                              "INSERT INTO ARU_YKYJ_JMMXB (KJYWRID, JMFS, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE) "
                              "SELECT 7, 0, 'P' || i, '%s', '0101', '0001', '0001', 10 FROM n",
                              {n, kMonth}));
    }
    void EnableSummaryItems(const std::string& groupsJson) {
        install_->Exec(FormatSQL("INSERT OR REPLACE INTO PZB_NEW (LXID, KJYWRID, GZXX, GXSJ) VALUES ('hzsbktxx', 7, "
                                 "%q, '2021-01-01 10:00:00')",
                                 {"{\"hzsbktxxLb\":" + groupsJson + "}"}));
        ASSERT_EQ(GetHZSBKTXXCodeDict()->UpdateDict(0), 0);
    }

    // The hall export through the facade's export manager.
    int Export() {
        LoadStaff();
        IPtr<IARU_ExportMgr> exporter = GetYKYJCategoryManager()->GetExportMgr();
        const int result = exporter->ExportHallExcel(folder_.string() + "/", "form=hall;",
                                                     GetUIService()->GetProgressView().get());
        error_ = exporter->GetLastError()->GetErrorMsg();
        return result;
    }
    fs::path Zip() const { return folder_ / kZipName; }
    fs::path SummaryBook() const { return folder_ / kSummaryName; }
    json ReadZip(bool full = false) {
        std::vector<std::string> args{Zip().string()};
        if (full) args.push_back("full");
        return json::parse(kvtest::RunPython(kReadZip, args));
    }
    json ReadSummary() { return json::parse(kvtest::RunPython(kReadBook, {SummaryBook().string(), kSummarySheet})); }
    static const json& Main(const json& entry) { return entry["sheets"][kMainSheet]; }
    // The cell, null past the rows read.
    static json Cell(const json& rows, int row, int col) {
        if (!rows.is_array() || size_t(row) >= rows.size() || size_t(col) >= rows[size_t(row)].size()) return nullptr;
        return rows[size_t(row)][size_t(col)];
    }

    std::unique_ptr<TTestInstallation> install_;
    fs::path folder_;
    std::string error_;
    bool staffLoaded_ = false;
};

TEST_F(YKYJHallExport, DetailPersonsGiveOnlyTheZipWithTheMainSheetAndItsHeader) {
    Persons(1, 3);
    Wages(1, 2);
    Record(kCompensation, "P3", "YNSSDE=12000, YNSE=360, YINGKJSE=360, YBTSE=360", "SRE=12000, YKJSE=0");
    ASSERT_EQ(Export(), 0) << error_;
    EXPECT_FALSE(fs::exists(SummaryBook()));
    const json zip = ReadZip();
    ASSERT_EQ(zip.size(), 1u);
    EXPECT_EQ(zip[0]["name"], "zhsdykyjsbb_template.xlsx");
    EXPECT_EQ(zip[0]["sheetnames"],
              json::array({kMainSheet, "减免事项报告表（减免税额明细）", "减免事项报告表（免税收入明细）", "商业保险附表",
                           "税延养老保险附表", "捐赠扣除明细"}))
        << "no taxpayer list without an edition";
    const json& rows = Main(zip[0])["rows"];
    EXPECT_EQ(Cell(rows, 2, 3), kAgentCode);
    EXPECT_EQ(Cell(rows, 2, 9), kAgentName);
    EXPECT_EQ(Cell(rows, 2, 15), "2021-03-01");
    EXPECT_EQ(Cell(rows, 2, 21), "2021-03-31");
    EXPECT_EQ(Cell(rows, 2, 28), FormatDateTime("yyyy-mm-dd", Today()));
    EXPECT_EQ(Cell(rows, 3, 3), "否");
    EXPECT_EQ(Cell(rows, 9, 1), "员工1");
    EXPECT_EQ(Cell(rows, 9, 2), "201|居民身份证");
    EXPECT_EQ(Cell(rows, 9, 3), "ID1");
    EXPECT_EQ(Cell(rows, 9, 4).get<std::string>().rfind("__156__", 0), 0u);
    EXPECT_EQ(Cell(rows, 9, 5), "正常工资薪金");
    EXPECT_EQ(Cell(rows, 9, 6), 10000);
    EXPECT_EQ(Cell(rows, 9, 9), 5000);
    EXPECT_EQ(Cell(rows, 9, 16), 800);
    EXPECT_EQ(Cell(rows, 9, 20), 800);
    EXPECT_EQ(Cell(rows, 9, 37), 0) << "no tax columns for wages";
    EXPECT_EQ(Cell(rows, 9, 40), 150);
    EXPECT_EQ(Cell(rows, 9, 41), "是");
    // The compensation shows its own tax columns and no recalculation mark.
    EXPECT_EQ(Cell(rows, 11, 5), "解除劳动合同一次性补偿金");
    EXPECT_EQ(Cell(rows, 11, 35), 12000);
    EXPECT_EQ(Cell(rows, 11, 36), "0.03(0.00)");
    EXPECT_EQ(Cell(rows, 11, 38), 360);
    EXPECT_TRUE(Cell(rows, 11, 41).is_null());
    // Totals of the file.
    EXPECT_EQ(Cell(rows, 8, 6), 32000);
    EXPECT_EQ(Cell(rows, 8, 20), 1600);
    EXPECT_EQ(Cell(rows, 8, 35), "-");
    EXPECT_EQ(Cell(rows, 8, 40), 300);
}

TEST_F(YKYJHallExport, EveryKindIsGathered) {
    Persons(1, 9);
    const TKind* kinds[] = {&kWage, &kContinuousLabour, &kBonus, &kAnnuity, &kEquity, &kFee, &kInternalRetirement,
                            &kEarlyRetirement, &kHousing};
    int i = 0;
    for (const TKind* k : kinds)
        Record(*k, "P" + std::to_string(++i), "", k == &kEquity ? "SRE=60, LJSRE=40" : "SRE=100");
    ASSERT_EQ(Export(), 0) << error_;
    const json zip = ReadZip();
    const json& main = Main(zip[0]);
    EXPECT_EQ(main["filled"], 9);
    EXPECT_EQ(Cell(main["rows"], 8, 6), 900) << "each row's income of the period";
}

TEST_F(YKYJHallExport, FilesOf5000RowsEachWithItsHeaderAndTotals) {
    Persons(1, 10001);
    Wages(1, 10001);
    ASSERT_EQ(Export(), 0) << error_;
    const json zip = ReadZip();
    ASSERT_EQ(zip.size(), 3u);
    const char* names[] = {"zhsdykyjsbb_template.xlsx", "zhsdykyjsbb_template1.xlsx", "zhsdykyjsbb_template2.xlsx"};
    const int counts[] = {5000, 5000, 1};
    for (size_t f = 0; f < 3; ++f) {
        SCOPED_TRACE(names[f]);
        EXPECT_EQ(zip[f]["name"], names[f]);
        const json& main = Main(zip[f]);
        EXPECT_EQ(main["filled"], counts[f]);
        EXPECT_EQ(main["last"], 9 + counts[f] - 1);
        EXPECT_EQ(Cell(main["rows"], 2, 9), kAgentName);
        EXPECT_EQ(Cell(main["rows"], 8, 6), 10000.0 * counts[f]);
        EXPECT_EQ(Cell(main["rows"], 8, 40), 150.0 * counts[f]);
    }
    EXPECT_EQ(zip[0]["sheetnames"].size(), 6u);
}

TEST_F(YKYJHallExport, AScheduleGoesOnInTheNextFileWithoutTheMainSheetsHeader) {
    Persons(1, 6000);
    Wages(1, 10);
    Reductions(6000);
    ASSERT_EQ(Export(), 0) << error_;
    const json zip = ReadZip();
    ASSERT_EQ(zip.size(), 2u);
    const char* reductions = "减免事项报告表（减免税额明细）";
    EXPECT_EQ(zip[0]["sheets"][reductions]["filled"], 5000);
    EXPECT_EQ(zip[1]["sheets"][reductions]["filled"], 1000);
    EXPECT_EQ(Cell(zip[1]["sheets"][reductions]["rows"], 3, 1), "员工5001");
    EXPECT_EQ(Cell(zip[1]["sheets"][reductions]["rows"], 3, 8), 10);
    const json& untouched = Main(zip[1]);
    EXPECT_EQ(untouched["filled"], 0);
    EXPECT_TRUE(Cell(untouched["rows"], 2, 9).is_null()) << "no header";
    EXPECT_EQ(Main(zip[0])["filled"], 10);
}

// The main sheet ends in the second file and a schedule goes on there: each
// file keeps the rows and totals of the main sheet and of the schedule that
// were written before it was left and opened again.
TEST_F(YKYJHallExport, AScheduleGoingOnInTheLastFileOfTheMainSheetKeepsBothSheets) {
    Persons(1, 5001);
    Wages(1, 5001);
    Reductions(5001);
    ASSERT_EQ(Export(), 0) << error_;
    const json zip = ReadZip();
    ASSERT_EQ(zip.size(), 2u);
    const char* reductions = "减免事项报告表（减免税额明细）";
    const int counts[] = {5000, 1};
    for (size_t f = 0; f < 2; ++f) {
        SCOPED_TRACE(f);
        const json& main = Main(zip[f]);
        EXPECT_EQ(main["filled"], counts[f]);
        EXPECT_EQ(Cell(main["rows"], 2, 9), kAgentName);
        EXPECT_EQ(Cell(main["rows"], 8, 6), 10000.0 * counts[f]);
        EXPECT_EQ(zip[f]["sheets"][reductions]["filled"], counts[f]);
    }
    EXPECT_EQ(Cell(zip[1]["sheets"][reductions]["rows"], 3, 1), "员工5001");
}

// The donation sheet holds the donations of the persons declared in detail,
// each with the person's cells in this return's layout.
TEST_F(YKYJHallExport, DonationsOfDetailPersonsFillTheDonationSheet) {
    Persons(1, 1);
    Persons(2, 1, 2);
    Wages(1, 2);
    LoadStaff();
    IPtr<IARU_ScheduleManager> service = ARU_ScheduleManager();
    IPtr<IARU_ZYKCDJZZCSummaryItems> list = service->NewSummaryItems();
    for (const char* nsrid : {"P1", "P2"}) {
        IPtr<IARU_ZYKCDJZZCItem> d = service->NewDonation();
        d->SetSDXM("0101");
        d->SetJZPZH(std::string("JZ-") + nsrid);
        d->SetSZDWMC("红十字会");
        d->SetSZDWNSRSBH("53100000500021676K");
        d->SetJZRQ("2021-03-05");
        d->SetJZJE(Currency(300));
        d->SetKCBL(100);
        d->SetKCJE(Currency(300));
        IPtr<IARU_ZYKCDJZZCSummaryItem> summary = service->NewSummaryItem();
        summary->SetNsrItem(GetTaxNsrManager()->GetNsrItemByNsrid(nsrid).get());
        summary->SetSSQ(kMonth);
        summary->GetItems()->Add(d.get());
        list->Add(summary.get());
    }
    ASSERT_EQ(service->SaveSchedule(list.get()), 0) << service->GetLastError()->GetErrorMsg();
    ASSERT_EQ(Export(), 0) << error_;
    const json zip = ReadZip();
    const json& sheet = zip[0]["sheets"]["捐赠扣除明细"];
    EXPECT_EQ(sheet["filled"], 1) << "the summary person's donation stays out";
    const int row = sheet["last"].get<int>();
    EXPECT_EQ(Cell(sheet["rows"], row, 1), "员工1");
    EXPECT_EQ(Cell(sheet["rows"], row, 2), "201|居民身份证");
    EXPECT_EQ(Cell(sheet["rows"], row, 4).get<std::string>().rfind("__156__", 0), 0u);
    EXPECT_EQ(Cell(sheet["rows"], row, 5), "正常工资薪金");
}

TEST_F(YKYJHallExport, SummaryPersonsOfOneItemRateAndRefundFlagBecomeOneRow) {
    Persons(1, 3, 2);
    Record(kWage, "P1", "SRE=30000, JCFY=15000, YNSE=450, YKJSE=300, YINGKJSE=450, YBTSE=150",
           "SRE=10000, JCFY=5000, YKJSE=0");
    Record(kWage, "P2", "SRE=20000, JCFY=10000, YNSE=300, YKJSE=200, YINGKJSE=300, YBTSE=100",
           "SRE=8000, JCFY=4000, YKJSE=0");
    // Tax to pay below zero: a row of its own.
    Record(kWage, "P3", "SRE=9000, JCFY=15000, YNSE=0, YKJSE=90, YBTSE=-90", "SRE=3000, JCFY=5000");
    ASSERT_EQ(Export(), 0) << error_;
    EXPECT_FALSE(fs::exists(Zip()));
    const json rows = ReadSummary();
    EXPECT_EQ(Cell(rows, 9, 1), "正常工资薪金");
    EXPECT_EQ(Cell(rows, 9, 2), 18000);
    EXPECT_EQ(Cell(rows, 9, 3), 50000);
    EXPECT_EQ(Cell(rows, 9, 6), 5000) << "the first person's basic deduction";
    EXPECT_EQ(Cell(rows, 9, 7), 25000);
    EXPECT_EQ(Cell(rows, 9, 35), 250);
    EXPECT_EQ(Cell(rows, 9, 36), "汇总申报");
    EXPECT_EQ(Cell(rows, 10, 1), "正常工资薪金");
    EXPECT_EQ(Cell(rows, 10, 35), -90);
    EXPECT_TRUE(Cell(rows, 11, 1).is_null());
    EXPECT_EQ(Cell(rows, 8, 2), 21000);
    EXPECT_EQ(Cell(rows, 8, 35), 160);
    EXPECT_EQ(Cell(rows, 2, 13), kAgentName);
    EXPECT_EQ(Cell(rows, 2, 23), "2021-03-01");
}

TEST_F(YKYJHallExport, SummaryDeclaredItemsJoinTheSummaryWorkbook) {
    EnableSummaryItems(R"(["0100"])");
    install_->Exec(Format("INSERT INTO ARU_YKYJ_HZSJMXB (KJYWRID, SDYF, SDXM, SL, SRE, YJCFY, LJSRE, LJJCFY, YNSE, "
                          "YKJSE, YBTSE, BZ) VALUES (7, '%s', '0101', 3, 50000, 5000, 150000, 15000, 3600, 3000, 600, "
                          "'汇总')",
                          {kMonth}));
    ASSERT_EQ(Export(), 0) << error_;
    const json rows = ReadSummary();
    EXPECT_EQ(Cell(rows, 9, 2), 50000);
    EXPECT_EQ(Cell(rows, 9, 3), 150000);
    EXPECT_EQ(Cell(rows, 9, 28), 135000);
    EXPECT_EQ(Cell(rows, 9, 29), "0.03(0.00)");
    EXPECT_EQ(Cell(rows, 9, 36), "汇总");
}

// The second peer: LibreOffice converts the zip's detail workbook and the
// summary workbook to CSV in one run, and every cell reads as openpyxl
// reads it.
TEST_F(YKYJHallExport, TheDetailAndSummaryWorkbooksReadAlikeInLibreOffice) {
    KV_SKIP_WITHOUT_OFFICE();
    Persons(1, 3);
    Persons(4, 2, 2);
    Wages(1, 2);
    Record(kCompensation, "P3", "YNSSDE=12000, YNSE=360, YINGKJSE=360, YBTSE=360", "SRE=12000, YKJSE=0");
    Record(kWage, "P4", "SRE=30000, JCFY=15000, YNSE=450, YKJSE=300, YINGKJSE=450, YBTSE=150",
           "SRE=10000, JCFY=5000, YKJSE=0");
    Record(kWage, "P5", "SRE=9000, JCFY=15000, YNSE=0, YKJSE=90, YBTSE=-90", "SRE=3000, JCFY=5000");
    ASSERT_EQ(Export(), 0) << error_;
    const fs::path books = folder_ / "books";
    kvtest::RunPython("import sys, zipfile\nzipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])\n",
                      {Zip().string(), books.string()});
    const std::string detail = (books / "zhsdykyjsbb_template.xlsx").string();
    ASSERT_TRUE(fs::exists(detail));
    const fs::path csv = folder_ / "csv";
    EXPECT_GT(kvtest::ExpectOfficeReadsAsOpenpyxl({detail, SummaryBook().string()}, csv.string()), 200);
    const std::string main = kvtest::OfficeCsv(csv.string(), detail, kMainSheet);
    for (const char* cell : {kAgentCode, "员工1", "201|居民身份证", "解除劳动合同一次性补偿金", "0.03(0.00)"})
        EXPECT_NE(main.find(cell), std::string::npos) << cell << "\n" << main;
    EXPECT_NE(kvtest::OfficeCsv(csv.string(), SummaryBook().string(), kSummarySheet).find("汇总申报"), std::string::npos);
}

// The annuity of a person declared in summary: what already-taxed share of
// the contributions counts as other deductions, with its remark.
TEST_F(YKYJHallExport, TheAnnuitysTaxedContributionsCountAsOtherDeductions) {
    struct TCase {
        const char* Name;
        const char* Income;
        double QT;
        const char* Remark;
    };
    const TCase cases[] = {
        {"in one lump", "SRE=10000, SFYCXLQ=1, YWSJFE=2000, QBJFE=8000", 2000, ";\"已完税缴费额\"计入\"其他扣除\""},
        {"otherwise", "SRE=10000, SFYCXLQ=0, YWSJFE=2000, QBJFE=8000", 2500,
         ";\"收入*（已完税缴费额/全部缴费额）\"计入\"其他扣除\""},
        {"no contributions", "SRE=10000, SFYCXLQ=0, YWSJFE=2000, QBJFE=0", 0, ""},
    };
    Persons(1, 1, 2);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        install_->Exec("DELETE FROM ARU_YKYJ_NJLQJSB");
        install_->Exec("DELETE FROM ARU_YKYJ_NJLQMXB");
        Record(kAnnuity, "P1", "YNSE=300", c.Income);
        TARU_YKYJ_ExportHallExcel worker;
        LoadStaff();
        IPtr<TYKYJDeclareInfo> record = New<TYKYJDeclareInfo>(kMonth);
        ASSERT_EQ(worker.ExportExcel(record.get(), folder_.string(), "", nullptr), 0)
            << worker.GetLastError()->GetErrorMsg();
        ASSERT_EQ(worker.SummaryRows().size(), 1u);
        EXPECT_EQ(worker.SummaryRows()[0].QT.ToDouble(), c.QT);
        EXPECT_EQ(worker.SummaryRows()[0].BZ, c.Remark);
    }
}

TEST_F(YKYJHallExport, AnAmendmentMarksWhetherTheCumulativeDeductionWasRecalculated) {
    Persons(1, 3);
    Record(kWage, "P1", "JCFY=15000");
    Record(kWage, "P2", "JCFY=15000");
    Record(kContinuousLabour, "P3", "JCFY=5000");
    Record(kBonus, "P3");
    install_->Exec(Format("INSERT INTO ARU_YKYJ_GZXJJSBGB (KJYWRID, SDYF, NSRID, JCFY) VALUES (7, '%s', 'P1', 15000), "
                          "(7, '%s', 'P2', 10000)",
                          {kMonth, kMonth}));
    install_->Exec(Format("INSERT INTO ARU_YKYJ_FGZXJLJJSBBG (KJYWRID, SDYF, NSRID, SDXM, JCFY) VALUES (7, '%s', "
                          "'P3', '0402', 5000)",
                          {kMonth}));
    LoadStaff();
    struct TCase {
        int SBLX;
        std::vector<int> Marks;  // P1 wages, P2 wages, P3 labour, P3 bonus
    };
    for (const TCase& c : {TCase{1, {2, 1, 2, 0}}, TCase{0, {1, 1, 1, 0}}}) {
        SCOPED_TRACE(c.SBLX);
        IPtr<TYKYJDeclareInfo> record = New<TYKYJDeclareInfo>(kMonth);
        record->SetSBLX(c.SBLX);
        TARU_YKYJ_ExportHallExcel worker;
        ASSERT_EQ(worker.ExportExcel(record.get(), folder_.string(), "", nullptr), 0)
            << worker.GetLastError()->GetErrorMsg();
        std::vector<int> marks;
        for (const auto& d : worker.DetailRows()) marks.push_back(d.SFCXJSLJJCFY);
        std::vector<int> expected = c.Marks;
        std::sort(marks.begin(), marks.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(marks, expected);
        if (c.SBLX == 1) {
            const json zip = ReadZip();
            const json& rows = Main(zip[0])["rows"];
            EXPECT_EQ(Cell(rows, 9, 41), "否");
            EXPECT_EQ(Cell(rows, 10, 41), "是");
        }
    }
}

TEST_F(YKYJHallExport, ARateOfZeroRefusesTheSummaryButKeepsTheZip) {
    Persons(1, 1);
    Persons(2, 1, 2);
    Record(kWage, "P1");
    Record(kBonus, "P2", "SL=0");
    EXPECT_EQ(Export(), -1);
    EXPECT_EQ(error_, "系统检测到您本次申报数据中存在税率非法的异常数据，请联系主管税务机关处理。");
    EXPECT_TRUE(fs::exists(Zip()));
    EXPECT_FALSE(fs::exists(SummaryBook()));
}

TEST_F(YKYJHallExport, RefusalsWriteNoFile) {
    Persons(1, 1);
    EXPECT_EQ(Export(), -1);
    EXPECT_EQ(error_, "没有可供导出的记录。");
    const fs::path chosen = folder_;
    folder_ /= "不存在";
    EXPECT_EQ(Export(), -1);
    EXPECT_EQ(error_, "导出目录[" + folder_.string() + "/]不存在，请重新选择。");
    folder_ = chosen;
    Record(kWage, "P1");
    Record(kBonus, "PX");
    EXPECT_EQ(Export(), -1);
    EXPECT_EQ(error_, "导出申报表失败，明细数据中查询不到对应的人员信息。");
    EXPECT_TRUE(fs::is_empty(folder_));
    install_->Exec("DELETE FROM ARU_YKYJ_QNJMXJSB");
    install_->Exec("DROP TABLE ARU_YKYJ_NTBCJSB");
    EXPECT_EQ(Export(), -1);
    EXPECT_EQ(error_, "执行数据库操作失败，请联系主管税务机关。");
    EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(YKYJHallExport, TheTaxpayerListOfTheEditionsThatHaveIt) {
    Persons(1, 3);
    Persons(4, 1, 2);
    Wages(1, 1);
    install_->Exec("INSERT INTO ARU_YKYJ_KC6W (KJYWRID, KCND, NSRID, SFKC) VALUES (7, '2021', 'P1', 1), "
                   "(7, '2021', 'P2', 0), (7, '2021', 'P4', 1)");
    GetServiceFactory()->GetSharedValues()->SetValue("XTBB", "zaza");
    ASSERT_EQ(Export(), 0) << error_;
    const json zip = ReadZip();
    ASSERT_EQ(zip[0]["sheetnames"].size(), 7u);
    const json& list = zip[0]["sheets"]["纳税人名单"];
    EXPECT_EQ(list["filled"], 2) << "not the person declared in summary";
    std::map<std::string, std::string> answers;
    for (int row = 2; row < 4; ++row) answers[Cell(list["rows"], row, 0)] = Cell(list["rows"], row, 4);
    EXPECT_EQ(answers["员工1"], "是");
    EXPECT_EQ(answers["员工2"], "否");
    EXPECT_EQ(Cell(list["rows"], 2, 2), "201|居民身份证");
}

TEST_F(YKYJHallExport, InsuranceSchedulesAndAPolicyWithoutEffectiveDate) {
    Persons(1, 2);
    Wages(1, 2);
    install_->Exec(Format("INSERT INTO ARU_YKYJ_SYJKBXMXB (KJYWRID, SDYF, NSRID, SYSBM, BDSXRQ, YDBF, NDBF, BQKCJE) "
                          "VALUES (7, '%s', 'P1', 'SY001', '2021-01-15', 200, 2400, 200), (7, '%s', 'P2', 'SY002', "
                          "'', 100, 1200, 100)",
                          {kMonth, kMonth}));
    install_->Exec(Format("INSERT INTO ARU_YKYJ_SYYLBXMXB (KJYWRID, SDYF, NSRID, SYYLZHBH, SBKCYF_Q, SBKCYF_Z, BSJYM, "
                          "NDBF, YDBF, BQKCJE) VALUES (7, '%s', 'P1', 'YL01', '202101', '202112', 'JY1', 12000, 1000, "
                          "1000)",
                          {kMonth}));
    ASSERT_EQ(Export(), 0) << error_;
    const json zip = ReadZip();
    const json& health = zip[0]["sheets"]["商业保险附表"]["rows"];
    EXPECT_EQ(Cell(health, 3, 5), "SY001");
    EXPECT_EQ(Cell(health, 3, 6).get<std::string>().rfind("2021-01-15", 0), 0u);
    EXPECT_EQ(Cell(health, 3, 9), 200);
    EXPECT_TRUE(Cell(health, 4, 6).is_null());
    const json& pension = zip[0]["sheets"]["税延养老保险附表"]["rows"];
    EXPECT_EQ(Cell(pension, 3, 6), "2021-01");
    EXPECT_EQ(Cell(pension, 3, 7), "2021-12");
    EXPECT_EQ(Cell(pension, 3, 11), 1000);
}

TEST_F(YKYJHallExport, ASecondExportStartsFromAnEmptyWorkFolderAndOverwrites) {
    Persons(1, 6000);
    Wages(1, 5001);
    ASSERT_EQ(Export(), 0) << error_;
    install_->Exec("DELETE FROM ARU_YKYJ_GZXJFCB WHERE NSRID <> 'P1'");
    ASSERT_EQ(Export(), 0) << error_;
    const json zip = ReadZip();
    ASSERT_EQ(zip.size(), 1u) << "the second file of the first export is gone";
    EXPECT_EQ(Main(zip[0])["filled"], 1);
    EXPECT_FALSE(fs::exists(TARU_YKYJ_ExportHallExcelDetail::GetDetailFileName(1)));
}

// A progress view that starts a second export from a pumped message.
class TReentrantProgress : public TDefaultProgressView {
public:
    int Result = 1;
    std::string Folder, Reason;
    void ProcessMessages() override {
        if (Result != 1) return;
        Result = 0;
        IPtr<IARU_ExportMgr> exporter = GetYKYJCategoryManager()->GetExportMgr();
        Result = exporter->ExportHallExcel(Folder, "", nullptr);
        Reason = exporter->GetLastError()->GetErrorMsg();
    }
};

TEST_F(YKYJHallExport, ASecondExportWhileOneRunsIsRefused) {
    Persons(1, 2);
    Wages(1, 2);
    LoadStaff();
    IPtr<TReentrantProgress> progress = New<TReentrantProgress>();
    progress->Folder = (folder_ / "second").string();
    IPtr<IARU_ExportMgr> exporter = GetYKYJCategoryManager()->GetExportMgr();
    ASSERT_EQ(exporter->ExportHallExcel(folder_.string(), "", progress.get()), 0)
        << exporter->GetLastError()->GetErrorMsg();
    EXPECT_EQ(progress->Result, -1);
    EXPECT_EQ(progress->Reason, "正在导出申报表，请等待本次导出完成后再试。");
    EXPECT_TRUE(fs::exists(Zip()));
}

}  // namespace
}  // namespace kv::test
