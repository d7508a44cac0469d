#include "f_DYBADetailViewLogic.h"

#include <filesystem>

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_FileNames.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kDelete = "SAVETYPE=DELETE;";
constexpr const char* kXlsxFilter = "导出EXCEL文件（*.xlsx）|*.xlsx";

void Info(const std::string& text) { GetUIService()->ShowInfo(text); }
IPtr<IProgressView> Progress() { return GetUIService()->GetProgressView(); }

// Yes, No, Cancel of the host's three-button question.
enum { kYes = 1, kNo = 2 };
int AskYesNoCancel(const std::string& text) { return GetUIService()->AskThreeButtons("提示消息", text, "是;否;取消"); }

std::vector<std::string> Lines(const std::string& list) {
    std::vector<std::string> out;
    for (const std::string& l : SplitString(list, '\n'))
        if (std::string t = Trim(l); !t.empty()) out.push_back(t);
    return out;
}

bool EndsWithXlsx(const std::string& file) {
    return file.size() >= 5 && SameText(file.substr(file.size() - 5), ".xlsx");
}

// A result file of the business layer is shown, then removed.
int ShowResult(IErrorInfo& error, const std::string& buttons, const std::string& caption) {
    const std::string msg = error.GetErrorMsg();
    if (error.GetErrorCode() != 2) return GetUIService()->ShowResultDialog(msg, buttons, caption);
    const int answer = GetUIService()->ShowResultText(LoadResultFileText(msg), buttons, caption);
    std::error_code ec;
    if (IsInModuleTempFolder(msg)) std::filesystem::remove(msg, ec);
    return answer;
}

// Only a result file of ours is removed.
void DropSummary(IErrorInfo& error) {
    std::error_code ec;
    if (error.GetErrorCode() == 2 && IsInModuleTempFolder(error.GetErrorMsg()))
        std::filesystem::remove(error.GetErrorMsg(), ec);
}

// The export's proposed name after the month ("_" and the form), by category.
std::string ExportName(const std::string& balb) {
    TDYBAFrameKind kind;
    if (!DYBAFrameKindOf(balb, kind)) return "_.xlsx";
    switch (kind) {
        case TDYBAFrameKind::FSSGS: return "_非上市公司股权激励个人所得税递延纳税备案表.xlsx";
        case TDYBAFrameKind::SSGS: return "_上市公司股权激励个人所得税延期纳税备案表.xlsx";
        case TDYBAFrameKind::JSRG: return "_技术成果投资入股递延纳税备案表.xlsx";
        case TDYBAFrameKind::NDBGB: break;
    }
    return "_个人所得税递延纳税情况年度报告表.xlsx";
}

}  // namespace

TDYBADetailViewLogic::TDYBADetailViewLogic(TDYBAShowDetailEdit showEdit)
    : showEdit_(std::move(showEdit)), manager_(ARU_YHBA_DYBAManager()) {
    if (!manager_) throw Exception("创建递延纳税备案管理接口失败！");
    declareItems_ = manager_->NewDeclareItems();
    items_ = manager_->NewItems();
}

void TDYBADetailViewLogic::SetParams(const std::string& params) {
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    uniqueId_ = funcs->GetParamValue(params, "UNIQUEDECLAREID");
    dataScan_ = StrToIntDef(funcs->GetParamValue(params, "DATASCAN"), 0);
    readOnly_ = dataScan_ == 2;
    parentHandle_ = intptr_t(StrToInt64Def(funcs->GetParamValue(params, "Handle"), 0));
}

IPtr<IARU_YHBA_DYBAItemManager> TDYBADetailViewLogic::ItemManager() const { return manager_->GetItemManager(balb_); }

void TDYBADetailViewLogic::Show() {
    tab_ = -1;
    if (!uniqueId_.empty()) {
        IPtr<IARU_YHBA_DYBAQueryCondition> c = manager_->NewQueryCondition();
        c->SetWYID(uniqueId_);
        declareItems_->Clear();
        if (manager_->LoadObjects(declareItems_, c.get(), nullptr) != 0) {
            Info(manager_->GetLastError()->GetErrorMsg());
            return;
        }
        if (declareItems_->GetCount() == 0) return;
        head_ = declareItems_->GetDeclareItem(0);
        balb_ = head_->GetBALB();
    } else {
        balb_ = DYBACategoryCode(TDYBAFrameKind::FSSGS);
        ItemManager()->NewDeclareInfo(head_);
    }
    ChangeCategory();
    ClearAbnormalStaff();
}

