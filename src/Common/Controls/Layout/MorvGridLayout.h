// The table of a grid panel without a widget: rows and columns with
// absolute, percent and auto sizes, the controls placed in cells (or
// blocks of cells when they span), growth when a control finds no free
// cell, spans that push their neighbours aside and move them back, and the
// cell rectangles that placement, the cell hooks and the grid lines share.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "morvCommon.h"
#include "morvScrollBar.h"  // TControlAlign, TAnchor

namespace kv {

class EGridPanelException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum TSizeStyle : uint8_t { ssAbsolute, ssPercent, ssAuto };
enum TExpandStyle : uint8_t { emAddRows, emAddColumns, emFixedSize };

// One row or column.
struct TCellItem {
    TSizeStyle SizeStyle = ssPercent;
    double Value = 0;
    int Size = 0;
    bool AutoAdded = false;
    int Tag = 0;
};

// One placed control. Control is the caller's handle (the widget).
struct TControlItem {
    void* Control = nullptr;
    int Column = -1, Row = -1;
    int ColumnSpan = 1, RowSpan = 1;
    int Tag = 0;
    int PushCount = 0;
    bool IsPushed() const { return PushCount > 0; }
};

// What placement needs of a control: its outer size, alignment and anchors;
// Extended marks the kit's extended panels, whose auto size adds the grid's
// own padding.
struct TCellControlInfo {
    int Width = 0, Height = 0;
    TControlAlign Align = alNone;
    uint8_t Anchors = 0;
    bool Extended = false;
};

class TMorvGridLayout {
public:
    using InfoFn = std::function<TCellControlInfo(void* control)>;

    TMorvGridLayout();  // two rows and two columns of 50 percent

    // Rows and columns.
    int RowCount() const { return int(rows_.size()); }
    int ColumnCount() const { return int(cols_.size()); }
    const TCellItem& RowItem(int i) const { return rows_.at(i); }
    const TCellItem& ColumnItem(int i) const { return cols_.at(i); }
    void ClearRows() { rows_.clear(), dirty_ = true; }
    void ClearColumns() { cols_.clear(), dirty_ = true; }
    void AddRow(TSizeStyle style, double value);
    void AddColumn(TSizeStyle style, double value);
    void SetRowStyle(int i, TSizeStyle style);
    void SetColumnStyle(int i, TSizeStyle style);
    void SetRowValue(int i, double value);
    void SetColumnValue(int i, double value);
    // Refused while a control covers a cell of it.
    void DeleteRow(int i);
    void DeleteColumn(int i);

    TExpandStyle ExpandStyle() const { return expand_; }
    void SetExpandStyle(TExpandStyle v) { expand_ = v; }
    int GridSpace() const { return gridSpace_; }
    void SetGridSpace(int v);
    bool SizesDirty() const { return dirty_; }
    void MarkDirty() { dirty_ = true; }

    // Queries.
    struct TCellExtent {
        int Width, Height;
    };
    TCellExtent CellExtent(int column, int row) const { return {cols_.at(column).Size, rows_.at(row).Size}; }
    int GridCellCount() const { return RowCount() * ColumnCount(); }
    int FlowIndexRowMajor(int column, int row) const { return column + row * ColumnCount(); }
    int FlowIndexColumnMajor(int column, int row) const { return row + column * RowCount(); }
    void FlowCell(int index, int& column, int& row) const;
    bool ColumnHoldsNoControl(int index) const;
    bool RowHoldsNoControl(int index) const;

    // Controls.
    int ItemCount() const { return int(items_.size()); }
    const TControlItem& Item(int i) const { return items_.at(i); }
    int ItemAtCell(int column, int row) const;  // -1 when free
    void* ControlAtCell(int column, int row) const;
    int FindControlItem(const void* control) const;
    // Nothing when the control already has an item; a failed placement
    // leaves no item behind.
    void RegisterControl(void* control, int column = -1, int row = -1);
    void UnregisterControl(const void* control);
    void SetColumn(int item, int column);
    void SetRow(int item, int row);
    void SetColumnSpan(int item, int span);
    void SetRowSpan(int item, int span);

    // Sizes of rows and columns inside rect (the padded client area);
    // clears the dirty flag. Padding is the grid's own (auto sizes of
    // extended panels add it).
    void RecalcCellSizes(const TRect& rect, const InfoFn& info, const TRect& padding = {});
    // The rectangle of every origin cell of a control, widened over its span.
    struct TPlacement {
        void* Control;
        TRect Cell;
        TRect Bounds;
    };
    std::vector<TPlacement> ArrangeCells(const TRect& rect, const InfoFn& info) const;
    static TRect PlaceInCell(const TCellControlInfo& c, const TRect& cell);
    // Cells no control starts in (for the cell hooks).
    struct TFreeCell {
        int Column, Row;
        TRect Rect;
    };
    std::vector<TFreeCell> FreeCells(const TRect& rect) const;
    // x of the vertical lines and y of the horizontal lines between cells.
    std::vector<int> VerticalLines(const TRect& rect) const;
    std::vector<int> HorizontalLines(const TRect& rect) const;

private:
    void PlaceNewItem(TControlItem& item, int column, int row);
    bool CellFree(int column, int row) const { return ItemAtCell(column, row) < 0; }
    void AppendAutoColumn();
    void AppendAutoRow();
    void DropEmptyAutoColumns();
    void DropEmptyAutoRows();
    void GrowSpan(int item, int oldSpan, int newSpan, bool columns);
    void ShrinkSpan(int item, int oldSpan, int newSpan, bool columns);
    bool Overlaps(const TControlItem& a, const TControlItem& b) const;
    void Relocate(int item, int column, int row, bool swap, bool pushed);
    static void SetValue(TCellItem& c, double value);
    template <class F>
    void ForEachCell(const TRect& rect, F f) const;

    std::vector<TCellItem> rows_, cols_;
    std::vector<TControlItem> items_;
    TExpandStyle expand_ = emAddRows;
    int gridSpace_ = 0;
    bool dirty_ = true;
};

}  // namespace kv
