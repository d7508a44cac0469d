#include "f_FJMListLogic.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_ColumnSetIntf.h"
#include "f_DKDJPublics.h"
#include "f_ExcelServiceIntf.h"
#include "f_FileNames.h"
#include "f_FloatFormat.h"
#include "f_FrmEditCol.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"
#include "f_frmImportExcelRole.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

template <class I, IPtr<I> (*Accessor)()>
IPtr<IARU_FJM_TaxItemManager> Kind() {
    return Accessor();
}

std::string Trimmed(std::string code) {
    const std::size_t at = code.find("300-");
    return at == std::string::npos ? code : code.substr(at + 4);
}

}  // namespace

const std::vector<TFJMListKind>& FJMListKinds() {
    static const std::vector<TFJMListKind> kinds = {
        {"09-02-01-00", "WJRZCGZXJ", "TfrmFJMListWJRZCGZXJ",
         Kind<IARU_FJM_TaxItemManagerWJRZCGZXJ, ARU_FJM_TaxItemManagerWJRZCGZXJ>},
        {"09-02-02-00", "WJRYSYJJ", "TfrmFJMListWJRYSYJJ", Kind<IARU_FJM_TaxItemManagerWJRYSYJJ, ARU_FJM_TaxItemManagerWJRYSYJJ>},
        {"09-02-03-00", "JCLDHTYCXBC", "TfrmFJMListJCLDHTYCXBC",
         Kind<IARU_FJM_TaxItemManagerJCLDHTYCXBC, ARU_FJM_TaxItemManagerJCLDHTYCXBC>},
        {"09-02-04-00", "GPQQXQSR", "TfrmFJMListGPQQXQSR", Kind<IARU_FJM_TaxItemManagerGPQQXQSR, ARU_FJM_TaxItemManagerGPQQXQSR>,
         false, "本月收入总额："},
        {"09-02-05-00", "LWBC", "TfrmFJMListLWBC", Kind<IARU_FJM_TaxItemManagerLWBC, ARU_FJM_TaxItemManagerLWBC>, true},
        {"09-02-06-00", "GCSD", "TfrmFJMListGCSD", Kind<IARU_FJM_TaxItemManagerGCSD, ARU_FJM_TaxItemManagerGCSD>},
        {"09-02-07-00", "TXQSYFSD", "TfrmFJMListTXQSYFSD", Kind<IARU_FJM_TaxItemManagerTXQSYFSD, ARU_FJM_TaxItemManagerTXQSYFSD>},
        {"09-02-08-00", "LGH", "TfrmFJMListLGH", Kind<IARU_FJM_TaxItemManagerLGH, ARU_FJM_TaxItemManagerLGH>},
        {"09-02-09-00", "QTCCZL", "TfrmFJMListQTCCZL", Kind<IARU_FJM_TaxItemManagerQTCCZL, ARU_FJM_TaxItemManagerQTCCZL>},
        {"09-02-10-00", "CCZRSD", "TfrmFJMListCCZRSD", Kind<IARU_FJM_TaxItemManagerCCZRSD, ARU_FJM_TaxItemManagerCCZRSD>, true},
        {"09-02-13-00", "ORSD", "TfrmFJMListORSD", Kind<IARU_FJM_TaxItemManagerORSD, ARU_FJM_TaxItemManagerORSD>},
        {"09-02-17-00", "QNJ", "TfrmFJMListQNJ", Kind<IARU_FJM_TaxItemManagerQNJ, ARU_FJM_TaxItemManagerQNJ>},
        {"09-02-18-00", "SSDYXSYYLJ", "TfrmFJMListSSDYXSYYLJ",
         Kind<IARU_FJM_TaxItemManagerSSDYXSYYLJ, ARU_FJM_TaxItemManagerSSDYXSYYLJ>},
    };
    return kinds;
}

