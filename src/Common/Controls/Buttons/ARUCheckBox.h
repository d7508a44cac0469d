// The kit's check box: the platform's check box with the kit's look, a
// frame of a five-frame picture strip (normal, focused, hot, pressed,
// disabled) or, without pictures, a framed square with a tick or a filled
// square; Enter moves the focus on.
#pragma once

#include <QCheckBox>

#include "ARURadioButton.h"

namespace kv {

enum THookStyle : uint8_t { HS_Hook, HS_Rectangle };

struct TCheckPaint : TRadioPaint {
    bool Grayed = false;
    THookStyle HookStyle = HS_Hook;
    TColor HookColor = 0x800000;
};
QImage PaintCheckBox(const TCheckPaint& s);
// The kit's own strips of the check box.
QImage CheckStrip(bool checked);

class TARUCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TARUCheckBox(QWidget* parent = nullptr);
    explicit TARUCheckBox(const QString& caption, QWidget* parent = nullptr);

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v) { transparent_ = v, update(); }
    int IconSpace() const { return iconSpace_; }
    void SetIconSpace(int v) { iconSpace_ = v, update(); }
    bool DrawFocusRect() const { return drawFocusRect_; }
    void SetDrawFocusRect(bool v) { drawFocusRect_ = v, update(); }
    int ThumbWidth() const { return thumbWidth_; }
    // 1 or less takes the system's width less 4.
    void SetThumbWidth(int v);
    const QImage& Glyph() const { return glyph_; }
    void SetGlyph(const QImage& v) { glyph_ = v, update(); }
    const QImage& CheckedGlyph() const { return checkedGlyph_; }
    void SetCheckedGlyph(const QImage& v) { checkedGlyph_ = v, update(); }
    THookStyle HookStyle() const { return hookStyle_; }
    void SetHookStyle(THookStyle v) { hookStyle_ = v, update(); }
    bool TabOnEnter() const { return tabOnEnter_; }
    void SetTabOnEnter(bool v) { tabOnEnter_ = v; }
    QString ExtraTag() const { return extraTag_; }
    void SetExtraTag(const QString& v) { extraTag_ = v; }
    TColor Color() const { return color_; }
    void SetColor(TColor v) { color_ = v, update(); }
    TColor DisabledColor = 0x808080, HookColor = 0x800000, FocusBorderColor = 0xB4B4B4, FocusInnerColor = 0x800000,
           UnFocusBorderColor = 0x008000, UnFocusInnerColor = 0xB4B4B4, MouseInBorderColor = 0x008000,
           MouseInInnerColor = 0xB4B4B4, MouseOutBorderColor = 0x800000, MouseOutInnerColor = 0xFFFFFF,
           CheckedAreaSelectColor = 0xC0C0C0, CheckedAreaSelectBorderColor = 0xB4B4B4;

    bool Hot() const { return hot_; }
    bool Pressed() const { return mousePressed_ || keyPressed_; }
    TCheckPaint PaintState() const;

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
    void changeEvent(QEvent* e) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    QSize sizeHint() const override;

private:
    bool transparent_ = false, drawFocusRect_ = false, tabOnEnter_ = true;
    bool hot_ = false, mousePressed_ = false, keyPressed_ = false;
    int iconSpace_ = 8, thumbWidth_ = 18;
    THookStyle hookStyle_ = HS_Hook;
    TColor color_ = clNone;
    QImage glyph_, checkedGlyph_;
    QString extraTag_;
};

}  // namespace kv
