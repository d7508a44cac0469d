// The main view opened offscreen: its four steps with their texts and
// hints, the button widths, the refresh message through the host's
// message service, and the host's description of the module.
#include "ShareData/ShareData.h"
#include "YKYJViewTestUtil.h"
#include "f_FrmYKYJMain.h"
#include "f_GuideButton.h"
#include "f_ViewMessages.h"
#include "f_YKYJViewManager.h"

namespace kv::test {
namespace {

class FrmYKYJMain : public YKYJViewFixture {
protected:
    std::unique_ptr<Tfrm_YKYJView_Main> Open() {
        auto view = std::make_unique<Tfrm_YKYJView_Main>(nullptr);
        view->resize(1280, 720);
        view->show();
        ProcessPostedEvents();
        return view;
    }
};

TEST_F(FrmYKYJMain, FourStepsShowTheirTextsHintsAndShareTheWidth) {
    services_->Uncalculated = 4;
    auto view = Open();
    const char* texts[] = {"1 收入及减除填写", "2 税款计算", "3 附表填写", "4 申报表报送"};
    for (int step = 1; step <= 4; ++step) {
        TGuideButton* b = view->StepButton(step);
        EXPECT_EQ(b->Text(), QString::fromUtf8(texts[step - 1]));
        EXPECT_TRUE(b->isVisible());
        EXPECT_EQ(b->width(), (1280 - 40 - 3 * Tfrm_YKYJView_Main::kSplitterWidth) / 4);
    }
    EXPECT_TRUE(view->StepButton(1)->Down()) << "step 1 pressed on show";
    EXPECT_EQ(view->StepButton(2)->TextEx(), QStringLiteral("(请重新计税)"));
    EXPECT_EQ(view->StepButton(2)->GuideStyleIndex(), 0);
    EXPECT_EQ(view->StepButton(3)->GuideStyleIndex(), 1);
    view->resize(1000, 700);
    ProcessPostedEvents();
    EXPECT_EQ(view->StepButton(4)->width(), (1000 - 40 - 72) / 4) << "on every resize";
}

TEST_F(FrmYKYJMain, AClickPressesItsStepAndTheHostLearnsTheModule) {
    auto view = Open();
    QMetaObject::invokeMethod(view->StepButton(3), "clicked");
    EXPECT_TRUE(view->StepButton(3)->Down());
    EXPECT_FALSE(view->StepButton(1)->Down());
    const kvhost::TDescriptionState module = kvhost::CommittedModuleDescription();
    EXPECT_EQ(module.Caption, "综合所得申报");
    ASSERT_EQ(module.Controls.size(), 4u);
    EXPECT_EQ(module.Controls[1].Key, "SKJS");
    EXPECT_EQ(module.Controls[3].Caption, "4 申报表报送");
}

TEST_F(FrmYKYJMain, TheRefreshPostedToItsHandleUpdatesTheHints) {
    auto view = Open();
    EXPECT_TRUE(view->StepButton(2)->TextEx().isEmpty());
    services_->Uncalculated = 1;
    const std::string handle = std::to_string(view->MainFormHandle());
    ASSERT_TRUE(PostViewMessage(WidgetOf(std::stoll(handle)), kMsgYKYJRefresh, 0, 0));
    ProcessPostedEvents();
    EXPECT_EQ(view->StepButton(2)->TextEx(), QStringLiteral("(请重新计税)"));
    QWidget* gone = view.get();
    view.reset();
    EXPECT_FALSE(PostViewMessage(gone, kMsgYKYJRefresh, 0, 0)) << "a post to a view that is gone is dropped";
}

TEST_F(FrmYKYJMain, TheStartMessageEmbedsTheCalculationViewInTheMainPanel) {
    std::string manual;
    const TEmbeddedCreator before = RegisterEmbeddedView(
        TYKYJEmbeddedKind::CalcTax, [&](QWidget*, QWidget* panel, const std::string& params) {
            manual = GetBaseFuncs()->GetParamValue(params, "Manual");
            return new QWidget(panel);
        });
    auto view = Open();
    SendViewMessage(view.get(), kMsgYKYJStartCalc, 2, 0);
    QWidget* calc = EmbeddedView(TYKYJEmbeddedKind::CalcTax);
    ASSERT_TRUE(calc);
    EXPECT_EQ(calc->parentWidget(), view->MainPanel());
    EXPECT_EQ(manual, "1");
    EXPECT_TRUE(view->StepButton(2)->Down());
    ProcessPostedEvents();
    EXPECT_EQ(calc->size(), view->MainPanel()->size()) << "the whole client area";
    view.reset();
    EXPECT_EQ(EmbeddedView(TYKYJEmbeddedKind::CalcTax), nullptr);
    RegisterEmbeddedView(TYKYJEmbeddedKind::CalcTax, before);
}

TEST_F(FrmYKYJMain, TheFilingStepHidesWithItsSplitterWhenThePlatformSaysSo) {
    services_->Check22 = true;
    auto view = Open();
    EXPECT_FALSE(view->StepButton(4)->isVisible());
    EXPECT_TRUE(view->StepButton(3)->isVisible());
}

}  // namespace
}  // namespace kv::test
