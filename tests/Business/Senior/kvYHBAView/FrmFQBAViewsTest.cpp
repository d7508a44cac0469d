// The instalment views opened offscreen: the list shows the month's
// filings, opens the detail view in its place and takes the list back when
// the detail view is left; the module's entry serves only its code.
#include <QApplication>

#include "ViewTestSupport.h"
#include "YHBAViewTestEnv.h"
#include "f_FrmFQBADeclare.h"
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

}  // namespace
}  // namespace kv::test
