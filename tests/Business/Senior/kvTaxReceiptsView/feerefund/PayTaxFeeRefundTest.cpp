// The withholding fee refund view's logic against the simulator's
// statements on a fixed clock: the yearly reminder and the closed period,
// the check list that cannot lose a tick, the statement step, the applied
// state, the withdrawal, the application's account choice and the exports.
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "PayViewTestUtil.h"
#include "PythonPeer.h"
#include "f_HdTfSxfImpl.h"
#include "f_FrmHdTfSxf.h"
#include "f_HdTfSxfLogic.h"
#include "f_TaxReceiptsViewManager.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kJan1 = 1672502400000LL;  // 2023-01-01 00:00 Asia/Shanghai
constexpr int64_t kDec31 = 1703952000000LL;
constexpr const char* kAgentName = "宁波测试有限公司";

json Row(const std::string& voucher, const std::string& sjtje) {
    return {{"ypzzlDm", "A"},          {"ypzzlmc", "税收缴款书"}, {"hideDzsphm", voucher}, {"dzsphm", voucher},
            {"zsxmDm", "10106"},       {"zsxmmc", "个人所得税"},   {"zspmmc", "工资薪金所得"}, {"sjtje", sjtje},
            {"skssswjgDm", "13302000000"}, {"skssswjgmc", "测试局"}, {"zgswskfjmc", "null"},  {"skssqz", "2023-03-31"},
            {"rtkrq", kJan1},          {"tf", false}};
}
json Account(const std::string& bank, const std::string& account, const std::string& branch, const std::string& name) {
    return {{"yhhbDm", bank}, {"yhMc", "银行" + bank}, {"yhzh", account},
            {"yhyywdDm", branch}, {"yhyywdMc", "支行" + branch}, {"yhzhmc", name}};
}
json Statement(const std::string& bh, const std::string& qrbz, json rows) {
    return {{"bh", bh},          {"qrbz", qrbz}, {"sqztDm", qrbz == "Y" ? "04" : "06"}, {"jbrqq", kJan1},
            {"jbrqz", kDec31},   {"skssswjgDm", "13302000000"}, {"sxftsxh", "SX-" + bh}, {"fhhdDTOList", rows}};
}

class FeeRefund : public PayViewFixture {
protected:
    void SetUp() override {
        setenv("TZ", "Asia/Shanghai", 1);
        tzset();
        PayViewFixture::SetUp();
        services_->FeeRefund = IPtr<IHdTfSxfManager>(New<THdTfSxfManager>());
        services_->Clock = EncodeDateTime(2024, 3, 30, 9, 0, 0);
        hub_->GetKjywrInfo()->SetKJYWRMC(kAgentName);
    }
    void TearDown() override {
        services_->FeeRefund = nullptr;
        PayViewFixture::TearDown();
    }
    void Seed(const json& statements, const json& accounts = json::array({Account("102", "6222-1", "W1", kAgentName)})) {
        int status = 200;
        const json answer = sim_.Control("feerefund", {{"djxh", kDjxh}, {"statements", statements}, {"qyYhzhxxList", accounts}},
                                         true, &status);
        ASSERT_EQ(status, 200) << answer.dump();
    }
    void Open(const std::string& qrbz = "N", json rows = json::array({Row("V1", "600.00"), Row("V2", "400.00")})) {
        Seed(json::array({Statement("JB-1", qrbz, std::move(rows))}));
    }
    std::string Reminder(const std::string& year, const std::string& previous) {
        return "尊敬的扣缴义务人： \n\r       根据个人所得税法及其实施条例等相关规定，" + previous +
               "年度个人所得税代扣代缴手续费退库申请的截止时间为" + year +
               "年3月30日，如您符合个人所得税代扣代缴手续费的申请条件，请您尽快申请，并如实准确填报。|我已知晓，无需再次提醒";
    }
};