const TFJMListKind* FJMListKindOf(const std::string& funcCode) {
    const std::string code = Trimmed(funcCode);
    for (const TFJMListKind& k : FJMListKinds())
        if (k.FuncCode == code) return &k;
    return nullptr;
}

TFJMListLogic::TFJMListLogic(TFJMListHost& host, const TFJMListKind& kind) : host_(host), kind_(kind) {}

std::string TFJMListLogic::Caption() const {
    return (manager_ ? manager_->GetCaption() : std::string()) + (kind_.TwoBlanks ? "  " : "");
}

bool TFJMListLogic::Open() {
    try {
        manager_ = kind_.Manager();
        month_ = GetGlobalSystemBusinessInfo()->GetSDYF();
        monthText_ = GetBaseFuncs()->FormatPeriod(month_, "yyyy年MM月");
        if (!manager_ || manager_->Init() != 0) {
            GetUIService()->ShowInfo(manager_ ? manager_->GetLastError()->GetErrorText() : "所得项目管理接口创建失败！");
            return false;
        }
        IPtr<IARU_FJM_CategoryManager> facade = GetFJMCategoryManager();
        IPtr<IARU_DeclareManager> declare = facade ? facade->GetDeclareManager() : nullptr;
        declared_ = declare && declare->IsDeclared();
        if (declared_) GetUIService()->ShowInfo("您本月[" + monthText_ + "]数据已经申报，不能修改明细数据！");
        if (IPtr<IPageInfo> page = manager_->GetPageInfo(); page && page->GetPageSize() > 0) pageSize_ = page->GetPageSize();
        InitColumns();
        rejected_ = declared_ ? nullptr : manager_->NewTaxItems();
        if (rejected_) rejected_->SetIndexed(false);
        const bool loaded = LoadData(rejected_.get());
        manager_->GetNsrInfos();
        changed_ = false;
        return loaded;
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmFJMListBase.FormCreate]") + e.what());
        return false;
    }
}

void TFJMListLogic::AfterShow() {
    if (shown_ || !manager_) return;
    shown_ = true;
    try {
        if (declared_) return;
        AskToImportEmptyMonth();
        if (rejected_ && rejected_->GetCount() > 0 &&
            host_.ShowCheckResult(manager_->GetCaption(), manager_.get(), rejected_.get()) == 1)
            Refresh();
        rejected_ = nullptr;
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmFJMListBase.FormShow]") + e.what());
    }
}

bool TFJMListLogic::LoadData(IARU_FJM_TaxItems* rejected) {
    try {
        IPtr<IARU_FJM_TaxQueryCondition> query = manager_->GetQueryCondition();
        query->SetSDXM(manager_->GetSDXM());
        query->SetGH(Trim(gh_));
        query->SetXM(Trim(xm_));
        query->SetZZHM(Trim(zzhm_));
        const int yesNo = yesNo_ == kChoose ? -1 : GetSIFUCodeDict()->ParseYesNo(yesNo_);
        query->SetSFCJLSGL(yesNo < 0 ? 255 : uint8_t(yesNo));
        IPtr<IARU_FJM_TaxItems> rows = manager_->GetTaxItems();
        if (manager_->LoadObjects(rows, true, rejected, GetUIService()->GetProgressView().get(), query.get(),
                                  rejected != nullptr) != 0) {
            ShowErrorInfo("查询结果", manager_->GetLastError().get(), "关闭");
            return false;
        }
        ApplyStoredSort();
        ShowPage(true);
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmFJMListBase.LoadData]") + e.what());
        return false;
    }
}

void TFJMListLogic::ShowPage(bool first) {
    if (first || page_ < 1) page_ = 1;
    page_ = std::min(page_, std::max(1, PageCount()));
    host_.GridChanged();
}

int TFJMListLogic::PageCount() const { return (RowCount() + pageSize_ - 1) / pageSize_; }

