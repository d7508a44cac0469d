// The declaration form workbook read back by openpyxl: the header lines and
// the total row of an empty month, the prepared rows filled before rows are
// inserted, the amount columns of the kinds and their totals, the rate and
// person checks, the template's faults, and the two callers; the form read
// alike by LibreOffice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "CalculatedRecordsEnv.h"
#include "OfficePeer.h"
#include "PythonPeer.h"
#include "TestInstallation.h"
#include "UI/HeadlessUI.h"
#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_ARU_YKYJ_GenerateReport.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_CodeDictIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr const char* kMonth = "201910";
constexpr const char* kAgentName = "宁波测试有限公司";
constexpr const char* kAgentCode = "91330200MA2AXYZ12K";
constexpr const char* kRateText = "系统检测到您本次申报数据中存在税率非法的异常数据，请联系主管税务机关处理。";

// Every used row of the form's sheet as values and number formats, columns
// A to AO, with the workbook's sheet names.
const char* kReadForm = R"(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb["个人所得税扣缴申报表"]
rows, formats = [], []
for r in ws.iter_rows(min_row=1, max_row=ws.max_row, max_col=41):
    rows.append([c.value for c in r])
    formats.append([c.number_format for c in r])
print(json.dumps({"sheets": wb.sheetnames, "rows": rows, "formats": formats}, ensure_ascii=False, default=str))
)";

const TKind kWage{"ARU_YKYJ_GZXJFCB", "ARU_YKYJ_GZXJB", "0101"};
const TKind kLabour{"ARU_YKYJ_FGZXJJSB", "ARU_YKYJ_FGZXJB", "0401"};
const TKind kContinuousLabour{"ARU_YKYJ_FGZXJLJJSB", "ARU_YKYJ_FGZXJB", "0402"};
const TKind kBonus{"ARU_YKYJ_QNJMXJSB", "ARU_YKYJ_QNJMXB", "0103"};
const TKind kInternalRetirement{"ARU_YKYJ_NTBCJSB", "ARU_YKYJ_NTBCMXB", "0107"};
const TKind kCompensation{"ARU_YKYJ_JCLDHTYCXBCJSB", "ARU_YKYJ_JCLDHTYCXBCB", "0108"};
const TKind kEquity{"ARU_YKYJ_GRGQJLSRJSB", "ARU_YKYJ_GRGQJLSRMXB", "0109"};
const TKind kAnnuity{"ARU_YKYJ_NJLQJSB", "ARU_YKYJ_NJLQMXB", "0110"};
const TKind kEarlyRetirement{"ARU_YKYJ_TQTXJSB", "ARU_YKYJ_TQTXMXB", "0111"};
const TKind kLeaders{"ARU_YKYJ_YQFZRSRJSB", "ARU_YKYJ_YQFZRSRMXB", "0112"};