// ---- what the view shows ---------------------------------------------------------------------------

std::vector<std::string> TDYBADetailViewLogic::CategoryNames() const {
    IPtr<IDYBASBLBCodeDict> dict = GetCodeDictService()->GetDYBASBLBCodeDict();
    return dict ? Lines(dict->GetNameList()) : std::vector<std::string>{};
}

int TDYBADetailViewLogic::CategoryIndex() const {
    IPtr<IDYBASBLBCodeDict> dict = GetCodeDictService()->GetDYBASBLBCodeDict();
    return dict ? dict->IndexOfCode(balb_) : -1;
}

std::string TDYBADetailViewLogic::Title() const {
    TDYBAFrameKind kind;
    if (!DYBAFrameKindOf(balb_, kind)) return {};
    switch (kind) {
        case TDYBAFrameKind::FSSGS: return "非上市公司股权激励个人所得税递延纳税备案表";
        case TDYBAFrameKind::SSGS: return "上市公司股权激励个人所得税延期纳税备案表";
        case TDYBAFrameKind::JSRG: return "技术成果投资入股个人所得税递延纳税备案表";
        case TDYBAFrameKind::NDBGB: break;
    }
    return "递延纳税情况年度报告表";
}

bool TDYBADetailViewLogic::ReportPeriodVisible() const {
    TDYBAFrameKind kind;
    return DYBAFrameKindOf(balb_, kind) && kind == TDYBAFrameKind::NDBGB;
}

bool TDYBADetailViewLogic::TabsVisible() const {
    TDYBAFrameKind kind;
    return DYBAFrameKindOf(balb_, kind) && (kind == TDYBAFrameKind::FSSGS || kind == TDYBAFrameKind::SSGS);
}

bool TDYBADetailViewLogic::ImportVisible() const { return !ReportPeriodVisible(); }

std::string TDYBADetailViewLogic::IncomeMonth() const {
    return GetBaseFuncs()->FormatPeriod(GetGlobalSystemBusinessInfo()->GetSDYF(), "yyyy年MM月");
}

std::string TDYBADetailViewLogic::ReportYear() const {
    return GetBaseFuncs()->FormatPeriod(GetGlobalSystemBusinessInfo()->GetSDYF(), "yyyy") + "年";
}

const char* TDYBADetailViewLogic::TabCaption(int tab) {
    return tab == 0 ? "股票(权)期权" : tab == 1 ? "限制性股票" : "股权奖励";
}

int TDYBADetailViewLogic::HeadHeight() const {
    // The frame, the title and button rows and the category row.
    return (frame_ ? frame_->GetFrameHeight() : 0) + 30 + 36 + 32 + 5;
}

IPtr<IARU_YHBA_DYBAItem> TDYBADetailViewLogic::RowAt(int index) const {
    return index >= 0 && index < RowCount() ? shown_[size_t(index)] : nullptr;
}

std::string TDYBADetailViewLogic::CellText(int row, int column) const {
    IPtr<IARU_YHBA_DYBAItem> item = RowAt(row);
    if (!item || column <= 0 || column > int(columns_.size())) return {};
    std::string text;
    item->GetPropValue(columns_[size_t(column - 1)].FieldName, text);
    return text;
}

// ---- category, tabs and rows ----------------------------------------------------------------------

void TDYBADetailViewLogic::ChangeCategory() {
    CreateHeadFrame();
    RefreshList();
}

void TDYBADetailViewLogic::CreateHeadFrame() {
    TDYBAFrameKind kind;
    frame_.reset();
    if (!DYBAFrameKindOf(balb_, kind)) return;
    frame_ = std::make_unique<TDYBAHeadBinding>(kind);
    frame_->SetDeclareInfo(head_, true);
    frame_->OnGQJLFSClick = [this](const std::string& box) { HeadMethodClick(box); };
    if (readOnly_) frame_->SetReadOnlyView();
}

