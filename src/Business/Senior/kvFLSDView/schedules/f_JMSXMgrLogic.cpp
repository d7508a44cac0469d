#include "f_JMSXMgrLogic.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_DeclareViewPublic.h"
#include "f_FLSDViewServices.h"
#include "f_FileNames.h"
#include "f_SubAppInfoIntf.h"
#include "f_SysConfigIntf.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"
#include "f_FLSDMainLogic.h"

namespace kv {
namespace {

constexpr const char* kInUse = "文件正在被使用，请先关闭该文件，再进行本操作。";
constexpr const char* kExcelFilter = "导出EXCEL文件（*.xlsx）|*.xlsx";

bool EndsWithXlsx(const std::string& file) {
    return file.size() >= 5 && LowerReliefKey(file.substr(file.size() - 5)) == ".xlsx";
}

}  // namespace

TJMSXMgrLogic::TJMSXMgrLogic(TJMSXMgrHost& host, IPtr<IARU_FLSD_JMXXManager> manager)
    : host_(host), manager_(manager ? std::move(manager) : ARU_FLSD_JMXXManager()) {
    if (!manager_) throw Exception("创建减免信息管理接口失败！");
    TFLSDViewServices& services = FLSDViewServices();
    sdyf_ = services.IncomeMonth();
    declared_ = services.IsDeclared();
    tabsShown_ = GetGlobalSysConfig()->GetMSEnabled();
    condition_ = manager_->NewQueryCondition();
    summarys_ = manager_->NewJMSummarys();
}

std::string TJMSXMgrLogic::MonthTitle() const { return ReliefMonthTitle(sdyf_); }

void TJMSXMgrLogic::Start() {
    TLogScope trace("TfrmJMSXMgr.tmrInitTimer");
    if (manager_->Init(sdyf_, "FORCEUPDATE") != 0) LogDebug("获取减免事项失败：" + ErrorText());
    Recount();
    TJMSXMode first = TJMSXMode::Reductions;
    if (tabsShown_) {
        const bool noExemption = manager_->GetMSSummarys()->GetCount() == 0;
        const bool reductions = manager_->GetJMSummarys()->GetCount() > 0;
        first = noExemption && reductions ? TJMSXMode::Reductions : TJMSXMode::Exemptions;
    }
    SelectMode(first);
}

// A filed month keeps the lines it was filed with.
bool TJMSXMgrLogic::ClearInvalidItems() {
    if (declared_) return true;
    return DeleteInvalidReliefSummaries(*manager_, manager_->GetInvalidSummarys().get());
}

int TJMSXMgrLogic::LoadList(TJMSXMode mode) {
    SetCondition(mode, *condition_);
    if (!ClearInvalidItems()) return -1;
    if (manager_->LoadObjects(condition_.get(), summarys_.get(), nullptr) != 0) {
        LogDebug("获取减免事项失败：" + ErrorText());
        return -1;
    }
    return 0;
}

bool TJMSXMgrLogic::SelectMode(TJMSXMode mode) {
    if (mode == TJMSXMode::Exemptions && !tabsShown_) mode = TJMSXMode::Reductions;
    if (LoadList(mode) != 0) return false;
    mode_ = mode;
    ApplySort();
    host_.RowsChanged();
    return true;
}

void TJMSXMgrLogic::Search(const TJMSXSearch& search) {
    search_ = search;
    SelectMode(mode_);
}

void TJMSXMgrLogic::SortBy(int column) {
    if (column < 0 || column >= kColumns) return;
    ascending_ = column == sortColumn_ ? !ascending_ : true;
    sortColumn_ = column;
    ApplySort();
    host_.RowsChanged();
}

// The shown list itself is reordered, so the editor steps through the
// summaries in the order the clerk sees them.
void TJMSXMgrLogic::ApplySort() {
    if (sortColumn_ < 0) return;
    SortReliefSummaries(*summarys_, sortColumn_, ascending_,
                        [this](IARU_FLSD_JMSummary& s) { return ReliefSummaryCell(s, sortColumn_, declared_); });
}

int TJMSXMgrLogic::RowCount() const { return summarys_->GetCount(); }

IPtr<IARU_FLSD_JMSummary> TJMSXMgrLogic::SummaryAt(int row) const {
    return row >= 0 && row < RowCount() ? summarys_->GetSummary(row) : nullptr;
}

std::string TJMSXMgrLogic::Cell(int row, int column) const {
    IPtr<IARU_FLSD_JMSummary> s = SummaryAt(row);
    return s ? ReliefSummaryCell(*s, column, declared_) : "";
}

TColor TJMSXMgrLogic::CellColor(int row, int column) const {
    if (column == kOperationColumn) return kOperationColor;
    if (column == kStateColumn) return GetFillStateColor(Cell(row, column));
    return 0;
}

void TJMSXMgrLogic::Recount() {
    try {
        totals_[0] = CountReliefSummaries(manager_->GetJMSummarys().get());
        totals_[1] = CountReliefSummaries(manager_->GetMSSummarys().get());
    } catch (const std::exception& e) {
        LogDebug(std::string("[TfrmJMSXMgr.RefreshTSL]") + e.what());
    }
}

void TJMSXMgrLogic::EditorSaved() {
    changed_ = true;
    Recount();
}

// ---- import, template, export ----------------------------------------------------------------

void TJMSXMgrLogic::Import() {
    TLogScope trace("TfrmJMSXMgr.N_ImportClick");
    try {
        if (declared_ || !ImportReliefLines(*manager_, summarys_.get())) return;
        changed_ = true;
        manager_->Init(FLSDViewServices().IncomeMonth(), "FORCEUPDATE");
        Recount();
        SelectMode(mode_);
    } catch (const std::exception& e) {
        LogMethodError("TfrmJMSXMgr.N_ImportClick", e);
    }
}

void TJMSXMgrLogic::DownloadTemplate() {
    TLogScope trace("TfrmJMSXMgr.N_MBXZClick");
    try {
        IPtr<IUIService> ui = GetUIService();
        const std::string source = GetGlobalSubAppInfo()->GetHelpPath() + kTemplate;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(std::filesystem::u8path(source), ec)) {
            ui->ShowInfo("分类所得减免事项附表模板文件不存在！");
            return;
        }
        std::string file = "分类所得减免事项附表导入模板";
        if (!ui->SaveFileDialog(file, "保存", ".xlsx", kExcelFilter)) return;
        if (!EndsWithXlsx(file)) file += ".xlsx";
        if (GetBaseFuncs()->IsFileInUse(file)) {
            ui->ShowInfo("\"" + file + "\"" + kInUse);
            return;
        }
        if (manager_->ExportTemplate(file, ui->GetProgressView().get()) != 0)
            ui->ShowInfo("分类所得减免事项附表导入模板下载失败，请稍后重新尝试下载。");
        else
            ui->ShowInfo("分类所得减免事项附表导入模板下载成功！");
    } catch (const std::exception& e) {
        LogMethodError("TfrmJMSXMgr.N_MBXZClick", e);
    }
}

