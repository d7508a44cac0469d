// What the relief schedule views of every return share without their
// widgets: the search, the totals and what the view asks of its form; the
// summaries' cells, totals and sort; the query condition; the import of
// relief lines up to their save, and the deletion of summaries no income
// row backs any longer. The templates take a return's relief manager and
// lists (the relief-schedule bases of every return).
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "f_BusinessIntf.h"
#include "f_CommonIntf.h"
#include "f_Currency.h"
#include "f_DKDJPublics.h"
#include "f_DeclareViewPublic.h"
#include "f_SysUtils.h"
#include "f_TextSet.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

namespace kv {

struct TReliefSearch {
    std::string GH, XM, ZZHM;
    int State = 0;  // 0 全部, 1 未填写, 2 已填写, 3 填写不完整
};

struct TReliefTotals {
    int Persons = 0;
    Currency Amount;
};

// What the logic asks of its form.
class TReliefViewHost {
public:
    virtual ~TReliefViewHost() = default;
    // The grid shows the logic's rows again.
    virtual void RowsChanged() = 0;
    // The kit's export options (false: cancelled).
    virtual bool ChooseExport(IPtr<IExportInfo>& info) = 0;
    // The window that opened the view (the main window); nothing for none.
    virtual void SendToCaller(uint32_t message, intptr_t wparam) = 0;
    virtual void PostToCaller(uint32_t message, intptr_t wparam) = 0;
    virtual void CloseView() = 0;
};

// The summaries' columns of every relief grid.
struct TReliefGrid {
    static constexpr int Columns = 8, AmountColumn = 5, StateColumn = 6, OperationColumn = 7;
};
constexpr const char* kReliefInvalidCleared = "减免附表本月存在无效数据，已经自动清除。";

// "yyyy年MM月" of the period.
std::string ReliefMonthTitle(const std::string& sdyf);
// The person's columns 0 to 4 of every relief grid (工号, 姓名, 证件类型,
// 证件号码, 所得项目).
std::string ReliefPersonCell(INsrItem* person, const std::string& sdxm, int column);
// "<agent>_<month>_<kind>", the export's proposed file name.
std::string ReliefExportName(const std::string& kind, const std::string& monthTitle);
// An amount as the grids show it (two decimals, thousands marked).
std::string FormatReliefAmount(const Currency& amount);
// A text as it sorts: ASCII letters lower-case.
std::string LowerReliefKey(std::string text);
// The import's result file, a temporary one of the module, goes once shown.
void RemoveReliefResultFile(IErrorInfo* report);

template <class Manager>
std::string ReliefErrorText(Manager& manager) {
    IPtr<IErrorInfo> e = manager.GetLastError();
    return e ? e->GetErrorMsg() : std::string();
}

// A summary's cell: the person, the amount, the fill state and the
// operation ("查看" once filed or filled in, else "填写").
template <class Summary>
std::string ReliefSummaryCell(Summary& s, int column, bool declared) {
    if (column < TReliefGrid::AmountColumn) return ReliefPersonCell(s.GetNsr().get(), s.GetSDXM(), column);
    switch (column) {
        case TReliefGrid::AmountColumn: return FormatReliefAmount(s.GetJMJE());
        case TReliefGrid::StateColumn: return GetFillStateName(s.GetTXZT());
        case TReliefGrid::OperationColumn: return declared || s.GetTXZT() == 2 ? "查看" : "填写";
        default: return "";
    }
}

// Over a whole list: a person counts once, a summary not filled in adds nothing.
template <class Summarys>
TReliefTotals CountReliefSummaries(Summarys* list) {
    TReliefTotals t;
    const int n = list ? list->GetCount() : 0;
    TTextSet persons{size_t(n)};
    for (int i = 0; i < n; ++i) {
        auto s = list->GetSummary(i);
        if (!s || s->GetTXZT() == 1) continue;
        persons.Insert(s->GetNSRID());
        t.Amount += s->GetJMJE();
    }
    t.Persons = int(persons.Count());
    return t;
}

// Puts items[order[k]] at k of the list the items were read from: entries
// are exchanged where the list can, so that what it keeps beside each
// entry goes with it; any other list is emptied and filled again.
template <class List, class Item>
void PutReliefRowsInOrder(List& list, const std::vector<IPtr<Item>>& items, const std::vector<size_t>& order) {
    if constexpr (requires { list.Exchange(0, 0); }) {
        std::vector<size_t> at(order.size()), where(order.size());
        for (size_t i = 0; i < order.size(); ++i) at[i] = where[i] = i;
        for (size_t k = 0; k < order.size(); ++k) {
            const size_t from = where[order[k]];
            if (from == k) continue;
            list.Exchange(int(k), int(from));
            std::swap(at[k], at[from]);
            where[at[k]] = k;
            where[at[from]] = from;
        }
    } else {
        list.Clear();
        for (size_t i : order) list.Add(items[i].get());
    }
}

// Reorders the list itself, so an editor steps through the rows in the
// order the clerk sees them: by amount (amount(item)), or by the texts
// (text(item)) without regard to case; stable.
template <class List, class Get, class Amount, class Text>
void SortReliefRows(List& list, Get get, bool byAmount, bool ascending, Amount amount, Text text) {
    using Item = std::remove_reference_t<decltype(*get(0))>;
    std::vector<IPtr<Item>> items;
    items.reserve(size_t(list.GetCount()));
    for (int i = 0; i < list.GetCount(); ++i) items.push_back(get(i));
    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (byAmount) {
        std::vector<Currency> amounts;
        amounts.reserve(items.size());
        for (auto& i : items) amounts.push_back(amount(*i));
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return ascending ? amounts[a] < amounts[b] : amounts[b] < amounts[a];
        });
    } else {
        std::vector<std::string> keys;
        keys.reserve(items.size());
        for (auto& i : items) keys.push_back(LowerReliefKey(text(*i)));
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return ascending ? keys[a] < keys[b] : keys[b] < keys[a]; });
    }
    PutReliefRowsInOrder(list, items, order);
}

