#include "f_MorvImageButton.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace kv {
namespace {

constexpr QRgb kGreyText = 0xFF999999;

// The picture with its head and tail (fixed pixels each) along one axis kept
// and the middle stretched so that the axis measures length.
QImage KeepEdges(const QImage& picture, int length, int fixed, bool alongWidth) {
    const int full = alongWidth ? picture.width() : picture.height();
    const int across = alongWidth ? picture.height() : picture.width();
    auto piece = [&](int from, int count) {
        return alongWidth ? picture.copy(from, 0, count, across) : picture.copy(0, from, across, count);
    };
    auto at = [&](int offset) { return alongWidth ? QPoint(offset, 0) : QPoint(0, offset); };
    QImage joined(alongWidth ? QSize(length, across) : QSize(across, length), QImage::Format_ARGB32);
    joined.fill(Qt::transparent);
    QPainter p(&joined);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const int edge = std::min(fixed, full);
    p.drawImage(at(0), piece(0, edge));
    p.drawImage(at(length - edge), piece(full - edge, edge));
    if (const int middle = full - 2 * fixed; middle > 0) {
        const QSize stretched = alongWidth ? QSize(length - 2 * fixed, across) : QSize(across, length - 2 * fixed);
        p.drawImage(at(fixed), piece(fixed, middle).scaled(stretched, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return joined;
}

}  // namespace

QImage StretchWithFixedEdges(const QImage& picture, QSize target, int fixedWidth, int fixedHeight) {
    QImage result = picture.convertToFormat(QImage::Format_ARGB32);
    if (fixedHeight > 0 && 2 * fixedHeight < target.height()) result = KeepEdges(result, target.height(), fixedHeight, false);
    if (fixedWidth > 0 && 2 * fixedWidth < target.width()) result = KeepEdges(result, target.width(), fixedWidth, true);
    if (result.size() == target) return result;
    return result.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// ---- TMorvPictureControl

TMorvPictureControl::TMorvPictureControl(QWidget* parent) : QWidget(parent) {
    resize(50, 50);
    setAttribute(Qt::WA_NoSystemBackground);
}

QImage TMorvPictureControl::MakeFadedCopy(const QImage& source) {
    if (source.format() == QImage::Format_Indexed8 || source.isNull()) return source;
    QImage faded = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < faded.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(faded.scanLine(y));
        for (int x = 0; x < faded.width(); ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), qAlpha(line[x]) / 3);
    }
    return faded;
}

void TMorvPictureControl::SetStretch(bool stretch) {
    if (stretch_ == stretch) return;
    stretch_ = stretch;
    update();
}

void TMorvPictureControl::SetTile(bool tile) {
    if (tile_ == tile) return;
    tile_ = tile;
    update();
}

void TMorvPictureControl::SetFixedWidth(int width) {
    width = std::max(width, 0);
    if (fixedWidth_ == width) return;
    fixedWidth_ = width;
    update();
}

void TMorvPictureControl::SetFixedHeight(int height) {
    height = std::max(height, 0);
    if (fixedHeight_ == height) return;
    fixedHeight_ = height;
    update();
}

void TMorvPictureControl::SetIcon(const QImage& icon) {
    icon_ = icon;
    update();
}

void TMorvPictureControl::SetIconOffset(int x, int y) {
    if (iconX_ == x && iconY_ == y) return;
    iconX_ = x;
    iconY_ = y;
    update();
}

void TMorvPictureControl::SetPopupMenu(QMenu* menu) {
    popupMenu_ = menu;
    if (menu) update();
}

bool TMorvPictureControl::Show(int slot) {
    if (!IsSet(slot) || current_ == slot) return false;
    current_ = slot;
    update();
    return true;
}

void TMorvPictureControl::SetPicture(int slot, const QImage& picture) {
    pictures_[slot] = picture;
    PictureChanged(slot);
}

void TMorvPictureControl::GrowTo(const QImage& picture) {
    if (autoSize_ && (width() < picture.width() || height() < picture.height()))
        resize(std::max(width(), picture.width()), std::max(height(), picture.height()));
}

void TMorvPictureControl::PictureChanged(int slot) {
    if (!IsSet(slot)) {
        if (current_ == slot) current_ = slNone;
    } else {
        GrowTo(pictures_[slot]);
    }
    update();
    emit PictureChange();
}

int TMorvPictureControl::DisabledSlot() { return slNormal; }

void TMorvPictureControl::PaintOver(QPainter& p) {
    if (icon_.isNull() || icon_.width() == 0) return;
    p.drawImage((width() - icon_.width()) / 2 + iconX_, (height() - icon_.height()) / 2 + iconY_, icon_);
}

void TMorvPictureControl::PaintPicture(QPainter& p) {
    if (!IsSet(current_)) current_ = slNormal;
    const QImage* picture = &pictures_[current_];
    if (!isEnabled())
        if (const int disabled = DisabledSlot(); IsSet(disabled)) picture = &pictures_[disabled];
    if (picture->isNull() || picture->width() == 0) {
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    if (tile_) {
        p.fillRect(rect(), QBrush(*picture));
    } else if (stretch_) {
        p.drawImage(QPoint(0, 0), KeepsFixedEdges() ? StretchWithFixedEdges(*picture, size(), fixedWidth_, fixedHeight_)
                                                    : picture->scaled(size(), Qt::IgnoreAspectRatio,
                                                                      Qt::SmoothTransformation));
    } else {
        const int left = std::max(width() - picture->width() + 1, 0) / 2;
        const int top = std::max(height() - picture->height() + 1, 0) / 2;
        const QRect target(QPoint(left, top), QPoint(std::min(left + picture->width(), width()) - 1,
                                                     std::min(top + picture->height(), height()) - 1));
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, *picture);
    }
    PaintOver(p);
}

void TMorvPictureControl::paintEvent(QPaintEvent*) {
    if (painting_) return;
    painting_ = true;
    QPainter p(this);
    PaintPicture(p);
    painting_ = false;
}

void TMorvPictureControl::contextMenuEvent(QContextMenuEvent* e) {
    if (popupMenu_ && isEnabled()) popupMenu_->popup(e->globalPos());
}

void TMorvPictureControl::mouseDoubleClickEvent(QMouseEvent* e) {
    if (isEnabled() && e->button() == Qt::LeftButton) emit DblClick();
}

void TMorvPictureControl::EmitClickOnRelease(QMouseEvent* e) {
    if (rect().contains(e->position().toPoint())) emit Click();
}

// ---- TImageButton

void TImageButton::SetBitmap(const QImage& picture) {
    SetPicture(slNormal, picture);
    if (AutoSize() && IsSet(slNormal)) resize(picture.size());
}

void TImageButton::enterEvent(QEnterEvent*) {
    if (!isEnabled()) return;
    Show(slOver);
    emit MouseEnter();
}

void TImageButton::leaveEvent(QEvent*) {
    if (!isEnabled()) return;
    Show(slNormal);
    emit MouseLeave();
}

void TImageButton::mousePressEvent(QMouseEvent* e) {
    if (!isEnabled() || e->button() != Qt::LeftButton) return;
    emit MouseDown(e->button());
    Show(slDown);
}

void TImageButton::mouseReleaseEvent(QMouseEvent* e) {
    if (!isEnabled() || e->button() != Qt::LeftButton) return;
    if (!(Show(slUp) || Show(slOver) || Show(slNormal))) return;
    emit MouseUp(e->button());
    EmitClickOnRelease(e);
}

void TImageButton::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::EnabledChange) return;
    if (isEnabled()) Show(slNormal);
    update();
}

