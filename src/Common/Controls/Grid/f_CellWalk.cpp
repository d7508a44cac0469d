#include "f_CellWalk.h"

namespace kv {

bool NextEditableCell(const std::vector<TCellWalkColumn>& columns, int row, int column, int rows, int& nextRow,
                      int& nextColumn) {
    const auto first = [&](int from) {
        for (int c = from; c < int(columns.size()); ++c)
            if (columns[size_t(c)].Visible && columns[size_t(c)].Editable && !columns[size_t(c)].Caption.empty())
                return c;
        return -1;
    };
    if (const int c = first(column + 1); c >= 0) {
        nextRow = row, nextColumn = c;
        return true;
    }
    if (row + 1 >= rows) return false;
    const int c = first(0);
    if (c < 0) return false;
    nextRow = row + 1, nextColumn = c;
    return true;
}

}  // namespace kv
