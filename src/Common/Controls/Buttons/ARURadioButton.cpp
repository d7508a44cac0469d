#include "ARURadioButton.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

// The kit is a static library: its pictures are registered on first use.
static void InitKitArtwork() { Q_INIT_RESOURCE(ControlsArtwork); }

namespace kv {
namespace {

int SystemThumbWidth(const QWidget* w) {
    return std::max(18, w->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) - 4);
}

}  // namespace

int RadioFrameIndex(bool focused, bool highlighted, bool mousePressed, bool chainEnabled) {
    int frame = 0;
    if (focused) frame = 1;
    if (highlighted) frame = 2;
    if (mousePressed) frame = 3;
    if (!chainEnabled) frame = 4;
    return frame;
}

QImage KitArtwork(const QString& file) {
    static const bool registered = (InitKitArtwork(), true);
    (void)registered;
    return QImage(QStringLiteral(":/kit/") + file);
}

QImage RadioStrip(bool checked) { return KitArtwork(checked ? QStringLiteral("SINSELECT2.png") : QStringLiteral("SINSELECT1.png")); }

QImage PaintRadioButton(const TRadioPaint& s) {
    QImage image(std::max(s.Width, 1), std::max(s.Height, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(s.Transparent || s.Color == clNone ? QColor(Qt::transparent) : ToQColor(s.Color));
    QPainter p(&image);
    TColor fill = s.MouseOutInnerColor, border = s.MouseOutBorderColor;
    if (s.KeyPressed || s.MousePressed) fill = s.CheckedAreaSelectColor, border = s.CheckedAreaSelectBorderColor;
    else if (s.Highlighted) fill = s.MouseInInnerColor, border = s.MouseInBorderColor;
    const QRect thumb(0, (s.Height - s.ThumbWidth) / 2, s.ThumbWidth, s.ThumbWidth);
    if (!DrawStripFrame(p, s, thumb)) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(ToQColor(fill));
        p.setPen(ToQColor(s.ChainEnabled ? border : s.DisabledColor));
        p.drawEllipse(QRectF(thumb).adjusted(0.5, 0.5, -0.5, -0.5));
        if (s.Checked) {
            p.setBrush(ToQColor(s.CheckPointColor));
            p.setPen(ToQColor(s.ChainEnabled ? s.Highlight : s.DisabledColor));
            p.drawEllipse(QRectF(thumb).adjusted(3.5, 3.5, -3.5, -3.5));
        }
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    DrawThumbCaption(p, s, thumb);
    return image;
}

bool DrawStripFrame(QPainter& p, const TRadioPaint& s, const QRect& thumb) {
    const QImage& picture = s.Checked ? s.CheckedGlyph : s.Glyph;
    if (picture.isNull() || picture.width() < 5) return false;
    const int fw = picture.width() / 5, fh = picture.height();
    const int frame = RadioFrameIndex(s.Focused, s.Highlighted, s.MousePressed, s.ChainEnabled);
    const QPoint at(thumb.left() + (thumb.width() - fw) / 2, thumb.top() + (thumb.height() - fh) / 2);
    p.drawImage(at, picture, QRect(frame * fw, 0, fw, fh));
    return true;
}

void DrawThumbCaption(QPainter& p, const TRadioPaint& s, const QRect& thumb) {
    p.setFont(s.Font);
    p.setPen(ToQColor(s.ChainEnabled ? s.FontColor : s.DisabledColor));
    const int left = thumb.right() + 1 + s.IconSpace, right = s.Width - 2;
    const int tw = p.fontMetrics().horizontalAdvance(s.Caption);
    const int x = s.RightJustify ? std::max(left, right - tw) : left;
    const QRect text(x, 0, right - x, s.Height);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, s.Caption);
    if (s.DrawFocusRect && s.Focused) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        const QRect used = p.fontMetrics().boundingRect(text, Qt::AlignLeft | Qt::AlignVCenter, s.Caption);
        p.drawRect(used.adjusted(-1, -1, 0, 0));
    }
}

TARURadioButton::TARURadioButton(QWidget* parent) : TARURadioButton(QString(), parent) {}

TARURadioButton::TARURadioButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent) {
    QFont f = font();
    SetDefaultFont(f);
    setFont(f);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    thumbWidth_ = SystemThumbWidth(this);
    glyph_ = RadioStrip(false);
    checkedGlyph_ = RadioStrip(true);
    connect(this, &QAbstractButton::toggled, this, [this] {
        highlighted_ = hasFocus();
        update();
    });
}

void TARURadioButton::SetThumbWidth(int v) {
    thumbWidth_ = v <= 1 ? SystemThumbWidth(this) : v;
    update();
}

QSize TARURadioButton::sizeHint() const {
    return QSize(thumbWidth_ + iconSpace_ + fontMetrics().horizontalAdvance(text()) + 4,
                 std::max(thumbWidth_, fontMetrics().height()));
}

TRadioPaint TARURadioButton::PaintState() const {
    TRadioPaint s;
    s.Width = width();
    s.Height = height();
    s.Transparent = transparent_;
    s.Checked = isChecked();
    s.Focused = hasFocus();
    s.Highlighted = highlighted_;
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
    s.Color = color_ != clNone || !parentWidget() ? color_ : FromQColor(parentWidget()->palette().color(QPalette::Window));
    s.DisabledColor = DisabledColor;
    s.CheckPointColor = CheckPointColor;
    s.CheckedAreaSelectColor = CheckedAreaSelectColor;
    s.CheckedAreaSelectBorderColor = CheckedAreaSelectBorderColor;
    s.MouseInInnerColor = MouseInInnerColor;
    s.MouseInBorderColor = MouseInBorderColor;
    s.MouseOutBorderColor = MouseOutBorderColor;
    s.MouseOutInnerColor = MouseOutInnerColor;
    return s;
}

void TARURadioButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, PaintRadioButton(PaintState()));
}

void TARURadioButton::enterEvent(QEnterEvent* e) {
    QRadioButton::enterEvent(e);
    if (!isEnabled()) return;
    highlighted_ = true;
    update();
    emit MouseEnter();
}

void TARURadioButton::leaveEvent(QEvent* e) {
    QRadioButton::leaveEvent(e);
    if (!isEnabled()) return;
    highlighted_ = hasFocus();
    update();
    emit MouseLeave();
}

void TARURadioButton::focusInEvent(QFocusEvent* e) {
    QRadioButton::focusInEvent(e);
    highlighted_ = true;
    update();
}

void TARURadioButton::focusOutEvent(QFocusEvent* e) {
    QRadioButton::focusOutEvent(e);
    highlighted_ = false;
    update();
}

void TARURadioButton::mousePressEvent(QMouseEvent* e) {
    QRadioButton::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    mousePressed_ = true;
    update();
}

void TARURadioButton::mouseReleaseEvent(QMouseEvent* e) {
    QRadioButton::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton) return;
    mousePressed_ = false;
    setChecked(true);
    update();
}

// A double click is a second press: the pressed look until the release.
void TARURadioButton::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void TARURadioButton::keyPressEvent(QKeyEvent* e) {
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
    QRadioButton::keyPressEvent(e);
}

void TARURadioButton::keyReleaseEvent(QKeyEvent* e) {
    if (!isEnabled()) return;
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat()) {
        keyPressed_ = false;
        setChecked(true);
        update();
        return;
    }
    QRadioButton::keyReleaseEvent(e);
}

}  // namespace kv