// ---- TPNGImageButton

void TPNGImageButton::SetPngImg(const QImage& picture) { SetPicture(piImg, picture); }

void TPNGImageButton::PictureChanged(int slot) {
    if (slot == piImg && IsSet(piImg) && AutoSize()) {
        resize(pictures_[piImg].size());
        update();
        emit PictureChange();
        return;
    }
    TMorvPictureControl::PictureChanged(slot);
}

void TPNGImageButton::SetPopupArrow(const QImage& arrow) {
    arrow_ = arrow;
    update();
}

void TPNGImageButton::SetPopupArrowOffset(int x, int y) {
    if (arrowX_ == x && arrowY_ == y) return;
    arrowX_ = x;
    arrowY_ = y;
    update();
}

int TPNGImageButton::DisabledSlot() {
    if (!IsSet(piDisabled) && IsSet(piImg)) pictures_[piDisabled] = MakeFadedCopy(pictures_[piImg]);
    return piDisabled;
}

void TPNGImageButton::PaintOver(QPainter& p) {
    if (isEnabled() && PopupMenu() && !arrow_.isNull() && arrow_.width() > 0)
        p.drawImage(width() + arrowX_ - arrow_.width() - 5, (height() - arrow_.height()) / 2 + arrowY_, arrow_);
    TMorvPictureControl::PaintOver(p);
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
    EmitClickOnRelease(e);
}