void TJMSXMgrLogic::Export() {
    TLogScope trace("TfrmJMSXMgr.btnExportClick");
    try {
        IPtr<IUIService> ui = GetUIService();
        // The shown list is the current tab's; the other tab's under the same search.
        const TJMSXMode other = mode_ == TJMSXMode::Reductions ? TJMSXMode::Exemptions : TJMSXMode::Reductions;
        IPtr<IARU_FLSD_JMSummarys> otherList = manager_->NewJMSummarys();
        IPtr<IARU_FLSD_JMQueryCondition> c = manager_->NewQueryCondition();
        SetCondition(other, *c);
        if (manager_->LoadObjects(c.get(), otherList.get(), nullptr) != 0) {
            LogDebug("获取减免事项失败：" + ErrorText());
            ui->ShowInfo("获取减免事项失败：" + ErrorText());
            return;
        }
        IARU_FLSD_JMSummarys* reductions = mode_ == TJMSXMode::Reductions ? summarys_.get() : otherList.get();
        IARU_FLSD_JMSummarys* exemptions = mode_ == TJMSXMode::Reductions ? otherList.get() : summarys_.get();
        if (reductions->GetCount() == 0 && exemptions->GetCount() == 0) {
            ui->ShowInfo(Format("您在[%s]没有可导出的事项。", {MonthTitle()}));
            return;
        }
        IPtr<IExportInfo> info = CreateExportInfo();
        info->SetFileName(ReliefExportName("分类所得减免事项附表", MonthTitle()));
        if (!host_.ChooseExport(info)) return;
        if (!EndsWithXlsx(info->GetFileName())) info->SetFileName(info->GetFileName() + ".xlsx");
        const bool done = manager_->ExportObjects(reductions, exemptions, ui->GetProgressView().get(), info.get()) == 0;
        ShowReliefExportOutcome(done, manager_->GetLastError().get());
    } catch (const std::exception& e) {
        LogMethodError("TfrmJMSXMgr.btnExportClick", e);
    }
}

void TJMSXMgrLogic::NextStep() {
    host_.SendToCaller(kMsgFLSDSwitchStep, 3);
    host_.CloseView();
}

void TJMSXMgrLogic::Destroyed() {
    if (changed_) host_.PostToCaller(kMsgFLSDDataChanged, 0);
}

}  // namespace kv
