// The flat push button of every dialog and view: a kind picks its colours
// (normal, cancel, close, next), a glyph strip gives its frames for the
// normal, disabled, pressed and hovered looks, buttons of one parent with
// the same GroupIndex are exclusive, and three standard widths. The
// colours, skins and colour styles are kept for the forms that set them;
// the painting takes its colours from the kind.
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include "ARUButtons.h"

#include <QMenu>

namespace kv {

class TARUSpeedButton : public QWidget {
    Q_OBJECT
public:
    explicit TARUSpeedButton(QWidget* parent = nullptr);

    TTextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TTextAlignment v) { Store(alignment_, v); }
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool v) { allowAllUp_ = v; }
    QString Caption() const { return caption_; }
    // An "&" marks the accelerator character, which clicks the button.
    void SetCaption(const QString& v);
    bool Down() const { return down_; }
    // With a GroupIndex, the other buttons of the group go up first.
    void SetDown(bool v);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int v) { Store(groupIndex_, v); }
    TModalButtonKind ButtonKind() const { return kind_; }
    void SetButtonKind(TModalButtonKind v) { Store(kind_, v); }
    TARUSpeedButtonLayout Layout() const { return layout_; }
    void SetLayout(TARUSpeedButtonLayout v) { Store(layout_, v); }
    TARUSpeedButtonStyle Style() const { return style_; }
    // Only bsNormal on a display of 256 colours or fewer; bsModern centres.
    void SetStyle(TARUSpeedButtonStyle v);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v) { StoreUnskinned(transparent_, v); }
    // A width other than a standard one makes it bsCustom.
    TARUSpeedButtonSize ButtonSize() const { return ButtonSizeOfWidth(width()) == bsCustom ? bsCustom : buttonSize_; }
    void SetButtonSize(TARUSpeedButtonSize v);
    QString ExtraTag() const { return extraTag_; }
    void SetExtraTag(const QString& v) { extraTag_ = v; }

    const QImage& Glyph() const { return glyph_; }
    // Copies the strip; NumGlyphs becomes width div height.
    void SetGlyph(const QImage& v);
    const QImage& GlyphNew() const { return glyphNew_; }
    void SetGlyphNew(const QImage& v) { glyphNew_ = v, update(); }
    const QImage& GlyphArrow() const { return glyphArrow_; }
    void SetGlyphArrow(const QImage& v) { glyphArrow_ = v, update(); }
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int v) { Store(numGlyphs_, v); }
    QMenu* PopupMenu() const { return popup_; }
    void SetPopupMenu(QMenu* menu) { popup_ = menu; }

    // Stored colours, set by the forms, skins and colour styles.
    TColor Color() const { return color_; }
    void SetColor(TColor v) { Store(color_, v); }
    TColor ColorWhenDown() const { return colorWhenDown_; }
    void SetColorWhenDown(TColor v) { StoreUnskinned(colorWhenDown_, v); }
    TColor DisableFontColor() const { return disableFontColor_; }
    void SetDisableFontColor(TColor v) { Store(disableFontColor_, v); }
    TColor BorderFocusColor() const { return borderFocusColor_; }
    void SetBorderFocusColor(TColor v) { StoreUnskinned(borderFocusColor_, v); }
    TColor HotTrackColor() const { return hotTrackColor_; }
    void SetHotTrackColor(TColor v) { StoreUnskinned(hotTrackColor_, v); }
    TColor LightColor() const { return lightColor_; }
    void SetLightColor(TColor v) { StoreUnskinned(lightColor_, v); }
    TColor ShadowColor() const { return shadowColor_; }
    void SetShadowColor(TColor v) { StoreUnskinned(shadowColor_, v); }
    TColor FontColor() const { return fontColor_; }
    bool Flat() const { return flat_; }
    void SetFlat(bool v) { StoreUnskinned(flat_, v); }
    bool HasBorder() const { return hasBorder_; }
    void SetHasBorder(bool v) { StoreUnskinned(hasBorder_, v); }
    bool BoldFocusBorder() const { return boldFocusBorder_; }
    void SetBoldFocusBorder(bool v) { Store(boldFocusBorder_, v); }
    TModalColorStyle ColorStyle() const { return colorStyle_; }
    void SetColorStyle(TModalColorStyle v);
    TButtonSkinIndex SkinIndex() const { return skin_; }
    // 0..17 applies a skin; 128 and more none.
    void SetSkinIndex(TButtonSkinIndex v);

    bool Hovered() const { return hovered_; }
    // What a paint of the button now draws.
    TSpeedButtonPaint PaintState() const;

signals:
    void Click();
    void MouseEnter();
    void MouseExit();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    template <class T>
    void Store(T& field, T value) {
        if (field == value) return;
        field = value;
        update();
    }
    template <class T>
    void StoreUnskinned(T& field, T value) {
        skin_ = kNoSkin;
        Store(field, value);
    }
    void SetHovered(bool v);
    void DoClick();
    void ApplySkin(int index);

    TTextAlignment alignment_ = taCenter;
    bool allowAllUp_ = false, down_ = false, transparent_ = false, hovered_ = false;
    bool flat_ = false, hasBorder_ = true, boldFocusBorder_ = false;
    QString caption_, extraTag_;
    int groupIndex_ = 0, numGlyphs_ = 0, shortcut_ = 0;
    TModalButtonKind kind_ = mbkNormal;
    TARUSpeedButtonLayout layout_ = blGlyphLeft;
    TARUSpeedButtonStyle style_ = bsModern;
    TARUSpeedButtonSize buttonSize_ = bsCustom;
    TModalColorStyle colorStyle_ = lcsCustom;
    TButtonSkinIndex skin_ = kNoSkin, savedSkin_ = kNoSkin;
    TColor color_ = 0xF48542, colorWhenDown_ = 0xDB7435, disableFontColor_ = 0x878787,
           borderFocusColor_ = 0xEEC477, hotTrackColor_ = 0xF48542, lightColor_ = 0xFFFFFF,
           shadowColor_ = 0xBC8263, fontColor_ = kDefaultFontColor;
    QImage glyph_, glyphNew_, glyphArrow_;
    QPointer<QMenu> popup_;
};

}  // namespace kv
