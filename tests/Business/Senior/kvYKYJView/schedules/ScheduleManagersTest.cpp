// The schedule views over the month's real schedule managers in a scratch
// installation: a filed month's tables stay as they were after the chooser
// and both insurance views have opened, an open month gets a person's
// policy of last month carried in, and a policy typed into the editor is
// saved and makes the chooser say "已填写".
#include <filesystem>

#include "PythonPeer.h"
#include "TestInstallation.h"
#include "YKYJViewTestUtil.h"
#include "f_InsuranceEditLogic.h"
#include "f_InsuranceScheduleLogic.h"
#include "f_SelectFuBLogic.h"
#include "f_TaxNsrIntf.h"
#include "f_CodeDictIntf.h"

namespace kv::test {
namespace {

class TNoHost : public TInsuranceScheduleHost, public TInsuranceEditHost, public TSelectFuBHost {
public:
    std::vector<std::pair<int, int>> Edited;
    void OpenEditor(int) override {}
    // The list in the import layout into ExportFile when set.
    std::string ExportFile;
    bool ChooseExport(const std::string&, IPtr<IExportInfo>& info) override {
        if (ExportFile.empty()) return false;
        info = CreateExportInfo();
        info->SetFileName(ExportFile);
        info->SetExportKind(0);
        return true;
    }
    void NotifyMainView() override {}
    void RowsChanged() override {}
    void EditCell(int row, int column) override { Edited.push_back({row, column}); }
    void Execute(std::string&) override {}
    TWindowHandle MainFormHandle() override { return 0; }
};

class ScheduleManagers : public YKYJViewFixture {
protected:
    static void SetUpTestSuite() {
        YKYJViewFixture::SetUpTestSuite();
        install_->Exec(
            "INSERT OR REPLACE INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, RZSGRQ, SBFS, SFCJ, "
            "NSRSBH) VALUES (7, 'P1', '201', '110105194912310025', '张三', '156', 10, 0, '2019-01-01', 1, '0', 'S1'),"
            "(7, 'P2', '201', '110105194912310041', '李四', '156', 10, 0, '2019-01-01', 1, '0', 'S2')");
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        for (const char* rule : {"pjgzxxGz", "gjjxxGz", "jcfyxxGz", "syjkbxxxGz"})
            install_->Exec(FormatSQL("INSERT OR REPLACE INTO PZB_NEW (LXID, KJYWRID, GZXX, GXSJ) VALUES (%q, 7, '{}', "
                                     "'2020-01-01')",
                                     {rule}));
        GetZHCSCodeDict()->UpdateDict(0);
    }
    void SetUp() override {
        YKYJViewFixture::SetUp();
        for (const char* table : {"ARU_YKYJ_GZXJB", "ARU_YKYJ_SYJKBXMXB", "ARU_YKYJ_SYYLBXMXB"})
            install_->Exec(std::string("DELETE FROM ") + table);
        // The month's wages: P1 with health insurance 200.00 and pension 500.00.
        install_->Exec("INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, SDYF, SDXM, KJYF, SRE, SYJKBX, SYYLBX, GXBZ, WYID) "
                       "VALUES (7, 'P1', '202103', '0101', '202103', 10000, 200, 500, 1, 'W1')");
        // Last month's policy of P1.
        install_->Exec("INSERT INTO ARU_YKYJ_SYJKBXMXB (KJYWRID, SYSBM, SDYF, NSRID, QSRQ, ZZRQ, BZ, NDBF, YDBF, BQKCJE, "
                       "BDSXRQ, SJLY, LSID) VALUES (7, '201800000000000011', '202102', 'P1', '', '', '', 2400, 200, 200, "
                       "'2020-01-01', 0, 'L1')");
    }
    int Rows(const char* table) {
        IPtr<IDBQuery> q = install_->DB()->NewQuery();
        EXPECT_TRUE(q->OpenSQL(std::string("SELECT COUNT(*) FROM ") + table + " WHERE SDYF = '202103'"));
        return q->GetFields()->GetField(0)->AsInteger();
    }
    void OpenAll() {
        TSelectFuBLogic chooser(host_, "");
        chooser.InitNodeItems();
        for (TInsuranceKind kind : {TInsuranceKind::Health, TInsuranceKind::Pension}) {
            TInsuranceScheduleLogic view(kind, host_);
            view.LoadData();
        }
    }

