#include "ARUButtons.h"

#include <QFontMetrics>

namespace kv {
namespace {

struct TCornerDot {
    int X, Y;  // negative: from the right or bottom (-4 is W - 4)
    TColor Color;
};
// The anti-aliased corners of a disabled button, which draws no lines.
constexpr TCornerDot kDisabledCorners[] = {
    {0, 0, 0xFFFFFF},    {1, 0, 0xFBF9F9},    {2, 0, 0xEBE8E7},    {0, 1, 0xFBF9F9},    {1, 1, 0xE9E6E4},
    {2, 1, 0xF0ECEB},    {0, 2, 0xEBE8E7},    {1, 2, 0xF0ECEB},    {2, 2, 0xF5F2F0},    {-4, 0, 0xEBE7E6},
    {-3, 0, 0xF8F8F6},   {-2, 0, 0xFFFFFF},   {-4, 1, 0xF1EDEC},   {-3, 1, 0xEBE6E4},   {-2, 1, 0xF8F8F6},
    {-4, 2, 0xF5F2F0},   {-3, 2, 0xF2EFED},   {-2, 2, 0xE9E6E4},   {0, -4, 0xEAE6E5},   {1, -4, 0xF2EEED},
    {2, -4, 0xF5F2F0},   {0, -3, 0xF5F3F3},   {1, -3, 0xEAE7E5},   {2, -3, 0xF4F0EE},   {0, -2, 0xFFFFFF},
    {1, -2, 0xF3F1F1},   {2, -2, 0xE8E5E4},   {-4, -4, 0xF5F2F0},  {-3, -4, 0xF3F1EE},  {-2, -4, 0xE9E5E4},
    {-4, -3, 0xF5F1EF},  {-3, -3, 0xECE8E6},  {-2, -3, 0xF3F0F0},  {-4, -2, 0xE9E5E4},  {-3, -2, 0xF2EEEE},
    {-2, -2, 0xFFFFFF},
};

constexpr TColor kNone = clNone;
constexpr TColor kFace = clBtnFace;

constexpr TColorStyleRow kColorStyles[] = {
    {kNone, kNone, kNone, kNone, kNone, false, bsModern},                 // lcsCustom: unused
    {0x00C0C0, 0x00FFFF, 0x008080, 0x00DFDF, kNone, false, bsModern},     // lcsGold
    {0xC0C0C0, 0xFFFFFF, 0x808080, kNone, kNone, false, bsModern},        // lcsChrome
    {0xFF8000, 0xFFFF00, 0xFF0000, kNone, kNone, false, bsModern},        // lcsBlue
    {0x0000FF, 0xC0C0FF, 0x0000C0, kNone, kNone, false, bsModern},        // lcsRed
    {kFace, 0xB59284, 0xB59284, 0xDED3D6, 0xB59284, true, bsNormal},      // lcsUltraFlat1
    {kFace, 0x000000, 0x000000, 0x8CF6E4, 0x24DABC, true, bsNormal},      // lcsUltraFlat2
    {0xECCE94, 0xFCE6D4, 0x000000, kNone, kNone, false, bsModern},        // lcsAqua
};

// Rows 0..8 filled colour skins without border, 9..17 white or light grey
// with a border in the row's colour.
constexpr TSkinRow kSkins[] = {
    {0xCA8B41, 0xE19A4A, 0xAD7639, false, false, 0xCA8B41, 0xEEC477, 0xFFFFFF},
    {0x4D9E4D, 0x5CB85C, 0x3D7E3D, false, false, 0x4D9E4D, 0x9ED69E, 0xFFFFFF},
    {0x3F8FF0, 0x5AA0F5, 0x2F6FC0, false, false, 0x3F8FF0, 0x9CC8F8, 0xFFFFFF},
    {0x4F4FD9, 0x6464E6, 0x3A3AB0, false, false, 0x4F4FD9, 0xA0A0F0, 0xFFFFFF},
    {0xB0B04A, 0xC4C45A, 0x8C8C3A, false, false, 0xB0B04A, 0xDCDCA0, 0xFFFFFF},
    {0x9E4D9E, 0xB35CB3, 0x7E3D7E, false, false, 0x9E4D9E, 0xD6A0D6, 0xFFFFFF},
    {0xB4B4B4, 0xC0C0C0, 0xA0A0A0, false, false, 0xB4B4B4, 0xDCDCDC, 0xFFFFFF},
    {0x606060, 0x787878, 0x484848, false, false, 0x606060, 0xA0A0A0, 0xFFFFFF},
    {0x2A6ACF, 0x3A80E0, 0x1F50A0, false, false, 0x2A6ACF, 0x90B8F0, 0xFFFFFF},
    {0xFFFFFF, 0xF9F3EC, 0xF5E8D8, true, false, 0xCB8D41, 0xCB8D41, 0xCB8D41},
    {0xFFFFFF, 0xEEF7EE, 0xDDEEDD, true, false, 0x4D9E4D, 0x4D9E4D, 0x4D9E4D},
    {0xFFFFFF, 0xECF4FE, 0xD8E8FC, true, false, 0x3F8FF0, 0x3F8FF0, 0x3F8FF0},
    {0xFFFFFF, 0xEEEEFC, 0xDCDCF8, true, false, 0x4F4FD9, 0x4F4FD9, 0x4F4FD9},
    {0xFFFFFF, 0xF2F2E8, 0xE6E6D2, true, false, 0xB0B04A, 0xB0B04A, 0xB0B04A},
    {0xFFFFFF, 0xF6EEF6, 0xEEDCEE, true, false, 0x9E4D9E, 0x9E4D9E, 0x9E4D9E},
    {0xF5F2F0, 0xF0EDEB, 0xE8E4E3, true, false, 0xB4B4B4, 0xB4B4B4, 0x999999},
    {0xF0F0F0, 0xE8E8E8, 0xDCDCDC, true, false, 0x808080, 0x808080, 0x606060},
    {0xFFFFFF, 0xF3F6FC, 0xE4ECF8, true, false, 0x2A6ACF, 0x2A6ACF, 0x2A6ACF},
};

}  // namespace

int ButtonSizeWidth(TARUSpeedButtonSize size) {
    switch (size) {
        case bsSmall: return 60;
        case bsMedium: return 88;
        case bsLarge: return 144;
        case bsCustom: break;
    }
    return 0;
}

TARUSpeedButtonSize ButtonSizeOfWidth(int width) {
    for (const TARUSpeedButtonSize s : {bsSmall, bsMedium, bsLarge})
        if (ButtonSizeWidth(s) == width) return s;
    return bsCustom;
}

TSpeedButtonColors GetSpeedButtonColors(bool enabled, bool hovered, TModalButtonKind kind) {
    if (!enabled) return {0xF5F2F0, 0xE8E4E3, 0x999999, clNone};
    const TColor edge = hovered ? 0xFBD3BB : 0xF9F8F8;
    switch (kind) {
        case mbkCancel: return {hovered ? 0xFFF4EA : 0xFFFFFF, 0xF48542, 0xF48542, edge};
        case mbkClose: return {hovered ? 0xF9F6F4 : 0xFFFFFF, hovered ? 0xD8D3D1 : 0xD9D9D9, 0x333333, edge};
        case mbkNext: return {hovered ? 0xE6F0FF : 0xFFFFFF, 0x086BFF, 0x086BFF, edge};
        default: break;
    }
    return {0xDB7435, 0xDB7435, 0xFFFFFF, 0xF48542};
}

bool GetColorStyle(TModalColorStyle style, TColorStyleRow& row) {
    if (style == lcsCustom || style > lcsAqua) return false;
    row = kColorStyles[style];
    return true;
}

bool GetSkinRow(int index, TSkinRow& row) {
    if (index < 0 || index >= int(std::size(kSkins))) return false;
    row = kSkins[index];
    return true;
}

int GlyphFrameIndex(bool enabled, bool hovered, bool down, int numGlyphs) {
    if (!enabled) return numGlyphs >= 2 ? 1 : 0;
    int frame = 0;
    if (hovered && numGlyphs >= 4) frame = 3;
    if (down && numGlyphs >= 3) frame = 2;
    return frame;
}

TGlyphTextPlaces PlaceGlyphAndText(TARUSpeedButtonLayout layout, TTextAlignment alignment, int w, int h, int gw,
                                   int gh, int tw, int th, int p) {
    const int g = p + 4;
    TGlyphTextPlaces r;
    if (layout == blGlyphLeft || layout == blGlyphRight) {
        r.Glyph.setY(p + (h - gh) / 2);
        r.Text.setY(p + (h - th) / 2);
        const int j = (w - tw - gw) / 2;
        const bool left = layout == blGlyphLeft;
        int gx = 0, tx = 0;
        switch (alignment) {
            case taLeftJustify:
                gx = left ? g : p + tw + 4;
                tx = left ? g + gw : g;
                break;
            case taRightJustify:
                tx = left ? w - tw - 4 + p : w + p - tw - gw - 4;
                gx = left ? tx - gw : p + w - gw - 4;
                break;
            case taCenter:
                gx = left ? p + j : p + j + tw;
                tx = left ? p + j + gw : p + j;
                break;
        }
        r.Glyph.setX(gx);
        r.Text.setX(tx);
        return r;
    }
    const int t = (h - th - gh) / 2;
    if (layout == blGlyphTop) {
        r.Glyph.setY(p + t);
        r.Text.setY(t + gh + p);
    } else {
        r.Text.setY(t + p);
        r.Glyph.setY(t + th + p);
    }
    switch (alignment) {
        case taLeftJustify: r.Glyph.setX(g), r.Text.setX(g); break;
        case taRightJustify: r.Text.setX(w + p - tw - 4), r.Glyph.setX(p + w - gw - 4); break;
        case taCenter: r.Text.setX(p + (w - tw) / 2), r.Glyph.setX(p + (w - gw) / 2); break;
    }
    return r;
}

QImage PaintSpeedButton(const TSpeedButtonPaint& s) {
    QImage image(std::max(s.Width, 1), std::max(s.Height, 1), QImage::Format_RGB32);
    image.fill(ToQColor(s.ParentColor));
    QPainter p(&image);
    const bool down = s.Enabled && s.Down;
    const int pressed = down && (s.Style == bsNormal || s.Style == bsModern) ? 1 : 0;
    const TSpeedButtonColors c = GetSpeedButtonColors(s.Enabled, s.Hovered, s.Kind);
    const int W = s.Width, H = s.Height;
    if (!s.Transparent) {
        p.setPen(QPen(ToQColor(c.Inner), 1));
        p.setBrush(ToQColor(c.Fill));
        p.drawRect(0, 0, W - 1, H - 1);
        p.setBrush(Qt::NoBrush);
    }
    if (s.Enabled) {
        DrawButtonFrame(p, {0, 0, W, H}, c.Inner, c.Edge);
    } else {
        for (const TCornerDot& d : kDisabledCorners) {
            p.setPen(ToQColor(d.Color));
            p.drawPoint(d.X < 0 ? W + d.X : d.X, d.Y < 0 ? H + d.Y : d.Y);
        }
    }
    QFont font = s.Font;
    font.setBold(down && s.Style == bsEncarta);
    p.setFont(font);
    const bool hasGlyph = !s.Glyph.isNull();
    QString text = s.Caption;
    if (hasGlyph) text = s.Layout == blGlyphLeft ? " " + text : text + " ";
    if (text == " ") text.clear();
    const int gw = s.NumGlyphs > 0 && hasGlyph ? s.Glyph.width() / s.NumGlyphs : 0;
    const int gh = hasGlyph ? s.Glyph.height() : 0;
    const QFontMetrics fm(font);
    const QSize textSize = fm.size(Qt::TextShowMnemonic, text);
    const int tw = textSize.width(), th = fm.height();
    const TGlyphTextPlaces at = PlaceGlyphAndText(s.Layout, s.Alignment, W, H, gw, gh, tw, th, pressed);
    p.setPen(ToQColor(c.Font));
    p.drawText(QRect(at.Text, QSize(tw, th)), Qt::AlignCenter | Qt::TextShowMnemonic, text);
    if (gw > 0) {
        const int frame = GlyphFrameIndex(s.Enabled, s.Hovered, down, s.NumGlyphs);
        p.drawImage(QRect(at.Glyph, QSize(gw, gh)), s.Glyph, QRect(frame * gw, 0, gw, gh));
    }
    if (s.HasPopup && !s.Arrow.isNull())
        p.drawImage(W - s.Arrow.width() - 5, (H - s.Arrow.height()) / 2, s.Arrow);
    return image;
}

}  // namespace kv
