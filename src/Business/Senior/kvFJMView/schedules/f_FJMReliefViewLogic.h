// The relief schedule view of the non-residents' return without its
// widgets: the month's relief summaries in two tabs (tax reductions and,
// after 2019, exempt income) and the treaty records in a third, their
// totals, search, sort and fill states, the import of relief lines, the
// template, the export of the schedule and of the treaty report, and the
// step on to the filing. A declared month is only shown.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "f_ARU_FJM_ScheduleIntf.h"
#include "f_Currency.h"
#include "f_ReliefScheduleLogic.h"
#include "f_ViewMessages.h"
#include "morvCommon.h"

namespace kv {

enum class TReliefMode { Reductions = 0, Exemptions = 1, Treaties = 2 };

using TFJMReliefViewHost = TReliefViewHost;

class TFJMReliefViewLogic {
public:
    static constexpr int kReliefColumns = TReliefGrid::Columns, kReliefAmountColumn = TReliefGrid::AmountColumn,
                         kReliefOperationColumn = TReliefGrid::OperationColumn;
    static constexpr int kTreatyColumns = 10, kTreatyAmountColumn = 8;
    static constexpr TColor kOperationColor = 0xF48542;

    explicit TFJMReliefViewLogic(TFJMReliefViewHost& host);

    const std::string& Period() const { return sdyf_; }
    std::string MonthTitle() const;
    bool Declared() const { return declared_; }
    bool ExemptionsOffered() const { return exemptionsOffered_; }
    TReliefMode Mode() const { return mode_; }
    // 导入 is offered on the relief tabs of a month not declared.
    bool ImportEnabled() const { return !declared_ && mode_ != TReliefMode::Treaties; }

    // The deferred start: the month read again, the totals, the first tab.
    void Start();
    // A tab chosen: its list loaded (a failure is logged and keeps the rows).
    bool SelectMode(TReliefMode mode);
    void Search(const TReliefSearch& search);
    // A left click on a header column: ascending, the same column again descending.
    void SortBy(int column);
    int SortColumn() const { return sortColumn_[size_t(mode_)]; }
    bool SortAscending() const { return ascending_[size_t(mode_)]; }

    int RowCount() const;
    int ColumnCount() const { return mode_ == TReliefMode::Treaties ? kTreatyColumns : kReliefColumns; }
    std::string AmountCaption() const { return mode_ == TReliefMode::Exemptions ? "免税收入" : "减免税额"; }
    std::string Cell(int row, int column) const;
    // The text colour of a cell ($00BBGGRR), 0 for the grid's own.
    TColor CellColor(int row, int column) const;

    // The summary list the editor steps through (in the order shown) and
    // the row's index in it.
    IARU_FJM_JMSummarys* Summarys() const { return summarys_.get(); }
    int SummaryIndex(int row) const;
    IPtr<IARU_FJM_SSXDItem> TreatyAt(int row) const;
    // After an editor saved: the totals again.
    void Recount();
    TReliefTotals Totals(TReliefMode mode) const { return totals_[size_t(mode)]; }
    // "填写人数：n 人", the amount's caption and text of the active tab.
    std::string PersonsText() const;
    std::string AmountLabel() const;
    std::string AmountText() const;

    void Import();
    void DownloadTemplate();
    void ExportSchedule();
    void ExportTreatyReport();
    // "下一步，申报表报送": the main window goes to the filing, the view closes.
    void NextStep();
    // The view goes: the main window refreshes its schedule hint.
    void Destroyed();

private:
    void SetCondition(int jmfs, IARU_FJM_JMQueryCondition& condition) const {
        SetReliefCondition(condition, sdyf_, jmfs, search_);
    }
    int LoadList(TReliefMode mode);
    void ClearInvalidRows();
    void ApplySort();
    std::string TreatyCell(IARU_FJM_SSXDItem& t, int column) const;

    TFJMReliefViewHost& host_;
    IPtr<IARU_FJM_JMXXManager> manager_;
    std::string sdyf_;
    bool declared_ = false, exemptionsOffered_ = false, treatiesLoaded_ = false;
    TReliefMode mode_ = TReliefMode::Reductions;
    TReliefSearch search_;
    IPtr<IARU_FJM_JMQueryCondition> condition_;
    IPtr<IARU_FJM_JMSummarys> summarys_;
    IPtr<IARU_FJM_SSXDItems> treaties_;
    std::array<int, 3> sortColumn_{-1, -1, -1};
    std::array<bool, 3> ascending_{true, true, true};
    std::array<TReliefTotals, 3> totals_;
};

}  // namespace kv