    TNoHost host_;
};

// Every stored row of a schedule table, in one text.
std::string TableText(TTestInstallation& db, const char* table, const char* fields) {
    return db.Value(std::string("SELECT group_concat(r, ';') FROM (SELECT ") + fields + " AS r FROM " + table +
                    " ORDER BY r)");
}

TEST_F(ScheduleManagers, AFiledMonthsTablesHoldWhatTheyHeld) {
    services_->Declare = {true, 2, 0, 0};
    services_->Declared = true;
    // Rows of P2, who has no insurance amount in the month: an open month
    // would clear them as invalid.
    install_->Exec("INSERT INTO ARU_YKYJ_SYJKBXMXB (KJYWRID, SYSBM, SDYF, NSRID, QSRQ, ZZRQ, BZ, NDBF, YDBF, BQKCJE, "
                   "BDSXRQ, SJLY, LSID) VALUES (7, '201800000000000099', '202103', 'P2', '', '', '', 1200, 100, 100, "
                   "'2020-01-01', 0, 'L2')");
    install_->Exec("INSERT INTO ARU_YKYJ_SYYLBXMXB (KJYWRID, NSRID, SDYF, SYYLZHBH, SBKCYF_Q, SBKCYF_Z, BSJYM, LSID, NDBF, "
                   "YDBF, BQKCJE, SJLY) VALUES (7, 'P2', '202103', 'ZH0002', '2021-03', '2021-03', '0123', 'L3', 12000, "
                   "1000, 500, 0)");
    const char* health = "NSRID || '|' || SDYF || '|' || SYSBM || '|' || BQKCJE";
    const char* pension = "NSRID || '|' || SDYF || '|' || SYYLZHBH || '|' || BQKCJE";
    const std::string healthBefore = TableText(*install_, "ARU_YKYJ_SYJKBXMXB", health);
    const std::string pensionBefore = TableText(*install_, "ARU_YKYJ_SYYLBXMXB", pension);
    ASSERT_EQ(healthBefore, "P1|202102|201800000000000011|200;P2|202103|201800000000000099|100");
    OpenAll();
    EXPECT_EQ(TableText(*install_, "ARU_YKYJ_SYJKBXMXB", health), healthBefore)
        << "nothing carried into a filed month, nothing cleared from it";
    EXPECT_EQ(TableText(*install_, "ARU_YKYJ_SYYLBXMXB", pension), pensionBefore);

    services_->Declare = {true, 0, 0, 0};
    services_->Declared = false;
    OpenAll();
    EXPECT_NE(TableText(*install_, "ARU_YKYJ_SYJKBXMXB", health), healthBefore) << "an open month is worked on";
}

TEST_F(ScheduleManagers, AnOpenMonthGetsLastMonthsPolicyCarriedIn) {
    services_->Declare = {true, 0, 0, 0};
    OpenAll();
    EXPECT_EQ(Rows("ARU_YKYJ_SYJKBXMXB"), 1);
    TInsuranceScheduleLogic health(TInsuranceKind::Health, host_);
    health.LoadData();
    ASSERT_EQ(health.RowCount(), 1);
    EXPECT_EQ(health.CellText(0, 1), "张三");
    EXPECT_EQ(health.CellText(0, 4), "200.00");
    EXPECT_EQ(health.CellText(0, 5), "已填写");
    EXPECT_EQ(health.PersonsText(), "1");
    EXPECT_EQ(health.TotalText(), "200.00");
}

TEST_F(ScheduleManagers, APensionRowTypedIntoTheEditorIsSavedAndTheChooserSaysFilled) {
    services_->Declare = {true, 0, 0, 0};
    TInsuranceScheduleLogic pension(TInsuranceKind::Pension, host_);
    pension.LoadData();
    ASSERT_EQ(pension.RowCount(), 1);
    EXPECT_EQ(pension.CellText(0, 5), "未填写");

    TInsuranceEditLogic editor(TInsuranceKind::Pension, host_);
    editor.Open(pension.Schedule().Entry(pension.EntryIndex(0)).get(), [&] { pension.AfterSave(); }, {});
    ASSERT_EQ(editor.RowCount(), 1) << "one empty row";
    EXPECT_EQ(editor.CellText(0, 2), "2021-03");
    editor.EndEdit(0, 1, "ZH0001");
    editor.EndEdit(0, 3, "12ab");
    editor.EndEdit(0, 4, "12000");
    editor.EndEdit(0, 5, "1000");
    editor.EndEdit(0, 6, "500");
    EXPECT_FALSE(editor.Save()) << "the check code must be four digits";
    EXPECT_EQ(Shown("ShowInfo").back(), "【报税校验码】必须为四位数字。");
    editor.EndEdit(0, 3, "0123");
    EXPECT_TRUE(editor.Save()) << Shown("ShowInfo").back();
    EXPECT_EQ(Rows("ARU_YKYJ_SYYLBXMXB"), 1);
    EXPECT_EQ(pension.CellText(0, 5), "已填写");

    TSelectFuBLogic chooser(host_, "");
    chooser.InitNodeItems();
    ASSERT_GE(chooser.Nodes().size(), 3u);
    EXPECT_EQ(chooser.CellText(2, 1), "1");
    EXPECT_EQ(chooser.CellText(2, 2), "500.00");
    EXPECT_EQ(chooser.CellText(2, 3), "已填写");
}

TEST_F(ScheduleManagers, AHealthImportAndItsExportGoThroughTheManagerAndOpenpyxlReadsIt) {
    services_->Declare = {true, 0, 0, 0};
    install_->Exec("DELETE FROM ARU_YKYJ_SYJKBXMXB");  // no policy to carry
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kv_schedules_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string workbook = (dir / "health.xlsx").string();
    kvtest::WriteRowsWorkbook(workbook, R"([["*姓名","*证件类型","*证件号码","*税优识别码","*保单生效日期","*年度保费","*月度保费","*本期扣除金额"],
        ["张三","居民身份证","110105194912310025","201800000000000021","2020-01-01",2400,200,200]])");
    TInsuranceScheduleLogic health(TInsuranceKind::Health, host_);
    health.LoadData();
    kvhost::QueueUIAnswer(workbook);
    kvhost::QueueUIAnswer("1");  // 继续导入
    health.Import();
    EXPECT_EQ(Shown("ShowInfo").back(), "导入成功");
    ASSERT_EQ(Rows("ARU_YKYJ_SYJKBXMXB"), 1);
    EXPECT_EQ(health.CellText(0, 5), "已填写");

    host_.ExportFile = (dir / "export.xlsx").string();
    health.Export();
    EXPECT_EQ(Shown("ShowInfo").back(), "导出成功。");
    const std::string read = kvtest::RunPython(R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print("|".join(str(c.value) for row in ws.iter_rows() for c in row if c.value is not None))
)",
                                               {host_.ExportFile});
    EXPECT_NE(read.find("201800000000000021"), std::string::npos) << read;
    EXPECT_NE(read.find("张三"), std::string::npos) << read;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace kv::test
