// The host's user-interface service on screen: message boxes, questions,
// file dialogs and the progress dialog, over the host's main window.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <memory>
#include <vector>

#include "../UI/HeadlessUI.h"
#include "f_ServiceIntf.h"
#include "f_UIIntf.h"

class QProgressDialog;

namespace kvhost {

// The design's filter ("描述|*.xls;*.xlsx|…") as Qt reads one.
std::string QtFileFilter(const std::string& filter);

// The message box the service shows, its text plain (never markup): the
// buttons of the list (";"-separated, an empty place kept as nil in placed
// for the numbering), "确定" when the list has none.
std::unique_ptr<QMessageBox> NewServiceBox(QMessageBox::Icon icon, const std::string& caption, const std::string& text,
                                           const std::string& buttons, std::vector<QAbstractButton*>& placed,
                                           QWidget* owner);
// The service's progress dialog, not yet shown.
QProgressDialog* NewServiceProgressDialog(QWidget* owner);

// The shared progress view as a progress dialog over the main window.
class TQtProgressView : public TProgressViewBase {
public:
    static kv::TClass ClassRef() {
        static const kv::TServiceClassRec rec{"TQtProgressView", []() -> kv::IInterface* {
                                                  return static_cast<kv::IProgressView*>(new TQtProgressView);
                                              }};
        return &rec;
    }
    ~TQtProgressView() override;
    void Refresh() override { Sync(); }
    void ProcessMessages() override;
    int ShowModal() override;
    void SetCancelEnabled(bool enabled) override;

protected:
    void Told(const std::string&, const std::string&) override { Sync(); }

private:
    void Sync();
    QProgressDialog* Dialog();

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
    kv::IPtr<kv::IResultDialog> GetResultDialog() override {
        return kv::IPtr<kv::IResultDialog>::Adopt(new kv::TUIResultDialog(this));
    }
    int AskWithCheckBox(const std::string& text, const std::string& checkCaption, bool& checked) override;
    void ShowWithCheck(const std::string& text, const std::string& checkCaption, bool& checked) override;
    int ShowResultDialog(const std::string& text, const std::string& buttons, const std::string& caption) override;
    // Its "保存" writes the text to a file the user names, proposedName offered.
    int ShowResultDialogAs(const std::string& text, const std::string& buttons, const std::string& caption,
                           const std::string& proposedName) override;
    // A small frameless box over the main window with the text.
    kv::IPtr<kv::IBusyIndicator> GetBusyIndicator() override;
    void ShowNotice(const std::string& title, const std::string& text, const std::string& button) override;
    // The desktop's file manager on the folder.
    bool OpenFolder(const std::string& folder) override;

private:
    kv::IPtr<kv::IProgressView> progress_;
};

// Makes the on-screen service the one the modules find; before any asks.
void UseQtUIService();

}  // namespace kvhost
