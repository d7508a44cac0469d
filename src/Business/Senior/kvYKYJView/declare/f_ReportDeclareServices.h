// What the declaration view asks of the managers and the host, in one place
// so that tests put their own answers in. The module's instance goes to the
// YKYJ facade (declaration, income-kind, summary, schedule and export
// managers), the staff, calculation and previous-period managers, the
// host's schedule, special-deduction, notice and platform services at the
// moment of use. Failures leave their reason in the error the call names.
#pragma once

#include <memory>
#include <string>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_CommonIntf.h"
#include "f_Currency.h"
#include "f_NoticeManagerIntf.h"
#include "f_YKYJItemKinds.h"

namespace kv {

// An income kind's month: the manager's summary-row persons and income and
// its totals; Exists false without a manager.
struct TDeclareKindFigures {
    bool Exists = false;
    std::string Code;  // the manager's income item
    int Persons = 0;
    Currency Income, CurrentIncome, Cumulative, Payable, Paid, ToPay;
};

// The summary-declared records of one income item of the month.
struct TDeclareSummaryFigures {
    int Persons = 0;
    Currency Income, Cumulative, Payable, Paid, ToPay;
};

// The four schedules of the return, in the order the view shows them.
enum class TDeclareSchedule { Reductions, Health, Pension, Donations };
inline constexpr int kDeclareSchedules = 4;

// A schedule's month: its persons and whether it holds entries; Loaded
// false when its manager could not be initialised.
struct TDeclareScheduleFigures {
    bool Loaded = false;
    int Persons = 0;
    bool HasEntries = false;
};

class TReportDeclareServices {
public:
    virtual ~TReportDeclareServices() = default;

    // ---- the declaration manager; its failures in DeclareError
    virtual std::string IncomeMonth() = 0;
    // ReSet, then the month's record (nil when none can be had).
    virtual IPtr<IARU_DeclareInfo> ReloadRecord() = 0;
    virtual IPtr<IARU_DeclareInfo> CurrentRecord() = 0;
    virtual IPtr<IARU_DeclareInfo> NormalOfAmend(IARU_DeclareInfo* amend) = 0;
    // The per-kind checks.
    virtual bool CanDeclareKinds() = 0;
    // The check the parameters name ("Check"): 0, 1 or -1.
    virtual int CanDeclareCheck(const std::string& params) = 0;
    virtual int LoadPersons(const std::string& sdyf, IPtr<IStringList>& persons) = 0;
    virtual int Declare(IARU_DeclareInfo* info) = 0;
    virtual int FeedBack(IARU_DeclareInfo* info) = 0;
    virtual int StartAmend(IARU_DeclareInfo* info) = 0;
    virtual int RevokeAmend(IARU_DeclareInfo* info) = 0;
    virtual int InvalidDeclare(IARU_DeclareInfo* info) = 0;
    virtual int PaymentResult(IARU_DeclareInfo* info) = 0;
    virtual int GenerateReport(IARU_DeclareInfo* info, const std::string& fileName) = 0;
    virtual int IsDeclaredNextSDYF(IARU_DeclareInfo* info) = 0;
    virtual IPtr<IErrorInfo> DeclareError() = 0;

    // ---- the month's figures
    virtual TDeclareKindFigures KindFigures(TSDXMKind kind) = 0;
    virtual TDeclareSummaryFigures SummaryFigures(const std::string& sdxm) = 0;
    // The summary-declared persons of every item.
    virtual int SummaryPersons() = 0;
    // What the month's earlier returns were paid, which an amendment owes
    // no more; nothing for a normal return.
    virtual Currency PeriodPaid(IARU_DeclareInfo* /*record*/) { return {}; }
    virtual TDeclareScheduleFigures ScheduleFigures(TDeclareSchedule schedule, const std::string& sdyf) = 0;
    // The schedule's filing check; the reason in error when it fails.
    virtual bool ScheduleCanDeclare(TDeclareSchedule schedule, const std::string& sdyf, IPtr<IErrorInfo>& error) = 0;

    // ---- staff, calculation, special deductions
    virtual bool HasDeclareFailData(IStringList* persons) = 0;
    // The persons whose identity check failed into failed; true when the scan ran.
    virtual bool HasVerifiedFailData(IStringList* persons, IStringList* failed) = 0;
    // The persons sharing a mobile number and the staff manager's text of them.
    virtual int SharedMobiles(IStringList* persons, std::string& text) = 0;
    // The person's name and document number; false when unknown.
    virtual bool PersonOf(const std::string& nsrid, std::string& xm, std::string& zzhm) = 0;
    // 0 when the staff register holds no erroneous record.
    virtual int StaffErrors() = 0;
    virtual bool InitCalculation() = 0;
    // The persons not calculated yet; -1 when the manager cannot say.
    virtual int UncalculatedPersons() = 0;
    // The online comparison of the previous period: 0 with changed set, or
    // non-zero with the reason in error.
    virtual int PreviousPeriodChanged(bool withProgress, bool& changed, std::string& error) = 0;
    // The special-deduction service's check before filing: 0 may go on.
    virtual int DeductionCheck(IPtr<IErrorInfo>& error) = 0;

    // ---- invitations
    virtual IPtr<IInvitationList> NewInvitationList() = 0;
    virtual int FillInvitations(IInvitationList* list, const std::string& sdyf, IStringList* persons,
                                const std::string& time, std::string& error) = 0;

    // ---- the hall export; its reason in error
    virtual int ExportHall(const std::string& folder, const std::string& params, std::string& error) = 0;

    // ---- the hub and the host
    // The filing-period test of the business calendar.
    virtual bool InDeclarePeriod() = 0;
    virtual std::string BusinessMonth() = 0;
    virtual int PayType() = 0;
    virtual std::string AgentName() = 0;
    // The agent's SFMYBMDBZ.
    virtual std::string AgentExemptFlag() = 0;
    virtual bool RunFunction(const std::string& code, const std::string& params) = 0;
    // Sets the named event that tells other processes of a changed state.
    virtual void SignalStateChanged() = 0;
};

// The module's services; tests set their own (nil: the managers' again).
TReportDeclareServices& ReportDeclareServices();
void SetReportDeclareServices(std::shared_ptr<TReportDeclareServices> services);

// The named event of a changed state of the comprehensive income's return.
inline constexpr const char* kDeclareStateEvent = "DS_SB_STATUS_CHANGED_ZHSD_2021";

}  // namespace kv
