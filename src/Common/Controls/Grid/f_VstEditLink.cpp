#include "f_VstEditLink.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>

#include "f_frmVST.h"

namespace kv {

namespace {

// A control hidden while it holds the focus hands it on to the form's next
// control (a search box there opens its drop-down): the grid takes it
// instead. A window the system has not activated takes no focus: the
// control lets it go.
void GiveFocusToGrid(QWidget* control, QWidget* grid) {
    QWidget* focus = QApplication::focusWidget();
    if (!control || !grid || !focus || !(focus == control || control->isAncestorOf(focus))) return;
    grid->setFocus(Qt::OtherFocusReason);
    if (QApplication::focusWidget() == focus) focus->clearFocus();
}

}  // namespace

// ---- link ----------------------------------------------------------------------

TVSTEditLink::~TVSTEditLink() = default;

void TVSTEditLink::Bind(TVSTTree* tree, const QModelIndex& index) {
    tree_ = tree;
    index_ = index;
    ended_ = false;
}

void TVSTEditLink::SetControl(QWidget* control) {
    if (control_ && control_ != control) control_->deleteLater();
    control_ = control;
}

// The view's commit takes the delegate off the control while it runs, so
// the delegate never sees this hiding: the grid takes the focus first.
void TVSTEditLink::HideControl() {
    if (!control_) return;
    if (tree_ && tree_->isVisible()) GiveFocusToGrid(control_, tree_);
    control_->hide();
}

bool TVSTEditLink::BeginEdit() {
    if (!control_) return false;
    control_->show();
    control_->setFocus();
    return true;
}

bool TVSTEditLink::CancelEdit() {
    ended_ = true;  // before hiding: the focus leaving must not end the edit again
    if (control_) control_->hide();
    return true;
}

QRect TVSTEditLink::GetBounds() const { return control_ ? control_->geometry() : QRect(); }

void TVSTEditLink::SetBounds(QRect rect) {
    if (!control_ || !tree_) return;
    const QHeaderView* h = tree_->header();
    const int left = h->sectionViewportPosition(index_.column());
    rect.setLeft(left);
    rect.setRight(left + h->sectionSize(index_.column()) - 1);
    control_->setGeometry(rect);
}

QString TVSTEditLink::CellText() const { return index_.isValid() ? index_.data(Qt::DisplayRole).toString() : QString(); }

void TVSTEditLink::WriteCellText(const QString& text) {
    if (!index_.isValid()) return;
    if (QAbstractItemModel* model = const_cast<QAbstractItemModel*>(index_.model()))
        model->setData(index_, text, Qt::EditRole);
}

bool TVSTEditLink::EditKeyDown(QKeyEvent* e, bool tabEnds) {
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (e->key()) {
        case Qt::Key_Tab:
            if (!tabEnds) return false;
            [[fallthrough]];
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (Finish) Finish(true);
            return true;
        case Qt::Key_Escape:
            if (Finish) Finish(false);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // With a modifier the key stays in the control and goes no further.
            if (mods != Qt::NoModifier || !tree_) return true;
            QCoreApplication::postEvent(tree_, new QKeyEvent(QEvent::KeyPress, e->key(), Qt::NoModifier));
            return true;
        default: return false;
    }
}

bool TVSTEditLink::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && EditKeyDown(static_cast<QKeyEvent*>(e))) return true;
    return QObject::eventFilter(watched, e);
}

// ---- delegate -----------------------------------------------------------------

TVSTEditDelegate::TVSTEditDelegate(TVSTTree* tree, QObject* parent) : QStyledItemDelegate(parent), tree_(tree) {}

QWidget* TVSTEditDelegate::createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex& index) const {
    if (!factory_) return nullptr;
    std::unique_ptr<TVSTEditLink> link = factory_(index);
    if (!link || !link->PrepareEdit(tree_, index) || !link->Control()) return nullptr;
    TVSTEditLink* raw = link.release();
    QWidget* control = raw->Control();
    raw->setParent(control);  // the link lives as long as its control
    raw->Finish = [this, raw](bool commit) { FinishLink(raw, commit); };
    current_ = raw;
    return control;
}

void TVSTEditDelegate::setEditorData(QWidget*, const QModelIndex&) const {
    // The link set its control from the cell when it was prepared; the view
    // asks again after every change of the row, which must not reset it.
    if (current_ && current_->Control() && !current_->Control()->property("kvBegun").toBool()) {
        current_->Control()->setProperty("kvBegun", true);
        current_->BeginEdit();
    }
}

void TVSTEditDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const {
    TVSTEditLink* link = editor ? editor->findChild<TVSTEditLink*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (link && !link->Ended() && link->EndEdit()) return;
}

void TVSTEditDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const {
    TVSTEditLink* link = editor ? editor->findChild<TVSTEditLink*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (link) link->SetBounds(option.rect);
    else if (editor) editor->setGeometry(option.rect);
}

void TVSTEditDelegate::FinishLink(TVSTEditLink* link, bool commit) const {
    QWidget* control = link->Control();
    if (!control) return;
    if (commit) {
        // A link that ended itself (Enter) has saved already.
        if (!link->Ended() && !link->EndEdit()) return;  // refused: the editor stays open
    } else {
        link->CancelEdit();
    }
    auto* self = const_cast<TVSTEditDelegate*>(this);
    emit self->closeEditor(control, commit ? QAbstractItemDelegate::NoHint : QAbstractItemDelegate::RevertModelCache);
    if (tree_) tree_->setFocus();
}

bool TVSTEditDelegate::eventFilter(QObject* editor, QEvent* e) {
    // Keys belong to the link; leaving the editor ends the edit.
    if (e->type() == QEvent::KeyPress) {
        QWidget* w = qobject_cast<QWidget*>(editor);
        TVSTEditLink* link = w ? w->findChild<TVSTEditLink*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
        if (!link || link->HandlesKeys()) return false;
    }
    // An editor hiding itself with the focus gives it to the grid. Only the
    // editor's own hiding: a form that closes over an open editor ends no edit.
    if (e->type() == QEvent::Hide && tree_ && tree_->isVisible()) {
        QWidget* w = qobject_cast<QWidget*>(editor);
        if (w && w->isHidden()) GiveFocusToGrid(w, tree_);
        return false;
    }
    if (e->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        // An editor's own drop-down taking the focus is no leaving of the cell.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || QApplication::activePopupWidget())
            return false;
        QWidget* w = qobject_cast<QWidget*>(editor);
        TVSTEditLink* link = w ? w->findChild<TVSTEditLink*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
        QWidget* focus = QApplication::focusWidget();
        if (link && !link->Ended() && !(focus && w->isAncestorOf(focus))) FinishLink(link, true);
        return false;
    }
    return QStyledItemDelegate::eventFilter(editor, e);
}

}  // namespace kv
