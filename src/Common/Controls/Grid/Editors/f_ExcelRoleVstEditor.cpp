#include "f_ExcelRoleVstEditor.h"

#include "ARUEdit.h"
#include "f_IntelligentSearch.h"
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
    original_ = CellText();
    if (kind_ == 1) {
        TkvXPTrellisDateEdit* date = NewCellDateEditor(tree->viewport(), ekDateEdit, original_);
        date->EditControl()->installEventFilter(this);
        SetControl(date);
        return true;
    }
    if (kind_ == 2) {
        // The kit's search box; with input kind 3 over the fixed choices (one
        // a line). A choice is remembered by its index and ends the edit.
        auto* box = new TIntelligentSearch(tree->viewport());
        box->SetBorderColor(0xE5E5E5);
        if (inputKind_ == 3) {
            const QStringList lines = choices_.split('\n', Qt::SkipEmptyParts);
            for (int i = 0; i < lines.size(); ++i) box->AddItem(lines[i], reinterpret_cast<void*>(intptr_t(i) + 1));
        }
        box->SetText(original_);
        QObject::connect(box, &TIntelligentSearch::CompleteSelect, this, [this](void* data) {
            selectedIndex_ = int(reinterpret_cast<intptr_t>(data)) - 1;
            QMetaObject::invokeMethod(this, [this] {
                if (Finish && !Ended()) Finish(true);
            }, Qt::QueuedConnection);
        });
        box->hide();
        SetControl(box);
        return true;
    }
    return false;  // other kinds are no editors
}

bool TExcelRoleVstEditLink::BeginEdit() { return TVSTEditLink::BeginEdit(); }

bool TExcelRoleVstEditLink::eventFilter(QObject* watched, QEvent* e) {
    if (LeftCellDateEditor(qobject_cast<TkvXPTrellisDateEdit*>(Control()), watched, e)) {
        if (Finish && !Ended()) Finish(true);
        return false;
    }
    return TVSTEditLink::eventFilter(watched, e);
}

bool TExcelRoleVstEditLink::EndEdit() {
    if (!Index().isValid()) return false;
    QString text;
    if (kind_ == 1) {
        text = CellDateEditorText(qobject_cast<TkvXPTrellisDateEdit*>(Control()), ekDateEdit, original_);
    } else if (auto* box = qobject_cast<TIntelligentSearch*>(Control())) {
        text = box->Text();
    } else if (auto* edit = qobject_cast<QLineEdit*>(Control())) {
        text = edit->text();
    }
    if (cellEdit_) {
        if (!cellEdit_(Index(), Index().column(), text, selectedIndex_)) return false;
    } else {
        WriteCellText(text);
    }
    MarkEnded();
    HideControl();
    if (Tree()) Tree()->setFocus();
    return true;
}

}  // namespace kv
