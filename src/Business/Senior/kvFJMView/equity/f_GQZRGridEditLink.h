// The cell editor of the equity-transfer detail grid: an edit (text, or a
// number with the column's decimals and length), a date, a search box over
// its lines, or a drop-down list. The text goes to the view's cell writer,
// which may refuse it: the editor then stays open.
#pragma once

#include <functional>
#include <string>

#include "f_VstColumns.h"
#include "f_VstEditor.h"

namespace kv {

class TGQZRGridEditLink : public TPropertyEditLink {
    Q_OBJECT
public:
    enum TKind : uint8_t { kEdit = 0, kDate = 1, kSearch = 2, kList = 3 };
    // (row item, column, text): false refuses the text.
    using TCellWriter = std::function<bool(TVSTItem item, int column, const std::string& text)>;

    // subKind of an edit: 1 a number with decimals, 2 a whole number, else text.
    TGQZRGridEditLink(uint8_t kind, std::string items, int decimals, int maxLength, uint8_t subKind,
                      TCellWriter onSetCellValue);

    bool PrepareEdit(TVSTTree* tree, const QModelIndex& index) override;
    bool EndEdit() override;

private:
    static uint8_t EditorKind(uint8_t kind, uint8_t subKind);

    QStringList items_;
    int decimals_, maxLength_;
    uint8_t subKind_;
    TCellWriter onSetCellValue_;
};

}  // namespace kv
