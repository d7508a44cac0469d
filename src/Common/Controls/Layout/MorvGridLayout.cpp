#include "MorvGridLayout.h"

#include <QString>
#include <algorithm>
#include <cmath>

namespace kv {

namespace {

const char* const kFixedSize = "Cannot add columns or rows while expand style is fixed size";

[[noreturn]] void RaiseIndex(const char* what, int index) {
    throw EGridPanelException(QStringLiteral("%1 index, %2, out of bounds").arg(what).arg(index).toStdString());
}

// The extent of an item along one axis.
int Start(const TControlItem& c, bool columns) { return columns ? c.Column : c.Row; }
int Span(const TControlItem& c, bool columns) { return columns ? c.ColumnSpan : c.RowSpan; }

// The sizes of one axis from the free room: absolute, then auto from the
// controls starting in each line, percent of what is left; the last line
// takes the remainder and the percent total is made up to 100.
void SizeLines(std::vector<TCellItem>& lines, int room, int gap, const std::function<int(int)>& autoSize) {
    if (lines.empty()) return;
    int free = room - (int(lines.size()) - 1) * gap;
    double total = 0;
    int percentCount = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        TCellItem& c = lines[i];
        switch (c.SizeStyle) {
        case ssAbsolute:
            // Recomputed from Value so that a repeated pass does not add the
            // remainder twice.
            c.Size = int(std::trunc(c.Value));
            free -= c.Size;
            break;
        case ssPercent:
            total += c.Value;
            if (total > 100) c.Value -= total - 100, total = 100;
            ++percentCount;
            break;
        case ssAuto:
            c.Size = autoSize(int(i));
            free -= c.Size;
            break;
        }
    }
    int rest = free;
    int lastPercent = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        TCellItem& c = lines[i];
        if (c.SizeStyle == ssPercent) {
            c.Size = int(std::trunc(free * c.Value / 100));
            rest -= c.Size;
            lastPercent = int(i);
        }
        if (i + 1 == lines.size() && rest > 0) {
            if (percentCount > 0 && total < 100) lines[lastPercent].Value += 100 - total;
            c.Size += rest;
        }
    }
}

}  // namespace

TMorvGridLayout::TMorvGridLayout() {
    AddRow(ssPercent, 50);
    AddRow(ssPercent, 50);
    AddColumn(ssPercent, 50);
    AddColumn(ssPercent, 50);
}

void TMorvGridLayout::SetValue(TCellItem& c, double value) {
    if (c.Value == value) return;
    if (c.SizeStyle == ssAbsolute) {
        c.Size = int(std::trunc(value));
        c.Value = c.Size;
    } else {
        c.Value = value;
    }
}

void TMorvGridLayout::AddRow(TSizeStyle style, double value) {
    rows_.push_back({style, 0});
    SetValue(rows_.back(), value);
    dirty_ = true;
}

void TMorvGridLayout::AddColumn(TSizeStyle style, double value) {
    cols_.push_back({style, 0});
    SetValue(cols_.back(), value);
    dirty_ = true;
}

void TMorvGridLayout::SetRowStyle(int i, TSizeStyle style) { rows_.at(i).SizeStyle = style, dirty_ = true; }
void TMorvGridLayout::SetColumnStyle(int i, TSizeStyle style) { cols_.at(i).SizeStyle = style, dirty_ = true; }
void TMorvGridLayout::SetRowValue(int i, double value) { SetValue(rows_.at(i), value), dirty_ = true; }
void TMorvGridLayout::SetColumnValue(int i, double value) { SetValue(cols_.at(i), value), dirty_ = true; }

void TMorvGridLayout::DeleteRow(int i) {
    if (!RowHoldsNoControl(i)) throw EGridPanelException("Cannot delete a row that contains controls");
    rows_.erase(rows_.begin() + i);
    // The controls below keep their places in the table.
    for (TControlItem& c : items_)
        if (c.Row > i) --c.Row;
    dirty_ = true;
}