int TFJMListLogic::RowCount() const {
    IPtr<IARU_FJM_TaxItems> rows = manager_ ? manager_->GetTaxItems() : nullptr;
    return rows ? rows->GetCount() : 0;
}

int TFJMListLogic::PageRowCount() const { return IncomePageOf(page_, pageSize_, RowCount()).Count; }

std::span<IARU_FJM_TaxItem* const> TFJMListLogic::PageRows() const {
    IPtr<IARU_FJM_TaxItems> rows = manager_ ? manager_->GetTaxItems() : nullptr;
    if (!rows) return {};
    const TIncomePage part = IncomePageOf(page_, pageSize_, rows->GetCount());
    return rows->TaxItemRange(part.Start, part.Count);
}

IPtr<IARU_FJM_TaxItem> TFJMListLogic::PageRow(int index) const { return IncomePageRow(PageRows(), index); }

std::string TFJMListLogic::CellText(IARU_FJM_TaxItem* row, const std::string& prop) const {
    return row ? manager_->GetTextByPropName(row, prop) : std::string();
}

bool TFJMListLogic::RowEditable(IARU_FJM_TaxItem* row) const {
    return row && !declared_ && !(kind_.Kind == "LGH" && row->GetSDXM() == "0708");
}

std::string TFJMListLogic::PageText() const { return Format("%d/%d", {RowCount() ? page_ : 0, PageCount()}); }

std::string TFJMListLogic::RecordsText() const { return Format("共%d条记录", {RowCount()}); }

bool TFJMListLogic::PrevEnabled() const { return page_ > 1; }
bool TFJMListLogic::NextEnabled() const { return page_ < PageCount(); }

std::vector<std::string> TFJMListLogic::Totals() const {
    if (!manager_) return {"0", "0.00", "0.00", "0.00"};
    return {IntToStr(manager_->GetTotalRS()), manager_->GetTotalSRE().ToString(2), manager_->GetTotalYNSE().ToString(2),
            manager_->GetTotalYBTSE().ToString(2)};
}

void TFJMListLogic::NextPage() {
    if (!NextEnabled()) return;
    ++page_;
    host_.GridChanged();
}

void TFJMListLogic::PrevPage() {
    if (!PrevEnabled()) return;
    --page_;
    host_.GridChanged();
}

void TFJMListLogic::SetPageSize(const std::string& text) {
    const int size = StrToIntDef(Trim(text), 0);
    if (size <= 0 || size == pageSize_) return;
    pageSize_ = size;
    if (IPtr<ISubAppInfo> app = GetGlobalSubAppInfo()) app->WriteUserIniValue("SysConfig", "PageSize", IntToStr(size));
    ShowPage(true);
}

void TFJMListLogic::Sort(const std::string& prop, bool ascending) {
    TLogScope trace("TfrmFJMListBase.VSTSortEvent");
    // Every loaded row, page 1 shown.
    if (!SortRows(prop, ascending)) return;
    SaveSort();
    ShowPage(true);
}

bool TFJMListLogic::SortRows(const std::string& prop, bool ascending) {
    if (!manager_ || prop.empty() || manager_->GetTaxItems()->SortBy(prop, "NSRID", ascending) != 0) return false;
    sortProp_ = prop;
    sortAscending_ = ascending;
    return true;
}

// Kept as "<prop>=<0|1|2>;" for every column (1 ascending, 2 descending),
// the form the column-set manager reads the current sort from.
void TFJMListLogic::SaveSort() const {
    IPtr<IColumnSetManager> sets = GetColumnSetManager();
    if (!sets) return;
    std::string settings;
    for (const TFJMListColumn& c : columns_)
        settings += c.Prop + "=" + (c.Prop == sortProp_ ? (sortAscending_ ? "1" : "2") : "0") + ";";
    sets->SaveSortSettings(LayoutName(), settings);
}

