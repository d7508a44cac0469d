// A scaled copy of another picture, resampled with a chosen filter in two
// separable passes (rows, then columns). The copy is made when the
// control's size differs from the cached picture's and the control is
// larger than 4 × 4 pixels; otherwise the cached picture is painted as it is.
#pragma once

#include <QImage>
#include <QWidget>

namespace kv {

enum class TDrawMethod : uint8_t { Box, Triangle, Hermite, Bell, B_Spline, Lanczos3, Mitchell };

// The filter's support radius: 0.5, 1, 1, 1.5, 2, 3, 2.
double FilterSupport(TDrawMethod method);
double FilterWeight(TDrawMethod method, double x);
// The picture resampled to width × height (both at least 1).
QImage ResampleImage(const QImage& source, int width, int height, TDrawMethod method);

class TSmoothImage : public QWidget {
    Q_OBJECT
public:
    explicit TSmoothImage(QWidget* parent = nullptr) : QWidget(parent) {}

    const QImage& SrcImage() const { return source_; }
    void SetSrcImage(const QImage& image);
    TDrawMethod DrawMethod() const { return method_; }
    void SetDrawMethod(TDrawMethod method);
    const QImage& Picture() const { return cached_; }
    // How often the picture was resampled.
    int Resamples() const { return resamples_; }
    // What a paint does before drawing: resamples when the sizes differ.
    void PreparePicture();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void Invalidate();

    QImage source_, cached_;
    TDrawMethod method_ = TDrawMethod::Box;
    int resamples_ = 0;
};

}  // namespace kv
