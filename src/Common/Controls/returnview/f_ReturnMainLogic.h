// A return's main window without its widgets: the three guide steps, the
// income kinds of the month with their totals and the fill and clear
// actions, the schedules with their fill states, the hint of step 2, the
// notice of the withdrawn pension item, and the messages of the views it
// opened. Each return derives it with its services, its texts, its relief
// lists, what step 2 does and the schedules only it has; its form binds it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "f_ReturnViewServices.h"
#include "f_ViewMessages.h"
#include "morvCommon.h"

namespace kv {

// The messages between a return's views (posted to the window a view got
// as Handle or PreHandle).
// A list, view or editor closed: WParam 1 its rows changed, 0 only the
// schedule hint is to be refreshed.
inline constexpr uint32_t kMsgReturnDataChanged = 0x2B10;
// WParam 3: the main window goes to the filing step.
inline constexpr uint32_t kMsgReturnSwitchStep = 0x2B11;

// What the logic asks of its form.
class TReturnMainHost {
public:
    virtual ~TReturnMainHost() = default;
    // The form's handle as the views it opens post to.
    virtual TWindowHandle Handle() = 0;
    // The filing step is entered (its button pressed).
    virtual void EnterFilingStep() = 0;
    // Posts a message to the form itself.
    virtual void PostToSelf(uint32_t msg, intptr_t wparam) = 0;
};

struct TReturnStepButton {
    std::string Text;
    std::string Hint;     // the text in brackets after the caption
    int StyleIndex = 1;   // 0 highlighted
    bool Down = false;
    bool Visible = true;
};

// A row of the income grid: a category node (level 0, its reports below)
// or a report item (level 0 alone, level 1 under its category).
struct TReturnIncomeRow {
    bool IsCategory = false;
    int Level = 0;
    std::string CategoryName;
    TReturnReport Report;
};

// What one return's window says and does apart from the others'.
struct TReturnMainTexts {
    const char* FormName;       // the traces' and logs' name of the form
    const char* MainFuncCode;   // the caller the opened views are told of
    const char* DonationKind;   // MKLX of the donation-deduction view
    const char* PensionNotice;  // the withdrawn pension item's notice
    bool PensionNoticeUnfiled;  // the notice also while nothing is filed (SBBZ 0)
    bool BlankNoPersons;        // a schedule without persons shows no count
    bool ForceReliefOnShow;     // showing reads the relief again, not the manager's month
};

class TReturnMainLogic {
public:
    static constexpr int kSteps = 3;
    static constexpr int kIncomeColumns = 7;
    static constexpr int kScheduleColumns = 4;
    static constexpr const char* kFillWord = "填写";
    static constexpr const char* kClearWord = "清除数据";

    virtual ~TReturnMainLogic() = default;

    // The month loaded for a showing of the window: step 1, the rows, the
    // schedules, whether the filing step shows, the pension notice.
    void Show();
    // The guide buttons by Tag (1 to 3); step 2 runs ScheduleStepEntered.
    void ClickStep(int step);
    // The messages of the opened views; true when handled.
    virtual bool ViewMessage(uint32_t msg, intptr_t wparam);

    // ---- the income grid
    const std::vector<TReturnIncomeRow>& IncomeRows() const { return incomeRows_; }
    std::string IncomeCell(int row, int column) const;
    TColor IncomeColor(int row, int column) const;
    // Column 0 (any word) or 6 with the word under the pointer.
    void ClickIncome(int row, int column, const std::string& word);
    // The word of the operation text under x: the column spans [left,
    // left + width), the text measures textWidth, its first word
    // firstWidth and the two blanks gapWidth. Empty for none.
    static std::string OperationWordAt(const std::string& text, int x, int left, int width, int textWidth,
                                       int firstWidth, int gapWidth);

    // ---- the schedule grid
    const std::vector<TReturnReport>& ScheduleRows() const { return scheduleRows_; }
    std::string ScheduleCell(int row, int column) const;
    TColor ScheduleColor(int row, int column) const;
    // 1 "待完善"-like, 2 filled, 3 partly, 4 nothing to fill.
    int ScheduleState(int row) const;
    // The row's name carries the warning picture.
    virtual bool ScheduleWarning(int row) const { return ScheduleCell(row, 1) == "待完善"; }
    void ClickSchedule(int row, int column);

    // ---- what the form shows
    const std::array<TReturnStepButton, kSteps>& Buttons() const { return buttons_; }
    int DownStep() const { return step_; }
    const std::string& IncomeMonth() const { return sdyf_; }
    std::string MonthText() const;
    // (client width − paddings − both splitters) div 3.
    static int StepWidth(int clientWidth, int paddingLeft, int paddingRight, int splittersWidth) {
        return (clientWidth - paddingLeft - paddingRight - splittersWidth) / 3;
    }

    void DoFillAction(const TReturnReport& report);
    void DoClearAction(const TReturnReport& report);
    // The schedules read (the relief again when force), the grid's rows
    // and the hint of step 2.
    void LoadSchedules(bool force);
    void RefreshScheduleHint();

protected:
    TReturnMainLogic(TReturnMainHost& host, const TReturnMainTexts& texts) : host_(host), texts_(texts) {}

    virtual TReturnViewServices& Services() const = 0;
    // The return's relief lists as its services hold them now.
    virtual TReturnReliefLists ReadReliefLists() = 0;
    // Step 2 is entered.
    virtual void ScheduleStepEntered() = 0;
    // The schedules only this return has: read with the others, their
    // state and persons by kind (4 and 0 for a kind it does not know).
    virtual void LoadOwnSchedules(bool) {}
    virtual int OwnScheduleState(TReturnReportKind) const { return 4; }
    virtual int OwnSchedulePersons(TReturnReportKind) const { return 0; }

    void LoadDonations();
    std::string Trace(const char* method) const { return std::string(texts_.FormName) + "." + method; }

    TReturnMainHost& host_;
    const TReturnMainTexts& texts_;
    std::string sdyf_;
    TReturnReliefLists relief_;
    TReturnEquityState equity_;
    TDonationScheduleSummary donations_;

private:
    void SwitchStep(int step);
    void BuildIncomeRows();
    int ReliefState() const;
    int SchedulePersons(TReturnReportKind kind) const;
    static std::array<TReturnStepButton, kSteps> StepButtons();

    int step_ = 1;
    std::vector<TReturnIncomeRow> incomeRows_;
    std::vector<TReturnReport> scheduleRows_;
    std::array<TReturnStepButton, kSteps> buttons_ = StepButtons();
};

}  // namespace kv
