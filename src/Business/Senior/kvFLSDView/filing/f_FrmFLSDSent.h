// The sending step "申报表发送" docked into the FLSD main window: the
// state panel with its buttons, the tree of the return and the log, bound
// to TFLSDSendLogic; the initial load runs from single-shot timers.
#pragma once

#include <QPointer>
#include <QTimer>

#include "f_FLSDSendLogic.h"
#include "f_frmViewBase.h"

class QLabel;
class QPlainTextEdit;
class QTreeView;
class QHBoxLayout;
class QSplitter;

namespace kv {

class TCellsModel;

class Tfrm_FLSDSent : public Tfrm_CustomedViewer, public TFLSDSendHost {
    Q_OBJECT
public:
    explicit Tfrm_FLSDSent(QWidget* parent = nullptr);

    TFLSDSendLogic& Logic() { return logic_; }
    QTreeView* Grid() const { return VSTFLSDGrid; }
    // The window told of changes (the Handle of the docking).
    void SetMainWindow(QWidget* main) { main_ = main; }
    // The showing again of a docked view.
    void ShowAgain() { FormShow(); }
    // Shows what the logic holds.
    void ShowAll();

    // TFLSDSendHost
    void ShowInvitations(IInvitationList* list, const std::string& time) override;
    int WaitForFeedback(const std::string& serialNumber) override;
    void PostToMain(uint32_t msg, intptr_t wparam) override;
    void StartInitTimer() override { tmrInit.start(); }
    void StartVerifyTimer() override { tmrVerify.start(); }

protected:
    void FormShow() override;
    void FormResize() override;
    bool ViewMessage(TViewMessageEvent& message) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Run(void (TFLSDSendLogic::*action)());
    void ShowLog();
    void FitLog();

    TFLSDSendLogic logic_{*this};
    QPointer<QWidget> main_;
    QLabel *lbl_NY = nullptr, *lblSblx = nullptr, *lblSbzt = nullptr, *lblUpdate = nullptr;
    QWidget* pnlUpdate = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    QTreeView* VSTFLSDGrid = nullptr;
    TCellsModel* model_ = nullptr;
    QSplitter* splBottom = nullptr;
    QWidget* pnlLogInfo = nullptr;
    QLabel* pnlStreamInfo = nullptr;
    QPlainTextEdit* mmoJyjg = nullptr;
    // The log collapses to the export link without lines; with them it
    // takes 40 % of the area less 12 pixels, again on every resize.
    bool logCollapsed_ = true;
    QTimer tmrInit, tmrVerify;
};

// Creates the view into parent the first time (sent nil), reading Handle
// from the parameters; shows it again afterwards.
void DockFLSDSent(QWidget* parent, const std::string& params, Tfrm_FLSDSent*& sent);

}  // namespace kv
