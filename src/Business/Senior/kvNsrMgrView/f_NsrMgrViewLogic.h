// What the staff list view loads, checks, shows and sends, without a
// window: the search criteria and their lists, the query over the staff
// service, the page shown and its paging, the counters and the submission
// tip, the texts, colours and clicks of the cells, the identity tip and the
// offer to download the staff after a first start with none.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "f_TaxNsrIntf.h"

namespace kv {

// The search panel's inputs. Box values are the shown texts; a date left
// empty is not chosen.
struct TNsrSearchInput {
    std::string XM, ZZHM, NSRSBH, GH;
    std::string ZZLX, NSRZT, RZZT, SBZT, SFCJLSGL, SFGY;
    bool BYWSR = false, BYWSK = false, SYWSR = false, SYWSK = false;
    std::string GXSJ_Q, GXSJ_Z;  // "yyyy-MM-dd"
    std::string RZYF, LZYF;      // "yyyyMM"
};

// The entries of the search panel's boxes.
struct TNsrSearchLists {
    std::vector<std::string> ZZLX, NSRZT, RZZT, SBZT, SFCJLSGL, SFGY;
};

// The tip bar over the list.
struct TNsrTipBar {
    std::string Tips1;
    std::string Count;
    bool CountShown = false;
};

// What the view asks of the host beyond the staff service; each part can
// be replaced by a test.
struct TNsrViewHost {
    // How the user logged in: 1 and 2 a real-name login of a person.
    std::function<int()> LoginKind;
    // Whether the identity may act for the agent of this registration number.
    std::function<bool(const std::string& djxh)> IsAuthorizedAgent;
    // The state of the staff download function ("01" not opened, "03"
    // expired, others open); false with the reason.
    std::function<bool(std::string& state, std::string& failure)> DownloadFunctionState;
    // Sends an SMS code for the business type; the phone number it went to.
    std::function<bool(const std::string& kind, std::string& phone, std::string& failure)> SendSmsCode;
    // Asks the user for the code sent to the phone; false when cancelled
    // (unset: the view's own dialog).
    std::function<bool(const std::string& phone, std::string& code)> AskSmsCode;
    std::function<void()> Relogin;
    std::function<std::string()> EditionCode;
    // Today as a date (tests set it).
    std::function<TDateTime()> Today;

    // The host's own answers.
    static TNsrViewHost Default();
};

// The staff dialogs the commands open, one entry point each; the person
// editor and the special-situation dialog come from their own units.
struct TNsrViewDialogs {
    // The person's editor (nil and mode 0 to add, mode 1 to modify); 1 saved.
    std::function<int(INsrItem* item, int mode)> EditNsr;
    // The special situations of persons; true when the list must reload.
    std::function<bool()> SpecialSituations;
    // The batch change of the records: the property, its value and format;
    // lzrq the leaving date a taxpayer status sets (kEmptyDate clears it).
    std::function<bool(INsrItems* items, std::string& prop, std::string& value, std::string& format,
                       std::optional<TDateTime>& lzrq)>
        BatchChange;
    std::function<void()> DeclareConfirmation;
    // The kind of export: 1 the client's list, 2 the tax hall's table, 3 the
    // centralised declaration's list; 0 cancelled.
    std::function<int()> ExportKind;
    // The states to update among the available bits (kClerkIdentity,
    // kClerkBank); false when cancelled.
    std::function<bool(uint8_t available, uint8_t& chosen)> ClerkStatus;

    // Each tells that its dialog is not installed.
    static TNsrViewDialogs Missing();
};

// What an import read: the accepted and the refused rows, the workbook's
// column assignment and the columns of the result grids.
struct TNsrImport {
    std::string File;
    IPtr<INsrItems> Ok, Wrong;
    IPtr<IExcelColumnInfoRecs> Roles;
    IPtr<IColumnInfos> Columns;
};

// An entry of a pop-up command list.
struct TNsrPopEntry {
    std::string Caption, Name;
    bool Visible = true, Enabled = true;
};

class TNsrMgrViewLogic {
public:
    static constexpr const char* kCaption = "人员信息采集";
    static constexpr int kMaxPageSize = 10000;
    static constexpr int kDefaultPageSize = 1000;

    TNsrMgrViewLogic(IPtr<ITaxNsrManager> manager, TNsrViewHost host);

    // Before the view shows: the search lists, the staff service's start
    // and the columns. The text to show (the start's failure), else empty.
    std::string InitForm();
    bool Started() const { return started_; }
    void InitControlsValue();
    void InitColumns();
    // The first load after the view showed, the identity tip, then the
    // download offer.
    void FirstLoad();

    // The query of the search input; refused with a message when the
    // update dates are crossed.
    bool LoadData(bool showProgress);
    void BuildQueryCondition();
    // Fills the current page; back to page 1 and sorted when asked.
    void ShowGridData(bool firstPage, bool sort);
    void PriorPage();
    void NextPage();
    // The page size field typed: the text it keeps.
    std::string PageSizeTyped(const std::string& text);
    // The page size field left: applied when it changed.
    void PageSizeLeft(const std::string& text);
    int PageSize() const;

    // The search panel's inputs back to their defaults; no query.
    void ClearQueryCondition();
    // The domestic (false) or foreign (true) staff; the text inputs stay.
    void SwitchTab(bool foreign);
    bool Foreign() const { return foreign_; }
    const std::string& LayoutName() const { return layoutName_; }

    void UpdateButtons();
    void UpdateCounts();

    // The cell of a record under a column property.
    std::string CellText(INsrItem* item, const std::string& propName);
    // As $BBGGRR.
    int32_t CellColor(INsrItem* item, const std::string& propName) const;
    bool IsLinkCell(INsrItem* item, const std::string& propName) const;
    // A click on a link cell: its message, or the name's editor.
    void ClickCell(INsrItem* item, const std::string& propName);
    void DoubleClick(INsrItem* item);

