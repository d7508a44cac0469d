#include "f_FLSDListLogic.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_ColumnSetIntf.h"
#include "f_DKDJPublics.h"
#include "f_ExcelServiceIntf.h"
#include "f_FLSDViewServices.h"
#include "f_FileNames.h"
#include "f_ImportExcelResultVST.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"
#include "f_frmImportExcelRole.h"

namespace fs = std::filesystem;

namespace kv {

namespace {

template <class I, IPtr<I> (*Accessor)()>
IPtr<IARU_FLSD_TaxItemManager> Manager() {
    return Accessor();
}

template <std::string (ISDXMCodeDict::*Code)()>
std::string CodeOf() {
    IPtr<ISDXMCodeDict> dict = GetCodeDictService()->GetSDXMCodeDict();
    return dict ? (dict.get()->*Code)() : std::string();
}
std::string NoCode() { return {}; }

IPtr<IProgressView> Progress() { return GetUIService()->GetProgressView(); }

const char* const kXlsxFilter = "导出EXCEL文件（*.xlsx）|*.xlsx";
const char* const kInUse = "文件正在被使用，请先关闭该文件，再进行本操作。";

std::string Log(const char* method) { return std::string("[TfrmFLSDListBase.") + method + "]:"; }

}  // namespace

const std::vector<TFLSDListKind>& FLSDListKinds() {
    using D = ISDXMCodeDict;
    static const std::vector<TFLSDListKind> kinds = {
        {TFLSDKindId::LGH, "05-02-01-00", "ShowLGHList", "frmLGHList", CodeOf<&D::GetDM0701>,
         Manager<IARU_FLSD_TaxItemManagerLGH, ARU_FLSD_TaxItemManagerLGH>, false},
        {TFLSDKindId::CCZL, "05-02-02-00", "ShowCCZLList", "frmQTCCZL", CodeOf<&D::GetDM0899>,
         Manager<IARU_FLSD_TaxItemManagerCCZL, ARU_FLSD_TaxItemManagerCCZL>, false},
        {TFLSDKindId::CCZRSD, "05-02-03-00", "ShowCCZRSDList", "frmCCZRSD", NoCode,
         Manager<IARU_FLSD_TaxItemManagerCCZRSD, ARU_FLSD_TaxItemManagerCCZRSD>, true},
        {TFLSDKindId::ORSD, "05-02-06-00", "ShowORSDList", "偶然所得", CodeOf<&D::GetDM1001>,
         Manager<IARU_FLSD_TaxItemManagerORSD, ARU_FLSD_TaxItemManagerORSD>, false},
    };
    return kinds;
}

const TFLSDListKind* FLSDListKindOf(TFLSDKindId id) {
    for (const TFLSDListKind& k : FLSDListKinds())
        if (k.Id == id) return &k;
    return nullptr;
}

TFLSDListLogic::TFLSDListLogic(TFLSDListHost& host, const TFLSDListKind& kind) : host_(host), kind_(kind) {}

std::string TFLSDListLogic::Caption() const { return manager_ ? manager_->GetKindCaption() : std::string(); }

std::string TFLSDListLogic::Heading() const { return Caption() + (kind_.TwoBlanks ? "  " : ""); }

bool TFLSDListLogic::Create() {
    try {
        manager_ = kind_.Manager();
        sdyf_ = FLSDViewServices().IncomeMonth();
        monthText_ = GetBaseFuncs()->FormatPeriod(sdyf_, "yyyy年MM月");
        return bool(manager_);
    } catch (const std::exception& e) {
        LogError(Log("FormCreate") + e.what());
        return false;
    }
}

bool TFLSDListLogic::FirstLoad() {
    TLogScope trace("TfrmFLSDListBase.tmrLoadTimer");
    try {
        if (!manager_ && !Create()) return false;
        if (manager_->Init() != 0) {
            GetUIService()->ShowInfo(manager_->GetLastError()->GetErrorMsg());
            return false;
        }
        InitColumns();
        manager_->GetQueryCondition()->ResetCondition(false);
        CheckDeclared();
        IPtr<IARU_FLSD_TaxItems> failing = declared_ ? nullptr : manager_->NewTaxItems();
        if (!LoadData(failing.get())) return true;
        manager_->GetNsrInfos();
        changed_ = false;
        if (failing && host_.ShowErrorRows(Caption(), manager_.get(), failing.get()) == 1) {
            LoadData(manager_->NewTaxItems().get());
            changed_ = true;
        }
        return true;
    } catch (const std::exception& e) {
        LogError(Log("tmrLoadTimer") + e.what());
        return true;
    }
}

bool TFLSDListLogic::CheckDeclared() {
    declared_ = FLSDViewServices().IsDeclared();
    if (declared_) {
        GetUIService()->ShowInfo("您本月[" + monthText_ + "]数据已经申报，不能修改明细数据！");
        for (TFLSDListColumn& c : columns_) c.ReadOnly = true;
    }
    return declared_;
}

void TFLSDListLogic::SetQueryCondition() {
    IPtr<IARU_FLSD_TaxQueryCondition> c = manager_->GetQueryCondition();
    c->ResetCondition(false);
    c->SetSDXM(kind_.SDXMCode());
    c->SetGH(gh_);
    c->SetZZHM(zzhm_);
    c->SetXM(xm_);
    const int yesNo = Trim(yesNo_) == kChoose ? -1 : GetSIFUCodeDict()->ParseYesNo(Trim(yesNo_));
    c->SetSFCJLSGL(yesNo < 0 ? 255 : uint8_t(yesNo));
}

bool TFLSDListLogic::LoadData(IARU_FLSD_TaxItems* failing) {
    TLogScope trace("TfrmFLSDListBase.LoadData");
    try {
        SetQueryCondition();
        IPtr<IARU_FLSD_TaxItems> rows = manager_->GetTaxItems();
        if (manager_->LoadObjects(rows, true, failing, Progress().get(), manager_->GetQueryCondition().get(),
                                  failing != nullptr) != 0) {
            ShowErrorInfo("查询结果", manager_->GetLastError().get(), "关闭");
            return false;
        }
        ShowVstData(true);
        ShowTotals();
        return true;
    } catch (const std::exception& e) {
        LogError(Log("LoadData") + e.what());
        return false;
    }
}

bool TFLSDListLogic::Search() {
    IPtr<IARU_FLSD_TaxItems> failing = manager_->NewTaxItems();
    return LoadData(failing.get());
}

void TFLSDListLogic::ShowVstData(bool first) {
    TLogScope trace("TfrmFLSDListBase.ShowVstData");
    if (IPtr<IPageInfo> page = manager_->GetPageInfo(); page && first) page->SetPageIndex(1);
    pageSorted_ = false;
    host_.GridChanged(true);
}

void TFLSDListLogic::ShowTotals() {
    if (!manager_) {
        LogError("[TfrmFLSDListBase.ShowTSLHZInfo] FTaxItemManager = nil");
        return;
    }
    changed_ = true;
}

std::vector<std::string> TFLSDListLogic::Totals() const {
    if (!manager_) return {"0", "0.00", "0.00", "0.00"};
    return {IntToStr(manager_->GetSumRS()), manager_->GetSumSRE().ToString(2), manager_->GetSumYNSE().ToString(2),
            manager_->GetSumYBTSE().ToString(2)};
}

// ---- pages ------------------------------------------------------------------------------

int TFLSDListLogic::RowCount() const {
    IPtr<IPageInfo> page = manager_ ? manager_->GetPageInfo() : nullptr;
    return page ? page->GetRecordCount() : 0;
}

IPtr<IARU_FLSD_TaxItems> TFLSDListLogic::PageOfRows(TIncomePage& part) const {
    part = {};
    if (!manager_) return nullptr;
    if (pageSorted_) {
        IPtr<IARU_FLSD_TaxItems> own = manager_->GetPageTaxItems();
        if (own) part.Count = own->GetCount();
        return own;
    }
    IPtr<IPageInfo> page = manager_->GetPageInfo();
    IPtr<IARU_FLSD_TaxItems> rows = page ? manager_->GetTaxItems() : nullptr;
    if (rows) part = IncomePageOf(page->GetPageIndex(), page->GetPageSize(), rows->GetCount());
    return rows;
}

int TFLSDListLogic::PageRowCount() const {
    TIncomePage part;
    PageOfRows(part);
    return part.Count;
}

std::span<IARU_FLSD_TaxItem* const> TFLSDListLogic::PageRows() const {
    TIncomePage part;
    IPtr<IARU_FLSD_TaxItems> rows = PageOfRows(part);
    return rows ? rows->TaxItemRange(part.Start, part.Count) : std::span<IARU_FLSD_TaxItem* const>();
}

IPtr<IARU_FLSD_TaxItem> TFLSDListLogic::PageRow(int index) const { return IncomePageRow(PageRows(), index); }

std::string TFLSDListLogic::CellText(IARU_FLSD_TaxItem* row, const std::string& prop) const {
    return row ? manager_->GetTextByPropName(row, prop) : std::string();
}

std::string TFLSDListLogic::PageText() const {
    IPtr<IPageInfo> page = manager_ ? manager_->GetPageInfo() : nullptr;
    return page ? Format("%d/%d", {page->GetPageIndex(), page->GetPageCount()}) : "0/0";
}

std::string TFLSDListLogic::RecordsText() const { return Format("共%d条记录", {RowCount()}); }

int TFLSDListLogic::PageSize() const {
    IPtr<IPageInfo> page = manager_ ? manager_->GetPageInfo() : nullptr;
    return page ? page->GetPageSize() : 1000;
}

bool TFLSDListLogic::PrevEnabled() const {
    IPtr<IPageInfo> page = manager_ ? manager_->GetPageInfo() : nullptr;
    return page && page->GetPageIndex() > 1;
}

bool TFLSDListLogic::NextEnabled() const {
    IPtr<IPageInfo> page = manager_ ? manager_->GetPageInfo() : nullptr;
    return page && page->GetPageIndex() < page->GetPageCount();
}

void TFLSDListLogic::NextPage() {
    if (!NextEnabled()) return;
    manager_->GetPageInfo()->NextPage();
    ShowVstData(false);
}

void TFLSDListLogic::PrevPage() {
    if (!PrevEnabled()) return;
    manager_->GetPageInfo()->PriorPage();
    ShowVstData(false);
}

void TFLSDListLogic::SetPageSize(const std::string& text) {
    // An empty or 0 size is not taken: the edit shows the current size again.
    const int size = StrToIntDef(Trim(text), 0);
    if (size <= 0 || size == PageSize()) {
        host_.GridChanged(false);
        return;
    }
    if (IPtr<ISubAppInfo> app = GetGlobalSubAppInfo()) app->WriteUserIniValue("SysConfig", "PageSize", IntToStr(size));
    manager_->GetPageInfo()->SetPageSize(size);
    ShowVstData(true);
}

void TFLSDListLogic::Sort(const std::string& prop, bool ascending) {
    TLogScope trace("TfrmFLSDListBase.VSTSortEvent");
    if (prop.empty()) {
        LogDebug("AVSTColumn.Data 没有赋值列信息");
        return;
    }
    IPtr<IPageInfo> page = manager_->GetPageInfo();
    if (!page || page->GetPageIndex() <= 1) {
        if (manager_->GetTaxItems()->SortBy(prop, "NSRID", ascending, true) != 0) return;
        ShowVstData(true);
    } else if (IPtr<IARU_FLSD_TaxItems> rows = manager_->GetPageTaxItems()) {
        rows->SortBy(prop, "NSRID", ascending, true);
        pageSorted_ = true;
        host_.GridChanged(true);
    }
}

// ---- rows -------------------------------------------------------------------------------

bool TFLSDListLogic::CellEditable(IARU_FLSD_TaxItem* row, const std::string& prop) const {
    if (!row || declared_) return false;
    if (row->GetSDXM() == GetCodeDictService()->GetSDXMCodeDict()->GetDM0708()) return false;
    const bool summary = row->GetXM() == "汇总申报" || SameText(row->GetNSRID(), GetCodeDictService()->GetZZLXCodeDict()->GetHZSBKey());
    return !(prop == "JMSE" && summary);
}

void TFLSDListLogic::Add() {
    TLogScope trace("TfrmFLSDListBase.btn_AddClick");
    try {
        if (!AddEnabled()) return;
        if (host_.EditRecord(manager_.get(), nullptr, 0, [this](int what) { EditorSaved(what); })) {
            ShowVstData(false);
            ShowTotals();
        }
    } catch (const std::exception& e) {
        LogError(Log("btn_AddClick") + e.what());
    }
}

void TFLSDListLogic::Modify(const std::vector<IPtr<IARU_FLSD_TaxItem>>& chosen) {
    try {
        if (chosen.size() > 1) return GetUIService()->ShowInfo("不能修改多条数据！");
        if (chosen.empty()) return GetUIService()->ShowInfo("请选择修改数据！");
        if (!chosen.front()) throw Exception("表格数据的关联对象为NIL！");
        if (host_.EditRecord(manager_.get(), chosen.front().get(), declared_ ? 2 : 1,
                             [this](int what) { EditorSaved(what); })) {
            host_.GridChanged(false);
            ShowTotals();
        }
    } catch (const std::exception& e) {
        LogError(Log("btn_ModifyClick") + e.what());
    }
}

void TFLSDListLogic::EditorSaved(int what) {
    if (what == 0) {
        ShowVstData(false);
    } else {
        host_.GridChanged(false);
        ShowTotals();
    }
}

bool TFLSDListLogic::Delete(const std::vector<IPtr<IARU_FLSD_TaxItem>>& rows) {
    try {
        if (declared_) return false;
        if (rows.empty()) {
            GetUIService()->ShowInfo("请选择要删除的信息！");
            return false;
        }
        const std::string question = rows.size() > 1 ? "确认要删除这[" + IntToStr(int(rows.size())) + "]条信息？"
                                                     : "确认要删除[" + rows.front()->GetXM() + "]这条信息？";
        if (!GetUIService()->AskYesNo(question)) return false;
        IPtr<IARU_FLSD_TaxItems> list = manager_->NewTaxItems();
        for (const IPtr<IARU_FLSD_TaxItem>& r : rows) {
            if (!r) throw Exception("表格数据的关联对象为nil！");
            list->AddTaxItem(r.get());
        }
        const int result = manager_->SaveObjects(list.get(), "SAVETYPE=DELETE;", Progress().get());
        ShowErrorInfo("删除结果", manager_->GetLastError().get(), "关闭");
        if (result != 0) return false;
        IPtr<IARU_FLSD_TaxItems> loaded = manager_->GetTaxItems();
        for (const IPtr<IARU_FLSD_TaxItem>& r : rows)
            if (r->GetTagValue("SAVERESULT") == "1") loaded->RemoveTaxItem(r.get());
        ShowVstData(false);
        ShowTotals();
        return true;
    } catch (const std::exception& e) {
        LogError(Log("btn_DelClick") + e.what());
        return false;
    }
}

// ---- import -----------------------------------------------------------------------------

std::string TFLSDListLogic::TemplatePath() const {
    return GetGlobalSubAppInfo()->GetHelpPath() + "zy/" + manager_->GetTempletName() + ".xlsx";
}

bool TFLSDListLogic::Import() {
    TLogScope trace("TfrmFLSDListBase.N_ImportFileClick");
    try {
        if (!ImportEnabled()) return false;
        std::string file;
        if (!GetUIService()->OpenFileDialog(file, "导入Excel文件", "导入文件（*.xls;*.xlsx）|*.xls;*.xlsx")) return false;
        if (file.empty() || !fs::exists(fs::path(file))) return false;
        rowMap_.clear();
        IPtr<IExcelColumnInfoRecs> roles;
        std::string message;
        if (!GetExcelRoleText(file, manager_->GetSDXM(), manager_->GetColunms().get(), roles, message, Progress().get(),
                              TemplatePath())) {
            if (!message.empty()) GetUIService()->ShowInfo(message);
            return false;
        }
        return ImportRows(file, roles.get());
    } catch (const std::exception& e) {
        LogError(Log("N_ImportFileClick") + e.what());
        return false;
    }
}

bool TFLSDListLogic::ImportRows(const std::string& fileName, IExcelColumnInfoRecs* roles) {
    IPtr<IARU_FLSD_TaxItems> ok = manager_->NewTaxItems(), failed = manager_->NewTaxItems();
    roles_ = roles;
    if (manager_->ImportExcelObjects(fileName, ok.get(), failed.get(), roles, rowMap_, Progress().get()) != 0) {
        ShowErrorInfo("导入结果", manager_->GetLastError().get(), "关闭");
        return false;
    }
    IPtr<IProgressView> progress = Progress();
    TProgressScope scope(*progress, "正在导入数据，请稍候...", 100, "进度");
    IPtr<IColumnInfos> shown = ImportResultColumns(manager_->GetColunms().get(), roles);
    progress->SetPosition(33);
    IPtr<IBaseVSTMgr> okGrid, failedGrid;
    TBaseVSTMgrClass::CreateBaseVSTMgr(ok.get(), shown.get(), okGrid);
    progress->SetPosition(50);
    TBaseVSTMgrClass::CreateBaseVSTMgr(failed.get(), shown.get(), failedGrid);
    progress->SetPosition(66);
    TImportResultCallbacks callbacks;
    callbacks.OnSave = [this](IItems* rows) { return SaveImported(rows) ? 0 : -1; };
    callbacks.OnExport = [this](IItems* rows, IColumnInfos*) { return ExportFailed(rows); };
    callbacks.OnReload = [this](const std::string& name, IItems* okRows, std::string& rule, IExcelColumnInfoRecs* m,
                                IItems* failedRows) { return ReImport(name, okRows, rule, m, failedRows); };
    host_.ShowImportResult(fileName, okGrid.get(), failedGrid.get(), roles, rowMap_, std::move(callbacks));
    progress->SetPosition(100);
    return true;
}

int TFLSDListLogic::ReImport(const std::string& fileName, IItems* ok, std::string& rule, IExcelColumnInfoRecs* roles,
                             IItems* failed) {
    try {
        IPtr<IARU_FLSD_TaxItems> okRows = Supports<IARU_FLSD_TaxItems>(ok), failedRows = Supports<IARU_FLSD_TaxItems>(failed);
        if (!okRows || !failedRows) return -1;
        if (!rule.empty()) rowMap_ = rule;
        const int result =
            manager_->ImportExcelObjects(fileName, okRows.get(), failedRows.get(), roles, rowMap_, Progress().get());
        rule = rowMap_;
        if (result == -1) ShowErrorInfo("导入结果", manager_->GetLastError().get(), "关闭");
        return result;
    } catch (const std::exception& e) {
        LogError(Log("N_ImportFileClick") + e.what());
        return -1;
    }
}

std::string TFLSDListLogic::FailedFileName() const {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    const std::string name = agent ? agent->GetKJYWRMC() : std::string(), code = agent ? agent->GetKJYWRBM() : std::string();
    return Caption() + Format("错误数据_%s_%s(%s)", {sdyf_, PlainFileNamePart(name), PlainFileNamePart(code)});
}

int TFLSDListLogic::ExportFailed(IItems* failed) {
    TLogScope trace("TfrmFLSDListBase.ExportErrorData");
    try {
        std::string name = FailedFileName();
        if (!GetUIService()->SaveFileDialog(name, "导出Excel文件", "xlsx", kXlsxFilter)) return -1;
        name = XlsxFileName(Trim(name));
        if (!GetBaseFuncs()->CheckFilePath(name)) return -1;
        if (GetBaseFuncs()->IsFileInUse(name)) {
            GetUIService()->ShowInfo("\"" + fs::path(name).filename().string() + "\"" + kInUse);
            return -1;
        }
        IPtr<IExportInfo> info = CreateExportInfo();
        info->SetFileName(name);
        info->SetFileType(1);
        info->SetItems(failed);
        const int result = manager_->ExportErrorObjects(info.get(), roles_.get(), Progress().get());
        ShowErrorInfo("导出结果", manager_->GetLastError().get(), "关闭");
        return result;
    } catch (const std::exception& e) {
        LogError(Log("ExportErrorData") + e.what());
        return -1;
    }
}

bool TFLSDListLogic::SaveImported(IItems* rows) {
    TLogScope trace("TfrmFLSDListBase.DoSaveSuccData");
    try {
        IPtr<IARU_FLSD_TaxItems> list = Supports<IARU_FLSD_TaxItems>(rows);
        if (!list || list->GetCount() == 0) return false;
        IPtr<IProgressView> progress = Progress();
        // The last row of a unique id wins; the rows keep their order.
        std::set<std::string> taken;
        std::vector<IPtr<IARU_FLSD_TaxItem>> kept;
        for (int i = list->GetCount() - 1; i >= 0; --i)
            if (IPtr<IARU_FLSD_TaxItem> r = list->GetTaxItem(i); r && taken.insert(r->GetUniqueID()).second)
                kept.push_back(r);
        IPtr<IARU_FLSD_TaxItems> save = manager_->NewTaxItems();
        for (auto it = kept.rbegin(); it != kept.rend(); ++it) save->AddTaxItem(it->get());
        const int result = manager_->SaveObjects(save.get(), "SAVETYPE=INSERT;", progress.get());
        if (result == 0) {
            list->Clear();
            LoadData(manager_->NewTaxItems().get());
            ShowTotals();
            GetGlobalVars()->WriteDKDJLog(Format("用户在所得月份[%s]导入收入[所得(%s)]信息[%d]条。",
                                                 {GetGlobalSystemBusinessInfo()->GetSDYF(), manager_->GetSDXM(),
                                                  save->GetCount()}));
        }
        ShowErrorInfo("保存结果", manager_->GetLastError().get(), "关闭");
        return result == 0;
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmFLSDListBase.DoSaveSuccData]") + e.what());
        return false;
    }
}

