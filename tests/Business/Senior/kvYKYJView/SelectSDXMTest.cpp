// The income item chooser: its fourteen rows with the summary-declared rows
// counted in, the cell texts and colours, the word under the pointer, the
// opening of an item and the clearing of a month, with fake managers; and
// the form opened offscreen in the main view's panel.
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <map>
#include <set>

#include "YKYJViewTestUtil.h"
#include "f_FrmSelectSDXM.h"
#include "f_FrmYKYJMain.h"
#include "f_SelectSDXMLogic.h"
#include "f_YKYJViewManager.h"

namespace kv::test {
namespace {

class TFakeSDXMManager : public TSDXMItemManager {
public:
    TFakeSDXMManager(std::string sdxm, std::string caption, std::vector<std::string>& log)
        : Code(std::move(sdxm)), Name(std::move(caption)), log_(log) {}
    std::string Code, Name, Error = "初始化失败";
    int InitResult = 0, DeleteResult = 0, Count = 0;
    Currency SRE;
    std::vector<std::string> Deletes;

    int Init() override {
        log_.push_back("Init:" + Code);
        return InitResult;
    }
    std::string LastErrorText() override { return Error; }
    std::string SDXM() override { return Code; }
    std::string Caption() override { return Name; }
    int Persons() override { return Count; }
    Currency Income() override { return SRE; }
    int DeleteMonth(std::string& params) override {
        Deletes.push_back(params);
        return DeleteResult;
    }

private:
    std::vector<std::string>& log_;
};

// The kinds' codes in the facade's order of TSDXMKind.
const char* const kKindCodes[kSDXMKinds] = {"0101", "0107", "0401", "0500", "0600", "0103", "0110",
                                            "0109", "0108", "0112", "0113", "0111", "0402", "0114"};

class TFakeSelectSDXMServices : public TSelectSDXMServices {
public:
    TFakeSelectSDXMServices() {
        for (int k = 0; k < kSDXMKinds; ++k)
            Managers.push_back(std::make_shared<TFakeSDXMManager>(kKindCodes[k], "名称" + std::string(kKindCodes[k]), Log));
        Managers[0]->Name = "正常工资薪金所得";
    }
    std::vector<std::string> Log;
    std::vector<std::shared_ptr<TFakeSDXMManager>> Managers;
    std::map<std::string, int> Counts;
    std::map<std::string, Currency> Incomes;
    std::set<std::string> Listed = {"0101", "0402"};
    int SummaryDeleteResult = 0;
    std::vector<std::string> SummaryDeletes;

    TFakeSDXMManager& Of(TSDXMKind k) { return *Managers[size_t(k)]; }

    std::shared_ptr<TSDXMItemManager> Manager(TSDXMKind kind) override { return Managers[size_t(kind)]; }
    std::string ItemName(const std::string& code) override {
        static const std::map<std::string, std::string> names = {
            {"0103", "全年一次性奖金收入"}, {"0400", "劳务报酬"}, {"0500", "稿酬所得"}, {"0109", "个人股权激励收入"}};
        auto it = names.find(code);
        return it == names.end() ? "名" + code : it->second;
    }
    std::string LabourCode() override { return "0400"; }
    int SummaryCount(const std::string& code) override { return Counts[code]; }
    Currency SummaryIncome(const std::string& code) override { return Incomes[code]; }
    bool SummaryListed(const std::string& code) override { return Listed.count(code) > 0; }
    int DeleteSummary(std::string& params, std::string& error) override {
        SummaryDeletes.push_back(params);
        error = "汇总删除失败";
        return SummaryDeleteResult;
    }
};

class TFakeSelectHost : public TSelectSDXMHost {
public:
    std::vector<std::string> Executed;
    int Notified = 0, Changed = 0;
    void Execute(std::string& params) override { Executed.push_back(params); }
    TWindowHandle MainFormHandle() override { return 4242; }
    void NotifyMainView() override { ++Notified; }
    void RowsChanged() override { ++Changed; }
};

class SelectSDXM : public YKYJViewFixture {
protected:
    void SetUp() override {
        YKYJViewFixture::SetUp();
        SetSelectSDXMServices(fake_);
    }
    void TearDown() override {
        SetSelectSDXMServices(nullptr);
        YKYJViewFixture::TearDown();
    }

