#include "f_QtText.h"
#include "f_VertListControl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "f_KitFont.h"

namespace kv {
namespace {

constexpr TColor kErrorBorder = 0x4155FC, kFocusBorder = 0xF28541, kRestBorder = 0xE4E4E4;
constexpr TColor kHoverRow = 0xF9F6F4, kChosenRow = 0xBD9981, kArrow = 0x9C9C9C, kSeparator = 0xF6F6F6;


// Five two-pixel rows narrowing to a point, 9 wide and 5 high.
void DrawDownArrow(QPainter& p, int centreX, int centreY, TColor color) {
    for (int i = 0; i < 5; ++i) p.fillRect(centreX - 4 + i, centreY - 2 + i, 9 - 2 * i, 1, ToQColor(color));
}

}  // namespace

TFrmVertListControl::TFrmVertListControl(TVertListControl& control)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint),
      control_(control),
      showTimer_(new QTimer(this)),
      hideTimer_(new QTimer(this)) {
    setObjectName("TFrmVertListControl");
    setMouseTracking(true);
    showTimer_->setSingleShot(true);
    showTimer_->setInterval(500);
    hideTimer_->setSingleShot(true);
    hideTimer_->setInterval(1000);
    connect(showTimer_, &QTimer::timeout, this, [this] {
        if (hoverLevel_ < 0) return;
        balloon_ = new TControlMsgHint(this);
        balloon_->SetFoneSize(12);
        balloon_->SetFontColor(clBlack);
        balloon_->SetBKColor(0xDDE0DC);
        const QRect r = RowRect(hoverLevel_, hoverRow_);
        balloon_->ShowHintAt(QRect(mapToGlobal(r.topLeft()), r.size()),
                             Q(control_.Logic().Level(hoverLevel_).Rows[hoverRow_]), 0, adDefault);
        hideTimer_->start();
    });
    connect(hideTimer_, &QTimer::timeout, this, &TFrmVertListControl::DropBalloon);
}

void TFrmVertListControl::DropBalloon() {
    showTimer_->stop();
    hideTimer_->stop();
    if (balloon_) delete balloon_;
}

void TFrmVertListControl::HoverMoved() {
    DropBalloon();
    if (hoverLevel_ < 0) return;
    const QRect r = RowRect(hoverLevel_, hoverRow_);
    const QString text = Q(control_.Logic().Level(hoverLevel_).Rows[hoverRow_]);
    if (QFontMetrics(KitFont(12)).horizontalAdvance(text) > r.width() - 30) showTimer_->start();
}

QRect TFrmVertListControl::ColumnRect(int level) const {
    return QRect(2 + level * kColumnWidth, 2, kColumnWidth, kVertVisibleRows * control_.ItemHeight());
}

QRect TFrmVertListControl::RowRect(int level, int index) const {
    const QRect c = ColumnRect(level);
    TVertListLogic& logic = control_.Logic();
    const int right = logic.ScrollBarShown(level) ? kScrollWidth : level < kVertLevels - 1 ? 1 : 0;
    return QRect(c.left(), c.top() + index * logic.ItemHeight - logic.Level(level).Position, c.width() - right,
                 logic.ItemHeight);
}

void TFrmVertListControl::Relayout() {
    const int shown = std::max(1, control_.Logic().ShownLevels());
    setFixedSize(kColumnWidth * shown + 4, kVertVisibleRows * control_.ItemHeight() + 4);
    update();
}

bool TFrmVertListControl::RowAt(const QPoint& pt, int& level, int& index) const {
    TVertListLogic& logic = control_.Logic();
    for (level = 0; level < logic.ShownLevels(); ++level) {
        if (!ColumnRect(level).contains(pt)) continue;
        for (index = 0; index < static_cast<int>(logic.Level(level).Rows.size()); ++index)
            if (RowRect(level, index).contains(pt)) return true;
    }
    level = index = -1;
    return false;
}

