#include "f_Jcfy6wListLogic.h"

#include <algorithm>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_DeclareManagerBase.h"
#include "f_ServiceIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

IPtr<IProgressView> Progress() { return GetUIService()->GetProgressView(); }

std::string DictName(IBaseCodeDict* dict, const std::string& code) {
    return dict && !code.empty() ? dict->GetNameByCode(code).Text() : std::string();
}

// Replaces the twin of item (same NSRID) in items, or adds it.
void ReplaceOrAdd(IARU_YKYJ_Jcfy6wItems& items, IARU_YKYJ_Jcfy6wItem* item) {
    for (int i = 0; i < items.GetCount(); ++i)
        if (items.GetJcfy6wItem(i)->GetNSRID() == item->GetNSRID()) {
            items.SetItem(i, item);
            return;
        }
    items.Add(item);
}

}  // namespace

TJcfy6wListLogic::TJcfy6wListLogic(IARU_YKYJ_Jcfy6wManager* manager, TJcfyClock clock, bool skipLocalLoad)
    : manager_(manager), clock_(std::move(clock)), skipLocalLoad_(skipLocalLoad) {
    if (manager_) stored_ = manager_->NewJcfy6wItems(), working_ = manager_->NewJcfy6wItems();
}

std::string TJcfy6wListLogic::Title() { return JcfyYear() + kTitleSuffix; }

bool TJcfy6wListLogic::ImportMenuVisible(const std::string& edition) { return edition == "ZAZA" || edition == "VOVI"; }

std::string TJcfy6wListLogic::Edition() {
    IPtr<IServiceFactory> factory = GetServiceFactory();
    IPtr<IStringList> shared = factory ? factory->GetSharedValues() : nullptr;
    return shared ? shared->GetValue("XTBB") : std::string();
}

const std::vector<TJcfyColumn>& TJcfy6wListLogic::Columns() {
    static const std::vector<TJcfyColumn> columns = {
        {"", "", 30},           {"序号", "", 50},         {"姓名", "XM", 140},
        {"证件类型", "ZZLX", 140}, {"证件号码", "ZZHM", 160}, {"国籍（地区）", "GJ", 160},
        {"是否直接按照6万元扣除", "SFKC", 180}};
    return columns;
}

std::string TJcfy6wListLogic::ErrorText() const {
    IPtr<IErrorInfo> error = manager_->GetLastError();
    return error ? error->GetErrorText() : std::string();
}

bool TJcfy6wListLogic::HasErrorMessage() const {
    IPtr<IErrorInfo> error = manager_->GetLastError();
    return error && !error->GetErrorMsg().empty();
}

void TJcfy6wListLogic::ShowLastError() {
    const std::string text = ErrorText();
    if (!text.empty()) GetUIService()->ShowInfo(text);
}

void TJcfy6wListLogic::LoadData() {
    TLogScope trace("Tfrm_Jcfy6wkcqr.LoadData");
    if (!manager_) return;
    try {
        TBusyWorkState busy("Tfrm_Jcfy6wkcqr.LoadData");
        stored_ = manager_->NewJcfy6wItems();
        working_ = manager_->NewJcfy6wItems();
        rows_.clear(), rowOf_.clear();
        if (!skipLocalLoad_ && manager_->LoadData(stored_, Progress().get()) != 0) {
            ShowLastError();
            return;
        }
        if (stored_->GetCount() > 0) {
            for (int i = 0; i < stored_->GetCount(); ++i) working_->Add(stored_->GetJcfy6wItem(i)->Clone().get());
            return;
        }
        switch (JcfyPhaseOf(*manager_, JcfyYear(), JcfyToday(clock_), Progress().get())) {
            case TJcfyPhase::Local: LocalStatistics(); break;
            case TJcfyPhase::Remote: AuthorityList(); break;
            case TJcfyPhase::Failed: ShowLastError(); break;
            default: break;
        }
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_Jcfy6wkcqr.LoadData", e);
    }
}

void TJcfy6wListLogic::LocalStatistics() {
    IPtr<IUIService> ui = GetUIService();
    if (manager_->LocalDownLoad(working_, Progress().get()) != 0) {
        working_ = manager_->NewJcfy6wItems();
        ui->ShowInfo("自动统计名单失败，请根据政策自行如实确认。");
    } else if (working_->GetCount() > 0) {
        ui->ShowInfo("统计结束，请根据纳税人的实际收入情况和需要对名单进行确认。");
    } else {
        ui->ShowInfo("统计结束，未找到符合条件的纳税人，请对名单进行确认。");
    }
}