void TPNGImageButton::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::EnabledChange) return;
    if (isEnabled()) Show(piImg);
    else DisabledSlot();
    update();
}

// ---- TPNGImageButtonEx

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
    if (offsetX_ == x && offsetY_ == y) return;
    offsetX_ = x;
    offsetY_ = y;
    update();
}

void TPNGImageButtonEx::SetFontSpace(int space) {
    if (fontSpace_ == space) return;
    fontSpace_ = space;
    update();
}

void TPNGImageButtonEx::SetDown(bool down) {
    if (down_ == down) return;
    down_ = down;
    update();
    if (down_ && groupIndex_ != 0) ReleaseGroup();
}

void TPNGImageButtonEx::ReleaseGroup() {
    if (!down_ || groupIndex_ == 0 || !parentWidget()) return;
    for (TPNGImageButtonEx* other : parentWidget()->findChildren<TPNGImageButtonEx*>(Qt::FindDirectChildrenOnly)) {
        if (other == this || other->groupIndex_ != groupIndex_) continue;
        other->SetDown(false);
        other->ShowNormalPicture();
    }
}

void TPNGImageButtonEx::enterEvent(QEnterEvent* e) {
    if (isEnabled() && Latched()) emit MouseEnter();
    else TPNGImageButton::enterEvent(e);
}

void TPNGImageButtonEx::leaveEvent(QEvent* e) {
    if (isEnabled() && Latched()) emit MouseLeave();
    else TPNGImageButton::leaveEvent(e);
}

void TPNGImageButtonEx::mousePressEvent(QMouseEvent* e) {
    TPNGImageButton::mousePressEvent(e);
    if (!isEnabled() || e->button() != Qt::LeftButton) return;
    if (IsSet(piDown) && groupIndex_ != 0 && !down_) {
        down_ = true;
        update();
        ReleaseGroup();
    }
}

void TPNGImageButtonEx::mouseReleaseEvent(QMouseEvent* e) {
    if (!down_) {
        TPNGImageButton::mouseReleaseEvent(e);
        return;
    }
    // A latched button keeps its pressed picture; the click still counts.
    if (isEnabled() && e->button() == Qt::LeftButton) EmitClickOnRelease(e);
}

void TPNGImageButtonEx::paintEvent(QPaintEvent* e) {
    if (Latched()) Show(piDown);
    TPNGImageButton::paintEvent(e);
    if (caption_.isEmpty()) return;
    QPainter p(this);
    p.setFont(font());
    const QFontMetrics m(font());
    const int tw = m.horizontalAdvance(caption_), th = m.height();
    const int x = alignment_ == taLeftJustify ? 2 : alignment_ == taRightJustify ? width() - tw - 2 : (width() - tw) / 2;
    const int y = (height() - th) / 2;
    p.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : QColor::fromRgb(kGreyText));
    p.setClipRect(rect());
    p.drawText(QRect(x + offsetX_, y + offsetY_, tw, th), Qt::AlignLeft | Qt::AlignVCenter, caption_);
}

// ---- TPNGImageState

void TPNGImageState::SetState(int slot, const QImage& picture) {
    SetPicture(slot, picture);
    if (AutoSize() && IsSet(slot)) resize(picture.size());
}

void TPNGImageState::PictureChanged(int slot) {
    if (!IsSet(slot)) current_ = slNone;
    else GrowTo(pictures_[slot]);
    update();
    emit PictureChange();
}

void TPNGImageState::SetStateIndex(int index) {
    const int slot = index == 2 ? 1 : index == 3 ? 2 : 0;
    if (!IsSet(slot)) return;
    stateIndex_ = slot + 1;
    Show(slot);
}

void TPNGImageState::enterEvent(QEnterEvent*) {
    if (isEnabled()) emit MouseEnter();
}

void TPNGImageState::leaveEvent(QEvent*) {
    if (isEnabled()) emit MouseLeave();
}

void TPNGImageState::mousePressEvent(QMouseEvent* e) {
    if (isEnabled() && e->button() == Qt::LeftButton) emit MouseDown(e->button());
}

void TPNGImageState::mouseReleaseEvent(QMouseEvent* e) {
    if (!isEnabled() || e->button() != Qt::LeftButton) return;
    emit MouseUp(e->button());
    EmitClickOnRelease(e);
}

}  // namespace kv
