#include "f_ShadowFrame.h"

#include <QEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <array>

#include "f_Compositing.h"

namespace kv {
namespace {

constexpr int kCorner = 32;
constexpr int kMiddle = 65;  // the template's row and column the bands copy
constexpr int kInnerFrom = 16, kInnerTo = 119;

// T[i][j] = i * j div 255: a colour channel i premultiplied by alpha j.
const std::array<std::array<uint8_t, 256>, 256>& Premultiplied() {
    static const auto table = [] {
        std::array<std::array<uint8_t, 256>, 256> t{};
        for (int i = 0; i < 256; ++i)
            for (int j = 0; j < 256; ++j) t[size_t(i)][size_t(j)] = uint8_t(i * j / 255);
        return t;
    }();
    return table;
}

QRgb& Pixel(QImage& image, int x, int y) { return reinterpret_cast<QRgb*>(image.scanLine(y))[x]; }
QRgb At(const QImage& image, int x, int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]; }

void CopyCorner(const QImage& from, int fx, int fy, QImage& to, int tx, int ty) {
    for (int y = 0; y < kCorner; ++y)
        for (int x = 0; x < kCorner; ++x)
            if (tx + x >= 0 && tx + x < to.width() && ty + y >= 0 && ty + y < to.height())
                Pixel(to, tx + x, ty + y) = At(from, fx + x, fy + y);
}

}  // namespace

// ---- TShadowImage ---------------------------------------------------------------------

void TShadowImage::SetColor(TColor color) {
    if (color_ == color) return;
    color_ = color;
    template_ = QImage();  // the new colour shows from the next build
}

void TShadowImage::Blur(QImage& image, int passes) {
    const int w = image.width(), h = image.height();
    for (int d = 1; d <= passes; ++d)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int x0 = std::max(x - d, 0), x1 = std::min(x + d, w - 1);
                const int y0 = std::max(y - d, 0), y1 = std::min(y + d, h - 1);
                const QRgb a = At(image, x0, y0), b = At(image, x1, y0), c = At(image, x0, y1), e = At(image, x1, y1);
                const int r = (qRed(a) + qRed(b) + qRed(c) + qRed(e)) >> 2;
                const int g = (qGreen(a) + qGreen(b) + qGreen(c) + qGreen(e)) >> 2;
                const int bl = (qBlue(a) + qBlue(b) + qBlue(c) + qBlue(e)) >> 2;
                QRgb& p = Pixel(image, x, y);
                p = qRgba(r, g, bl, qAlpha(p));
            }
}

// Black with a white square inside, blurred; the border area then takes its
// blurred brightness as alpha and the shadow colour premultiplied by it.
void TShadowImage::MakeTemplate() {
    template_ = QImage(kTemplateSize, kTemplateSize, QImage::Format_ARGB32_Premultiplied);
    template_.fill(qRgba(0, 0, 0, 255));
    for (int y = kInnerFrom; y < kInnerTo; ++y)
        for (int x = kInnerFrom; x < kInnerTo; ++x) Pixel(template_, x, y) = qRgba(255, 255, 255, 255);
    Blur(template_, blurPasses_);
    const auto& t = Premultiplied();
    const TColor c = ColorToRGB(color_);
    const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    for (int y = 0; y < kTemplateSize; ++y)
        for (int x = 0; x < kTemplateSize; ++x) {
            if (x >= kInnerFrom && x < kInnerTo && y > kInnerFrom && y < kInnerTo) continue;
            QRgb& p = Pixel(template_, x, y);
            const int alpha = qBlue(p);
            p = qRgba(t[size_t(r)][size_t(alpha)], t[size_t(g)][size_t(alpha)], t[size_t(b)][size_t(alpha)], alpha);
        }
    needRebuild_ = true;
}

bool TShadowImage::Build(int width, int height) {
    if (template_.isNull()) MakeTemplate();
    const int w = width + 2 * kMargin, h = height + 2 * kMargin;
    if (image_.width() != w || image_.height() != h) {
        image_ = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
        image_.fill(Qt::transparent);
        needRebuild_ = true;
    }
    if (!needRebuild_) return false;
    needRebuild_ = false;
    lastWidth_ = width;
    lastHeight_ = height;
    const int far = kTemplateSize - kCorner;
    CopyCorner(template_, 0, 0, image_, 0, 0);
    CopyCorner(template_, far, 0, image_, w - kCorner, 0);
    CopyCorner(template_, 0, far, image_, 0, h - kCorner);
    CopyCorner(template_, far, far, image_, w - kCorner, h - kCorner);
    if (w > 63)
        for (int x = 31; x <= w - 33; ++x) {
            for (int y = 0; y <= 16; ++y) Pixel(image_, x, y) = At(template_, kMiddle, y);
            for (int y = h - 17; y < h; ++y) Pixel(image_, x, y) = At(template_, kMiddle, kTemplateSize - h + y);
        }
    for (int y = 30; h > 62 && y <= h - 33; ++y)
        for (int x = 0; x < 16; ++x) Pixel(image_, x, y) = At(template_, x, kMiddle);
    for (int y = 31; h > 63 && y <= h - 33; ++y)
        for (int x = w - 17; x < w; ++x) Pixel(image_, x, y) = At(template_, kTemplateSize - w + x, kMiddle);
    return true;
}