class YKYJDeclarationForm : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = std::make_unique<TTestInstallation>(std::initializer_list<std::pair<std::string, std::string>>{},
                                                       std::string("STARTTYPE=1;SDYF=") + kMonth);
        install_->InitHub();
        IPtr<IKjywrInfo> agent = install_->Hub()->GetKjywrInfo();
        agent->SetKJYWRID(7);
        agent->SetKJYWRBM(kAgentCode);
        agent->SetKJYWRMC(kAgentName);
        Persons(12);
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        GetGlobalSystemBusinessInfo()->SetSDYF(kMonth);
        GetGlobalSystemBusinessInfo()->SetKJYF(kMonth);
        if (IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager()) facade->GetDeclareManager()->ReSet();
        record_ = New<TYKYJDeclareInfo>(kMonth);
        dir_ = fs::path(install_->Root()) / "forms";
        fs::create_directories(dir_);
        kvhost::ClearUIRecords();
    }
    void TearDown() override {
        record_ = nullptr;
        install_.reset();
    }

    // Persons P1 to Pn with their identity card.
    void Persons(int n) {
        install_->Exec(Format("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
                              "INSERT OR IGNORE INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GH, GJ, RZSGLX, "
                              "NSRZT, RZSGRQ, SBZT, SFKCJCFY, NSRSBH) SELECT 7, 'P' || i, '201', 'ID' || i, '员工' || i, "
                              "'G' || i, '156', 10, 0, '2015-01-01', 2, 1, 'SBH' || i FROM n",
                              {n}));
    }
    // A calculated record of the kind with its income row; the rate is 3
    // unless the calculation's columns say otherwise.
    void Record(const TKind& kind, const std::string& nsrid, const std::string& calc = "",
                const std::string& income = "") {
        InsertCalculatedRecord(*install_, kind, kMonth, nsrid, calc, income);
    }
    void Records(const TKind& kind, int first, int count) {
        for (int i = first; i < first + count; ++i) Record(kind, "P" + std::to_string(i));
    }
    void EnableSummaryItems(const std::string& groupsJson) {
        install_->Exec(FormatSQL("INSERT OR REPLACE INTO PZB_NEW (LXID, KJYWRID, GZXX, GXSJ) VALUES ('hzsbktxx', 7, "
                                 "%q, '2021-01-01 10:00:00')",
                                 {"{\"hzsbktxxLb\":" + groupsJson + "}"}));
        ASSERT_EQ(GetHZSBKTXXCodeDict()->UpdateDict(0), 0);
    }

    std::string File(const std::string& name = "申报表.xlsx") const { return (dir_ / name).string(); }
    int Generate(IARU_DeclareInfo* record, const std::string& file) {
        TARU_YKYJ_GenerateReport generator;
        // The host's progress view, which writes its prompts down.
        const int result = generator.GenerateReport(record, file, GetUIService()->GetProgressView().get());
        error_ = generator.GetLastError()->GetErrorMsg();
        return result;
    }
    // The form of the month, read back; fails the test when it is not written.
    json Form() {
        const std::string file = File();
        EXPECT_EQ(Generate(record_.get(), file), 0) << error_;
        return fs::exists(file) ? json::parse(kvtest::RunPython(kReadForm, {file})) : json::object();
    }
    // Fails with the text and writes no file.
    void ExpectFailure(const std::string& text) {
        const std::string file = File("失败.xlsx");
        EXPECT_EQ(Generate(record_.get(), file), -1);
        EXPECT_EQ(error_, text);
        EXPECT_FALSE(fs::exists(file));
    }
    static const json& Cell(const json& form, int row, int col) { return form["rows"][size_t(row)][size_t(col)]; }
    static double Number(const json& form, int row, int col) {
        const json& v = Cell(form, row, col);
        EXPECT_TRUE(v.is_number()) << "row " << row << " col " << col << ": " << v.dump();
        return v.is_number() ? v.get<double>() : -1;
    }
    // The row index of the total row.
    static int TotalRow(const json& form) {
        for (size_t r = 0; r < form["rows"].size(); ++r)
            if (form["rows"][r][0] == "合计") return int(r);
        return -1;
    }

    std::unique_ptr<TTestInstallation> install_;
    IPtr<TYKYJDeclareInfo> record_;
    fs::path dir_;
    std::string error_;
};