void TDYBADetailViewLogic::SelectTab(int tab) {
    tab_ = tab < 0 || tab >= kTabs ? 0 : tab;
    UpdateDataKind();
    InitColumns();
    if (TabsVisible()) LoadTab();
    else LoadList();
}

void TDYBADetailViewLogic::RefreshList() {
    UpdateDataKind();
    InitColumns();
    LoadList();
}

// The rows of each tab's kind the filing holds.
std::vector<int> TDYBADetailViewLogic::TabRows() const {
    std::vector<int> rows(kTabs, 0);
    for (int t = 0; t < kTabs; ++t) {
        std::string kind;
        if (!TabKind(t, kind)) continue;
        for (int i = 0; i < items_->GetCount(); ++i) rows[size_t(t)] += items_->GetDYBAItem(i)->GetBBLB() == kind;
    }
    return rows;
}

// After an add whose rows went to another kind than the shown tab's, the
// tab that gained them is shown.
void TDYBADetailViewLogic::ShowTheTabThatGained(const std::vector<int>& before) {
    if (!TabsVisible()) return;
    const std::vector<int> after = TabRows();
    if (tab_ >= 0 && after[size_t(tab_)] > before[size_t(tab_)]) return;
    for (int t = 0; t < kTabs; ++t) {
        if (after[size_t(t)] <= before[size_t(t)]) continue;
        tab_ = t;
        UpdateDataKind();
        InitColumns();
        shown_.clear();
        ShowTabRows();
        return;
    }
}

void TDYBADetailViewLogic::UpdateDataKind() {
    if (tab_ < 0) tab_ = 0;
    TabKind(tab_, sjlb_);
}

bool TDYBADetailViewLogic::TabKind(int tab, std::string& kind) const {
    IPtr<IDYBASJLBCodeDict> kinds = GetCodeDictService()->GetDYBASJLBCodeDict();
    TDYBAFrameKind frame;
    if (!kinds || !DYBAFrameKindOf(balb_, frame)) return false;
    switch (frame) {
        case TDYBAFrameKind::FSSGS:
            kind = tab == 0 ? kinds->GetFSSGS_GPQQ() : tab == 1 ? kinds->GetFSSGS_XZXGP() : kinds->GetFSSGS_GQJL();
            break;
        case TDYBAFrameKind::SSGS:
            kind = tab == 0 ? kinds->GetSSGS_GPQQ() : tab == 1 ? kinds->GetSSGS_XZXGP() : kinds->GetSSGS_GQJL();
            break;
        case TDYBAFrameKind::JSRG: kind = kinds->GetJSRG_BASE(); break;
        case TDYBAFrameKind::NDBGB: kind = kinds->GetNDBGB(); break;
    }
    return true;
}

void TDYBADetailViewLogic::InitColumns() {
    TLogScope trace("Tfrm_DYBADetailViewMgr.InitColumns");
    columns_.clear();
    try {
        IPtr<IColumnInfos> infos;
        ItemManager()->GetColumnInfos(sjlb_, infos);
        for (int i = 0; infos && i < infos->Count(); ++i) {
            IPtr<IColumnInfo> c = infos->GetItem(i);
            if (!c->GetVisible() && !c->GetIsExport()) continue;
            const int type = c->GetColumnType();
            columns_.push_back({c->GetCaption(), c->GetPropName(), c->GetTag(), c->GetWidth(), type, c->GetVisible(),
                                c->GetFix(), !c->GetIsImport(), (type >= 1 && type <= 3) || type == 10});
        }
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_DYBADetailViewMgr.InitColumns", e);
    }
}

void TDYBADetailViewLogic::LoadList() {
    shown_.clear();
    items_->Clear();
    if (!head_) return;
    IPtr<IARU_YHBA_DYBAQueryCondition> c = manager_->NewQueryCondition();
    c->SetWYID(head_->GetWYID());
    c->SetBALB(balb_);
    if (ItemManager()->LoadObjects(items_, c.get(), Progress().get()) != 0) {
        Info(ItemManager()->GetLastError()->GetErrorMsg());
        return;
    }
    if (items_->GetCount() > 0 && items_->SortBy("ZZLX", "ZZHM", true, true) != 0) {
        Info(manager_->GetLastError()->GetErrorMsg());
        return;
    }
    ShowTabRows();
}

