// Step "3 申报表报送" of the FJM main window without its widgets: the
// record's type and state, one button per action the state allows, the
// tree of the return with its income kinds and schedules and whether each
// may be filed, the checks and feedback in the message area, the actions
// (send with its ordered checks, feedback, invalidation, amendment and its
// revocation, the payment result), the payment offer, the automatic
// feedback after entering, the two exports and saving the messages. The
// form binds it and shows what it holds after every call.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_DeclareEntry.h"
#include "f_FJMFilingServices.h"
#include "morvCommon.h"

namespace kv {

// What the logic asks of its form.
class TFJMFilingHost {
public:
    virtual ~TFJMFilingHost() = default;
    // The invitation-confirmation dialog of the persons still to agree.
    virtual void ShowInvitations(IInvitationList* list, const std::string& time) = 0;
    // The count-down after a filing: 1 ended (or no dialog), 6 "立即获取", 2 cancelled.
    virtual int WaitForFeedback(const std::string& serialNumber) = 0;
    // Posts 0x8071 to the main window: the step rebuilt without its tree.
    virtual void PostRebuild() = 0;
};

// An action button: its caption and the action's ordinal as Tag; the
// export pop-up has Tag -1.
struct TFJMFilingButton {
    std::string Caption;
    int Tag = -1;
    bool Enabled = true;
};

// A row of the tree as the grid shows it.
struct TFJMEntryRow {
    IDeclareEntry* Entry = nullptr;
    int Level = 0;
};

class TFJMFilingLogic {
public:
    static constexpr const char* kReturnName = "非居民所得";
    static constexpr const char* kCheckHeader = "【非居民代扣代缴申报表】校验结果：";
    static constexpr const char* kFeedbackHeader = "【非居民代扣代缴申报表】反馈结果：";
    static constexpr const char* kReportCode = "A061005020";
    static constexpr const char* kExportStandard = "export_standard_form";
    static constexpr const char* kExportHall = "export_hall_form";
    static constexpr int kTreeColumns = 6;

    explicit TFJMFilingLogic(TFJMFilingHost& host) : host_(host) {}

    // The main window's showing: the record's state is the last one seen.
    void Reset();
    // btnSBBBSClick: the invitations, the step with its tree, the dialog
    // of the persons to agree; the feedback timer runs after it.
    void Enter();
    // The step rebuilt: with the tree (and the messages) or without.
    void Init(bool withTree);
    // The feedback timer's one run.
    void TimerFired();
    bool TimerEnabled() const { return timerEnabled_; }

    // An operation button by Tag.
    void Operation(int tag);
    // The export pop-up's entry by name.
    void Export(const std::string& entry);
    void lblUpdateClick();
    void lblStatusClick();
    void pnlStreamInfoClick();
    // A click on the name of a tree row.
    void ClickEntry(int row);

    // ---- what the form shows
    std::string MonthText() const;
    const std::string& TypeText() const { return typeText_; }
    TColor TypeColor() const;
    const std::string& StatusText() const { return statusText_; }
    TColor StatusColor() const;
    bool UpdateVisible() const { return updateVisible_; }
    bool StatusLink() const { return statusLink_; }
    const std::vector<TFJMFilingButton>& Buttons() const { return buttons_; }
    bool DeclareEnabled() const;
    IDeclareEntry* Root() const { return root_.get(); }
    const std::vector<TFJMEntryRow>& Rows() const { return rows_; }
    std::string CellText(int row, int column) const;
    const std::vector<std::string>& Memo() const { return memo_; }
    std::string MemoText() const;
    IARU_DeclareInfo* Record() const { return record_.get(); }
    IInvitationList* Invitations() const { return invitations_.get(); }

    // A chosen name, trimmed, with the extension unless it ends so (any case).
    static std::string TargetFileName(const std::string& chosen, const std::string& extension);

private:
    TFJMFilingServices& services() const { return FJMFilingServices(); }
    void StatePanel();
    void CreateButtons();
    void LoadInvitations();
    void BuildTree();
    void AddIncomeEntries(IDeclareEntry& root);
    void CheckIncomeEntry(const TFJMReport& report, IDeclareEntry& entry);
    void AddScheduleEntries(IDeclareEntry& root);
    void ShowInvitationLines();
    void Messages();
    void FlattenRows();
    std::string InvitationTime();

    void Send();
    void AfterSend();
    void Feedback();
    void Invalidate();
    void StartAmendment();
    void RevokeAmendment();
    void RefreshForAmend();
    bool PaymentPrompt();
    // The error's text (a file's for code 2, then deleted) under the
    // header, replacing the messages or before them.
    void ShowResult(IErrorInfo* error, const char* header, bool replace);
    void AddLines(const std::string& text);
    bool ExportChecks();

    TFJMFilingHost& host_;
    std::string sdyf_;
    IPtr<IARU_DeclareInfo> record_;
    IPtr<IInvitationList> invitations_;
    IPtr<IDeclareEntry> root_;
    std::vector<TFJMEntryRow> rows_;
    std::vector<TFJMFilingButton> buttons_;
    std::vector<std::string> memo_;
    std::string typeText_, statusText_, lastState_;
    bool updateVisible_ = false, statusLink_ = false, entering_ = false, timerEnabled_ = false;
};

}  // namespace kv
