// The calculation view "税款计算" without its widgets: the calculation on
// opening, the chooser of income items, the results of one item with its
// filter, pages, sort and totals, the re-calculation and the export. The
// form binds it.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_YKYJ_TaxCalcPublicIntf.h"
#include "f_CommonIntf.h"
#include "f_YKYJCalcTaxServices.h"

namespace kv {

// What the logic asks of its form.
class TCalcTaxViewHost {
public:
    virtual ~TCalcTaxViewHost() = default;
    // The choice whether the cumulative basic deduction is recomputed:
    // true when confirmed; the option checked either way.
    virtual bool AskReCalcJcfy(bool& updateJcfy) = 0;
    // The NSRIDs of the selected rows.
    virtual std::vector<std::string> SelectedPersons() = 0;
    // The main view recomputes its hints (message 0x8999).
    virtual void PostRefresh() = 0;
    // The columns of the current item were loaded; the rows of the page changed.
    virtual void ColumnsChanged() = 0;
    virtual void RowsChanged() = 0;
};

// An entry of the item chooser.
struct TCalcTaxEntry {
    TCalcTaxKind Kind;
    std::string Text;
    std::string Code;  // the related value
};

// An income item of the view: its column layout, its load parameter and
// the code the re-calculation face and the export use.
struct TCalcTaxKindInfo {
    TCalcTaxKind Kind;
    const char* ColumnFile;
    const char* LoadParam;  // the LWBC value, empty for none
};
const TCalcTaxKindInfo& CalcTaxKindInfo(TCalcTaxKind kind);

class TCalcTaxViewLogic {
public:
    static constexpr const char* kCaption = "税款计算";
    static constexpr const char* kModuleCode = "frmZHSDGZJS";
    static constexpr int kMaxPageSize = 10000;
    static constexpr int kDefaultPageSize = 1000;

    explicit TCalcTaxViewLogic(TCalcTaxViewHost& host) : host_(host) {}

    // Creation: the month, the record and the lists.
    void Create();
    // Showing: the filed notice, the chooser, the totals, the opening run
    // and the first item's results. automatic: not opened with Manual "1".
    void Show(bool automatic);

    void DoInitPageBtn();
    void DoInitFormData();
    // The chooser's entry (cbxSDXMChange); out of range does nothing.
    void ChooseEntry(int index);
    std::string BuildJcfyParam(bool updateJcfy) const;

    // ---- results
    void LoadData(const std::string& params);
    void DoFilter();
    void ShowGridData(bool reset, bool sort);
    void Search();
    void NextPage();
    void PriorPage();
    // The sort of a column: its field and direction, kept for the view.
    void Sort(const std::string& field, bool ascending);
    // A typed page size: above the maximum it is refused and reset.
    void PageSizeTyped(std::string& text);
    void SetNewPageSize(const std::string& text);
    static int CompareCells(const std::string& field, const std::string& a, const std::string& b);

    // ---- re-calculation and export
    bool FaceClickRecalculates() const { return faceRecalculates_; }
    void FaceClick();
    void ReCalcPersons(bool selected);
    void DoReCalc(IStringList* persons, const std::string& params);
    std::string ExportFileName() const;
    void Export();

    // ---- what the form shows
    const std::vector<TCalcTaxEntry>& Entries() const { return entries_; }
    int CurrentEntry() const { return current_; }
    std::string MonthText() const;
    bool Filed() const { return filed_; }
    bool LateCorrection() const { return lateCorrection_; }
    bool ReCalcEnabled() const { return !filed_; }
    bool SummaryHintVisible() const { return summaryHint_; }
    // The calculation mode saved in the settings now (the view may outlive a change).
    std::string ModeText() const;
    std::string PageInfoText() const;
    std::string RecordCountText() const;
    bool CanNext() const;
    bool CanPrior() const;
    int PageSize() const;
    TCalcTaxItemTotals ItemTotals() const { return itemTotals_; }
    int TotalPersons() const { return declare_.SBRS; }
    Currency TotalIncome() const { return totalIncome_; }
    Currency TotalTax() const { return declare_.YBTSE; }
    IColumnInfos* Columns() const { return columns_.get(); }
    IYKYJCalcItems* AllItems() const { return all_.get(); }
    IYKYJCalcItems* FilteredItems() const { return filtered_.get(); }
    IYKYJCalcItems* PageItems() const { return page_.get(); }
    std::string CurrentCode() const { return code_; }
    const TCalcTaxKindInfo* CurrentKind() const { return kind_; }
    std::string FilterGH, FilterXM, FilterZZHM;

private:
    void ShowTSLHZInfo();
    void ShowSDXMInfo();
    bool DoInitColumns(const TCalcTaxKindInfo& kind);
    // The sort the column-set manager keeps for the view, when it keeps one.
    void RestoreSort();
    void ChooseKind(const TCalcTaxKindInfo& kind);
    // The download of the earlier months when it is needed: false when it
    // failed so that nothing is calculated.
    bool DownloadPrevious();
    bool RunDownload();
    void ShowCalcError();
    // The re-calculation face's code and the export's item code.
    std::string KindCode(TCalcTaxKind kind) const;
    std::string ItemCode(TCalcTaxKind kind) const;
    std::string EntryText(TCalcTaxKind kind) const;

    TCalcTaxViewHost& host_;
    std::string sdyf_;
    TCalcTaxDeclare declare_;
    bool filed_ = false, lateCorrection_ = false, automatic_ = true, online_ = true, summaryHint_ = false;
    bool faceRecalculates_ = false;
    std::vector<TCalcTaxEntry> entries_;
    int current_ = -1;
    const TCalcTaxKindInfo* kind_ = nullptr;
    std::string code_;
    TCalcTaxItemTotals itemTotals_;
    Currency totalIncome_;
    IPtr<IYKYJCalcItems> all_, filtered_, page_;
    IPtr<IPageInfo> paging_;
    IPtr<IColumnInfos> columns_;
    std::string sortField_;
    bool sortAscending_ = true;
};

}  // namespace kv