// A tab reads again only its own kind's rows; the other kinds' stay as the
// last load left them. The filing's rows are then put together as a load
// of every kind lists them (the kinds in the tabs' order) and sorted alike:
// the stable sort leaves every row where the whole load's sort puts it.
void TDYBADetailViewLogic::LoadTab() {
    shown_.clear();
    if (!head_) {
        items_->Clear();
        return;
    }
    IPtr<IARU_YHBA_DYBAItems> fresh = manager_->NewItems();
    IPtr<IARU_YHBA_DYBAQueryCondition> c = manager_->NewQueryCondition();
    c->SetWYID(head_->GetWYID());
    c->SetBALB(balb_);
    c->SetBBLB(sjlb_);
    if (ItemManager()->LoadObjects(fresh, c.get(), Progress().get()) != 0) {
        items_->Clear();
        Info(ItemManager()->GetLastError()->GetErrorMsg());
        return;
    }
    std::vector<IPtr<IARU_YHBA_DYBAItem>> rows;
    int kindsWithRows = 0;
    for (int t = 0; t < kTabs; ++t) {
        std::string kind;
        if (!TabKind(t, kind)) continue;
        const size_t before = rows.size();
        IARU_YHBA_DYBAItems& from = kind == sjlb_ ? *fresh : *items_;
        for (int i = 0; i < from.GetCount(); ++i)
            if (IPtr<IARU_YHBA_DYBAItem> row = from.GetDYBAItem(i); row->GetBBLB() == kind) rows.push_back(row);
        if (rows.size() > before) ++kindsWithRows;
    }
    items_->Clear();
    for (const IPtr<IARU_YHBA_DYBAItem>& row : rows) items_->AddDYBAItem(row.get());
    // The kept rows of one kind alone are in order already.
    const bool sort = fresh->GetCount() > 0 || kindsWithRows > 1;
    if (sort && items_->SortBy("ZZLX", "ZZHM", true, true) != 0) {
        Info(manager_->GetLastError()->GetErrorMsg());
        return;
    }
    ShowTabRows();
}

void TDYBADetailViewLogic::ShowTabRows() {
    for (int i = 0; i < items_->GetCount(); ++i)
        if (IPtr<IARU_YHBA_DYBAItem> row = items_->GetDYBAItem(i); row->GetBBLB() == sjlb_) shown_.push_back(row);
}

// ---- the head -------------------------------------------------------------------------------------

int TDYBADetailViewLogic::SaveHead() {
    IPtr<IARU_YHBA_DYBADeclareItems> list = manager_->NewDeclareItems();
    list->AddDeclareItem(head_.get());
    const int result = manager_->SaveObjects(list.get(), "SAVETYPE=UPDATE;", Progress().get());
    IPtr<IErrorInfo> error = manager_->GetLastError();
    if (result != 0) ShowErrorInfo("保存结果", error.get(), "关闭");
    else DropSummary(*error);
    if (frame_) frame_->SetDeclareInfo(head_, true);
    return result;
}

void TDYBADetailViewLogic::ReloadHead() {
    if (!head_) return;
    declareItems_->Clear();
    IPtr<IARU_YHBA_DYBAQueryCondition> c = manager_->NewQueryCondition();
    c->SetWYID(head_->GetWYID());
    if (manager_->LoadObjects(declareItems_, c.get(), nullptr) != 0) {
        Info(manager_->GetLastError()->GetErrorMsg());
        return;
    }
    if (declareItems_->GetCount() == 0) return;
    head_ = declareItems_->GetDeclareItem(0);
    if (frame_) frame_->SetDeclareInfo(head_, true);
}

bool TDYBADetailViewLogic::HeadPasses(const std::string& tag) {
    std::string msg, field;
    if (head_->Verify(msg, field, tag)) return true;
    Info(msg);
    if (OnFocusHead && frame_) OnFocusHead(frame_->FindEditByProp(field));
    return false;
}

