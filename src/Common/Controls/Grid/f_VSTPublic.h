// Sets a grid up in one call: the standard look of the product for any
// tree, and the grid's columns from a column layout, either built by a
// business module (IColumnInfos) or read from the layout file
// "<ColumnInfoPath><name>.dat" that the installation keeps sealed.
// None of these builds the header: the view calls BuildColumns afterwards.
#pragma once

#include <functional>

#include "f_VstGridView.h"

class QTreeView;

namespace kv {

struct IColumnInfo;
struct IColumnInfos;

// Called once per added column: (description, new column, its index).
using TVstColumnCallback = std::function<void(IColumnInfo*, TVSTColumn*, int)>;

class TVstUtils {
public:
    // Look 4, the default value reader, the footer, no sorting, check boxes
    // with the select-all box; raises "InitVst参数对象未初始化。" without a grid.
    static void InitVst(TVSTGridViewer* grid, bool checkBoxes, bool footer);
    // The standard look of any tree; a row height of 0 is the standard 40.
    static void InitVstStyle(QTreeView* tree, int rowHeight = 0);
    // Nothing when the file is missing or cannot be read (the list logs why).
    static void InitVstHeaderFromFile(TVSTGridViewer* grid, const std::string& layoutName,
                                      const TVstColumnCallback& callback = {}, bool noLeadingColumn = false);
    // Replaces the grid's columns: the 30-pixel fixed leading column unless
    // asked not to, then every description that is visible or exported.
    static void InitVstHeader(TVSTGridViewer* grid, IColumnInfos* infos, const TVstColumnCallback& callback = {},
                              bool noLeadingColumn = false);
    static TVSTColumn* AddColumn(TVSTGridViewer* grid, IColumnInfo* info);
    // Fixes the leading run of the person's columns (工号, 姓名, 中文名,
    // 证件类型, 证件号码, after the check column), so a list scrolled
    // sideways still says whose each row is; before BuildColumns.
    static void FixPersonColumns(TVSTGridViewer* grid);
    // The layout file of a name in the module's column-layout folder.
    static std::string LayoutFileName(const std::string& layoutName);
};

// The alignment, sort type and data kind of a layout's column type.
struct TColumnTypeLook {
    uint8_t Alignment, SortType, DataKind;
};
TColumnTypeLook ColumnTypeLook(int columnType);

}  // namespace kv
