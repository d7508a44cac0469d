#include "ARUCheckBox.h"

#include <QEvent>
#include <QPainter>

namespace kv {
namespace {

void DrawSquare(QPainter& p, const TCheckPaint& s, const QRect& thumb) {
    auto [fill, border] = ThumbColors(s);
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
    return PaintThumbButton(s, [&s](QPainter& p, const QRect& thumb) { DrawSquare(p, s, thumb); });
}

TARUCheckBox::TARUCheckBox(QWidget* parent) : TARUCheckBox(QString(), parent) {}

TARUCheckBox::TARUCheckBox(const QString& caption, QWidget* parent)
    : TKitThumbButton(caption, parent, QStyle::PM_IndicatorWidth, CheckStrip(false), CheckStrip(true)) {
    connect(this, &QCheckBox::stateChanged, this, [this] { CheckStateChanged(); });
}

TCheckPaint TARUCheckBox::PaintState() const {
    TCheckPaint s;
    FillPaintState(s);
    s.Checked = checkState() == Qt::Checked;
    s.Grayed = checkState() == Qt::PartiallyChecked;
    s.RightJustify = layoutDirection() == Qt::RightToLeft;
    s.HookColor = HookColor;
    s.HookStyle = hookStyle_;
    return s;
}

void TARUCheckBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, PaintCheckBox(PaintState()));
}

void TARUCheckBox::changeEvent(QEvent* e) {
    QCheckBox::changeEvent(e);
    if (e->type() == QEvent::EnabledChange && !isEnabled() && hasFocus()) clearFocus();
}

}  // namespace kv
