// The income list of one classified-income kind without its widgets: the
// four kinds as data (function code, routine, form, income item, manager),
// the first load with the declared month's read-only state and the rows
// that fail the staff check, the manager's pages, the head count and
// totals, the search, adding and opening rows through the kind's editor,
// deleting with its questions, the workbook import through its result
// viewer, the template download, the exports, the grid's columns and
// their footer, sorting, and the notice to the window that opened the
// list when its rows changed.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "f_ARU_FLSD_MgrIntf.h"
#include "f_IncomePage.h"
#include "f_ShowExcelContentLogic.h"

namespace kv {

enum class TFLSDKindId { LGH, CCZL, CCZRSD, ORSD };

struct TFLSDListKind {
    TFLSDKindId Id;
    const char* FuncCode;  // "05-02-01-00"
    const char* Routine;   // "ShowLGHList"
    const char* Form;      // the form's caption, "frmLGHList"
    // The kind's income item the list asks for; empty for the transfers.
    std::string (*SDXMCode)();
    IPtr<IARU_FLSD_TaxItemManager> (*Manager)();
    bool TwoBlanks;  // the heading's caption is followed by two blanks
};

const std::vector<TFLSDListKind>& FLSDListKinds();
const TFLSDListKind* FLSDListKindOf(TFLSDKindId id);

// One grid column from the manager's column description.
struct TFLSDListColumn {
    std::string Key, Prop, Caption;
    int Type = 0, Width = 100;
    bool Fixed = false, ReadOnly = true;
    uint8_t Alignment = 0, SortType = 1, DataKind = 0;
    // The footer: none, a fixed text (Footer), or the column's sum.
    enum TFooter { None, Text, Count, Sum } FooterKind = None;
    std::string Footer;
};

// What the logic asks of its view.
class TFLSDListHost {
public:
    virtual ~TFLSDListHost() = default;
    // The kind's editor over the row (nil: add) in mode 0, 1 or 2; refresh
    // runs after each save (0 an add, 1 a change). True when a row was saved.
    virtual bool EditRecord(IARU_FLSD_TaxItemManager* manager, IARU_FLSD_TaxItem* row, int mode,
                            const std::function<void(int)>& refresh) = 0;
    // The page's rows to be shown afresh (rows: the list changed; else
    // only their texts).
    virtual void GridChanged(bool rows) = 0;
    virtual void PostToCaller(uint32_t message, intptr_t wParam) = 0;
    // The rows that failed the staff check: 1 when they were cleared.
    virtual int ShowErrorRows(const std::string&, IARU_FLSD_TaxItemManager*, IARU_FLSD_TaxItems*) { return 0; }
    virtual void ShowImportResult(const std::string& /*file*/, IBaseVSTMgr* /*ok*/, IBaseVSTMgr* /*failed*/,
                                  IExcelColumnInfoRecs* /*roles*/, const std::string& /*rule*/,
                                  TImportResultCallbacks /*callbacks*/) {}
};

class TFLSDListLogic {
public:
    static constexpr uint32_t kRowsChanged = 0x2B10;
    static constexpr const char* kChoose = "－请选择－";

    TFLSDListLogic(TFLSDListHost& host, const TFLSDListKind& kind);

    // The manager and the month, before the first load; false (logged)
    // when the kind's manager cannot be had.
    bool Create();
    // The first load: the manager's Init, the columns, the declared check
    // and its message, the rows, then the rows that failed the staff
    // check; false (told) when the list is to close.
    bool FirstLoad();
    // The rows of the search, page 1.
    bool LoadData(IARU_FLSD_TaxItems* failing);
    void SetSearch(const std::string& gh, const std::string& xm, const std::string& zzhm,
                   const std::string& yesNo = kChoose) {
        gh_ = gh, xm_ = xm, zzhm_ = zzhm, yesNo_ = yesNo;
    }
    // "查询": the search with a list for the failing rows that is not shown.
    bool Search();
    static std::vector<std::string> YesNoChoices();
    bool SearchOpen() const { return searchOpen_; }
    void ToggleSearch() { searchOpen_ = !searchOpen_; }
    std::string FindCaption() const { return searchOpen_ ? "收折查询条件" : "展开查询条件"; }

