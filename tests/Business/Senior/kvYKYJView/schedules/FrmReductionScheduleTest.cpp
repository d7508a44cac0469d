// The reduction schedule view opened offscreen through the view entry: a
// month of 2019 without the tab strip, exempt rows only showing the exempt
// tab, and a filed month whose row icon still opens the editor.
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include "ScheduleTestUtil.h"
#include "f_FrmYKYJFuBFill_JMSE.h"

namespace kv::test {
namespace {

TReductionLine Line(const char* xm, double jmje, int state) { return ReductionLine(xm, "", xm, jmje, state); }

class FrmReductionSchedule : public YKYJViewFixture {
protected:
    void SetUp() override {
        YKYJViewFixture::SetUp();
        services_->Month = "202403";
        SetReductionScheduleFactory([this] { return schedule_; });
        before_ = RegisterReductionEditor([this](TReductionScheduleLogic& logic, TReductionTab tab, QTreeView*, int line) {
            edited_.push_back(std::to_string(int(tab)) + ":" + std::to_string(line) + (logic.Editable() ? ":edit" : ":view"));
        });
    }
    void TearDown() override {
        RegisterReductionEditor(before_);
        SetReductionScheduleFactory({});
        YKYJViewFixture::TearDown();
    }
    std::unique_ptr<Tfrm_YKYJFuBFill_JMSE> Open() {
        return OpenScheduleView<Tfrm_YKYJFuBFill_JMSE>("06-03-01-00", "FYKYJMainForm=0;");
    }

    std::shared_ptr<TScriptedReductions> schedule_ = std::make_shared<TScriptedReductions>();
    TReductionEditorRoutine before_;
    std::vector<std::string> edited_;
};

TEST_F(FrmReductionSchedule, AMonthOf2019HasNoTabStrip) {
    schedule_->Exempt = false;
    schedule_->Reductions = {Line("张三", 100, 2)};
    auto view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->TabStrip()->isVisible());
    EXPECT_EQ(view->findChild<QLabel*>("lblBBInfo")->text(), QStringLiteral("个人所得税减免事项报告表"));
    EXPECT_EQ(view->Grid(TReductionTab::Reductions)->model()->rowCount(), 1);
    EXPECT_EQ(view->lbJSJE->text(), QStringLiteral("100.00"));
    EXPECT_EQ(view->Grid(TReductionTab::Reductions)->model()->headerData(5, Qt::Horizontal).toString(),
              QStringLiteral("减免税额"));
}

TEST_F(FrmReductionSchedule, ExemptRowsOnlyShowTheExemptTabAfterLoading) {
    schedule_->Exemptions = {Line("王五", 30, 1)};
    auto view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->TabStrip()->isVisible());
    EXPECT_TRUE(view->btnMS->isChecked());
    EXPECT_TRUE(view->Grid(TReductionTab::Exemptions)->isVisible());
    EXPECT_EQ(view->lbMSRS->text(), QStringLiteral("0")) << "an unfilled line counts nobody";
}

TEST_F(FrmReductionSchedule, AFiledMonthDisablesEditAndImportButTheIconOpensTheEditor) {
    services_->Declare = {true, 2, 0, 0};
    schedule_->Reductions = {Line("张三", 100, 2)};
    auto view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->Commands().Edit->isEnabled());
    EXPECT_FALSE(view->Commands().Import->isEnabled());
    QTreeView* grid = view->Grid(TReductionTab::Reductions);
    view->ClickAt(TReductionTab::Reductions,
                  grid->visualRect(grid->model()->index(0, TReductionScheduleLogic::kOperationColumn)).center());
    EXPECT_EQ(edited_, std::vector<std::string>{"0:0:view"});
}

}  // namespace
}  // namespace kv::test