TEST_F(YKYJDeclarationForm, AMonthWithoutRowsHasTheHeaderAndAZeroTotalRow) {
    const json form = Form();
    ASSERT_FALSE(form.empty());
    EXPECT_EQ(form["sheets"], json::array({"个人所得税扣缴申报表"}));
    EXPECT_EQ(Cell(form, 1, 0), "税款所属期：2019年10月01日至2019年10月31日");
    EXPECT_EQ(Cell(form, 2, 0), std::string("扣缴义务人名称：") + kAgentName);
    const std::string idLine = Cell(form, 3, 0).get<std::string>();
    EXPECT_EQ(idLine, std::string("扣缴义务人纳税人识别号（统一社会信用代码）：") + kAgentCode + std::string(318, ' ') +
                          "\r\n金额单位：人民币元（列至角分）");
    ASSERT_EQ(TotalRow(form), 14);
    for (int col = 7; col <= 39; ++col) {
        if (col == 31 || col == 34 || col == 35) {
            EXPECT_EQ(Cell(form, 14, col), "-") << col;
        } else {
            EXPECT_EQ(Number(form, 14, col), 0) << col;
        }
    }
    EXPECT_EQ(Cell(form, 14, 40), "-");
    for (int row = 8; row < 14; ++row) EXPECT_TRUE(Cell(form, row, 0).is_null()) << row;
    std::vector<std::string> prompts;
    for (const auto& r : kvhost::UIRecords())
        if (r.Kind == "Progress.SetText") prompts.push_back(r.Text);
    ASSERT_EQ(prompts.size(), 14u);
    for (int i = 0; i < 14; ++i) EXPECT_EQ(prompts[size_t(i)], Format("正在导出[%d/14]，请稍等", {i + 1}));
}

TEST_F(YKYJDeclarationForm, SixRowsFillThePreparedRows) {
    Records(kWage, 1, 4);
    Records(kBonus, 1, 2);
    const json form = Form();
    ASSERT_EQ(TotalRow(form), 14);
    for (int row = 8; row < 14; ++row) EXPECT_EQ(Cell(form, row, 0), std::to_string(row - 7));
    EXPECT_EQ(Cell(form, 12, 6), "全年一次性奖金收入");
    EXPECT_EQ(Cell(form, 15, 0).get<std::string>().rfind("谨声明", 0), 0u) << "nothing inserted";
}

// Where the rows go once the prepared rows are used: the total row directly
// below the last detail row, the declaration below it, the inserted rows
// formatted as the prepared ones.
TEST_F(YKYJDeclarationForm, RowsAreInsertedOnceThePreparedRowsAreUsed) {
    struct TCase {
        const char* Name;
        std::vector<std::pair<const TKind*, int>> Kinds;
        int TotalRow;
    };
    const TCase cases[] = {
        {"seven wages", {{&kWage, 7}}, 15},
        {"four wages, five internal retirements", {{&kWage, 4}, {&kInternalRetirement, 5}}, 17},
        {"nine leaders first", {{&kLeaders, 9}}, 17},
        {"wages beyond the prepared rows, then more", {{&kWage, 8}, {&kBonus, 3}}, 19},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const TKind* k : {&kWage, &kInternalRetirement, &kLeaders, &kBonus}) {
            install_->Exec(std::string("DELETE FROM ") + k->Calc);
            install_->Exec(std::string("DELETE FROM ") + k->Income);
        }
        for (const auto& [kind, count] : c.Kinds) Records(*kind, 1, count);
        const json form = Form();
        ASSERT_EQ(TotalRow(form), c.TotalRow);
        EXPECT_EQ(Cell(form, c.TotalRow + 1, 0).get<std::string>().rfind("谨声明", 0), 0u);
        int row = 8;
        for (const auto& [kind, count] : c.Kinds) {
            for (int i = 0; i < count; ++i, ++row) {
                EXPECT_EQ(Cell(form, row, 0), std::to_string(row - 7)) << row;
                EXPECT_EQ(Cell(form, row, 1), "员工" + std::to_string(i + 1)) << row;
                EXPECT_EQ(form["formats"][size_t(row)][7], "0.00") << row;
                EXPECT_EQ(form["formats"][size_t(row)][34], "0%") << row;
                EXPECT_DOUBLE_EQ(Number(form, row, 34), 0.03) << row;
            }
        }
        EXPECT_EQ(form["formats"][size_t(c.TotalRow)][7], "0.00");
    }
}