    // A header click on the column of a field: the order kept for the
    // layout, then on page 1 the whole result sorted, on other pages that page.
    void HeaderClick(const std::string& fieldName, bool ascending);
    // The list in the order kept for the layout; nothing when none is kept.
    void SortBySavedOrder(INsrItems* items);

    void ShowRYDJTips();
    void OfferStaffDownload();

    // ---- commands; selected: the grid's selected records in grid order
    void InitPopControl();
    const std::vector<TNsrPopEntry>& PopEntries(const std::string& button) const;
    // Runs a pop-up entry by its name.
    void PopSelect(const std::string& name, const std::vector<INsrItem*>& selected);
    void AddNsr();
    void ModifyNSR(const std::vector<INsrItem*>& selected);
    void BatchChange(const std::vector<INsrItem*>& selected);
    void DeleteNSR(const std::vector<INsrItem*>& selected);
    void SubmitNsr();
    void HideUnNomalNSR(bool hide);
    void UpdateSFYZZT(const std::vector<INsrItem*>& selected);
    void DoExportSelected(const std::vector<INsrItem*>& selected);
    void DoExportAll();
    void ModuleDownload();
    // The open dialog of the import; false when cancelled or no such file.
    bool SelectImportFile(std::string& fileName);
    // The workbook matched and read; false when there is nothing to show.
    bool ImportFile(const std::string& fileName, TNsrImport& result);
    // The result window's save: the last row of each document stored.
    int SaveImportedNsr(IItems* okItems);
    int ReimportExcel(const std::string& fileName, IItems* okItems, IExcelColumnInfoRecs* roles, IItems* errItems);
    int ExportImportErrors(IItems* errItems, IColumnInfos* columns);
    // The next step's function, after the view agreed to close ($8305).
    void NextStep(bool canClose);
    TNsrViewDialogs& Dialogs() { return dialogs_; }
    // The template of the staff import.
    std::string TemplatePath() const;
    // A chosen export name with the extension it must end in.
    static std::string WithExtension(const std::string& fileName, const std::string& ext);

    TNsrSearchInput& Search() { return search_; }
    const TNsrSearchLists& Lists() const { return lists_; }
    // The grid's columns: the layout with the user's column settings.
    IColumnInfos* Columns() const { return shown_.get(); }
    // The current page's records, in the order shown.
    const std::vector<IBusinessObject*>& PageRows() const { return rows_; }
    const TNsrTipBar& TipBar() const { return tip_; }
    const std::string& PageInfo() const { return pageInfo_; }
    const std::string& RecCount() const { return recCount_; }
    const std::string& ZRS() const { return zrs_; }
    const std::string& BYRZ() const { return byrz_; }
    const std::string& BYLZ() const { return bylz_; }
    bool ExportEnabled() const { return exportEnabled_; }
    bool EditEnabled() const { return editEnabled_; }
    bool ShowIncomeChecks() const { return showIncomeChecks_; }
    bool SearchOpen() const { return searchOpen_; }
    void ToggleSearch() { searchOpen_ = !searchOpen_; }
    std::string SearchCaption() const { return searchOpen_ ? "收折查询条件" : "展开查询条件"; }

    // The widget's part: the page changed (rows, labels), the columns changed.
    std::function<void()> OnPageShown, OnColumnsChanged;
    // The name cell and the double click open the person's editor.
    std::function<void(INsrItem*)> OnModify;

private:
    std::string DefaultNsrzt() const;
    IPtr<INsrItems> ListOf(const std::vector<INsrItem*>& records) const;
    TNsrPopEntry* Entry(const std::string& name);
    void ExportByKind(INsrItems* items, bool all);
    void DoExport(INsrItems* items);
    void DoExportForm(INsrItems* items, bool hall);
    // A save dialog in the work state's bracket; false when cancelled.
    bool SaveDialog(std::string& fileName, const std::string& title, const std::string& ext,
                    const std::string& filter) const;
    bool RefuseFileInUse(const std::string& fileName) const;
    void FillPage(bool sort);
    // The query of the search input; sameBothTabs: only the tab changed.
    bool Query(bool showProgress, bool sameBothTabs);
    std::string BothTabsKey() const;
    IPtr<IProgressView> Progress(bool show) const;

    IPtr<ITaxNsrManager> mgr_;
    TNsrViewHost host_;
    TNsrViewDialogs dialogs_ = TNsrViewDialogs::Missing();
    std::vector<TNsrPopEntry> importEntries_, exportEntries_, moreEntries_;
    IPtr<INsrItems> allTabs_;  // the query's matches on both tabs
    IPtr<INsrItems> query_;    // those of the current tab, paged
    IPtr<INsrItems> page_;  // a page ordered alone; else the rows shown are query_'s
    std::string bothTabsKey_;  // what allTabs_ was found for
    TNsrSearchInput search_;
    TNsrSearchLists lists_;
    TNsrTipBar tip_;
    IPtr<IColumnInfos> shown_;
    std::map<std::string, IPtr<IColumnInfos>> layouts_;  // each tab's layout as its file holds it
    std::set<std::string> yesNoProps_;  // columns shown as 是/否
    std::vector<IBusinessObject*> rows_;
    std::string layoutName_ = "NSRJCXXB_ZGJ";
    std::string pageInfo_ = "0/0", recCount_ = "共0条记录";
    std::string zrs_ = "0", byrz_ = "0", bylz_ = "0";
    bool foreign_ = false, started_ = false, searchOpen_ = false;
    bool exportEnabled_ = false, editEnabled_ = false, showIncomeChecks_ = false;
};

}  // namespace kv