// The sort kept for the list, when it names one of its columns.
void TFJMListLogic::ApplyStoredSort() {
    IPtr<IColumnSetManager> sets = GetColumnSetManager();
    std::string prop;
    int direction = 0;
    if (!sets || !sets->GetCurrentSort(LayoutName(), prop, direction) || direction == 0) return;
    for (const TFJMListColumn& c : columns_)
        if (c.Prop == prop) {
            SortRows(prop, direction == 1);
            return;
        }
}

void TFJMListLogic::Refresh() {
    changed_ = true;
    host_.GridChanged();
}

void TFJMListLogic::Add() {
    if (!AddEnabled()) return;
    host_.EditRecord(manager_.get(), nullptr, 0, [this](bool) {
        ShowPage(false);
        Refresh();
    });
}

void TFJMListLogic::Modify(IARU_FJM_TaxItem* row) {
    if (!row) {
        GetUIService()->ShowInfo("请选择修改数据！");
        return;
    }
    host_.EditRecord(manager_.get(), row, declared_ ? 2 : 1, [this](bool) { Refresh(); });
}

bool TFJMListLogic::Delete(const std::vector<IPtr<IARU_FJM_TaxItem>>& rows) {
    try {
        if (!DeleteEnabled()) return false;
        if (rows.empty()) {
            GetUIService()->ShowInfo("请选择要删除的信息！");
            return false;
        }
        const std::string question = rows.size() > 1 ? Format("确认要删除这[%d]条信息？", {int(rows.size())})
                                                     : "确认要删除[" + rows.front()->GetXM() + "]这条信息？";
        if (!GetUIService()->AskYesNo(question)) return false;
        IPtr<IARU_FJM_TaxItems> list = manager_->NewTaxItems();
        for (const IPtr<IARU_FJM_TaxItem>& r : rows) list->AddTaxItem(r.get());
        const int result = manager_->SaveObjects(list.get(), "SAVETYPE=DELETE;", GetUIService()->GetProgressView().get());
        ShowErrorInfo("删除结果", manager_->GetLastError().get(), "关闭");
        if (result != 0) return false;
        IPtr<IARU_FJM_TaxItems> loaded = manager_->GetTaxItems();
        for (const IPtr<IARU_FJM_TaxItem>& r : rows)
            if (r->GetTagValue("SAVERESULT") == "1") loaded->Remove(r.get());
        ShowPage(false);
        Refresh();
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmFJMListBase.DoDelete]") + e.what());
        return false;
    }
}

bool TFJMListLogic::DeleteMonth() {
    if (!DeleteEnabled()) return false;
    const std::string caption = manager_->GetCaption();
    if (!GetUIService()->AskYesNo(Format("确定删除整月[%s]的%s明细数据吗？", {monthText_, caption}))) return false;
    IPtr<IARU_FJM_TaxItems> none = manager_->NewTaxItems();
    const bool ok = manager_->SaveObjects(none.get(), "SAVETYPE=DELFFYF;", GetUIService()->GetProgressView().get()) == 0;
    if (!ok) {
        ShowErrorInfo("整月清除", manager_->GetLastError().get(), "关闭");
    } else {
        manager_->GetTaxItems()->Clear();
        ShowPage(true);
        GetUIService()->ShowInfo(Format("%s的%s明细数据删除成功！", {monthText_, caption}));
    }
    Refresh();
    return ok;
}

std::string TFJMListLogic::ExportFileName(const std::string& chosen) {
    const std::string name = Trim(chosen);
    return EndsText(".xlsx", name) ? name : name + ".xlsx";
}

std::string TFJMListLogic::ExportProposal() const { return month_ + "_" + manager_->GetCaption(); }

