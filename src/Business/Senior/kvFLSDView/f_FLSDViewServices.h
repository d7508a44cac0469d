// What the FLSD view entry and main window ask of the managers and the
// host, in one place so that tests put their own answers in. The module's
// instance goes to the FLSD facade (categories, declaration manager, the
// income-kind managers behind the report items), the relief, donation and
// equity-transfer managers, the host's schedule service and platform at
// the moment of use.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_ARU_ScheduleIntf.h"
#include "f_Currency.h"

namespace kv {

// What a report item's manager keeps: the rows of an income kind, the
// relief schedule, the equity-transfer schedule, the module's own
// donation lines (捐赠情况), the host's donation-deduction schedule, or
// nothing the window knows.
enum class TFLSDReportKind { Income, Relief, Equity, Gifts, Donation, Other };

// The host's donation-deduction schedule's report item.
inline constexpr const char* kFLSDDonationFuncCode = "300-19-01-00-00";
// The main window's own function, the caller the opened views are told of.
inline constexpr const char* kFLSDMainFuncCode = "M9300-05-01-00-00";

// A report item of the category configuration.
struct TFLSDReport {
    std::string Name, NbFuncCode;
    bool Enabled = true;
    TFLSDReportKind Kind = TFLSDReportKind::Income;
    IPtr<IBusinessObject> Manager;  // the report item's; nil where none is resolved
};

struct TFLSDCategory {
    std::string Name, Code;
    std::vector<TFLSDReport> Reports;
    // A category is shown while one of its reports is enabled.
    bool Enabled() const;
};

// An income kind's month as its sub-table row holds it.
struct TFLSDKindFigures {
    std::string Caption;
    int Persons = 0;
    Currency SRE, YNSE, YBTSE, YINGKJSE, YKJSE;
};

// The relief manager's two lists: their sizes and overall fill states
// (4 for an empty list), and the distinct persons of what is filled.
struct TFLSDReliefLists {
    int Reductions = 0, ReductionState = 4;
    int Exemptions = 0, ExemptionState = 4;
    int Persons = 0;
};

// The module's donation lines of the month: persons and fill state.
struct TFLSDGiftState {
    int Persons = 0, FillState = 4;
};

// The equity-transfer schedule: its headers, persons and overall state.
struct TFLSDEquityState {
    int Headers = 0, Persons = 0, FillState = 4;
};

class TFLSDViewServices {
public:
    virtual ~TFLSDViewServices() = default;

    // ---- the declaration manager
    virtual std::string IncomeMonth() = 0;
    // The month's record (nil when none can be had).
    virtual IPtr<IARU_DeclareInfo> DeclareRecord() = 0;
    virtual bool IsDeclared() = 0;
    // The declaration manager forgets the month and takes it again.
    virtual void ReInitDeclare() = 0;

    // ---- the categories and the income kinds
    virtual std::vector<TFLSDCategory> TaxItemCategories() = 0;
    virtual std::vector<TFLSDCategory> ScheduleCategories() = 0;
    virtual TFLSDKindFigures KindFigures(const TFLSDReport& report) = 0;
    // Saves an empty list with the parameters: 0, or the manager's result
    // with its reason in error.
    virtual int SaveEmptyKind(const TFLSDReport& report, const std::string& params, std::string& error) = 0;
    // The interest manager's CheckExistSSDYXSYYLJ: 0 none, 5 rows of the
    // withdrawn item (its message in message), -1 the query failed.
    virtual int CheckPensionRows(std::string& message) = 0;

    // ---- the schedules
    // The relief manager's month (read again when force); false with its
    // reason.
    virtual bool LoadRelief(const std::string& sdyf, bool force, std::string& error) = 0;
    virtual TFLSDReliefLists ReliefLists() = 0;
    // The stored relief lines no income row backs any more: their count,
    // and their removal (0, or the manager's result with its error).
    virtual int InvalidReliefCount() = 0;
    virtual int ClearInvalidRelief(IPtr<IErrorInfo>& error) = 0;
    // The module's donation lines of the month (read again when force).
    virtual bool LoadGifts(const std::string& sdyf, bool force, std::string& error) = 0;
    virtual TFLSDGiftState GiftState() = 0;
    virtual bool LoadEquity(std::string& error) = 0;
    virtual TFLSDEquityState EquityState() = 0;
    // The host's donation-deduction schedule of the month for this return.
    virtual TDonationScheduleSummary LoadDonations(const std::string& sdyf) = 0;

    // ---- the host
    // The platform's answer to a check code ("22": no filing step).
    virtual bool CheckCode(const std::string& code) = 0;
    // The menu manager's entry of "300-" and a function code.
    virtual std::string MenuEntry(const std::string& menuCode) = 0;
    // The platform runs the function; params may come back changed.
    virtual bool RunFunction(const std::string& entry, std::string& params) = 0;
    virtual void FunctionOpened(const std::string& entry) = 0;
    // The sub-application code a function code is run under ("M9").
    virtual std::string SubAppCode() = 0;
};

// The module's services; tests set their own (nil: the managers' again).
TFLSDViewServices& FLSDViewServices();
void SetFLSDViewServices(std::shared_ptr<TFLSDViewServices> services);

}  // namespace kv
