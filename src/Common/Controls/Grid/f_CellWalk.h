// The walk of the grids' cell editors: after Enter or Tab the next
// editable visible column of the row, else the first of the next row.
#pragma once

#include <string>
#include <vector>

namespace kv {

// A column of the grid as the walk sees it.
struct TCellWalkColumn {
    std::string Caption;
    bool Visible = true, Fixed = false, Editable = false;
};

// The cell after (row, column) that the walk edits: the next editable
// visible column with a caption right of it, else the first of the next
// row; false at the end.
bool NextEditableCell(const std::vector<TCellWalkColumn>& columns, int row, int column, int rows, int& nextRow,
                      int& nextColumn);

}  // namespace kv
