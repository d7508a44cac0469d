// A return's main window: the three guide buttons over the income kinds
// (step 1), the schedules (step 2) and the return's filing step (3), bound
// to its TReturnMainLogic. Each return's form derives it, owns its logic,
// builds its filing page and then calls Build.
#pragma once

#include <array>

#include "f_ReturnMainLogic.h"
#include "f_frmViewBase.h"

class QLabel;
class QStackedWidget;
class QTreeView;
class QVBoxLayout;

namespace kv {

class TCellsModel;
class TGuideButton;

// What one return's window looks like apart from the others'.
struct TReturnFormLook {
    const char* ObjectName;  // the form's object name
    const char* ModuleCode;
    const char* Caption;     // the window's title and step 1's
    int IncomeNameWidth;     // the first columns of the two grids
    int ScheduleNameWidth;
};

class TFrmReturnMgr : public Tfrm_CustomedViewer, public virtual TReturnMainHost {
public:
    TGuideButton* StepButton(int step) const { return buttons_[step - 1]; }
    QTreeView* IncomeGrid() const { return VSTFLSDGrid; }
    QTreeView* ScheduleGrid() const { return VSTFLSDFBGrd; }
    // Shows what the logic holds.
    void ShowAll();

    // TReturnMainHost
    TWindowHandle Handle() override { return HandleOf(this); }
    void PostToSelf(uint32_t msg, intptr_t wparam) override { PostViewMessage(this, msg, wparam); }

protected:
    explicit TFrmReturnMgr(const TReturnFormLook& look);

    // The logic the derived form owns; asked only after Build.
    virtual TReturnMainLogic& MainLogic() = 0;
    // The grids, the steps' pages with filingPage the third, the layout.
    void Build(QWidget* filingPage);
    // After the logic was shown and before the window shows it.
    virtual void LogicShown() {}
    // At the end of ShowAll, the filing page shown or not.
    virtual void ShowFilingPage() {}

    void FormShow() override;
    bool ViewMessage(TViewMessageEvent& message) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    // A page's title row: the month in bold, the text beside it.
    static QLabel* TitleRow(QWidget* parent, QLabel*& month, const char* text, QVBoxLayout* layout);
    // Right-aligned from column first on, left before.
    static Qt::Alignment RightFrom(int column, int first);

    QStackedWidget* pages_ = nullptr;

private:
    QWidget* BuildSteps();
    void ArrangeButtons();
    // The word of the income grid's operation column under the pointer.
    std::string OperationWord(const QModelIndex& index, const QPoint& pos) const;

    const TReturnFormLook& look_;
    QWidget* pnlTop = nullptr;
    std::array<TGuideButton*, TReturnMainLogic::kSteps> buttons_{};
    std::array<QWidget*, 2> splitters_{};
    QLabel *lblSDYF = nullptr, *lblSDYF2 = nullptr;
    QTreeView *VSTFLSDGrid = nullptr, *VSTFLSDFBGrd = nullptr;
    TCellsModel *incomeModel_ = nullptr, *scheduleModel_ = nullptr;
};

// The entry routine's opening of Form under the routine's name: the form's
// handle, or -1 after a logged failure.
template <class Form>
TWindowHandle ShowReturnForm(const char* routine) {
    TLogScope trace(routine);
    try {
        return HandleOf(new Form);
    } catch (const std::exception& e) {
        LogError("[" + std::string(routine) + "]:" + e.what());
        return -1;
    }
}

}  // namespace kv
