#include "morvGrafx.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace kv {
namespace {

constexpr int kStripDepth = 8;

// n colours from `from` to `to`, the components stepping in 16.16 fixed
// point by what is left over the steps still to take.
std::vector<TColor> Ramp(TColor from, TColor to, int n) {
    std::vector<TColor> out(size_t(std::max(n, 0)));
    if (n <= 0) return out;
    const TColor a = ColorToRGB(from), b = ColorToRGB(to);
    int64_t cur[3], target[3];
    for (int c = 0; c < 3; ++c) {
        cur[c] = int64_t((a >> (8 * c)) & 0xFF) << 16;
        target[c] = int64_t((b >> (8 * c)) & 0xFF) << 16;
    }
    for (int i = 0; i < n; ++i) {
        out[size_t(i)] = TColor((cur[0] >> 16) | ((cur[1] >> 16) << 8) | ((cur[2] >> 16) << 16));
        const int left = n - 1 - i;
        for (int c = 0; c < 3 && left > 0; ++c) cur[c] += (target[c] - cur[c]) / left;
    }
    return out;
}

// Neighbouring steps share their band's first colour: a band runs while the
// colour stays or fewer than merge + 1 steps were taken.
int MergeFactor(int colorCount, bool box) {
    int q = colorCount > 8 ? (box ? 256 : 255) / colorCount + 1 : colorCount;
    return std::max(q - 1, 0);
}

void MergeBands(std::vector<TColor>& steps, int merge) {
    for (size_t i = 0; i < steps.size();) {
        const TColor c = steps[i];
        size_t len = 1;
        while (i + len < steps.size() && (steps[i + len] == c || int(len) < merge + 1)) steps[i + len++] = c;
        i += len;
    }
}

std::vector<TColor> Bands(TColor from, TColor to, int n, int colorCount, bool box = false) {
    std::vector<TColor> steps = Ramp(from, to, n);
    MergeBands(steps, MergeFactor(colorCount, box));
    return steps;
}

// Paints the positions [first, first + steps) along the axis, each run of
// one colour as one rectangle across the strip.
void PaintRuns(QPainter& p, bool alongX, int first, const std::vector<TColor>& steps) {
    for (size_t i = 0; i < steps.size();) {
        size_t len = 1;
        while (i + len < steps.size() && steps[i + len] == steps[i]) ++len;
        const int pos = first + int(i);
        const QRect band = alongX ? QRect(pos, 0, int(len), kStripDepth) : QRect(0, pos, kStripDepth, int(len));
        p.fillRect(band, ToQColor(steps[i]));
        i += len;
    }
}

void CopyBlock(QImage& image, QRect from, QPoint to) {
    const QImage block = image.copy(from);
    QPainter p(&image);
    p.drawImage(to, block);
}

}  // namespace

void FillBandGradient(QPainter& p, int alongX, int alongY, int size, TColor start, TColor stop, int colorCount) {
    const bool horizontal = alongX != 0;
    const int split = horizontal ? alongX : alongY;
    if (size <= 0) return;
    if (split < 0 || split + 1 >= size) {
        PaintRuns(p, horizontal, 0, Bands(start, stop, size, colorCount));
        return;
    }
    PaintRuns(p, horizontal, 0, Bands(start, stop, split + 2, colorCount));
    PaintRuns(p, horizontal, split + 1, Bands(stop, start, size - split - 1, colorCount));
}

void FillBoxGradient(QPainter& p, int width, int height, int xOffset, int yOffset, TColor start, TColor stop,
                     int colorCount) {
    if (ColorToRGB(start) == ColorToRGB(stop)) {
        p.fillRect(0, 0, width + 1, height + 1, ToQColor(start));
        return;
    }
    const int cx = (width - 1) >> 1, cy = (height - 1) >> 1;
    const int dx = cx - xOffset, dy = cy - yOffset, n = std::max(dx, dy) + 1;
    const std::vector<TColor> steps = Bands(stop, start, n, colorCount, true);
    const int64_t stepX = (int64_t(dx) << 16) / n, stepY = (int64_t(dy) << 16) / n;
    int64_t fx = int64_t(dx) << 16, fy = int64_t(dy) << 16;
    int px = dx, py = dy;
    p.fillRect(QRect(QPoint(px, py), QPoint(cx, cy)), ToQColor(steps[0]));
    for (size_t k = 1; px >= 0 || py >= 0; ++k) {
        fx -= stepX ? stepX : 65536;
        fy -= stepY ? stepY : 65536;
        const int x = int(fx >> 16), y = int(fy >> 16);
        const QColor c = ToQColor(steps[std::min(k, steps.size() - 1)]);
        if (cx + 1 > x && py > y) p.fillRect(x, y, cx + 1 - x, py - y, c);
        if (px > x && cy + 1 > py) p.fillRect(x, py, px - x, cy + 1 - py, c);
        px = x;
        py = y;
    }
}