void TMorvGridLayout::DeleteColumn(int i) {
    if (!ColumnHoldsNoControl(i)) throw EGridPanelException("Cannot delete a column that contains controls");
    cols_.erase(cols_.begin() + i);
    for (TControlItem& c : items_)
        if (c.Column > i) --c.Column;
    dirty_ = true;
}

void TMorvGridLayout::SetGridSpace(int v) {
    if (v != gridSpace_) gridSpace_ = v, dirty_ = true;
}

void TMorvGridLayout::FlowCell(int index, int& column, int& row) const {
    if (expand_ == emAddRows) {
        row = index / ColumnCount();
        column = index % ColumnCount();
    } else {
        column = index / RowCount();
        row = index % RowCount();
    }
}

bool TMorvGridLayout::ColumnHoldsNoControl(int index) const {
    if (index < 0 || index >= ColumnCount()) RaiseIndex("Column", index);
    return std::none_of(items_.begin(), items_.end(), [&](const TControlItem& c) {
        return c.Control && index >= c.Column && index < c.Column + c.ColumnSpan;
    });
}

bool TMorvGridLayout::RowHoldsNoControl(int index) const {
    if (index < 0 || index >= RowCount()) RaiseIndex("Row", index);
    return std::none_of(items_.begin(), items_.end(), [&](const TControlItem& c) {
        return c.Control && index >= c.Row && index < c.Row + c.RowSpan;
    });
}

int TMorvGridLayout::ItemAtCell(int column, int row) const {
    for (size_t i = 0; i < items_.size(); ++i) {
        const TControlItem& c = items_[i];
        if (column >= c.Column && column < c.Column + c.ColumnSpan && row >= c.Row && row < c.Row + c.RowSpan)
            return int(i);
    }
    return -1;
}

void* TMorvGridLayout::ControlAtCell(int column, int row) const {
    int i = ItemAtCell(column, row);
    return i < 0 ? nullptr : items_[i].Control;
}

int TMorvGridLayout::FindControlItem(const void* control) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].Control == control) return int(i);
    return -1;
}

void TMorvGridLayout::RegisterControl(void* control, int column, int row) {
    if (FindControlItem(control) >= 0) return;
    TControlItem item;
    item.Control = control;
    PlaceNewItem(item, column, row);
    items_.push_back(item);
    dirty_ = true;
}

void TMorvGridLayout::UnregisterControl(const void* control) {
    for (int i = ItemCount() - 1; i >= 0; --i)
        if (items_[i].Control == control) {
            items_.erase(items_.begin() + i);
            dirty_ = true;
            return;
        }
}

void TMorvGridLayout::AppendAutoColumn() {
    cols_.push_back({ssAuto, 0, 0, true});
    dirty_ = true;
}

void TMorvGridLayout::AppendAutoRow() {
    rows_.push_back({ssAuto, 0, 0, true});
    dirty_ = true;
}

void TMorvGridLayout::DropEmptyAutoColumns() {
    while (!cols_.empty() && cols_.back().AutoAdded && ColumnHoldsNoControl(ColumnCount() - 1)) cols_.pop_back();
}

void TMorvGridLayout::DropEmptyAutoRows() {
    while (!rows_.empty() && rows_.back().AutoAdded && RowHoldsNoControl(RowCount() - 1)) rows_.pop_back();
}

