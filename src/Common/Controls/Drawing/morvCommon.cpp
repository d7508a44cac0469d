#include "morvCommon.h"

#include <algorithm>
#include <cmath>

namespace kv {
namespace {

// The desktop colours the forms were designed on, by system colour index.
constexpr TColor kSystemColors[] = {
    RGBColor(200, 200, 200), RGBColor(0, 0, 0),       RGBColor(153, 180, 209), RGBColor(191, 205, 219),
    RGBColor(240, 240, 240), RGBColor(255, 255, 255), RGBColor(100, 100, 100), RGBColor(0, 0, 0),
    RGBColor(0, 0, 0),       RGBColor(0, 0, 0),       RGBColor(180, 180, 180), RGBColor(244, 247, 252),
    RGBColor(171, 171, 171), RGBColor(0, 120, 215),   RGBColor(255, 255, 255), RGBColor(240, 240, 240),
    RGBColor(160, 160, 160), RGBColor(109, 109, 109), RGBColor(0, 0, 0),       RGBColor(0, 0, 0),
    RGBColor(255, 255, 255), RGBColor(105, 105, 105), RGBColor(227, 227, 227), RGBColor(0, 0, 0),
    RGBColor(255, 255, 225), RGBColor(0, 0, 0),       RGBColor(0, 102, 204),   RGBColor(185, 209, 234),
    RGBColor(215, 228, 242), RGBColor(0, 120, 215),   RGBColor(240, 240, 240),
};

int Red(TColor c) { return c & 0xFF; }
int Green(TColor c) { return (c >> 8) & 0xFF; }
int Blue(TColor c) { return (c >> 16) & 0xFF; }

// Rounds as the design's arithmetic does: halves to the even neighbour.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

void SetPen(QPainter& p, TColor color) { p.setPen(QPen(ToQColor(color), 1)); }

// A horizontal or vertical line from (x0, y0) up to, not including, (x1, y1).
void Line(QPainter& p, int x0, int y0, int x1, int y1) {
    if (x0 == x1 && y1 > y0) p.drawLine(x0, y0, x0, y1 - 1);
    else if (y0 == y1 && x1 > x0) p.drawLine(x0, y0, x1 - 1, y0);
}

// Upper-left and lower-right colours of the single-line styles, and the
// outer and inner pairs of the two-line bevels.
struct TBevel {
    TColor UpperLeft, LowerRight;
};
TBevel SingleLineColors(TFrameStyle style) {
    switch (style) {
        case fsFlat: return {cl3DDkShadow, cl3DDkShadow};
        case fsGroove: case fsStatus: return {clBtnShadow, clBtnHighlight};
        case fsBump: case fsPopup: return {clBtnHighlight, clBtnShadow};
        case fsFlatBold: return {clBtnShadow, clBtnShadow};
        default: return {clWindow, clWindow};
    }
}
bool TwoLineBevel(TFrameStyle style, TBevel& outer, TBevel& inner) {
    switch (style) {
        case fsRaised: outer = {cl3DLight, cl3DDkShadow}; inner = {clBtnHighlight, clBtnShadow}; return true;
        case fsLowered: outer = {clBtnShadow, clBtnHighlight}; inner = {cl3DDkShadow, cl3DLight}; return true;
        case fsButtonUp: outer = {clBtnHighlight, cl3DDkShadow}; inner = {cl3DLight, clBtnShadow}; return true;
        case fsButtonDown: outer = {clBtnText, clBtnText}; inner = {clBtnShadow, clBtnShadow}; return true;
        default: return false;
    }
}

TRect Shrunk(TRect r, int by, TSides sides) {
    if (sides & sdLeft) r.Left += by;
    if (sides & sdTop) r.Top += by;
    if (sides & sdRight) r.Right -= by;
    if (sides & sdBottom) r.Bottom -= by;
    return r;
}

// The etched frame of fsGroove and fsBump: two offset line passes and the
// corner pixels where a side ends.
TRect DrawEtchedFrame(QPainter& p, TRect r, TBevel c, TSides sides) {
    auto pixel = [&](int x, int y, TColor color) {
        SetPen(p, color);
        p.drawPoint(x, y);
    };
    const bool left = sides & sdLeft, top = sides & sdTop, right = sides & sdRight, bottom = sides & sdBottom;
    if (right) pixel(r.Right - 1, r.Top, c.LowerRight);
    if (top && !right) pixel(r.Right - 1, r.Top, c.UpperLeft);
    if (bottom) pixel(r.Left, r.Bottom - 1, c.LowerRight);
    if (left && !bottom) pixel(r.Left, r.Bottom - 1, c.UpperLeft);
    if (top && !left) pixel(r.Left, r.Top + 1, c.LowerRight);
    if (left && !top) pixel(r.Left + 1, r.Top, c.LowerRight);
    if (bottom && !right) pixel(r.Right - 1, r.Bottom - 2, c.UpperLeft);
    if (right && !bottom) pixel(r.Right - 2, r.Bottom - 1, c.UpperLeft);
    TRect in{r.Left + 1, r.Top + 1, r.Right, r.Bottom};
    DrawSideLines(p, in, c.LowerRight, c.LowerRight, sides);
    DrawSideLines(p, {in.Left - 1, in.Top - 1, in.Right - 1, in.Bottom - 1}, c.UpperLeft, c.UpperLeft, sides);
    return Shrunk(r, 2, sides);
}

// The flat and rounded styles and the status bevels, as the panel frame
// draws them in its own colours; false for the styles DrawFrameSides draws.
bool DrawPanelStyle(QPainter& p, TRect& r, TFrameStyleEx style, const TPanelFrame& f, bool outer) {
    const TColor flat = ShiftColorLightness(f.FlatColor, f.FlatColorAdjustment);
    const bool banded = f.BorderWidth > 0 || (outer && f.Inner != fsNone);
    switch (style) {
        case fsFlat: r = DrawSideLines(p, r, flat, flat, f.Sides); return true;
        case fsFlatBold: r = DrawSideLinesRepeated(p, r, flat, flat, 2, f.Sides); return true;
        case fsStatus: r = DrawSideLinesRepeated(p, r, f.BorderShadow, f.BorderHighlight, f.BevelWidth, f.Sides); return true;
        case fsPopup: r = DrawSideLinesRepeated(p, r, f.BorderHighlight, f.BorderShadow, f.BevelWidth, f.Sides); return true;
        case fsFlatRounded:
            if (!f.HasBackground) {
                const TColor first = outer ? f.ParentColor : f.BorderColor;
                const TColor second = outer ? (banded ? f.BorderColor : f.Color) : f.Color;
                DrawSideLines(p, DrawSideLines(p, r, first, first, f.Sides), second, second, f.Sides);
            } else if (!outer || banded) {
                const TRect band = outer ? TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1} : r;
                DrawSideLines(p, band, f.BorderColor, f.BorderColor, f.Sides);
            }
            r = DrawRoundedFrame(p, r, flat, f.Sides);
            return true;
        default: return false;
    }
}

}  // namespace