// ---- template and exports ---------------------------------------------------------------

bool TFLSDListLogic::DownloadTemplate() {
    TLogScope trace("TfrmFLSDListBase.N_ModuleDownloadClick");
    try {
        const std::string source = TemplatePath();
        if (!fs::exists(fs::path(source))) {
            GetUIService()->ShowInfo("模板文件不存在！");
            return false;
        }
        std::string target = manager_->GetTempletName() + ".xlsx";
        if (!GetUIService()->SaveFileDialog(target, "保存", "xlsx", kXlsxFilter)) return false;
        target = XlsxFileName(Trim(target));
        if (!GetBaseFuncs()->CheckFilePath(target)) return false;
        if (GetBaseFuncs()->IsFileInUse(target)) {
            GetUIService()->ShowInfo("\"" + target + "\"" + kInUse);
            return false;
        }
        std::error_code e;
        fs::copy_file(source, target, fs::copy_options::overwrite_existing, e);
        if (e) {
            GetUIService()->ShowInfo("模板下载失败：文件保存到目标路径失败。");
            return false;
        }
        GetUIService()->ShowInfo("模板下载成功！");
        return true;
    } catch (const std::exception& e) {
        LogError(Log("N_ModuleDownloadClick") + e.what());
        return false;
    }
}

bool TFLSDListLogic::Export(bool allRows) {
    try {
        if (!ExportEnabled()) return false;
        std::string name = sdyf_ + "_" + Caption();
        if (!GetUIService()->SaveFileDialog(name, "导出" + Caption(), "xlsx", kXlsxFilter)) return false;
        name = XlsxFileName(Trim(name));
        if (!GetBaseFuncs()->CheckFilePath(name)) return false;
        IPtr<IExportInfo> info = CreateExportInfo();
        info->SetFileName(name);
        info->SetFileType(1);
        IPtr<IARU_FLSD_TaxItems> rows = allRows ? manager_->GetTaxItems() : manager_->GetPageTaxItems();
        info->SetItems(rows.get());
        const int result = manager_->ExportObjects(info.get(), Progress().get());
        ShowErrorInfo("导出结果", manager_->GetLastError().get(), "关闭");
        return result == 0;
    } catch (const std::exception& e) {
        LogError(Log("DoExport") + e.what());
        return false;
    }
}