bool TFJMListLogic::Export(bool allRows) {
    try {
        if (!ExportEnabled()) return false;
        const std::string caption = manager_->GetCaption();
        std::string name = ExportProposal();
        if (!GetUIService()->SaveFileDialog(name, "导出" + caption, "xlsx", "导出EXCEL文件（*.xlsx）|*.xlsx")) return false;
        name = ExportFileName(name);
        IPtr<IARU_FJM_TaxItems> rows = manager_->NewTaxItems();
        rows->SetIndexed(false);
        const int from = allRows ? 0 : (page_ - 1) * pageSize_, count = allRows ? RowCount() : PageRowCount();
        IPtr<IARU_FJM_TaxItems> loaded = manager_->GetTaxItems();
        for (int i = from; i < from + count; ++i) rows->AddTaxItem(loaded->GetTaxItem(i).get());
        IPtr<IExportInfo> info = manager_->NewExportInfo();
        info->SetFileName(name);
        info->SetFileType(1);
        info->SetItems(rows.get());
        const int result = manager_->ExportObjects(info.get(), GetUIService()->GetProgressView().get());
        ShowErrorInfo("导出结果", manager_->GetLastError().get(), "关闭");
        return result == 0;
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmFJMListBase.DoExport]") + e.what());
        return false;
    }
}

bool TFJMListLogic::Import() {
    try {
        if (!ImportEnabled()) return false;
        if (Supports<IARU_FJM_TaxItemManagerWJRZCGZXJ>(manager_.get())) {
            switch (host_.ImportMode(manager_.get(), month_)) {
                case 0: return false;
                case 1: return CopyLastMonth();
                case 3: return ZeroRows();
                default: break;
            }
        }
        std::string file;
        if (!GetUIService()->OpenFileDialog(file, "导入Excel文件", "导入文件（*.xls;*.xlsx）|*.xls;*.xlsx")) return false;
        if (!std::filesystem::exists(file)) {
            GetUIService()->ShowInfo("文件[" + file + "]不存在。");
            return false;
        }
        IPtr<IExcelColumnInfoRecs> roles;
        std::string message;
        if (!GetExcelRoleText(file, manager_->GetSDXM(), manager_->GetColunms().get(), roles, message,
                              GetUIService()->GetProgressView().get(), manager_->GetTempletFileName())) {
            if (!message.empty()) GetUIService()->ShowInfo(message);
            return false;
        }
        return ImportRows(file, roles.get());
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmFJMListBase.DoImport]") + e.what());
        return false;
    }
}

bool TFJMListLogic::ZeroRows() {
    TLogScope trace("TfrmFJMListBase.DoImportZeroIncome");
    IPtr<IProgressView> progress = GetUIService()->GetProgressView();
    IPtr<INsrItems> persons;
    if (manager_->LoadNsrByOption(persons, true, manager_->GetTaxItems().get(), progress.get(), 0, month_) == -1) {
        ShowErrorInfo("生成结果", manager_->GetLastError().get(), "关闭");
        return false;
    }
    if (!persons || persons->GetCount() == 0) {
        GetUIService()->ShowInfo("当月不存在没有工资信息的员工。");
        return false;
    }
    if (manager_->GenerateZeroSRObjects(persons.get(), manager_->GetTaxItems().get(), progress.get(),
                                        "SDXM=" + manager_->GetSDXM() + ";") == -1) {
        ShowErrorInfo("生成结果", manager_->GetLastError().get(), "关闭");
        return false;
    }
    ShowPage(true);
    Refresh();
    GetUIService()->ShowInfo("系统已根据人员登记信息生成了[" + month_ + "]月份的工资薪金数据，请检查！");
    return true;
}

bool TFJMListLogic::CopyLastMonth() {
    TLogScope trace("TfrmFJMListBase.DoImportFromPreMonth");
    IPtr<IARU_FJM_TaxItemManagerWJRZCGZXJ> wages = Supports<IARU_FJM_TaxItemManagerWJRZCGZXJ>(manager_.get());
    if (!wages) return false;
    if (wages->ImportFromPreMonth(month_, "", GetUIService()->GetProgressView().get(), nullptr) == -1) {
        ShowErrorInfo("导入结果", manager_->GetLastError().get(), "保存;关闭");
        return false;
    }
    ShowErrorInfo("复制结果", manager_->GetLastError().get(), "保存;关闭");
    host_.PostToCaller(kRowsChanged, 1);
    LoadData();
    Refresh();
    return true;
}

