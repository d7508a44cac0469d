// What the sending step asks of the managers and the host, in one place so
// that tests put their own answers in: the return views' filing services
// and the classified income's own checks. The module's instance goes to the
// FLSD facade (declaration, income-kind and export managers), the relief,
// donation and equity-transfer managers, the staff manager, the host's
// schedule, notice and platform services at the moment of use. Failures
// leave their reason in the error the call names.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "f_FLSDViewServices.h"
#include "f_ReturnFilingServices.h"

namespace kv {

// A row of an income kind whose person's taxpayer state is not normal.
struct TFLSDAbnormalRow {
    std::string XM, ZZHM, SDXMName;
};

class TFLSDSendServices : public TReturnFilingServices {
public:
    // The facade drops what its managers hold of the month.
    virtual void ResetFacade() = 0;

    // ---- the income kinds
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
};

TFLSDSendServices& FLSDSendServices();
void SetFLSDSendServices(std::shared_ptr<TFLSDSendServices> services);

}  // namespace kv