void TMorvGridLayout::PlaceNewItem(TControlItem& item, int column, int row) {
    item.Column = item.Row = -1;
    for (;;) {
        if (column >= 0 && column < ColumnCount() && row < 0) {
            for (int r = 0; r < RowCount() && item.Row < 0; ++r)
                if (CellFree(column, r)) item.Column = column, item.Row = r;
            if (item.Row < 0) column = -1;
        } else if (row >= 0 && row < RowCount() && column < 0) {
            for (int c = 0; c < ColumnCount() && item.Column < 0; ++c)
                if (CellFree(c, row)) item.Column = c, item.Row = row;
            if (item.Column < 0) row = -1;
        } else if (column >= 0 && row >= 0 && column < ColumnCount() && row < RowCount() && CellFree(column, row)) {
            item.Column = column, item.Row = row;
        } else {
            column = row = -1;
        }
        if (item.Column >= 0) return;
        if (column < 0 && row < 0) {
            for (int r = 0; r < RowCount() && item.Row < 0; ++r)
                for (int c = 0; c < ColumnCount() && item.Row < 0; ++c)
                    if (CellFree(c, r)) item.Column = c, item.Row = r;
            if (item.Column >= 0) return;
            if (expand_ == emFixedSize) throw EGridPanelException(kFixedSize);
            if (expand_ == emAddColumns)
                AppendAutoColumn();
            else
                AppendAutoRow();
        }
    }
}

void TMorvGridLayout::Relocate(int index, int column, int row, bool swap, bool pushed) {
    TControlItem& item = items_.at(index);
    if (item.Column == column && item.Row == row) return;
    if (swap) {
        int other = ItemAtCell(column, row);
        if (other >= 0 && other != index) Relocate(other, item.Column, item.Row, false, false);
    }
    item.Column = column, item.Row = row;
    if (pushed)
        ++item.PushCount;
    else if (item.PushCount > 0)
        --item.PushCount;
    dirty_ = true;
}

void TMorvGridLayout::SetColumn(int index, int column) {
    if (items_.at(index).Column == column) return;
    if (column < 0 || column >= ColumnCount()) RaiseIndex("Column", column);
    Relocate(index, column, items_[index].Row, true, false);
}

void TMorvGridLayout::SetRow(int index, int row) {
    if (items_.at(index).Row == row) return;
    if (row < 0 || row >= RowCount()) RaiseIndex("Row", row);
    Relocate(index, items_[index].Column, row, true, false);
}

bool TMorvGridLayout::Overlaps(const TControlItem& a, const TControlItem& b) const {
    return a.Column < b.Column + b.ColumnSpan && b.Column < a.Column + a.ColumnSpan && a.Row < b.Row + b.RowSpan &&
           b.Row < a.Row + a.RowSpan;
}

void TMorvGridLayout::SetColumnSpan(int index, int span) {
    if (span <= 0) throw EGridPanelException(QStringLiteral("'%1' is not a valid span").arg(span).toStdString());
    int old = items_.at(index).ColumnSpan;
    if (span == old) return;
    if (span > old)
        GrowSpan(index, old, span, true);
    else
        ShrinkSpan(index, old, span, true);
}

void TMorvGridLayout::SetRowSpan(int index, int span) {
    if (span <= 0) throw EGridPanelException(QStringLiteral("'%1' is not a valid span").arg(span).toStdString());
    int old = items_.at(index).RowSpan;
    if (span == old) return;
    if (span > old)
        GrowSpan(index, old, span, false);
    else
        ShrinkSpan(index, old, span, false);
}

