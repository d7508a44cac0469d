// The kit's radio button: the platform's checking behaviour with its own
// look. The round thumb is a frame of a five-frame picture strip (normal,
// focused, highlighted, pressed, disabled), the checked or the unchecked
// strip; without pictures it draws ellipses in its colour properties.
#pragma once

#include <QImage>
#include <QRadioButton>

#include "ARUPublic.h"

namespace kv {

// What one paint of the radio button reads.
struct TRadioPaint {
    int Width = 120, Height = 18;
    bool Transparent = false, Checked = false, Focused = false, Highlighted = false, MousePressed = false,
         KeyPressed = false, ChainEnabled = true, DrawFocusRect = false, RightJustify = false;
    int ThumbWidth = 18, IconSpace = 8;
    QImage Glyph, CheckedGlyph;
    QString Caption;
    QFont Font;
    TColor Color = clBtnFace, FontColor = kDefaultFontColor, DisabledColor = 0x808080, CheckPointColor = 0x800000,
           Highlight = 0xD77800, CheckedAreaSelectColor = 0xC0C0C0, CheckedAreaSelectBorderColor = 0xB4B4B4,
           MouseInInnerColor = 0xB4B4B4, MouseInBorderColor = 0x008000, MouseOutInnerColor = 0xFFFFFF,
           MouseOutBorderColor = 0x800000;
};

// Which frame of a strip shows: 1 focused, 2 highlighted, 3 pressed,
// 4 disabled, later rules winning; 0 otherwise.
int RadioFrameIndex(bool focused, bool highlighted, bool mousePressed, bool chainEnabled);
QImage PaintRadioButton(const TRadioPaint& s);
// Shared with the check box: the frame of the strip of the check state
// centred in the thumb (false without a picture), and the caption right of
// the thumb with its focus frame.
bool DrawStripFrame(QPainter& p, const TRadioPaint& s, const QRect& thumb);
void DrawThumbCaption(QPainter& p, const TRadioPaint& s, const QRect& thumb);
// The kit's own strips, unchecked and checked.
QImage RadioStrip(bool checked);
// A picture of the kit's resources (":/kit/" + file).
QImage KitArtwork(const QString& file);

class TARURadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit TARURadioButton(QWidget* parent = nullptr);
    explicit TARURadioButton(const QString& caption, QWidget* parent = nullptr);

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v) { transparent_ = v, update(); }
    int IconSpace() const { return iconSpace_; }
    void SetIconSpace(int v) { iconSpace_ = v, update(); }
    bool DrawFocusRect() const { return drawFocusRect_; }
    void SetDrawFocusRect(bool v) { drawFocusRect_ = v, update(); }
    int ThumbWidth() const { return thumbWidth_; }
    // 1 or less takes the system's width.
    void SetThumbWidth(int v);
    const QImage& Glyph() const { return glyph_; }
    void SetGlyph(const QImage& v) { glyph_ = v, update(); }
    const QImage& CheckedGlyph() const { return checkedGlyph_; }
    void SetCheckedGlyph(const QImage& v) { checkedGlyph_ = v, update(); }
    bool TabOnEnter() const { return tabOnEnter_; }
    void SetTabOnEnter(bool v) { tabOnEnter_ = v; }
    QString ExtraTag() const { return extraTag_; }
    void SetExtraTag(const QString& v) { extraTag_ = v; }
    // clNone (the default): the parent's colour.
    TColor Color() const { return color_; }
    void SetColor(TColor v) { color_ = v, update(); }
    // The fall-back ellipses' colours (the focus ones are kept for the forms).
    TColor DisabledColor = 0x808080, CheckPointColor = 0x800000, CheckedAreaSelectColor = 0xC0C0C0,
           CheckedAreaSelectBorderColor = 0xB4B4B4, MouseInBorderColor = 0x008000, MouseInInnerColor = 0xB4B4B4,
           MouseOutBorderColor = 0x800000, MouseOutInnerColor = 0xFFFFFF, FocusBorderColor = 0xB4B4B4,
           FocusInnerColor = 0x800000, UnFocusBorderColor = 0x800000, UnFocusInnerColor = 0xB4B4B4;

    bool Highlighted() const { return highlighted_; }
    bool MousePressed() const { return mousePressed_; }
    bool KeyPressed() const { return keyPressed_; }
    TRadioPaint PaintState() const;

signals:
    void MouseEnter();
    void MouseLeave();

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    QSize sizeHint() const override;

private:
    bool transparent_ = false, drawFocusRect_ = false, tabOnEnter_ = true;
    bool highlighted_ = false, mousePressed_ = false, keyPressed_ = false;
    int iconSpace_ = 8, thumbWidth_ = 18;
    TColor color_ = clNone;
    QImage glyph_, checkedGlyph_;
    QString extraTag_;
};

}  // namespace kv
