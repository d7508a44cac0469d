// What the sending step asks of the managers and the host, in one place so
// that tests put their own answers in. The module's instance goes to the
// FLSD facade (declaration, income-kind and export managers), the relief,
// donation and equity-transfer managers, the staff manager, the host's
// schedule, notice and platform services at the moment of use. Failures
// leave their reason in the error the call names.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_ARU_ScheduleIntf.h"
#include "f_CommonIntf.h"
#include "f_FLSDViewServices.h"
#include "f_NoticeManagerIntf.h"

namespace kv {

// A row of an income kind whose person's taxpayer state is not normal.
struct TFLSDAbnormalRow {
    std::string XM, ZZHM, SDXMName;
};

class TFLSDSendServices {
public:
    virtual ~TFLSDSendServices() = default;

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
    // The facade drops what its managers hold of the month.
    virtual void ResetFacade() = 0;

    // ---- the income kinds
    virtual std::vector<TFLSDCategory> TaxItemCategories() = 0;
    virtual TFLSDKindFigures KindFigures(const TFLSDReport& report) = 0;
    // The manager's own filing check; its reason when it refuses.
    virtual bool KindCanDeclare(const TFLSDReport& report, std::string& reason) = 0;
    // The kind's rows of the month whose person's state is not normal: 0,
    // or -1 when the rows cannot be read.
    virtual int AbnormalRows(const TFLSDReport& report, std::vector<TFLSDAbnormalRow>& rows) = 0;

    // ---- the schedules
    virtual std::vector<TFLSDCategory> ScheduleCategories() = 0;
    virtual int InvalidReliefCount() = 0;
    virtual int ClearInvalidRelief(IPtr<IErrorInfo>& error) = 0;
    virtual int ReliefPersons() = 0;
    // The relief schedule's check; the lines of what is unfinished.
    virtual bool ReliefCanDeclare(std::string& unfinished) = 0;
    virtual int GiftPersons() = 0;
    virtual bool GiftsCanDeclare() = 0;
    virtual int EquityPersons() = 0;
    virtual bool EquityCanDeclare() = 0;
    // The host's donation-deduction schedule of the month: 0, or -1 with
    // the reason.
    virtual int LoadDonations(const std::string& sdyf, TDonationScheduleSummary& summary, std::string& error) = 0;
    // Removes the month's donations that can no longer stand: 0 none, 1
    // some removed, -1 failed with the reason.
    virtual int CleanDonations(const std::string& sdyf, IPtr<IErrorInfo>& error) = 0;
    // The host's check of the month's donations; its reason names a file.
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
    // Sets the named event other processes watch; unused by this return.
    virtual void SignalStateChanged() = 0;
};

TFLSDSendServices& FLSDSendServices();
void SetFLSDSendServices(std::shared_ptr<TFLSDSendServices> services);

}  // namespace kv
