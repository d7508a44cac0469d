// The declaration view "申报表报送" (step 4 of the YKYJ main view) without
// its widgets: the month's record with its type and state, the action
// buttons its state allows, the two-level rows of the return and its
// schedules, the pre-filing checks with their result panel, the missing
// invitation confirmations, the actions ("发送申报" with its ordered checks,
// "获取反馈", amendment and invalidation), the payment offer, and the
// exports of the declaration form. The form binds it and shows what it
// holds after every call.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_ReportDeclareServices.h"
#include "f_UsageReport.h"
#include "morvCommon.h"

namespace kv {

// What the logic asks of its form.
class TReportDeclareHost {
public:
    virtual ~TReportDeclareHost() = default;
    // The main view recomputes its hints (message 0x8999).
    virtual void PostRefreshMain() = 0;
    // The main view opens the calculation step (message 0x8988, WParam 2).
    virtual void PostCalculationStep() = 0;
    // The invitation-confirmation dialog of the persons still to agree.
    virtual void ShowInvitations(IInvitationList* list, const std::string& time) = 0;
    // The count-down after a filing: 1 ended (or no dialog), 6 "立即获取", 2 cancelled.
    virtual int WaitForFeedback(const std::string& serialNumber) = 0;
};

// One row of the grid: a table (level 0) or an income kind under the main
// table (level 1).
struct TReportItem {
    enum TKind { Main, Income, Schedule };
    TKind Kind = Income;
    std::string Name, Code;
    int Persons = 0;
    Currency SRE, LJSRE, YNSE, YKJSE, YBTSE;
    bool CanDeclare = false;
    int Level = 0;
    std::vector<TReportItem> Children;
};

// An action button of the record's state, in the order shown.
struct TDeclareButton {
    std::string Caption, Tag;
    bool Enabled = true;
};

class TReportDeclareLogic {
public:
    static constexpr const char* kCaption = "申报表报送";
    static constexpr const char* kModuleCode = "frmSBBBS";
    static constexpr const char* kCheckHeader = "【综合所得预扣预缴表】校验结果：";
    static constexpr const char* kFeedbackHeader = "【综合所得预扣预缴表】反馈结果：";
    static constexpr const char* kExportKey = "SJDC";
    static constexpr const char* kExportStandard = "export_standard_form";
    static constexpr const char* kExportHall = "export_hall_form";
    // The invitation report code of the return.
    static constexpr const char* kReportCode = "A061005019";

    // usage: the report sent after a filing.
    TReportDeclareLogic(TReportDeclareHost& host, TUsageReport usage) : host_(host), usage_(std::move(usage)) {}

    // ---- the view (creation, show, refresh)
    void Create();
    // FormShow: the invitation list, the first refresh.
    void Show();
    void RefreshUI();
    // The show timer: the invitation dialog and the feedback of a sent return.
    void ShowTimer();
    // A click of an action button (first show over, not while the timer runs).
    void ActionButtonClick(const std::string& tag);
    // The export control's entry by key.
    void ExportPopSelect(const std::string& key);

    // ---- the actions
    // The tags of the buttons; result gets "tips=1" after an amendment
    // whose later months must be amended too.
    void DoAction(const std::string& tag, std::string& result);
    void DoAction(const std::string& tag) {
        std::string unused;
        DoAction(tag, unused);
    }
    bool CheckPersonsBeforeDeclare(IStringList* persons);
    void AfterDeclare();
    bool AskForPayment();
    void lblUpdateClick();

    // ---- the checks and the result panel
    void DoVerifyDeclare();
    void LoadInvitationList();
    void AddErrorInfoToMemo(const std::string& title, IErrorInfo* error, bool appendFeedback, bool clear);
    void AddTextToMemo(const std::string& text, bool clear);
    void AddResultHeader(int kind, bool atTop);
    void SetStatusLink(bool on) { statusLink_ = on; }
    void lblStatusClick();
    void pnlStreamInfoClick();

    // ---- the exports
    bool VerifyBeforeGenerateReport();
    bool DoGenerateReport();
    bool DoGenerateHallReport();
    // A chosen name, trimmed, with ".xlsx" unless it ends so.
    static std::string StandardFormFileName(const std::string& chosen);

    // ---- what the form shows
    std::string MonthText() const;
    const std::string& TypeText() const { return typeText_; }
    TColor TypeColor() const;
    const std::string& StatusText() const { return statusText_; }
    TColor StatusColor() const;
    bool UpdateVisible() const { return updateVisible_; }
    bool StatusLink() const { return statusLink_; }
    const std::vector<TDeclareButton>& Buttons() const { return buttons_; }
    const std::vector<TReportItem>& Rows() const { return rows_; }
    // Column 0 to 7 of a row; column 7 is drawn as a picture.
    static std::string CellText(const TReportItem& row, int column);
    const std::vector<std::string>& Memo() const { return memo_; }
    std::string MemoText() const;
    IARU_DeclareInfo* Record() const { return record_.get(); }
    IInvitationList* Invitations() const { return invitations_.get(); }
    int TotalPersons() const { return totalPersons_; }
    bool OverallFlag() const { return overall_; }
    bool ScheduleFlag(TDeclareSchedule s) const { return schedules_[size_t(s)]; }
    bool KindFlag(TSDXMKind kind) const { return kinds_[size_t(kind)]; }
    bool FirstShow() const { return firstShow_; }
    bool Busy() const { return busy_; }
    bool DeclareEnabled() const;

private:
    void RefreshDeclareState();
    void CreateActionButtons();
    void DoLoadData();
    void InitNodeItems();
    void UpdateDeclareButton();
    void ResetFlags();
    void CheckKinds();
    void CheckInvitations();
    void CheckSchedules();
    void AppendLines(const std::string& text);
    // The checks of "Declare" in their order; true when the return may be filed.
    bool DeclareChecks();
    // The whole-return check's answer: true to go on filing.
    bool WholeReturnChecked();
    void ExportResultFile(const std::string& file);
    void SaveText(const std::function<bool(const std::string& target, std::string& error)>& write);
    std::string InvitationTime();
    void DeclareBranch();
    void FeedBackBranch(std::string& result);
    void StartAmendBranch(bool& stop);
    void RevokeAmendBranch(bool& stop);
    void InvalidDeclareBranch(bool& stop);

    TReportDeclareHost& host_;
    TUsageReport usage_;
    TReportDeclareServices& services() const { return ReportDeclareServices(); }
    std::string sdyf_;
    IPtr<IARU_DeclareInfo> record_;
    IPtr<IInvitationList> invitations_;
    bool firstShow_ = true, busy_ = false, statusLink_ = false, updateVisible_ = false;
    bool invitationsFailed_ = false;
    std::string typeText_, statusText_, lastState_;
    std::vector<TDeclareButton> buttons_;
    std::vector<TReportItem> rows_;
    std::vector<std::string> memo_, refreshedMemo_;
    int totalPersons_ = 0;
    std::array<TDeclareScheduleFigures, kDeclareSchedules> figures_{};
    bool overall_ = true;
    std::array<bool, kSDXMKinds> kinds_{};
    std::array<bool, kDeclareSchedules> schedules_{};
};

}  // namespace kv
