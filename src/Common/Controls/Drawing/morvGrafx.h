// Gradients and background pictures of the in-house panels. A gradient is
// drawn once into an off-screen image and copied: band gradients compute one
// strip 8 pixels deep and replicate it, box gradients one quarter and mirror
// it. Colour runs of one step are painted as one band.
#pragma once

#include <QImage>
#include <QPainter>

#include "morvCommon.h"

namespace kv {

enum TGradientDirection : uint8_t {
    gdDiagonalUp, gdDiagonalDown, gdHorizontalEnd, gdHorizontalCenter, gdHorizontalBox, gdVerticalEnd,
    gdVerticalCenter, gdVerticalBox, gdSquareBox, gdBigSquareBox
};

// colorCount merges neighbouring colour steps into one band (1: a band per
// colour change).
void DrawGradientArea(QPainter& p, TRect r, TGradientDirection direction, TColor start, TColor stop,
                      int colorCount = 1);

// The fills DrawGradientArea is made of, on a painter of the off-screen image.
// Along x when alongX is not 0 (alongX the split position), else along y
// (alongY the split); a negative split means none.
void FillBandGradient(QPainter& p, int alongX, int alongY, int size, TColor start, TColor stop, int colorCount);
void FillBoxGradient(QPainter& p, int width, int height, int xOffset, int yOffset, TColor start, TColor stop,
                     int colorCount);
// A negative width runs from the lower-right corner.
void FillDiagonalGradient(QPainter& p, int width, int height, TColor start, TColor stop, int colorCount);
// Copies the block at (x, y) beside itself, doubling, until it covers the total.
void ReplicateBlock(QImage& image, int x, int y, int totalWidth, int totalHeight, int blockWidth, int blockHeight);
// The top-left quarter mirrored down, then the left half mirrored across.
void MirrorQuarters(QImage& image, int x, int y, int width, int height);

// A picture on the client rectangle: stretched over it, or at its corner
// over white unless transparent.
void PaintBackgroundPicture(QPainter& p, TRect client, const QImage& picture, bool stretch, bool transparent);

}  // namespace kv
