// The declaration view over the managers and the loopback tax office: the
// calculated month filed from the view, its feedback fetched once, the
// payment offered, the state event seen by another process, the invitation
// list filled from the office's confirmations.
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

#include "DeclareFilingTestEnv.h"
#include "PythonPeer.h"
#include "TaxSimAccuTax.h"
#include "TaxSimConfirmations.h"
#include "TaxSimUsage.h"
#include "f_NamedEvent.h"
#include "f_ReportDeclareLogic.h"
#include "f_SysConfigIntf.h"

namespace kv::test {
namespace {

class TWaitingOff : public TReportDeclareHost {
public:
    int Refreshes = 0, CalcSteps = 0;
    void PostRefreshMain() override { ++Refreshes; }
    void PostCalculationStep() override { ++CalcSteps; }
    void ShowInvitations(IInvitationList*, const std::string&) override {}
    int WaitForFeedback(const std::string&) override { return 1; }
};

class ReportDeclareExchange : public DeclareFiling {
protected:
    void SetUp() override {
        taxsim::RegisterUsageHandlers(sim_);
        taxsim::RegisterConfirmationHandlers(sim_);
        taxsim::RegisterAccuTaxHandlers(sim_);
        DeclareFiling::SetUp();
        SetReportDeclareServices(nullptr);
        // The office's earlier months are asked for by department.
        hub_->GetKjywrInfo()->SetBMBH("330201001");
        GetGlobalUserConfig()->WriteValue("SysConfig", "UsageReportConsent", "1");
        GetGlobalSysConfig()->SetPayType(1);
    }
    // The calculated month summed into the return, as the calculation view leaves it.
    void Calculated(const char* pay) {
        CalculatedWages(pay);
        // The kind's summary row the wage manager's saves keep.
        install_->Exec(Format("INSERT INTO ARU_YKYJ_SBCB (KJYWRID, SDYF, KJYF, SDXM, SBRC, SBRS, SRE, GXBZ) "
                              "VALUES (7, '201910', '201910', '0101', 2, 2, %s, 1)",
                              {std::to_string(2 * std::stoi(pay))}));
        ASSERT_TRUE(YKYJTaxCalcManager()->Summarize(nullptr)) << YKYJTaxCalcManager()->GetLastError()->GetErrorMsg();
    }
    int Requests(const std::string& code) {
        int n = 0;
        for (const taxsim::TReceived& r : sim_.Received()) n += r.Path.find(code) != std::string::npos;
        return n;
    }
    TNamedEvent StateEvent() { return TNamedEvent(kDeclareStateEvent, install_->File("Common/")); }

    TWaitingOff host_;
};

TEST_F(ReportDeclareExchange, TheCalculatedMonthIsFiledItsFeedbackFetchedOnceAndThePaymentOffered) {
    Calculated("60000");
    install_->WriteFile("AppModules/ARUKHD/Logs/DrovaneARU_RunERR.ini", "[DrovaneARU]\nRunERR=2\n");
    TReportDeclareLogic logic(host_, TUsageReport(install_->Root()));
    logic.Create();
    logic.Show();
    ASSERT_TRUE(logic.DeclareEnabled()) << logic.MemoText();
    ASSERT_EQ(logic.Rows()[0].Children.size(), 1u);
    EXPECT_EQ(logic.Rows()[0].Children[0].Persons, 2);
    ASSERT_TRUE(StateEvent().Create());
    const pid_t waiter = ::fork();
    if (waiter == 0) ::_exit(StateEvent().Wait(20000) ? 0 : 1);
    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer("no");  // the payment offer
    logic.ActionButtonClick("Declare");
    int status = 0;
    ::waitpid(waiter, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the waiting process saw the state change";

    EXPECT_EQ(Stored(), "2/3/0") << logic.MemoText();
    EXPECT_EQ(Requests("ND002"), 1);
    EXPECT_EQ(Requests("ND003"), 1);
    EXPECT_EQ(Asked("AskYesNo"), 1);
    for (const kvhost::TUIRecord& r : kvhost::UIRecords()) {
        if (r.Kind == "AskYesNo") {
            EXPECT_EQ(r.Text, "申报成功，是否立即办理缴税业务？");
        }
    }
    for (const kvhost::TUIRecord& r : kvhost::UIRecords()) EXPECT_NE(r.Text, "申报成功。");
    EXPECT_EQ(logic.StatusText(), "申报成功,待缴款");
    EXPECT_FALSE(logic.DeclareEnabled());
    // The usage report of the filing.
    const taxsim::json reports = sim_.Control("usage", {{"djxh", kDjxh}}, false)["reports"];
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].value("RUNFAILED", ""), "2");
    EXPECT_EQ(reports[0].value("NSRS", ""), "2");
    EXPECT_EQ(GetBaseFuncs()->ReadIniString(install_->File("AppModules/ARUKHD/Logs/DrovaneARU_RunERR.ini"),
                                            "DrovaneARU", "RunERR", ""),
              "0");

