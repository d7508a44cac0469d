// The YKYJ main view "预扣预缴主界面": the four guide buttons of the return's
// steps over the panel the step views embed in, bound to TYKYJMainViewLogic.
// The choosers it embeds reload on its refresh through their invokable
// RefreshData.
#pragma once

#include <QPointer>
#include <QTimer>
#include <array>

#include "f_YKYJMainViewLogic.h"
#include "f_frmViewBase.h"

namespace kv {

class TGuideButton;

class Tfrm_YKYJView_Main : public Tfrm_CustomedViewer, public TYKYJMainViewHost {
    Q_OBJECT
public:
    static constexpr int kPaddingLeft = 20, kPaddingTop = 16, kPaddingRight = 20;
    static constexpr int kButtonHeight = 56, kSplitterWidth = 24;

    // hostParent: the host's window the step views are given.
    explicit Tfrm_YKYJView_Main(QWidget* hostParent);

    TYKYJMainViewLogic& Logic() { return logic_; }
    TGuideButton* StepButton(int step) const { return buttons_[step - 1]; }
    QWidget* MainPanel() const { return pnlMain; }
    // The one-shot timer's work now (tests).
    Q_INVOKABLE void FireTimer();

    // TYKYJMainViewHost
    TWindowHandle Execute(std::string& params) override;
    TWindowHandle MainFormHandle() override { return HandleOf(this); }
    void ActivateStepView() override { UpdateCurrentModule(); }
    void RefreshChoosers() override;
    // The step view of the pressed button, and the host's description of
    // the module with its four steps.
    bool UpdateCurrentModule() override;

protected:
    void FormShow() override;
    bool ViewMessage(TViewMessageEvent& message) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void ShowButtons();
    void ArrangeButtons();
    void DescribeModule();

    TYKYJMainViewLogic logic_{*this};
    QPointer<QWidget> hostParent_;
    QWidget* pnlMenu = nullptr;
    QWidget* pnlMain = nullptr;
    std::array<TGuideButton*, TYKYJMainViewLogic::kSteps> buttons_{};
    std::array<QWidget*, TYKYJMainViewLogic::kSteps - 1> splitters_{};
    QTimer tmr1;
};

}  // namespace kv
