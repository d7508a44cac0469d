// The host's user-interface service without a screen: every message,
// question, dialog and progress call is written down, and questions take
// their answers from a queue that a script or a test fills. An empty answer
// is "no" or "cancel"; a question with no answer queued gets the default
// answer (empty until set).
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "HostApi.h"
#include "f_UIIntf.h"

namespace kvhost {

struct TUIRecord {
    std::string Kind;    // the operation: "ShowInfo", "AskYesNo", "Progress.Start", …
    std::string Text;    // what it showed
    std::string Answer;  // what a question or dialog was answered
};

// "1", "yes" or "true" answer yes; a number picks that button; a dialog
// takes the text as the chosen name.
KVHOST_API void QueueUIAnswer(const std::string& answer);
KVHOST_API void SetDefaultUIAnswer(const std::string& answer);
KVHOST_API std::vector<TUIRecord> UIRecords();
// Forgets the records and the queued answers.
KVHOST_API void ClearUIRecords();

// Writes down a call of another host service that the user would see.
void RecordUI(const std::string& kind, const std::string& text, const std::string& answer = {});

// The progress view's state, for the headless view and the one on screen:
// every change is told to Told with its kind ("Progress.SetText", …) and
// text. While a sub-range is open, the positions 0 to 100 that a callee
// writes fill that part of the whole bar, which GetPercent reports.
class KVHOST_API TProgressViewBase : public kv::TInterfacedObject, public virtual kv::IProgressView {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IProgressView)
    int GetHandle() override { return 0; }
    std::string GetCaption() override { return caption_; }
    int GetLeft() override { return 0; }
    int GetTop() override { return 0; }
    int GetMin() override { return min_; }
    int GetMax() override { return max_; }
    int GetStep() override { return step_; }
    int GetPosition() override { return position_; }
    int GetSubRangeFrom() override { return subFrom_; }
    int GetSubRangeTo() override { return subTo_; }
    std::string GetText() override { return text_; }
    std::string GetHint() override { return hint_; }
    std::string GetDetail() override { return detail_; }
    int GetPercent() override;
    bool IsShowing() override { return showing_; }
    bool IsCancelled() override { return cancelled_; }
    void SetCaption(const std::string& caption) override;
    void SetHint(const std::string& hint) override;
    void SetMin(int min) override;
    void SetMax(int max) override;
    void SetStep(int step) override { step_ = step; }
    void SetPosition(int position) override;
    void StepIt() override { SetPosition(position_ + step_); }
    void StepBy(int delta) override { SetPosition(position_ + delta); }
    void SetPercent(int percent) override;
    void SetDetail(const std::string& detail) override;
    void SetText(const std::string& text) override;
    void Show() override;
    void Hide() override;
    void Refresh() override {}
    void ProcessMessages() override {}
    void Start(const std::string& text, int max, const std::string& caption) override;
    void Finish() override;
    int ShowModal() override;
    void SetCancelEnabled(bool enabled) override { cancelEnabled_ = enabled; }
    void Cancel() override;
    void BeginSubRange(int from, int to) override;
    void EndSubRange() override;

protected:
    virtual void Told(const std::string& kind, const std::string& text) = 0;

    std::string caption_, hint_, text_, detail_;
    int min_ = 0, max_ = 100, step_ = 1, position_ = 0, subFrom_ = 0, subTo_ = 0;
    bool showing_ = false, cancelEnabled_ = false;
    // Asked by the work the progress follows, on its own thread.
    std::atomic<bool> cancelled_{false};
};

// Writes every change down, a position only where it moves the bar: a
// load tells its position on every row, and a run without a screen would
// keep a record of each of a hundred thousand rows.
class THeadlessProgressView : public TProgressViewBase {
public:
    static kv::TClass ClassRef() {
        static const kv::TServiceClassRec rec{"THeadlessProgressView", []() -> kv::IInterface* {
                                                  return static_cast<kv::IProgressView*>(new THeadlessProgressView);
                                              }};
        return &rec;
    }

protected:
    void Told(const std::string& kind, const std::string& text) override;

private:
    // The bar's percent at the last position written down; -1 after any
    // other change.
    int toldPercent_ = -1;
};

class THeadlessUIService : public kv::TInterfacedObject, public virtual kv::IUIService {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IUIService)
    void ShowInfo(const std::string& text, int flags) override;
    void ShowWarning(const std::string& text, int flags) override;
    void ShowError(const std::string& text, int flags) override;
    bool AskYesNo(const std::string& text, int flags) override;
    int AskQuestion(const std::string& text, int flags) override;
    int AskThreeButtons(const std::string& caption, const std::string& text, const std::string& buttons) override;
    int ShowChoice(const std::string& caption, const std::string& text, const std::string& buttons) override;
    bool ReadAndConfirm(const std::string& text, const std::string& buttonCaption) override;
    int ShowResultText(const std::string& text, const std::string& buttons, const std::string& caption) override;
    bool OpenFileDialog(std::string& fileName, const std::string& title, const std::string& filter) override;
    bool SaveFileDialog(std::string& fileName, const std::string& title, const std::string& defaultExt,
                        const std::string& filter) override;
    bool ChooseFolder(std::string& folder, const std::string& caption, const std::string& startFolder) override;
    kv::IPtr<kv::IProgressView> GetProgressView() override;
    kv::IPtr<kv::IResultDialog> GetResultDialog() override {
        return kv::IPtr<kv::IResultDialog>::Adopt(new kv::TUIResultDialog(this));
    }
    // The answer "<yes or no>;checked" also ticks the box.
    int AskWithCheckBox(const std::string& text, const std::string& checkCaption, bool& checked) override;
    // The answer "checked" ticks the box.
    void ShowWithCheck(const std::string& text, const std::string& checkCaption, bool& checked) override;
    // An empty answer closes the dialog (-1).
    int ShowResultDialog(const std::string& text, const std::string& buttons, const std::string& caption) override;
    // Written down as "ShowResultDialogAs": caption, text, buttons and the proposed name.
    int ShowResultDialogAs(const std::string& text, const std::string& buttons, const std::string& caption,
                           const std::string& proposedName) override;
    // Written down as "Busy.Show" and "Busy.Close".
    kv::IPtr<kv::IBusyIndicator> GetBusyIndicator() override;
    void ShowNotice(const std::string& title, const std::string& text, const std::string& button) override;
    // Written down as "OpenFolder".
    bool OpenFolder(const std::string& folder) override;

    static kv::TClass ClassRef() {
        static const kv::TServiceClassRec rec{"THeadlessUIService", []() -> kv::IInterface* {
                                                  return static_cast<kv::IUIService*>(new THeadlessUIService);
                                              }};
        return &rec;
    }

private:
    kv::IPtr<kv::IProgressView> progress_;
};

}  // namespace kvhost
