// The FLSD main window "一般分类所得代扣代缴申报" without its widgets: the
// three guide steps, the income kinds of the month with their totals and
// the fill and clear actions, the schedules with their fill states, the
// hint of step 2, the automatic removal of relief lines no income backs,
// the notice of the withdrawn pension item, and the messages of the views
// it opened. The form binds it; the sending step is Tfrm_FLSDSent.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "f_FLSDViewServices.h"
#include "f_ViewMessages.h"
#include "morvCommon.h"

namespace kv {

// The messages between the FLSD views (posted to the window a view got as
// Handle or PreHandle).
// A list, view or editor closed: WParam 1 its rows changed, 0 only the
// schedule hint is to be refreshed.
inline constexpr uint32_t kMsgFLSDDataChanged = 0x2B10;
// WParam 3: the main window goes to the filing step.
inline constexpr uint32_t kMsgFLSDSwitchStep = 0x2B11;

// What the logic asks of its form.
class TFLSDMainHost {
public:
    virtual ~TFLSDMainHost() = default;
    // The form's handle as the views it opens post to.
    virtual TWindowHandle Handle() = 0;
    // The sending step is entered (its button pressed).
    virtual void EnterFilingStep() = 0;
    // Posts a message to the form itself.
    virtual void PostToSelf(uint32_t msg, intptr_t wparam) = 0;
};

struct TFLSDStepButton {
    std::string Text;
    std::string Hint;     // the text in brackets after the caption
    int StyleIndex = 1;   // 0 highlighted
    bool Down = false;
    bool Visible = true;
};

// A row of the income grid: a category node (level 0, its reports below)
// or a report item (level 0 alone, level 1 under its category).
struct TFLSDIncomeRow {
    bool IsCategory = false;
    int Level = 0;
    std::string CategoryName;
    TFLSDReport Report;
};

class TFLSDMainLogic {
public:
    static constexpr int kSteps = 3;
    static constexpr int kIncomeColumns = 7;
    static constexpr int kScheduleColumns = 4;
    static constexpr const char* kCaption = "一般分类所得代扣代缴申报";
    static constexpr const char* kFillWord = "填写";
    static constexpr const char* kClearWord = "清除数据";

    explicit TFLSDMainLogic(TFLSDMainHost& host) : host_(host) {}

    // The month loaded for a showing of the window: step 1, the rows, the
    // schedules, whether the filing step shows, the pension notice.
    void Show();
    // The guide buttons by Tag (1 to 3); step 2 clears the relief lines no
    // income backs.
    void ClickStep(int step);
    // The messages of the opened views; true when handled.
    bool ViewMessage(uint32_t msg, intptr_t wparam);

    // ---- the income grid
    const std::vector<TFLSDIncomeRow>& IncomeRows() const { return incomeRows_; }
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
    const std::vector<TFLSDReport>& ScheduleRows() const { return scheduleRows_; }
    std::string ScheduleCell(int row, int column) const;
    TColor ScheduleColor(int row, int column) const;
    // 1 "待完善"-like, 2 filled, 3 partly, 4 nothing to fill.
    int ScheduleState(int row) const;
    // The row's name carries the warning picture.
    bool ScheduleWarning(int row) const;
    void ClickSchedule(int row, int column);

    // ---- what the form shows
    const std::array<TFLSDStepButton, kSteps>& Buttons() const { return buttons_; }
    int DownStep() const { return step_; }
    const std::string& IncomeMonth() const { return sdyf_; }
    std::string MonthText() const;
    // (client width − paddings − both splitters) div 3.
    static int StepWidth(int clientWidth, int paddingLeft, int paddingRight, int splittersWidth) {
        return (clientWidth - paddingLeft - paddingRight - splittersWidth) / 3;
    }

    void DoFillAction(const TFLSDReport& report);
    void DoClearAction(const TFLSDReport& report);
    void ClearInvalidRelief();
    // The schedules read (again when force), the grid's rows and the hint
    // of step 2.
    void LoadSchedules(bool force);
    // Every schedule read again.
    void ReInitFB();
    void RefreshScheduleHint();

private:
    TFLSDViewServices& services() const { return FLSDViewServices(); }
    void SwitchStep(int step);
    void BuildIncomeRows();
    void LoadDonations();
    int ReliefState() const;
    int SchedulePersons(TFLSDReportKind kind) const;
    static std::array<TFLSDStepButton, kSteps> StepButtons();

    TFLSDMainHost& host_;
    std::string sdyf_;
    int step_ = 1;
    std::vector<TFLSDIncomeRow> incomeRows_;
    std::vector<TFLSDReport> scheduleRows_;
    TFLSDReliefLists relief_;
    TFLSDEquityState equity_;
    TFLSDGiftState gifts_;
    TDonationScheduleSummary donations_;
    std::array<TFLSDStepButton, kSteps> buttons_ = StepButtons();
};

}  // namespace kv
