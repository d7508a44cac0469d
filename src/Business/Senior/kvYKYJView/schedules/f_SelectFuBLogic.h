// The schedule chooser without its widgets: the four schedules of the month
// (reductions and exempt income, health insurance, pension insurance,
// donations) with their persons, amounts and fill states, and the opening of
// a schedule's view. The form binds it; the managers are reached through
// TSelectFuBServices.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "f_Currency.h"
#include "f_ViewMessages.h"
#include "morvCommon.h"

namespace kv {

// One schedule list of the month as the chooser reads it.
struct TFuBFigures {
    int Entries = 0;  // summaries or person entries
    int Persons = 0;  // those with detail rows
    Currency Amount;  // the detail amounts of those entries
    int State = 4;    // the list's overall fill state
};

// A reduction or exempt-income summary: its person and its own fill state.
struct TFuBReductionSummary {
    std::string NSRID;
    int State = 1;
};

struct TFuBReductions {
    TFuBFigures Reductions, Exemptions;
    std::vector<TFuBReductionSummary> ReductionSummaries, ExemptionSummaries;
};

// The schedule managers and the host's donation schedule; tests put their
// own in. Each answers 0, or non-zero with the reason in error.
class TSelectFuBServices {
public:
    virtual ~TSelectFuBServices() = default;
    virtual int InitReductions(const std::string& sdyf, TFuBReductions& out, std::string& error) = 0;
    // carryForward: persons without policy rows get those of their latest
    // month of the last year, saved.
    virtual int InitHealth(const std::string& sdyf, bool carryForward, TFuBFigures& out, std::string& error) = 0;
    virtual int InitPension(const std::string& sdyf, bool carryForward, TFuBFigures& out, std::string& error) = 0;
    virtual int QueryDonations(const std::string& sdyf, TFuBFigures& out, std::string& error) = 0;
};

TSelectFuBServices& SelectFuBServices();
// Tests set their own (nil: the managers' again).
void SetSelectFuBServices(std::shared_ptr<TSelectFuBServices> services);

// One row of the chooser.
struct TShowItem {
    std::string Code;
    std::string Caption;
    int Count = 0;
    Currency Amount;
    std::string State;
};

// What the logic asks of its form.
class TSelectFuBHost {
public:
    virtual ~TSelectFuBHost() = default;
    // ExecuteYKYJFunction with the chooser's host parent and panel.
    virtual void Execute(std::string& params) = 0;
    // The main view the chooser is embedded in.
    virtual TWindowHandle MainFormHandle() = 0;
};

class TSelectFuBLogic {
public:
    static constexpr int kColumns = 5;
    static constexpr int kOperationColumn = 4;

    // params: the opening parameters (MainTableStatus goes on to the views).
    TSelectFuBLogic(TSelectFuBHost& host, std::string params) : host_(host), params_(std::move(params)) {}

    // The month as the title shows it ("2024年03月").
    std::string MonthTitle() const;

    void InitNodeItems();
    const std::vector<TShowItem>& Nodes() const { return nodes_; }
    // The distinct persons of the reduction schedule whose summaries are not
    // "未填写"; a person with a reduction and an exempt income counts once.
    static int CountReductionPersons(const TFuBReductions& reductions);

    std::string CellText(int row, int column) const;
    // The text colour of a cell; clNone for the tree's own.
    TColor CellColor(int row, int column) const;
    static bool IsLinkColumn(int column) { return column == 0 || column == kOperationColumn; }
    // A click released on a cell: the name and the operation open the schedule.
    void Click(int row, int column);

private:
    TSelectFuBHost& host_;
    std::string params_;
    std::vector<TShowItem> nodes_;
};

}  // namespace kv
