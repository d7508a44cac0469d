// The declaration view "申报表报送", step 4 of the YKYJ main view: the
// month, the declaration type and state, the action buttons and the export
// control, the rows of the return and its schedules, and the result panel
// with its export, bound to TReportDeclareLogic. It fetches the feedback
// of a sent return once after it is shown.
#pragma once

#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

#include "f_ReportDeclareLogic.h"
#include "f_frmViewBase.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTreeWidget;

namespace kv {

class TPopControl;

// The count-down after a filing; tests set their own (nil: the kit's dialog).
using TFeedbackWaitingDialog = std::function<int(const std::string& serialNumber)>;
void SetFeedbackWaitingDialog(TFeedbackWaitingDialog dialog);
// The invitation dialog; tests set their own (nil: the kit's dialog).
using TInvitationDialog = std::function<void(IInvitationList* list, const std::string& time)>;
void SetInvitationDialog(TInvitationDialog dialog);

class Tfrm_YKYJReportDeclare : public Tfrm_CustomedViewer, public TReportDeclareHost {
    Q_OBJECT
public:
    // notify: the main view that hears of changed data.
    Tfrm_YKYJReportDeclare(QWidget* parent, QWidget* notify);
    ~Tfrm_YKYJReportDeclare() override;

    TReportDeclareLogic& Logic() { return logic_; }
    QTreeWidget* Grid() const { return VSTMain; }
    QPlainTextEdit* ResultPanel() const { return mmoInfo; }
    QWidget* ResultArea() const { return pnlBottom; }
    // The action button of a tag; nil when the state has none.
    QPushButton* ActionButton(const std::string& tag) const;
    TPopControl* ExportControl() const { return export_; }
    QLabel* StatusLabel() const { return lblStatus; }
    QTimer& FeedbackTimer() { return tmrFK; }
    // The show timer's work, once (tmrFKTimer).
    void FeedbackTimerFired();
    // Shows what the logic holds (after every command).
    void Sync();

    // TReportDeclareHost
    void PostRefreshMain() override;
    void PostCalculationStep() override;
    void ShowInvitations(IInvitationList* list, const std::string& time) override;
    int WaitForFeedback(const std::string& serialNumber) override;

    bool UpdateCurrentModule() override;

protected:
    void FormShow() override;
    void FormResize() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildHead();
    void BuildGrid();
    void BuildBottom();
    void ShowState();
    void ShowButtons();
    void ShowRows();
    void ShowMemo();
    void ResizeResultPanel();

    TReportDeclareLogic logic_;
    QPointer<QWidget> notify_;
    bool shown_ = false;
    QWidget *pnlHead = nullptr, *pnlOperaterRight = nullptr, *pnlStatus2 = nullptr, *pnlBottom = nullptr;
    QWidget* pnlStreamInfo = nullptr;
    QSplitter* splBottom = nullptr;
    QLabel *lbl_NY = nullptr, *lblBBInfo = nullptr, *lblSBLX = nullptr, *lblStatus = nullptr, *lblUpdate = nullptr;
    QTreeWidget* VSTMain = nullptr;
    QPlainTextEdit* mmoInfo = nullptr;
    TPopControl* export_ = nullptr;
    std::vector<QPushButton*> actions_;
    QTimer tmrFK;
};

}  // namespace kv
