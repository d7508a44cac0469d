#include "f_FJMReliefViewLogic.h"

#include <algorithm>
#include <filesystem>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_FJMMainLogic.h"
#include "f_FJMPublic.h"
#include "f_FJMTreatyReport.h"
#include "f_FJMViewServices.h"
#include "f_FileNames.h"
#include "f_SubAppInfoIntf.h"
#include "f_SysConfigIntf.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kInUse = "文件正在被使用，请先关闭该文件，再进行本操作。";
constexpr TColor kColorOfGrid = 0;

bool HasExtension(const std::string& file, const char* ext) {
    return LowerReliefKey(std::filesystem::path(file).extension().string()) == ext;
}

bool InUse(const std::string& file) {
    if (!GetBaseFuncs()->IsFileInUse(file)) return false;
    GetUIService()->ShowInfo("\"" + std::filesystem::path(file).filename().string() + "\"" + kInUse);
    return true;
}

}  // namespace

TFJMReliefViewLogic::TFJMReliefViewLogic(TFJMReliefViewHost& host) : host_(host), manager_(GetJMXXManager()) {
    if (!manager_) throw Exception("取不到减免信息管理。");
    TFJMViewServices& services = FJMViewServices();
    sdyf_ = services.IncomeMonth();
    declared_ = services.IsDeclared();
    exemptionsOffered_ = GetGlobalSysConfig()->GetMSEnabled();
    condition_ = manager_->NewQueryCondition();
    summarys_ = manager_->NewJMSummarys();
    treaties_ = manager_->NewSSXDItems();
    mode_ = exemptionsOffered_ ? TReliefMode::Exemptions : TReliefMode::Reductions;
}

std::string TFJMReliefViewLogic::MonthTitle() const { return ReliefMonthTitle(sdyf_); }

void TFJMReliefViewLogic::Start() {
    TLogScope trace("TfrmFJMJMSXMgr.tmrInitTimer");
    if (manager_->Init(sdyf_, "FORCEUPDATE") != 0) LogDebug("获取减免事项失败：" + ReliefErrorText(*manager_));
    Recount();
    const bool exempt = manager_->GetMSSummarys()->GetCount() > 0, reduce = manager_->GetJSSummarys()->GetCount() > 0,
               treaty = manager_->GetSSXDItems()->GetCount() > 0;
    TReliefMode first = exemptionsOffered_ ? TReliefMode::Exemptions : TReliefMode::Reductions;
    if (exemptionsOffered_ && exempt) first = TReliefMode::Exemptions;
    else if (reduce) first = TReliefMode::Reductions;
    else if (treaty) first = TReliefMode::Treaties;
    SelectMode(first);
}

// A filed month keeps the rows it was filed with: its invalid rows stay.
void TFJMReliefViewLogic::ClearInvalidRows() {
    if (declared_) return;
    if (manager_->GetZeroJMSummarys()->GetCount() + manager_->GetZeroSSXDItems()->GetCount() <= 0) return;
    if (manager_->ClearZeroList() != 0) {
        GetUIService()->ShowInfo(ReliefErrorText(*manager_));
        return;
    }
    GetUIService()->ShowInfo(kReliefInvalidCleared);
}

int TFJMReliefViewLogic::LoadList(TReliefMode mode) {
    SetCondition(int(mode), *condition_);
    ClearInvalidRows();
    if (mode == TReliefMode::Treaties) {
        if (manager_->LoadSSXDObjects(condition_.get(), treaties_.get(), nullptr) == -1) {
            LogDebug("获取税收协定事项失败：" + ReliefErrorText(*manager_));
            return -1;
        }
        treatiesLoaded_ = true;
        return 0;
    }
    if (manager_->LoadObjects(condition_.get(), summarys_.get(), nullptr) == -1) {
        LogDebug("获取减免事项失败：" + ReliefErrorText(*manager_));
        return -1;
    }
    return 0;
}

