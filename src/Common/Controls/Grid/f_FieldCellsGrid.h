// A grid of a record's lines whose columns carry their layout's field
// names: the field of a column, and the grid's cell events bound to a
// logic that answers by row and field (Cell, CellColor, CanEdit,
// NewEditLink, MarkChanged); the edit links write the lines themselves.
#pragma once

#include <memory>
#include <string>

#include "f_VSTPublic.h"
#include "f_VstGridView.h"
#include "morvCommon.h"

namespace kv {

inline std::string FieldOfColumn(TVSTGridViewer& grid, int column) {
    TVSTColumn* c = column >= 0 && column < grid.Columns().Count() ? grid.Columns().GetItem(column) : nullptr;
    return c ? c->FieldName : std::string();
}

// rowOf(item): the logic's row of a grid item, -1 for none.
template <class Logic, class RowOf>
void BindFieldCells(TVSTGridViewer& grid, Logic& logic, RowOf rowOf) {
    TVSTEvents& ev = grid.Events();
    TVSTGridViewer* g = &grid;
    ev.OnGetText = [g, &logic, rowOf](TVSTItem, TVSTItem item, int, int column, std::string& text) {
        text = logic.Cell(rowOf(item), FieldOfColumn(*g, column));
    };
    ev.OnPaintText = [g, &logic, rowOf](TVSTItem item, int column, QStyleOptionViewItem& option) {
        if (const TColor c = logic.CellColor(rowOf(item), FieldOfColumn(*g, column)))
            option.palette.setColor(QPalette::Text, ToQColor(c));
    };
    ev.OnEditing = [g, &logic](TVSTItem, int column, bool& allowed) { allowed = logic.CanEdit(FieldOfColumn(*g, column)); };
    ev.OnCreateEditor = [g, &logic, rowOf](TVSTItem item, int column, std::unique_ptr<TVSTEditLink>& link) {
        link = logic.NewEditLink(rowOf(item), FieldOfColumn(*g, column));
    };
    ev.OnNewText = [&logic](TVSTItem, int, const std::string&) { logic.MarkChanged(); };
}

}  // namespace kv