// A growing span takes the free cells after it; what stands in its way is
// pushed along the line (and what that meets, in turn), the table growing
// when the line runs out. In flow order a control in the way moves to the
// next free cell after the grown block. A failure leaves everything as it
// was.
void TMorvGridLayout::GrowSpan(int index, int oldSpan, int newSpan, bool columns) {
    const auto savedRows = rows_, savedCols = cols_;
    const auto savedItems = items_;
    const bool alongLine = columns ? expand_ != emAddRows : expand_ != emAddColumns;
    auto lineCount = [&] { return columns ? ColumnCount() : RowCount(); };
    auto grow = [&](int need) {
        for (; need > 0; --need) {
            if (expand_ == emFixedSize) throw EGridPanelException(kFixedSize);
            columns ? AppendAutoColumn() : AppendAutoRow();
        }
    };
    try {
        TControlItem& it = items_.at(index);
        if (!alongLine && Start(it, columns) + newSpan > lineCount()) return;  // does not fit the line width
        if (alongLine) grow(Start(it, columns) + newSpan - lineCount());
        (columns ? it.ColumnSpan : it.RowSpan) = newSpan;
        (void)oldSpan;
        if (alongLine) {
            std::vector<int> moved{index};
            while (!moved.empty()) {
                int m = moved.back();
                moved.pop_back();
                for (int j = 0; j < ItemCount(); ++j) {
                    if (j == m || !Overlaps(items_[m], items_[j])) continue;
                    int to = Start(items_[m], columns) + Span(items_[m], columns);
                    grow(to + Span(items_[j], columns) - lineCount());
                    Relocate(j, columns ? to : items_[j].Column, columns ? items_[j].Row : to, false, true);
                    moved.push_back(j);
                }
            }
        } else {
            const TControlItem& grown = items_[index];
            for (int j = 0; j < ItemCount(); ++j) {
                if (j == index || !Overlaps(grown, items_[j])) continue;
                int flow = expand_ == emAddRows ? FlowIndexRowMajor(grown.Column, grown.Row)
                                                : FlowIndexColumnMajor(grown.Column, grown.Row);
                int c = -1, r = -1;
                for (;;) {
                    for (int f = flow + 1; f < GridCellCount() && c < 0; ++f) {
                        int fc, fr;
                        FlowCell(f, fc, fr);
                        if (CellFree(fc, fr)) c = fc, r = fr;
                    }
                    if (c >= 0) break;
                    // Flow order never runs with a fixed size: the table
                    // grows by the expand style.
                    expand_ == emAddRows ? AppendAutoRow() : AppendAutoColumn();
                }
                Relocate(j, c, r, false, true);
            }
        }
        dirty_ = true;
    } catch (...) {
        rows_ = savedRows, cols_ = savedCols, items_ = savedItems;
        throw;
    }
}

// The span shrinks first; controls it had pushed move back while they
// were pushed; then the empty rows or columns the table added go again.
void TMorvGridLayout::ShrinkSpan(int index, int oldSpan, int newSpan, bool columns) {
    TControlItem& it = items_.at(index);
    (columns ? it.ColumnSpan : it.RowSpan) = newSpan;
    const int k = oldSpan - newSpan;
    const int end = Start(it, columns) + oldSpan;
    std::vector<int> after;
    for (int j = 0; j < ItemCount(); ++j) {
        const TControlItem& o = items_[j];
        bool sameLine = columns ? (o.Row < it.Row + it.RowSpan && it.Row < o.Row + o.RowSpan)
                                : (o.Column < it.Column + it.ColumnSpan && it.Column < o.Column + o.ColumnSpan);
        if (j != index && sameLine && Start(o, columns) >= end) after.push_back(j);
    }
    std::sort(after.begin(), after.end(), [&](int a, int b) { return Start(items_[a], columns) < Start(items_[b], columns); });
    for (int j : after) {
        if (!items_[j].IsPushed()) break;
        TControlItem moved = items_[j];
        (columns ? moved.Column : moved.Row) -= k;
        bool clash = false;
        for (int o = 0; o < ItemCount() && !clash; ++o) clash = o != j && Overlaps(moved, items_[o]);
        if (clash) break;
        Relocate(j, moved.Column, moved.Row, false, false);
    }
    DropEmptyAutoColumns();
    DropEmptyAutoRows();
    dirty_ = true;
}

void TMorvGridLayout::RecalcCellSizes(const TRect& rect, const InfoFn& info, const TRect& padding) {
    auto autoSize = [&](bool columns, int line) {
        int size = 0;
        for (const TControlItem& c : items_) {
            if (!c.Control || Start(c, columns) != line) continue;
            TCellControlInfo ci = info(c.Control);
            int s = columns ? ci.Width : ci.Height;
            if (ci.Extended) s += columns ? padding.Left + padding.Right : padding.Top + padding.Bottom;
            size = std::max(size, s);
        }
        return size;
    };
    SizeLines(cols_, rect.Width(), gridSpace_, [&](int i) { return autoSize(true, i); });
    SizeLines(rows_, rect.Height(), gridSpace_, [&](int i) { return autoSize(false, i); });
    dirty_ = false;
}

