// What the filing step asks of the managers and the host, in one place so
// that tests put their own answers in: the return views' filing services
// and the non-residents' own checks. The module's instance goes to the
// FJM facade (declaration, income-kind and export managers), the relief
// and equity-transfer managers, the staff manager, the host's schedule,
// notice and platform services at the moment of use. Failures leave their
// reason in the error the call names.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "f_FJMViewServices.h"
#include "f_ReturnFilingServices.h"

namespace kv {

// A person of an income kind whose staff record blocks the filing.
struct TFJMBlockedPerson {
    std::string XM, ZZLX, ZZHM;  // ZZLX: the document type's name
    bool Abnormal = false;       // the taxpayer state is not normal
    std::string Employment;      // the employment type's name
};

// The named event of a changed state of the non-residents' return.
inline constexpr const char* kFJMStateEvent = "DS_SB_STATUS_CHANGED_FJM_2021";

class TFJMFilingServices : public TReturnFilingServices {
public:
    virtual bool CanDeclare() = 0;

    // ---- the income kinds
    // The interest kind's check of the withdrawn pension item (0 for every
    // other kind; non-zero with the reason in message).
    virtual int PensionCheck(const TFJMReport& report, std::string& message) = 0;
    // The persons of the kind whose staff record blocks the filing: 0, or
    // -1 when they cannot be read.
    virtual int BlockedPersons(const TFJMReport& report, const std::string& sdyf,
                               std::vector<TFJMBlockedPerson>& persons) = 0;

    // ---- the schedules; a failed check gives its reason as text
    virtual bool ReliefCanDeclare(std::string& reason) = 0;
    // The persons of the relief schedule, as the schedule's page counts them.
    virtual int ReliefRecords() = 0;
    virtual bool EquityCanDeclare(std::string& reason) = 0;
    virtual int EquityPersons() = 0;
    virtual int DonationRecords(const std::string& sdyf) = 0;

    // ---- the host
    virtual void FunctionOpened(const std::string& code) = 0;
    virtual std::string SubAppCode() = 0;
};

TFJMFilingServices& FJMFilingServices();
void SetFJMFilingServices(std::shared_ptr<TFJMFilingServices> services);

}  // namespace kv
