#include "SmoothImage.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace kv {
namespace {

double Sinc(double x) {
    if (x == 0) return 1;
    x *= M_PI;
    return std::sin(x) / x;
}

// One weighted source pixel of a destination pixel.
struct TContribution {
    int Pixel;
    double Weight;
};

// The contributions of every destination position along one axis.
std::vector<std::vector<TContribution>> Contributions(int srcSize, int dstSize, TDrawMethod method) {
    const double scale = double(dstSize) / double(srcSize);
    const double support = FilterSupport(method);
    const double width = scale < 1 ? support / scale : support;  // shrinking widens the filter
    const double stretch = scale < 1 ? scale : 1.0;
    std::vector<std::vector<TContribution>> out(static_cast<size_t>(dstSize));
    for (int i = 0; i < dstSize; ++i) {
        const double centre = (i + 0.5) / scale - 0.5;
        const int left = int(std::floor(centre - width)), right = int(std::ceil(centre + width));
        double total = 0;
        auto& list = out[size_t(i)];
        for (int j = left; j <= right; ++j) {
            const double w = FilterWeight(method, (centre - j) * stretch);
            if (w == 0) continue;
            list.push_back({std::clamp(j, 0, srcSize - 1), w});
            total += w;
        }
        if (list.empty()) list.push_back({std::clamp(int(std::lround(centre)), 0, srcSize - 1), 1.0});
        else if (total != 0)
            for (auto& c : list) c.Weight /= total;
    }
    return out;
}

struct TPixel {
    double A = 0, R = 0, G = 0, B = 0;
};

uchar Clamp(double v) { return uchar(std::clamp(int(std::lround(v)), 0, 255)); }

}  // namespace

double FilterSupport(TDrawMethod method) {
    static const double kSupport[] = {0.5, 1.0, 1.0, 1.5, 2.0, 3.0, 2.0};
    return kSupport[size_t(method)];
}

double FilterWeight(TDrawMethod method, double x) {
    x = std::fabs(x);
    switch (method) {
        case TDrawMethod::Box: return x < 0.5 ? 1 : 0;
        case TDrawMethod::Triangle: return x < 1 ? 1 - x : 0;
        case TDrawMethod::Hermite: return x < 1 ? (2 * x - 3) * x * x + 1 : 0;
        case TDrawMethod::Bell:
            if (x < 0.5) return 0.75 - x * x;
            return x < 1.5 ? 0.5 * (x - 1.5) * (x - 1.5) : 0;
        case TDrawMethod::B_Spline:
            if (x < 1) return 0.5 * x * x * x - x * x + 2.0 / 3.0;
            return x < 2 ? (2 - x) * (2 - x) * (2 - x) / 6 : 0;
        case TDrawMethod::Lanczos3: return x < 3 ? Sinc(x) * Sinc(x / 3) : 0;
        case TDrawMethod::Mitchell: {
            constexpr double B = 1.0 / 3.0, C = 1.0 / 3.0;
            if (x < 1)
                return ((12 - 9 * B - 6 * C) * x * x * x + (-18 + 12 * B + 6 * C) * x * x + (6 - 2 * B)) / 6;
            if (x < 2)
                return ((-B - 6 * C) * x * x * x + (6 * B + 30 * C) * x * x + (-12 * B - 48 * C) * x +
                        (8 * B + 24 * C)) /
                       6;
            return 0;
        }
    }
    return 0;
}

QImage ResampleImage(const QImage& source, int width, int height, TDrawMethod method) {
    width = std::max(1, width);
    height = std::max(1, height);
    const QImage src = source.convertToFormat(QImage::Format_ARGB32);
    const int sw = src.width(), sh = src.height();
    if (sw == 0 || sh == 0) return {};
    // Rows first: sh rows of width pixels.
    const auto cols = Contributions(sw, width, method);
    std::vector<TPixel> rows(size_t(width) * size_t(sh));
    for (int y = 0; y < sh; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            TPixel p;
            for (const auto& c : cols[size_t(x)]) {
                const QRgb s = line[c.Pixel];
                p.A += qAlpha(s) * c.Weight, p.R += qRed(s) * c.Weight, p.G += qGreen(s) * c.Weight,
                    p.B += qBlue(s) * c.Weight;
            }
            rows[size_t(y) * size_t(width) + size_t(x)] = p;
        }
    }
    const auto lines = Contributions(sh, height, method);
    QImage out(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            TPixel p;
            for (const auto& c : lines[size_t(y)]) {
                const TPixel& s = rows[size_t(c.Pixel) * size_t(width) + size_t(x)];
                p.A += s.A * c.Weight, p.R += s.R * c.Weight, p.G += s.G * c.Weight, p.B += s.B * c.Weight;
            }
            line[x] = qRgba(Clamp(p.R), Clamp(p.G), Clamp(p.B), Clamp(p.A));
        }
    }
    return out;
}

void TSmoothImage::Invalidate() {
    if (cached_.width() > 0) cached_ = cached_.scaled(cached_.width() + 1, cached_.height());
    update();
}

void TSmoothImage::SetSrcImage(const QImage& image) {
    if (image == source_) return;
    source_ = image;
    Invalidate();
}

void TSmoothImage::SetDrawMethod(TDrawMethod method) {
    if (method == method_) return;
    method_ = method;
    Invalidate();
}

void TSmoothImage::PreparePicture() {
    if (source_.isNull() || source_.width() == 0 || source_.height() == 0) return;
    if (width() <= 4 || height() <= 4 || cached_.size() == size()) return;
    cached_ = ResampleImage(source_, width(), height(), method_);
    ++resamples_;
}

void TSmoothImage::paintEvent(QPaintEvent*) {
    PreparePicture();
    if (!cached_.isNull()) QPainter(this).drawImage(0, 0, cached_);
}

}  // namespace kv
