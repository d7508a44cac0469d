#include "f_JMSXMgrLogic.h"

#include <algorithm>
#include <filesystem>
#include <set>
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

constexpr const char* kInvalidCleared = "减免附表本月存在无效数据，已经自动清除。";
constexpr const char* kInUse = "文件正在被使用，请先关闭该文件，再进行本操作。";
constexpr const char* kExcelFilter = "导出EXCEL文件（*.xlsx）|*.xlsx";

std::string Lower(std::string s) {
    for (char& c : s) c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return s;
}

bool EndsWithXlsx(const std::string& file) {
    return file.size() >= 5 && Lower(file.substr(file.size() - 5)) == ".xlsx";
}

std::string AgentName() {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    return agent ? agent->GetKJYWRMC() : std::string();
}

void RemoveResultFile(IErrorInfo* report) {
    if (!report || report->GetErrorCode() != 2 || !IsInModuleTempFolder(report->GetErrorMsg())) return;
    std::error_code ec;
    std::filesystem::remove(std::filesystem::u8path(report->GetErrorMsg()), ec);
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

std::string TJMSXMgrLogic::MonthTitle() const { return GetBaseFuncs()->FormatPeriod(sdyf_, "yyyy年MM月"); }

std::string TJMSXMgrLogic::ErrorText() const {
    IPtr<IErrorInfo> e = manager_->GetLastError();
    return e ? e->GetErrorMsg() : std::string();
}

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

void TJMSXMgrLogic::SetCondition(TJMSXMode mode, IARU_FLSD_JMQueryCondition& c) const {
    c.SetSDYF(sdyf_);
    c.SetJMFS(int(mode));
    c.SetTXZT(search_.State);
    c.SetGH(Trim(search_.GH));
    c.SetXM(Trim(search_.XM));
    c.SetZZHM(Trim(search_.ZZHM));
}

// A filed month keeps the lines it was filed with.
bool TJMSXMgrLogic::ClearInvalidItems() {
    if (declared_) return true;
    IPtr<IARU_FLSD_JMSummarys> invalid = manager_->GetInvalidSummarys();
    if (!invalid || invalid->GetCount() == 0) return true;
    if (manager_->SaveObjects(invalid.get(), "SAVETYPE=DELETE;", nullptr) != 0) {
        ShowErrorInfo("清除失败", manager_->GetLastError().get(), "关闭");
        return false;
    }
    GetUIService()->ShowInfo(kInvalidCleared);
    invalid->Clear();
    return true;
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
// summaries in the order the clerk sees them. The amount compares as an
// amount, the other columns by their texts without regard to case.
void TJMSXMgrLogic::ApplySort() {
    if (sortColumn_ < 0) return;
    std::vector<IPtr<IARU_FLSD_JMSummary>> items;
    std::vector<std::string> keys;
    items.reserve(size_t(summarys_->GetCount()));
    for (int i = 0; i < summarys_->GetCount(); ++i) items.push_back(summarys_->GetSummary(i));
    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (sortColumn_ == kAmountColumn) {
        std::vector<Currency> amounts;
        amounts.reserve(items.size());
        for (auto& s : items) amounts.push_back(s->GetJMJE());
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return ascending_ ? amounts[a] < amounts[b] : amounts[b] < amounts[a];
        });
    } else {
        keys.reserve(items.size());
        for (auto& s : items) keys.push_back(Lower(SummaryCell(*s, sortColumn_)));
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return ascending_ ? keys[a] < keys[b] : keys[b] < keys[a]; });
    }
    summarys_->Clear();
    for (size_t i : order) summarys_->Add(items[i].get());
}

std::string TJMSXMgrLogic::SummaryCell(IARU_FLSD_JMSummary& s, int column) const {
    IPtr<INsrItem> p = s.GetNsr();
    switch (column) {
        case 0: return p ? p->GetGH() : "";
        case 1: return p ? p->GetXM() : "";
        case 2: return p ? GetZZLXCodeDict()->GetNameByCode(p->GetZZLX()).Text() : "";
        case 3: return p ? p->GetZZHM() : "";
        case 4: return GetSDXMCodeDict()->GetNameByCode(s.GetSDXM()).Text();
        case 5: return GetBaseFuncs()->FormatAmount(s.GetJMJE().ToDouble(), 2);
        case 6: return GetFillStateName(s.GetTXZT());
        case 7: return declared_ || s.GetTXZT() == 2 ? "查看" : "填写";
        default: return "";
    }
}

