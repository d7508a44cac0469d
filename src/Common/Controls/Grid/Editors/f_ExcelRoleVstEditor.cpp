#include "f_ExcelRoleVstEditor.h"

#include "ARUComboBox.h"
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
    if (kind_ == 2) {
        // The fixed choices (one a line) in a drop-down; choosing one ends the edit.
        auto* box = new TARUComboBox(tree->viewport());
        box->addItems(choices_.split('\n', Qt::SkipEmptyParts));
        box->setEditable(inputKind_ != 3);
        const int current = box->findText(CellText());
        box->setCurrentIndex(current < 0 ? 0 : current);
        QObject::connect(box, &QComboBox::activated, this, [this] {
            if (Finish && !Ended()) Finish(true);
        });
        box->hide();
        box->installEventFilter(this);
        SetControl(box);
        return true;
    }
    return false;  // other kinds are no editors
}

bool TExcelRoleVstEditLink::BeginEdit() { return TVSTEditLink::BeginEdit(); }

bool TExcelRoleVstEditLink::EndEdit() {
    if (!Index().isValid()) return false;
    QString text;
    if (kind_ == 1) {
        text = CellDateEditorText(Control());
    } else if (auto* box = qobject_cast<QComboBox*>(Control())) {
        text = box->currentText();
        selectedIndex_ = box->currentIndex();
    } else if (auto* edit = qobject_cast<QLineEdit*>(Control())) {
        text = edit->text();
    }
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
