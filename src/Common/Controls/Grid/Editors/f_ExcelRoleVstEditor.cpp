#include "f_ExcelRoleVstEditor.h"

#include "ARUEdit.h"
#include "f_VstEditor.h"
#include "f_frmVST.h"

namespace kv {

TExcelRoleVstEditLink::TExcelRoleVstEditLink(uint8_t kind, uint8_t inputKind, const QString& choices, int maxLength,
                                             int decimals)
    : kind_(kind), inputKind_(inputKind), choices_(choices), maxLength_(maxLength), decimals_(decimals) {}

bool TExcelRoleVstEditLink::PrepareEdit(TVSTTree* tree, const QModelIndex& index) {
    Bind(tree, index);
    SetControl(nullptr);
    if (kind_ == 0) {
        auto* edit = new TARUEdit(tree->viewport());
        edit->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
        edit->SetTabOnEnter(false);
        if (inputKind_ == 1 || inputKind_ == 2) {
            edit->SetInputStyle(ISNumber);
            edit->SetDecimalLength(inputKind_ == 1 ? decimals_ : 0);
        }
        if (maxLength_ > 0) edit->setMaxLength(maxLength_);
        edit->setText(CellText());
        edit->hide();
        edit->installEventFilter(this);
        SetControl(edit);
        return true;
    }
    if (kind_ == 1) {
        QWidget* date = NewCellDateEditor(tree->viewport(), ekDateEdit, CellText());
        date->installEventFilter(this);
        SetControl(date);
        return true;
    }
    return false;  // 2, the search box, is not built yet; others are no editors
}

bool TExcelRoleVstEditLink::BeginEdit() { return TVSTEditLink::BeginEdit(); }

bool TExcelRoleVstEditLink::EndEdit() {
    if (!Index().isValid()) return false;
    const QString text = kind_ == 1 ? CellDateEditorText(Control())
                                    : (qobject_cast<QLineEdit*>(Control()) ? qobject_cast<QLineEdit*>(Control())->text()
                                                                           : QString());
    if (cellEdit_) {
        if (!cellEdit_(Index(), Index().column(), text, selectedIndex_)) return false;
    } else {
        WriteCellText(text);
    }
    MarkEnded();
    if (Control()) Control()->hide();
    if (Tree()) Tree()->setFocus();
    return true;
}

}  // namespace kv
