#include "f_TaxCellEditLink.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "ARUEdit.h"
#include "f_VstGridView.h"
#include "f_frmVST.h"

namespace kv {

TTaxCellEditLink::TTaxCellEditLink(TVSTGridViewer& grid, TTaxCellEditLogic& logic,
                                                     std::function<void(IBusinessObject*)> doubleClick)
    : grid_(grid), logic_(logic), doubleClick_(std::move(doubleClick)) {}

std::string TTaxCellEditLink::Caption() const {
    TVSTColumn* c = grid_.Columns().GetItem(Index().column());
    return c ? c->Caption : std::string();
}

bool TTaxCellEditLink::PrepareEdit(TVSTTree* tree, const QModelIndex& index) {
    Bind(tree, index);
    row_ = grid_.ItemOf(index);
    TTaxCellEditLogic::TInput input = TTaxCellEditLogic::Plain;
    bool readOnly = true;
    std::string prop;
    if (!row_ || !logic_.Prepare(Caption(), input, readOnly, prop)) return false;
    auto* edit = new TARUEdit(tree->viewport());
    edit_ = edit;
    edit_->setObjectName("TaxBaseCellEdit");
    edit_->setFont(tree->font());
    edit_->setReadOnly(readOnly);
    edit_->hide();
    if (input != TTaxCellEditLogic::Plain) {
        edit->SetInputStyle(ISNumber);
        edit->SetDecimalLength(input == TTaxCellEditLogic::Whole ? 0 : input == TTaxCellEditLogic::Price ? 4 : 2);
    }
    original_ = CellText();
    edit_->setText(original_);
    if (TVSTColumn* c = grid_.Columns().GetItem(index.column()))
        edit_->setAlignment(c->Alignment == vaRight ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    edit_->installEventFilter(this);
    SetControl(edit_);
    return true;
}

bool TTaxCellEditLink::EndEdit() {
    if (!edit_) return true;
    try {
        if (!logic_.End(row_, Caption(), original_.toStdString(), edit_->text().toStdString())) {
            edit_->show();
            edit_->setFocus();
            if (Tree()) Tree()->viewport()->update();
            return false;
        }
    } catch (const std::exception& e) {
        LogError(std::string("[TPropertyEditLink_TaxBase.EndEdit]") + e.what());
    }
    MarkEnded();
    edit_->hide();
    if (Tree()) {
        Tree()->viewport()->update();
        Tree()->setFocus();
    }
    return true;
}

bool TTaxCellEditLink::eventFilter(QObject* watched, QEvent* e) {
    if (watched == edit_ && e->type() == QEvent::MouseButtonDblClick) {
        if (doubleClick_) doubleClick_(row_);
        return true;
    }
    if (watched == edit_ && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
            if (!EndEdit()) return true;
            if (Finish) Finish(true);
            EditNext();
            return true;
        }
    }
    return TVSTEditLink::eventFilter(watched, e);
}

void TTaxCellEditLink::EditNext() {
    TVSTTree* tree = Tree();
    if (!tree) return;
    std::vector<TCellWalkColumn> columns;
    for (int i = 0; i < grid_.Columns().Count(); ++i) {
        TVSTColumn* c = grid_.Columns().GetItem(i);
        IPtr<IColumnInfo> info = logic_.ColumnOf(c->Caption);
        columns.push_back({c->Caption, c->Visible, c->Fixed, info && info->GetEnable()});
    }
    const QModelIndex at = Index();
    int row = 0, column = 0;
    if (!NextEditableCell(columns, at.row(), at.column(), tree->model()->rowCount(), row, column)) return;
    const QModelIndex next = tree->model()->index(row, column);
    // After the delegate has closed this editor.
    QTimer::singleShot(0, tree, [tree, next] {
        if (!next.isValid()) return;
        tree->selectionModel()->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        tree->scrollTo(next);
        tree->edit(next);
    });
}

}  // namespace kv