bool TDYBADetailViewLogic::SavedOrUnchanged() {
    frame_->SaveData();
    if (frame_->IsDataChanged()) {
        if (!HeadPasses("")) return false;
        if (SaveHead() != 0) {
            Info("保存失败。");
            return false;
        }
        return true;
    }
    return frame_->HeadValid() || HeadPasses("");
}

void TDYBADetailViewLogic::SaveHeadClick() {
    if (readOnly_ || !frame_ || !head_) return;
    frame_->SaveData();
    if (frame_->IsDataChanged()) {
        if (!HeadPasses("")) return;
        Info(SaveHead() != 0 ? "保存失败。" : "保存成功。");
        return;
    }
    if (frame_->HeadValid()) Info("保存成功。");
    else HeadPasses("");
}

bool TDYBADetailViewLogic::CanLeave() {
    if (readOnly_ || !frame_ || !head_) return true;
    frame_->SaveData();
    if (!frame_->IsDataChanged()) return true;
    switch (AskYesNoCancel("您的数据尚未保存，是否保存？")) {
        case kYes:
            if (!HeadPasses("")) return false;
            SaveHead();
            return true;
        case kNo: return true;
        default: return false;
    }
}

void TDYBADetailViewLogic::Exit() {
    if (!CanLeave()) return;
    try {
        if (OnChangeForm) OnChangeForm();
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_DYBADetailViewMgr.ChangeForm", e);
    }
}

void TDYBADetailViewLogic::SelectCategory(int index) {
    const std::vector<std::string> names = CategoryNames();
    if (index < 0 || index >= int(names.size())) return;
    IPtr<IDYBASBLBCodeDict> dict = GetCodeDictService()->GetDYBASBLBCodeDict();
    const std::string code = dict->GetCodeByName(names[size_t(index)]).Text();
    if (code.empty() || code == balb_) return;
    if (frame_ && head_) {
        frame_->SaveData();
        if (frame_->IsDataChanged()) {
            switch (AskYesNoCancel("当前递延备案表已有数据，是否保存当前备案表，重新添加新的备案表？")) {
                case kYes:
                    if (!HeadPasses("")) return;
                    SaveHead();
                    break;
                case kNo: break;
                default: return;
            }
        }
    }
    balb_ = code;
    head_ = nullptr;
    ItemManager()->NewDeclareInfo(head_);
    ChangeCategory();
}

// ---- rows -----------------------------------------------------------------------------------------

void TDYBADetailViewLogic::Add() {
    if (readOnly_ || !frame_ || !head_) return;
    frame_->SaveData();
    if (!HeadPasses(kDYBATagAdd)) return;
    // Rows go only under a stored head.
    if (SaveHead() != 0) return;
    IPtr<IARU_YHBA_DYBAItem> row;
    ItemManager()->NewItem(head_.get(), sjlb_, row);
    editMode_ = 0;
    const std::vector<int> before = TabRows();
    if (showEdit_) showEdit_(0, head_, row);
    ReloadHead();
    RefreshList();
    ShowTheTabThatGained(before);
}

void TDYBADetailViewLogic::Modify(const std::vector<int>& selected) {
    if (readOnly_ || !frame_ || !head_) return;
    if (selected.empty() || !RowAt(selected.front())) {
        Info("请选择需要修改的数据项。");
        return;
    }
    IPtr<IARU_YHBA_DYBAItem> row = RowAt(selected.front());
    frame_->SaveData();
    if (!HeadPasses("")) return;
    if (SaveHead() != 0) return;
    editMode_ = 1;
    if (showEdit_) showEdit_(1, head_, row);
    ReloadHead();
    RefreshList();
}

void TDYBADetailViewLogic::DoubleClick(const std::vector<int>& selected) {
    if (selected.empty() || !RowAt(selected.front())) return;
    editMode_ = readOnly_ ? 2 : 1;
    if (showEdit_) showEdit_(editMode_, head_, RowAt(selected.front()));
    RefreshList();
}

