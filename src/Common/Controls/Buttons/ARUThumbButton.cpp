#include "ARUThumbButton.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>

#include "ARURadioButton.h"

namespace kv {

template <class Button>
TKitThumbButton<Button>::TKitThumbButton(const QString& caption, QWidget* parent, QStyle::PixelMetric indicator,
                                         QImage glyph, QImage checkedGlyph)
    : Button(caption, parent), indicator_(indicator), glyph_(std::move(glyph)), checkedGlyph_(std::move(checkedGlyph)) {
    QFont f = this->font();
    SetDefaultFont(f);
    this->setFont(f);
    this->setFocusPolicy(Qt::StrongFocus);
    this->setAttribute(Qt::WA_Hover);
    SetThumbWidth(0);
}

template <class Button>
void TKitThumbButton<Button>::SetThumbWidth(int v) {
    thumbWidth_ = v > 1 ? v : std::max(18, this->style()->pixelMetric(indicator_, nullptr, this) - 4);
    this->update();
}

template <class Button>
QSize TKitThumbButton<Button>::sizeHint() const {
    return QSize(thumbWidth_ + iconSpace_ + this->fontMetrics().horizontalAdvance(this->text()) + 4,
                 std::max(thumbWidth_, this->fontMetrics().height()));
}

template <class Button>
void TKitThumbButton<Button>::FillPaintState(TRadioPaint& s) const {
    s.Width = this->width();
    s.Height = this->height();
    s.Transparent = transparent_;
    s.Focused = this->hasFocus();
    s.Highlighted = highlighted_;
    s.MousePressed = mousePressed_;
    s.KeyPressed = keyPressed_;
    s.ChainEnabled = IsControlChainEnabled(this);
    s.DrawFocusRect = drawFocusRect_;
    s.ThumbWidth = thumbWidth_;
    s.IconSpace = iconSpace_;
    s.Glyph = glyph_;
    s.CheckedGlyph = checkedGlyph_;
    s.Caption = this->text();
    s.Font = this->font();
    const QWidget* parent = this->parentWidget();
    s.Color = color_ != clNone || !parent ? color_ : FromQColor(parent->palette().color(QPalette::Window));
    s.DisabledColor = DisabledColor;
    s.CheckedAreaSelectColor = CheckedAreaSelectColor;
    s.CheckedAreaSelectBorderColor = CheckedAreaSelectBorderColor;
    s.MouseInInnerColor = MouseInInnerColor;
    s.MouseInBorderColor = MouseInBorderColor;
    s.MouseOutBorderColor = MouseOutBorderColor;
    s.MouseOutInnerColor = MouseOutInnerColor;
}

template <class Button>
void TKitThumbButton<Button>::CheckStateChanged() {
    highlighted_ = this->hasFocus();
    this->update();
}

template <class Button>
void TKitThumbButton<Button>::enterEvent(QEnterEvent* e) {
    Button::enterEvent(e);
    if (!this->isEnabled()) return;
    highlighted_ = true;
    this->update();
    Entered();
}

template <class Button>
void TKitThumbButton<Button>::leaveEvent(QEvent* e) {
    Button::leaveEvent(e);
    if (!this->isEnabled()) return;
    highlighted_ = this->hasFocus();
    this->update();
    Left();
}

template <class Button>
void TKitThumbButton<Button>::focusInEvent(QFocusEvent* e) {
    Button::focusInEvent(e);
    highlighted_ = true;
    this->update();
}

template <class Button>
void TKitThumbButton<Button>::focusOutEvent(QFocusEvent* e) {
    Button::focusOutEvent(e);
    highlighted_ = false;
    this->update();
}

template <class Button>
void TKitThumbButton<Button>::mousePressEvent(QMouseEvent* e) {
    Button::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    mousePressed_ = true;
    this->update();
}

template <class Button>
void TKitThumbButton<Button>::mouseReleaseEvent(QMouseEvent* e) {
    Button::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton) return;
    mousePressed_ = false;
    this->update();
}

template <class Button>
void TKitThumbButton<Button>::keyPressEvent(QKeyEvent* e) {
    if (!this->isEnabled()) return;
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && tabOnEnter_) {
        QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
        return;
    }
    if (e->key() == Qt::Key_Space) {
        if (!keyPressed_) {
            keyPressed_ = true;
            this->update();
        }
        return;
    }
    Button::keyPressEvent(e);
}

template <class Button>
void TKitThumbButton<Button>::keyReleaseEvent(QKeyEvent* e) {
    if (!this->isEnabled()) return;
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat()) {
        keyPressed_ = false;
        SpaceReleased();
        this->update();
        return;
    }
    Button::keyReleaseEvent(e);
}

template class TKitThumbButton<QCheckBox>;
template class TKitThumbButton<QRadioButton>;

std::pair<TColor, TColor> ThumbColors(const TRadioPaint& s) {
    if (s.KeyPressed || s.MousePressed) return {s.CheckedAreaSelectColor, s.CheckedAreaSelectBorderColor};
    if (s.Highlighted) return {s.MouseInInnerColor, s.MouseInBorderColor};
    return {s.MouseOutInnerColor, s.MouseOutBorderColor};
}

QImage PaintThumbButton(const TRadioPaint& s, const std::function<void(QPainter&, const QRect&)>& fallback) {
    QImage image(std::max(s.Width, 1), std::max(s.Height, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(s.Transparent || s.Color == clNone ? QColor(Qt::transparent) : ToQColor(s.Color));
    QPainter p(&image);
    const QRect thumb(0, (s.Height - s.ThumbWidth) / 2, s.ThumbWidth, s.ThumbWidth);
    if (!DrawStripFrame(p, s, thumb)) fallback(p, thumb);
    DrawThumbCaption(p, s, thumb);
    return image;
}

}  // namespace kv