TColor ColorToRGB(TColor color) {
    if ((color & clSystemColor) != clSystemColor) return color;
    const int index = color & 0xFF;
    return index < int(std::size(kSystemColors)) ? kSystemColors[index] : clBlack;
}

QColor ToQColor(TColor color) {
    if (color == clNone) return QColor(Qt::transparent);
    const TColor c = ColorToRGB(color);
    return QColor(Red(c), Green(c), Blue(c));
}

TColor FromQColor(const QColor& color) { return RGBColor(color.red(), color.green(), color.blue()); }

void ColorToHSL240(TColor color, uint8_t& h, uint8_t& s, uint8_t& l) {
    const TColor c = ColorToRGB(color);
    const double r = Red(c) / 255.0, g = Green(c) / 255.0, b = Blue(c) / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const double light = (mx + mn) / 2;
    double hue = 0, sat = 0;
    if (mx != mn) {
        const double d = mx - mn;
        sat = light < 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
        hue = r == mx ? (g - b) / d : g == mx ? 2 + (b - r) / d : 4 + (r - g) / d;
        hue /= 6;
        if (hue < 0) hue += 1;
    }
    h = uint8_t(RoundEven(hue * 240));
    s = uint8_t(RoundEven(sat * 240));
    l = uint8_t(RoundEven(light * 240));
}

TColor HSL240ToColor(int h, int s, int l) {
    const double hue = h / 239.0, sat = s / 240.0, light = l / 240.0;
    const double v = light < 0.5 ? light * (1 + sat) : light + sat - light * sat;
    if (v <= 0) return clBlack;
    const double m = 2 * light - v, sv = (v - m) / v;
    const int sextant = int(hue * 6);
    const double f = hue * 6 - sextant, vsf = v * sv * f, mid1 = m + vsf, mid2 = v - vsf;
    double r, g, b;
    switch (sextant) {
        case 1: r = mid2, g = v, b = m; break;
        case 2: r = m, g = v, b = mid1; break;
        case 3: r = m, g = mid2, b = v; break;
        case 4: r = mid1, g = m, b = v; break;
        case 5: r = v, g = m, b = mid2; break;
        default: r = v, g = mid1, b = m; break;
    }
    auto byte = [](double x) { return RoundEven(std::clamp(x, 0.0, 1.0) * 255); };
    return RGBColor(byte(r), byte(g), byte(b));
}

TColor DarkenColor(TColor color, uint8_t amount) {
    uint8_t h, s, l;
    ColorToHSL240(color, h, s, l);
    return HSL240ToColor(h, s, std::max(l - amount, 0));
}

