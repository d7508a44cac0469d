#include "f_MorvImageButton.h"

#include <QEvent>
#include <algorithm>
#include <QMouseEvent>
#include <QPainter>

namespace kv {

TPNGImageButton::TPNGImageButton(QWidget* parent) : QWidget(parent) {
    resize(50, 50);
    setAttribute(Qt::WA_NoSystemBackground);
}

QImage TPNGImageButton::MakeFadedCopy(const QImage& source) {
    if (source.format() == QImage::Format_Indexed8 || source.isNull()) return source;
    QImage faded = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < faded.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(faded.scanLine(y));
        for (int x = 0; x < faded.width(); ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), qAlpha(line[x]) / 3);
    }
    return faded;
}

void TPNGImageButton::SetPngImg(const QImage& picture) {
    SetPicture(piImg, picture);
    if (autoSize_ && IsSet(piImg)) resize(picture.size());
}

void TPNGImageButton::SetPicture(TPicture which, const QImage& picture) {
    pictures_[which] = picture;
    if (current_ == which && !IsSet(which)) current_ = piNone;
    update();
}

void TPNGImageButton::SetStretch(bool stretch) {
    if (stretch_ == stretch) return;
    stretch_ = stretch;
    update();
}

bool TPNGImageButton::Show(TPicture which) {
    if (!IsSet(which) || current_ == which) return false;
    current_ = which;
    update();
    return true;
}

void TPNGImageButton::enterEvent(QEnterEvent*) {
    if (!isEnabled()) return;
    Show(piOver);
    emit MouseEnter();
}

void TPNGImageButton::leaveEvent(QEvent*) {
    if (!isEnabled()) return;
    Show(piImg);
    emit MouseLeave();
}

void TPNGImageButton::mousePressEvent(QMouseEvent* e) {
    if (!isEnabled() || e->button() != Qt::LeftButton) return;
    Show(piDown);
    emit MouseDown(e->button());
}

void TPNGImageButton::mouseReleaseEvent(QMouseEvent* e) {
    if (!isEnabled() || e->button() != Qt::LeftButton) return;
    Show(piUp) || Show(piOver) || Show(piImg);
    emit MouseUp(e->button());
    if (rect().contains(e->position().toPoint())) emit Click();
}

void TPNGImageButton::mouseDoubleClickEvent(QMouseEvent* e) {
    if (!isEnabled() || e->button() != Qt::LeftButton) return;
    emit DblClick();
}

void TPNGImageButton::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::EnabledChange) return;
    if (isEnabled()) Show(piImg);
    else if (!IsSet(piDisabled) && IsSet(piImg)) pictures_[piDisabled] = MakeFadedCopy(pictures_[piImg]);
    update();
}

const QImage& TPNGImageButton::PaintedPicture() {
    if (current_ == piNone || !IsSet(current_)) current_ = piImg;
    if (!isEnabled() && IsSet(piDisabled)) return pictures_[piDisabled];
    return pictures_[current_];
}

void TPNGImageButton::PaintPicture(QPainter& p) {
    const QImage& picture = PaintedPicture();
    if (picture.isNull() || picture.width() == 0) {
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    if (stretch_) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rect(), picture);
        return;
    }
    const int left = std::max(width() - picture.width() + 1, 0) / 2, top = std::max(height() - picture.height() + 1, 0) / 2;
    const QRect target(QPoint(left, top), QPoint(std::min(left + picture.width(), width()) - 1,
                                                 std::min(top + picture.height(), height()) - 1));
    p.drawImage(target, picture, QRect(QPoint(0, 0), target.size()));
}

void TPNGImageButton::paintEvent(QPaintEvent*) {
    if (painting_) return;
    painting_ = true;
    QPainter p(this);
    PaintPicture(p);
    painting_ = false;
}

void TPNGImageButtonEx::SetCaption(const QString& caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    update();
}

void TPNGImageButtonEx::SetAlignment(int alignment) {
    if (alignment_ == alignment) return;
    alignment_ = alignment;
    update();
}

void TPNGImageButtonEx::SetCaptionOffset(int x, int y) {
    offsetX_ = x;
    offsetY_ = y;
    update();
}

void TPNGImageButtonEx::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    PaintPicture(p);
    if (caption_.isEmpty()) return;
    const QFontMetrics m(font());
    const int tw = m.horizontalAdvance(caption_), th = m.height();
    const int x = alignment_ == taLeftJustify ? 2 : alignment_ == taRightJustify ? width() - tw - 2 : (width() - tw) / 2;
    const int y = (height() - th) / 2;
    p.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : palette().color(QPalette::Disabled, QPalette::Text));
    p.setClipRect(rect());
    p.drawText(QRect(x + offsetX_, y + offsetY_, tw, th), Qt::AlignLeft | Qt::AlignVCenter, caption_);
}

}  // namespace kv
