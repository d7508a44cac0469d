// The home page: the income month with its picker, the red warning line,
// the nine cells of the common functions, the pending notices fetched by a
// worker and the chores after the first show. Its logic is THomePageLogic
// and THomePageStartup; the widgets only bind them.
#pragma once

#include <QLabel>
#include <QTimer>
#include <thread>
#include <vector>

#include "f_CustomFormEx.h"
#include "f_FrmRQ.h"
#include "f_HomePageLogic.h"
#include "f_MainViewCell.h"

namespace kv::appmain {

// The home page's own messages.
inline constexpr uint32_t kMsgHomeReady = 0x411;
inline constexpr uint32_t kMsgHomeFinal = 0x412;
inline constexpr uint32_t kMsgHomeSwitchTaxpayer = 0x413;
inline constexpr uint32_t kMsgHomeRefresh = 0x414;
inline constexpr uint32_t kMsgHomeResetStaff = 0xD01;
inline constexpr const char* kNewsFlagFile = "MessFalg.ini";

class Tfrm_ARUHomePage : public Tfrm_CustomEx {
    Q_OBJECT
public:
    explicit Tfrm_ARUHomePage(QWidget* parent = nullptr);
    ~Tfrm_ARUHomePage() override;

    THomePageLogic& Logic() { return logic_; }
    const std::vector<TFlowGridCell*>& Cells() const { return cells_; }
    // The month the picker shows ("yyyyMM").
    std::string PickerMonth() const { return pickerMonth_; }
    // Opens the month picker under the month.
    Q_INVOKABLE void OpenMonthPicker();
    Q_INVOKABLE void CloseMonthPicker();
    // The department number of a company filing by departments that has none.
    Q_INVOKABLE void AskDepartment();
    void ApplyMonth(int year, int month);
    // The picker's choice, as its callback gives it.
    void MonthPicked(QLabel* year, QLabel* month);
    void ShowNotices();
    // The news fetch: a worker downloads, the timer reads its flag file.
    void StartNewsFetch();
    void TimerDisMessTimer();

    QLabel* dtSDYF;
    QLabel* lblTop;
    QWidget* pnlSDYFSelect;
    TFrmRQ* frmRQ;
    QWidget* grdViewers;
    QLabel* labNum;
    QLabel* labMore;
    QWidget* pnlNewDis;
    QLabel* labPlaceholder;
    std::vector<QLabel*> labMess, labdate;
    QTimer* MsgTimer;
    QTimer* TimerDisMess;
    QTimer* tmrNavCheck;

protected:
    bool ViewMessage(TViewMessageEvent& message) override;
    void FormShow() override;
    void FormActivate() override;
    void FormResize() override;
    void ActivateHook() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildCells();
    void RefreshCells();
    void SetPicker(const std::string& month);
    void ShowWarning(const std::string& text);
    void PublishModule();
    std::string FlagFile() const;
    // Whether someone at the window answers a modal notice.
    static bool SomeoneAnswers();

    THomePageLogic logic_;
    std::vector<TFlowGridCell*> cells_;
    std::vector<IPtr<IFlowCell>> refresh_;
    TFlowGridCell* staffCell_ = nullptr;
    std::string pickerMonth_, agentCode_ = "nil", navKey_;
    std::vector<std::thread> news_;
    bool shownOnce_ = false;
};

}  // namespace kv::appmain