TColor LightenColor(TColor color, uint8_t amount) {
    uint8_t h, s, l;
    ColorToHSL240(color, h, s, l);
    return HSL240ToColor(h, s, std::min(l + amount, 255));
}

TColor ShiftColorLightness(TColor color, int amount) {
    if (amount < 0) return DarkenColor(color, uint8_t(std::min(-amount, 255)));
    if (amount > 0) return LightenColor(color, uint8_t(std::min(amount, 255)));
    return color;
}

TRect DrawSideLines(QPainter& p, TRect r, TColor upperLeft, TColor lowerRight, TSides sides) {
    if (upperLeft != clNone) {
        SetPen(p, upperLeft);
        if (sides & sdLeft) Line(p, r.Left, r.Top, r.Left, r.Bottom);
        if (sides & sdTop) Line(p, r.Left, r.Top, r.Right, r.Top);
    }
    if (lowerRight != clNone) {
        SetPen(p, lowerRight);
        if (sides & sdRight) Line(p, r.Right - 1, r.Top, r.Right - 1, r.Bottom);
        if (sides & sdBottom) Line(p, r.Left, r.Bottom - 1, r.Right, r.Bottom - 1);
    }
    return Shrunk(r, 1, sides);
}

TRect DrawSideLinesRepeated(QPainter& p, TRect r, TColor upperLeft, TColor lowerRight, int count, TSides sides) {
    for (int i = 0; i < count; ++i) r = DrawSideLines(p, r, upperLeft, lowerRight, sides);
    return r;
}

TRect DrawFrameSides(QPainter& p, TRect r, TFrameStyle style, TSides sides) {
    TBevel outer, inner;
    switch (style) {
        case fsNone: return r;
        case fsFlat: case fsStatus: case fsPopup: {
            const TBevel c = SingleLineColors(style);
            return DrawSideLines(p, r, c.UpperLeft, c.LowerRight, sides);
        }
        case fsFlatBold: return DrawSideLinesRepeated(p, r, clBtnShadow, clBtnShadow, 2, sides);
        default:
            if (TwoLineBevel(style, outer, inner)) {
                r = DrawSideLines(p, r, outer.UpperLeft, outer.LowerRight, sides);
                return DrawSideLines(p, r, inner.UpperLeft, inner.LowerRight, sides);
            }
            return DrawEtchedFrame(p, r, SingleLineColors(style == fsBump ? fsBump : fsGroove), sides);
    }
}

TRect DrawRoundedFrame(QPainter& p, TRect r, TColor color, TSides sides) {
    SetPen(p, color);
    const bool left = sides & sdLeft, top = sides & sdTop, right = sides & sdRight, bottom = sides & sdBottom;
    const int y0 = r.Top + (top ? 2 : 0), y1 = r.Bottom - (bottom ? 2 : 0);
    const int x0 = r.Left + (left ? 2 : 0), x1 = r.Right - (right ? 2 : 0);
    if (left) Line(p, r.Left, y0, r.Left, y1);
    if (top) Line(p, x0, r.Top, x1, r.Top);
    if (right) Line(p, r.Right - 1, y0, r.Right - 1, y1);
    if (bottom) Line(p, x0, r.Bottom - 1, x1, r.Bottom - 1);
    if (left && top) p.drawPoint(r.Left + 1, r.Top + 1);
    if (top && right) p.drawPoint(r.Right - 2, r.Top + 1);
    if (right && bottom) p.drawPoint(r.Right - 2, r.Bottom - 2);
    if (bottom && left) p.drawPoint(r.Left + 1, r.Bottom - 2);
    return Shrunk(r, 2, sides);
}

int FrameStyleWidth(TFrameStyleEx style, int bevelWidth) {
    switch (style) {
        case fsNone: return 0;
        case fsFlat: return 1;
        case fsStatus: case fsPopup: return bevelWidth;
        default: return 2;
    }
}

TRect DrawPanelFrame(QPainter& p, TRect bounds, const TPanelFrame& f) {
    TRect r = bounds;
    if (!DrawPanelStyle(p, r, f.Outer, f, true)) r = DrawFrameSides(p, r, f.Outer, f.Sides);
    if (f.BorderWidth > 0) r = DrawSideLinesRepeated(p, r, f.BorderColor, f.BorderColor, f.BorderWidth, kAllSides);
    if (!DrawPanelStyle(p, r, f.Inner, f, false)) r = DrawFrameSides(p, r, f.Inner, f.Sides);
    return r;
}

// The font keeps its face, height, weight, italic, underline, strike-out and
// pitch; the angle is applied when drawing.
TAngledFont CreateAngledFont(const QFont& font, int angle) { return {font, angle}; }

void DrawAngledText(QPainter& p, const TAngledFont& font, QPoint origin, const QString& text) {
    p.save();
    p.setFont(font.Font);
    p.translate(origin);
    p.rotate(-font.Angle);
    p.drawText(QPoint(0, 0), text);
    p.restore();
}

}  // namespace kv
