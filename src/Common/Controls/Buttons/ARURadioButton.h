// The kit's radio button: the platform's checking behaviour with its own
// look. The round thumb is a frame of a five-frame picture strip (normal,
// focused, highlighted, pressed, disabled), the checked or the unchecked
// strip; without pictures it draws ellipses in its colour properties.
#pragma once

#include <QImage>
#include <QRadioButton>

#include "ARUPublic.h"
#include "ARUThumbButton.h"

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

class TARURadioButton : public TKitThumbButton<QRadioButton> {
    Q_OBJECT
public:
    explicit TARURadioButton(QWidget* parent = nullptr);
    explicit TARURadioButton(const QString& caption, QWidget* parent = nullptr);

    TColor CheckPointColor = 0x800000, UnFocusBorderColor = 0x800000;

    TRadioPaint PaintState() const;

signals:
    void MouseEnter();
    void MouseLeave();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void SpaceReleased() override { setChecked(true); }
    void Entered() override { emit MouseEnter(); }
    void Left() override { emit MouseLeave(); }
};

}  // namespace kv
