// The editor of the column-role grid of the Excel import: a text or number
// edit with a maximum length (kind 0), or the kit's date edit (kind 1). The
// role grid hands each link the cell-edit callback it keeps for the edited
// row: it decides whether a new text is taken (false keeps the editor open
// with the refused text; true ends the edit, the callback keeping what it
// needs). Without a callback the text goes into the cell. Kind 2 is the
// kit's search box, over the choices (one a line) for input kind 3; leaving
// it or choosing ends the edit. Other kinds refuse.
#pragma once

#include "f_VstEditLink.h"

namespace kv {

class TExcelRoleVstEditLink : public TVSTEditLink {
    Q_OBJECT
public:
    // (row, column, text, index chosen in the search box) → take it
    using TCellEdit = std::function<bool(const QModelIndex&, int, const QString&, int)>;

    // inputKind for edits: 1 number with decimals, 2 whole number, else text.
    TExcelRoleVstEditLink(uint8_t kind, uint8_t inputKind, const QString& choices, int maxLength, int decimals);

    void SetCellEdit(TCellEdit f) { cellEdit_ = std::move(f); }
    int SelectedIndex() const { return selectedIndex_; }

    bool PrepareEdit(TVSTTree* tree, const QModelIndex& index) override;
    bool BeginEdit() override;
    bool EndEdit() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    uint8_t kind_, inputKind_;
    QString choices_, original_;
    int maxLength_, decimals_, selectedIndex_ = -1;
    TCellEdit cellEdit_;
};

}  // namespace kv