// A summaries' list reordered by a grid column: by amount as the list
// orders itself, by the column's text (text(summary)) as SortReliefRows.
template <class Summarys, class Text>
void SortReliefSummaries(Summarys& list, int column, bool ascending, Text text) {
    if (column == TReliefGrid::AmountColumn) return list.SortByAmount(ascending);
    SortReliefRows(
        list, [&list](int i) { return list.GetSummary(i); }, false, ascending,
        [](auto& s) { return s.GetJMJE(); }, text);
}

template <class Condition>
void SetReliefCondition(Condition& c, const std::string& sdyf, int jmfs, const TReliefSearch& search) {
    c.SetSDYF(sdyf);
    c.SetJMFS(jmfs);
    c.SetTXZT(search.State);
    c.SetGH(Trim(search.GH));
    c.SetXM(Trim(search.XM));
    c.SetZZHM(Trim(search.ZZHM));
}

// Deletes the summaries no income row backs; false (told) when that failed.
template <class Manager, class Summarys>
bool DeleteInvalidReliefSummaries(Manager& manager, Summarys* invalid) {
    if (!invalid || invalid->GetCount() == 0) return true;
    if (manager.SaveObjects(invalid, "SAVETYPE=DELETE;", nullptr) != 0) {
        ShowErrorInfo("清除失败", manager.GetLastError().get(), "关闭");
        return false;
    }
    GetUIService()->ShowInfo(kReliefInvalidCleared);
    invalid->Clear();
    return true;
}

// "导入文件": a workbook chosen, its lines imported into a copy of the
// shown list, the result shown ("继续导入;取消") and, on 继续导入, saved
// with the manager's notices ("保存;关闭") or "导入成功". True once saved;
// the caller reloads.
template <class Manager, class Summarys>
bool ImportReliefLines(Manager& manager, Summarys* shown) {
    IPtr<IUIService> ui = GetUIService();
    std::string file;
    if (!ui->OpenFileDialog(file, "打开", "导入文件（*.xls;*.xlsx）|*.xls;*.xlsx")) return false;
    IPtr<Summarys> list = manager.NewJMSummarys();
    list->Assign(shown);
    if (manager.ImportJMFromFile(file, list, ui->GetProgressView().get()) == -1) {
        ui->ShowInfo(ReliefErrorText(manager));
        return false;
    }
    IPtr<IErrorInfo> report = manager.GetLastError();
    if (!list || list->GetCount() == 0) {
        ShowErrorInfo("导入结果", report.get(), "关闭");
        return false;
    }
    int answer = 0;
    if (report && report->GetErrorCode() == 2) {
        answer = ui->GetResultDialog()->ShowFile(report->GetErrorMsg(), "继续导入;取消", "结果");
        RemoveReliefResultFile(report.get());
    } else {
        answer = ui->GetResultDialog()->ShowText(report ? report->GetErrorMsg() : "", "继续导入;取消", "结果");
    }
    if (answer != 1) return false;
    if (manager.SaveObjects(list.get(), "SAVETYPE=UPDATE;", ui->GetProgressView().get()) != 0) {
        ui->ShowInfo("导入失败");
        return false;
    }
    const std::string notices = ReliefErrorText(manager);
    if (!notices.empty()) ui->ShowResultText(notices, "保存;关闭", "结果");
    else ui->ShowInfo("导入成功");
    return true;
}

// An export's outcome: "导出成功。", the manager's error in "导出结果", or "导出失败。".
void ShowReliefExportOutcome(bool done, IErrorInfo* error);

}  // namespace kv
