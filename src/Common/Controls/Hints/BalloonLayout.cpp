#include "BalloonLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "f_KitFont.h"

namespace kv {

void TBalloonLayout::Take(const QRect& target, const QString& text, uint16_t offsets, TArrowDirection direction) {
    text_ = text;
    target_ = target;
    HintWidth = std::max(target.width(), HintWidth);
    offsetX_ = offsets & 0xFF;
    gap_ = offsets >> 8;
    directionFixed_ = direction != adDefault;
    direction_ = direction;
}

QFont TBalloonLayout::Font() const { return KitFont(FoneSize); }

void TBalloonLayout::Arrange(int screenHeight) {
    const QFontMetricsF fm(Font());
    const double available = HintWidth - 2 * PaddingX;
    const double lineHeight = text_.isEmpty() ? 0 : fm.boundingRect(text_).height();
    lineHeight_ = int(std::ceil(lineHeight));
    lines_.clear();
    QString line;
    for (const QChar c : text_) {
        if (fm.horizontalAdvance(line + c) > available) {
            if (line.isEmpty()) break;  // one character wider than the box
            lines_ << line;
            line.clear();
            if (fm.horizontalAdvance(QString(c)) > available) break;
        }
        line += c;
    }
    if (!line.isEmpty()) lines_ << line;
    const int n = int(lines_.size());
    blockHeight_ = int(std::ceil(n * lineHeight)) + 2 * PaddingY + (n - 1) * LineSpacing;
    if (directionFixed_) side_ = direction_;
    else side_ = screenHeight < target_.bottom() + 1 + blockHeight_ + ArrowHeight + gap_ ? kSideAbove : kSideBelow;
}

int TBalloonLayout::LineTop(int i) const {
    const int n = int(lines_.size());
    if (n >= 2 && i == n - 1) return PaddingY + i * lineHeight_ + (i - 1) * LineSpacing;
    return PaddingY + i * (lineHeight_ + LineSpacing);
}

QPoint TBalloonLayout::PlaceFor(const QRect& target) const {
    const int left = target.left() - offsetX_;
    const int bottom = target.top() + target.height();
    return side_ == kSideBelow ? QPoint(left, bottom + gap_) : QPoint(left, target.top() - BalloonHeight() - gap_);
}

bool TBalloonLayout::Follow(const QRect& moved) {
    if (moved == target_) return false;
    target_ = moved;
    return true;
}

QImage TBalloonLayout::Render() const {
    QImage image(std::max(HintWidth, 1), std::max(BalloonHeight(), 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(BKColor));
    const int H = blockHeight_;
    const double half = ArrowWidth / 2.0;
    int boxTop = 0;
    QPolygonF arrow;
    if (side_ == kSideAbove) {
        arrow << QPointF(ArrowLeft, H) << QPointF(ArrowLeft + half, H + ArrowHeight) << QPointF(ArrowLeft + ArrowWidth, H);
    } else {
        boxTop = ArrowHeight;
        arrow << QPointF(ArrowLeft + half, 0) << QPointF(ArrowLeft, ArrowHeight)
              << QPointF(ArrowLeft + ArrowWidth, ArrowHeight);
    }
    p.drawRoundedRect(QRectF(0, boxTop, HintWidth, H), 6, 6);
    p.drawPolygon(arrow);
    p.setFont(Font());
    p.setPen(ToQColor(FontColor));
    for (int i = 0; i < int(lines_.size()); ++i)
        p.drawText(QRect(PaddingX, boxTop + LineTop(i), HintWidth - 2 * PaddingX, lineHeight_ + LineSpacing),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, lines_[i]);
    return image;
}

}  // namespace kv
