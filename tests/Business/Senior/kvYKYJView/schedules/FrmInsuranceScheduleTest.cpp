// The insurance schedule views opened offscreen through the view entry: the
// head, the totals after the first load, the columns of each twin, a filed
// month's disabled commands with the editor still reachable from a line.
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include "ScheduleTestUtil.h"
#include "f_FrmYKYJFuBFill_Insurance.h"

namespace kv::test {
namespace {

class FrmInsuranceSchedule : public YKYJViewFixture {
protected:
    void SetUp() override {
        YKYJViewFixture::SetUp();
        services_->Month = "202403";
        services_->Declare = {true, 0, 0, 0};
        schedule_->Lines = {{"001", "张三", "居民身份证", "110101199001011234", Currency::FromDouble(250.5), 2},
                            {"002", "李四", "居民身份证", "110101199001015678", Currency(100), 1}};
        schedule_->Filled = 2;
        schedule_->Total = Currency::FromDouble(250.5);
        SetInsuranceScheduleFactory([this](TInsuranceKind) { return schedule_; });
        before_ = RegisterInsuranceEditor([this](TInsuranceKind kind, TInsuranceScheduleLogic& logic, QTreeView*,
                                                 int line) {
            edited_.push_back(std::to_string(int(kind)) + ":" + std::to_string(line) + ":" +
                              (logic.Editable() ? "edit" : "view"));
        });
    }
    void TearDown() override {
        RegisterInsuranceEditor(before_);
        SetInsuranceScheduleFactory({});
        YKYJViewFixture::TearDown();
    }
    std::unique_ptr<TFrmInsuranceSchedule> Open(const char* code) {
        QWidget host;
        return OpenScheduleView<TFrmInsuranceSchedule>(code, "FYKYJMainForm=12ab;", &host);
    }

    std::shared_ptr<TScriptedInsurance> schedule_ = std::make_shared<TScriptedInsurance>();
    TInsuranceEditorRoutine before_;
    std::vector<std::string> edited_;
};

TEST_F(FrmInsuranceSchedule, TheHealthViewShowsTheMonthTheLinesAndTheTotals) {
    std::unique_ptr<TFrmInsuranceSchedule> view = Open("06-03-02-00");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->objectName(), QStringLiteral("Tfrm_YKYJFuBFill_SYJKBX"));
    EXPECT_EQ(view->findChild<QLabel*>("lbl_NY")->text(), QStringLiteral("2024年03月"));
    EXPECT_EQ(view->findChild<QLabel*>("lblBBInfo")->text(), QStringLiteral("商业健康保险税前扣除情况明细表"));
    EXPECT_EQ(view->PersonsLabel()->text(), QStringLiteral("2"));
    EXPECT_EQ(view->TotalLabel()->text(), QStringLiteral("250.50"));
    QAbstractItemModel* model = view->Grid()->model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->headerData(4, Qt::Horizontal).toString(), QStringLiteral("商业健康保险费"));
    EXPECT_EQ(model->index(0, 4).data().toString(), QStringLiteral("250.50"));
    EXPECT_EQ(view->Grid()->columnWidth(3), 277);
    EXPECT_TRUE(view->Commands().Edit->isEnabled());
    EXPECT_TRUE(view->Commands().ImportFile->isEnabled());
}

TEST_F(FrmInsuranceSchedule, AFiledMonthOpensThePensionEditorReadOnlyFromTheLine) {
    services_->Declare.SBBZ = 2;
    std::unique_ptr<TFrmInsuranceSchedule> view = Open("06-03-03-00");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->objectName(), QStringLiteral("Tfrm_YKYJFuBFill_SYYLBX"));
    EXPECT_EQ(view->Grid()->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("税延养老保险费"));
    EXPECT_EQ(view->Grid()->columnWidth(3), 249);
    EXPECT_FALSE(view->Commands().Edit->isEnabled());
    EXPECT_FALSE(view->Commands().ImportFile->isEnabled());
    QTreeView* grid = view->Grid();
    view->ClickAt(grid->visualRect(grid->model()->index(1, TInsuranceScheduleLogic::kOperationColumn)).center());
    EXPECT_EQ(edited_, std::vector<std::string>{"1:1:view"});
}

}  // namespace
}  // namespace kv::test
