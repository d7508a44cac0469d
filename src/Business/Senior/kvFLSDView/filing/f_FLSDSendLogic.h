// The sending step "申报表发送" of the FLSD main window without its
// widgets: the record's type and state, one button per action the state
// allows, the tree of the return with its income kinds and schedules and
// whether each may be filed, the check and feedback log, the actions (send
// with its ordered checks, feedback, invalidation, amendment and its
// revocation, the payment result), the payment offer, the two exports and
// saving the log. The form binds it and shows what it holds after a call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_FLSDSendServices.h"
#include "f_ViewMessages.h"
#include "morvCommon.h"

namespace kv {

// What the logic asks of its form.
class TFLSDSendHost {
public:
    virtual ~TFLSDSendHost() = default;
    // The invitation-confirmation dialog of the persons still to agree.
    virtual void ShowInvitations(IInvitationList* list, const std::string& time) = 0;
    // The count-down after a filing: 1 ended (or no dialog), 6 "立即获取", 2 cancelled.
    virtual int WaitForFeedback(const std::string& serialNumber) = 0;
    // Posts a message to the window the view was docked for (its Handle).
    virtual void PostToMain(uint32_t msg, intptr_t wparam) = 0;
    // The single-shot timers of the initial load and of the consent check.
    virtual void StartInitTimer() = 0;
    virtual void StartVerifyTimer() = 0;
};

// A row of the tree: the return, an income kind or a category of kinds,
// or a schedule.
struct TReportItem {
    std::string Name;
    int Persons = 0;
    Currency SRE, YKJSE, YBTSE;
    bool CanDeclare = true;
    std::vector<std::shared_ptr<TReportItem>> Children;
    std::string FuncCode;
    std::string ProblemText;
    Currency YNSE;
    bool IsSchedule = false;
};

// A row of the tree as the grid shows it.
struct TFLSDSendRow {
    TReportItem* Item = nullptr;
    int Level = 0;
};

// An action button: its caption, the action as Tag (-1 the export pop-up).
struct TFLSDSendButton {
    std::string Caption;
    int Tag = -1;
    bool Enabled = true;
};

class TFLSDSendLogic {
public:
    static constexpr const char* kCaption = "申报表发送";
    static constexpr const char* kReturnName = "一般分类所得";
    static constexpr const char* kCheckHeader = "【分类所得代扣代缴申报表】校验结果：";
    static constexpr const char* kFeedbackHeader = "【分类所得代扣代缴申报表】反馈结果：";
    static constexpr const char* kReportCode = "A061005018";
    static constexpr const char* kExportStandard = "export_standard_form";
    static constexpr const char* kExportHall = "export_hall_form";
    static constexpr int kTreeColumns = 7;
    static constexpr uint32_t kMsgDataChanged = 0x2B10;

    explicit TFLSDSendLogic(TFLSDSendHost& host) : host_(host) {}

    // FormShow: the month, a new consent list, the initial load deferred.
    void FormShow();
    // The initial load (tmrInit).
    void InitTimer();
    // tmrVerify: the invitation dialog when persons still need to consent.
    void VerifyTimer();
    // 0x2B10 from a view: passed on to the main window, then loaded again.
    void DataChanged(intptr_t wparam, intptr_t lparam);

    // ---- the actions
    void btnSentClick();
    void btnFeedbackClick();
    void btnDeleteClick();
    void btnUpdateClick();
    void btnCancelClick();
    void ExportSelect(const std::string& entry);
    void lblUpdateClick();
    void lblSbztClick();
    void pnlStreamInfoClick();
    // A click on the name of a link row opens its view.
    void ClickRow(int row, TWindowHandle caller);

    // ---- what the form shows
    std::string MonthText() const;
    const std::string& TypeText() const { return typeText_; }
    TColor TypeColor() const;
    const std::string& StatusText() const { return statusText_; }
    TColor StatusColor() const;
    bool UpdateVisible() const { return updateVisible_; }
    bool StatusLink() const { return statusLink_; }
    bool Busy() const { return busy_; }
    // Left to right: the export, then the allowed actions as every return's
    // sending step orders them (FilingActionButtons).
    std::vector<TFLSDSendButton> Buttons() const;
    bool Visible(TDeclareAction action) const;
    bool DeclareEnabled() const;
    TReportItem* Root() const { return root_.get(); }
    const std::vector<TFLSDSendRow>& Rows() const { return rows_; }
    std::string CellText(int row, int column) const;
    TColor CellColor(int row, int column) const;
    bool IsLink(int row) const;
    const std::vector<std::string>& Memo() const { return memo_; }
    std::string MemoText() const;
    IARU_DeclareInfo* Record() const { return record_.get(); }
    IInvitationList* Invitations() const { return invitations_.get(); }
    // The message of the rows that may not be filed; empty when all may.
    std::string UndeclarableRows() const;

    // A chosen name, trimmed, with the extension unless it ends so (any case).
    static std::string TargetFileName(const std::string& chosen, const std::string& extension);

private:
    TFLSDSendServices& services() const { return FLSDSendServices(); }
    bool Load();
    bool ClearInvalidRows();
    // The record read again, then shown.
    void RefreshState();
    // The state of the record held: its type, status, update link, buttons.
    void ShowState();
    void BuildReportTree();
    std::shared_ptr<TReportItem> FillReportItem(const TFLSDReport& report);
    void FillIncome(const TFLSDReport& report, TReportItem& item);
    void LoadPendingConfirmations();
    std::string InvitationTime();
    void CheckLog();
    void FeedbackLog();
    void FetchFeedback();
    void AfterDeclare();
    bool OfferPayment();
    bool SameMonth() const;
    bool ExportAllowed();
    void FlattenRows();

    void ClearLog();
    void AppendLog(const std::string& text);
    void AppendTitled(const std::string& title, const std::string& text);
    void ShowResultInLog(IErrorInfo* error, bool feedback);

    TFLSDSendHost& host_;
    std::string sdyf_;
    IPtr<IARU_DeclareInfo> record_;
    IPtr<IInvitationList> invitations_;
    std::shared_ptr<TReportItem> root_;
    std::vector<std::shared_ptr<TReportItem>> topRows_;
    std::vector<TFLSDSendRow> rows_;
    std::vector<std::string> memo_;
    TDonationScheduleSummary donations_;
    std::string typeText_, statusText_;
    TDeclareActions allowed_{};
    bool updateVisible_ = false, statusLink_ = false, busy_ = false, firstLoad_ = false;
};

}  // namespace kv
