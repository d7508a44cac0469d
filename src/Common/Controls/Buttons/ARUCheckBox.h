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

class TARUCheckBox : public TKitThumbButton<QCheckBox> {
    Q_OBJECT
public:
    explicit TARUCheckBox(QWidget* parent = nullptr);
    explicit TARUCheckBox(const QString& caption, QWidget* parent = nullptr);

    THookStyle HookStyle() const { return hookStyle_; }
    void SetHookStyle(THookStyle v) { hookStyle_ = v, update(); }
    TColor HookColor = 0x800000, UnFocusBorderColor = 0x008000;

    bool Hot() const { return Highlighted(); }
    bool Pressed() const { return MousePressed() || KeyPressed(); }
    TCheckPaint PaintState() const;

signals:
    void MouseEnter();
    void MouseLeave();

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;
    void SpaceReleased() override { setChecked(!isChecked()); }
    void Entered() override { emit MouseEnter(); }
    void Left() override { emit MouseLeave(); }

private:
    THookStyle hookStyle_ = HS_Hook;
};

}  // namespace kv
