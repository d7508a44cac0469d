#include "ARUSpeedButton.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace kv {

TARUSpeedButton::TARUSpeedButton(QWidget* parent) : QWidget(parent) {
    resize(60, 32);
    setFocusPolicy(Qt::StrongFocus);
    QFont f = font();
    SetDefaultFont(f);
    setFont(f);
    setAttribute(Qt::WA_Hover);
}

void TARUSpeedButton::SetCaption(const QString& v) {
    if (caption_ == v) return;
    caption_ = v;
    if (shortcut_) releaseShortcut(shortcut_);
    const QKeySequence key = QKeySequence::mnemonic(v);
    shortcut_ = key.isEmpty() ? 0 : grabShortcut(key);
    update();
}

bool TARUSpeedButton::event(QEvent* e) {
    if (e->type() != QEvent::Shortcut) return QWidget::event(e);
    if (!isEnabled() || !isVisible()) return false;
    const bool wasDown = down_;
    down_ = true;
    repaint();
    DoClick();
    down_ = wasDown;
    repaint();
    return true;
}

void TARUSpeedButton::SetDown(bool v) {
    if (down_ == v) return;
    if (groupIndex_ != 0 && parentWidget()) {
        for (TARUSpeedButton* other : parentWidget()->findChildren<TARUSpeedButton*>(Qt::FindDirectChildrenOnly))
            if (other != this && other->groupIndex_ == groupIndex_ && other->down_) {
                other->down_ = false;
                other->update();
            }
    }
    down_ = v;
    update();
}

void TARUSpeedButton::SetStyle(TARUSpeedButtonStyle v) {
    style_ = HasFullColorDisplay() ? v : bsNormal;
    if (style_ == bsModern) alignment_ = taCenter;
    update();
}

void TARUSpeedButton::SetButtonSize(TARUSpeedButtonSize v) {
    buttonSize_ = v;
    if (const int w = ButtonSizeWidth(v)) resize(w, height());
}

void TARUSpeedButton::SetGlyph(const QImage& v) {
    glyph_ = v;
    numGlyphs_ = v.isNull() || v.height() == 0 ? 0 : v.width() / v.height();
    update();
}

void TARUSpeedButton::SetColorStyle(TModalColorStyle v) {
    TColorStyleRow row;
    if (!GetColorStyle(v, row)) return;
    colorStyle_ = v;
    auto take = [](TColor& field, TColor value) {
        if (value != clNone) field = value;
    };
    take(color_, row.Color);
    take(lightColor_, row.LightColor);
    take(shadowColor_, row.ShadowColor);
    take(hotTrackColor_, row.HotTrackColor);
    take(colorWhenDown_, row.ColorWhenDown);
    flat_ = row.Flat;
    SetStyle(row.Style);
    skin_ = kNoSkin;
    update();
}

void TARUSpeedButton::SetSkinIndex(TButtonSkinIndex v) {
    skin_ = v;
    if (v < 128) ApplySkin(v);
}

void TARUSpeedButton::ApplySkin(int index) {
    TSkinRow row;
    if (!GetSkinRow(index, row)) return;
    style_ = bsNormal;
    color_ = row.Color;
    hotTrackColor_ = row.HotTrack;
    colorWhenDown_ = row.Down;
    hasBorder_ = row.HasBorder;
    boldFocusBorder_ = row.BoldFocusBorder;
    lightColor_ = shadowColor_ = row.LightShadow;
    borderFocusColor_ = row.Focus;
    fontColor_ = row.Font;
    update();
}

TSpeedButtonPaint TARUSpeedButton::PaintState() const {
    TSpeedButtonPaint s;
    s.Width = width();
    s.Height = height();
    s.ParentColor = parentWidget() ? FromQColor(parentWidget()->palette().color(QPalette::Window)) : clWhite;
    s.Enabled = isEnabled();
    s.Hovered = hovered_;
    s.Down = down_;
    s.Transparent = transparent_;
    s.Kind = kind_;
    s.Style = style_;
    s.Layout = layout_;
    s.Alignment = alignment_;
    s.Caption = caption_;
    s.Font = font();
    s.Glyph = glyphNew_.isNull() ? glyph_ : glyphNew_;
    s.NumGlyphs = numGlyphs_;
    s.Arrow = glyphArrow_;
    s.HasPopup = popup_;
    return s;
}

void TARUSpeedButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, PaintSpeedButton(PaintState()));
}

void TARUSpeedButton::SetHovered(bool v) {
    if (v && !isEnabled()) return;
    if (hovered_ == v) return;
    hovered_ = v;
    update();
    if (v) emit MouseEnter();
    else emit MouseExit();
}

void TARUSpeedButton::enterEvent(QEnterEvent*) { SetHovered(true); }
void TARUSpeedButton::leaveEvent(QEvent*) { SetHovered(false); }
void TARUSpeedButton::focusInEvent(QFocusEvent*) { SetHovered(true); }
void TARUSpeedButton::focusOutEvent(QFocusEvent*) { SetHovered(false); }

void TARUSpeedButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    if (groupIndex_ != 0 && down_) {
        if (allowAllUp_) SetDown(false);
    } else {
        SetDown(true);
    }
}

void TARUSpeedButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    if (groupIndex_ == 0) SetDown(false);
    if (rect().contains(e->position().toPoint())) DoClick();
}

void TARUSpeedButton::DoClick() {
    setFocus(Qt::OtherFocusReason);
    if (popup_) popup_->popup(mapToGlobal(rect().bottomLeft()));
    emit Click();
}

void TARUSpeedButton::keyPressEvent(QKeyEvent* e) {
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter && e->key() != Qt::Key_Space)
        return QWidget::keyPressEvent(e);
    if (e->isAutoRepeat()) return;
    down_ = true;  // the press look, without the group rule
    DoClick();
    update();
}

void TARUSpeedButton::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter && e->key() != Qt::Key_Space)
        return QWidget::keyReleaseEvent(e);
    if (e->isAutoRepeat()) return;
    down_ = false;
    update();
}

void TARUSpeedButton::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::EnabledChange) return;
    if (!isEnabled()) hovered_ = false;
    if (skin_ < 128) {
        if (!isEnabled()) {
            savedSkin_ = skin_;
            ApplySkin(DisabledSkinOf(skin_));
        } else if (savedSkin_ < 128) {
            ApplySkin(savedSkin_);
        }
    }
    update();
}

}  // namespace kv
