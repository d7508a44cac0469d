// The cell editor of the equity-transfer detail grid: an edit (text, or a
// number with the column's decimals and length), a date, a search box (over
// its lines, the document types, or the staff by name or by document
// number and name), or a drop-down list. The text, and the person a staff
// search box chose, go to the view's cell writer, which may refuse them:
// the editor then stays open.
#pragma once

#include <functional>
#include <string>

#include "f_TaxNsrIntf.h"
#include "f_VstColumns.h"
#include "f_VstEditor.h"

namespace kv {

class TGQZRGridEditLink : public TPropertyEditLink {
    Q_OBJECT
public:
    enum TKind : uint8_t { kEdit = 0, kDate = 1, kSearch = 2, kList = 3 };
    // What a search box offers: its lines, the document types' names, else
    // the staff, each as its name or as "document number[name]".
    enum TSearchKind : uint8_t { skLines = 0, skStaffByName = 4, skDocumentTypes = 5, skStaffByDocument = 6 };
    // (row item, column, text, the person a staff search box chose or nil):
    // false refuses the text.
    using TCellWriter = std::function<bool(TVSTItem item, int column, const std::string& text, INsrItem* selected)>;

    // subKind of an edit: 1 a number with decimals, 2 a whole number, else
    // text; of a search box: a TSearchKind.
    TGQZRGridEditLink(uint8_t kind, std::string items, int decimals, int maxLength, uint8_t subKind,
                      TCellWriter onSetCellValue);

    bool PrepareEdit(TVSTTree* tree, const QModelIndex& index) override;
    bool EndEdit() override;
    // The person chosen in a staff search box; nil before a choice.
    INsrItem* Selected() const { return selected_; }

private:
    static uint8_t EditorKind(uint8_t kind, uint8_t subKind);
    void FillSearch(QWidget* control);

    QStringList items_;
    int decimals_, maxLength_;
    uint8_t subKind_;
    TCellWriter onSetCellValue_;
    IPtr<INsrItems> staff_;  // keeps the search box's people alive
    INsrItem* selected_ = nullptr;
};

}  // namespace kv
