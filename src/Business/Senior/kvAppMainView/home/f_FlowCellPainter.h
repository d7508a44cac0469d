// How a home-page cell is laid out, painted and hit: the rounded frame, the
// 48-pixel icon area, the wrapped caption and the text lines with their
// icons, centred vertically. Painting writes each line's PaintedRect, which
// the clicks and the hover frames then use. Works on any QPainter, so the
// tests paint into an image.
#pragma once

#include <QFont>
#include <QPainter>
#include <QRect>
#include <string>
#include <vector>

#include "f_MainViewData.h"

namespace kv::appmain {

// The colours of the cell ($BBGGRR).
inline constexpr uint32_t kCellFrameHover = 0xF48542;
inline constexpr uint32_t kCellFrame = 0xF8F7F6;
inline constexpr uint32_t kCellCaption = 0x333333;
// Wider than this the grid's vertical lines use 10 points.
inline constexpr int kWideGrid = 1000;

class TFlowCellPainter {
public:
    // The cell as its control shows it: hovered, in a wide grid.
    TFlowCellPainter(IFlowCell* cell, bool hover, bool wide) : cell_(cell), hover_(hover), wide_(wide) {}

    void Paint(QPainter& p, const QRect& client);

    // The lines of text that fit the width, each the longest prefix that
    // fits; none when not even the first character does.
    static std::vector<QString> Wrap(const QString& text, const QFontMetrics& m, int width);
    // The content area: inset by 4, then by 4 more (framed) or 4 left and right.
    static QRect ContentRect(const QRect& client, bool framed);

    static QFont CaptionFont();
    QFont ElementFont(ISubElement& e, bool horizontal) const;

private:
    int ContentHeight(ISubList& list, int width) const;
    int TextHeight(const QString& text, const QFont& font, int width) const;
    // Draws the wrapped text from the top-left (or right-aligned) of area;
    // the rectangle it took.
    QRect DrawText(QPainter& p, const QString& text, const QFont& font, uint32_t colour, const QRect& area,
                   bool rightAlign) const;
    // False when the element's icon would not fit: its PaintedRect is
    // cleared and the lines stop.
    bool DrawIcon(QPainter& p, ISubElement& e, const QRect& at);
    void PaintElements(QPainter& p, QRect area);

    IFlowCell* cell_;
    bool hover_, wide_;
    QRect content_;
};

// What the control does with the mouse, without a window.
struct TFlowCellMouse {
    // The element whose PaintedRect holds the point (the first); nil when none.
    static IPtr<ISubElement> ElementAt(IFlowCell& cell, const QPoint& at);
    // Runs the cell's click handler, else that of the element under the mouse.
    static void Click(IFlowCell& cell, const QPoint& at, QWidget* sender);
    // Flips Hovered of the framed elements the mouse entered or left; true
    // when one changed. hand says whether the hand cursor shows.
    static bool Move(IFlowCell& cell, const QPoint& at, bool& hand);
};

}  // namespace kv::appmain
