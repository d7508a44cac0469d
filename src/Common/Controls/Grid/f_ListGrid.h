// The list grids of the views over business objects, built from a table
// of columns: check boxes, never sorted, the footer's sums when asked. The
// payment views give every column; the preferential filings' lists add
// their own descriptions' columns to a grid made without.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>

#include "f_VstGridView.h"

class QWidget;

namespace kv {

// A column: caption, field, width, alignment, the footer's sum and its
// format. One without caption and field is the fixed check column.
struct TGridColumn {
    const char* Caption;
    const char* Field;
    int Width;
    uint8_t Alignment = vaLeft;
    uint8_t SumType = smNone;
    const char* Format = "";
};

struct TListGridLook {
    bool Footer = false;        // the footer made, its sums shown
    bool FooterHidden = false;  // the footer made but not shown
    bool SelectAll = false;     // the header's box that ticks every row
    bool Editable = true;
};

// The grid filling the panel, its columns those of the table (none: the
// view adds its own).
std::unique_ptr<TVSTGridViewer> NewListGrid(QWidget* panel, const TListGridLook& look,
                                            std::span<const TGridColumn> columns = {});
inline std::unique_ptr<TVSTGridViewer> NewListGrid(QWidget* panel, const TListGridLook& look,
                                                   std::initializer_list<TGridColumn> columns) {
    return NewListGrid(panel, look, std::span<const TGridColumn>(columns.begin(), columns.size()));
}

}  // namespace kv
