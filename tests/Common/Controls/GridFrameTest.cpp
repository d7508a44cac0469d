// The grid frame: content size, which bars show, bevel edges, the bars and
// both grids kept in step, column widths of the totals row, the wheel
// under an editor, select all and cell editing by message.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QWheelEvent>

#include "f_frmVST.h"
#include "ViewTestSupport.h"

namespace kv::test {
namespace {

struct VertCase {
    const char* name;
    bool bar2Visible;
    int contentHeight;
    bool vbar, bottomPanel;
    TBevelEdges mainEdges, footerEdges;
};
void PrintTo(const VertCase& c, std::ostream* os) { *os << c.name; }
class ArrangeVertBar : public ::testing::TestWithParam<VertCase> {};

TEST_P(ArrangeVertBar, Of) {
    const VertCase& c = GetParam();
    TVSTFrameLogic logic;
    logic.ContentHeight = c.contentHeight;
    logic.Bars.RangeBar2Visible = c.bar2Visible;
    logic.Bars.VBarBottomPanelVisible = true;  // "unchanged" rows keep it
    TVSTFrameMetrics m;  // room 680 - 36 - 36 = 608, less 10 with the bar
    m.MainClientWidth = 900;
    m.ColumnCount = 9;
    logic.ArrangeVertBar(m);
    EXPECT_EQ(logic.Bars.VBarPanelVisible, c.vbar);
    EXPECT_EQ(logic.Bars.VBarBottomPanelVisible, c.bottomPanel);
    EXPECT_EQ(logic.Bars.MainEdges, c.mainEdges);
    EXPECT_EQ(logic.Bars.FooterEdges, c.footerEdges);
    EXPECT_EQ(logic.Bars.Bar2.SmallChange, 100);
    EXPECT_EQ(logic.Bars.Bar2.LargeChange, 100);
}

constexpr TBevelEdges LTB = beLeft | beTop | beBottom;
INSTANTIATE_TEST_SUITE_P(
    Rows, ArrangeVertBar,
    ::testing::Values(VertCase{"Bar2RowsTooMany", true, 599, true, true, LTB, beLeft},
                      VertCase{"Bar2RowsFit", true, 598, false, true, kAllBevelEdges, beLeft | beRight},
                      VertCase{"NoBar2RowsTooMany", false, 609, true, false, LTB, beLeft | beBottom},
                      VertCase{"NoBar2RowsFitExactly", false, 608, false, true, kAllBevelEdges,
                               beLeft | beRight | beBottom}),
    [](const auto& info) { return std::string(info.param.name); });

struct HorzCase {
    const char* name;
    bool vbar;
    int contentWidth;
    bool bar2, bottomPanel;
    TBevelEdges mainEdges, footerEdges;
};
void PrintTo(const HorzCase& c, std::ostream* os) { *os << c.name; }
class ArrangeHorzBar : public ::testing::TestWithParam<HorzCase> {};

TEST_P(ArrangeHorzBar, Of) {
    const HorzCase& c = GetParam();
    TVSTFrameLogic logic;
    logic.ContentWidth = c.contentWidth;
    logic.ContentHeight = 440;
    logic.Bars.VBarPanelVisible = c.vbar;
    TVSTFrameMetrics m;
    m.MainClientHeight = 600;
    logic.ArrangeHorzBar(m);
    EXPECT_EQ(logic.Bars.RangeBar2Visible, c.bar2);
    if (c.vbar) { EXPECT_EQ(logic.Bars.VBarBottomPanelVisible, c.bottomPanel); }
    EXPECT_EQ(logic.Bars.MainEdges, c.mainEdges);
    EXPECT_EQ(logic.Bars.FooterEdges, c.footerEdges);
    if (c.bar2) { EXPECT_EQ(logic.Bars.Bar2.Max, c.contentWidth); }
    EXPECT_EQ(logic.Bars.Bar1.Max, 440);
    EXPECT_EQ(logic.Bars.Bar1.SmallChange, 20);
    EXPECT_EQ(logic.Bars.Bar1.LargeChange, 60);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, ArrangeHorzBar,
    ::testing::Values(HorzCase{"VBarWide", true, 969, true, true, LTB, beLeft},
                      HorzCase{"VBarNarrow", true, 968, false, false, LTB, beLeft | beBottom},
                      HorzCase{"NoVBarWide", false, 981, true, false, kAllBevelEdges, beLeft | beRight},
                      HorzCase{"NoVBarNarrow", false, 980, false, false, kAllBevelEdges, beLeft | beRight | beBottom}),
    [](const auto& info) { return std::string(info.param.name); });

class GridFrame : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        frame = std::make_unique<TVSTFrame>(nullptr, QString::fromUtf8(KV_SOURCE_DATA) + "/AppModules/ARUKHD/image/Tradition/");
        frame->vstMain()->setModel(&model);
        frame->vstFooter()->setModel(&totals);
        frame->resize(600, 400);
        frame->show();
        ProcessPostedEvents();
    }
    void Fill(int rows, int columns, int columnWidth = 80) {
        model.clear();
        totals.clear();
        model.setColumnCount(columns);
        totals.setColumnCount(columns);
        for (int r = 0; r < rows; ++r) {
            QList<QStandardItem*> items;
            for (int c = 0; c < columns; ++c) items << new QStandardItem(QString("%1-%2").arg(r).arg(c));
            items[0]->setCheckable(true);
            model.appendRow(items);
        }
        QList<QStandardItem*> sums;
        for (int c = 0; c < columns; ++c) sums << new QStandardItem("0.00");
        totals.appendRow(sums);
        for (int c = 0; c < columns; ++c) {
            frame->vstMain()->header()->resizeSection(c, columnWidth);
            frame->vstFooter()->header()->resizeSection(c, columnWidth);
        }
        frame->UpdateScrollBars();
    }
    void Wheel(int dy) {
        QWidget* vp = frame->vstMain()->viewport();
        QWheelEvent e(QPointF(20, 20), vp->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, dy), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(vp, &e);
    }
    QStandardItemModel model, totals;
    std::unique_ptr<TVSTFrame> frame;
};