int TDYBADetailViewLogic::DeleteRows(IARU_YHBA_DYBAItems& rows, IProgressView* progress) {
    if (ItemManager()->SaveObjects(&rows, kDelete, progress) != 0) {
        Info(ItemManager()->GetLastError()->GetErrorMsg());
        return -1;
    }
    DropSummary(*ItemManager()->GetLastError());
    ReloadHead();
    RefreshList();
    return 0;
}

void TDYBADetailViewLogic::Delete(const std::vector<int>& selected) {
    if (readOnly_) return;
    IPtr<IARU_YHBA_DYBAItems> rows = manager_->NewItems();
    for (int i : selected)
        if (IPtr<IARU_YHBA_DYBAItem> row = RowAt(i)) rows->AddDYBAItem(row.get());
    if (rows->GetCount() == 0) {
        Info("请选择需要删除的数据项。");
        return;
    }
    if (!GetUIService()->AskYesNo("是否确认删除所选数据项？")) return;
    DeleteRows(*rows, Progress().get());
}

void TDYBADetailViewLogic::Import() {
    if (readOnly_ || !frame_ || !head_) return;
    frame_->SaveData();
    if (!HeadPasses(kDYBATagAdd)) return;
    if (SaveHead() != 0) return;
    std::string file;
    if (!GetUIService()->OpenFileDialog(file, "打开", "导入文件（*.xls;*.xlsx）|*.xls;*.xlsx") || file.empty()) return;
    IPtr<IARU_YHBA_DYBAItemManager> items = ItemManager();
    IPtr<IARU_YHBA_DYBAImportRows> rows = manager_->NewImportRows();
    if (items->ImportDYBAsFromFile(file, head_.get(), rows, Progress().get()) != 0) {
        ShowErrorInfo("导入结果", items->GetLastError().get(), "关闭");
        return;
    }
    if (!rows || rows->GetCount() == 0) {
        ShowErrorInfo("导入结果", items->GetLastError().get(), "关闭");
        return;
    }
    if (ShowResult(*items->GetLastError(), "继续导入;取消", "结果") != 1) return;
    if (items->SaveImportObjects(rows.get(), "SAVETYPE=INSERT;", Progress().get()) != 0) {
        ShowErrorInfo("保存结果", items->GetLastError().get(), "继续导入;取消");
        return;
    }
    ShowErrorInfo("导入结果", items->GetLastError().get(), "关闭");
    ReloadHead();
    RefreshList();
}

void TDYBADetailViewLogic::DownloadTemplate() {
    std::string source;
    ItemManager()->GetImportTemplatesFile(source);
    if (source.empty() || !std::filesystem::exists(source)) {
        Info("表模板文件不存在！");
        return;
    }
    std::string file = std::filesystem::path(source).filename().string();
    if (!GetUIService()->SaveFileDialog(file, "导出", "xlsx", kXlsxFilter)) return;
    file = Trim(file);
    if (!EndsWithXlsx(file)) file += ".xlsx";
    if (!GetBaseFuncs()->CheckSaveFile(file)) return;
    if (GetBaseFuncs()->IsFileInUse(file)) {
        Info("\"" + std::filesystem::path(file).filename().string() + "\"文件正在被使用，请先关闭该文件，再进行本操作。");
        return;
    }
    std::error_code ec;
    std::filesystem::copy_file(source, file, std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec) {
        Info("模板下载成功！");
        return;
    }
    std::filesystem::remove(file, ec);
    Info("模板下载失败，请稍后重新尝试下载。");
}

void TDYBADetailViewLogic::Export() {
    TLogScope trace("Tfrm_DYBADetailViewMgr.btn_ExportClick");
    try {
        if (!head_) return;
        if (!ExportEnabled()) {
            Info("没有可导出的备案明细。");
            return;
        }
        std::string file = PlainFileNamePart(GetGlobalSystemBusinessInfo()->GetSDYF()) + ExportName(balb_);
        if (!GetUIService()->SaveFileDialog(file, "递延备案附表", "xlsx", kXlsxFilter)) return;
        file = Trim(file);
        if (!EndsWithXlsx(file)) file += ".xlsx";
        if (!GetBaseFuncs()->CheckSaveFile(file)) return;
        IPtr<IExportInfo> info = manager_->NewExportInfo();
        info->SetFileType(1);
        info->SetItems(items_.get());
        info->SetFileName(file);
        if (ItemManager()->ExportObject(head_.get(), info.get(), nullptr) != 0) {
            Info(ItemManager()->GetLastError()->GetErrorMsg());
            return;
        }
        Info("导出成功。");
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_DYBADetailViewMgr.btn_ExportClick", e);
    }
}

