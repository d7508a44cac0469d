// The FLSD main window "非居民代扣代缴申报": the three guide buttons over the
// income kinds (step 1), the schedules (step 2) and the filing step (3),
// bound to TFLSDMainLogic and TFLSDSendLogic.
#pragma once

#include <QTimer>
#include <array>

#include "f_FLSDSendLogic.h"
#include "f_FLSDMainLogic.h"
#include "f_frmViewBase.h"

class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QTreeView;
class QHBoxLayout;

namespace kv {

class TCellsModel;
class TGuideButton;
class TPopControl;

class TFrmFLSDMgr : public Tfrm_CustomedViewer, public TFLSDMainHost, public TFLSDSendHost {
    Q_OBJECT
public:
    TFrmFLSDMgr();

    TFLSDMainLogic& Logic() { return logic_; }
    TFLSDSendLogic& Filing() { return filing_; }
    TGuideButton* StepButton(int step) const { return buttons_[step - 1]; }
    QTreeView* IncomeGrid() const { return VSTFLSDGrid; }
    QTreeView* ScheduleGrid() const { return VSTFLSDFBGrd; }
    QTreeView* EntryGrid() const { return entryGrid_; }
    // Shows what both logics hold.
    void ShowAll();

    // TFLSDMainHost
    TWindowHandle Handle() override { return HandleOf(this); }
    void EnterFilingStep() override;
    void RebuildFilingStep() override;
    void PostToSelf(uint32_t msg, intptr_t wparam) override { PostViewMessage(this, msg, wparam); }
    // TFLSDSendHost
    void ShowInvitations(IInvitationList* list, const std::string& time) override;
    int WaitForFeedback(const std::string& serialNumber) override;
    void PostRebuild() override { PostViewMessage(this, kMsgFLSDRebuildFiling); }

protected:
    void FormShow() override;
    bool ViewMessage(TViewMessageEvent& message) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* BuildSteps();
    QWidget* BuildFilingStep();
    void ShowFilingStep();
    void ArrangeButtons();
    // The word of the income grid's operation column under the pointer.
    std::string OperationWord(const QModelIndex& index, const QPoint& pos) const;

    TFLSDMainLogic logic_{*this};
    TFLSDSendLogic filing_{*this};
    QWidget* pnlTop = nullptr;
    std::array<TGuideButton*, TFLSDMainLogic::kSteps> buttons_{};
    std::array<QWidget*, 2> splitters_{};
    QStackedWidget* pages_ = nullptr;
    QLabel *lblSDYF = nullptr, *lblSDYF2 = nullptr;
    QTreeView *VSTFLSDGrid = nullptr, *VSTFLSDFBGrd = nullptr, *entryGrid_ = nullptr;
    TCellsModel *incomeModel_ = nullptr, *scheduleModel_ = nullptr, *entryModel_ = nullptr;
    QLabel *lbl_NY = nullptr, *lblSBLX = nullptr, *lblStatus = nullptr, *lblUpdate = nullptr;
    QWidget* pnlOperaterRight = nullptr;
    QHBoxLayout* operations_ = nullptr;
    QPlainTextEdit* mmoInfo = nullptr;
    QTimer tmrFK;
};

}  // namespace kv
