// What the speed button paints, without a widget: its kinds, the colour
// sets of its states, the colour-style and skin tables, the glyph frame and
// the places of glyph and text, and the painter itself.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include "ARUPublic.h"

namespace kv {

enum TModalColorStyle : uint8_t {
    lcsCustom, lcsGold, lcsChrome, lcsBlue, lcsRed, lcsUltraFlat1, lcsUltraFlat2, lcsAqua
};
enum TModalButtonKind : uint8_t {
    mbkCustom, mbkNormal, mbkCancel, mbkOK, mbkYes, mbkNo, mbkIgnore, mbkSearch, mbkReset, mbkPrint, mbkPreview,
    mbkImport, mbkExport, mbkClose, mbkInsert, mbkDelete, mbkModify, mbkNext, mbGray
};
enum TARUSpeedButtonLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TARUSpeedButtonStyle : uint8_t { bsNormal, bsEncarta, bsModern };
enum TARUSpeedButtonSize : uint8_t { bsCustom, bsSmall, bsMedium, bsLarge };
enum TTextAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };

// 0..17 a skin, 255 (or anything from 128) none.
using TButtonSkinIndex = uint8_t;
inline constexpr TButtonSkinIndex kNoSkin = 255;

// The width of a standard size; 0 for bsCustom.
int ButtonSizeWidth(TARUSpeedButtonSize size);
// The standard size of a width, bsCustom for any other.
TARUSpeedButtonSize ButtonSizeOfWidth(int width);

struct TSpeedButtonColors {
    TColor Fill, Inner, Font, Edge;
};
TSpeedButtonColors GetSpeedButtonColors(bool enabled, bool hovered, TModalButtonKind kind);

// The stored colours a colour style or a skin sets; clNone where a style
// leaves one.
struct TColorStyleRow {
    TColor Color, LightColor, ShadowColor, HotTrackColor, ColorWhenDown;
    bool Flat;
    TARUSpeedButtonStyle Style;
};
// False for lcsCustom, which changes nothing.
bool GetColorStyle(TModalColorStyle style, TColorStyleRow& row);

struct TSkinRow {
    TColor Color, HotTrack, Down;
    bool HasBorder, BoldFocusBorder;
    TColor LightShadow, Focus, Font;
};
// False for an index from 18 on (no skin).
bool GetSkinRow(int index, TSkinRow& row);
// The skin a disabled button shows instead of skin.
inline int DisabledSkinOf(int skin) { return skin < 9 ? 6 : 16; }

// Which frame of a glyph strip shows.
int GlyphFrameIndex(bool enabled, bool hovered, bool down, int numGlyphs);

// Where glyph and text go on a button of size w x h.
struct TGlyphTextPlaces {
    QPoint Glyph, Text;
};
TGlyphTextPlaces PlaceGlyphAndText(TARUSpeedButtonLayout layout, TTextAlignment alignment, int w, int h, int gw,
                                   int gh, int tw, int th, int pressedOffset);

// Everything one paint of the button reads.
struct TSpeedButtonPaint {
    int Width = 60, Height = 32;
    TColor ParentColor = clWhite;
    bool Enabled = true, Hovered = false, Down = false, Transparent = false;
    TModalButtonKind Kind = mbkNormal;
    TARUSpeedButtonStyle Style = bsModern;
    TARUSpeedButtonLayout Layout = blGlyphLeft;
    TTextAlignment Alignment = taCenter;
    QString Caption;
    QFont Font;
    QImage Glyph;  // a strip of NumGlyphs frames
    int NumGlyphs = 0;
    QImage Arrow;  // shown when the button has a popup menu
    bool HasPopup = false;
};
// The button as one off-screen picture.
QImage PaintSpeedButton(const TSpeedButtonPaint& s);

}  // namespace kv