// The second peer: the form of nine rows of four kinds (rows inserted past
// the prepared ones) converted to CSV by LibreOffice reads, cell by cell,
// as openpyxl reads it.
TEST_F(YKYJDeclarationForm, TheFormReadsAlikeInLibreOffice) {
    KV_SKIP_WITHOUT_OFFICE();
    Records(kWage, 1, 4);
    Records(kBonus, 5, 2);
    Records(kLabour, 7, 2);
    Record(kCompensation, "P9", "YNSSDE=12000, YNSE=360, YINGKJSE=360, YBTSE=360", "SRE=12000, YKJSE=0");
    const std::string file = File();
    ASSERT_EQ(Generate(record_.get(), file), 0) << error_;
    const std::string csv = (dir_ / "csv").string();
    EXPECT_GT(kvtest::ExpectOfficeReadsAsOpenpyxl({file}, csv), 300);
    const std::string text = kvtest::OfficeCsv(csv, file, "个人所得税扣缴申报表");
    for (const char* cell : {kAgentName, "员工9", "全年一次性奖金收入", "合计", "谨声明"})
        EXPECT_NE(text.find(cell), std::string::npos) << cell << "\n" << text;
}

TEST_F(YKYJDeclarationForm, SequenceNumbersRunOnAcrossTheKinds) {
    Records(kWage, 1, 3);
    Records(kBonus, 1, 2);
    Records(kAnnuity, 1, 1);
    const json form = Form();
    EXPECT_EQ(Cell(form, 13, 0), "6");
    EXPECT_EQ(Cell(form, 13, 6), "年金领取");
}

TEST_F(YKYJDeclarationForm, AWageRowsCells) {
    Record(kWage, "P1",
           "SRE=60000, MSSR=600, JCFY=50000, ZXKC=3000, QTKC=300, YNSSDE=6100, SL=3, SSKCS=0, YNSE=183, JMSE=20, "
           "YINGKJSE=163, YKJSE=100, YBTSE=63, ZYKCDJZE=700",
           "SRE=6000.5, MSSD=60, JBYLAOBXF=800, JBYLBXF=200, SYBXF=50, ZFGJJ=1000, NJ=40, SYJKBX=30, SYYLBX=20, QTJE=10, "
           "JCFY=5000, ZNJYZCLJ=10000, SYLRZCLJ=20000, ZFDKLXZCLJ=10000, ZFZJZCLJ=0, JXJYZCLJ=4000, YYZHZCLJ=2000, "
           "JMSE=2, YKJSE=9, BZ='备注一'");
    const json form = Form();
    const std::map<int, double> expected = {
        {7, 6000.5}, {8, 0},    {9, 60},    {10, 5000}, {11, 800},   {12, 200},   {13, 50},  {14, 1000},
        {15, 40},    {16, 30},  {17, 20},   {18, 0},    {19, 0},     {20, 10},    {21, 59400}, {22, 50000},
        {23, 3000},  {24, 10000}, {25, 20000}, {26, 10000}, {27, 0}, {28, 4000},  {29, 2000}, {30, 300},
        {32, 700},   {33, 6100}, {34, 0.03}, {35, 0},  {36, 183},   {37, 20},    {38, 100}, {39, 63}};
    for (const auto& [col, value] : expected) EXPECT_DOUBLE_EQ(Number(form, 8, col), value) << col;
    EXPECT_EQ(Cell(form, 8, 1), "员工1");
    EXPECT_EQ(Cell(form, 8, 2), "居民身份证");
    EXPECT_EQ(Cell(form, 8, 3), "ID1");
    EXPECT_EQ(Cell(form, 8, 4), "SBH1");
    EXPECT_EQ(Cell(form, 8, 5), "否");
    EXPECT_EQ(Cell(form, 8, 6), "正常工资薪金");
    EXPECT_EQ(Cell(form, 8, 31), "100%");
    EXPECT_EQ(Cell(form, 8, 40), "备注一");
    // The one row's amounts are the totals, the rate and quick deduction none.
    for (const auto& [col, value] : expected)
        if (col != 34 && col != 35) { EXPECT_DOUBLE_EQ(Number(form, 14, col), value) << col; }
}

