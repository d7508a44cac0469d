// The payment records "缴税记录查询" without a window: the search panel
// (period, report type and the two search boxes over the registered
// staff), the download of the records kept and filtered locally while only
// the investor changes, the cell texts and the text order of a header
// click, the hint over an investor missing from the register, the export
// and the tax payment certificates.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "f_ARU_SCJY_TaxPayMgrIntf.h"
#include "f_PayTaxReceiptsMethod.h"
#include "f_TaxNsrIntf.h"

namespace kv {

struct TJKJLCXColumn {
    const char* Caption;
    const char* Key;
    int Width;
    bool Right = false;
};

// An entry of a search box: its text, the pinyin key and the person.
struct TPersonEntry {
    std::string Text, Key;
    IPtr<INsrItem> Person;
};

class TJKJLCXLogic {
public:
    TJKJLCXLogic();

    static std::span<const TJKJLCXColumn> Columns();

    TPeriodEdit From, To;
    int ReportType = 0;  // indexes ReportTypeChoices()

    // Also "重置": the agent's default period, no report type, the boxes
    // refilled and no person chosen. The downloaded records stay.
    void InitSearchCondition();
    const std::vector<TPersonEntry>& NameEntries() const { return names_; }
    const std::vector<TPersonEntry>& NumberEntries() const { return numbers_; }
    // A choice in either box.
    void CompleteSelect(INsrItem* person);
    INsrItem* SelectedPerson() const { return selected_.get(); }

    // "查询": false when the period is refused (the hints tell why).
    bool CheckQuery();
    // The load timer's work.
    void Load();

    bool ButtonsEnabled() const { return buttonsEnabled_; }
    int Count() const { return int(order_.size()); }
    IPtr<ISCJYJKJLCXItem> Row(int row) const;
    std::string CellText(int row, int column) const;
    // A header click: the shown rows ordered by the column's text.
    void Sort(int column, bool ascending);
    // The balloon's text over a cell: the ID column of a record whose
    // investor is not in the register; empty elsewhere.
    std::string IdNumberHint(int row, int column) const;

    // "导出" and "完税证明开具" over the rows (display order).
    void Export();
    // The shown records into the workbook, the result told.
    void ExportTo(const std::string& fileName);
    void OpenCertificates(const std::vector<int>& rows);

private:
    IPtr<INsrItem> PersonOf(ISCJYJKJLCXItem& record) const;
    std::string SortKey(ISCJYJKJLCXItem& record, const std::string& key) const;
    bool IsFilteredOut(const std::string& nsrid, ISCJYJKJLCXItem& record) const;
    void Filter(const std::string& nsrid);
    int Download(ISCJYTaxPayCondition* condition);
    void ShowAll();
    std::string SuggestedExportName();

    IPtr<ISCJYTaxPayCondition> last_;
    int lastResult_ = -1;
    // The investor the kept download was made for; empty: all of them.
    std::string lastPerson_;
    IPtr<ISCJYJKJLCXItems> all_, shown_;
    std::vector<int> order_;
    std::vector<TPersonEntry> names_, numbers_;
    IPtr<INsrItem> selected_, previous_;
    bool buttonsEnabled_ = false;
};

}  // namespace kv