bool TFJMListLogic::ImportRows(const std::string& fileName, IExcelColumnInfoRecs* roles) {
    IPtr<IARU_FJM_TaxItems> valid = manager_->NewTaxItems(), failed = manager_->NewTaxItems();
    valid->SetIndexed(false);
    failed->SetIndexed(false);
    roles_ = roles;
    std::string note;
    if (manager_->ImportExcelObjects(fileName, valid.get(), GetUIService()->GetProgressView().get(), note, roles,
                                     failed.get()) != 0) {
        ShowErrorInfo("导入结果", manager_->GetLastError().get(), "关闭");
        return false;
    }
    IPtr<IColumnInfos> shown = ImportResultColumns(manager_->GetColunms().get(), roles);
    IPtr<IBaseVSTMgr> ok, wrong;
    TBaseVSTMgrClass::CreateBaseVSTMgr(valid.get(), shown.get(), ok);
    TBaseVSTMgrClass::CreateBaseVSTMgr(failed.get(), shown.get(), wrong);
    TImportResultCallbacks callbacks;
    callbacks.OnSave = [this](IItems* rows) {
        IPtr<IARU_FJM_TaxItems> list = Supports<IARU_FJM_TaxItems>(rows);
        return list && SaveImported(list.get()) ? 0 : -1;
    };
    callbacks.OnExport = [this](IItems* rows, IColumnInfos*) { return ExportFailed(rows); };
    callbacks.OnReload = [this](const std::string& name, IItems* okRows, std::string& text,
                                IExcelColumnInfoRecs* matched, IItems* failedRows) {
        return ReImport(name, okRows, text, matched, failedRows);
    };
    host_.ShowImportResult(fileName, ok.get(), wrong.get(), roles, note, std::move(callbacks));
    return true;
}

int TFJMListLogic::ReImport(const std::string& fileName, IItems* ok, std::string& note, IExcelColumnInfoRecs* roles,
                            IItems* failed) {
    try {
        IPtr<IARU_FJM_TaxItems> valid = Supports<IARU_FJM_TaxItems>(ok), refused = Supports<IARU_FJM_TaxItems>(failed);
        if (!valid || !refused) return -1;
        const int result = manager_->ImportExcelObjects(fileName, valid.get(), GetUIService()->GetProgressView().get(),
                                                        note, roles, refused.get());
        if (result == -1) ShowErrorInfo("导入结果", manager_->GetLastError().get(), "关闭");
        return result;
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmFJMListBase.DoImport]") + e.what());
        return -1;
    }
}

std::string TFJMListLogic::FailedFileName() const {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    const std::string name = agent ? agent->GetKJYWRMC() : std::string(), code = agent ? agent->GetKJYWRBM() : std::string();
    return manager_->GetCaption() +
           Format("错误数据_%s_%s(%s)", {month_, PlainFileNamePart(name), PlainFileNamePart(code)});
}

int TFJMListLogic::ExportFailed(IItems* failed) {
    TLogScope trace("TfrmFJMListBase.DoExport");
    try {
        std::string name = FailedFileName();
        if (!GetUIService()->SaveFileDialog(name, "导出Excel文件", ".xlsx", "导出EXCEL文件（*.xlsx）|*.xlsx")) return -1;
        name = XlsxFileName(Trim(name));
        if (GetBaseFuncs()->IsFileInUse(name)) {
            GetUIService()->ShowInfo("\"" + name + "\"文件正在被使用，请先关闭该文件，再进行本操作。");
            return -1;
        }
        IPtr<IExportInfo> info = manager_->NewExportInfo();
        info->SetFileName(name);
        info->SetFileType(1);
        info->SetItems(failed);
        const int result = manager_->ExportErrorObjects(info.get(), roles_.get(), GetUIService()->GetProgressView().get());
        ShowErrorInfo("导出结果", manager_->GetLastError().get(), "关闭");
        return result;
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmFJMListBase.DoExport]") + e.what());
        return -1;
    }
}