// The month's basic deduction of a wage row is the period's monthly figure
// wherever the cumulative deduction is taken, though the income row keeps
// none of its own (as the calculation leaves it); none for a person who
// takes none.
TEST_F(YKYJDeclarationForm, WageRowsShowTheMonthsBasicDeduction) {
    Record(kWage, "P1", "JCFY=50000", "JCFY=0");
    Record(kWage, "P2", "JCFY=0", "JCFY=0");
    const json form = Form();
    EXPECT_EQ(Number(form, 8, 10), 5000);
    EXPECT_EQ(Number(form, 8, 22), 50000);
    EXPECT_EQ(Number(form, 9, 10), 0) << "no basic deduction taken";
    EXPECT_EQ(Number(form, 14, 10), 5000) << "the total of the month's deductions";
}

// The amounts a row shows and those its totals count differ in two ways.
TEST_F(YKYJDeclarationForm, TotalsCountWhatTheRowsLeaveOutAndLeaveOutWhatTheyShow) {
    Record(kCompensation, "P1", "", "SRE=200000, NJ=100, SYJKBX=10, SYYLBX=5");
    Record(kInternalRetirement, "P2", "", "SRE=90000, JCFY=5000, QTJE=70");
    Record(kEquity, "P3", "", "SRE=1000, LJSRE=500, MSSD=200, QT=30");
    Record(kLabour, "P4", "", "SRE=800, FY=160, YXKCDSF=8");
    const json form = Form();
    // Rows in the kinds' order: labour, internal retirement, compensation, equity.
    EXPECT_EQ(Number(form, 10, 15), 0) << "the compensation shows no annuity";
    EXPECT_EQ(Number(form, 14, 15), 100) << "its total counts it";
    EXPECT_EQ(Number(form, 14, 16), 10);
    EXPECT_EQ(Number(form, 14, 17), 5);
    EXPECT_EQ(Number(form, 9, 10), 5000) << "internal retirement: the deduction";
    EXPECT_EQ(Number(form, 9, 22), 5000) << "and the cumulative deduction";
    EXPECT_EQ(Number(form, 9, 20), 70);
    EXPECT_EQ(Number(form, 9, 30), 70);
    EXPECT_EQ(Number(form, 14, 10), 5000);
    EXPECT_EQ(Number(form, 14, 22), 0) << "only the deduction is counted";
    EXPECT_EQ(Number(form, 14, 20), 70);
    EXPECT_EQ(Number(form, 14, 30), 30) << "the equity's other deduction alone";
    // The equity incentive: its month's and earlier income, the rest dashes.
    EXPECT_EQ(Cell(form, 11, 8), "-");
    EXPECT_EQ(Cell(form, 11, 18), "-");
    EXPECT_EQ(Number(form, 11, 21), 1300);
    EXPECT_EQ(Number(form, 11, 30), 30);
    EXPECT_EQ(Number(form, 8, 8), 160) << "labour: its fee";
    EXPECT_EQ(Number(form, 8, 19), 8);
    EXPECT_EQ(Cell(form, 8, 21), "-");
    EXPECT_EQ(Number(form, 14, 7), 291800) << "every kind's income";
    EXPECT_EQ(Number(form, 14, 21), 1300);
}

TEST_F(YKYJDeclarationForm, ASummaryRowsDonationIsCumulativeForTheCumulativeItems) {
    EnableSummaryItems(R"(["0100"])");
    install_->Exec("INSERT INTO ARU_YKYJ_HZSJMXB (KJYWRID, SDYF, SDXM, SL, SRE, FY, MSSD, LJSRE, LJFY, YJCFY, "
                   "LJZYKCDJZE, ZYKCDJZE, YNSE, JMSE, BZ) VALUES "
                   "(7, '201910', '0109', 3, 1000, 0, 100, 5000, 0, 0, 900, 90, 30, 0, '股权'), "
                   "(7, '201910', '0111', 10, 2000, 0, 0, 2000, 0, 0, 800, 80, 200, 0, ''), "
                   "(7, '201910', '0401', 20, 3000, 0, 0, 3000, 0, 0, 700, 70, 600, 0, '')");
    const json form = Form();
    EXPECT_EQ(Cell(form, 8, 1), "汇总申报");
    EXPECT_TRUE(Cell(form, 8, 2).is_null() || Cell(form, 8, 2) == "");
    EXPECT_EQ(Cell(form, 8, 6), "个人股权激励收入");
    EXPECT_EQ(Number(form, 8, 32), 900) << "the cumulative donation of 0109";
    EXPECT_EQ(Number(form, 8, 21), 4900);
    EXPECT_EQ(Number(form, 9, 32), 80) << "the month's donation of 0111";
    EXPECT_EQ(TotalRow(form), 14) << "0401 is not enabled for summary filing";
    EXPECT_EQ(Number(form, 14, 32), 980);
}