// ---- columns ----------------------------------------------------------------------------

void TFLSDListLogic::ColumnLook(int type, const std::string& prop, TFLSDListColumn& c) {
    // Alignment 0 left, 1 right; sort 0 numeric, 1 text, 2 by the view.
    if (type == 0 || type == 12) c.Alignment = 0, c.SortType = prop == "GH" ? 2 : 1, c.DataKind = 0;
    else if (type == 10) c.Alignment = 1, c.SortType = 2, c.DataKind = 1;
    else if (type >= 1 && type <= 3) c.Alignment = 1, c.SortType = 0, c.DataKind = 1;
    else if (type >= 6 && type <= 8) c.Alignment = 1, c.SortType = 0, c.DataKind = 2;
    else if (type == 11) c.Alignment = 0, c.SortType = 1, c.DataKind = 3;
}

void TFLSDListLogic::InitColumns() {
    TLogScope trace("TfrmFLSDListBase.InitColumns");
    try {
        columns_.clear();
        IPtr<IColumnInfos> infos = manager_->GetColunms();
        if (!infos) return;
        if (IPtr<IColumnSetManager> sets = GetColumnSetManager()) sets->ApplyColumnSet(Caption(), infos.get());
        for (int i = 0; i < infos->Count(); ++i) {
            IPtr<IColumnInfo> info = infos->GetItem(i);
            if (!info || !info->GetVisible()) continue;
            TFLSDListColumn c;
            c.Key = info->GetTag();
            c.Prop = info->GetPropName().empty() ? info->GetFieldName() : info->GetPropName();
            c.Caption = info->GetCaption();
            c.Type = info->GetColumnType();
            c.Width = info->GetWidth() > 0 ? info->GetWidth() : 100;
            c.Fixed = info->GetFix();
            c.ReadOnly = declared_ || !info->GetEnable();
            ColumnLook(c.Type, c.Prop, c);
            if (c.Prop == "SL") c.FooterKind = TFLSDListColumn::Text, c.Footer = "--";
            else if (c.Prop == "GH") c.FooterKind = TFLSDListColumn::Text, c.Footer = "合计";
            else if (c.Prop == "XM") c.FooterKind = TFLSDListColumn::Count, c.Footer = "记录数：0";
            else if ((c.Type == 2 || c.Type == 3) && c.Prop != "SSKCS" && c.Prop != "BQQTKC.JCFY" &&
                     (c.Key.empty() || c.Key == "1"))
                c.FooterKind = TFLSDListColumn::Sum, c.Footer = "#,##0.00;-#,##0.00";
            columns_.push_back(std::move(c));
        }
    } catch (const std::exception& e) {
        LogError(std::string("[TfrmFLSDListBase.InitColumns]") + e.what());
    }
}

std::vector<std::string> TFLSDListLogic::YesNoChoices() {
    std::vector<std::string> choices;
    for (const std::string& line : SplitString(GetSIFUCodeDict()->GetPromptNameList(), '\n'))
        if (const std::string text = Trim(line); !text.empty()) choices.push_back(text);
    return choices;
}

void TFLSDListLogic::Closing() {
    if (changed_) host_.PostToCaller(kRowsChanged, 1);
}

}  // namespace kv