void TJcfy6wListLogic::AuthorityList() {
    IPtr<IUIService> ui = GetUIService();
    if (manager_->NetDownLoad(working_, Progress().get()) != 0) {
        working_ = manager_->NewJcfy6wItems();
        ui->ShowInfo(Format("获取名单失败，【%s】", {ErrorText()}));
    } else if (working_->GetCount() > 0) {
        ReloadStored();
    } else {
        ui->ShowInfo("获取成功，但根据税务局端掌握的数据没有符合政策条件的纳税人。如核实后确有符合政策条件的纳税人，"
                     "请联系主管税务机关办理。");
    }
}

bool TJcfy6wListLogic::ReloadStored() {
    IPtr<IARU_YKYJ_Jcfy6wItems> loaded = manager_->NewJcfy6wItems();
    if (manager_->LoadData(loaded, Progress().get()) != 0) {
        ShowLastError();
        return false;
    }
    stored_ = loaded;
    return true;
}

void TJcfy6wListLogic::SetSort(const std::string& field, bool ascending) {
    sortField_ = field;
    sortAscending_ = ascending;
}

bool TJcfy6wListLogic::Passes(IARU_YKYJ_Jcfy6wItem& item) const {
    IPtr<INsrItem> nsr = item.GetNsr();
    if (!nsr) return false;
    const std::string xm = Trim(filter_.XM), zzhm = Trim(filter_.ZZHM);
    if (!xm.empty() ? nsr->GetXM().find(xm) == std::string::npos : nsr->GetXM().empty()) return false;
    if (!zzhm.empty() ? nsr->GetZZHM().find(zzhm) == std::string::npos : nsr->GetZZHM().empty()) return false;
    return filter_.SFKC == -1 || item.GetSFKC() == filter_.SFKC;
}

void TJcfy6wListLogic::Refresh() {
    rows_.clear();
    rowOf_.clear();
    if (!working_) return;
    const bool byName = sortField_.empty() || sortField_ == "XM";
    working_->Sort("XM", !byName || sortField_.empty() || sortAscending_);
    for (int i = 0; i < working_->GetCount(); ++i) {
        IARU_YKYJ_Jcfy6wItem* item = working_->GetJcfy6wItem(i).get();
        if (Passes(*item)) rows_.push_back(item);
    }
    if (byName) return IndexRows();
    std::vector<std::string> keys;
    std::vector<size_t> order(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i) order[i] = i, keys.push_back(CellText(int(i), sortField_));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int c = CompareText(keys[a], keys[b]);
        return sortAscending_ ? c < 0 : c > 0;
    });
    std::vector<IARU_YKYJ_Jcfy6wItem*> sorted;
    for (size_t i : order) sorted.push_back(rows_[i]);
    rows_.swap(sorted);
    IndexRows();
}

void TJcfy6wListLogic::IndexRows() {
    rowOf_.clear();
    for (size_t i = 0; i < rows_.size(); ++i) rowOf_[static_cast<const IBusinessObject*>(rows_[i])] = int(i);
}

int TJcfy6wListLogic::RowOf(const IBusinessObject* item) const {
    auto it = rowOf_.find(item);
    return it == rowOf_.end() ? -1 : it->second;
}

IARU_YKYJ_Jcfy6wItem* TJcfy6wListLogic::Row(int row) const {
    return row >= 0 && row < RowCount() ? rows_[size_t(row)] : nullptr;
}

std::string TJcfy6wListLogic::CellText(int row, const std::string& field) const {
    IARU_YKYJ_Jcfy6wItem* item = Row(row);
    IPtr<INsrItem> nsr = item ? item->GetNsr() : nullptr;
    if (!nsr) return {};
    if (field.empty()) return std::to_string(row + 1);
    if (field == "XM") return nsr->GetXM();
    if (field == "ZZLX") return DictName(GetCodeDictService()->GetZZLXCodeDict().get(), nsr->GetZZLX());
    if (field == "ZZHM") return nsr->GetZZHM();
    if (field == "GJ") return DictName(GetCodeDictService()->GetGJDQCodeDict().get(), nsr->GetGJ());
    if (field == "SFKC") return SFKCText(item->GetSFKC());
    return {};
}

