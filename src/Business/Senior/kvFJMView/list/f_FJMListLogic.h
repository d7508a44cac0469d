// The income list of one FJM kind without its widgets: the thirteen kinds
// as data (function code, kind, manager), the month's rows loaded and
// paged, the declared month's read-only state, the head count and totals,
// sorting, adding and editing through the record dialog, deleting with
// its questions, the month's deletion, the export's file name, the import
// of a workbook through its result viewer (the valid rows saved, the last
// row of a key kept, the refused ones exported), the search panel, the
// columns with the user's layout and their footer sums, the batch change
// of a column, the empty wage month's question, and the notice to the
// main window when the rows changed.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "f_ARU_FJM_MgrIntf.h"
#include "f_IncomePage.h"
#include "f_ShowExcelContentLogic.h"

namespace kv {

struct TFJMListKind {
    std::string FuncCode;  // "09-02-01-00"
    std::string Kind;      // the managers' kind name and the dialog's kind
    std::string Form;      // "TfrmFJMListWJRZCGZXJ"
    IPtr<IARU_FJM_TaxItemManager> (*Manager)();
    bool TwoBlanks = false;  // the caption is followed by two blanks
    const char* IncomeLabel = "收入总额：";
};

const std::vector<TFJMListKind>& FJMListKinds();
// The kind of a function code ("09-02-05-00", with or without a leading
// "M9300-"); nil.
const TFJMListKind* FJMListKindOf(const std::string& funcCode);

// One grid column of the list, from the manager's column information.
struct TFJMListColumn {
    std::string Prop, Caption;
    int Type = 0;  // the column information's kind
    int Width = 110;
    bool Fixed = false;
    // Left out of the batch change: columns the workbook does not carry,
    // and the property transfer's deductions.
    bool OptionFlag = false;
};

// What the logic asks of its view.
class TFJMListHost {
public:
    virtual ~TFJMListHost() = default;
    // The record dialog of the kind over the row (nil: add) in mode 0, 1
    // or 2; onSaved runs after each save (true: an update). True when saved.
    virtual bool EditRecord(IARU_FJM_TaxItemManager* manager, IARU_FJM_TaxItem* row, int mode,
                            const std::function<void(bool)>& onSaved) = 0;
    virtual void GridChanged() = 0;
    // A window message to the main window that opened the list.
    virtual void PostToCaller(uint32_t message, intptr_t wParam) = 0;
    // The rows whose person data break the item's rules, after the first
    // load: 1 when they were cleared, 2 closed, 0 none shown.
    virtual int ShowCheckResult(const std::string&, IARU_FJM_TaxItemManager*, IARU_FJM_TaxItems*) { return 0; }
    // The wage import's prompt: 1 last month's copy, 2 a workbook, 3 zero
    // wages, 0 cancelled.
    virtual int ImportMode(IARU_FJM_TaxItemManager*, const std::string& period) { return 2; }
    // The import's result viewer over the list: the read and the refused
    // rows, saved, read again or exported through the callbacks.
    virtual void ShowImportResult(const std::string& /*file*/, IBaseVSTMgr* /*ok*/, IBaseVSTMgr* /*failed*/,
                                  IExcelColumnInfoRecs* /*roles*/, const std::string& /*note*/,
                                  TImportResultCallbacks /*callbacks*/) {}
};

class TFJMListLogic {
public:
    static constexpr uint32_t kRowsChanged = 0x2B10;

    TFJMListLogic(TFJMListHost& host, const TFJMListKind& kind);

    // The first load: the manager's Init, the declared check and its
    // message, page 1; false (told) when the view is to close.
    bool Open();
    // Once the view shows, in a month not declared: the empty wage month's
    // question, then the rows of the first load whose person fails the
    // kind's person check.
    void AfterShow();
    // The month's rows of the search, page 1; the rows that fail the person
    // check go to rejected when given.
    bool LoadData(IARU_FJM_TaxItems* rejected = nullptr);
    // The search fields; yesNo is the text of the 是否残孤烈 choice ("－请选择－"
    // filters nothing).
    void SetSearch(const std::string& gh, const std::string& xm, const std::string& zzhm,
                   const std::string& yesNo = kChoose) {
        gh_ = gh, xm_ = xm, zzhm_ = zzhm, yesNo_ = yesNo;
    }
    static constexpr const char* kChoose = "－请选择－";
    // The choices of 是否残孤烈, the first one selected.
    static std::vector<std::string> YesNoChoices();
    bool SearchOpen() const { return searchOpen_; }
    void ToggleSearch() { searchOpen_ = !searchOpen_; }
    // "展开查询条件" or "收折查询条件".
    std::string FindCaption() const;

