// The smooth image: the seven kernels, two-pass resampling, and a control
// too small to resample.
#include <gtest/gtest.h>

#include "SmoothImage.h"
#include "ViewTestSupport.h"

namespace kv::test {
namespace {

const TDrawMethod kAll[] = {TDrawMethod::Box, TDrawMethod::Triangle, TDrawMethod::Hermite, TDrawMethod::Bell,
                            TDrawMethod::B_Spline, TDrawMethod::Lanczos3, TDrawMethod::Mitchell};

TEST(SmoothImage, KernelsHaveTheirSupportAndAPlainPictureStaysPlain) {
    const double supports[] = {0.5, 1.0, 1.0, 1.5, 2.0, 3.0, 2.0};
    QImage plain(7, 5, QImage::Format_ARGB32);
    plain.fill(qRgba(200, 100, 50, 255));
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_DOUBLE_EQ(FilterSupport(kAll[i]), supports[i]);
        EXPECT_EQ(FilterWeight(kAll[i], supports[i] + 0.01), 0.0) << i;
        EXPECT_GT(FilterWeight(kAll[i], 0), 0.0) << i;
        for (QSize size : {QSize(20, 13), QSize(3, 2)}) {
            const QImage out = ResampleImage(plain, size.width(), size.height(), kAll[i]);
            ASSERT_EQ(out.size(), size);
            EXPECT_EQ(out.pixel(size.width() / 2, size.height() / 2), qRgba(200, 100, 50, 255)) << i;
        }
    }
}

TEST(SmoothImage, HalvingWithTheBoxAveragesPairs) {
    QImage stripes(4, 1, QImage::Format_ARGB32);
    for (int x = 0; x < 4; ++x) stripes.setPixel(x, 0, x % 2 ? qRgb(200, 200, 200) : qRgb(0, 0, 0));
    const QImage out = ResampleImage(stripes, 2, 1, TDrawMethod::Box);
    EXPECT_EQ(qRed(out.pixel(0, 0)), 100);
    EXPECT_EQ(qRed(out.pixel(1, 0)), 100);
}

TEST(SmoothImage, TheControlResamplesOnlyWhenItsSizeChangesAndIsLargeEnough) {
    EnsureViewApplication();
    QImage source(10, 10, QImage::Format_ARGB32);
    source.fill(Qt::red);
    TSmoothImage image;
    image.SetSrcImage(source);
    image.resize(4, 4);
    image.PreparePicture();
    EXPECT_EQ(image.Resamples(), 0) << "4 × 4 is too small";
    image.resize(40, 30);
    image.PreparePicture();
    image.PreparePicture();
    EXPECT_EQ(image.Resamples(), 1);
    EXPECT_EQ(image.Picture().size(), QSize(40, 30));
    image.SetDrawMethod(TDrawMethod::Lanczos3);
    image.PreparePicture();
    EXPECT_EQ(image.Resamples(), 2) << "a new filter draws again";
}

}  // namespace
}  // namespace kv::test
