// The helpers the in-house buttons, edits and combo boxes share: the
// two-tone rounded frame, the small arrow, the default font, and the
// desktop probes. Colours are $BBGGRR (TColor).
#pragma once

#include <QFont>
#include <QPainter>
#include <QPoint>

#include "morvCommon.h"

class QWidget;

namespace kv {

enum THintType : uint8_t { htNull, htErr };

// The frame lies inside r less its last column and row: the edge colour
// outside, the inner colour one pixel in, corners rounded with a fixed
// pattern on white.
void DrawButtonFrame(QPainter& p, TRect r, TColor inner, TColor edge);
inline void DrawEditFrame(QPainter& p, TRect r, TColor inner, TColor edge) { DrawButtonFrame(p, r, inner, edge); }

// Five rows of an arrow with its tip at pt: row i has the pixels x - i and
// x + i, the rows going downward when down, upward otherwise.
void DrawChevron(QPainter& p, QPoint pt, bool down, TColor color);

// The kit's default font: "微软雅黑" (mapped to the installed CJK font),
// 14 pixels; its colour is kDefaultFontColor.
inline constexpr TColor kDefaultFontColor = 0x333333;
void SetDefaultFont(QFont& font);

inline TRect MakeRect(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }
inline int GetRectWidth(const TRect& r) { return r.Right - r.Left; }
inline int GetRectHeight(const TRect& r) { return r.Bottom - r.Top; }

// True only when the widget and every parent up the chain are enabled.
bool IsControlChainEnabled(const QWidget* w);
// The desktop theme's colour scheme: 1 and 2 were two named themes of the
// original desktop; no such theme exists here, so the answer is 0.
int GetThemeColorScheme();
// More than 256 colours on the primary screen (true without a screen).
bool HasFullColorDisplay();

}  // namespace kv