    // ---- what the view shows
    const std::string& MonthText() const { return monthText_; }
    std::string Caption() const;
    const TFJMListKind& Kind() const { return kind_; }
    bool Declared() const { return declared_; }
    int RowCount() const;
    int PageRowCount() const;
    // The page's rows as the manager's list holds them (no reference of
    // their own), valid until the rows next change: what a page turn lists.
    std::span<IARU_FJM_TaxItem* const> PageRows() const;
    IPtr<IARU_FJM_TaxItem> PageRow(int index) const;
    std::string CellText(IARU_FJM_TaxItem* row, const std::string& prop) const;
    // Whether the row's cells take typing: not in a declared month, nor the
    // lapsed pension rows of the interest list.
    bool RowEditable(IARU_FJM_TaxItem* row) const;
    int PageSize() const { return pageSize_; }
    std::string PageText() const;      // "%d/%d"
    std::string RecordsText() const;   // "共%d条记录"
    bool PrevEnabled() const;
    bool NextEnabled() const;
    // The totals: head count, income, tax, tax to pay or refund.
    std::vector<std::string> Totals() const;
    bool AddEnabled() const { return !declared_; }
    bool ImportEnabled() const { return !declared_; }
    bool DeleteEnabled() const { return !declared_ && RowCount() > 0; }
    bool ExportEnabled() const { return RowCount() > 0; }
    bool BatchEnabled() const { return DeleteEnabled(); }
    bool Changed() const { return changed_; }
    IARU_FJM_TaxItemManager* Manager() const { return manager_.get(); }

    // ---- columns
    // The manager's columns with the user's layout under LayoutName().
    void InitColumns();
    const std::vector<TFJMListColumn>& Columns() const { return columns_; }
    std::string LayoutName() const;
    // The footer of a column over the page's rows: "合计", "记录数：%d",
    // "--" or the money sum.
    std::string FooterText(const TFJMListColumn& column) const;

    // ---- commands
    void NextPage();
    void PrevPage();
    // A typed page size: another value is kept and page 1 shown.
    void SetPageSize(const std::string& text);
    // A header sort of every loaded row, kept for the list by the host's
    // column-set manager under LayoutName() and applied again on each load.
    void Sort(const std::string& prop, bool ascending);
    // The column the rows are sorted by (empty: the load's order).
    const std::string& SortProp() const { return sortProp_; }
    bool SortAscending() const { return sortAscending_; }
    void Add();
    void Modify(IARU_FJM_TaxItem* row);
    // The selected rows deleted after the question.
    bool Delete(const std::vector<IPtr<IARU_FJM_TaxItem>>& rows);
    bool DeleteMonth();
    // The export's file name: ".xlsx" appended unless it ends so.
    static std::string ExportFileName(const std::string& chosen);
    // The proposed export name: month "_" caption.
    std::string ExportProposal() const;
    // "导出当页" (false) or "导出全部" (true) into the workbook the user names.
    bool Export(bool allRows);
    // "导入数据": for the foreigners' wages after the prompt, last month's
    // copy or zero wages; else the workbook chosen, its columns matched and
    // its rows read.
    bool Import();
    // "批量修改": the column of that caption set or computed by the
    // operator (1–5) on the chosen (scope 0), the page's (1) or all (2) rows.
    bool BatchModify(const std::string& caption, uint8_t op, const std::string& value, int scope,
                     const std::vector<IPtr<IARU_FJM_TaxItem>>& chosen);
    // The fixed values the batch change offers for a field: the treaty
    // rates for XDSL ("不享受" stored as -1), none for the others.
    void BatchValueList(const std::string& field, std::string& captions, std::string& values, int& index) const;
    // "模板下载".
    int DownloadTemplate();
    // After the first load of an empty month of the foreigners' wages with
    // persons in the register: the question whether to import, then import.
    void AskToImportEmptyMonth();
    // Zero-wage rows for the persons of the register without a row.
    bool ZeroRows();
    bool CopyLastMonth();
    // The workbook's rows read with the columns matched into the result
    // viewer.
    bool ImportRows(const std::string& fileName, IExcelColumnInfoRecs* roles);
    // The viewer's callbacks: its rows read again, the refused ones
    // exported (the name proposed by FailedFileName).
    int ReImport(const std::string& fileName, IItems* ok, std::string& note, IExcelColumnInfoRecs* roles,
                 IItems* failed);
    int ExportFailed(IItems* failed);
    std::string FailedFileName() const;
    // The workbook's valid rows saved: the last row of each key, in import
    // order; the log line written.
    bool SaveImported(IARU_FJM_TaxItems* rows);
    // A row changed in its grid cell was saved.
    void RowSaved() { changed_ = true; }
    // The view closes: the main window is told when the rows changed.
    void Closing();

private:
    void Refresh();
    void ShowPage(bool first);
    bool SortRows(const std::string& prop, bool ascending);
    void SaveSort() const;
    void ApplyStoredSort();
    int PageCount() const;

    TFJMListHost& host_;
    const TFJMListKind& kind_;
    IPtr<IARU_FJM_TaxItemManager> manager_;
    std::string month_, monthText_, gh_, xm_, zzhm_, yesNo_ = kChoose;
    bool declared_ = false, changed_ = false, searchOpen_ = false, sortAscending_ = true;
    std::string sortProp_;
    std::vector<TFJMListColumn> columns_;
    IPtr<IExcelColumnInfoRecs> roles_;
    IPtr<IARU_FJM_TaxItems> rejected_;  // of the first load, until shown
    bool shown_ = false;
    int page_ = 0, pageSize_ = 1000;
};

}  // namespace kv
