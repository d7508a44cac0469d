#include "ARURadioButton.h"

#include <QMouseEvent>
#include <QPainter>

// The kit is a static library: its pictures are registered on first use.
static void InitKitArtwork() { Q_INIT_RESOURCE(ControlsArtwork); }

namespace kv {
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
    return PaintThumbButton(s, [&s](QPainter& p, const QRect& thumb) {
        const auto [fill, border] = ThumbColors(s);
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
    });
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

TARURadioButton::TARURadioButton(const QString& caption, QWidget* parent)
    : TKitThumbButton(caption, parent, QStyle::PM_ExclusiveIndicatorWidth, RadioStrip(false), RadioStrip(true)) {
    connect(this, &QAbstractButton::toggled, this, [this] { CheckStateChanged(); });
}

TRadioPaint TARURadioButton::PaintState() const {
    TRadioPaint s;
    FillPaintState(s);
    s.Checked = isChecked();
    s.CheckPointColor = CheckPointColor;
    return s;
}

void TARURadioButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, PaintRadioButton(PaintState()));
}

void TARURadioButton::mouseReleaseEvent(QMouseEvent* e) {
    TKitThumbButton::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) setChecked(true);
}

}  // namespace kv