TEST_F(YKYJDeclarationForm, ARateHeldAtZeroStopsTheForm) {
    struct TCase {
        const TKind* Kind;
        const char* Rate;
        const char* Text;  // none: the form is written
    };
    const char* bonusText = "系统检测到您本次申报数据中存在税率非法的异常数据，无法完成申报。请联系主管税务机关处理。";
    const TCase cases[] = {
        {&kWage, "0", kRateText},        {&kWage, "0.004", kRateText},  {&kWage, "0.005", kRateText},
        {&kWage, "-0.005", kRateText},   {&kWage, "0.0051", nullptr},   {&kWage, "-0.0051", nullptr},
        {&kBonus, "0", bonusText},       {&kContinuousLabour, "0", kRateText},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Kind->SDXM) + " " + c.Rate);
        install_->Exec(std::string("DELETE FROM ") + c.Kind->Calc);
        install_->Exec(std::string("DELETE FROM ") + c.Kind->Income);
        Record(*c.Kind, "P1", std::string("SL=") + c.Rate);
        if (c.Text) {
            ExpectFailure(c.Text);
        } else {
            EXPECT_EQ(Generate(record_.get(), File()), 0) << error_;
        }
        install_->Exec(std::string("DELETE FROM ") + c.Kind->Calc);
    }
    EnableSummaryItems(R"(["0100"])");
    install_->Exec("INSERT INTO ARU_YKYJ_HZSJMXB (KJYWRID, SDYF, SDXM, SL) VALUES (7, '201910', '0101', 0)");
    ExpectFailure(kRateText);
}

TEST_F(YKYJDeclarationForm, APersonMissingFromTheStaffListStopsTheForm) {
    Records(kWage, 1, 2);
    Record(kAnnuity, "PX");
    ExpectFailure("导出申报表失败，明细数据中查询不到对应的人员信息。");
}

TEST_F(YKYJDeclarationForm, FaultsOfTheRecordAndTheTemplate) {
    EXPECT_EQ(Generate(nullptr, File()), -1);
    EXPECT_EQ(error_, "参数异常。");
    IPtr<TARU_DeclareInfo> other = New<TARU_DeclareInfo>();
    EXPECT_EQ(Generate(other.get(), File()), -1);
    EXPECT_EQ(error_, "参数异常。");

    const std::string templ = TARU_YKYJ_GenerateReport::TemplateFile();
    const std::string kept = File("kept.xlsx");
    fs::rename(templ, kept);
    ExpectFailure("[" + templ + "]模板文件没有找到。");

    // The sheet renamed with a trailing blank is not the form's.
    kvtest::RunPython(R"(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
wb["个人所得税扣缴申报表"].title = "个人所得税扣缴申报表 "
wb.save(sys.argv[2])
)",
                      {kept, templ});
    ExpectFailure("Excel文件中[个人所得税扣缴申报表]工作表不存在。");

    std::ofstream(templ, std::ios::trunc) << "not a workbook";
    EXPECT_EQ(Generate(record_.get(), File("坏.xlsx")), -1);
    EXPECT_NE(error_.find("不是Excel文件"), std::string::npos) << error_;
    fs::rename(kept, templ);
}

