#include "ARUPublic.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "f_KitFont.h"

namespace kv {
namespace {

void Pixel(QPainter& p, int x, int y, TColor c) {
    p.setPen(QPen(ToQColor(c), 1));
    p.drawPoint(x, y);
}

// A horizontal or vertical line from (x0, y0) towards (x1, y1), the end
// point left out, in either direction.
void Line(QPainter& p, int x0, int y0, int x1, int y1, TColor c) {
    p.setPen(QPen(ToQColor(c), 1));
    if (x0 == x1 && y0 != y1) p.drawLine(x0, y0, x0, y1 > y0 ? y1 - 1 : y1 + 1);
    else if (y0 == y1 && x0 != x1) p.drawLine(x0, y0, x1 > x0 ? x1 - 1 : x1 + 1, y0);
}

struct TCornerPixel {
    int Dx, Dy;
    int Which;  // 0 white, 1 edge, 2 inner
};
constexpr TCornerPixel kCorner[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 2, 0},
                                    {2, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 2, 1}, {2, 2, 2}};

}  // namespace

void DrawButtonFrame(QPainter& p, TRect r, TColor inner, TColor edge) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const int L = r.Left, T = r.Top, R = r.Right - 1, B = r.Bottom - 1;
    Line(p, L, T, R, T, edge);
    Line(p, L, T, L, B, edge);
    Line(p, R - 1, B - 1, L - 1, B - 1, edge);
    Line(p, R - 1, B - 1, R - 1, T - 1, edge);
    Line(p, L + 1, T + 1, R - 1, T + 1, inner);
    Line(p, L + 1, T + 1, L + 1, B - 1, inner);
    Line(p, R - 2, B - 2, L, B - 2, inner);
    Line(p, R - 2, B - 2, R - 2, T, inner);
    const TColor colours[] = {clWhite, edge, inner};
    for (const TCornerPixel& c : kCorner) {
        const TColor col = colours[c.Which];
        Pixel(p, L + c.Dx, T + c.Dy, col);
        Pixel(p, R - 1 - c.Dx, T + c.Dy, col);
        Pixel(p, L + c.Dx, B - 1 - c.Dy, col);
        Pixel(p, R - 1 - c.Dx, B - 1 - c.Dy, col);
    }
    p.restore();
}

void DrawChevron(QPainter& p, QPoint pt, bool down, TColor color) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i <= 4; ++i) {
        const int row = down ? pt.y() + i : pt.y() - i;
        Pixel(p, pt.x() - i, row, color);
        Pixel(p, pt.x() + i, row, color);
    }
    p.restore();
}

void SetDefaultFont(QFont& font) { font = KitFont(kDesignFontPixels); }

bool IsControlChainEnabled(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (!w->isEnabled()) return false;
    return true;
}

int GetThemeColorScheme() { return 0; }

bool HasFullColorDisplay() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return !screen || screen->depth() > 8;
}

}  // namespace kv
