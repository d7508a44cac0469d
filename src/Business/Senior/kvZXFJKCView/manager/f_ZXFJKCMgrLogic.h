// What the deduction list "专项附加扣除信息采集" loads, shows and sends,
// without a window: the deduction year and the command bar's layout, the
// filter, the page over the person manager's list and its paging, the cells,
// and every command (add, edit, delete, export, submit, feedback, download,
// last year's records; the import's entries are its own). Every reload goes through one
// request the widget's timer answers, so requests before it fires cause one
// load.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "f_ARU_ZXFJKC_Intf.h"
#include "f_ZXFJKCImportHook.h"

namespace kv {

// The filter panel's inputs; States in the order 待报送, 待反馈, 报送成功,
// 报送失败, 已冻结.
struct TZXFJKCSearch {
    std::string GH, XM, ZZHM;
    bool States[5] = {true, true, true, true, true};
};

// A command bar button: shown, and its left edge when the layout moved it
// (-1: where the form put it).
struct TZXFJKCButton {
    bool Visible = true;
    int Left = -1;
};

// What the view asks beyond the person manager; each part can be replaced
// by a test.
struct TZXFJKCMgrHost {
    // The income month "yyyyMM" of the business calendar.
    std::function<std::string()> IncomeMonth;
    std::function<bool()> IsAutoFeedback;
    // The host-wide shared value "XTBB".
    std::function<std::string()> Edition;
    std::function<TDateTime()> Today;
    // The per-taxpayer editor (nil to add); true when it saved.
    std::function<bool(IARU_ZXFJKC_ZRRXXItem* item, const std::string& year)> EditPerson;
    // The export style chooser: 0 标准样式, 1 列表样式, 2 办税大厅样式; false cancelled.
    std::function<bool(int& style)> ExportStyle;
    // "下载更新---指定人员"; true when it downloaded.
    std::function<bool()> DownloadOne;
    // The annual-confirmation notice; true when it migrated.
    std::function<bool(const std::string& year)> AnnualTips;

    static TZXFJKCMgrHost Default();
};

class TZXFJKCMgrLogic {
public:
    static constexpr int kMaxPageSize = 10000;
    static constexpr int kDefaultPageSize = 1000;
    static constexpr int kDeleteProgressAbove = 500;

    TZXFJKCMgrLogic(IPtr<IARU_ZXFJKC_ZrrXXManager> manager, TZXFJKCMgrHost host);

    // Before the view shows: the year, the buttons' layout and the columns.
    void InitForm();
    const std::string& Year() const { return year_; }
    // By the form's names: btnAdd, btnImport, btn_Delete, btnBS, btn_HQFK,
    // btnDownLoad, btnQRSNSJ.
    TZXFJKCButton Button(const std::string& name) const;

    // A reload asked (form show, 查询, the import's message, the end of a
    // command); the widget's timer answers it with TimerFired.
    void RequestReload();
    bool ReloadPending() const { return reloadPending_; }
    // The timer's run: the annual confirmation once, then the load.
    void TimerFired();
    int Loads() const { return loads_; }
    void FormShown() { ndqrOffered_ = false; }

    TZXFJKCSearch& Search() { return search_; }
    void ResetSearch();
    // "全部" clicked: every state box follows it.
    void CheckAll(bool checked);
    // Whether "全部" is checked by the state boxes.
    bool AllChecked() const;

    // The page; back to page 1 or sorted by the remembered column when asked.
    void ShowGridData(bool resetPage, bool sort);
    void PriorPage();
    void NextPage();
    // The page-size box typed: the text it keeps.
    std::string PageSizeTyped(const std::string& text);
    // The page-size box left.
    void PageSizeLeft(const std::string& text);
    // A header click sorts the page.
    void Sort(const std::string& field, bool ascending);

    const std::vector<IARU_ZXFJKC_ZRRXXItem*>& PageRows() const { return rows_; }
    const std::string& PageLabel() const { return pageLabel_; }
    const std::string& CountLabel() const { return countLabel_; }
    const std::string& PageSizeText() const { return pageSizeText_; }
    int PageSize() const;

