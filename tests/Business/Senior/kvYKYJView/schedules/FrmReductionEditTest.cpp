// The reduction detail editor opened offscreen from the reduction view's
// row icon: its caption by kind, the header, the default row, "下一条"
// disabled on the last line, and the read-only title of a filed month.
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include "ScheduleTestUtil.h"
#include "f_FrmYKYJFuBFill_JMSE.h"
#include "f_FrmYKYJJMSEEdit.h"
#include "f_KitDialog.h"

namespace kv::test {
namespace {

class FrmReductionEdit : public YKYJViewFixture {
protected:
    void SetUp() override {
        YKYJViewFixture::SetUp();
        TReductionLine a, b;
        a.XM = "张三";
        b.XM = "李四";
        schedule_->Reductions = {a, b};
        schedule_->Summaries = {NewModuleErrorInfo(), NewModuleErrorInfo()};
        SetReductionScheduleFactory([this] { return schedule_; });
        SetReductionEditSourceFactory([this] { return copy_; });
    }
    void TearDown() override {
        SetKitModalRunner({});
        delete ReductionEditor();
        SetReductionEditSourceFactory({});
        SetReductionScheduleFactory({});
        YKYJViewFixture::TearDown();
    }
    std::unique_ptr<Tfrm_YKYJFuBFill_JMSE> Open() { return OpenScheduleView<Tfrm_YKYJFuBFill_JMSE>("06-03-01-00", ""); }
    void ClickIcon(Tfrm_YKYJFuBFill_JMSE& view, int line) {
        QTreeView* grid = view.Grid(TReductionTab::Reductions);
        view.ClickAt(TReductionTab::Reductions,
                     grid->visualRect(grid->model()->index(line, TReductionScheduleLogic::kOperationColumn)).center());
    }

    std::shared_ptr<TScriptedReductions> schedule_ = std::make_shared<TScriptedReductions>();
    std::shared_ptr<TScriptedReductionCopy> copy_ = std::make_shared<TScriptedReductionCopy>();
};

TEST_F(FrmReductionEdit, TheEditorOpensOnTheLineAndStepsToTheLast) {
    auto view = Open();
    ASSERT_NE(view, nullptr);
    std::vector<std::string> seen;
    SetKitModalRunner([&](QDialog& d) {
        auto& editor = static_cast<Tfrm_YKYJJMSEEdit&>(d);
        seen.push_back(editor.windowTitle().toStdString());
        seen.push_back(editor.lblZJMSE->text().toStdString() + editor.lblValueJMSE->text().toStdString());
        EXPECT_EQ(editor.Grid()->model()->rowCount(), 1) << "one default row";
        EXPECT_EQ(editor.Grid()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("减免事项"));
        EXPECT_FALSE(editor.btnBtnPrev->isEnabled());
        EXPECT_TRUE(editor.btnBtnNext->isEnabled());
        editor.btnBtnNext->click();
        EXPECT_FALSE(editor.btnBtnNext->isEnabled()) << "the last line";
        EXPECT_TRUE(editor.btnBtnPrev->isEnabled());
        d.done(0);
        return 0;
    });
    ClickIcon(*view, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"减免税额明细编辑", "总减免税额：  100.00"}));
    EXPECT_EQ(copy_->Current, schedule_->Summaries[1].get());
    EXPECT_EQ(view->Grid(TReductionTab::Reductions)->currentIndex().row(), 1);
}

TEST_F(FrmReductionEdit, AFiledMonthOpensTheEditorToLookOnly) {
    services_->Declare = {true, 2, 0, 0};
    auto view = Open();
    ASSERT_NE(view, nullptr);
    bool checked = false;
    SetKitModalRunner([&](QDialog& d) {
        auto& editor = static_cast<Tfrm_YKYJJMSEEdit&>(d);
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("减免税额明细查看"));
        EXPECT_FALSE(editor.btnSave->isEnabled());
        EXPECT_EQ(editor.Grid()->model()->rowCount(), 0);
        checked = true;
        d.done(0);
        return 0;
    });
    ClickIcon(*view, 1);
    EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace kv::test
