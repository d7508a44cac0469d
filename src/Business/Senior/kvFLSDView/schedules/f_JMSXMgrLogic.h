// The relief schedule view of the classified-income return without its
// widgets: the month's relief summaries in the tabs of tax reductions and,
// where the settings offer it, exempt income; their totals, search, sort
// and fill states, the import of relief lines, the template, the export
// and the step on to the sending of the return. A declared month is only
// shown.
#pragma once

#include <array>
#include <string>

#include "f_ARU_FLSD_JMXXIntf.h"
#include "f_CommonIntf.h"
#include "f_Currency.h"
#include "f_ReliefScheduleLogic.h"
#include "morvCommon.h"

namespace kv {

// The tab, the summaries' JMFS.
enum class TJMSXMode { Reductions = 0, Exemptions = 1 };

using TJMSXSearch = TReliefSearch;
using TJMSXTotals = TReliefTotals;
using TJMSXMgrHost = TReliefViewHost;

class TJMSXMgrLogic {
public:
    static constexpr int kColumns = TReliefGrid::Columns, kAmountColumn = TReliefGrid::AmountColumn,
                         kStateColumn = TReliefGrid::StateColumn, kOperationColumn = TReliefGrid::OperationColumn;
    static constexpr TColor kOperationColor = 16024898;
    static constexpr const char* kTemplate = "zy/分类所得减免事项附表导入模板.xlsx";

    // manager nil: the module's relief manager.
    explicit TJMSXMgrLogic(TJMSXMgrHost& host, IPtr<IARU_FLSD_JMXXManager> manager = nullptr);

    const std::string& Period() const { return sdyf_; }
    std::string MonthTitle() const;
    bool Declared() const { return declared_; }
    // The tab strip is shown only while the settings offer exempt income.
    bool TabsShown() const { return tabsShown_; }
    TJMSXMode Mode() const { return mode_; }
    bool Changed() const { return changed_; }
    IARU_FLSD_JMXXManager& Manager() const { return *manager_; }

    // The deferred first load: the month read again, the totals, the tab.
    void Start();
    // A tab chosen: its list loaded; false (rows kept) when that failed.
    bool SelectMode(TJMSXMode mode);
    // "查询" with the search fields.
    void Search(const TJMSXSearch& search);
    // A header click: ascending, the same column again descending.
    void SortBy(int column);
    int SortColumn() const { return sortColumn_; }
    bool SortAscending() const { return ascending_; }

    int RowCount() const;
    std::string AmountCaption() const { return mode_ == TJMSXMode::Exemptions ? "免税收入" : "减免税额"; }
    std::string Cell(int row, int column) const;
    // $00BBGGRR text colour of a cell, 0 for the grid's own.
    TColor CellColor(int row, int column) const;
    // The shown list, in the order shown: the editor steps through it.
    IARU_FLSD_JMSummarys* Summarys() const { return summarys_.get(); }
    IPtr<IARU_FLSD_JMSummary> SummaryAt(int row) const;

    // Over the manager's whole lists, not the rows shown.
    void Recount();
    TJMSXTotals Totals(TJMSXMode mode) const { return totals_[size_t(mode)]; }
    // An editor saved: the totals again, and the main window is told on close.
    void EditorSaved();

    void Import();
    void DownloadTemplate();
    void Export();
    // "下一步，申报表报送": the main window goes to the sending, the view closes.
    void NextStep();
    // The view goes: the main window refreshes after a save.
    void Destroyed();

private:
    void SetCondition(TJMSXMode mode, IARU_FLSD_JMQueryCondition& condition) const {
        SetReliefCondition(condition, sdyf_, int(mode), search_);
    }
    // Removes the stored lines no income row backs; false when that failed.
    bool ClearInvalidItems();
    int LoadList(TJMSXMode mode);
    void ApplySort();
    std::string ErrorText() const { return ReliefErrorText(*manager_); }

    TJMSXMgrHost& host_;
    IPtr<IARU_FLSD_JMXXManager> manager_;
    std::string sdyf_;
    bool declared_ = false, tabsShown_ = false, changed_ = false;
    TJMSXMode mode_ = TJMSXMode::Reductions;
    TJMSXSearch search_;
    IPtr<IARU_FLSD_JMQueryCondition> condition_;
    IPtr<IARU_FLSD_JMSummarys> summarys_;
    int sortColumn_ = -1;
    bool ascending_ = true;
    std::array<TJMSXTotals, 2> totals_;
};

}  // namespace kv
