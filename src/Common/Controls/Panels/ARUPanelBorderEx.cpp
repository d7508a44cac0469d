#include "ARUPanelBorderEx.h"

#include <QPainter>

#include "ARUPublic.h"

namespace kv {

int CalloutTipX(TSharpCornersSides side, int offset, int width) { return side == scsLeft ? offset : width - offset; }

TARUPanelBorderEx::TARUPanelBorderEx(QWidget* parent) : TMorvPanel(parent) {
    QFont f = font();
    SetDefaultFont(f);
    setFont(f);
    SetColor(0xFDFAF9);
    SetBorderColor(0xE4E0DE);
    SetBorderWidth(0);
    SetBorderSides(sdTop);
    resize(200, 180);
}

void TARUPanelBorderEx::paintEvent(QPaintEvent* e) {
    TMorvPanel::paintEvent(e);
    if (sides_ == scsNone) return;
    QPainter p(this);
    const int h = height_, w = width(), bottom = height() - h - 1;
    const QColor body = ToQColor(Color()), line = ToQColor(BorderColor());
    p.fillRect(QRect(0, 0, w, h), ToQColor(outside_));
    p.fillRect(QRect(0, h, w, std::max(0, bottom - h)), body);
    p.setPen(line);
    p.drawLine(0, h, w - 1, h);
    if (BorderSides() & sdLeft) p.drawLine(0, h, 0, bottom);
    if (BorderSides() & sdRight) p.drawLine(w - 1, h, w - 1, bottom);
    if (BorderSides() & sdBottom) p.drawLine(0, bottom, w - 1, bottom);
    const int x = CalloutTipX(sides_, offset_, w), half = len_ / 2;
    p.setBrush(body);
    p.drawPolygon(QPolygon{QPoint(x, 0), QPoint(x - half, h), QPoint(x + half, h)});
    p.setPen(body);
    p.drawLine(x - half + 1, h, x + half - 1, h);
}

}  // namespace kv