TEST_F(GridFrame, TheSelectAllPicturesComeFromTheInstallationWhenPresent) {
    EXPECT_TRUE(frame->chkSelectAll()->styleSheet().contains("MulSelect2.png"));
    TVSTFrame bare(nullptr, "/nonexistent/");
    EXPECT_FALSE(bare.chkSelectAll()->styleSheet().contains("MulSelect")) << "the box's own pictures stay";
}

TEST_F(GridFrame, TheMainHeaderIsSetUpAsATreesOwnAndHintsItsFixedHeight) {
    // The grid's header stands in for the one a tree makes itself: every
    // setting the tree gives its own is the same, only the hint differs.
    QTreeView plain;
    plain.setModel(&model);
    const QHeaderView* own = plain.header();
    QHeaderView* h = frame->vstMain()->header();
    EXPECT_EQ(h->parentWidget(), frame->vstMain());
    EXPECT_EQ(h->focusProxy() == frame->vstMain(), own->focusProxy() == &plain);
    EXPECT_EQ(h->focusPolicy(), own->focusPolicy());
    EXPECT_EQ(h->model(), frame->vstMain()->model());
    EXPECT_EQ(h->selectionModel(), frame->vstMain()->selectionModel());
    EXPECT_EQ(h->orientation(), own->orientation());
    EXPECT_EQ(h->sectionsMovable(), own->sectionsMovable());
    EXPECT_EQ(h->isFirstSectionMovable(), own->isFirstSectionMovable());
    EXPECT_EQ(h->defaultAlignment(), own->defaultAlignment());
    EXPECT_EQ(h->sectionsClickable(), own->sectionsClickable());
    EXPECT_EQ(h->highlightSections(), own->highlightSections());
    EXPECT_EQ(h->cascadingSectionResizes(), own->cascadingSectionResizes());
    EXPECT_EQ(h->isSortIndicatorShown(), own->isSortIndicatorShown());
    EXPECT_FALSE(h->stretchLastSection()) << "as the frame sets it";

    Fill(5, 3);
    EXPECT_EQ(h->height(), TVSTFrame::kHeaderHeight);
    EXPECT_EQ(h->sizeHint(), QSize(240, TVSTFrame::kHeaderHeight)) << "the fixed height, the sections' length";
    EXPECT_NE(h->QHeaderView::sizeHint().height(), TVSTFrame::kHeaderHeight) << "not what the captions would ask";
    EXPECT_EQ(frame->vstMain()->viewport()->y(), TVSTFrame::kHeaderHeight) << "the rows start under the header";

    h->setMinimumHeight(0);
    h->setMaximumHeight(QWIDGETSIZE_MAX);
    EXPECT_EQ(h->sizeHint(), h->QHeaderView::sizeHint()) << "a height not fixed: the captions' hint";
}

TEST_F(GridFrame, ContentHeightCountsExpandedRowsOnly) {
    EXPECT_EQ(frame->ContentHeight(), 0) << "an empty grid";
    Fill(5, 3);
    model.item(0)->appendRow(new QStandardItem("child 1"));
    model.item(0)->appendRow(new QStandardItem("child 2"));
    frame->UpdateScrollBars();
    EXPECT_EQ(frame->ContentHeight(), 5 * 22) << "collapsed children do not count";
    frame->vstMain()->expand(model.index(0, 0));
    EXPECT_EQ(frame->ContentHeight(), 7 * 22);
    EXPECT_EQ(frame->ContentWidth(), 240);
    frame->vstMain()->header()->hideSection(2);
    frame->UpdateScrollBars();
    EXPECT_EQ(frame->ContentWidth(), 160) << "hidden columns do not count";
}