    std::shared_ptr<TFakeSelectSDXMServices> fake_ = std::make_shared<TFakeSelectSDXMServices>();
    TFakeSelectHost host_;
    TSelectSDXMLogic logic_{host_};
};

TEST_F(SelectSDXM, FourteenRowsInOrderCountTheirSummaryDeclaredCodes) {
    fake_->Of(TSDXMKind::AccumulateLWBC).Count = 2;
    fake_->Of(TSDXMKind::AccumulateLWBC).SRE = Currency(1000);
    for (const char* c : {"0402", "0403", "0489", "0401", "0499", "0400"}) {
        fake_->Counts[c] = 1;
        fake_->Incomes[c] = Currency(100);
    }
    fake_->Of(TSDXMKind::GQJL).SRE = Currency(77);
    logic_.InitNodeItems();
    const std::vector<TSDXMNode>& n = logic_.Nodes();
    ASSERT_EQ(n.size(), 14u);
    const char* funcs[] = {"06-02-01-00", "06-02-01-01", "06-02-01-07", "06-02-01-02", "06-02-01-04",
                           "06-02-01-05", "06-02-01-06", "06-02-06-00", "06-02-02-00", "06-02-03-00",
                           "06-02-04-00", "06-02-01-03", "06-02-05-00", "06-02-01-08"};
    const char* codes[] = {"0101", "0103", "0107", "0110", "0108", "0112", "0113",
                           "0400", "0400", "0500", "0600", "0111", "0109", "0114"};
    for (size_t i = 0; i < n.size(); ++i) {
        EXPECT_EQ(n[i].FuncCode, funcs[i]) << i;
        EXPECT_EQ(n[i].Code, codes[i]) << i;
    }
    EXPECT_EQ(n[0].Caption, "正常工资薪金所得");
    EXPECT_EQ(n[1].Caption, "全年一次性奖金收入");
    EXPECT_EQ(n[7].Caption, "劳务报酬(保险营销员、证券经纪人、其他连续劳务)");
    EXPECT_EQ(n[8].Caption, "劳务报酬(一般劳务、其他非连续劳务)");
    EXPECT_EQ(n[7].Count, 2 + 3) << "0402, 0403, 0489 and not 0400";
    EXPECT_EQ(n[7].Income, Currency(1300));
    EXPECT_EQ(n[8].Count, 2) << "0401, 0499 and not 0400";
    EXPECT_EQ(n[8].Income, Currency(200));
    EXPECT_EQ(n[12].Income, Currency(77)) << "the equity incentive's income of the month";
    EXPECT_EQ(n[0].Count, 0);
}

TEST_F(SelectSDXM, CellTextsAndColoursFollowThePersons) {
    fake_->Of(TSDXMKind::GZXJ).Count = 3;
    fake_->Of(TSDXMKind::GZXJ).SRE = Currency::FromDouble(12345.6);
    logic_.InitNodeItems();
    EXPECT_EQ(logic_.CellText(0, 1), "3");
    EXPECT_EQ(logic_.CellText(0, 2), "12345.60");
    EXPECT_EQ(logic_.CellText(0, 3), "已填写");
    EXPECT_EQ(logic_.CellText(0, 4), "填写  清除数据");
    EXPECT_EQ(logic_.CellColor(0, 3), TColor(8176433));
    EXPECT_EQ(logic_.CellText(1, 1), "0");
    EXPECT_EQ(logic_.CellText(1, 2), "0.00");
    EXPECT_EQ(logic_.CellText(1, 3), "未填写");
    EXPECT_EQ(logic_.CellText(1, 4), "填写" + std::string(15, ' '));
    EXPECT_EQ(logic_.CellColor(1, 3), TColor(4281852));
    EXPECT_EQ(logic_.CellColor(1, 0), TColor(16024898));
    EXPECT_EQ(logic_.CellColor(1, 4), TColor(16024898));
    EXPECT_EQ(logic_.CellColor(1, 1), clNone);
}

TEST_F(SelectSDXM, ClickTextPicksTheWordEitherSideOfTheBorder) {
    // left 911, cell 150, text 100 of which the first word 28 and the gap 8:
    // border = 28 + 25 + 911 + 4 - 20 = 948.
    const TCzCellMetrics m{911, 150, 100, 28, 8};
    struct Case {
        int X;
        const char* Text;
        const char* Word;
    } cases[] = {
        {912, "填写  清除数据", "填写"}, {947, "填写  清除数据", "填写"}, {948, "填写  清除数据", "清除数据"},
        {1060, "填写  清除数据", "清除数据"}, {1061, "填写  清除数据", ""}, {911, "填写  清除数据", ""},
        {1000, "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TSelectSDXMLogic::GetClickCzText(c.X, c.Text, m), c.Word) << c.X;
    // The single word is padded with spaces: its left half is the word, the
    // rest nothing.
    const std::string lone = "填写" + std::string(15, ' ');
    EXPECT_EQ(TSelectSDXMLogic::GetClickCzText(920, lone, m), "填写");
    EXPECT_EQ(TSelectSDXMLogic::GetClickCzText(1000, lone, m), "");
    EXPECT_EQ(TSelectSDXMLogic::GetClickCzText(920, "填写", m), "填写") << "no double space: the whole text";
}

TEST_F(SelectSDXM, AFailingInitShowsItsTextOnceAndStopsTheLaterManagers) {
    fake_->Of(TSDXMKind::LWBC).InitResult = -1;
    fake_->Of(TSDXMKind::LWBC).Error = "劳务报酬初始化失败";
    logic_.InitNodeItems();
    EXPECT_TRUE(logic_.Nodes().empty());
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"劳务报酬初始化失败"});
    EXPECT_EQ(fake_->Log, (std::vector<std::string>{"Init:0101", "Init:0107", "Init:0401"}));
}

TEST_F(SelectSDXM, OpeningAnItemHandsItsCodesToTheDispatcher) {
    logic_.InitNodeItems();
    logic_.Click(7, 0, "");
    logic_.Click(8, TSelectSDXMLogic::kOperationColumn, "填写");
    logic_.Click(8, 3, "");
    logic_.Click(8, TSelectSDXMLogic::kOperationColumn, "");
    ASSERT_EQ(host_.Executed.size(), 2u);
    IPtr<IBaseFuncs> f = GetBaseFuncs();
    EXPECT_EQ(f->GetParamValue(host_.Executed[0], "SDXM"), "0400");
    EXPECT_EQ(f->GetParamValue(host_.Executed[0], "Code"), "06-02-01-00");
    EXPECT_EQ(f->GetParamValue(host_.Executed[0], "NbFuncCode"), "06-02-06-00");
    EXPECT_EQ(f->GetParamValue(host_.Executed[0], "FYKYJMainForm"), "4242");
    EXPECT_EQ(f->GetParamValue(host_.Executed[0], "PrevFuncCode"), "M9300-06-01-00-00");
    EXPECT_EQ(f->GetParamValue(host_.Executed[1], "NbFuncCode"), "06-02-02-00");
}

TEST_F(SelectSDXM, ClearingAFiledMonthIsRefused) {
    services_->Declared = true;
    services_->Month = "202403";
    logic_.InitNodeItems();
    logic_.Click(0, TSelectSDXMLogic::kOperationColumn, "清除数据");
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"您本月[202403]数据已经申报，不能删除数据！"});
    EXPECT_TRUE(fake_->Of(TSDXMKind::GZXJ).Deletes.empty());
}

