#include "f_TaxCellEditLink.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "ARUEdit.h"
#include "f_VstGridView.h"
#include "f_frmVST.h"

namespace kv {

TTaxCellEditLink::TTaxCellEditLink(TVSTGridViewer& grid, TCellEditRules& rules,
                                   std::function<void(IBusinessObject*)> doubleClick)
    : grid_(grid), rules_(rules), doubleClick_(std::move(doubleClick)) {}

TTaxCellEditLink::TTaxCellEditLink(TVSTGridViewer& grid, std::unique_ptr<TCellEditRules> rules,
                                   std::function<void(IBusinessObject*)> doubleClick)
    : grid_(grid), owned_(std::move(rules)), rules_(*owned_), doubleClick_(std::move(doubleClick)) {}

std::string TTaxCellEditLink::Caption() const {
    TVSTColumn* c = grid_.Columns().GetItem(Index().column());
    return c ? c->Caption : std::string();
}

bool TTaxCellEditLink::PrepareEdit(TVSTTree* tree, const QModelIndex& index) {
    Bind(tree, index);
    row_ = grid_.ItemOf(index);
    TCellEditRules::TCell cell;
    if (!row_ || !rules_.PrepareCell(row_, Caption(), cell)) return false;
    auto* edit = new TARUEdit(tree->viewport());
    edit_ = edit;
    edit_->setObjectName("TaxBaseCellEdit");
    edit_->setFont(tree->font());
    edit_->setReadOnly(cell.ReadOnly);
    edit_->hide();
    if (cell.Styled) {
        edit->SetInputStyle(cell.Style);
        edit->SetDecimalLength(cell.Decimals);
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
        if (!rules_.End(row_, Caption(), original_.toStdString(), edit_->text().toStdString())) {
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
        IPtr<IColumnInfo> info = rules_.ColumnOf(c->Caption);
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
