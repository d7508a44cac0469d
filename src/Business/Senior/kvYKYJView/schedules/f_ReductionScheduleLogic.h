// The reduction schedule view without its widgets: the month's tax
// reductions and exempt income per person and income item in two tabs, the
// persons and amounts of the filled rows, the search, the sort, the edit
// with its navigation, the template download, the import and the export.
// The manager is reached through TReductionSchedule.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "f_CommonIntf.h"
#include "f_Currency.h"
#include "morvCommon.h"

namespace kv {

// The two kinds of the schedule, as the manager's JMFS.
enum class TReductionTab { Reductions = 0, Exemptions = 1 };

// One summary of the schedule as the grid shows it.
struct TReductionLine {
    bool HasPerson = false;
    std::string NSRID, GH, XM, ZZLX, ZZHM;  // ZZLX: the document type's name
    std::string SDXM;                        // the income item's name
    Currency JMJE;
    int State = 1;
};

// The reduction schedule manager as the view uses it; tests put their own in.
class TReductionSchedule {
public:
    virtual ~TReductionSchedule() = default;
    virtual int Init(const std::string& sdyf) = 0;
    virtual IPtr<IErrorInfo> LastError() = 0;
    virtual int InvalidCount() = 0;
    virtual int ClearZeroList() = 0;
    // The manager's full list of a kind, in its order.
    virtual std::vector<TReductionLine> Lines(TReductionTab tab) = 0;
    virtual IPtr<IInterface> Summary(TReductionTab tab, int index) = 0;
    // The exempt-income tab is offered (the months after 2019).
    virtual bool ExemptionsEnabled() = 0;
    virtual std::string AgentName() = 0;
    virtual int ExportTemplate(const std::string& fileName) = 0;
    virtual int Import(const std::string& fileName, int& entries) = 0;
    virtual int SaveImported() = 0;
    virtual int Export(IExportInfo* info) = 0;
};

using TReductionScheduleFactory = std::function<std::shared_ptr<TReductionSchedule>()>;
std::shared_ptr<TReductionSchedule> NewReductionSchedule();
void SetReductionScheduleFactory(TReductionScheduleFactory factory);

// What the logic asks of its form.
class TReductionScheduleHost {
public:
    virtual ~TReductionScheduleHost() = default;
    // The detail editor on a line of a tab.
    virtual void OpenEditor(TReductionTab tab, int line) = 0;
    virtual bool ChooseExport(IPtr<IExportInfo>& info) = 0;
    virtual void NotifyMainView() = 0;
    virtual void RowsChanged() = 0;
};

struct TReductionFilter {
    std::string GH, XM, ZZHM;
    std::string State = "全部";
};

class TReductionScheduleLogic {
public:
    static constexpr int kColumns = 8;
    static constexpr int kAmountColumn = 5;
    static constexpr int kOperationColumn = 7;
    static constexpr TColor kIncompleteColor = 0xCBECFC;

    explicit TReductionScheduleLogic(TReductionScheduleHost& host);

    const std::string& Period() const { return sdyf_; }
    bool Editable() const { return editable_; }
    std::string MonthTitle() const;
    bool TabsShown() const { return schedule_->ExemptionsEnabled(); }
    TReductionTab Tab() const { return tab_; }
    void SetTab(TReductionTab tab) { tab_ = tab; }

    void LoadData();
    int RowCount(TReductionTab tab) const { return int(Shown(tab).size()); }
    std::string CellText(TReductionTab tab, int row, int column) const;
    TColor RowColor(TReductionTab tab, int row) const;
    int Persons(TReductionTab tab) const { return totals_[size_t(tab)].Persons; }
    Currency Amount(TReductionTab tab) const { return totals_[size_t(tab)].Amount; }

    // "查询" on the active tab, "重置" on both.
    void Search(const TReductionFilter& filter);
    void Reset();
    void SortBy(TReductionTab tab, int column);

    // "修改", the icon, a double click: row -1 when none is focused.
    void Edit(int focusedRow, bool anySelected);
    // After a save in the editor: the main view, the lines, the totals of the rows shown.
    void AfterSave();
    // The manager's summary of a shown line.
    IPtr<IInterface> SummaryOf(TReductionTab tab, int row) const;

    void DownloadTemplate();
    void Import();
    void Export();

private:
    struct TTotals {
        int Persons = 0;
        Currency Amount;
    };
    const std::vector<int>& Shown(TReductionTab tab) const { return shown_[size_t(tab)]; }
    const TReductionLine* LineOf(TReductionTab tab, int row) const;
    void ReadLines();
    void Recount();
    void ApplySort(TReductionTab tab);

    TReductionScheduleHost& host_;
    std::shared_ptr<TReductionSchedule> schedule_;
    std::string sdyf_;
    bool editable_ = false;
    TReductionTab tab_ = TReductionTab::Reductions;
    std::array<std::vector<TReductionLine>, 2> lines_;
    std::array<std::vector<int>, 2> shown_;  // the lines shown, by index into lines_
    std::array<TTotals, 2> totals_;
    std::array<int, 2> sortColumn_{-1, -1};
    std::array<bool, 2> ascending_{true, true};
};

}  // namespace kv