TEST_F(SelectSDXM, ClearingDeletesTheItemThenItsSummaryRowsAndRefreshes) {
    logic_.InitNodeItems();
    kvhost::QueueUIAnswer("no");
    logic_.ClearData(0);
    EXPECT_TRUE(fake_->Of(TSDXMKind::GZXJ).Deletes.empty()) << "no: nothing deleted";

    kvhost::QueueUIAnswer("yes");
    logic_.ClearData(0);
    EXPECT_EQ(Shown("AskYesNo").back(), "确定删除该所得项目数据吗？");
    EXPECT_EQ(fake_->Of(TSDXMKind::GZXJ).Deletes, std::vector<std::string>{"SAVETYPE=DELFFYF;"});
    ASSERT_EQ(fake_->SummaryDeletes.size(), 1u);
    EXPECT_EQ(GetBaseFuncs()->GetParamValue(fake_->SummaryDeletes[0], "SDXM"), "0101");
    EXPECT_EQ(GetBaseFuncs()->GetParamValue(fake_->SummaryDeletes[0], "SAVETYPE"), "DELFFYF");
    EXPECT_EQ(host_.Notified, 1);
    EXPECT_EQ(logic_.Nodes().size(), 14u);

    kvhost::QueueUIAnswer("yes");
    logic_.ClearData(1);  // 0103 is not listed for summary filing
    EXPECT_EQ(fake_->SummaryDeletes.size(), 1u);
    EXPECT_EQ(host_.Notified, 2);
}

