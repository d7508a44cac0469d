// The return filling view without its widgets: the income-item manager of
// the kind the parameters name, the month's lock once it is filed, the menu
// entries by key, the page source (pointers to the manager's records, no
// copies) with its pages and sort, and the totals of the kind with its
// summary-declared rows. The form binds it.
#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "f_ARU_YKYJ_HZXMMgrIntf.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_Currency.h"
#include "f_YKYJItemKinds.h"

namespace kv {

// A menu entry of the view's three menus.
struct TFillMenuEntry {
    std::string Menu;  // "pc_Add", "pc_Import", "pc_Export", "pc_Advance"
    std::string Caption;
    std::string Key;
    bool Visible = true;
    bool Enabled = true;
};

// The totals panel: persons, income and exempt income; the equity
// incentive's panel adds the year's income before this month.
struct TFillTotals {
    bool Equity = false;
    int Persons = 0;
    Currency Income, Exempt, PriorIncome;
};

// The search panel's texts.
struct TFillQuery {
    std::string GH, XM, ZZHM;
    std::string SFJCLSGL;  // the yes/no text, "－请选择－" for either
};

// What the logic asks of its form.
class TReportFillHost {
public:
    virtual ~TReportFillHost() = default;
    // The page, its texts or the menu states changed.
    virtual void GridChanged() = 0;
    virtual void TotalsChanged() = 0;
    // The main view refreshes its hints and choosers (0x8999).
    virtual void NotifyMainView() = 0;
    // The rows the user checked, else selected (none without a grid).
    virtual std::vector<IARU_YKYJ_TaxItem*> ChosenRows() { return {}; }
    // The row an editor moved to becomes the grid's current row.
    virtual void ShowRow(IARU_YKYJ_TaxItem*) {}
};

// A grid column's texts, found once for the column: the manager's texts of
// the column whose property the field names (nil when none does).
struct TFillCellColumn {
    std::string Field;
    IPtr<IARU_YKYJ_ColumnTexts> Texts;
    bool Name = false;  // the person's name: a summary row shows "汇总申报"
};

// A grid's columns' texts of one row at once: those the manager shows read
// from the record together, the others as CellText reads a cell.
struct TFillRowColumns {
    std::vector<TFillCellColumn> Cells;
    IPtr<IARU_YKYJ_RowTexts> Texts;  // the cells the manager shows, in their order
    std::vector<int> Shown;          // those cells' places among Cells
    std::vector<int> Names;          // the person's name's cells
    mutable std::vector<std::string> Read;  // Texts' answers where some cell is not among them
    // Whether records of the class last met are summary rows: a class's
    // interfaces are its own, so asked once a class, not once a row.
    mutable const std::type_info* Class = nullptr;
    mutable bool Summary = false;
};

class TReportFillLogic {
public:
    static constexpr int kDefaultPageSize = 1000;
    static constexpr int kMaxPageSize = 10000;
    static constexpr const char* kModuleCode = "frmZCGZXJSD";

    explicit TReportFillLogic(TReportFillHost& host) : host_(host) {}

    // The kind that SDXM names; the labour code goes to the continuous
    // labour kind for "06-02-06-00". False when it names none.
    static bool KindOf(const std::string& sdxm, const std::string& nbFuncCode, TSDXMKind& kind);
    // The manager of the parameters' SDXM and NbFuncCode, the main view of
    // FYKYJMainForm, the month and whether it is filed, whether the kind
    // is open for summary filing. False without a manager (logged).
    bool Open(const std::string& params);
    // The same with a manager given (tests, and Open itself).
    void Attach(IARU_YKYJ_TaxItemManager* manager, TSDXMKind kind, IARU_YKYJ_TaxItemManagerHZXM* summary);

    IARU_YKYJ_TaxItemManager* Manager() const { return manager_.get(); }
    TReportFillHost& Host() const { return host_; }
    IARU_YKYJ_TaxItemManagerHZXM* Summary() const { return summary_.get(); }
    TSDXMKind Kind() const { return kind_; }
    bool SummaryOpen() const { return summary_ != nullptr; }
    const std::string& NbFuncCode() const { return nbFuncCode_; }
    intptr_t MainView() const { return mainView_; }
    const std::string& Month() const { return month_; }
    bool Filed() const { return filed_; }
    // The record editors' mode: -1 view only once the month is filed.
    int EditorMode(int wanted) const { return filed_ ? -1 : wanted; }

