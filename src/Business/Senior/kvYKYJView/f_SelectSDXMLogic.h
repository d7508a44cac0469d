// The income item chooser without its widgets: the fourteen income items of
// the month with their persons, income and fill state (the summary-declared
// rows of an item counted in), which word of the operation cell was hit,
// opening an item's filling view and clearing an item's month. The form
// binds it; the managers are reached through TSelectSDXMServices.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "f_Currency.h"
#include "f_ViewMessages.h"
#include "f_YKYJItemKinds.h"
#include "morvCommon.h"

namespace kv {

// One income-item manager as the chooser uses it.
class TSDXMItemManager {
public:
    virtual ~TSDXMItemManager() = default;
    // 0 when the manager is ready for the month.
    virtual int Init() = 0;
    virtual std::string LastErrorText() = 0;
    virtual std::string SDXM() = 0;
    // The manager's display name ("正常工资薪金所得").
    virtual std::string Caption() = 0;
    // Persons and income of the month's declaration row of the item (the
    // equity incentive: its income of the month).
    virtual int Persons() = 0;
    virtual Currency Income() = 0;
    // Deletes the month's records of the item ("SAVETYPE=DELFFYF;"); 0 done.
    virtual int DeleteMonth(std::string& params) = 0;
};

// The managers, dictionaries and the summary-declared rows the chooser asks;
// tests put their own in.
class TSelectSDXMServices {
public:
    virtual ~TSelectSDXMServices() = default;
    // Nil when the facade has none.
    virtual std::shared_ptr<TSDXMItemManager> Manager(TSDXMKind kind) = 0;
    // The income item dictionary: a code's name, the labour item's code.
    virtual std::string ItemName(const std::string& code) = 0;
    virtual std::string LabourCode() = 0;
    // The month's summary-declared rows of one code.
    virtual int SummaryCount(const std::string& code) = 0;
    virtual Currency SummaryIncome(const std::string& code) = 0;
    // Whether the agent may declare the code as totals.
    virtual bool SummaryListed(const std::string& code) = 0;
    // Deletes the month's summary-declared rows of params' SDXM; 0 done,
    // else the reason in error.
    virtual int DeleteSummary(std::string& params, std::string& error) = 0;
};

TSelectSDXMServices& SelectSDXMServices();
// Tests set their own (nil: the managers' again).
void SetSelectSDXMServices(std::shared_ptr<TSelectSDXMServices> services);

// One row of the chooser.
struct TSDXMNode {
    std::string Code;
    std::string Caption;
    int Count = 0;
    Currency Income;
    std::string State;
    std::string FuncCode;
    std::shared_ptr<TSDXMItemManager> Manager;
};

// The geometry of the operation cell as the tree draws it.
struct TCzCellMetrics {
    int Left = 0;   // scroll offset plus the widths of the columns before it
    int Width = 0;  // the cell's width
    int TextWidth = 0, FirstWidth = 0, GapWidth = 0;  // of the text, its first word and "  "
};

// What the logic asks of its form.
class TSelectSDXMHost {
public:
    virtual ~TSelectSDXMHost() = default;
    // ExecuteYKYJFunction with the chooser's host parent and panel.
    virtual void Execute(std::string& params) = 0;
    // The main view the chooser is embedded in.
    virtual TWindowHandle MainFormHandle() = 0;
    // The main view refreshes its hints and the choosers (0x8999).
    virtual void NotifyMainView() = 0;
    virtual void RowsChanged() = 0;
};

class TSelectSDXMLogic {
public:
    static constexpr int kColumns = 5;
    static constexpr int kOperationColumn = 4;
    static constexpr const char* kModuleCode = "frmZHSDSB";
    static constexpr const char* kWrite = "填写";
    static constexpr const char* kClear = "清除数据";

    explicit TSelectSDXMLogic(TSelectSDXMHost& host) : host_(host) {}

    // The month as the title shows it ("2024年03月").
    std::string MonthTitle() const;

    void InitNodeItems();
    const std::vector<TSDXMNode>& Nodes() const { return nodes_; }

    std::string CellText(int row, int column) const;
    // The text colour of a cell; clNone for the tree's own.
    TColor CellColor(int row, int column) const;
    // The pointer over column 0 or 4 of a row shows the hand.
    static bool IsLinkColumn(int column) { return column == 0 || column == kOperationColumn; }

    // The word of the operation cell at x: "填写", "清除数据" or empty.
    static std::string GetClickCzText(int x, const std::string& text, const TCzCellMetrics& m);
    // A click released on a cell: the name opens the item, the operation
    // cell's words open or clear it.
    void Click(int row, int column, const std::string& word);

    void OpenSelectedItem(int row);
    void ClearData(int row);

private:
    bool InitManagers(std::vector<std::shared_ptr<TSDXMItemManager>>& managers);

    TSelectSDXMHost& host_;
    std::vector<TSDXMNode> nodes_;
};

}  // namespace kv