TEST_F(FeeRefund, TheReminderShowsUntil30MarchUnlessSuppressedAndThe31stClosesThePeriod) {
    Open();
    kvhost::QueueUIAnswer("checked");
    THdTfSxfLogic first;
    first.Init();
    EXPECT_EQ(Shown("ShowWithCheck"), std::vector<std::string>{Reminder("2024", "2023")});
    EXPECT_FALSE(first.PeriodClosed());
    first.Init();  // once per view
    EXPECT_EQ(Shown("ShowWithCheck").size(), 1u);
    kvhost::ClearUIRecords();
    THdTfSxfLogic again;
    again.Init();
    EXPECT_TRUE(Shown("ShowWithCheck").empty()) << "ticked: not again that year";
    EXPECT_EQ(first.Numbers(), std::vector<std::string>{"JB-1"});

    services_->Clock = EncodeDateTime(2024, 3, 31, 9, 0, 0);
    kvhost::ClearUIRecords();
    THdTfSxfLogic closed;
    closed.Init();
    EXPECT_TRUE(Shown("ShowWithCheck").empty());
    EXPECT_EQ(Shown(), std::vector<std::string>{"根据相关政策规定，于3月31日起不再受理上年度手续费退税申请，如有疑问，请联系主管税务机关。"});
    ASSERT_TRUE(closed.ShowStatement());
    const TFeeRefundButtons b = closed.Buttons();
    EXPECT_TRUE(b.ConfirmVisible);
    EXPECT_FALSE(b.ConfirmEnabled);
    EXPECT_FALSE(b.CancelEnabled);
}

TEST_F(FeeRefund, ATickIsNeverTakenAwayBeforeApplyingAndANoughtSumIsRefused) {
    Open();
    services_->SetUserValue("TFSXFTips_2024", std::to_string(services_->AgentID()), "1");
    THdTfSxfLogic logic;
    logic.Init();
    ASSERT_EQ(logic.CheckCount(), 2);
    EXPECT_TRUE(logic.Ticked(0) && logic.Ticked(1)) << "all ticked from the start";
    EXPECT_EQ(logic.TickedTotal().ToString(), "1000.00");
    EXPECT_EQ(logic.Totals().Total, "实缴（退）金额合计    1000.00元");
    EXPECT_EQ(logic.CheckText(0, 1), "1");
    EXPECT_EQ(logic.CheckText(0, 5), "600.00");
    EXPECT_EQ(logic.CheckText(0, 6), "2023-01-01");
    EXPECT_EQ(logic.CheckText(0, 8), "") << "null shows empty";
    EXPECT_EQ(logic.CheckText(0, 9), "否");
    for (const bool all : {false, true}) {
        kvhost::ClearUIRecords();
        EXPECT_FALSE(all ? logic.SetAllTicked(false) : logic.SetTicked(1, false));
        EXPECT_EQ(Shown(), std::vector<std::string>{
                               "不可取消勾选未确认的单户核对清册，如您确实需要取消该笔数据，请前往办税服务厅办理。"});
        EXPECT_TRUE(logic.Ticked(0) && logic.Ticked(1));
        EXPECT_EQ(logic.TickedTotal().ToString(), "1000.00");
    }
    EXPECT_EQ(logic.Buttons().NextVisible, true);
    ASSERT_TRUE(logic.ShowStatement());
    EXPECT_EQ(logic.Tab(), THdTfSxfLogic::tabStatement);
    EXPECT_GT(logic.StatementCount(), 0);
    EXPECT_TRUE(logic.Buttons().PrevVisible && logic.Buttons().ConfirmEnabled);

    Open("N", json::array({Row("V1", "0.00")}));
    THdTfSxfLogic nought;
    nought.Init();
    kvhost::ClearUIRecords();
    EXPECT_FALSE(nought.ShowStatement());
    EXPECT_EQ(Shown(), std::vector<std::string>{"您勾选的数据，实缴退金额合计小于等于0，无需申请手续费退税。"});
    EXPECT_TRUE(Sent("/dkdj/NM012").empty());
}

