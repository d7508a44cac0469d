// What a return's filing step asks of the managers and the host alike in
// every return: the declaration manager of the month, the income kinds,
// the host's donation schedule, invitations and staff, the exports, the
// hub and the platform. Each return's filing services derive it with
// their own schedules' checks; failures leave their reason in the error
// the call names.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_CommonIntf.h"
#include "f_NoticeManagerIntf.h"
#include "f_ReturnViewServices.h"

namespace kv {

class TReturnFilingServices {
public:
    virtual ~TReturnFilingServices() = default;

    // ---- the declaration manager; its failures in DeclareError
    virtual std::string IncomeMonth() = 0;
    // The month's record as stored now (nil when none can be had).
    virtual IPtr<IARU_DeclareInfo> ReloadRecord() = 0;
    virtual IPtr<IARU_DeclareInfo> NormalOfAmend(IARU_DeclareInfo* amend) = 0;
    virtual bool IsDeclared() = 0;
    virtual int LoadPersons(const std::string& sdyf, IPtr<IStringList>& persons) = 0;
    virtual int Declare(IARU_DeclareInfo* info) = 0;
    virtual int FeedBack(IARU_DeclareInfo* info) = 0;
    virtual int StartAmend(IARU_DeclareInfo* info) = 0;
    virtual int RevokeAmend(IARU_DeclareInfo* info) = 0;
    virtual int InvalidDeclare(IARU_DeclareInfo* info) = 0;
    virtual int PaymentResult(IARU_DeclareInfo* info) = 0;
    virtual IPtr<IErrorInfo> DeclareError() = 0;
    // What the month's earlier returns were paid, which an amendment owes
    // no more; nothing for a normal return.
    virtual Currency PeriodPaid(IARU_DeclareInfo* /*record*/) { return {}; }

    // ---- the income kinds
    virtual std::vector<TReturnCategory> TaxItemCategories() = 0;
    virtual TReturnKindFigures KindFigures(const TReturnReport& report) = 0;

    // ---- the host's donation schedule: its check of the month; the
    // reason names a file.
    virtual bool DonationsCanDeclare(const std::string& sdyf, std::string& reasonFile) = 0;

    // ---- invitations and staff
    virtual IPtr<IInvitationList> NewInvitationList() = 0;
    virtual int FillInvitations(IInvitationList* list, const std::string& sdyf, IStringList* persons,
                                const std::string& time, std::string& error) = 0;
    virtual bool HasDeclareFailData(IStringList* persons) = 0;

    // ---- the exports; their reason in error
    virtual int ExportHall(const std::string& target, const std::string& params, std::string& error) = 0;
    virtual int ExportStandard(const std::string& target, std::string& error) = 0;

    // ---- the hub and the host
    virtual bool InDeclarePeriod() = 0;
    virtual std::string BusinessMonth() = 0;
    virtual int PayType() = 0;
    virtual std::string AgentName() = 0;
    virtual std::string AgentExemptFlag() = 0;
    virtual bool RunFunction(const std::string& code, const std::string& params) = 0;
    // Sets the named event that tells other processes of a changed state.
    virtual void SignalStateChanged() = 0;
};

}  // namespace kv