void FillDiagonalGradient(QPainter& p, int width, int height, TColor start, TColor stop, int colorCount) {
    const int w = std::abs(width), h = height;
    if (w <= 0 || h <= 0) return;
    const int n = int(std::sqrt(double(w) * w + double(h) * h)) + 1;
    // From the lower-left corner for a positive width, the lower-right for a
    // negative one, whose far end carries the start colour.
    const std::vector<TColor> steps = width > 0 ? Bands(start, stop, n, colorCount) : Bands(stop, start, n, colorCount);
    const int diagonals = w + h - 1;
    for (int d = 0; d < diagonals; ++d) {
        const size_t index = diagonals > 1 ? size_t(int64_t(d) * (n - 1) / (diagonals - 1)) : 0;
        p.setPen(QPen(ToQColor(steps[index]), 1));
        const int x0 = std::max(0, d - (h - 1)), x1 = std::min(w - 1, d);
        // Pixels with x + (h - 1 - y) = d, mirrored across for the other corner.
        auto column = [&](int x) { return width > 0 ? x : w - 1 - x; };
        p.drawLine(column(x0), x0 + h - 1 - d, column(x1), x1 + h - 1 - d);
    }
}

void ReplicateBlock(QImage& image, int x, int y, int totalWidth, int totalHeight, int blockWidth, int blockHeight) {
    int w = std::min(blockWidth, totalWidth), h = std::min(blockHeight, totalHeight);
    if (w <= 0 || h <= 0) return;
    while (w < totalWidth || h < totalHeight) {
        if (h < totalHeight) {
            const int copy = std::min(h, totalHeight - h);
            CopyBlock(image, QRect(x, y, w, copy), QPoint(x, y + h));
            h += copy;
        }
        if (w < totalWidth) {
            const int copy = std::min(w, totalWidth - w);
            CopyBlock(image, QRect(x, y, copy, h), QPoint(x + w, y));
            w += copy;
        }
    }
}

void MirrorQuarters(QImage& image, int x, int y, int width, int height) {
    const int hw = width >> 1, hh = height >> 1;
    if (hh > 0) {
        const QImage top = image.copy(x, y, width - hw, hh).mirrored(false, true);
        QPainter(&image).drawImage(QPoint(x, y + height - hh), top);
    }
    if (hw > 0) {
        const QImage left = image.copy(x, y, hw, height).mirrored(true, false);
        QPainter(&image).drawImage(QPoint(x + width - hw, y), left);
    }
}

void DrawGradientArea(QPainter& p, TRect r, TGradientDirection direction, TColor start, TColor stop,
                      int colorCount) {
    const int w = std::abs(r.Width()), h = std::abs(r.Height());
    if (w == 0 || h == 0) return;
    QImage image(w, h, QImage::Format_RGB32);
    {
        QPainter ip(&image);
        ip.setPen(Qt::NoPen);
        switch (direction) {
            case gdDiagonalUp:
            case gdDiagonalDown:
                if (ColorToRGB(start) == ColorToRGB(stop)) ip.fillRect(0, 0, w, h, ToQColor(start));
                else FillDiagonalGradient(ip, direction == gdDiagonalUp ? w : -w, h, start, stop, colorCount);
                break;
            case gdHorizontalEnd: FillBandGradient(ip, 0, -1, h, start, stop, colorCount); break;
            case gdHorizontalCenter: FillBandGradient(ip, 0, h / 2, h, start, stop, colorCount); break;
            case gdVerticalEnd: FillBandGradient(ip, -1, 0, w, start, stop, colorCount); break;
            case gdVerticalCenter: FillBandGradient(ip, w / 2 > 0 ? w / 2 : -1, 0, w, start, stop, colorCount); break;
            case gdHorizontalBox: FillBoxGradient(ip, w, h, w >> 2, 0, start, stop, colorCount); break;
            case gdVerticalBox: FillBoxGradient(ip, w, h, 0, h >> 2, start, stop, colorCount); break;
            case gdSquareBox: FillBoxGradient(ip, w, h, 0, 0, start, stop, colorCount); break;
            case gdBigSquareBox: FillBoxGradient(ip, w, h, w >> 2, h >> 2, start, stop, colorCount); break;
        }
    }
    switch (direction) {
        case gdHorizontalEnd: case gdHorizontalCenter: ReplicateBlock(image, 0, 0, w, h, kStripDepth, h); break;
        case gdVerticalEnd: case gdVerticalCenter: ReplicateBlock(image, 0, 0, w, h, w, kStripDepth); break;
        case gdHorizontalBox: case gdVerticalBox: case gdSquareBox: case gdBigSquareBox:
            MirrorQuarters(image, 0, 0, w, h);
            break;
        default: break;
    }
    p.drawImage(std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), image);
}

void PaintBackgroundPicture(QPainter& p, TRect client, const QImage& picture, bool stretch, bool transparent) {
    if (picture.isNull()) return;
    if (stretch) {
        p.drawImage(client.ToQRect(), picture);
        return;
    }
    if (!transparent) p.fillRect(client.ToQRect(), Qt::white);
    p.drawImage(client.Left, client.Top, picture);
}

}  // namespace kv