    // The cell of a person under a column's field name.
    std::string CellText(IARU_ZXFJKC_ZRRXXItem* item, const std::string& field) const;
    // As $BBGGRR.
    int32_t CellColor(IARU_ZXFJKC_ZRRXXItem* item, const std::string& field) const;
    // A failed person's status cell answers a click.
    bool IsStatusLink(IARU_ZXFJKC_ZRRXXItem* item, const std::string& field) const;
    void ClickCell(IARU_ZXFJKC_ZRRXXItem* item, const std::string& field);

    // ---- commands; selected: the grid's checked records in grid order
    void Add();
    void Edit(IARU_ZXFJKC_ZRRXXItem* item);
    void Delete(const std::vector<IARU_ZXFJKC_ZRRXXItem*>& selected);
    // all: every loaded person, else the selected ones.
    void Export(bool all, const std::vector<IARU_ZXFJKC_ZRRXXItem*>& selected);
    // Every loaded person's workbook in the standard style written into the
    // folder, without questions; false with nothing loaded or on failure.
    bool ExportStandardTo(const std::string& folder);
    void Submit(const std::vector<IARU_ZXFJKC_ZRRXXItem*>& selected);
    void Feedback(const std::vector<IARU_ZXFJKC_ZRRXXItem*>& selected);
    void DownloadAll();
    void DownloadOne();
    void MigrateLastYear();
    // The "导入" button's entries, and one of them run by its key for the
    // view's window (the one the import tells); false for an unknown key.
    const std::vector<TZXFJKCImportEntry>& ImportEntries() const { return ZXFJKCImportEntries(); }
    bool Import(const std::string& key, intptr_t view);

    // The loaded list (all pages' persons are reached through the paging).
    IPtr<IARU_ZXFJKC_ZRRXXItems> Loaded() const;

    // The widget's part: the page changed; start the reload timer.
    std::function<void()> OnPageShown, OnReloadRequested;

private:
    void DoNDQR();
    void LoadData();
    void BuildQuery();
    IPtr<IARU_ZXFJKC_ZRRXXItems> ListOf(const std::vector<IARU_ZXFJKC_ZRRXXItem*>& records) const;
    // Every person of the loaded list, all pages.
    IPtr<IARU_ZXFJKC_ZRRXXItems> AllLoaded() const;
    bool ExportTarget(int style, std::string& target) const;
    void UpdateFeedbackButton();
    std::string Today(const char* format) const;
    void SortPage(std::vector<IPtr<IARU_ZXFJKC_ZRRXXItem>>& rows);

    IPtr<IARU_ZXFJKC_ZrrXXManager> mgr_;
    TZXFJKCMgrHost host_;
    IPtr<IARU_ZXFJKC_ZRRXXQueryCondition> query_;
    IPtr<IARU_ZXFJKC_ZRRXXItems> loaded_;
    std::vector<IPtr<IARU_ZXFJKC_ZRRXXItem>> held_;  // holds the rows shown
    std::vector<IARU_ZXFJKC_ZRRXXItem*> rows_;
    // The texts of the column keysField_ of the page's rows keyRows_ as
    // loaded (held, so that no other row takes the place of one).
    std::string keysField_;
    std::vector<IPtr<IARU_ZXFJKC_ZRRXXItem>> keyRows_;
    std::vector<std::string> keys_;
    TZXFJKCSearch search_;
    std::string year_;
    std::string sortField_;
    bool sortAscending_ = true;
    std::string pageLabel_ = "0/0", countLabel_ = "共0条记录", pageSizeText_;
    bool reloadPending_ = false, ndqrOffered_ = false, autoFeedback_ = true;
    bool importShown_ = false, feedbackShown_ = true;
    int loads_ = 0;
};

// "CurrYear=<year>" to the manager's migration, its result shown; the
// command and the annual-confirmation notice share it.
void MigrateZXFJKCLastYear(IARU_ZXFJKC_ZrrXXManager* manager, const std::string& year);

}  // namespace kv
