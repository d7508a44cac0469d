// The host's user-interface service on screen: message boxes, questions,
// file dialogs and the progress dialog, over the host's main window.
#pragma once

#include <QPointer>
#include <memory>

#include "f_ServiceIntf.h"
#include "f_UIIntf.h"

class QProgressDialog;

namespace kvhost {

// The design's filter ("描述|*.xls;*.xlsx|…") as Qt reads one.
std::string QtFileFilter(const std::string& filter);

class TQtProgressView : public kv::TInterfacedObject, public virtual kv::IProgressView {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IProgressView)
    static kv::TClass ClassRef() {
        static const kv::TServiceClassRec rec{"TQtProgressView", []() -> kv::IInterface* {
                                                  return static_cast<kv::IProgressView*>(new TQtProgressView);
                                              }};
        return &rec;
    }
    TQtProgressView();
    ~TQtProgressView() override;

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
    void SetPercent(int percent) override { SetPosition(min_ + (max_ - min_) * percent / 100); }
    void SetDetail(const std::string& detail) override;
    void SetText(const std::string& text) override;
    void Show() override;
    void Hide() override;
    void Refresh() override { Sync(); }
    void ProcessMessages() override;
    void Start(const std::string& text, int max, const std::string& caption) override;
    void Finish() override { Hide(); }
    int ShowModal() override;
    void SetCancelEnabled(bool enabled) override;
    void Cancel() override;
    void BeginSubRange(int from, int to) override;
    void EndSubRange() override;

private:
    void Sync();
    QProgressDialog* Dialog();

    std::string caption_, hint_, text_, detail_;
    int min_ = 0, max_ = 100, step_ = 1, position_ = 0, subFrom_ = 0, subTo_ = 0;
    bool showing_ = false, cancelled_ = false, cancelEnabled_ = false;
    QPointer<QProgressDialog> dialog_;
};

class TQtUIService : public kv::TInterfacedObject, public virtual kv::IUIService {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IUIService)
    static kv::TClass ClassRef() {
        static const kv::TServiceClassRec rec{"TQtUIService", []() -> kv::IInterface* {
                                                  return static_cast<kv::IUIService*>(new TQtUIService);
                                              }};
        return &rec;
    }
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
    int AskWithCheckBox(const std::string& text, const std::string& checkCaption, bool& checked) override;

private:
    kv::IPtr<kv::IProgressView> progress_;
};

// Makes the on-screen service the one the modules find; before any asks.
void UseQtUIService();

}  // namespace kvhost
