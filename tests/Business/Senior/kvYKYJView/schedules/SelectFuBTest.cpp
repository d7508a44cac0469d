// The schedule chooser: its four rows from scripted schedule figures, the
// state rules and colours, the persons of the reduction schedule counted
// once, the failures, the parameters a click hands on, the carry-forward
// only in a month not filed; and the form opened offscreen in the main view.
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>

#include "YKYJViewTestUtil.h"
#include "f_FrmSelectFuB.h"
#include "f_FrmYKYJMain.h"
#include "f_SelectFuBLogic.h"
#include "f_YKYJViewManager.h"

namespace kv::test {
namespace {

class TFakeSelectFuBServices : public TSelectFuBServices {
public:
    TFuBReductions Reductions;
    TFuBFigures Health, Pension, Donations;
    // The step that fails: "JMXX", "SYJKBX", "SYYLBX" or "JZ".
    std::string Failing;
    std::vector<std::string> Log;

    int InitReductions(const std::string& sdyf, TFuBReductions& out, std::string& error) override {
        out = Reductions;
        return Answer("JMXX:" + sdyf, "JMXX", error);
    }
    int InitHealth(const std::string& sdyf, bool carry, TFuBFigures& out, std::string& error) override {
        out = Health;
        return Answer("SYJKBX:" + sdyf + (carry ? ":carry" : ""), "SYJKBX", error);
    }
    int InitPension(const std::string& sdyf, bool carry, TFuBFigures& out, std::string& error) override {
        out = Pension;
        return Answer("SYYLBX:" + sdyf + (carry ? ":carry" : ""), "SYYLBX", error);
    }
    int QueryDonations(const std::string& sdyf, TFuBFigures& out, std::string& error) override {
        out = Donations;
        return Answer("JZ:" + sdyf, "JZ", error);
    }

private:
    int Answer(const std::string& asked, const std::string& step, std::string& error) {
        Log.push_back(asked);
        if (Failing != step) return 0;
        error = step + "查询失败。";
        return -1;
    }
};

class TFakeFuBHost : public TSelectFuBHost {
public:
    std::vector<std::string> Executed;
    void Execute(std::string& params) override { Executed.push_back(params); }
    TWindowHandle MainFormHandle() override { return 4242; }
};

class SelectFuB : public YKYJViewFixture {
protected:
    void SetUp() override {
        YKYJViewFixture::SetUp();
        SetSelectFuBServices(fake_);
        services_->Month = "202403";
    }
    void TearDown() override {
        SetSelectFuBServices(nullptr);
        YKYJViewFixture::TearDown();
    }
    std::vector<std::string> Column(int column) const {
        std::vector<std::string> texts;
        for (int r = 0; r < int(logic_.Nodes().size()); ++r) texts.push_back(logic_.CellText(r, column));
        return texts;
    }

    std::shared_ptr<TFakeSelectFuBServices> fake_ = std::make_shared<TFakeSelectFuBServices>();
    TFakeFuBHost host_;
    TSelectFuBLogic logic_{host_, "MainTableStatus=True;"};
};

TFuBFigures Figures(int entries, int persons, double amount, int state) {
    return {entries, persons, Currency::FromDouble(amount), state};
}

TEST_F(SelectFuB, AnEmptyMonthNeedsNothingFilled) {
    fake_->Donations = Figures(0, 0, 0, 4);
    logic_.InitNodeItems();
    ASSERT_EQ(logic_.Nodes().size(), 4u);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"减免事项附表", "商业健康保险附表", "税延养老保险附表",
                                                   "准予扣除的捐赠附表"}));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"0", "0", "0", "0"}));
    EXPECT_EQ(Column(2), (std::vector<std::string>{"0.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(Column(3), (std::vector<std::string>(4, "无需填写")));
    EXPECT_EQ(Column(4), (std::vector<std::string>(4, "填写")));
    EXPECT_EQ(logic_.CellColor(0, 3), clNone) << "无需填写 in the tree's own colour";
    EXPECT_EQ(logic_.CellColor(0, 0), TColor(16024898));
    EXPECT_EQ(logic_.CellColor(0, 4), TColor(16024898));
    EXPECT_EQ(logic_.CellColor(0, 1), clNone);
    EXPECT_EQ(fake_->Log, (std::vector<std::string>{"JMXX:202403", "SYJKBX:202403:carry", "SYYLBX:202403:carry",
                                                    "JZ:202403"}));
}

TEST_F(SelectFuB, TheReductionRowsStateFollowsBothLists) {
    struct Case {
        int Reductions, Exemptions;
        const char* State;
        TColor Colour;
    } cases[] = {
        {2, 4, "已填写", 8176433}, {4, 2, "已填写", 8176433}, {2, 2, "已填写", 8176433},
        {3, 4, "待完善", 4281852}, {1, 4, "待完善", 4281852}, {2, 1, "待完善", 4281852},
        {4, 4, "无需填写", clNone},
    };
    for (const Case& c : cases) {
        fake_->Reductions.Reductions.State = c.Reductions;
        fake_->Reductions.Exemptions.State = c.Exemptions;
        logic_.InitNodeItems();
        ASSERT_FALSE(logic_.Nodes().empty());
        EXPECT_EQ(logic_.CellText(0, 3), c.State) << c.Reductions << "/" << c.Exemptions;
        EXPECT_EQ(logic_.CellColor(0, 3), c.Colour) << c.Reductions << "/" << c.Exemptions;
    }
}

TEST_F(SelectFuB, AReductionPersonCountsOnceAndUnfilledSummariesNot) {
    TFuBReductions& r = fake_->Reductions;
    r.Reductions = Figures(3, 2, 150.5, 3);
    r.Exemptions = Figures(2, 2, 49.5, 2);
    r.ReductionSummaries = {{"P1", 2}, {"P2", 3}, {"P3", 1}};
    r.ExemptionSummaries = {{"P1", 2}, {"P4", 2}};
    EXPECT_EQ(TSelectFuBLogic::CountReductionPersons(r), 3) << "P1 twice, P3 without details";
    logic_.InitNodeItems();
    EXPECT_EQ(logic_.CellText(0, 1), "3");
    EXPECT_EQ(logic_.CellText(0, 2), "200.00");
    EXPECT_EQ(logic_.CellText(0, 3), "待完善");
    EXPECT_EQ(logic_.CellColor(0, 3), TColor(4281852));
}

TEST_F(SelectFuB, InsuranceAndDonationRowsCountTheFilledPersons) {
    fake_->Health = Figures(3, 2, 400.01, 3);
    fake_->Pension = Figures(1, 1, 1000, 2);
    fake_->Donations = Figures(2, 1, 2500, 1);
    logic_.InitNodeItems();
    EXPECT_EQ(Column(1), (std::vector<std::string>{"0", "2", "1", "1"}));
    EXPECT_EQ(Column(2), (std::vector<std::string>{"0.00", "400.01", "1000.00", "2500.00"}));
    EXPECT_EQ(Column(3), (std::vector<std::string>{"无需填写", "待完善", "已填写", "待完善"}));
    EXPECT_EQ(logic_.CellColor(2, 3), TColor(8176433));
}

TEST_F(SelectFuB, AFailingScheduleShowsItsTextAndNoRows) {
    for (const char* step : {"JMXX", "SYJKBX", "SYYLBX"}) {
        kvhost::ClearUIRecords();
        fake_->Failing = step;
        logic_.InitNodeItems();
        EXPECT_TRUE(logic_.Nodes().empty()) << step;
        EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{std::string(step) + "查询失败。"});
    }
}

TEST_F(SelectFuB, AFailingDonationQueryKeepsTheOtherRows) {
    fake_->Failing = "JZ";
    fake_->Health = Figures(1, 1, 100, 2);
    logic_.InitNodeItems();
    ASSERT_EQ(logic_.Nodes().size(), 3u);
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"JZ查询失败。"});
    EXPECT_EQ(logic_.CellText(1, 3), "已填写");
}