bool TFJMReliefViewLogic::SelectMode(TReliefMode mode) {
    if (mode == TReliefMode::Exemptions && !exemptionsOffered_) return false;
    if (LoadList(mode) != 0) return false;
    mode_ = mode;
    ApplySort();
    Recount();
    host_.RowsChanged();
    return true;
}

void TFJMReliefViewLogic::Search(const TReliefSearch& search) {
    search_ = search;
    SelectMode(mode_);
}

void TFJMReliefViewLogic::SortBy(int column) {
    if (column < 0 || column >= ColumnCount()) return;
    const size_t m = size_t(mode_);
    ascending_[m] = column == sortColumn_[m] ? !ascending_[m] : true;
    sortColumn_[m] = column;
    ApplySort();
    host_.RowsChanged();
}

// Sorts the shown list itself, so the editor steps through the rows in the
// order the clerk sees them.
void TFJMReliefViewLogic::ApplySort() {
    const size_t m = size_t(mode_);
    const int column = sortColumn_[m];
    if (column < 0) return;
    const bool up = ascending_[m];
    if (mode_ == TReliefMode::Treaties)
        SortReliefRows(
            *treaties_, [this](int i) { return treaties_->GetItem(i); }, column == kTreatyAmountColumn, up,
            [](IARU_FJM_SSXDItem& t) { return t.GetJMSE(); },
            [this, column](IARU_FJM_SSXDItem& t) { return TreatyCell(t, column); });
    else
        SortReliefSummaries(*summarys_, column, up,
                            [this, column](IARU_FJM_JMSummary& s) { return ReliefSummaryCell(s, column, declared_); });
}

std::string TFJMReliefViewLogic::TreatyCell(IARU_FJM_SSXDItem& t, int column) const {
    if (column < 5) return ReliefPersonCell(t.GetNsr().get(), t.GetSDXM(), column);
    switch (column) {
        case 5: return GetJMXXCodeDict()->GetXDNRMCByDM(t.GetXDNR());
        case 6: {
            const std::string country = t.GetJMG_DQ().empty() ? t.GetXDGJDM() : t.GetJMG_DQ();
            return GetGJDQCodeDict()->GetNameByCode(country).Text();
        }
        case 7: return t.GetSSXDMCJTK();
        case 8: return FormatReliefAmount(t.GetJMSE());
        case 9: return GetFillStateName(t.GetTXZT());
        default: return "";
    }
}

std::string TFJMReliefViewLogic::Cell(int row, int column) const {
    if (row < 0 || row >= RowCount()) return "";
    if (mode_ == TReliefMode::Treaties) {
        IPtr<IARU_FJM_SSXDItem> t = treaties_->GetItem(row);
        return t ? TreatyCell(*t, column) : "";
    }
    IPtr<IARU_FJM_JMSummary> s = summarys_->GetSummary(row);
    return s ? ReliefSummaryCell(*s, column, declared_) : "";
}

TColor TFJMReliefViewLogic::CellColor(int row, int column) const {
    if (mode_ == TReliefMode::Treaties) return column == 9 ? GetFillStateColor(Cell(row, column)) : kColorOfGrid;
    if (column == kReliefOperationColumn) return kOperationColor;
    if (column == 6) return GetFillStateColor(Cell(row, column));
    return kColorOfGrid;
}

int TFJMReliefViewLogic::RowCount() const {
    return mode_ == TReliefMode::Treaties ? treaties_->GetCount() : summarys_->GetCount();
}

int TFJMReliefViewLogic::SummaryIndex(int row) const {
    return mode_ != TReliefMode::Treaties && row >= 0 && row < RowCount() ? row : -1;
}

IPtr<IARU_FJM_SSXDItem> TFJMReliefViewLogic::TreatyAt(int row) const {
    return mode_ == TReliefMode::Treaties && row >= 0 && row < RowCount() ? treaties_->GetItem(row) : nullptr;
}