TEST_F(FeeRefund, AnAppliedStatementHasNoTicksOnlyTheWithdrawalAndTwoNumbersRefuseIt) {
    services_->SetUserValue("TFSXFTips_2024", std::to_string(services_->AgentID()), "1");
    Open("Y");
    THdTfSxfLogic logic;
    logic.Init();
    ASSERT_TRUE(logic.Applied());
    EXPECT_FALSE(logic.Ticked(0));
    EXPECT_FALSE(logic.SetTicked(0, true));
    TFeeRefundButtons b = logic.Buttons();
    EXPECT_FALSE(b.NextVisible);
    EXPECT_FALSE(b.PrevVisible);
    EXPECT_TRUE(b.CancelVisible && b.CancelEnabled);
    EXPECT_EQ(logic.State().Label, "审核中");
    ASSERT_TRUE(logic.ShowStatement());
    b = logic.Buttons();
    EXPECT_FALSE(b.PrevVisible || b.ConfirmVisible);
    EXPECT_EQ(ExportChoiceRefusal(true, 1), "您的退付手续费核对已发起申请退库，不支持导出代扣代缴手续费申请表！");
    EXPECT_EQ(ExportChoiceRefusal(true, 0), "");

    kvhost::QueueUIAnswer("yes");
    logic.Withdraw();
    EXPECT_EQ(Sent("/dkdj/NM013").size(), 1u);
    EXPECT_FALSE(logic.Applied()) << "reloaded after the withdrawal";

    Seed(json::array({Statement("JB-1", "Y", json::array({Row("V1", "10.00")})),
                      Statement("JB-2", "Y", json::array({Row("V2", "10.00")}))}));
    THdTfSxfLogic two;
    two.Init();
    ASSERT_EQ(two.Numbers().size(), 2u);
    kvhost::ClearUIRecords();
    two.Withdraw();
    EXPECT_EQ(Shown(), std::vector<std::string>{"您已在办税服务厅办理过补结报业务，需前往办税服务厅进行撤销。"});
    EXPECT_TRUE(Shown("AskYesNo").empty());
    EXPECT_EQ(Sent("/dkdj/NM013").size(), 1u);
}

TEST_F(FeeRefund, TheReceivingAccountIsChosenInTurnAndItsPayeeMustBeTheAgent) {
    EXPECT_EQ(TSXFTFSQLogic::NormalizeName("宁波 测试　（有限）公司"), "宁波测试(有限)公司");
    services_->SetUserValue("TFSXFTips_2024", std::to_string(services_->AgentID()), "1");
    hub_->GetKjywrInfo()->SetKJYWRMC("宁波（测试）有限公司");
    Seed(json::array({Statement("JB-1", "N", json::array({Row("V1", "600.00")}))}),
         json::array({Account("102", "6222-1", "W1", "宁波(测试) 有限公司"), Account("011", "6011-1", "W9", "宁波（测试）有限公司"),
                      Account("103", "6103-1", "W3", "别的公司")}));
    THdTfSxfLogic view;
    view.Init();
    ASSERT_TRUE(view.ShowStatement());
    TSXFTFSQLogic apply(services_->FeeRefund);
    ASSERT_EQ(apply.Banks.size(), 4u);
    EXPECT_EQ(apply.Banks[0], "－请选择－");
    kvhost::ClearUIRecords();
    EXPECT_FALSE(apply.Commit());
    EXPECT_EQ(Shown(), std::vector<std::string>{"请选择开户银行！"});
    const auto bankOf = [&](const std::string& code) {
        for (int i = 1; i < int(apply.Banks.size()); ++i)
            if (apply.Banks[size_t(i)].find(code) != std::string::npos) return i;
        return 0;
    };
    struct TCase {
        const char* Bank;
        bool CanCommit;
        const char* Refusal;  // shown on the payee or on "提交"
    };
    const TCase cases[] = {
        {"102", true, ""},
        {"103", false, "当前账号的收款人名称与贵单位名称不同，请更换账号或前往办税服务厅办理。"},
        {"011", true, "当前开户银行的银行卡不支持办理该业务，请确认。"},
    };
    for (const TCase& c : cases) {
        kvhost::ClearUIRecords();
        apply.ChooseBank(bankOf(c.Bank));
        EXPECT_EQ(apply.Account, 1) << c.Bank << ": one account, chosen at once";
        EXPECT_EQ(apply.Branch, 1) << c.Bank;
        EXPECT_EQ(apply.Payee, 1) << c.Bank;
        EXPECT_EQ(apply.CanCommit, c.CanCommit) << c.Bank;
        if (c.CanCommit) {
            kvhost::QueueUIAnswer("yes");
            EXPECT_EQ(apply.Commit(), !*c.Refusal) << c.Bank;
        }
        EXPECT_EQ(Shown(), *c.Refusal ? std::vector<std::string>{c.Refusal} : std::vector<std::string>{}) << c.Bank;
    }
    EXPECT_EQ(apply.FeeText.substr(0, 3), "￥");
}

