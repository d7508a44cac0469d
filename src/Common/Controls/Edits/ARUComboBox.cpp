#include "ARUComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace kv {
namespace {

// Items of the kit's height, their text at left + 8.
class TItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        return QSize(QStyledItemDelegate::sizeHint(o, i).width() + 8, TARUComboBox::kItemHeight);
    }
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        const bool selected = o.state & QStyle::State_Selected;
        p->fillRect(o.rect, ToQColor(selected ? 0xFFF4EA : clWhite));
        p->setPen(ToQColor(kDefaultFontColor));
        p->setFont(o.font);
        p->drawText(o.rect.adjusted(8, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, i.data().toString());
    }
};

int ThumbWidth(const QWidget* w) { return w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w); }

}  // namespace

TARUComboBox::TARUComboBox(QWidget* parent) : QComboBox(parent) {
    QFont f = font();
    SetDefaultFont(f);
    setFont(f);
    setItemDelegate(new TItemDelegate(this));
    setAttribute(Qt::WA_Hover);
    resize(120, 32);
    connect(this, &QComboBox::highlighted, this, &TARUComboBox::ItemHighlighted);
    connect(this, &QComboBox::currentTextChanged, this, [this] { ApplyDropWidth(); });
}

TARUComboBox::~TARUComboBox() {
    QToolTip::hideText();
    delete balloon_;
}

int TARUComboBox::DropDownWidth() const {
    if (!autoDropWidth_ || hintWhenHidden_) return width();
    QStringList items;
    for (int i = 0; i < count(); ++i) items << itemText(i);
    return AutoDropDownWidth(items, QFontMetrics(font()), ThumbWidth(this), width());
}

void TARUComboBox::ApplyDropWidth() { view()->setMinimumWidth(DropDownWidth()); }

QString TARUComboBox::TooltipOf(int index) const {
    const QString* related = index >= 0 && index < relateItems_.size() ? &relateItems_[index] : nullptr;
    return ComboItemTooltip(itemText(index), related, showRelate_, itemsHeader_, relateHeader_);
}

int TARUComboBox::ItemRoom() const { return width() - ThumbWidth(this); }

TFrameState TARUComboBox::FrameState() const {
    if (isEnabled() && hint_.IsError()) return fsErrorFrame;
    return dropped_ ? fsHotFrame : fsNormalFrame;
}

void TARUComboBox::ItemHighlighted(int index) {
    QToolTip::hideText();
    if (!hintWhenHidden_ || !dropped_ || index < 0) return;
    const int itemWidth = QFontMetrics(font()).horizontalAdvance(itemText(index));
    const QModelIndex top = view()->indexAt(QPoint(0, 0));
    if (!ItemNeedsTooltip(index, top.isValid() ? top.row() : 0, maxVisibleItems(), itemWidth, ItemRoom())) return;
    QToolTip::showText(QCursor::pos(), TooltipOf(index), view());
}

void TARUComboBox::showPopup() {
    ReleaseBalloon();
    dropped_ = true;
    ApplyDropWidth();
    update();
    QComboBox::showPopup();
}

void TARUComboBox::hidePopup() {
    QToolTip::hideText();
    dropped_ = false;
    update();
    QComboBox::hidePopup();
}

void TARUComboBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool enabled = isEnabled();
    p.fillRect(rect(), ToQColor(enabled ? clWhite : kReadOnlyBackground));
    const int thumb = ThumbWidth(this);
    const QRect button(width() - thumb - 2, 0, thumb + 2, height());
    p.fillRect(button, ToQColor(enabled ? clWhite : kReadOnlyBackground));
    if (!isEditable()) {
        p.setPen(ToQColor(mouseInside_ || hasFocus() ? kDefaultFontColor : 0x999999));
        p.setFont(font());
        p.drawText(QRect(8, 0, button.left() - 8, height()), Qt::AlignLeft | Qt::AlignVCenter, currentText());
    }
    const int x = width() - thumb / 2 - 4, mid = height() / 2;
    // Pointing up while dropped down (rows growing downward from the tip), down otherwise.
    DrawChevron(p, dropped_ ? QPoint(x, mid - 2) : QPoint(x, mid + 2), dropped_, kDefaultFontColor);
    const TFramePair pair = FramePairOf(FrameState());
    DrawEditFrame(p, {0, 0, width(), height()}, pair.Strong, pair.Soft);
}

void TARUComboBox::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && tabOnEnter_ && !dropped_) {
        QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
        return;
    }
    QComboBox::keyPressEvent(e);
}

void TARUComboBox::wheelEvent(QWheelEvent* e) {
    // The form scrolls, not the selection.
    if (QWidget* form = window(); form && form->focusPolicy() != Qt::NoFocus) form->setFocus(Qt::MouseFocusReason);
    e->ignore();
}

void TARUComboBox::focusInEvent(QFocusEvent* e) {
    QComboBox::focusInEvent(e);
    mouseInside_ = true;
    ApplyDropWidth();
    update();
    if (!isEditable()) ShowBalloon(2, fixHint_);
}

void TARUComboBox::focusOutEvent(QFocusEvent* e) {
    QComboBox::focusOutEvent(e);
    mouseInside_ = false;
    update();
    ReleaseBalloon();
}

void TARUComboBox::enterEvent(QEnterEvent* e) {
    QComboBox::enterEvent(e);
    mouseInside_ = true;
    update();
    emit MouseMoveIn();
    if (isEditable()) ShowBalloon(2, adBottom);
}

void TARUComboBox::leaveEvent(QEvent* e) {
    QComboBox::leaveEvent(e);
    QToolTip::hideText();
    if (!hasFocus()) mouseInside_ = false;
    update();
    emit MouseMoveOut();
    ReleaseBalloon();
}

void TARUComboBox::SetCustomedHintType(THintType v) {
    if (hint_.SetType(v)) update();
}

void TARUComboBox::SetCustomedHintText(const QString& v) {
    if (hint_.SetText(v)) update();
}

void TARUComboBox::ShowBalloon(uint16_t offsets, TArrowDirection direction) {
    if (!hint_.Shows()) return;
    if (hint_.Changed() && balloon_) {
        delete balloon_;
        balloon_ = nullptr;
    }
    if (!balloon_) balloon_ = new TControlMsgHint(this);
    hint_.BalloonMade();
    balloon_->ShowHintFor(hint_.Text(), this, offsets, direction);
}

void TARUComboBox::ReleaseBalloon() {
    if (!balloon_) return;
    balloon_->hide();
    balloon_->deleteLater();
    balloon_ = nullptr;
}

}  // namespace kv
