// What the validation balloon shows and where, without a window: the text
// cut into lines, the block height, the side of the control it goes on,
// its place, and the picture of box, arrow and lines.
#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "morvCommon.h"

namespace kv {

// adTop puts the balloon below the control with the arrow on top, adBottom
// above it with the arrow at the bottom, adDefault below unless the screen
// ends first. adLeft and adRight have the arrow on top and go above.
enum TArrowDirection : uint8_t { adDefault, adTop, adBottom, adLeft, adRight };

// Side 1: below the control; 2: above.
inline constexpr int kSideBelow = 1;
inline constexpr int kSideAbove = 2;

class TBalloonLayout {
public:
    int ArrowWidth = 11, ArrowHeight = 7, ArrowLeft = 16;
    TColor BKColor = 0xEFF0FE, FontColor = 0x4155FC;
    int FoneSize = 14;
    int PaddingX = 12, PaddingY = 6;
    int HintWidth = 292;
    int LineSpacing = 4;

    // Keeps what ShowHintAt is given: the control's rectangle (screen
    // coordinates), the text, offsets (low byte OffsetX, high byte the gap),
    // the direction; the width grows to the control's, never shrinks.
    void Take(const QRect& target, const QString& text, uint16_t offsets, TArrowDirection direction);
    // Lays the text out and chooses the side for a screen of that height.
    void Arrange(int screenHeight);

    QFont Font() const;
    // Lines cut greedily, character by character, to the available width;
    // none when the first character alone is wider.
    QStringList Lines() const { return lines_; }
    int LineHeight() const { return lineHeight_; }
    // The box without the arrow; the balloon is ArrowHeight taller.
    int BlockHeight() const { return blockHeight_; }
    int BalloonHeight() const { return blockHeight_ + ArrowHeight; }
    int Side() const { return side_; }
    // The layout top of line i inside the box.
    int LineTop(int i) const;

    // Where the balloon goes for the control's rectangle.
    QPoint PlaceFor(const QRect& target) const;
    QPoint Place() const { return PlaceFor(target_); }
    // A moved control: true (and the new rectangle kept) when it differs.
    bool Follow(const QRect& moved);

    QImage Render() const;

    const QString& Text() const { return text_; }
    const QRect& Target() const { return target_; }
    int OffsetX() const { return offsetX_; }
    int Gap() const { return gap_; }
    bool DirectionFixed() const { return directionFixed_; }
    TArrowDirection Direction() const { return direction_; }

private:
    QString text_;
    QRect target_;
    int offsetX_ = 0, gap_ = 0;
    bool directionFixed_ = false;
    TArrowDirection direction_ = adDefault;
    QStringList lines_;
    int lineHeight_ = 0, blockHeight_ = 0, side_ = kSideBelow;
};

}  // namespace kv