bool TFJMListLogic::SaveImported(IARU_FJM_TaxItems* rows) {
    try {
        if (!rows || rows->GetCount() == 0) return false;
        // The last row of a key wins; the import order stays.
        std::set<std::string> taken;
        std::vector<IPtr<IARU_FJM_TaxItem>> kept;
        for (int i = rows->GetCount() - 1; i >= 0; --i) {
            IPtr<IARU_FJM_TaxItem> r = rows->GetTaxItem(i);
            if (r && taken.insert(r->GetRecordKey()).second) kept.push_back(r);
        }
        IPtr<IARU_FJM_TaxItems> save = manager_->NewTaxItems();
        for (auto it = kept.rbegin(); it != kept.rend(); ++it) save->AddTaxItem(it->get());
        const int result = manager_->SaveObjects(save.get(), "SAVETYPE=INSERT;", GetUIService()->GetProgressView().get());
        ShowErrorInfo("保存结果", manager_->GetLastError().get(), "关闭");
        if (result != 0) return false;
        rows->Clear();
        GetGlobalVars()->WriteDKDJLog(Format("用户在所得月份[%s]导入收入[所得(%s)]信息[%d]条。",
                                             {month_, manager_->GetSDXM(), save->GetCount()}));
        LoadData();
        Refresh();
        return true;
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmFJMListBase.DoSaveSuccData]") + e.what());
        return false;
    }
}

std::vector<std::string> TFJMListLogic::YesNoChoices() {
    std::vector<std::string> choices;
    for (const std::string& line : SplitString(GetSIFUCodeDict()->GetPromptNameList(), '\n'))
        if (const std::string text = Trim(line); !text.empty()) choices.push_back(text);
    return choices;
}

std::string TFJMListLogic::FindCaption() const { return searchOpen_ ? "收折查询条件" : "展开查询条件"; }

std::string TFJMListLogic::LayoutName() const { return "FJM" + (manager_ ? manager_->GetCaption() : std::string()); }

void TFJMListLogic::InitColumns() {
    TLogScope trace("TfrmFJMListBase.InitColumns");
    columns_.clear();
    IPtr<IColumnInfos> infos = manager_ ? manager_->GetColunms() : nullptr;
    if (!infos) return;
    if (IPtr<IColumnSetManager> sets = GetColumnSetManager()) sets->ApplyColumnSet(LayoutName(), infos.get());
    // The property transfer's deductions are typed one by one.
    static const std::set<std::string> kTransferDeductions = {"CCYZ", "YXKCSF", "TZDK", "QT"};
    const bool transfer = kind_.Kind == "CCZRSD";
    for (int c = 0; c < infos->Count(); ++c) {
        IPtr<IColumnInfo> info = infos->GetItem(c);
        if (!info || !info->GetVisible()) continue;
        TFJMListColumn column;
        column.Prop = info->GetPropName().empty() ? info->GetFieldName() : info->GetPropName();
        column.Caption = info->GetCaption();
        column.Type = info->GetColumnType();
        column.Width = info->GetWidth() > 0 ? info->GetWidth() : 110;
        column.Fixed = info->GetFix();
        column.OptionFlag = !info->GetIsImport() || (transfer && kTransferDeductions.count(column.Prop) > 0);
        columns_.push_back(std::move(column));
    }
}