TEST_F(FeeRefund, TheStatementAndTheFormExportAsWorkbooksAnOfficeReads) {
    services_->SetUserValue("TFSXFTips_2024", std::to_string(services_->AgentID()), "1");
    Open();
    THdTfSxfLogic logic;
    logic.Init();
    kvhost::ClearUIRecords();
    logic.Export();
    EXPECT_EQ(Shown(), std::vector<std::string>{"请先进入结报单确认环节。"});
    ASSERT_TRUE(logic.ShowStatement());
    for (const int kind : {0, 1}) {
        const std::string file =
            (fs::path(install_->Root()) / (kind ? "代扣代缴手续费申请表.xlsx" : "结报单和单户核对清册.xlsx")).string();
        logic.ChooseExport = [kind](bool applied, int& chosen) {
            EXPECT_FALSE(applied);
            chosen = kind;
            return true;
        };
        kvhost::ClearUIRecords();
        kvhost::QueueUIAnswer(file);
        logic.Export();
        ASSERT_TRUE(fs::exists(file)) << kind;
        const std::string cells = kvtest::RunPython(R"(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print(sum(1 for ws in wb.worksheets for row in ws.iter_rows() for c in row if c.value is not None))
)",
                                                    {file});
        EXPECT_GT(std::atoi(cells.c_str()), 3) << kind << cells;
        EXPECT_EQ(Shown(), std::vector<std::string>{"导出成功！"}) << kind;
    }
}

TEST_F(FeeRefund, TheViewOpensOnTheCheckListKeepsItsTicksAndStepsToTheStatement) {
    services_->SetUserValue("TFSXFTips_2024", std::to_string(services_->AgentID()), "1");
    Open();
    const TWindowHandle handle = InternalViewCenter(nullptr, "07-04-00-00", "");
    ASSERT_GT(handle, 0);
    std::unique_ptr<TFrm_HdTfSxf> view(static_cast<TFrm_HdTfSxf*>(WidgetOf(handle)));
    ASSERT_EQ(view->objectName(), "TFrm_HdTfSxf");
    view->resize(1200, 700);
    view->show();
    view->FireInit();
    QAbstractItemModel* rows = view->vstQC->model();
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->index(0, 4).data().toString().toStdString(), "V1");
    EXPECT_EQ(view->lblTotal->text().toStdString(), "实缴（退）金额合计    1000.00元");
    EXPECT_EQ(view->cbbJBDBH->currentText().toStdString(), "JB-1");
    EXPECT_EQ(view->lbl_SQZTMC->text().toStdString(), "未申请");
    EXPECT_TRUE(view->btnNext->isVisible() && view->btnNext->isEnabled());
    EXPECT_FALSE(view->btnConfirm->isVisible());
    kvhost::ClearUIRecords();
    rows->setData(rows->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(Shown().size(), 1u);
    EXPECT_EQ(rows->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked)) << "ticked again";
    view->btnNext->click();
    EXPECT_TRUE(view->pnlJBD->isVisible());
    EXPECT_GT(view->vstJBD->model()->rowCount(), 0);
    EXPECT_TRUE(view->btnPrev->isVisible() && view->btnConfirm->isVisible() && view->btnConfirm->isEnabled());
    EXPECT_EQ(view->lblNumber->text().toStdString(), "编号    JB-1");
    view->btnPrev->click();
    EXPECT_TRUE(view->pnlQC->isVisible());
}

}  // namespace
}  // namespace kv::test
