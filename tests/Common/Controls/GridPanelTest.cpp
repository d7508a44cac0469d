// The grid panel widget: children placed in cells inside the frame,
// refused when a fixed table is full, the cell hooks of the free cells.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPointer>

#include "MorvGridPanel.h"
#include "ViewTestSupport.h"

namespace kv::test {
namespace {

TEST(GridPanel, ChildrenSitCentredInTheirCellsAndFollowAResize) {
    EnsureViewApplication();
    TMorvGridPanel panel;
    panel.resize(200, 100);
    auto* a = new QLabel("a");
    a->resize(40, 20);
    panel.AddControl(a);
    auto* b = new QLabel("b");
    b->resize(40, 20);
    panel.AddControl(b, -1, 1);
    const QMargins m = panel.contentsMargins();
    const int cellW = (200 - m.left() - m.right()) / 2;
    EXPECT_EQ(a->x(), m.left() + (cellW - 40) / 2);
    EXPECT_EQ(b->y(), m.top() + (100 - m.top() - m.bottom()) / 2 + ((100 - m.top() - m.bottom()) / 2 - 20) / 2);
    panel.resize(400, 100);
    panel.Rearrange();
    EXPECT_EQ(a->width(), 40);  // keeps its own size in a wider cell
}

TEST(GridPanel, AFullFixedTableRefusesAChild) {
    EnsureViewApplication();
    TMorvGridPanel panel;
    panel.Table().SetExpandStyle(emFixedSize);
    for (int i = 0; i < 4; ++i) panel.AddControl(new QLabel);
    auto* extra = new QLabel;
    EXPECT_THROW(panel.AddControl(extra), EGridPanelException);
    EXPECT_EQ(panel.Table().FindControlItem(extra), -1);
    delete extra;
}

TEST(GridPanel, TheHooksSeeTheCellsNoControlStartsIn) {
    EnsureViewApplication();
    TMorvGridPanel panel;
    panel.resize(100, 100);
    panel.AddControl(new QLabel);
    std::vector<std::pair<int, int>> cells;
    panel.OnAfterDrawGridCell = [&](QPainter&, const TRect&, int c, int r) { cells.push_back({c, r}); };
    QImage image(panel.size(), QImage::Format_RGB32);
    panel.render(&image);
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{1, 0}, {0, 1}, {1, 1}}));
}

TEST(GridPanel, DeletingAControlItemFreesTheControl) {
    EnsureViewApplication();
    TMorvGridPanel panel;
    panel.resize(100, 100);
    QPointer<QLabel> a = new QLabel("a");
    panel.AddControl(a);
    panel.AddControl(new QLabel("b"));
    ASSERT_EQ(panel.Table().ItemCount(), 2);
    panel.DeleteControlItem(panel.Table().FindControlItem(a.data()));
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(panel.Table().ItemCount(), 1);
    EXPECT_EQ(panel.Table().ItemAtCell(0, 0), -1);  // its cell is free again
}

}  // namespace
}  // namespace kv::test