// ---- incentive-method boxes and abnormal staff ------------------------------------------------------

std::string TDYBADetailViewLogic::MethodKind(const std::string& box) const {
    IPtr<IDYBASJLBCodeDict> kinds = GetCodeDictService()->GetDYBASJLBCodeDict();
    TDYBAFrameKind kind;
    if (!kinds || !DYBAFrameKindOf(balb_, kind)) return {};
    if (kind == TDYBAFrameKind::NDBGB) return kinds->GetNDBGB();
    const bool listed = kind == TDYBAFrameKind::SSGS;
    if (kind != TDYBAFrameKind::FSSGS && !listed) return {};
    if (box == "chkGQJLFSGPQQ") return listed ? kinds->GetSSGS_GPQQ() : kinds->GetFSSGS_GPQQ();
    if (box == "chkGQJLFSXZXGP") return listed ? kinds->GetSSGS_XZXGP() : kinds->GetFSSGS_XZXGP();
    if (box == "chkGQJLFSGQJL") return listed ? kinds->GetSSGS_GQJL() : kinds->GetFSSGS_GQJL();
    return {};
}

void TDYBADetailViewLogic::HeadMethodClick(const std::string& box) {
    if (!frame_ || !head_) return;
    const std::string kind = MethodKind(box);
    if (kind.empty()) return;
    IPtr<IARU_YHBA_DYBAItems> rows = manager_->NewItems();
    for (int i = 0; i < items_->GetCount(); ++i)
        if (IPtr<IARU_YHBA_DYBAItem> row = items_->GetDYBAItem(i); row->GetBBLB() == kind) rows->AddDYBAItem(row.get());
    const bool unchecked = !frame_->Checked(box);
    const bool annual = ReportPeriodVisible();
    frame_->MethodEventSuspended = true;
    bool done = false;
    do {
        if (unchecked && rows->GetCount() > 0 && !annual) {
            const TDYBAHeadControl* c = frame_->Control(box);
            if (!GetUIService()->AskYesNo(Format("[%s]激励方式已存在明细数据，取消该激励方式将会删除明细数据，确定要删除吗？",
                                                 {std::string(c ? c->Caption : "")})))
                break;
        }
        if (!SavedOrUnchanged()) break;
        if (annual) {
            done = true;
            break;
        }
        if (unchecked && rows->GetCount() > 0 && ItemManager()->SaveObjects(rows.get(), kDelete, nullptr) != 0) {
            Info(ItemManager()->GetLastError()->GetErrorMsg());
            break;
        }
        ReloadHead();
        RefreshList();
        done = true;
    } while (false);
    // A refused, cancelled or failed unchecking is undone on screen.
    if (!done && frame_) frame_->SetChecked(box, true);
    if (frame_) frame_->MethodEventSuspended = false;
}

void TDYBADetailViewLogic::ClearAbnormalStaff() {
    if (readOnly_ || items_->GetCount() == 0) return;
    IPtr<IARU_YHBA_DYBAItems> abnormal = manager_->NewItems();
    for (int i = 0; i < items_->GetCount(); ++i) {
        IPtr<IARU_YHBA_DYBAItem> row = items_->GetDYBAItem(i);
        if (IPtr<INsrItem> nsr = row->GetNSR(); nsr && nsr->GetNSRZT() != 0) abnormal->AddDYBAItem(row.get());
    }
    if (abnormal->GetCount() == 0) return;
    const std::string text = "[递延备案附表详细信息]中存在[" + IntToStr(abnormal->GetCount()) +
                             "]个[非正常]人员数据,是否清除该数据？\r\n选【是】清除，选【否】不清除";
    if (GetUIService()->ShowResultDialog(text, "是;否", "结果") != 1) return;
    DeleteRows(*abnormal, nullptr);
}

}  // namespace kv