void TFrmVertListControl::PaintColumn(QPainter& p, int level) {
    const TVertListLogic& logic = control_.Logic();
    const TVertLevel& l = logic.Level(level);
    const QRect c = ColumnRect(level);
    p.save();
    p.setClipRect(c);
    p.setFont(KitFont(12));
    for (int i = 0; i < static_cast<int>(l.Rows.size()); ++i) {
        const QRect r = RowRect(level, i);
        if (!r.intersects(c)) continue;
        p.fillRect(r, ToQColor(level == hoverLevel_ && i == hoverRow_ ? kHoverRow : clWhite));
        p.setPen(ToQColor(i == l.Highlighted ? kChosenRow : clBlack));
        const QRect text = r.adjusted(16, 0, -14, 0);
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, p.fontMetrics().elidedText(Q(l.Rows[i]), Qt::ElideRight, text.width()));
        p.setPen(QPen(ToQColor(kArrow), 1.2));
        const int x = r.right() - 10, y = r.center().y();
        p.drawLine(x - 2, y - 3, x + 1, y);
        p.drawLine(x + 1, y, x - 2, y + 3);
    }
    if (logic.ScrollBarShown(level)) {
        const int total = static_cast<int>(l.Rows.size()) * logic.ItemHeight;
        const int thumb = std::max(20, c.height() * c.height() / total);
        const int top = c.top() + (c.height() - thumb) * l.Position / std::max(1, logic.MaxPosition(level));
        const int x = c.right() - kScrollWidth + 2 - (level < kVertLevels - 1 ? 1 : 0);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ToQColor(0xC8C8C8));
        p.drawRoundedRect(QRectF(x, top + 1, 4, thumb - 2), 2, 2);
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    if (level < kVertLevels - 1 && level < logic.ShownLevels() - 1)
        p.fillRect(QRect(c.right(), c.top(), 1, c.height()), ToQColor(kSeparator));
    p.restore();
}

void TFrmVertListControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    for (int level = 0; level < control_.Logic().ShownLevels(); ++level) PaintColumn(p, level);
    p.setPen(ToQColor(0xEBEBEB));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(ToQColor(0xD8D3D4));
    p.drawRect(rect().adjusted(1, 1, -2, -2));
}

void TFrmVertListControl::mouseMoveEvent(QMouseEvent* e) {
    int level, index;
    RowAt(e->position().toPoint(), level, index);
    if (level == hoverLevel_ && index == hoverRow_) return;
    hoverLevel_ = level, hoverRow_ = index;
    HoverMoved();
    update();
}

void TFrmVertListControl::leaveEvent(QEvent*) {
    hoverLevel_ = hoverRow_ = -1;
    DropBalloon();
    update();
}

void TFrmVertListControl::mousePressEvent(QMouseEvent* e) {
    const QPoint pt = e->position().toPoint();
    if (!rect().contains(pt)) {
        hide();
        return;
    }
    int level, index;
    if (!RowAt(pt, level, index)) return;
    const bool wasDropped = control_.Logic().Dropped();
    control_.Logic().ClickRow(level, index);
    control_.Sync();
    if (wasDropped && !control_.Logic().Dropped()) {
        control_.setFocus();
        emit control_.ChoiceMade();
    }
}

void TFrmVertListControl::wheelEvent(QWheelEvent* e) {
    int level = -1;
    for (int i = 0; i < control_.Logic().ShownLevels(); ++i)
        if (ColumnRect(i).contains(e->position().toPoint())) level = i;
    if (control_.Logic().Wheel(level, e->angleDelta().y())) update();
}

void TFrmVertListControl::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    hoverLevel_ = hoverRow_ = -1;
    DropBalloon();
    // The click on the control that closed the popup must not open it again.
    if (!control_.closing_ && control_.rect().contains(control_.mapFromGlobal(QCursor::pos())))
        control_.closedByClick_.start();
    control_.Logic().CloseDropDown();
    control_.update();
}

