// The instalment views opened offscreen: the list shows the month's
// filings, opens the detail view in its place and takes the list back when
// the detail view is left; the module's entry serves only its code.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeView>

#include "ViewTestSupport.h"
#include "YHBAViewTestEnv.h"
#include "f_FrmFQBADeclare.h"
#include "f_FrmFQBAEdit.h"
#include "f_FrmFQBAMgr.h"

extern "C" kv::TWindowHandle InternalViewCenter(QWidget* parent, const char* code, const char* params);

namespace kv::test {
namespace {

class FrmFQBAViews : public YHBAViewTest {
protected:
    static void SetUpTestSuite() { EnsureViewApplication(); }
};

TEST_F(FrmFQBAViews, TheListOpensAFilingAndComesBack) {
    IPtr<IARU_YHBA_FQBADeclareInfo> head = StoredHead(kFQBA_GQJL, {"P1", "P2"});
    auto* view = WidgetOf(InternalViewCenter(nullptr, "10-01-00-00", ""));
    ASSERT_TRUE(view);
    auto* list = qobject_cast<Tfrm_FQBADeclare*>(view);
    ASSERT_TRUE(list);
    EXPECT_EQ(InternalViewCenter(nullptr, "06-01-00-00", ""), -1);
    list->resize(1200, 700);
    list->show();
    ProcessPostedEvents();
    EXPECT_EQ(list->Logic().RowCount(), 1);
    EXPECT_EQ(list->lblSDYF->text(), QStringLiteral("2024年02月"));
    EXPECT_TRUE(list->btn_Del->isEnabled());

    list->OpenRow(0, faModify);
    ProcessPostedEvents();
    Tfrm_FQBAMgr* detail = list->Detail();
    ASSERT_TRUE(detail);
    EXPECT_FALSE(list->pnlHead->isVisible());
    EXPECT_EQ(detail->Logic().Head()->GetWYSBH(), head->GetWYSBH());
    EXPECT_EQ(detail->lblBBInfo->text(), QStringLiteral("个人所得税分期缴纳备案表（股权奖励）"));
    EXPECT_EQ(detail->Logic().RowCount(), 2);
    EXPECT_EQ(detail->cbbFQBALB->count(), 2);
    // Nothing changed: leaving posts the list its message.
    QMetaObject::invokeMethod(detail->btnExit, "click");
    ProcessPostedEvents();
    ProcessPostedEvents();
    EXPECT_FALSE(list->Detail());
    EXPECT_TRUE(list->pnlHead->isVisibleTo(list));
    delete list;
}

// A new row entered as a clerk does: one click on the person's entry takes
// the person, a click on a plan cell opens its editor, and the typed date
// and amount go into the plan.
TEST_F(FrmFQBAViews, ANewRowTakesItsPersonAndItsPlanByClicks) {
    IPtr<IARU_YHBA_FQBAItem> row;
    rows_->NewItem(kFQBA_GQJL, row);
    row->SetFQBALB(kFQBA_GQJL);
    row->SetSDYF("202402");
    Tfrm_FQBAEdit dialog(std::make_unique<TFQBAEditLogic>(row, emAdd, false, "MGJG=2.50;", nullptr, nullptr));
    dialog.show();
    ProcessPostedEvents();
    dialog.edt_GH->setFocus();
    QTest::keyClicks(dialog.edt_GH, QStringLiteral("002"));
    ProcessPostedEvents();
    ASSERT_TRUE(dialog.lstNsr->isVisible());
    ASSERT_GE(dialog.lstNsr->count(), 1);
    QListWidgetItem* entry = dialog.lstNsr->item(0);
    QTest::mouseClick(dialog.lstNsr->viewport(), Qt::LeftButton, {}, dialog.lstNsr->visualItemRect(entry).center());
    ProcessPostedEvents();
    EXPECT_TRUE(dialog.Logic().PersonChosen());
    EXPECT_FALSE(dialog.lstNsr->isVisible());
    EXPECT_EQ(dialog.edt_XM->text(), QStringLiteral("李四"));

    TVSTGridViewer* plan = dialog.PlanGrid();
    ASSERT_TRUE(plan);
    QTreeView* tree = plan->vstMain();
    const auto editorAfterClick = [&](int r, int column) -> QLineEdit* {
        const QModelIndex cell = tree->model()->index(r, column);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(cell).center());
        ProcessPostedEvents();
        for (QLineEdit* e : tree->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        return nullptr;
    };
    EXPECT_FALSE(editorAfterClick(0, 0)) << "the year is no input";
    QLineEdit* date = editorAfterClick(0, 1);
    ASSERT_TRUE(date) << "the first year's date opens its editor";
    date->setText(QStringLiteral("2025-03-31"));
    QTest::keyClick(date, Qt::Key_Return);
    ProcessPostedEvents();
    QLineEdit* amount = editorAfterClick(1, 2);
    ASSERT_TRUE(amount) << "the second year's amount opens its editor";
    amount->setText(QStringLiteral("600"));
    QTest::keyClick(amount, Qt::Key_Return);
    ProcessPostedEvents();
    const std::vector<TFQBAPlanRow>& years = dialog.Logic().Frame().Plan();
    ASSERT_GE(years.size(), 2u);
    EXPECT_EQ(dialog.Logic().Frame().PlanCell(0, 1), "2025-03-31");
    EXPECT_EQ(dialog.Logic().Frame().PlanCell(1, 2), "600.00");
    EXPECT_FALSE(editorAfterClick(int(years.size()) - 1, 1)) << "the total's date is no input";
}

}  // namespace
}  // namespace kv::test
