// The two insurance schedule views without their widgets: the health
// insurance and the tax-deferred pension schedules of the month, one line a
// person with the insurance total and the fill state of the policy rows,
// the totals, the sort, the import, the template download and the export.
// One logic serves both; TInsuranceKindTexts holds what differs. The
// managers are reached through TInsuranceSchedule.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "f_CommonIntf.h"
#include "f_Currency.h"
#include "f_ViewMessages.h"
#include "morvCommon.h"

namespace kv {

enum class TInsuranceKind { Health, Pension };

// What the health and the pension views say and use apart.
struct TInsuranceKindTexts {
    const char* FormName;      // "Tfrm_YKYJFuBFill_SYJKBX"
    const char* Title;         // the schedule, the head and the export
    const char* TotalLabel;    // "总商业健康保险费："
    const char* AmountCaption; // column 4
    int IdNumberWidth;         // column 3
    const char* NoSelection;   // "修改" without a selected row
    const char* EmptyExport;   // with the month "yyyy年MM月"
    const char* ImportTemplate;  // under the module's help folder
    const char* TemplateName;    // proposed for the download
    bool CapWarning;             // health: a total over 200.00 is told
};
const TInsuranceKindTexts& InsuranceKindTexts(TInsuranceKind kind);

// One person line of a schedule.
struct TInsurancePerson {
    std::string GH, XM, ZZLX, ZZHM;  // ZZLX: the document type's name
    Currency BXHJ;
    int State = 1;
};

// One insurance schedule manager as its view uses it; tests put their own in.
class TInsuranceSchedule {
public:
    virtual ~TInsuranceSchedule() = default;
    // carryForward: persons without policy rows get those of their latest
    // month of the last year, saved. 0 done.
    virtual int Init(const std::string& sdyf, bool carryForward) = 0;
    virtual IPtr<IErrorInfo> LastError() = 0;
    // The stored rows of persons without an insurance amount any more.
    virtual int InvalidCount() = 0;
    virtual int ClearZeroList() = 0;
    virtual std::vector<TInsurancePerson> Persons() = 0;
    // The persons with policy rows and the sum of their deductions.
    virtual int FilledPersons() = 0;
    virtual Currency DeductionTotal() = 0;
    // Reads a filled template; entries: the persons ready to save, kept
    // for SaveImported. 0 read, the report in LastError.
    virtual int Import(const std::string& fileName, int& entries) = 0;
    virtual int SaveImported() = 0;
    // Every policy row of every person, in list order. 0 done.
    virtual int Export(IExportInfo* info) = 0;
    // The manager's person entry at a line (for the editor).
    virtual IPtr<IInterface> Entry(int index) = 0;
};

using TInsuranceScheduleFactory = std::function<std::shared_ptr<TInsuranceSchedule>(TInsuranceKind)>;
std::shared_ptr<TInsuranceSchedule> NewInsuranceSchedule(TInsuranceKind kind);
// Tests set their own (empty: the managers' again).
void SetInsuranceScheduleFactory(TInsuranceScheduleFactory factory);

// The import steps the schedule views share: the file asked for, read by
// read(file, entries), the manager's report shown and, when the clerk
// chooses to go on, what was read saved ("导入失败" when that fails);
// true when it was saved.
bool ImportSchedule(const std::function<int(const std::string&, int&)>& read,
                    const std::function<IPtr<IErrorInfo>()>& lastError, const std::function<int()>& save);
// The same over a schedule with Import, LastError and SaveImported.
template <class Schedule>
bool ImportSchedule(Schedule& s) {
    return ImportSchedule([&s](const std::string& file, int& entries) { return s.Import(file, entries); },
                          [&s] { return s.LastError(); }, [&s] { return s.SaveImported(); });
}

// What the logic asks of its form.
class TInsuranceScheduleHost {
public:
    virtual ~TInsuranceScheduleHost() = default;
    // The editor on the person entry of a line (read-only when the month
    // is filed).
    virtual void OpenEditor(int line) = 0;
    // The export-option dialog; false when cancelled.
    virtual bool ChooseExport(const std::string& title, IPtr<IExportInfo>& info) = 0;
    // The main view refreshes its hints and the choosers (0x8999).
    virtual void NotifyMainView() = 0;
    virtual void RowsChanged() = 0;
};

class TInsuranceScheduleLogic {
public:
    static constexpr int kColumns = 7;
    static constexpr int kAmountColumn = 4;
    static constexpr int kOperationColumn = 6;
    static constexpr TColor kIncompleteColor = 0xCBECFC;
    static constexpr TColor kTextColor = 0x333333;

    TInsuranceScheduleLogic(TInsuranceKind kind, TInsuranceScheduleHost& host);

    const TInsuranceKindTexts& Texts() const { return texts_; }
    // The month of the declaration record and whether it may change.
    const std::string& Period() const { return period_; }
    bool Editable() const { return editable_; }
    std::string MonthTitle() const;

    void LoadData();
    int RowCount() const { return int(order_.size()); }
    std::string CellText(int row, int column) const;
    // $CBECFC for lines not filled or not agreeing, else clWhite.
    TColor RowColor(int row) const;
    std::string PersonsText() const;
    std::string TotalText() const;

    // A click on a header: a new column ascending, the same reversed.
    void SortBy(int column);
    int SortColumn() const { return sortColumn_; }
    bool SortAscending() const { return ascending_; }

    // "修改", the operation picture, a double click: row -1 when none is
    // focused.
    void Edit(int focusedRow, bool anySelected);
    void Import();
    void DownloadTemplate();
    void Export();
    // After a save of the editor or an import: the main view, then the lines.
    void AfterSave();
    // The line's index in the manager's list.
    int EntryIndex(int row) const { return row >= 0 && row < RowCount() ? order_[size_t(row)] : -1; }
    TInsuranceSchedule& Schedule() { return *schedule_; }

private:
    void Refresh();
    void ApplySort();

    TInsuranceKind kind_;
    const TInsuranceKindTexts& texts_;
    TInsuranceScheduleHost& host_;
    std::shared_ptr<TInsuranceSchedule> schedule_;
    std::string period_;
    bool editable_ = false;
    std::vector<TInsurancePerson> persons_;
    std::vector<int> order_;  // the lines' entries in sort order
    int filled_ = 0;
    Currency total_;
    int sortColumn_ = -1;
    bool ascending_ = true;
};

}  // namespace kv
