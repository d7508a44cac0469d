// The staff list view opened offscreen: the entry, the first load into the
// grid, the labels, the search panel and a page of 10,000 rows whose cell
// texts are asked for only where rows are painted.
#include <QApplication>
#include <QLabel>

#include "NsrMgrViewTestUtil.h"
#include "f_FrmNsrMgrView.h"
#include "f_SubAppInfoIntf.h"
#include "f_VstGridView.h"

extern "C" kv::TWindowHandle ShowNSRInfoMgr(QWidget*, const char*, const char*);

namespace kv::test {
namespace {

class FrmNsrMgrView : public NsrViewFixture {
protected:
    std::unique_ptr<TfrmNsrMgrView> Open() {
        auto view = std::make_unique<TfrmNsrMgrView>(nullptr, Host());
        view->resize(1200, 760);
        view->show();
        ProcessPostedEvents();
        view->FireFormInit();
        ProcessPostedEvents();
        return view;
    }
    static QString LabelText(QWidget* view, const char* name) {
        for (QLabel* l : view->findChildren<QLabel*>())
            if (l->objectName() == name) return l->text();
        return {};
    }
};

TEST_F(FrmNsrMgrView, TheEntryGivesTheViewItsHandle) {
    const TWindowHandle handle = ShowNSRInfoMgr(nullptr, "", "");
    ASSERT_NE(handle, -1);
    QWidget* view = WidgetOf(handle);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->objectName(), "TfrmNsrMgrView");
    delete view;
}

TEST_F(FrmNsrMgrView, TheFirstLoadFillsTheGridAndTheLabels) {
    StorePersons(3, {{"SBZT", "0"}});
    auto view = Open();
    TVSTGridViewer* grid = view->Grid();
    EXPECT_EQ(grid->Items().size(), 3u);
    EXPECT_GT(grid->Columns().Count(), 10);
    EXPECT_EQ(LabelText(view.get(), "lblPageInfo"), "1/1");
    EXPECT_EQ(LabelText(view.get(), "lblPageRecCount"), "共3条记录");
    EXPECT_EQ(LabelText(view.get(), "lblZRS"), "3");
    EXPECT_EQ(LabelText(view.get(), "lblWBSCount"), " 3 ");
}

TEST_F(FrmNsrMgrView, APageOfTenThousandRowsAsksOnlyThePaintedCells) {
    StorePersons(10000);
    GetGlobalSubAppInfo()->WriteUserIniValue("SysConfig", "PageSize", "10000");
    auto view = Open();
    TVSTGridViewer* grid = view->Grid();
    ASSERT_EQ(grid->Items().size(), 10000u);
    int asked = 0;
    auto inner = grid->Events().OnGetText;
    grid->Events().OnGetText = [&](TVSTItem p, TVSTItem i, int level, int column, std::string& text) {
        ++asked;
        inner(p, i, level, column, text);
    };
    QImage shot = view->grab().toImage();
    EXPECT_GT(asked, 0);
    EXPECT_LT(asked, 100 * grid->Columns().Count()) << "no more than the rows on screen";
    GetGlobalSubAppInfo()->WriteUserIniValue("SysConfig", "PageSize", "0");
}

}  // namespace
}  // namespace kv::test