void TJcfy6wListLogic::SetSFKC(int row, int sfkc) {
    if (IARU_YKYJ_Jcfy6wItem* item = Row(row)) item->SetSFKC(sfkc == 1 ? 1 : 0);
}

bool TJcfy6wListLogic::Update() {
    TLogScope trace("Tfrm_Jcfy6wkcqr.btnUpdateClick");
    IPtr<IUIService> ui = GetUIService();
    if (!manager_ || !ui->AskYesNo("更新后本地数据将被覆盖，是否确认更新？")) return false;
    TBusyWorkState busy("Tfrm_Jcfy6wkcqr.btnUpdateClick");
    IPtr<IARU_YKYJ_Jcfy6wItems> downloaded = manager_->NewJcfy6wItems();
    if (manager_->NetDownLoad(downloaded, Progress().get()) != 0) {
        ui->ShowInfo(Format("更新失败，%s", {ErrorText()}));
        return false;
    }
    changed_ = true;
    rows_.clear();
    rowOf_.clear();
    stored_ = manager_->NewJcfy6wItems();
    working_ = manager_->NewJcfy6wItems();
    if (downloaded->GetCount() == 0) {
        ui->ShowInfo("获取成功，但没有符合条件的纳税人名单。");
        return true;
    }
    ui->ShowInfo("更新成功。");
    working_ = downloaded;
    ReloadStored();
    return true;
}

void TJcfy6wListLogic::MergeItem(IARU_YKYJ_Jcfy6wItem* item) {
    if (!item || !manager_) return;
    changed_ = true;
    ReplaceOrAdd(*working_, item);
    ReplaceOrAdd(*stored_, item->Clone().get());
}

std::vector<IPtr<IARU_YKYJ_Jcfy6wItem>> TJcfy6wListLogic::ChangedItems() const {
    std::vector<IPtr<IARU_YKYJ_Jcfy6wItem>> changed;
    for (int i = 0; working_ && stored_ && i < working_->GetCount(); ++i) {
        IPtr<IARU_YKYJ_Jcfy6wItem> item = working_->GetJcfy6wItem(i);
        IPtr<IARU_YKYJ_Jcfy6wItem> twin = stored_->FindByNSRID(item->GetNSRID());
        if (!twin || !twin->SameAs(item.get())) changed.push_back(item);
    }
    return changed;
}

bool TJcfy6wListLogic::Closing() {
    if (changed_ && OnRefreshMainView) OnRefreshMainView();
    return true;
}

bool TJcfy6wListLogic::Confirm() {
    TLogScope trace("Tfrm_Jcfy6wkcqr.btnConfirmClick");
    IPtr<IUIService> ui = GetUIService();
    const std::vector<IPtr<IARU_YKYJ_Jcfy6wItem>> changed = ChangedItems();
    if (changed.empty() || !manager_) return Closing();
    if (!ui->AskYesNo("请按政策规定如实确认自1月份起直接按照全年6万元计算扣除的人员名单，避免申报表报送失败。"
                      "选择直接按照6万元扣除的，必须从1月属期开始扣除。"))
        return false;
    TBusyWorkState busy("Tfrm_Jcfy6wkcqr.btnConfirmClick");
    IPtr<IARU_YKYJ_Jcfy6wItems> items = manager_->NewJcfy6wItems(), failed = manager_->NewJcfy6wItems();
    for (const IPtr<IARU_YKYJ_Jcfy6wItem>& item : changed) items->Add(item.get());
    if (manager_->SaveDatas(items.get(), failed, Progress().get()) != 0) {
        ui->ShowInfo(Format("保存失败，%s", {JcfyChannelText(manager_->GetLastError().get(), kJcfyChannelClosedConfirm, JcfyYear())}));
        return false;
    }
    changed_ = true;
    if (!failed) failed = manager_->NewJcfy6wItems();
    if (failed->GetCount() > 0) resultText_ = ShowJcfySaveResult(int(changed.size()), *failed);
    else ui->ShowInfo("保存成功。");
    for (const IPtr<IARU_YKYJ_Jcfy6wItem>& item : changed)
        if (!failed->FindByNSRID(item->GetNSRID())) ReplaceOrAdd(*stored_, item->Clone().get());
    return false;
}