TEST_F(GridFrame, RowsThatFitShowNoVerticalBar) {
    Fill(5, 3);
    EXPECT_TRUE(frame->VBarPanel()->isHidden());
    EXPECT_TRUE(frame->RangeBar2()->isHidden());
    Fill(50, 3);
    EXPECT_FALSE(frame->VBarPanel()->isHidden());
    EXPECT_TRUE(frame->VBarBottomPanel()->isHidden()) << "no horizontal bar under it";
    Fill(50, 12);
    EXPECT_FALSE(frame->RangeBar2()->isHidden());
    EXPECT_FALSE(frame->VBarBottomPanel()->isHidden());
}

TEST_F(GridFrame, TheHorizontalBarScrollsGridAndTotals) {
    Fill(5, 12);
    ASSERT_FALSE(frame->RangeBar2()->isHidden());
    frame->RangeBar2()->setValue(150);
    EXPECT_EQ(frame->vstMain()->horizontalScrollBar()->value(), 150);
    EXPECT_EQ(frame->vstFooter()->horizontalScrollBar()->value(), 150);
    EXPECT_EQ(frame->GetHorzPosition(), 150.0f);
    frame->SetHorzPosition(60.7f);
    EXPECT_EQ(frame->vstMain()->horizontalScrollBar()->value(), 60);

    frame->vstFooter()->hide();
    frame->RangeBar2()->setValue(200);
    EXPECT_EQ(frame->vstMain()->horizontalScrollBar()->value(), 200);
    EXPECT_EQ(frame->vstFooter()->horizontalScrollBar()->value(), 60) << "a hidden totals row is not touched";
}

TEST_F(GridFrame, TheVerticalBarScrollsTheGridAndFollowsIt) {
    Fill(60, 3);
    frame->RangeBar1()->setValue(100);
    EXPECT_EQ(frame->vstMain()->verticalScrollBar()->value(), 100);
    frame->vstMain()->verticalScrollBar()->setValue(40);
    EXPECT_EQ(frame->RangeBar1()->value(), 40);
}

TEST_F(GridFrame, AResizedColumnResizesItsTotalsCell) {
    Fill(5, 4);
    frame->vstMain()->header()->resizeSection(1, 200);
    EXPECT_EQ(frame->vstFooter()->header()->sectionSize(1), 200);
    EXPECT_EQ(frame->ContentWidth(), 80 * 3 + 200);
}

TEST_F(GridFrame, TheWheelDoesNotScrollUnderAnEditor) {
    Fill(60, 3);
    Wheel(-120);
    const int scrolled = frame->vstMain()->verticalScrollBar()->value();
    EXPECT_GT(scrolled, 0) << "the wheel scrolls the grid";
    frame->vstMain()->setCurrentIndex(model.index(30, 1));
    frame->vstMain()->edit(model.index(30, 1));
    ASSERT_TRUE(frame->vstMain()->IsEditing());
    const int editing = frame->vstMain()->verticalScrollBar()->value();
    Wheel(-120);
    EXPECT_EQ(frame->vstMain()->verticalScrollBar()->value(), editing);
    frame->RangeBar1()->setValue(0);
    EXPECT_FALSE(frame->vstMain()->IsEditing()) << "moving the bar ends the edit";
}

TEST_F(GridFrame, ACellIsEditedByMessage) {
    Fill(5, 3);
    ASSERT_TRUE(PostViewMessage(frame.get(), WM_VSTEDITCELL, 2, 1));
    EXPECT_FALSE(frame->vstMain()->IsEditing()) << "posted";
    ProcessPostedEvents();
    EXPECT_TRUE(frame->vstMain()->IsEditing());
    EXPECT_EQ(frame->vstMain()->currentIndex(), model.index(2, 1));
}

TEST_F(GridFrame, SelectAllChecksEveryRow) {
    QSignalSpy before(frame.get(), &TVSTFrame::BeforeSelectAll), after(frame.get(), &TVSTFrame::AfterSelectAll);
    frame->SetSelectAllVisible(true, clWhite);
    frame->chkSelectAll()->click();
    EXPECT_EQ(before.count(), 0) << "an empty grid calls neither";
    EXPECT_EQ(after.count(), 0);
    Fill(3, 2);
    model.item(1)->appendRow(new QStandardItem("child"));
    model.item(1)->child(0)->setCheckable(true);
    frame->SetSelectAllVisible(true, clWhite);
    frame->chkSelectAll()->setChecked(false);
    frame->chkSelectAll()->click();
    EXPECT_EQ(before.count(), 1);
    EXPECT_EQ(after.count(), 1);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(model.item(r)->checkState(), Qt::Checked) << r;
    EXPECT_EQ(model.item(1)->child(0)->checkState(), Qt::Checked) << "children too";
    EXPECT_TRUE(frame->FirstColumnCentred());
    frame->ClearGrid();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(frame->chkSelectAll()->isChecked());
}

}  // namespace
}  // namespace kv::test