// Over everything the manager holds, not the rows shown: a person counts
// once, a summary or record not filled in adds nothing.
void TFJMReliefViewLogic::Recount() {
    try {
        totals_[0] = CountReliefSummaries(manager_->GetJSSummarys().get());
        totals_[1] = CountReliefSummaries(manager_->GetMSSummarys().get());
        IPtr<IARU_FJM_SSXDItems> treaties = manager_->GetSSXDItems();
        std::set<std::string> persons;
        TReliefTotals t;
        for (int i = 0; treaties && i < treaties->GetCount(); ++i) {
            IPtr<IARU_FJM_SSXDItem> r = treaties->GetItem(i);
            if (!r || r->GetTXZT() == 1) continue;
            persons.insert(r->GetNSRID());
            t.Amount += r->GetJMSE();
        }
        t.Persons = int(persons.size());
        totals_[2] = t;
    } catch (const std::exception& e) {
        LogDebug(std::string("[TfrmFJMJMSXMgr.RefreshTSL]") + e.what());
    }
}

std::string TFJMReliefViewLogic::PersonsText() const {
    return "填写人数：" + std::to_string(totals_[size_t(mode_)].Persons) + " 人";
}

std::string TFJMReliefViewLogic::AmountLabel() const {
    static const char* const labels[] = {"减免税额：", "免税收入：", "协定减免："};
    return labels[size_t(mode_)];
}

std::string TFJMReliefViewLogic::AmountText() const { return totals_[size_t(mode_)].Amount.ToString(2) + " 元"; }

// ---- import, template, exports ---------------------------------------------------------------

void TFJMReliefViewLogic::Import() {
    TLogScope trace("TfrmFJMJMSXMgr.N_ImportClick");
    try {
        if (!ImportEnabled() || !ImportReliefLines(*manager_, summarys_.get())) return;
        manager_->Init(sdyf_, "");
        Recount();
        if (!DeleteInvalidReliefSummaries(*manager_, manager_->GetZeroJMSummarys().get())) return;
        SelectMode(mode_);
    } catch (const std::exception& e) {
        LogMethodError("TfrmFJMJMSXMgr.N_ImportClick", e);
    }
}

void TFJMReliefViewLogic::DownloadTemplate() {
    TLogScope trace("TfrmJMSXMgr.N_MBXZClick");
    try {
        IPtr<IUIService> ui = GetUIService();
        std::string file = "非居民所得减免事项附表导入模板";
        if (!ui->SaveFileDialog(file, "保存", ".xlsx", "导出EXCEL文件（*.xlsx）|*.xlsx")) return;
        if (!HasExtension(file, ".xlsx")) file += ".xlsx";
        if (InUse(file)) return;
        if (manager_->ExportTemplate(file, ui->GetProgressView().get()) == 0) {
            ui->ShowInfo("模板下载成功。");
            return;
        }
        IPtr<IErrorInfo> e = manager_->GetLastError();
        if (e && !e->GetErrorMsg().empty()) ShowErrorInfo("模板下载结果", e.get(), "关闭");
        else ui->ShowInfo("模板下载失败。");
    } catch (const std::exception& e) {
        LogDebug(std::string("[TfrmJMSXMgr.N_MBXZClick]") + e.what());
    }
}

