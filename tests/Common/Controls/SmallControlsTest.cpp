// The check box, the callout panel, the tab button and the kit's push buttons.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "ARUCheckBox.h"
#include "ARUPanelBorderEx.h"
#include "ARUTabControl.h"
#include "ViewTestSupport.h"
#include "f_KitDialog.h"

namespace kv::test {
namespace {

TColor At(const QImage& image, int x, int y) { return FromQColor(image.pixelColor(x, y)); }

// A five-frame strip of 18x18 frames, each its own colour.
QImage Strip() {
    QImage strip(90, 18, QImage::Format_ARGB32);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta};
    for (int i = 0; i < 5; ++i)
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 18; ++x) strip.setPixelColor(i * 18 + x, y, colours[i]);
    return strip;
}

class SmallControls : public ViewTest {
protected:
    QWidget form;
};

TEST_F(SmallControls, CheckBoxWithoutPicturesDrawsTheTickOrTheSquare) {
    TCheckPaint s;
    s.Width = 60;
    s.Height = 18;
    s.Color = 0xFFFFFF;
    s.Checked = true;
    s.HookColor = 0x0000FF;  // red in $BBGGRR
    const QImage tick = PaintCheckBox(s);
    EXPECT_EQ(At(tick, 0, 9), s.MouseOutBorderColor);  // the frame
    int marks = 0;
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 18; ++x) marks += At(tick, x, y) == 0x0000FF;
    EXPECT_GT(marks, 10);
    s.HookStyle = HS_Rectangle;
    EXPECT_EQ(At(PaintCheckBox(s), 9, 9), 0x0000FFu);
    s.Checked = false;
    EXPECT_EQ(At(PaintCheckBox(s), 9, 9), s.MouseOutInnerColor);
}

TEST_F(SmallControls, ADisabledBoxOrOneOnADisabledPanelDrawsFrameFour) {
    auto* panel = new QWidget(&form);
    auto* box = new TARUCheckBox("记住密码", panel);
    box->resize(100, 18);
    box->SetGlyph(Strip());
    form.show();
    EXPECT_EQ(At(PaintCheckBox(box->PaintState()), 9, 9), FromQColor(Qt::red));
    box->setEnabled(false);
    EXPECT_EQ(At(PaintCheckBox(box->PaintState()), 9, 9), FromQColor(Qt::magenta));
    box->setEnabled(true);
    panel->setEnabled(false);
    EXPECT_EQ(At(PaintCheckBox(box->PaintState()), 9, 9), FromQColor(Qt::magenta));
}

TEST_F(SmallControls, EnterMovesTheFocusOnWithoutTogglingAndSpaceToggles) {
    auto* box = new TARUCheckBox("记住密码", &form);
    auto* next = new QLineEdit(&form);
    next->move(0, 30);
    form.show();
    form.activateWindow();
    box->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &enter);
    ProcessPostedEvents();
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(next->hasFocus());
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier), up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &down);
    EXPECT_TRUE(box->Pressed());
    QCoreApplication::sendEvent(box, &up);
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(box->Pressed());
}

TEST_F(SmallControls, ThumbWidthZeroTakesTheSystemWidth) {
    TARUCheckBox box;
    box.SetThumbWidth(30);
    EXPECT_EQ(box.ThumbWidth(), 30);
    box.SetThumbWidth(0);
    EXPECT_GE(box.ThumbWidth(), 18);
    EXPECT_NE(box.ThumbWidth(), 0);
}

TEST_F(SmallControls, TabsOfAGroupDeactivateEachOtherOnly) {
    TARUTabControl* tabs[4];
    for (int i = 0; i < 4; ++i) {
        tabs[i] = new TARUTabControl(&form);
        tabs[i]->SetGroup(i < 3 ? 1 : 2);
    }
    tabs[3]->SetActive(true);
    tabs[0]->SetActive(true);
    tabs[1]->SetActive(true);
    EXPECT_FALSE(tabs[0]->Active());
    EXPECT_TRUE(tabs[1]->Active());
    EXPECT_TRUE(tabs[3]->Active());
    tabs[2]->SetActive(true);
    EXPECT_FALSE(tabs[1]->Active());
    EXPECT_TRUE(tabs[3]->Active());
    // Group 0 never deactivates others.
    for (TARUTabControl* t : tabs) t->SetGroup(0);
    tabs[0]->SetActive(true);
    EXPECT_TRUE(tabs[2]->Active());
}

TEST_F(SmallControls, TheCalloutsTipIsMeasuredFromTheChosenEdge) {
    EXPECT_EQ(CalloutTipX(scsLeft, 20, 200), 20);
    EXPECT_EQ(CalloutTipX(scsRight, 86, 200), 114);
    TARUPanelBorderEx panel;
    panel.SetSharpCornersSides(scsLeft);
    panel.SetSharpCornersOffset(20);
    panel.SetSharpCornersOutSideColor(0xFFFFFF);
    panel.resize(200, 60);
    const QImage shot = panel.grab().toImage();
    // The tip's column holds the body colour right under the top; beside it the outside colour.
    EXPECT_EQ(At(shot, 20, 8), panel.Color());
    EXPECT_EQ(At(shot, 60, 5), 0xFFFFFFu);
    EXPECT_EQ(At(shot, 60, 10), panel.BorderColor());
    EXPECT_EQ(At(shot, 20, 10), panel.Color());  // the callout opens into the body
}

// A refused command looks refused: the kit's buttons, the primary blue one
// too and the shell's styles over it, turn grey when disabled.
TEST_F(SmallControls, ARefusedKitButtonIsGreyWhetherPrimaryOrNot) {
    QPushButton shell(QStringLiteral("登 录"), &form);
    shell.setStyleSheet(KitButtonStyle(true, 4) + " QPushButton:enabled:hover { background: #5A95F5; }");
    shell.resize(88, 32);
    for (QPushButton* b : {NewKitButton(QStringLiteral("确定"), &form, true), NewKitButton(QStringLiteral("取消"), &form),
                           &shell}) {
        const TColor enabled = At(b->grab().toImage(), 4, 16);
        b->setEnabled(false);
        EXPECT_EQ(At(b->grab().toImage(), 4, 16), 0xF8F6F5u) << b->text().toStdString();
        b->setEnabled(true);
        EXPECT_EQ(At(b->grab().toImage(), 4, 16), enabled) << b->text().toStdString();
    }
}

}  // namespace
}  // namespace kv::test
