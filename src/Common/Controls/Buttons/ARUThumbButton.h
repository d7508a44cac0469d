// What the kit's check box and radio button share: the thumb's properties,
// the focus / hover / pressed state their pictures show, Enter moving the
// focus on and Space pressing, then checking on its release.
#pragma once

#include <QImage>
#include <QStyle>

#include <functional>
#include <utility>

#include "ARUPublic.h"

class QEnterEvent;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;

namespace kv {

struct TRadioPaint;

template <class Button>
class TKitThumbButton : public Button {
public:
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v) { transparent_ = v, this->update(); }
    int IconSpace() const { return iconSpace_; }
    void SetIconSpace(int v) { iconSpace_ = v, this->update(); }
    bool DrawFocusRect() const { return drawFocusRect_; }
    void SetDrawFocusRect(bool v) { drawFocusRect_ = v, this->update(); }
    int ThumbWidth() const { return thumbWidth_; }
    // 1 or less takes the system's width less 4.
    void SetThumbWidth(int v);
    const QImage& Glyph() const { return glyph_; }
    void SetGlyph(const QImage& v) { glyph_ = v, this->update(); }
    const QImage& CheckedGlyph() const { return checkedGlyph_; }
    void SetCheckedGlyph(const QImage& v) { checkedGlyph_ = v, this->update(); }
    bool TabOnEnter() const { return tabOnEnter_; }
    void SetTabOnEnter(bool v) { tabOnEnter_ = v; }
    QString ExtraTag() const { return extraTag_; }
    void SetExtraTag(const QString& v) { extraTag_ = v; }
    // clNone (the default): the parent's colour.
    TColor Color() const { return color_; }
    void SetColor(TColor v) { color_ = v, this->update(); }
    // The fall-back drawing's colours (the focus ones are kept for the forms).
    TColor DisabledColor = 0x808080, CheckedAreaSelectColor = 0xC0C0C0, CheckedAreaSelectBorderColor = 0xB4B4B4,
           MouseInBorderColor = 0x008000, MouseInInnerColor = 0xB4B4B4, MouseOutBorderColor = 0x800000,
           MouseOutInnerColor = 0xFFFFFF, FocusBorderColor = 0xB4B4B4, FocusInnerColor = 0x800000,
           UnFocusInnerColor = 0xB4B4B4;

    bool Highlighted() const { return highlighted_; }
    bool MousePressed() const { return mousePressed_; }
    bool KeyPressed() const { return keyPressed_; }

protected:
    TKitThumbButton(const QString& caption, QWidget* parent, QStyle::PixelMetric indicator, QImage glyph,
                    QImage checkedGlyph);
    // The state every paint reads; the check state and the kind's own colours
    // are the caller's.
    void FillPaintState(TRadioPaint& s) const;
    // After a change of the check state the thumb is hot while it has the focus.
    void CheckStateChanged();
    // What a released Space does to the check state.
    virtual void SpaceReleased() = 0;
    virtual void Entered() = 0;
    virtual void Left() = 0;

    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    // A double click is a second press: the pressed look until the release.
    void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
    QSize sizeHint() const override;

private:
    QStyle::PixelMetric indicator_;
    bool transparent_ = false, drawFocusRect_ = false, tabOnEnter_ = true;
    bool highlighted_ = false, mousePressed_ = false, keyPressed_ = false;
    int iconSpace_ = 8, thumbWidth_ = 18;
    TColor color_ = clNone;
    QImage glyph_, checkedGlyph_;
    QString extraTag_;
};

// The picture of one paint: the background, the thumb (the frame of its
// strip, else what `fallback` draws in the thumb's square) and the caption.
QImage PaintThumbButton(const TRadioPaint& s, const std::function<void(QPainter&, const QRect&)>& fallback);

// The fill and border of a drawn thumb: pressed, hot or at rest.
std::pair<TColor, TColor> ThumbColors(const TRadioPaint& s);

}  // namespace kv
