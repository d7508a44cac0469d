// The FLSD main window "一般分类所得代扣代缴申报": the three guide buttons
// over the income kinds (step 1), the schedules (step 2) and the docked
// sending step (3), bound to TFLSDMainLogic.
#pragma once

#include <QTimer>
#include <array>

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

class Tfrm_FLSDSent;

class TFrmFLSDMgr : public Tfrm_CustomedViewer, public TFLSDMainHost {
    Q_OBJECT
public:
    TFrmFLSDMgr();

    TFLSDMainLogic& Logic() { return logic_; }
    // The docked sending step; nil before step 3 was first entered.
    Tfrm_FLSDSent* Sent() const { return sent_; }
    TGuideButton* StepButton(int step) const { return buttons_[step - 1]; }
    QTreeView* IncomeGrid() const { return VSTFLSDGrid; }
    QTreeView* ScheduleGrid() const { return VSTFLSDFBGrd; }
    // Shows what the logic holds.
    void ShowAll();

    // TFLSDMainHost
    TWindowHandle Handle() override { return HandleOf(this); }
    void EnterFilingStep() override;
    void PostToSelf(uint32_t msg, intptr_t wparam) override { PostViewMessage(this, msg, wparam); }

protected:
    void FormShow() override;
    bool ViewMessage(TViewMessageEvent& message) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* BuildSteps();
    void ArrangeButtons();
    // The word of the income grid's operation column under the pointer.
    std::string OperationWord(const QModelIndex& index, const QPoint& pos) const;

    TFLSDMainLogic logic_{*this};
    QWidget* pnlTop = nullptr;
    std::array<TGuideButton*, TFLSDMainLogic::kSteps> buttons_{};
    std::array<QWidget*, 2> splitters_{};
    QStackedWidget* pages_ = nullptr;
    QLabel *lblSDYF = nullptr, *lblSDYF2 = nullptr;
    QTreeView *VSTFLSDGrid = nullptr, *VSTFLSDFBGrd = nullptr;
    TCellsModel *incomeModel_ = nullptr, *scheduleModel_ = nullptr;
    QWidget* pnlSent = nullptr;
    Tfrm_FLSDSent* sent_ = nullptr;
};

}  // namespace kv