    // ---- what the view shows
    const std::string& SDYF() const { return sdyf_; }
    const std::string& MonthText() const { return monthText_; }
    std::string Caption() const;  // the manager's
    std::string Heading() const;  // lblBBInfo
    const TFLSDListKind& Kind() const { return kind_; }
    bool Declared() const { return declared_; }
    bool Changed() const { return changed_; }
    IARU_FLSD_TaxItemManager* Manager() const { return manager_.get(); }
    int RowCount() const;
    int PageRowCount() const;
    // The page's rows as the manager's lists hold them (no reference of
    // their own), valid until the rows next change: what a page turn lists.
    std::span<IARU_FLSD_TaxItem* const> PageRows() const;
    IPtr<IARU_FLSD_TaxItem> PageRow(int index) const;
    std::string CellText(IARU_FLSD_TaxItem* row, const std::string& prop) const;
    std::string PageText() const;     // "%d/%d"
    std::string RecordsText() const;  // "共%d条记录"
    int PageSize() const;
    bool PrevEnabled() const;
    bool NextEnabled() const;
    // Persons, income, tax payable, tax to withhold.
    std::vector<std::string> Totals() const;
    bool AddEnabled() const { return !declared_; }
    bool ImportEnabled() const { return !declared_; }
    bool DeleteEnabled() const { return !declared_ && RowCount() > 0; }
    bool ModifyEnabled() const { return DeleteEnabled(); }
    bool ExportEnabled() const { return RowCount() > 0; }
    // Whether a cell of the row takes typing: not in a declared month,
    // not the relief of a summary row, nothing of the lapsed pension item.
    bool CellEditable(IARU_FLSD_TaxItem* row, const std::string& prop) const;

    // ---- columns
    void InitColumns();
    const std::vector<TFLSDListColumn>& Columns() const { return columns_; }
    static void ColumnLook(int type, const std::string& prop, TFLSDListColumn& column);

    // ---- commands
    void NextPage();
    void PrevPage();
    // The typed page size: the current size, 0 or no number leave all as it is.
    void SetPageSize(const std::string& text);
    void Sort(const std::string& prop, bool ascending);
    void Add();
    // "修改" over the chosen rows (the focused one when several rows are
    // not chosen).
    void Modify(const std::vector<IPtr<IARU_FLSD_TaxItem>>& chosen);
    // The editor's refresh: 0 after an add, 1 after a change.
    void EditorSaved(int what);
    bool Delete(const std::vector<IPtr<IARU_FLSD_TaxItem>>& rows);
    // "导入数据".
    bool Import();
    // The workbook's rows read with the columns matched into the result viewer.
    bool ImportRows(const std::string& fileName, IExcelColumnInfoRecs* roles);
    int ReImport(const std::string& fileName, IItems* ok, std::string& rule, IExcelColumnInfoRecs* roles,
                 IItems* failed);
    std::string FailedFileName() const;
    int ExportFailed(IItems* failed);
    bool SaveImported(IItems* rows);
    // "模板下载".
    bool DownloadTemplate();
    std::string TemplatePath() const;
    // "导出当页" (false) or "导出全部" (true).
    bool Export(bool allRows);
    // The list closes: the opener is told when the rows changed.
    void Closing();

private:
    void ShowVstData(bool first);
    void ShowTotals();
    // The list the page shows (the month's rows, or the page's own list
    // after a sort on a later page), and into part the page's part of it.
    IPtr<IARU_FLSD_TaxItems> PageOfRows(TIncomePage& part) const;
    void SetQueryCondition();
    bool CheckDeclared();

    TFLSDListHost& host_;
    const TFLSDListKind& kind_;
    IPtr<IARU_FLSD_TaxItemManager> manager_;
    std::string sdyf_, monthText_, gh_, xm_, zzhm_, yesNo_ = kChoose, rowMap_;
    bool declared_ = false, changed_ = false, searchOpen_ = false;
    // A sort on a later page orders the page's own list, which the page
    // then shows until it changes.
    bool pageSorted_ = false;
    std::vector<TFLSDListColumn> columns_;
    IPtr<IExcelColumnInfoRecs> roles_;
};

}  // namespace kv
