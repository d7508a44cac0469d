// What a return's main window asks of the return's managers and of the
// host: the report items of its category configuration, the income kinds'
// totals, the relief, equity-transfer and donation schedules of the month,
// and the menu and platform that run the functions it opens. Each return's
// view services derive it with what only that return's schedules need,
// so that tests put their own answers in.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_ARU_ScheduleIntf.h"
#include "f_Currency.h"

namespace kv {

// What a report item's manager keeps: the rows of an income kind, the
// relief schedule, the equity-transfer schedule, the return's own donation
// lines (捐赠情况), the host's donation-deduction schedule, or nothing the
// window knows.
enum class TReturnReportKind { Income, Relief, Equity, Gifts, Donation, Other };

// The host's donation-deduction schedule's report item.
inline constexpr const char* kReturnDonationFuncCode = "300-19-01-00-00";

// A report item of the category configuration.
struct TReturnReport {
    std::string Name, NbFuncCode;
    bool Enabled = true;
    TReturnReportKind Kind = TReturnReportKind::Income;
    IPtr<IBusinessObject> Manager;  // the report item's; nil where none is resolved
};

struct TReturnCategory {
    std::string Name, Code;
    std::vector<TReturnReport> Reports;
    // A category is shown while one of its reports is enabled.
    bool Enabled() const;
};

// An income kind's month as its sub-table row holds it.
struct TReturnKindFigures {
    std::string Caption;
    int Persons = 0;
    Currency SRE, YNSE, YBTSE, YINGKJSE, YKJSE;
};

// The relief schedule's lists as the main window counts them (a return without
// treaties leaves them empty): sizes and overall
// fill states (4 for an empty list), and the distinct persons filled.
struct TReturnReliefLists {
    int Reductions = 0, ReductionState = 4;
    int Exemptions = 0, ExemptionState = 4;
    int Treaties = 0, TreatyState = 4;
    int Persons = 0;
};

// The equity-transfer schedule: its headers, persons and overall state.
struct TReturnEquityState {
    int Headers = 0, Persons = 0, FillState = 4;
};

class TReturnViewServices {
public:
    virtual ~TReturnViewServices() = default;

    // ---- the declaration manager
    virtual std::string IncomeMonth() = 0;
    // The month's record (nil when none can be had).
    virtual IPtr<IARU_DeclareInfo> DeclareRecord() = 0;
    virtual bool IsDeclared() = 0;
    // The declaration manager forgets the month and takes it again.
    virtual void ReInitDeclare() = 0;

    // ---- the categories and the income kinds
    virtual std::vector<TReturnCategory> TaxItemCategories() = 0;
    virtual std::vector<TReturnCategory> ScheduleCategories() = 0;
    virtual TReturnKindFigures KindFigures(const TReturnReport& report) = 0;
    // Saves an empty list with the parameters: 0, or the manager's result
    // with its reason in error.
    virtual int SaveEmptyKind(const TReturnReport& report, const std::string& params, std::string& error) = 0;
    // The interest manager's CheckExistSSDYXSYYLJ: 0 none, 5 rows of the
    // withdrawn item (its message in message), -1 the query failed.
    virtual int CheckPensionRows(std::string& message) = 0;

    // ---- the schedules
    // The relief manager's month (read again when force); false with its
    // reason.
    virtual bool LoadRelief(const std::string& sdyf, bool force, std::string& error) = 0;
    virtual bool LoadEquity(std::string& error) = 0;
    virtual TReturnEquityState EquityState() = 0;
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

}  // namespace kv