template <class F>
void TMorvGridLayout::ForEachCell(const TRect& rect, F f) const {
    int top = rect.Top;
    for (int r = 0; r < RowCount(); ++r) {
        int left = rect.Left;
        const int bottom = top + rows_[r].Size;
        for (int c = 0; c < ColumnCount(); ++c) {
            TRect cell{left, top, left + cols_[c].Size, bottom};
            f(c, r, cell);
            left = cell.Right + gridSpace_;
        }
        top = bottom + gridSpace_;
    }
}

std::vector<TMorvGridLayout::TPlacement> TMorvGridLayout::ArrangeCells(const TRect& rect, const InfoFn& info) const {
    std::vector<TPlacement> out;
    ForEachCell(rect, [&](int c, int r, TRect cell) {
        int i = ItemAtCell(c, r);
        if (i < 0) return;
        const TControlItem& it = items_[i];
        if (!it.Control || it.Column != c || it.Row != r) return;
        for (int k = c + 1; k < std::min(ColumnCount(), c + it.ColumnSpan); ++k) cell.Right += cols_[k].Size;
        for (int k = r + 1; k < std::min(RowCount(), r + it.RowSpan); ++k) cell.Bottom += rows_[k].Size;
        out.push_back({it.Control, cell, PlaceInCell(info(it.Control), cell)});
    });
    return out;
}

TRect TMorvGridLayout::PlaceInCell(const TCellControlInfo& c, const TRect& cell) {
    switch (c.Align) {
    case alClient: return cell;
    case alTop: return {cell.Left, cell.Top, cell.Right, cell.Top + c.Height};
    case alBottom: return {cell.Left, cell.Bottom - c.Height, cell.Right, cell.Bottom};
    case alLeft: return {cell.Left, cell.Top, cell.Left + c.Width, cell.Bottom};
    case alRight: return {cell.Right - c.Width, cell.Top, cell.Right, cell.Bottom};
    case alCustom:  // a cell has no custom-position hook: placed by the anchors
    case alNone: break;
    }
    auto place = [](bool start, bool end, int lo, int hi, int size, int& pos, int& len) {
        if (start && !end)
            pos = lo;
        else if (end && !start)
            pos = std::max(lo, hi - size);
        else
            pos = std::max(lo, lo + (hi - lo - size) / 2);
        len = std::min(hi - lo, size);
    };
    int x, w, y, h;
    place(c.Anchors & akLeft, c.Anchors & akRight, cell.Left, cell.Right, c.Width, x, w);
    place(c.Anchors & akTop, c.Anchors & akBottom, cell.Top, cell.Bottom, c.Height, y, h);
    return {x, y, x + w, y + h};
}

std::vector<TMorvGridLayout::TFreeCell> TMorvGridLayout::FreeCells(const TRect& rect) const {
    std::vector<TFreeCell> out;
    ForEachCell(rect, [&](int c, int r, const TRect& cell) {
        int i = ItemAtCell(c, r);
        bool origin = i >= 0 && items_[i].Control && items_[i].Column == c && items_[i].Row == r;
        if (!origin) out.push_back({c, r, cell});
    });
    return out;
}

std::vector<int> TMorvGridLayout::VerticalLines(const TRect& rect) const {
    std::vector<int> out;
    int sum = 0;
    for (int i = 0; i + 1 < ColumnCount(); ++i) {
        sum += cols_[i].Size;
        out.push_back(rect.Left + sum + i * gridSpace_ + gridSpace_ / 2);
    }
    return out;
}

std::vector<int> TMorvGridLayout::HorizontalLines(const TRect& rect) const {
    std::vector<int> out;
    int sum = 0;
    for (int i = 0; i + 1 < RowCount(); ++i) {
        sum += rows_[i].Size;
        out.push_back(rect.Top + sum + i * gridSpace_ + gridSpace_ / 2);
    }
    return out;
}

}  // namespace kv