// ---- TFormShadow --------------------------------------------------------------------------

TFormShadow::TFormShadow()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(-1000, -1000, 1, 1);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &TFormShadow::FireTimer);
}

TFormShadow::~TFormShadow() { SetForm(nullptr); }

void TFormShadow::SetForm(QWidget* dialog) {
    if (form_ == dialog) return;
    if (form_) {
        form_->removeEventFilter(this);
        disconnect(form_, nullptr, this, nullptr);
        shadowShown_ = false;
        timer_.stop();
        step_ = tsNone;
    }
    form_ = dialog;
    if (form_) {
        form_->installEventFilter(this);
        connect(form_, &QObject::destroyed, this, [this] {
            ShowShadow(false);
            SetForm(nullptr);
        });
        shadowShown_ = true;
        setGeometry(form_->frameGeometry());
    }
    picture_.Invalidate();
    if (active_ && FormShowsShadow()) BuildAndPlace();
}

void TFormShadow::SetShadowVisible(bool visible) {
    if (shadowVisible_ == visible) return;
    shadowVisible_ = visible;
    if (!visible) {
        active_ = false;
        timer_.stop();
        step_ = tsNone;
        ShowShadow(false);
        return;
    }
    StartTimer(tsActivate, 20);
}

void TFormShadow::SetOffset(int offset) {
    if (offset_ == offset) return;
    offset_ = offset;
    if (active_ && FormShowsShadow()) BuildAndPlace();
}

void TFormShadow::SetColor(TColor color) {
    picture_.SetColor(color);
    update();
}

void TFormShadow::SetOwnerWindow(QWidget* owner) {
    if (!owner || !owner->window()->windowHandle()) return;
    QWindow* parent = owner->window()->windowHandle();
    winId();  // makes the native window
    windowHandle()->setTransientParent(parent);
    if (form_ && form_->isWindow()) {
        form_->winId();
        form_->windowHandle()->setTransientParent(parent);
    }
}

bool TFormShadow::FormShowsShadow() const {
    return form_ && form_->isWindow() && form_->isVisible() &&
           !(form_->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

bool TFormShadow::BuildAndPlace() {
    if (!active_ || !form_ || !form_->isWindow()) return false;  // an embedded dialog gets no shadow
    const QRect frame = form_->frameGeometry();
    if (frame.width() <= 0 || frame.height() <= 0) return false;
    picture_.Build(frame.width(), frame.height());
    const int m = TShadowImage::kMargin;
    setGeometry(frame.x() - m + offset_, frame.y() - m + offset_, picture_.Image().width(), picture_.Image().height());
    update();
    return true;
}

void TFormShadow::ShowShadow(bool show) {
    if (!show || !FormShowsShadow() || !DisplayComposites() || !BuildAndPlace()) {
        hide();
        return;
    }
    shadowShown_ = true;
    if (isVisible()) return;
    QWidget::show();
    form_->raise();  // the dialog lies above its shadow
}

void TFormShadow::StartTimer(TTimerStep step, int interval) {
    timer_.stop();
    step_ = step;
    timer_.setInterval(interval);
    timer_.start();
}

void TFormShadow::FireTimer() {
    const TTimerStep step = step_;
    timer_.stop();
    step_ = tsNone;
    switch (step) {
        case tsActivate: OnActivateTimer(); break;
        case tsRefresh: OnRefreshTimer(); break;
        case tsWatchdog: OnWatchdog(); break;
        case tsNone: break;
    }
}

void TFormShadow::OnActivateTimer() {
    active_ = shadowVisible_;
    if (form_ && form_->isVisible()) ShowShadow(active_);
    StartRefreshTimer();
}

// A shadow left behind by a dialog that went without telling is taken away.
void TFormShadow::OnWatchdog() {
    if (shadowShown_ && (!form_ || !form_->isVisible())) {
        ShowShadow(false);
        shadowShown_ = false;
    }
    StartTimer(tsWatchdog, 5000);
}

bool TFormShadow::eventFilter(QObject* watched, QEvent* e) {
    if (watched != form_ || !active_) return false;
    switch (e->type()) {
        case QEvent::Move:
            if (FormShowsShadow() && isVisible()) BuildAndPlace();
            break;
        case QEvent::Resize:
            if (FormShowsShadow()) {
                BuildAndPlace();
                StartRefreshTimer();
            }
            break;
        case QEvent::Show:
        case QEvent::WindowStateChange:
        case QEvent::WindowActivate:
        case QEvent::ParentChange:
            ShowShadow(true);
            break;
        case QEvent::Hide:
            ShowShadow(false);
            break;
        default: break;
    }
    return false;
}

void TFormShadow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, picture_.Image());
}

}  // namespace kv