std::string TFJMListLogic::FooterText(const TFJMListColumn& column) const {
    if (column.Prop == "GH") return "合计";
    if (column.Prop == "XM") return Format("记录数：%d", {PageRowCount()});
    if (column.Prop == "SSKCS" || column.Prop == "SL") return "--";
    if ((column.Type != 2 && column.Type != 3) || column.Prop == "BQQTKC.JCFY") return {};
    Currency sum;
    for (int i = 0; i < PageRowCount(); ++i) {
        Currency value;
        IPtr<IARU_FJM_TaxItem> row = PageRow(i);
        if (Currency::TryParse(StringReplace(CellText(row.get(), column.Prop), ",", ""), value)) sum += value;
    }
    return FormatFloat("#,##0.00;-#,##0.00", sum.ToDouble());
}

bool TFJMListLogic::BatchModify(const std::string& caption, uint8_t op, const std::string& value, int scope,
                                const std::vector<IPtr<IARU_FJM_TaxItem>>& chosen) {
    try {
        if (!BatchEnabled()) return false;
        IPtr<IARU_FJM_TaxItems> rows = manager_->NewTaxItems();
        rows->SetIndexed(false);
        if (scope == esSelected)
            for (const IPtr<IARU_FJM_TaxItem>& r : chosen) rows->AddTaxItem(r.get());
        else if (scope == esPage)
            for (int i = 0; i < PageRowCount(); ++i) rows->AddTaxItem(PageRow(i).get());
        else if (IPtr<IARU_FJM_TaxItems> all = manager_->GetTaxItems())
            for (int i = 0; i < all->GetCount(); ++i) rows->AddTaxItem(all->GetTaxItem(i).get());
        const int result = manager_->ModifyEntireColumn(rows.get(), GetEditColOperatorText(op),
                                                        GetUIService()->GetProgressView().get(), value, caption);
        ShowErrorInfo(manager_->GetCaption(), manager_->GetLastError().get(), "关闭");
        ShowPage(false);
        Refresh();
        return result == 0;
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmFJMListBase.DoModify]") + e.what());
        return false;
    }
}

void TFJMListLogic::BatchValueList(const std::string& field, std::string& captions, std::string& values,
                                   int& index) const {
    captions.clear();
    values.clear();
    if (field != "XDSL" || !manager_) return;
    IPtr<IARU_FJM_TaxItem> row;
    if (manager_->NewTaxItem(row, "") != 0) return;
    IPtr<IARU_FJM_TreatyRate> rated = Supports<IARU_FJM_TreatyRate>(row.get());
    std::string list;
    if (!rated || rated->GetXDSLList(list, index) != 0) return;
    for (const std::string& line : SplitString(StringReplace(list, "\r", ""), '\n')) {
        const std::string rate = Trim(line);
        if (rate.empty()) continue;
        captions += (captions.empty() ? "" : ",") + rate;
        values += (values.empty() ? "" : ",") + (SameText(rate, "不享受") ? std::string("-1") : rate);
    }
}

int TFJMListLogic::DownloadTemplate() { return manager_ ? manager_->DownLoadTemplet() : -1; }

void TFJMListLogic::AskToImportEmptyMonth() {
    TLogScope trace("TfrmFJMListWJRZCGZXJ.LoadDataAfterProcess");
    if (!Supports<IARU_FJM_TaxItemManagerWJRZCGZXJ>(manager_.get()) || RowCount() > 0) return;
    IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
    IPtr<INsrItems> persons;
    std::string failure;
    if (!staff || !staff->TryGetNsrItems(persons, failure) || !persons || persons->GetCount() == 0) return;
    const std::string wage = GetSDXMCodeDict()->GetNameByCode("0102").Text();
    if (GetUIService()->AskYesNo(Format("您本月[%s]还没有生成过%s明细数据。\r\n需要使用自动导入%s数据向导吗？",
                                        {monthText_, wage, wage})))
        Import();
    ShowPage(true);
}

void TFJMListLogic::Closing() {
    if (changed_) host_.PostToCaller(kRowsChanged, 1);
}

}  // namespace kv
