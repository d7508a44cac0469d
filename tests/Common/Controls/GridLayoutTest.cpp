// The grid panel's table: sizes of rows and columns, placement of new
// controls, spans and their errors, placement in a cell, grid lines.
#include <gtest/gtest.h>

#include <map>

#include "MorvGridLayout.h"

namespace kv::test {
namespace {

struct Sized {
    std::map<void*, TCellControlInfo> infos;
    TMorvGridLayout::InfoFn Fn() {
        return [this](void* c) { return infos[c]; };
    }
};

int ctl[16];  // distinct handles
void* C(int i) { return &ctl[i]; }

TMorvGridLayout Columns(std::initializer_list<std::pair<TSizeStyle, double>> cols) {
    TMorvGridLayout g;
    g.ClearColumns();
    for (auto [s, v] : cols) g.AddColumn(s, v);
    return g;
}

struct ColumnCase {
    const char* name;
    std::vector<std::pair<TSizeStyle, double>> cols;
    int width;
    std::vector<int> sizes;
    std::vector<double> values;
};

class GridSizes : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(GridSizes, ColumnsShareTheWidth) {
    const ColumnCase& k = GetParam();
    TMorvGridLayout g;
    g.ClearColumns();
    for (auto [s, v] : k.cols) g.AddColumn(s, v);
    Sized none;
    g.RecalcCellSizes({0, 0, k.width, 100}, none.Fn());
    // A second pass gives the same answer (the remainder is not added twice).
    g.RecalcCellSizes({0, 0, k.width, 100}, none.Fn());
    ASSERT_EQ(g.ColumnCount(), int(k.sizes.size()));
    for (int i = 0; i < g.ColumnCount(); ++i) {
        EXPECT_EQ(g.ColumnItem(i).Size, k.sizes[i]) << "column " << i;
        EXPECT_DOUBLE_EQ(g.ColumnItem(i).Value, k.values[i]) << "column " << i;
    }
    EXPECT_FALSE(g.SizesDirty());
}

INSTANTIATE_TEST_SUITE_P(Cases, GridSizes, ::testing::Values(
    ColumnCase{"HalvesOfAnOddWidth", {{ssPercent, 50}, {ssPercent, 50}}, 301, {150, 151}, {50, 50}},
    ColumnCase{"ShortPercentsFilledUp", {{ssPercent, 30}, {ssPercent, 30}}, 300, {90, 210}, {30, 70}},
    ColumnCase{"PercentsOver100Cut", {{ssPercent, 60}, {ssPercent, 60}, {ssPercent, 30}}, 300, {180, 120, 0}, {60, 40, 0}},
    ColumnCase{"AbsoluteLastTakesLeftover", {{ssAbsolute, 50}, {ssAbsolute, 100}}, 400, {50, 350}, {50, 100}},
    ColumnCase{"AbsoluteTooWideGoesNegative", {{ssAbsolute, 300}, {ssPercent, 100}}, 200, {300, -100}, {300, 100}},
    ColumnCase{"AbsoluteValueTruncated", {{ssAbsolute, 40.9}, {ssPercent, 100}}, 100, {40, 60}, {40, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridLayout, GapsComeOffTheRoomBeforeThePercents) {
    TMorvGridLayout g;
    g.SetGridSpace(10);
    Sized none;
    g.RecalcCellSizes({0, 0, 210, 110}, none.Fn());
    EXPECT_EQ(g.CellExtent(0, 0).Width, 100);
    EXPECT_EQ(g.CellExtent(1, 1).Height, 50);
    EXPECT_EQ(g.VerticalLines({0, 0, 210, 110}), std::vector<int>{105});
}

TEST(GridLayout, AutoColumnTakesTheWidestControlStartingInIt) {
    TMorvGridLayout g = Columns({{ssAuto, 0}, {ssPercent, 100}});
    Sized s;
    s.infos[C(0)] = {40, 10};
    s.infos[C(1)] = {70, 10, alNone, 0, true};  // an extended panel adds the padding
    g.RegisterControl(C(0), 0, 0);
    g.RegisterControl(C(1), 0, 1);
    g.RecalcCellSizes({5, 5, 295, 95}, s.Fn(), {5, 5, 5, 5});
    EXPECT_EQ(g.ColumnItem(0).Size, 80);
    EXPECT_EQ(g.ColumnItem(1).Size, 290 - 80);
}

TEST(GridLayout, AutoColumnHoldingOnlyTheSecondColumnOfASpanStaysEmpty) {
    TMorvGridLayout g = Columns({{ssPercent, 50}, {ssAuto, 0}, {ssPercent, 50}});
    Sized s;
    s.infos[C(0)] = {500, 10};
    g.RegisterControl(C(0), 0, 0);
    g.SetColumnSpan(0, 2);
    g.RecalcCellSizes({0, 0, 300, 100}, s.Fn());
    EXPECT_EQ(g.ColumnItem(1).Size, 0);
}

struct GrowCase {
    TExpandStyle style;
    int rows, cols, column, row;
};

class GridGrowth : public ::testing::TestWithParam<GrowCase> {};

TEST_P(GridGrowth, ANewControlInAFullTable) {
    const GrowCase& k = GetParam();
    TMorvGridLayout g;
    g.SetExpandStyle(k.style);
    for (int i = 0; i < 4; ++i) g.RegisterControl(C(i));
    g.RegisterControl(C(4));
    EXPECT_EQ(g.RowCount(), k.rows);
    EXPECT_EQ(g.ColumnCount(), k.cols);
    const TControlItem& it = g.Item(g.FindControlItem(C(4)));
    EXPECT_EQ(it.Column, k.column);
    EXPECT_EQ(it.Row, k.row);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridGrowth, ::testing::Values(
    GrowCase{emAddRows, 3, 2, 0, 2}, GrowCase{emAddColumns, 2, 3, 2, 0}));

TEST(GridLayout, FixedSizeRefusesAFifthControlAndKeepsNoItem) {
    TMorvGridLayout g;
    g.SetExpandStyle(emFixedSize);
    for (int i = 0; i < 4; ++i) g.RegisterControl(C(i));
    try {
        g.RegisterControl(C(4));
        FAIL() << "placed";
    } catch (const EGridPanelException& e) {
        EXPECT_STREQ(e.what(), "Cannot add columns or rows while expand style is fixed size");
    }
    EXPECT_EQ(g.ItemCount(), 4);
    EXPECT_EQ(g.FindControlItem(C(4)), -1);
}

TEST(GridLayout, NewControlsFillRowByRowAndARequestedColumnTakesItsFirstFreeRow) {
    TMorvGridLayout g;
    g.RegisterControl(C(0));
    g.RegisterControl(C(1), 0);
    g.RegisterControl(C(1));  // already placed: nothing
    EXPECT_EQ(g.ItemCount(), 2);
    EXPECT_EQ(g.ControlAtCell(0, 0), C(0));
    EXPECT_EQ(g.ControlAtCell(0, 1), C(1));
    EXPECT_EQ(g.ControlAtCell(1, 0), nullptr);
}

TEST(GridLayout, DeletingARowAControlSpansIntoIsRefused) {
    TMorvGridLayout g;
    g.RegisterControl(C(0), 0, 0);
    g.SetRowSpan(0, 2);
    try {
        g.DeleteRow(1);
        FAIL() << "deleted";
    } catch (const EGridPanelException& e) {
        EXPECT_STREQ(e.what(), "Cannot delete a row that contains controls");
    }
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_THROW(g.DeleteColumn(0), EGridPanelException);
    g.DeleteColumn(1);  // empty
    EXPECT_EQ(g.ColumnCount(), 1);
}

TEST(GridLayout, ErrorTexts) {
    TMorvGridLayout g;
    g.RegisterControl(C(0));
    auto text = [](auto f) {
        try {
            f();
        } catch (const EGridPanelException& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(text([&] { g.SetColumnSpan(0, 0); }), "'0' is not a valid span");
    EXPECT_EQ(text([&] { g.SetRow(0, 2); }), "Row index, 2, out of bounds");
    EXPECT_EQ(text([&] { g.SetColumn(0, -1); }), "Column index, -1, out of bounds");
    EXPECT_EQ(text([&] { (void)g.ColumnHoldsNoControl(5); }), "Column index, 5, out of bounds");
    EXPECT_EQ(g.Item(0).ColumnSpan, 1);
}

TEST(GridLayout, MovingOntoAnOccupiedCellSwaps) {
    TMorvGridLayout g;
    g.RegisterControl(C(0));
    g.RegisterControl(C(1));
    g.SetColumn(0, 1);
    EXPECT_EQ(g.ControlAtCell(1, 0), C(0));
    EXPECT_EQ(g.ControlAtCell(0, 0), C(1));
}

TEST(GridLayout, AGrowingSpanPushesItsNeighbourAndAShrinkingOneMovesItBack) {
    TMorvGridLayout g;
    g.SetExpandStyle(emAddColumns);
    g.RegisterControl(C(0), 0, 0);
    g.RegisterControl(C(1), 1, 0);
    g.SetColumnSpan(0, 2);
    EXPECT_EQ(g.ColumnCount(), 3);
    const TControlItem& pushed = g.Item(1);
    EXPECT_EQ(pushed.Column, 2);
    EXPECT_TRUE(pushed.IsPushed());
    g.SetColumnSpan(0, 1);
    EXPECT_EQ(g.Item(1).Column, 1);
    EXPECT_FALSE(g.Item(1).IsPushed());
    EXPECT_EQ(g.ColumnCount(), 2);  // the added column went again
}

TEST(GridLayout, AGrowingSpanInAFixedTableFailsAndChangesNothing) {
    TMorvGridLayout g;
    g.SetExpandStyle(emFixedSize);
    g.RegisterControl(C(0), 0, 0);
    g.RegisterControl(C(1), 1, 0);
    EXPECT_THROW(g.SetColumnSpan(0, 2), EGridPanelException);
    EXPECT_EQ(g.Item(0).ColumnSpan, 1);
    EXPECT_EQ(g.Item(1).Column, 1);
    EXPECT_EQ(g.ColumnCount(), 2);
}

TEST(GridLayout, AGrowingSpanInFlowOrderMovesTheNeighbourToTheNextFreeCell) {
    TMorvGridLayout g;  // rows are added: a column span flows
    g.RegisterControl(C(0), 0, 0);
    g.RegisterControl(C(1), 1, 0);
    g.SetColumnSpan(0, 2);
    EXPECT_EQ(g.Item(1).Column, 0);
    EXPECT_EQ(g.Item(1).Row, 1);
}

TEST(GridLayout, ArrangedCellsWidenOverTheSpanWithoutTheGaps) {
    TMorvGridLayout g;
    g.SetGridSpace(10);
    Sized s;
    s.infos[C(0)] = {1000, 1000, alClient};
    g.RegisterControl(C(0));
    g.SetColumnSpan(0, 2);
    g.RecalcCellSizes({0, 0, 210, 110}, s.Fn());
    auto placed = g.ArrangeCells({0, 0, 210, 110}, s.Fn());
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].Bounds, (TRect{0, 0, 200, 50}));
    // The row below is free; the covered second cell of the first row is
    // not an origin either.
    EXPECT_EQ(g.FreeCells({0, 0, 210, 110}).size(), 3u);
}

struct PlaceCase {
    uint8_t anchors;
    int w, h;
    TRect expected;
};

class GridPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(GridPlace, ByAnchorsInACell) {
    const PlaceCase& k = GetParam();
    TCellControlInfo c{k.w, k.h, alNone, k.anchors};
    EXPECT_EQ(TMorvGridLayout::PlaceInCell(c, {10, 10, 110, 60}), k.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridPlace, ::testing::Values(
    PlaceCase{0, 20, 10, {50, 30, 70, 40}},                       // centred
    PlaceCase{akLeft | akTop, 20, 10, {10, 10, 30, 20}},
    PlaceCase{akRight | akBottom, 20, 10, {90, 50, 110, 60}},
    PlaceCase{akLeft | akRight, 20, 10, {50, 30, 70, 40}},        // both: centred too
    PlaceCase{0, 300, 300, {10, 10, 110, 60}}));                  // too big: clipped to the cell

}  // namespace
}  // namespace kv::test