TEST_F(SelectFuB, AFiledMonthCarriesNoPolicyRowsForward) {
    services_->Declared = true;
    logic_.InitNodeItems();
    EXPECT_EQ(fake_->Log, (std::vector<std::string>{"JMXX:202403", "SYJKBX:202403", "SYYLBX:202403", "JZ:202403"}));
}

TEST_F(SelectFuB, AClickOnTheNameOrTheOperationOpensTheScheduleWithTheOpeningStatus) {
    logic_.InitNodeItems();
    logic_.Click(1, 0);
    logic_.Click(2, 3);  // the state: nothing
    logic_.Click(3, TSelectFuBLogic::kOperationColumn);
    logic_.Click(9, 0);
    ASSERT_EQ(host_.Executed.size(), 2u);
    EXPECT_EQ(host_.Executed[0],
              "Code=06-03-02-00;FYKYJMainForm=4242;Handle=4242;MainTableStatus=True;PrevFuncCode=M9300-06-01-00-00;");
    EXPECT_EQ(GetBaseFuncs()->GetParamValue(host_.Executed[1], "Code"), "19-01-00-00");
    EXPECT_EQ(GetBaseFuncs()->GetParamValue(host_.Executed[1], "MainTableStatus"), "True");
}

TEST_F(SelectFuB, TheFormOpensInTheMainViewAndFollowsItsRefresh) {
    fake_->Health = Figures(1, 1, 150, 2);
    Tfrm_YKYJView_Main main(nullptr);
    main.resize(1280, 720);
    main.show();
    ProcessPostedEvents();
    main.Logic().ClickStep(3);
    ProcessPostedEvents();
    auto* chooser = qobject_cast<Tfrm_SelectFuB*>(EmbeddedView(TYKYJEmbeddedKind::SelectFuB));
    ASSERT_NE(chooser, nullptr) << "step 3 embeds the chooser";
    EXPECT_EQ(chooser->MonthLabel()->text(), QStringLiteral("2024年03月"));
    QTreeView* tree = chooser->Tree();
    ASSERT_EQ(tree->model()->rowCount(), 4);
    EXPECT_EQ(tree->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("附表名称"));
    EXPECT_EQ(tree->model()->index(1, 3).data().toString(), QStringLiteral("已填写"));
    EXPECT_EQ(chooser->MainFormHandle(), HandleOf(&main));

    fake_->Pension = Figures(2, 2, 300, 2);
    PostViewMessage(&main, 0x8999);
    ProcessPostedEvents();
    EXPECT_EQ(tree->model()->index(2, 1).data().toString(), QStringLiteral("2"));

    services_->Runs.clear();
    chooser->ClickAt(tree->visualRect(tree->model()->index(0, 4)).center());
    ASSERT_EQ(services_->Runs.size(), 1u) << "the schedule view comes through the host";
    EXPECT_NE(services_->Runs[0].find("Code=06-03-01-00"), std::string::npos);
}

}  // namespace
}  // namespace kv::test
