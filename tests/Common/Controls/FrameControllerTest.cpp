// The frame controller writes its settings into the registered controls'
// properties of the same names.
#include <gtest/gtest.h>

#include "morvFrameController.h"
#include "morvPanel.h"
#include "ViewTestSupport.h"

namespace kv::test {
namespace {

// A control publishing a few of the settings, counting the writes.
class TFramedControl : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(int FrameColor READ FrameColor WRITE SetFrameColor)
    Q_PROPERTY(int FrameSides READ FrameSides WRITE SetFrameSides)
public:
    int Color() const { return color; }
    int FrameColor() const { return frameColor; }
    int FrameSides() const { return frameSides; }
    void SetColor(int v) { color = v, ++writes; }
    void SetFrameColor(int v) { frameColor = v, ++writes; }
    void SetFrameSides(int v) { frameSides = v, ++writes; }
    int color = -1, frameColor = -1, frameSides = -1, writes = 0;
};

class TAwareControl : public QObject, public IMorvFrameAware {
    Q_OBJECT
    Q_INTERFACES(kv::IMorvFrameAware)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
public:
    void FrameSettingsChanged() override { ++told; }
    int Color() const { return color; }
    void SetColor(int v) { color = v; }
    int told = 0, color = -1;
};

TEST(FrameController, RegisteringGivesEverySettingTheControlPublishes) {
    TMorvFrameController controller;
    controller.SetFrameColor(kKitBlue);
    TFramedControl control;
    controller.AddControl(&control);
    EXPECT_EQ(control.color, clWindow);
    EXPECT_EQ(control.frameColor, kKitBlue);
    EXPECT_EQ(control.frameSides, kAllSides);
    EXPECT_TRUE(control.dynamicPropertyNames().isEmpty()) << "no property the control lacks is added";
    controller.AddControl(&control);
    EXPECT_EQ(controller.ControlCount(), 1);

    control.writes = 0;
    controller.SetFrameColor(kKitBorderGrey);
    EXPECT_EQ(control.frameColor, kKitBorderGrey);
    EXPECT_EQ(control.writes, 1) << "a change writes only its own setting";
    controller.SetFrameColor(kKitBorderGrey);
    EXPECT_EQ(control.writes, 1) << "an unchanged value writes nothing";
}

TEST(FrameController, InsideAnUpdateBracketNothingIsPushed) {
    TMorvFrameController controller;
    TFramedControl control;
    controller.AddControl(&control);
    control.writes = 0;
    controller.BeginUpdate();
    controller.BeginUpdate();
    controller.SetFrameColor(kKitBlue);
    controller.SetColor(kKitBorderGrey);
    controller.EndUpdate();
    EXPECT_EQ(control.writes, 0);
    EXPECT_EQ(control.frameColor, clBtnShadow);
    controller.EndUpdate();
    EXPECT_EQ(control.frameColor, kKitBlue);
    EXPECT_EQ(control.color, kKitBorderGrey);
    controller.EndUpdate();  // below zero stays zero
    controller.SetFrameColor(clBlack);
    EXPECT_EQ(control.frameColor, clBlack);
}

TEST(FrameController, SettingsThatMoveTogether) {
    TMorvFrameController controller;
    controller.SetColor(kKitBlue);
    EXPECT_EQ(controller.FocusColor(), kKitBlue) << "a focus colour equal to the colour follows it";
    controller.SetFocusColor(clWhite);
    controller.SetColor(clBlack);
    EXPECT_EQ(controller.FocusColor(), clWhite);
    controller.SetParentColor(true);
    controller.SetColor(kKitBorderGrey);
    EXPECT_FALSE(controller.ParentColor()) << "a colour of its own ends the parent's";
    controller.SetFrameSides(sdTop);
    controller.SetFrameHotTrack(true);
    EXPECT_TRUE(controller.FrameVisible());
    EXPECT_EQ(controller.FrameSides(), kAllSides);

    TMorvFrameController copy;
    controller.SetParentColor(true);
    copy.Assign(controller);
    EXPECT_TRUE(copy.ParentColor());
    EXPECT_EQ(copy.Color(), controller.Color());
    EXPECT_TRUE(copy.FrameHotTrack());
}

TEST(FrameController, AFrameAwareControlIsOnlyTold) {
    TMorvFrameController controller;
    TAwareControl control;
    controller.AddControl(&control);
    controller.SetColor(kKitBlue);
    EXPECT_EQ(control.told, 2);
    EXPECT_EQ(control.color, -1);
}

TEST(FrameController, APanelTakesTheLookWhenFramesShow) {
    EnsureViewApplication();
    TMorvFrameController controller;
    controller.SetFrameStyle(fsFlatBold);
    controller.SetFrameColor(kKitBlue);
    controller.SetFrameSides(sdBottom);
    controller.SetColor(kKitBorderGrey);
    TMorvPanel hidden;
    hidden.SetFrameController(&controller);
    EXPECT_EQ(hidden.BorderOuter(), fsNone) << "no frames while the controller shows none";
    EXPECT_EQ(hidden.Color(), kKitBorderGrey) << "the colour is pushed by name";

    controller.SetFrameVisible(true);
    TMorvPanel panel;
    panel.SetFrameController(&controller);
    EXPECT_EQ(panel.BorderOuter(), fsFlatBold);
    EXPECT_EQ(panel.BorderSides(), sdBottom);
    EXPECT_EQ(panel.FlatColor(), kKitBlue);
    EXPECT_EQ(panel.FlatColorAdjustment(), 0);
    EXPECT_EQ(panel.BorderHighlight(), LightenColor(kKitBorderGrey, 100));
    EXPECT_EQ(panel.BorderShadow(), DarkenColor(kKitBorderGrey, 50));
    EXPECT_EQ(panel.contentsMargins().bottom(), 4);
    {
        TMorvPanel leaving;
        leaving.SetFrameController(&controller);
        EXPECT_EQ(controller.ControlCount(), 3);
    }
    EXPECT_EQ(controller.ControlCount(), 2) << "a panel that goes leaves the controller";
}

}  // namespace
}  // namespace kv::test

#include "FrameControllerTest.moc"
