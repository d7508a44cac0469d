// The YKYJ main view without its widgets: the month, the four steps with
// their guide state and hints, what each step button embeds or asks, the
// messages of the opened views, the clean-up of rows the rules no longer
// allow and the late-amendment notice. The form binds it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "f_ViewMessages.h"

namespace kv {

// The refresh the opened views post to the main view (both parameters 0),
// and the request to start the calculation step (WParam 2).
inline constexpr uint32_t kMsgYKYJRefresh = 0x8999;
inline constexpr uint32_t kMsgYKYJStartCalc = 0x8988;

// What the logic asks of its form.
class TYKYJMainViewHost {
public:
    virtual ~TYKYJMainViewHost() = default;
    // ExecuteYKYJFunction on the form's panel; the embedded view or -1.
    virtual TWindowHandle Execute(std::string& params) = 0;
    // The form's handle as the opened views post to it.
    virtual TWindowHandle MainFormHandle() = 0;
    // The step view of the pressed button becomes the current module.
    virtual void ActivateStepView() = 0;
    // The open choosers reload their nodes and totals.
    virtual void RefreshChoosers() = 0;
};

struct TYKYJStepButton {
    std::string Key;   // "TXBB", "SKJS", "TXFB", "SBBBS"
    std::string Text;  // "1 收入及减除填写" …
    std::string Hint;  // the second text, empty for none
    int StyleIndex = 1;  // 0 highlighted
    bool Down = false;
    bool Visible = true;
};

class TYKYJMainViewLogic {
public:
    static constexpr int kSteps = 4;
    static constexpr const char* kCaption = "预扣预缴主界面";
    static constexpr const char* kModuleCaption = "综合所得申报";

    explicit TYKYJMainViewLogic(TYKYJMainViewHost& host) : host_(host) {}

    // Creation: the month, the clean-up and the hints.
    void Create();
    // Show: step 1 pressed and the declaration step shown unless the
    // platform's check "22" says otherwise; true: start the one-shot timer.
    bool Show();
    // The one-shot timer: the notice of an amendment after a later filing.
    void TimerFired();

    // The step buttons (1 to 4); nothing while the button is down.
    void ClickStep(int step);
    // The messages of the opened views; true when handled.
    bool ViewMessage(uint32_t msg, intptr_t wparam);

    void InitYKYJData();
    void ClearDirtyData();
    void AutoCreateJMItemsForGCSD();

    const std::array<TYKYJStepButton, kSteps>& Buttons() const { return buttons_; }
    const std::string& IncomeMonth() const { return sdyf_; }
    int DownStep() const;
    // (client width - paddings - splitters) div 4.
    static int ButtonWidth(int clientWidth, int paddingLeft, int paddingRight, int splittersWidth);

private:
    void ApplyHints();
    bool SetGuideState(int step);
    void ClickFill();
    void ClickCalc();
    void ClickSchedules();
    void ClickDeclare();
    // The wage filling view through the host; from the calculation step.
    void OpenWageFilling();
    // Whether the calculation step should send the user to the wages first.
    bool WagesFirst();
    void CleanInvalidScheduleRows();
    void Open(const char* code, std::initializer_list<std::pair<const char*, std::string>> extra = {});

    TYKYJMainViewHost& host_;
    std::string sdyf_;
    bool clickOrigin_ = true;
    int scheduleHintState_ = 4;
    bool calcHint_ = false;
    bool feedbackHint_ = false;
    std::array<TYKYJStepButton, kSteps> buttons_ = StepButtons();

    static std::array<TYKYJStepButton, kSteps> StepButtons();
};

}  // namespace kv
