// What the filing step asks of the managers and the host, in one place so
// that tests put their own answers in. The module's instance goes to the
// FJM facade (declaration, income-kind and export managers), the relief
// and equity-transfer managers, the staff manager, the host's schedule,
// notice and platform services at the moment of use. Failures leave their
// reason in the error the call names.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_CommonIntf.h"
#include "f_FJMViewServices.h"
#include "f_NoticeManagerIntf.h"

namespace kv {

// A person of an income kind whose staff record blocks the filing.
struct TFJMBlockedPerson {
    std::string XM, ZZLX, ZZHM;  // ZZLX: the document type's name
    bool Abnormal = false;       // the taxpayer state is not normal
    std::string Employment;      // the employment type's name
};

// The named event of a changed state of the non-residents' return.
inline constexpr const char* kFJMStateEvent = "DS_SB_STATUS_CHANGED_FJM_2021";

class TFJMFilingServices {
public:
    virtual ~TFJMFilingServices() = default;

    // ---- the declaration manager; its failures in DeclareError
    virtual std::string IncomeMonth() = 0;
    // The month's record as stored now (nil when none can be had).
    virtual IPtr<IARU_DeclareInfo> ReloadRecord() = 0;
    virtual IPtr<IARU_DeclareInfo> NormalOfAmend(IARU_DeclareInfo* amend) = 0;
    virtual bool IsDeclared() = 0;
    virtual bool CanDeclare() = 0;
    virtual int LoadPersons(const std::string& sdyf, IPtr<IStringList>& persons) = 0;
    virtual int Declare(IARU_DeclareInfo* info) = 0;
    virtual int FeedBack(IARU_DeclareInfo* info) = 0;
    virtual int StartAmend(IARU_DeclareInfo* info) = 0;
    virtual int RevokeAmend(IARU_DeclareInfo* info) = 0;
    virtual int InvalidDeclare(IARU_DeclareInfo* info) = 0;
    virtual int PaymentResult(IARU_DeclareInfo* info) = 0;
    virtual IPtr<IErrorInfo> DeclareError() = 0;

    // ---- the income kinds
    virtual std::vector<TFJMCategory> TaxItemCategories() = 0;
    virtual TFJMKindFigures KindFigures(const TFJMReport& report) = 0;
    // The interest kind's check of the withdrawn pension item (0 for every
    // other kind; non-zero with the reason in message).
    virtual int PensionCheck(const TFJMReport& report, std::string& message) = 0;
    // The persons of the kind whose staff record blocks the filing: 0, or
    // -1 when they cannot be read.
    virtual int BlockedPersons(const TFJMReport& report, const std::string& sdyf,
                               std::vector<TFJMBlockedPerson>& persons) = 0;

    // ---- the schedules; a failed check gives its reason as text
    virtual bool ReliefCanDeclare(std::string& reason) = 0;
    // Relief summaries, exemption summaries and treaty records together.
    virtual int ReliefRecords() = 0;
    virtual bool EquityCanDeclare(std::string& reason) = 0;
    virtual int EquityPersons() = 0;
    // The host's check of the month's donations; its reason names a file.
    virtual bool DonationsCanDeclare(const std::string& sdyf, std::string& reasonFile) = 0;
    virtual int DonationRecords(const std::string& sdyf) = 0;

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
    virtual void FunctionOpened(const std::string& code) = 0;
    virtual std::string SubAppCode() = 0;
    // Sets the named event that tells other processes of a changed state.
    virtual void SignalStateChanged() = 0;
};

TFJMFilingServices& FJMFilingServices();
void SetFJMFilingServices(std::shared_ptr<TFJMFilingServices> services);

}  // namespace kv