bool TJcfy6wListLogic::CanClose() {
    IPtr<IUIService> ui = GetUIService();
    if (!manager_) return Closing();
    if (stored_->GetCount() != working_->GetCount()) {
        ui->ShowInfo("当前存在符合政策但未确认是否需要扣除6万元减除费用的记录，请先确认。");
        return false;
    }
    if (!ChangedItems().empty() && !ui->AskYesNo("当前存在已修改但未保存的记录，是否确认取消？")) return false;
    return Closing();
}

std::string TJcfy6wListLogic::ExportFileName() {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    return Format("%s_%s_减除费用扣除确认名单", {agent ? agent->GetKJYWRMC() : std::string(), JcfyYear()});
}

std::string TJcfy6wListLogic::WithExtension(const std::string& fileName) {
    const size_t n = std::string(kExtension).size();
    if (fileName.size() >= n && SameText(fileName.substr(fileName.size() - n), kExtension)) return fileName;
    return fileName + kExtension;
}

void TJcfy6wListLogic::Export(const std::vector<IARU_YKYJ_Jcfy6wItem*>& selected) {
    TLogScope trace("Tfrm_Jcfy6wkcqr.btnExportClick");
    try {
        IPtr<IUIService> ui = GetUIService();
        if (!manager_) return;
        if (selected.empty()) {
            ui->ShowInfo("请选择需要导出的数据。");
            return;
        }
        std::string file = ExportFileName();
        if (!ui->SaveFileDialog(file, "保存", kExtension, kExportFilter) || file.empty()) return;
        TBusyWorkState busy("Tfrm_Jcfy6wkcqr.btnExportClick");
        IPtr<IARU_YKYJ_Jcfy6wItems> items = manager_->NewJcfy6wItems();
        for (IARU_YKYJ_Jcfy6wItem* item : selected) items->Add(item);
        if (manager_->ExportFile(items.get(), WithExtension(file), Progress().get()) != 0)
            ui->ShowInfo(Format("导出失败，%s。", {ErrorText()}));
        else
            ui->ShowInfo("导出成功。");
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_Jcfy6wkcqr.btnExportClick", e);
    }
}

bool TJcfy6wListLogic::Import() {
    TLogScope trace("Tfrm_Jcfy6wkcqr.DoImport");
    try {
        IPtr<IUIService> ui = GetUIService();
        std::string file;
        if (!manager_ || !ui->OpenFileDialog(file, "打开", kImportFilter) || file.empty()) return false;
        TBusyWorkState busy("Tfrm_Jcfy6wkcqr.DoImport");
        IPtr<IARU_YKYJ_Jcfy6wItems> imported = manager_->NewJcfy6wItems();
        if (manager_->ImportExcelObjects(imported, file, Progress().get()) != 0) {
            if (HasErrorMessage()) ui->ShowResultText(ErrorText(), "保存;关闭", "结果");
        } else {
            ui->ShowInfo("导入成功");
        }
        for (int i = 0; imported && i < imported->GetCount(); ++i) MergeItem(imported->GetJcfy6wItem(i).get());
        return imported && imported->GetCount() > 0;
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_Jcfy6wkcqr.DoImport", e);
        return false;
    }
}

void TJcfy6wListLogic::DownloadTemplate() {
    TLogScope trace("Tfrm_Jcfy6wkcqr.DoModuleDownload");
    try {
        IPtr<IUIService> ui = GetUIService();
        std::string file = "减除费用扣除确认导入模板";
        if (!manager_ || !ui->SaveFileDialog(file, "保存", kExtension, kTemplateFilter) || file.empty()) return;
        TBusyWorkState busy("Tfrm_Jcfy6wkcqr.DoModuleDownload");
        if (manager_->ExportTemplate(WithExtension(file), Progress().get()) == 0) {
            ui->ShowInfo("减除费用扣除确认导入模板下载成功。");
        } else if (HasErrorMessage()) {
            ShowErrorInfo("模板下载结果", manager_->GetLastError().get(), "关闭");
        } else {
            ui->ShowInfo("减除费用扣除确认导入模板下载失败。");
        }
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_Jcfy6wkcqr.DoModuleDownload", e);
    }
}

}  // namespace kv
