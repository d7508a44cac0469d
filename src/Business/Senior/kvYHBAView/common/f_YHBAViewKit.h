// What the filing views of both kinds share around their grids: a white
// view, the grids' look, columns laid out from a column table, and the rows
// a logic class serves shown, kept alive while shown and mapped back to the
// logic's row numbers.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "f_ListGrid.h"
#include "f_VstGridView.h"

namespace kv {

void PaintWhite(QWidget* w);

// The look of both kinds' grids (the kit's list grids): every row ticked
// from the header, nothing edited in place, the footer hidden (made for the
// detail views).
inline TListGridLook YHBAGridLook(bool footer) {
    return {.Footer = footer, .FooterHidden = true, .SelectAll = true, .Editable = false};
}

// Alignment, sort type and display kind of a column description's type.
void SetYHBAColumnLook(TVSTColumn* column, int type);

// The check column, then one column a description (TDYBAColumn, TFQBAColumn).
template <class TColumns>
void BuildYHBAColumns(TVSTGridViewer& grid, const TColumns& columns) {
    grid.Columns().Clear();
    TVSTColumn* check = grid.Columns().Add();
    check->SetWidth(30);
    check->SetFixed(true);
    for (const auto& c : columns) {
        TVSTColumn* col = grid.Columns().Add();
        col->SetCaption(c.Caption);
        col->SetVisible(c.Visible);
        col->SetColumnKey(c.Tag);
        col->SetFieldName(c.FieldName);
        col->SetFixed(c.Fixed);
        col->SetWidth(c.Width);
        col->SetOptionFlag(c.Editable);
        SetYHBAColumnLook(col, c.ColumnType);
    }
    grid.BuildColumns();
}

// The rows of T a grid shows; the grid holds bare pointers, so the shown
// rows are kept here until the next showing.
template <class T>
class TYHBAShownRows {
public:
    // rowAt(i) for i below count, in the grid in that order.
    template <class TRowAt>
    void Show(TVSTGridViewer& grid, int count, TRowAt rowAt) {
        shown_.clear();
        rowOf_.clear();
        grid.BeginUpdate();
        grid.Items().clear();
        for (int i = 0; i < count; ++i) {
            shown_.push_back(rowAt(i));
            grid.Items().push_back(shown_.back().get());
            rowOf_[shown_.back().get()] = i;
        }
        grid.LoadData();
        grid.EndUpdate();
    }
    // The logic's row of a grid item; -1 for one not shown.
    int RowOf(TVSTItem item) const {
        const auto it = rowOf_.find(item);
        return it == rowOf_.end() ? -1 : it->second;
    }
    std::vector<int> RowsOf(const TVSTItemList& items) const {
        std::vector<int> rows;
        for (TVSTItem item : items)
            if (const int row = RowOf(item); row >= 0) rows.push_back(row);
        return rows;
    }
    int Count() const { return int(shown_.size()); }

private:
    std::vector<IPtr<T>> shown_;
    std::unordered_map<TVSTItem, int> rowOf_;
};

}  // namespace kv