TEST_F(YKYJDeclarationForm, AFailedQueryASaveThatCannotBeMadeAndAnUnloadedStaffList) {
    Records(kWage, 1, 2);
    const std::string nowhere = (dir_ / "无此目录" / "申报表.xlsx").string();
    EXPECT_EQ(Generate(record_.get(), nowhere), -1);
    EXPECT_EQ(error_.rfind("写文件失败，失败原因：", 0), 0u) << error_;
    EXPECT_FALSE(fs::exists(nowhere));

    GetTaxNsrManager()->ReSet();
    EXPECT_EQ(Generate(record_.get(), File()), -1);
    EXPECT_EQ(error_.rfind("[TARU_YKYJ_GenerateReport.DoExportGZXJ]", 0), 0u) << error_;
    TARU_YKYJ_GenerateReport generator;
    EXPECT_EQ(generator.GenerateReport(record_.get(), File(), nullptr), -1);
    EXPECT_EQ(generator.GetLastError()->GetErrorCode(), 1000001);
    EXPECT_FALSE(fs::exists(File()));

    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    install_->Exec("DROP TABLE ARU_YKYJ_NTBCJSB");
    ExpectFailure("执行数据库操作失败，请联系主管税务机关。");
}

TEST_F(YKYJDeclarationForm, TheDeclarationManagerAndTheExportManagerWriteIt) {
    Records(kWage, 1, 2);
    IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
    IPtr<IYKYJDeclareManager> declaration = facade->GetDeclareManager();
    IPtr<IARU_DeclareInfo> current = declaration->GetDeclareInfo();
    ASSERT_TRUE(current);
    const std::string byManager = File("申报管理.xlsx"), byExport = File("导出.xlsx");
    ASSERT_EQ(declaration->GenerateReport(current.get(), byManager, nullptr), 0)
        << declaration->GetLastError()->GetErrorMsg();
    IPtr<IARU_ExportMgr> exporter = facade->GetExportMgr();
    ASSERT_EQ(exporter->ExportStandardExcel(byExport, nullptr), 0) << exporter->GetLastError()->GetErrorMsg();
    for (const std::string& file : {byManager, byExport}) {
        const json form = json::parse(kvtest::RunPython(kReadForm, {file}));
        EXPECT_EQ(Cell(form, 9, 1), "员工2") << file;
        EXPECT_EQ(TotalRow(form), 14) << file;
    }
    // A failure leaves the writer's reason with the caller.
    EXPECT_EQ(declaration->GenerateReport(nullptr, byManager, nullptr), -1);
    EXPECT_EQ(declaration->GetLastError()->GetErrorMsg(), "参数异常。");
    Record(kBonus, "PX");
    EXPECT_EQ(exporter->ExportStandardExcel(File("失败.xlsx"), nullptr), -1);
    EXPECT_EQ(exporter->GetLastError()->GetErrorMsg(), "导出申报表失败，明细数据中查询不到对应的人员信息。");
    EXPECT_FALSE(fs::exists(File("失败.xlsx")));
}

TEST_F(YKYJDeclarationForm, AnotherMonthsRecordGetsItsOwnMonthsRows) {
    Records(kWage, 1, 2);
    IPtr<TYKYJDeclareInfo> november = New<TYKYJDeclareInfo>("201911");
    Record(TKind{"ARU_YKYJ_QNJMXJSB", "ARU_YKYJ_QNJMXB", "0103"}, "P3");
    install_->Exec("UPDATE ARU_YKYJ_QNJMXJSB SET SDYF = '201911'");
    install_->Exec("UPDATE ARU_YKYJ_QNJMXB SET SDYF = '201911'");
    const std::string file = File("十一月.xlsx");
    ASSERT_EQ(Generate(november.get(), file), 0) << error_;
    const json form = json::parse(kvtest::RunPython(kReadForm, {file}));
    EXPECT_EQ(Cell(form, 1, 0), "税款所属期：2019年11月01日至2019年11月30日");
    EXPECT_EQ(Cell(form, 8, 1), "员工3");
    EXPECT_TRUE(Cell(form, 9, 1).is_null());
}

}  // namespace
}  // namespace kv::test
