// What the YKYJ view entry and main view ask of the managers and the host,
// in one place so that tests put their own answers in. The module's
// instance goes to the YKYJ facade, the calculation manager, the host's
// schedule, special-deduction and platform services at the moment of use.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "f_Currency.h"

namespace kv {

// The month's declaration record as the views read it; Exists false when
// the manager has none.
struct TYKYJDeclareState {
    bool Exists = false;
    int SBBZ = 0;    // 2 filed
    int SBFKBZ = 0;  // feedback mark
    int SBLX = 0;    // 1 amendment
};

// One schedule of the month: its fill state, or the reason it failed to load.
struct TYKYJScheduleState {
    bool Loaded = true;
    int FillState = 4;
    std::string Error;
};

// The invalid rows of a schedule of the month and their removal.
struct TYKYJCleanResult {
    bool HadInvalid = false;
    bool Removed = false;
    std::string Error;
};

class TYKYJViewServices {
public:
    virtual ~TYKYJViewServices() = default;

    // ---- the declaration manager
    virtual std::string IncomeMonth() = 0;
    virtual TYKYJDeclareState DeclareState() = 0;
    virtual bool IsMonthDeclared() = 0;
    // 1 when a later month is filed, 0 not, -1 a failure.
    virtual int IsLaterMonthDeclared() = 0;

    // ---- the schedules: the reduction schedule's two summaries, health
    // insurance, pension, donations, in that order
    virtual std::vector<TYKYJScheduleState> ScheduleStates(const std::string& sdyf) = 0;
    virtual TYKYJCleanResult CleanReductionSchedule(const std::string& sdyf) = 0;
    virtual TYKYJCleanResult CleanHealthSchedule(const std::string& sdyf) = 0;
    virtual TYKYJCleanResult CleanPensionSchedule(const std::string& sdyf) = 0;
    // Donations of the month exist and the host removed some that could
    // not stand.
    virtual TYKYJCleanResult CleanDonations(const std::string& sdyf) = 0;
    // The author's-remuneration exemptions without reduction lines, and
    // their lines made: false with the reason.
    virtual int MissingAuthorExemptions(const std::string& sdyf) = 0;
    virtual bool CreateAuthorExemptionLines(const std::string& sdyf, std::string& error) = 0;

    // ---- calculation and wages
    // Persons whose rows changed since the last calculation; -1 when the
    // manager cannot say.
    virtual int UncalculatedPersons() = 0;
    virtual int WageRowCount() = 0;
    virtual Currency WageSpecialDeductionTotal() = 0;
    // The host's special-deduction service holds the agent's data of the year.
    virtual bool HasSpecialDeductionData(const std::string& year) = 0;
    // The special-deduction check report before calculating: 2 the user
    // chose to fill the wages first.
    virtual int ShowSpecialDeductionReport() = 0;

    // ---- the host
    virtual bool PlatformCheck(const std::string& code) = 0;
    virtual std::string MenuEntry(const std::string& menuCode) = 0;
    virtual bool RunFunction(const std::string& entry, std::string& params) = 0;
};

// The module's services; tests set their own (nil: the managers' again).
TYKYJViewServices& YKYJViewServices();
void SetYKYJViewServices(std::shared_ptr<TYKYJViewServices> services);

}  // namespace kv