    // Loads the month's records of the query into the manager's list (and
    // the summary rows), then the first page; the rows the basic-data check
    // set aside go to failed. 0, else -1 after the reason was shown.
    int LoadData(const TFillQuery& query, IARU_YKYJ_TaxItems* failed);

    // ---- menus
    void BuildMenus();
    const std::vector<TFillMenuEntry>& Menus() const { return menus_; }
    // By key, letter case ignored; nil when absent.
    const TFillMenuEntry* Entry(const std::string& key) const;
    void SetEntryEnabled(const std::string& key, bool enabled);
    void SetEntryVisible(const std::string& key, bool visible);
    bool AddEnabled() const { return addEnabled_; }
    bool ZxfjkcVisible() const { return kind_ == TSDXMKind::GZXJ; }
    bool ZxfjkcEnabled() const { return zxfjkcEnabled_; }
    // A filed month: every changing command off (import, pre-fill and the
    // automatic deduction with them) until the month is amended.
    void FilledMonthLock();
    bool ChangesEnabled() const { return !filed_; }
    // A filed month says so once, after its rows are shown.
    void FiledMonthNotice();

    // ---- pages
    // The page size a text asks for: 1000 when it is no number or below 1.
    static int PageSizeOf(const std::string& text);
    // A text above 10000 is told and set to "10000"; true when corrected.
    static bool LimitPageSizeText(std::string& text);
    // A new page size from the edit's text; true when it changed (the
    // setting is written and the first page shown).
    bool SetPageSize(const std::string& text);
    int PageSize() const { return pageSize_; }
    int PageIndex() const { return pageIndex_; }
    int PageCount() const;
    std::string PageInfoText() const;
    std::string RecordCountText() const;
    bool CanNextPage() const { return pageIndex_ < PageCount(); }
    bool CanPriorPage() const { return pageIndex_ > 1; }
    void NextPage();
    void PriorPage();

    // The page source again from the manager's (and the summary's) records.
    void ShowGridData(bool resetPage, bool keepSort);
    const std::vector<IARU_YKYJ_TaxItem*>& Source() const { return source_; }
    int PageRowCount() const;
    IARU_YKYJ_TaxItem* PageRow(int index) const;
    // A header sort: the field and direction kept (and stored with the
    // column settings under the manager's caption), then the page again.
    void Sort(const std::string& field, bool ascending);
    // The user's column settings stored under the manager's caption, put
    // on the manager's columns (before the grid's columns are made).
    void ApplyColumnSettings();
    const std::string& SortField() const { return sortField_; }

    // ---- totals
    void ShowTSLHZInfo(bool postRefresh);
    const TFillTotals& Totals() const { return totals_; }

    // A cell's text: "汇总申报" for a summary row's name, "--" for a
    // property the record lacks.
    std::string CellText(IARU_YKYJ_TaxItem* item, const std::string& field) const;
    // The same through a column found once (the grid's cells).
    TFillCellColumn CellColumn(const std::string& field) const;
    std::string CellText(IARU_YKYJ_TaxItem* item, const TFillCellColumn& column) const;
    // The columns of fields, found once for RowTexts.
    TFillRowColumns RowColumns(const std::vector<std::string>& fields) const;
    // CellText of each of the columns' cells, into texts (one a cell).
    void RowTexts(IARU_YKYJ_TaxItem* item, const TFillRowColumns& columns, std::vector<std::string>& texts) const;

private:
    void ApplyMenuStates();
    int PageStart() const { return (pageIndex_ - 1) * pageSize_; }
    void SortRange(size_t from, size_t to);
    void SortRangeByGH(size_t from, size_t to, IARU_YKYJ_ColumnTexts* texts);

    TReportFillHost& host_;
    IPtr<IARU_YKYJ_TaxItemManager> manager_;
    IPtr<IARU_YKYJ_TaxItemManagerHZXM> summary_;
    TSDXMKind kind_ = TSDXMKind::GZXJ;
    std::string nbFuncCode_, month_;
    intptr_t mainView_ = 0;
    bool filed_ = false;
    bool addEnabled_ = true, zxfjkcEnabled_ = true;
    std::vector<TFillMenuEntry> menus_;
    std::vector<IARU_YKYJ_TaxItem*> source_;
    int pageSize_ = kDefaultPageSize, pageIndex_ = 1;
    std::string sortField_;
    bool sortAscending_ = true;
    TFillTotals totals_;
};

}  // namespace kv