TEST_F(SelectSDXM, AFailingSummaryDeleteStillRebuildsAndNotifies) {
    fake_->SummaryDeleteResult = -1;
    logic_.InitNodeItems();
    fake_->Log.clear();
    kvhost::QueueUIAnswer("yes");
    logic_.ClearData(0);
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"汇总删除失败"});
    EXPECT_EQ(fake_->Log.size(), size_t(kSDXMKinds)) << "rebuilt";
    EXPECT_EQ(host_.Notified, 1);
}

TEST_F(SelectSDXM, AFailingItemDeleteShowsWhyAndDoesNotRefresh) {
    fake_->Of(TSDXMKind::GZXJ).DeleteResult = -1;
    fake_->Of(TSDXMKind::GZXJ).Error = "删除失败：数据库忙";
    logic_.InitNodeItems();
    kvhost::QueueUIAnswer("yes");
    logic_.ClearData(0);
    EXPECT_EQ(Shown("ShowInfo"), std::vector<std::string>{"删除失败：数据库忙"});
    EXPECT_TRUE(fake_->SummaryDeletes.empty());
    EXPECT_EQ(host_.Notified, 0);
}

TEST_F(SelectSDXM, TheFormOpensInTheMainViewAndFollowsItsRefresh) {
    fake_->Of(TSDXMKind::GZXJ).Count = 1;
    services_->Month = "202403";
    Tfrm_YKYJView_Main main(nullptr);
    main.resize(1280, 720);
    main.show();
    ProcessPostedEvents();
    auto* chooser = qobject_cast<Tfrm_SelectSDXM*>(EmbeddedView(TYKYJEmbeddedKind::SelectSDXM));
    ASSERT_NE(chooser, nullptr) << "step 1 embeds the chooser";
    EXPECT_EQ(chooser->MonthLabel()->text(), QStringLiteral("2024年03月"));
    QTreeView* tree = chooser->Tree();
    ASSERT_EQ(tree->model()->rowCount(), 14);
    EXPECT_EQ(tree->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("所得项目名称"));
    EXPECT_EQ(tree->model()->index(0, 3).data().toString(), QStringLiteral("已填写"));
    EXPECT_EQ(chooser->MainFormHandle(), HandleOf(&main));

    fake_->Of(TSDXMKind::QNJ).Count = 4;
    PostViewMessage(&main, 0x8999);
    ProcessPostedEvents();
    EXPECT_EQ(tree->model()->index(1, 1).data().toString(), QStringLiteral("4"));

    const QRect name = tree->visualRect(tree->model()->index(2, 0));
    services_->Runs.clear();
    chooser->ClickAt(name.center());
    ASSERT_EQ(services_->Runs.size(), 1u) << "the name opens the filling view through the host";
    EXPECT_NE(services_->Runs[0].find("NbFuncCode=06-02-01-07"), std::string::npos);
}

}  // namespace
}  // namespace kv::test