    // Refreshed with the same state: the event stays as it was.
    ASSERT_TRUE(StateEvent().Reset());
    logic.RefreshUI();
    EXPECT_FALSE(StateEvent().IsSignalled());
}

TEST_F(ReportDeclareExchange, AMonthAfterTheCurrentOneSendsNothing) {
    Calculated("9000");
    Month("209901");
    GetGlobalUserConfig()->WriteValue("SysConfig", "IsInDeclareTime", "0");
    TReportDeclareLogic logic(host_, TUsageReport(install_->Root()));
    logic.Create();
    logic.Show();
    const size_t before = sim_.Received().size();
    kvhost::ClearUIRecords();
    logic.DoAction("Declare");
    EXPECT_EQ(sim_.Received().size(), before);
    ASSERT_EQ(Asked("ShowInfo"), 1);
    EXPECT_EQ(kvhost::UIRecords()[0].Text,
              "当前所选税款所属月份未到法定申报期，您无法提交申报表，请于法定申报期内办理申报。");
}

TEST_F(ReportDeclareExchange, TheOfficesConfirmationsFillTheInvitationListAndUnknownPersonsHaveAgreed) {
    Calculated("9000");
    sim_.Control("confirmations",
                 {{"djxh", kDjxh},
                  {"records",
                   {{{"nsrid", "X"}, {"xm", "张三"}, {"zzlx", "201"}, {"zzhm", "110105194912310025"}, {"gjdq", "156"},
                     {"yqqrzt", "1"}}}}},
                 true);
    TReportDeclareLogic logic(host_, TUsageReport(install_->Root()));
    logic.Create();
    logic.Show();
    ASSERT_EQ(logic.Invitations()->GetCount(), 1) << logic.MemoText();
    EXPECT_EQ(logic.Invitations()->GetItem(0)->GetPropAsTextByName("XM"), "张三");
    EXPECT_FALSE(logic.DeclareEnabled());
    EXPECT_NE(logic.MemoText().find("以下1位纳税人需要同意您发起的确认邀请后才能申报"), std::string::npos);
    EXPECT_NE(logic.MemoText().find("姓名【张三】证件类型【居民身份证】证件号码【110105194912310025】状态为：不同意。"),
              std::string::npos)
        << logic.MemoText();
}

TEST_F(ReportDeclareExchange, TheStandardFormOfTheFiledMonthOpensInASecondReader) {
    Calculated("60000");
    TReportDeclareLogic logic(host_, TUsageReport(install_->Root()));
    logic.Create();
    logic.Show();
    kvhost::QueueUIAnswer("no");
    logic.ActionButtonClick("Declare");
    ASSERT_EQ(Stored().substr(0, 3), "2/3") << logic.MemoText();
    const std::string chosen = install_->File("申报表");
    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer(chosen);
    ASSERT_TRUE(logic.DoGenerateReport());
    const std::string sheets = kvtest::RunPython(R"(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print("|".join(wb.sheetnames))
)",
                                                  {chosen + ".xlsx"});
    EXPECT_NE(sheets.find("个人所得税扣缴申报表"), std::string::npos) << sheets;
}

TEST_F(ReportDeclareExchange, TheHallFilesOfTheCheckedMonthAreWrittenIntoTheChosenFolder) {
    Calculated("60000");
    TReportDeclareLogic logic(host_, TUsageReport(install_->Root()));
    logic.Create();
    logic.Show();
    const std::string folder = install_->File("大厅");
    std::filesystem::create_directories(folder);
    kvhost::ClearUIRecords();
    kvhost::QueueUIAnswer("yes");
    kvhost::QueueUIAnswer(folder);
    ASSERT_TRUE(logic.DoGenerateHallReport()) << kvhost::UIRecords().back().Text;
    EXPECT_EQ(kvhost::UIRecords().back().Text.rfind("导出申报表成功！\r\n注意：", 0), 0u);
    // The demo staff are not filed in detail: one summary workbook.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path().string());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(std::filesystem::path(files[0]).filename().string(),
              "宁波测试有限公司_扣缴个人所得税申报表（适用于综合所得预扣预缴）汇总申报_201910.xlsx");
    const std::string cells = kvtest::RunPython(R"(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print([v for row in wb.active.iter_rows(values_only=True) for v in row if v not in (None, "")])
)",
                                                 {files[0]});
    EXPECT_NE(cells.find("120000"), std::string::npos) << cells;
}

}  // namespace
}  // namespace kv::test