TVertListControl::TVertListControl(QWidget* parent) : QWidget(parent), form_(new TFrmVertListControl(*this)) {
    setObjectName("TVertListControl");
    resize(120, 32);
    setFont(KitFont());
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

TVertListControl::~TVertListControl() { delete form_; }

void TVertListControl::SetListName(int level, const QString& name) {
    logic_.SetName(level, name.toStdString());
    update();
}

void TVertListControl::ClearChoices() {
    logic_.ClearChoices();
    Sync();
}

void TVertListControl::SetCustomedHintType(THintType v) {
    if (hint_.SetType(v)) update();
}

void TVertListControl::SetCustomedHintText(const QString& v) {
    if (hint_.SetText(v)) update();
}

QRect TVertListControl::ButtonRect() const { return QRect(width() - 22, (height() - 12) / 2, 12, 12); }

TColor TVertListControl::BorderColorNow() const {
    if (!isEnabled()) return kRestBorder;
    if (hint_.IsError()) return kErrorBorder;
    return hasFocus() || logic_.Active() || hot_ ? kFocusBorder : kRestBorder;
}

QImage TVertListControl::ClearImage() {
    QImage img(12, 12, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(0xC8C8C8));
    p.drawEllipse(QRectF(0, 0, 12, 12));
    p.setPen(QPen(Qt::white, 1.4));
    p.drawLine(QPointF(4, 4), QPointF(8, 8));
    p.drawLine(QPointF(8, 4), QPointF(4, 8));
    return img;
}

void TVertListControl::Sync() {
    if (logic_.Dropped()) {
        form_->Relayout();
        form_->move(mapToGlobal(QPoint(0, height() + 2)));
        if (!form_->isVisible()) form_->show();
    } else if (form_->isVisible()) {
        closing_ = true;
        form_->hide();
        closing_ = false;
    }
    update();
}

void TVertListControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    const TColor border = BorderColorNow();
    p.setBrush(ToQColor(enabled ? clWhite : 0xF5F2F0));
    p.setPen(ToQColor(border));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QString text = ShownText();
    const bool placeholder = text.isEmpty() && !defaultText_.isEmpty();
    const bool strong = enabled && (hasFocus() || logic_.Active());
    TColor color = strong ? clBlack : 0x999999;
    if (placeholder) color = 0x999999;
    p.setPen(ToQColor(color));
    p.setFont(font());
    const QRect textRect(10, 0, width() - 40, height());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(placeholder ? defaultText_ : text, Qt::ElideRight, textRect.width()));
    if (enabled && logic_.HoldsChoice()) p.drawImage(ButtonRect().topLeft(), ClearImage());
    else DrawDownArrow(p, width() - 15, height() / 2, enabled ? border : 0xD5D5D5);
}

void TVertListControl::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    if (closedByClick_.isValid() && closedByClick_.elapsed() < 300) {
        closedByClick_.invalidate();
        return update();
    }
    logic_.ControlClick(ButtonRect().contains(e->position().toPoint()));
    Sync();
}

void TVertListControl::enterEvent(QEnterEvent*) {
    hot_ = true;
    update();
}

void TVertListControl::leaveEvent(QEvent*) {
    hot_ = false;
    update();
}

void TVertListControl::focusInEvent(QFocusEvent*) {
    if (hint_.Shows()) {
        if (hint_.Changed() && balloon_) delete balloon_;
        if (!balloon_) balloon_ = new TControlMsgHint(this);
        hint_.BalloonMade();
        balloon_->ShowHintFor(hint_.Text(), this, 0, fixHint_);
    }
    update();
}

void TVertListControl::focusOutEvent(QFocusEvent*) {
    if (form_->isVisible()) return;
    if (balloon_) delete balloon_;
    update();
}

}  // namespace kv