void TFJMReliefViewLogic::ExportSchedule() {
    TLogScope trace("TfrmFJMJMSXMgr.N_ExportJmsxClick");
    try {
        IPtr<IUIService> ui = GetUIService();
        // The list of each relief kind under the search now set, the other's loaded apart.
        IPtr<IARU_FJM_JMSummarys> lists[2];
        for (int jmfs = 0; jmfs < 2; ++jmfs) {
            if (mode_ == TReliefMode(jmfs)) {
                lists[jmfs] = summarys_;
                continue;
            }
            lists[jmfs] = manager_->NewJMSummarys();
            IPtr<IARU_FJM_JMQueryCondition> c = manager_->NewQueryCondition();
            SetCondition(jmfs, *c);
            if (manager_->LoadObjects(c.get(), lists[jmfs].get(), nullptr) == -1) {
                LogDebug("获取减免事项失败：" + ReliefErrorText(*manager_));
                ui->ShowInfo("获取减免事项失败：" + ReliefErrorText(*manager_));
                return;
            }
        }
        IPtr<IARU_FJM_SSXDItems> treaties = treaties_;
        if (treaties->GetCount() == 0) {
            treaties = manager_->NewSSXDItems();
            IPtr<IARU_FJM_JMQueryCondition> c = manager_->NewQueryCondition();
            SetCondition(2, *c);
            if (manager_->LoadSSXDObjects(c.get(), treaties.get(), nullptr) == -1) {
                LogDebug("获取税收协定事项失败：" + ReliefErrorText(*manager_));
                ui->ShowInfo("获取税收协定事项失败：" + ReliefErrorText(*manager_));
                return;
            }
        }
        if (lists[0]->GetCount() == 0 && lists[1]->GetCount() == 0 && treaties->GetCount() == 0) {
            ui->ShowInfo(Format("您在[%s]没有可导出的事项。", {MonthTitle()}));
            return;
        }
        IPtr<IExportInfo> info = CreateExportInfo();
        info->SetFileName(ReliefExportName("非居民所得减免事项附表", MonthTitle()));
        if (!host_.ChooseExport(info)) return;
        const bool done = manager_->ExportObjects(lists[0].get(), lists[1].get(), ui->GetProgressView().get(),
                                                  info.get(), treaties.get()) == 0;
        ShowReliefExportOutcome(done, manager_->GetLastError().get());
    } catch (const std::exception& e) {
        LogMethodError("TfrmFJMJMSXMgr.N_ExportJmsxClick", e);
    }
}

void TFJMReliefViewLogic::ExportTreatyReport() {
    TLogScope trace("TfrmFJMJMSXMgr.N_ExportSsxdClick");
    try {
        IPtr<IUIService> ui = GetUIService();
        std::string zip = ReliefExportName("非居民纳税人享受协定待遇信息报告表", MonthTitle());
        if (!ui->SaveFileDialog(zip, "非居民纳税人享受协定待遇信息导出", ".zip", "导出EXCEL文件（*.zip）|*.zip")) return;
        if (!HasExtension(zip, ".zip")) zip += ".zip";
        if (InUse(zip)) return;
        IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
        const std::string templateFile = app->GetTemplatesPath() + kTreatyReportTemplate;
        const std::string folder = app->GetTempPath() + "FJMSSXDExport/";
        if (!treatiesLoaded_) {
            IPtr<IARU_FJM_JMQueryCondition> c = manager_->NewQueryCondition();
            SetCondition(2, *c);
            if (manager_->LoadSSXDObjects(c.get(), treaties_.get(), nullptr) == -1) {
                ui->ShowInfo("获取税收协定事项失败：" + ReliefErrorText(*manager_));
                return;
            }
            treatiesLoaded_ = true;
        }
        // Last run's workbooks would only add "(1)" to this run's names.
        GetBaseFuncs()->RemoveFolder(folder);
        const TTreatyReportResult r = WriteTreatyReport(*treaties_, templateFile, folder, zip);
        ui->ShowInfo(r.Failure.empty() ? "导出成功。" : r.Failure);
    } catch (const std::exception& e) {
        LogMethodError("TfrmFJMJMSXMgr.N_ExportSsxdClick", e);
    }
}

void TFJMReliefViewLogic::NextStep() {
    host_.SendToCaller(kMsgFJMSwitchStep, 3);
    host_.CloseView();
}

void TFJMReliefViewLogic::Destroyed() { host_.PostToCaller(kMsgFJMDataChanged, 0); }

}  // namespace kv
