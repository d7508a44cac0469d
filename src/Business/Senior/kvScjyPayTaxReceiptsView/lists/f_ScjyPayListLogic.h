// What the four business-operation payment lists share, without a window:
// the search panel's conditions and their default period, the load of the
// payable returns with their arrears (one row per main entry, rows without
// arrears left out), the columns as data and the cell texts. Each list adds
// its extra data to load, what it does after a load and its pay button.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "f_ARU_SCJY_TaxPayItemIntf.h"
#include "f_PayTaxReceiptsMethod.h"

namespace kv {

// A column of a payment list; the check-box column (30 wide) comes first.
struct TScjyPayColumn {
    const char* Caption;
    const char* Key;
    int Width;
    bool Right = false;
    // The least a long text's column may be narrowed to where the list
    // does not fit (its text then shortened in the middle); 0: never.
    int Floor = 0;
};

// The columns' widths brought within the room: first what a column has
// over its texts goes, then what a column with a floor has over it, each
// column giving in proportion; what still does not fit scrolls. texts and
// floors are the least each column needs whole and shortened.
std::vector<int> FitColumnWidths(std::vector<int> widths, const std::vector<int>& texts, const std::vector<int>& floors,
                                 int room);

// The report-type choices of the search panel: text and value.
struct TReportTypeChoice {
    const char* Text;
    int32_t BBLB;
};
std::span<const TReportTypeChoice> ReportTypeChoices();

class TScjyPayListLogic {
public:
    explicit TScjyPayListLogic(std::span<const TScjyPayColumn> columns);
    virtual ~TScjyPayListLogic() = default;

    // The search panel; ReportType indexes ReportTypeChoices().
    TPeriodEdit From, To;
    int ReportType = 0;
    std::string XM, ZZHM;

    // Also "重置": no report type, no name or number, the agent's latest
    // assessed period, no hints. Does not load.
    void InitSearchCondition();

    // The load timer's work: the list emptied, then loaded with its
    // arrears and what the list adds. False when the load was refused.
    bool Reload();

    std::span<const TScjyPayColumn> Columns() const { return columns_; }
    ISCJYTaxPayItems* Items() const { return items_.get(); }
    int Count() const { return items_ ? items_->GetCount() : 0; }
    IPtr<ISCJYTaxPayItem> Row(int row) const;
    // The text of a column (its index in Columns()); a row whose investor
    // is not in the staff register shows nothing.
    std::string CellText(int row, int column) const;
    // The records of the rows, in the order given.
    IPtr<ISCJYTaxPayItems> Selected(const std::vector<int>& rows) const;

protected:
    // The extra data the list asks of the load (the agreement list: [0, 1]).
    virtual std::vector<int> LoadOptions() const { return {}; }
    // After the arrears are in.
    virtual void AfterLoad() {}
    // The text of a key only this list has.
    virtual std::string OwnCellText(ISCJYTaxPayItem& /*item*/, const std::string& /*key*/) const { return {}; }

    bool LoadTaxPayItems();
    void DownloadQSXX();

    IPtr<ISCJYTaxPayItems> items_;

private:
    std::span<const TScjyPayColumn> columns_;
};

// The manager's last error text, or the fallback.
std::string LastErrorText(ISCJYTaxPayManager* manager);
// The collected texts in the text window ("保存;确定", "提示信息").
void ShowPayResultText(const std::string& text);

}  // namespace kv