int TJMSXMgrLogic::RowCount() const { return summarys_->GetCount(); }

IPtr<IARU_FLSD_JMSummary> TJMSXMgrLogic::SummaryAt(int row) const {
    return row >= 0 && row < RowCount() ? summarys_->GetSummary(row) : nullptr;
}

std::string TJMSXMgrLogic::Cell(int row, int column) const {
    IPtr<IARU_FLSD_JMSummary> s = SummaryAt(row);
    return s ? SummaryCell(*s, column) : "";
}

TColor TJMSXMgrLogic::CellColor(int row, int column) const {
    if (column == kOperationColumn) return kOperationColor;
    if (column == kStateColumn) return GetFillStateColor(Cell(row, column));
    return 0;
}

void TJMSXMgrLogic::Recount() {
    try {
        const auto count = [](IARU_FLSD_JMSummarys* list) {
            std::set<std::string> persons;
            TJMSXTotals t;
            for (int i = 0; list && i < list->GetCount(); ++i) {
                IPtr<IARU_FLSD_JMSummary> s = list->GetSummary(i);
                if (!s || s->GetTXZT() == 1) continue;
                persons.insert(s->GetNSRID());
                t.Amount += s->GetJMJE();
            }
            t.Persons = int(persons.size());
            return t;
        };
        totals_[0] = count(manager_->GetJMSummarys().get());
        totals_[1] = count(manager_->GetMSSummarys().get());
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
        if (declared_) return;
        IPtr<IUIService> ui = GetUIService();
        std::string file;
        if (!ui->OpenFileDialog(file, "打开", "导入文件（*.xls;*.xlsx）|*.xls;*.xlsx")) return;
        IPtr<IARU_FLSD_JMSummarys> list = manager_->NewJMSummarys();
        list->Assign(summarys_.get());
        if (manager_->ImportJMFromFile(file, list, ui->GetProgressView().get()) == -1) {
            ui->ShowInfo(ErrorText());
            return;
        }
        IPtr<IErrorInfo> report = manager_->GetLastError();
        if (!list || list->GetCount() == 0) {
            ShowErrorInfo("导入结果", report.get(), "关闭");
            return;
        }
        int answer = 0;
        if (report && report->GetErrorCode() == 2) {
            answer = ui->GetResultDialog()->ShowFile(report->GetErrorMsg(), "继续导入;取消", "结果");
            RemoveResultFile(report.get());
        } else {
            answer = ui->GetResultDialog()->ShowText(report ? report->GetErrorMsg() : "", "继续导入;取消", "结果");
        }
        if (answer != 1) return;
        if (manager_->SaveObjects(list.get(), "SAVETYPE=UPDATE;", ui->GetProgressView().get()) != 0) {
            ui->ShowInfo("导入失败");
            return;
        }
        changed_ = true;
        const std::string notices = ErrorText();
        if (!notices.empty()) ui->ShowResultText(notices, "保存;关闭", "结果");
        else ui->ShowInfo("导入成功");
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
        info->SetFileName(Format("%s_%s_分类所得减免事项附表", {PlainFileNamePart(AgentName()), MonthTitle()}));
        if (!host_.ChooseExport(info)) return;
        if (!EndsWithXlsx(info->GetFileName())) info->SetFileName(info->GetFileName() + ".xlsx");
        if (manager_->ExportObjects(reductions, exemptions, ui->GetProgressView().get(), info.get()) == 0) {
            ui->ShowInfo("导出成功。");
            return;
        }
        IPtr<IErrorInfo> e = manager_->GetLastError();
        if (e && !e->GetErrorMsg().empty()) ShowErrorInfo("导出结果", e.get(), "关闭");
        else ui->ShowInfo("导出失败。");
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
