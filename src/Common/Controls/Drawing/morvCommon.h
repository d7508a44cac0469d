// Colours and frames of the in-house controls: colour values as the forms
// give them ($00BBGGRR, or a system colour), their HSL on the 0..240 scale,
// lighter and darker shades, and the frame styles drawn side by side with a
// QPainter. Rectangles are TRect: right and bottom exclusive, as the frame
// rules count them.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>
#include <cstdint>

namespace kv {

// $00BBGGRR; system colours have the high byte $FF and the index below.
using TColor = int32_t;

inline constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
constexpr TColor SystemColor(int index) { return clSystemColor | index; }
inline constexpr TColor clActiveCaption = SystemColor(2);
inline constexpr TColor clInactiveCaption = SystemColor(3);
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clCaptionText = SystemColor(9);
inline constexpr TColor clHighlight = SystemColor(13);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clGrayText = SystemColor(17);
inline constexpr TColor clBtnText = SystemColor(18);
inline constexpr TColor clInactiveCaptionText = SystemColor(19);
inline constexpr TColor clBtnHighlight = SystemColor(20);
inline constexpr TColor cl3DDkShadow = SystemColor(21);
inline constexpr TColor cl3DLight = SystemColor(22);
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

// The kit's own colours.
inline constexpr TColor kKitBlue = 0xF48542;
inline constexpr TColor kKitBluePressed = 0xDB7435;
inline constexpr TColor kKitTextGrey = 0x333333;
inline constexpr TColor kKitBorderGrey = 0xE8E4E3;

// A system colour as the desktop of the design shows it; other values as
// they are (clNone stays clNone).
TColor ColorToRGB(TColor color);
QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
constexpr TColor RGBColor(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }

// HSL on the scale 0..240.
void ColorToHSL240(TColor color, uint8_t& h, uint8_t& s, uint8_t& l);
TColor HSL240ToColor(int h, int s, int l);
// Lightness moved by amount (lightening may pass 240: the colour then
// clips towards white).
TColor DarkenColor(TColor color, uint8_t amount);
TColor LightenColor(TColor color, uint8_t amount);
TColor ShiftColorLightness(TColor color, int amount);

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
    static TRect Of(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

enum TSide : uint8_t { sdLeft = 1, sdTop = 2, sdRight = 4, sdBottom = 8 };
using TSides = uint8_t;
inline constexpr TSides kAllSides = sdLeft | sdTop | sdRight | sdBottom;

enum TFrameStyleEx : uint8_t {
    fsNone, fsFlat, fsGroove, fsBump, fsLowered, fsButtonDown, fsRaised, fsButtonUp, fsStatus, fsPopup,
    fsFlatBold, fsFlatRounded
};
// The styles up to fsFlatBold.
using TFrameStyle = TFrameStyleEx;

// Lines on the sides (right and bottom one pixel inside); the rectangle
// one pixel smaller on each side drawn, also where a colour is clNone.
TRect DrawSideLines(QPainter& p, TRect r, TColor upperLeft, TColor lowerRight, TSides sides);
TRect DrawSideLinesRepeated(QPainter& p, TRect r, TColor upperLeft, TColor lowerRight, int count, TSides sides);
TRect DrawFrameSides(QPainter& p, TRect r, TFrameStyle style, TSides sides);
TRect DrawRoundedFrame(QPainter& p, TRect r, TColor color, TSides sides);
// Width a frame style takes from each side it is drawn on.
int FrameStyleWidth(TFrameStyleEx style, int bevelWidth);

// Everything DrawPanelFrame draws from.
struct TPanelFrame {
    TFrameStyleEx Outer = fsNone, Inner = fsNone;
    int BorderWidth = 0;
    TSides Sides = kAllSides;
    int BevelWidth = 1;
    TColor BorderColor = 0x8E8E8E;
    TColor BorderHighlight = clBtnHighlight;
    TColor BorderShadow = clBtnShadow;
    TColor FlatColor = clBtnShadow;
    int FlatColorAdjustment = 30;
    TColor Color = clBtnFace;
    TColor ParentColor = clBtnFace;
    bool HasBackground = false;  // transparent or with a picture
};
// Outer frame, the BorderWidth band, inner frame; answers what remains.
TRect DrawPanelFrame(QPainter& p, TRect bounds, const TPanelFrame& frame);

// A font turned by angle degrees (counter-clockwise); the painter turns it.
struct TAngledFont {
    QFont Font;
    int Angle = 0;
};
TAngledFont CreateAngledFont(const QFont& font, int angle);
// Text of an angled font with its baseline starting at origin.
void DrawAngledText(QPainter& p, const TAngledFont& font, QPoint origin, const QString& text);

}  // namespace kv
