#include "ARUCheckBox.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace kv {
namespace {

int SystemThumbWidth(const QWidget* w) {
    return std::max(18, w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) - 4);
}

void DrawSquare(QPainter& p, const TCheckPaint& s, const QRect& thumb) {
    TColor fill = s.MouseOutInnerColor, border = s.MouseOutBorderColor;
    if (s.KeyPressed || s.MousePressed) fill = s.CheckedAreaSelectColor, border = s.CheckedAreaSelectBorderColor;
    else if (s.Highlighted) fill = s.MouseInInnerColor, border = s.MouseInBorderColor;
    if (s.Grayed) fill = 0xC0C0C0, border = 0x808080;
    if (!s.ChainEnabled) border = s.DisabledColor;
    p.fillRect(thumb, ToQColor(fill));
    p.setPen(ToQColor(border));
    p.drawRect(thumb.adjusted(0, 0, -1, -1));
    if (!s.Checked && !s.Grayed) return;
    const TColor mark = !s.ChainEnabled ? s.DisabledColor : s.Grayed ? 0x808080 : s.HookColor;
    const QRect inner = thumb.adjusted(2, 2, -2, -2);
    if (s.HookStyle == HS_Rectangle) {
        p.fillRect(inner, ToQColor(mark));
        return;
    }
    const QRect r = inner.adjusted(1, 1, -1, -1);
    p.setPen(QPen(ToQColor(mark), 2));
    p.drawPolyline(QPolygon{QPoint(r.left(), r.top() + r.height() / 2), QPoint(r.left() + r.width() / 2, r.bottom()),
                            QPoint(r.right(), r.top())});
}

}  // namespace

QImage CheckStrip(bool checked) {
    return KitArtwork(checked ? QStringLiteral("MulSelectStrip2.png") : QStringLiteral("MulSelectStrip1.png"));
}

QImage PaintCheckBox(const TCheckPaint& s) {
    QImage image(std::max(s.Width, 1), std::max(s.Height, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(s.Transparent || s.Color == clNone ? QColor(Qt::transparent) : ToQColor(s.Color));
    QPainter p(&image);
    const QRect thumb(0, (s.Height - s.ThumbWidth) / 2, s.ThumbWidth, s.ThumbWidth);
    if (!DrawStripFrame(p, s, thumb)) DrawSquare(p, s, thumb);
    DrawThumbCaption(p, s, thumb);
    return image;
}

TARUCheckBox::TARUCheckBox(QWidget* parent) : TARUCheckBox(QString(), parent) {}

TARUCheckBox::TARUCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    QFont f = font();
    SetDefaultFont(f);
    setFont(f);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    thumbWidth_ = SystemThumbWidth(this);
    glyph_ = CheckStrip(false);
    checkedGlyph_ = CheckStrip(true);
    connect(this, &QCheckBox::stateChanged, this, [this] {
        hot_ = hasFocus();
        update();
    });
}

void TARUCheckBox::SetThumbWidth(int v) {
    thumbWidth_ = v <= 1 ? SystemThumbWidth(this) : v;
    update();
}

QSize TARUCheckBox::sizeHint() const {
    return QSize(thumbWidth_ + iconSpace_ + fontMetrics().horizontalAdvance(text()) + 4,
                 std::max(thumbWidth_, fontMetrics().height()));
}

TCheckPaint TARUCheckBox::PaintState() const {
    TCheckPaint s;
    s.Width = width();
    s.Height = height();
    s.Transparent = transparent_;
    s.Checked = checkState() == Qt::Checked;
    s.Grayed = checkState() == Qt::PartiallyChecked;
    s.Focused = hasFocus();
    s.Highlighted = hot_;
    s.MousePressed = mousePressed_;
    s.KeyPressed = keyPressed_;
    s.ChainEnabled = IsControlChainEnabled(this);
    s.DrawFocusRect = drawFocusRect_;
    s.ThumbWidth = thumbWidth_;
    s.IconSpace = iconSpace_;
    s.Glyph = glyph_;
    s.CheckedGlyph = checkedGlyph_;
    s.Caption = text();
    s.Font = font();
    s.RightJustify = layoutDirection() == Qt::RightToLeft;
    s.Color = color_ != clNone || !parentWidget() ? color_ : FromQColor(parentWidget()->palette().color(QPalette::Window));
    s.DisabledColor = DisabledColor;
    s.HookColor = HookColor;
    s.HookStyle = hookStyle_;
    s.CheckedAreaSelectColor = CheckedAreaSelectColor;
    s.CheckedAreaSelectBorderColor = CheckedAreaSelectBorderColor;
    s.MouseInInnerColor = MouseInInnerColor;
    s.MouseInBorderColor = MouseInBorderColor;
    s.MouseOutBorderColor = MouseOutBorderColor;
    s.MouseOutInnerColor = MouseOutInnerColor;
    return s;
}

void TARUCheckBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, PaintCheckBox(PaintState()));
}

void TARUCheckBox::enterEvent(QEnterEvent* e) {
    QCheckBox::enterEvent(e);
    if (!isEnabled()) return;
    hot_ = true;
    update();
    emit MouseEnter();
}

void TARUCheckBox::leaveEvent(QEvent* e) {
    QCheckBox::leaveEvent(e);
    if (!isEnabled()) return;
    hot_ = hasFocus();
    update();
    emit MouseLeave();
}

void TARUCheckBox::focusInEvent(QFocusEvent* e) {
    QCheckBox::focusInEvent(e);
    hot_ = true;
    update();
}

void TARUCheckBox::focusOutEvent(QFocusEvent* e) {
    QCheckBox::focusOutEvent(e);
    hot_ = false;
    update();
}

void TARUCheckBox::mousePressEvent(QMouseEvent* e) {
    QCheckBox::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    mousePressed_ = true;
    update();
}

void TARUCheckBox::mouseReleaseEvent(QMouseEvent* e) {
    QCheckBox::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton) return;
    mousePressed_ = false;
    update();
}

// A double click toggles like two clicks: the second press, then its release.
void TARUCheckBox::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void TARUCheckBox::keyPressEvent(QKeyEvent* e) {
    if (!isEnabled()) return;
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && tabOnEnter_) {
        QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
        return;
    }
    if (e->key() == Qt::Key_Space) {
        if (!keyPressed_) {
            keyPressed_ = true;
            update();
        }
        return;
    }
    QCheckBox::keyPressEvent(e);
}

void TARUCheckBox::keyReleaseEvent(QKeyEvent* e) {
    if (!isEnabled()) return;
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat()) {
        keyPressed_ = false;
        setChecked(!isChecked());
        update();
        return;
    }
    QCheckBox::keyReleaseEvent(e);
}

void TARUCheckBox::changeEvent(QEvent* e) {
    QCheckBox::changeEvent(e);
    if (e->type() == QEvent::EnabledChange && !isEnabled() && hasFocus()) clearFocus();
}

}  // namespace kv
