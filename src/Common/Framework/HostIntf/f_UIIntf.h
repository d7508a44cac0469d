// The host's user-interface service (message boxes, questions, file dialogs
// and the shared progress view) and the progress view that long operations
// use when their caller gives none.
#pragma once

#include <string>

#include "f_Interface.h"

namespace kv {

// The first sixteen operations ask, the rest tell. Positions run over
// 0..maximum; a sub-range maps the next 0..100 into a part of the whole bar.
struct IProgressView : virtual IInterface {
    KV_DECLARE_IID("{561CB6B8-48AF-45E4-8D55-826A5F8A4BF3}");
    virtual int GetHandle() = 0;
    virtual std::string GetCaption() = 0;
    virtual int GetLeft() = 0;
    virtual int GetTop() = 0;
    virtual int GetMin() = 0;
    virtual int GetMax() = 0;
    virtual int GetStep() = 0;
    virtual int GetPosition() = 0;
    virtual int GetSubRangeFrom() = 0;
    virtual int GetSubRangeTo() = 0;
    virtual std::string GetText() = 0;
    virtual std::string GetHint() = 0;
    virtual std::string GetDetail() = 0;
    virtual int GetPercent() = 0;
    virtual bool IsShowing() = 0;
    virtual bool IsCancelled() = 0;

    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetHint(const std::string& hint) = 0;
    virtual void SetMin(int min) = 0;
    virtual void SetMax(int max) = 0;
    virtual void SetStep(int step) = 0;
    virtual void SetPosition(int position) = 0;
    virtual void StepIt() = 0;
    virtual void StepBy(int delta) = 0;
    virtual void SetPercent(int percent) = 0;
    virtual void SetDetail(const std::string& detail) = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Refresh() = 0;
    virtual void ProcessMessages() = 0;
    virtual void Start(const std::string& text, int max, const std::string& caption) = 0;
    virtual void Finish() = 0;
    // The button the user closed a modal view with; -1 when none.
    virtual int ShowModal() = 0;
    virtual void SetCancelEnabled(bool enabled) = 0;
    virtual void Cancel() = 0;
    virtual void BeginSubRange(int from, int to) = 0;
    virtual void EndSubRange() = 0;
    // Moves the display from one position to the other, as a step of work
    // that runs from the first to the second.
    virtual void MoveTo(int from, int to) {
        SetPosition(from);
        SetPosition(to);
    }
};

// Shows nothing and answers 0, false or the empty text (ShowModal: -1).
class TDefaultProgressView : public TInterfacedObject, public virtual IProgressView {
public:
    KV_INTERFACES(TInterfacedObject, IProgressView)
    int GetHandle() override { return 0; }
    std::string GetCaption() override { return {}; }
    int GetLeft() override { return 0; }
    int GetTop() override { return 0; }
    int GetMin() override { return 0; }
    int GetMax() override { return 0; }
    int GetStep() override { return 0; }
    int GetPosition() override { return 0; }
    int GetSubRangeFrom() override { return 0; }
    int GetSubRangeTo() override { return 0; }
    std::string GetText() override { return {}; }
    std::string GetHint() override { return {}; }
    std::string GetDetail() override { return {}; }
    int GetPercent() override { return 0; }
    bool IsShowing() override { return false; }
    bool IsCancelled() override { return false; }
    void SetCaption(const std::string&) override {}
    void SetHint(const std::string&) override {}
    void SetMin(int) override {}
    void SetMax(int) override {}
    void SetStep(int) override {}
    void SetPosition(int) override {}
    void StepIt() override {}
    void StepBy(int) override {}
    void SetPercent(int) override {}
    void SetDetail(const std::string&) override {}
    void SetText(const std::string&) override {}
    void Show() override {}
    void Hide() override {}
    void Refresh() override {}
    void ProcessMessages() override {}
    void Start(const std::string&, int, const std::string&) override {}
    void Finish() override {}
    int ShowModal() override { return -1; }
    void SetCancelEnabled(bool) override {}
    void Cancel() override {}
    void BeginSubRange(int, int) override {}
    void EndSubRange() override {}
};

// The caller's view, or a new null view when it gave none.
IPtr<IProgressView> ProgressViewOrDefault(IProgressView* view);

// Starts a progress view and finishes it on every way out.
class TProgressScope {
public:
    TProgressScope(IProgressView& view, const std::string& text, int max, const std::string& caption) : view_(view) {
        view_.Start(text, max, caption);
    }
    ~TProgressScope() { view_.Finish(); }
    TProgressScope(const TProgressScope&) = delete;
    TProgressScope& operator=(const TProgressScope&) = delete;

private:
    IProgressView& view_;
};

// A load's place on the bar (row - 1 of a bar up to rows - 1) and its text
// "正在加载[<caption>]信息[<row>/<rows>]，请稍等", rows counted from 1: shown
// on the first of every hundred rows and on the last, as often as a window
// gets to show them (formatting the text for every row was a tenth of a
// load).
void ShowLoadProgress(IProgressView& view, const std::string& caption, int row, int rows);

// A dialog that shows a result text with buttons; the 1-based button chosen.
struct IResultDialog : virtual IInterface {
    KV_DECLARE_IID("{7A2C9E15-4B8D-4F36-A0E1-6D3B5C9F2E48}");
    virtual int ShowResult(const std::string& text, const std::string& buttons) = 0;
    // The text, or the lines of a result file (left for the caller to
    // delete), under the caption: the 1-based button, -1 when the dialog
    // was closed without one (or the file cannot be read).
    virtual int ShowText(const std::string& text, const std::string& buttons, const std::string& caption) = 0;
    virtual int ShowFile(const std::string& fileName, const std::string& buttons, const std::string& caption) = 0;
    // ShowFile whose save proposes the file name.
    virtual int ShowFileAs(const std::string& fileName, const std::string& buttons, const std::string& proposedName,
                           const std::string& caption) = 0;
};

// A busy indicator without a bar: its text shows until it is closed.
struct IBusyIndicator : virtual IInterface {
    KV_DECLARE_IID("{3E8B1F47-C25A-4D90-8B6E-71A4D0C9E352}");
    virtual void Show(const std::string& text) = 0;
    virtual void Close() = 0;
};

class TNullBusyIndicator : public TInterfacedObject, public virtual IBusyIndicator {
public:
    KV_INTERFACES(TInterfacedObject, IBusyIndicator)
    void Show(const std::string&) override {}
    void Close() override {}
};

// Button lists are ";"-separated captions; answers count them from 1.
struct IUIService : virtual IInterface {
    KV_DECLARE_IID("{48E1C55B-0026-4FB0-9DCB-174156FD2DF5}");
    virtual void ShowInfo(const std::string& text, int flags = 0) = 0;
    virtual void ShowWarning(const std::string& text, int flags = 0) = 0;
    virtual void ShowError(const std::string& text, int flags = 0) = 0;
    virtual bool AskYesNo(const std::string& text, int flags = 0) = 0;
    // 1 for yes.
    virtual int AskQuestion(const std::string& text, int flags = 0) = 0;
    virtual int AskThreeButtons(const std::string& caption, const std::string& text, const std::string& buttons) = 0;
    virtual int ShowChoice(const std::string& caption, const std::string& text, const std::string& buttons) = 0;
    virtual bool ReadAndConfirm(const std::string& text, const std::string& buttonCaption) = 0;
    // The text as it is, a path too: a result file is shown by the result
    // dialog's ShowFile.
    virtual int ShowResultText(const std::string& text, const std::string& buttons, const std::string& caption) = 0;
    // True when the user chose; the choice in the first argument.
    virtual bool OpenFileDialog(std::string& fileName, const std::string& title, const std::string& filter) = 0;
    virtual bool SaveFileDialog(std::string& fileName, const std::string& title, const std::string& defaultExt,
                                const std::string& filter) = 0;
    virtual bool ChooseFolder(std::string& folder, const std::string& caption, const std::string& startFolder) = 0;
    // The host's shared progress view.
    virtual IPtr<IProgressView> GetProgressView() = 0;
    // A yes/no question with a check box; 1 for yes. The box starts as
    // checked says and the user's choice is written back.
    virtual int AskWithCheckBox(const std::string& text, const std::string& checkCaption, bool& checked) = 0;
    // A result dialog over ShowResultText of this service.
    virtual IPtr<IResultDialog> GetResultDialog() = 0;
    // A message with a check box under it (such as "今日不再提示"); the box
    // starts as checked says and the user's choice is written back.
    virtual void ShowWithCheck(const std::string& text, const std::string& checkCaption, bool& checked) = 0;
    // The result dialog's window: the 1-based button, -1 when it was closed
    // without one.
    virtual int ShowResultDialog(const std::string& text, const std::string& buttons, const std::string& caption) {
        return ShowResultText(text, buttons, caption);
    }
    virtual IPtr<IBusyIndicator> GetBusyIndicator() { return New<TNullBusyIndicator>(); }
    // A modal notice with a title and one button.
    virtual void ShowNotice(const std::string& title, const std::string& text, const std::string& button) {
        (void)title;
        ReadAndConfirm(text, button);
    }
    // Shows a folder in the desktop's file manager (after a file was saved
    // there); false when it cannot.
    virtual bool OpenFolder(const std::string& folder) {
        (void)folder;
        return false;
    }
    // The result dialog whose "保存" proposes the file name.
    virtual int ShowResultDialogAs(const std::string& text, const std::string& buttons, const std::string& caption,
                                   const std::string& proposedName) {
        (void)proposedName;
        return ShowResultDialog(text, buttons, caption);
    }
};

// The result dialog of a UI service: ShowResult is the service's
// ShowResultText without a caption, ShowText and ShowFile its
// ShowResultDialog.
class TUIResultDialog : public TInterfacedObject, public virtual IResultDialog {
public:
    KV_INTERFACES(TInterfacedObject, IResultDialog)
    explicit TUIResultDialog(IUIService* ui) : ui_(ui) {}
    int ShowResult(const std::string& text, const std::string& buttons) override {
        return ui_ ? ui_->ShowResultText(text, buttons, "") : 0;
    }
    int ShowText(const std::string& text, const std::string& buttons, const std::string& caption) override {
        return ui_ ? ui_->ShowResultDialog(text, buttons, caption) : -1;
    }
    int ShowFile(const std::string& fileName, const std::string& buttons, const std::string& caption) override;
    int ShowFileAs(const std::string& fileName, const std::string& buttons, const std::string& proposedName,
                   const std::string& caption) override;

private:
    IPtr<IUIService> ui_;
};

// The host's instance "Default"; raises "创建通用界面管理接口失败！".
IPtr<IUIService> GetUIService();

}  // namespace kv
