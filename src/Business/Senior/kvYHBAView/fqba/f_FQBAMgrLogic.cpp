#include "f_FQBAMgrLogic.h"

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DKDJPublics.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kCRLF = "\r\n";
constexpr const char* kDelete = "SAVETYPE=DELETE;";
constexpr const char* kInsert = "SAVETYPE=INSERT;";
constexpr const char* kUpdate = "SAVETYPE=UPDATE;";
const std::string kRule(51, '=');

void Info(const std::string& text) { GetUIService()->ShowInfo(text); }

bool IsDateColumn(int type) { return type >= 6 && type <= 8; }

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    for (const std::string& l : SplitString(text, '\n')) {
        const std::string t = Trim(l);
        if (!t.empty()) out.push_back(t);
    }
    return out;
}

// The kinds of the dictionary; stock options are no longer filed.
std::vector<TFQBAKindEntry> OfferedKinds() {
    IPtr<IFQBALXCodeDict> dict = GetCodeDictService()->GetFQBALXCodeDict();
    const std::vector<std::string> codes = Lines(dict->GetCodeList()), names = Lines(dict->GetNameList());
    std::vector<TFQBAKindEntry> kinds;
    for (size_t i = 0; i < codes.size() && i < names.size(); ++i)
        if (codes[i] != "1") kinds.push_back({StrToIntDef(codes[i], 1), names[i]});
    return kinds;
}

const char* KindWord(int kind) {
    return kind == kFQBA_GPQQ ? "股票期权或认购股票" : kind == kFQBA_GQJL ? "股权奖励" : "转增股本";
}

const char* ExportName(int kind) {
    return kind == kFQBA_GPQQ   ? "个人取得股票期权或认购股票等取得折扣或补贴收入分期缴纳个人所得税备案表"
           : kind == kFQBA_GQJL ? "股权奖励分期缴纳个人所得税备案表.xlsx"
                                : "转增股本分期缴纳个人所得税备案表.xlsx";
}

}  // namespace

TFQBAMgrLogic::TFQBAMgrLogic(IPtr<IARU_YHBA_FQBADeclareInfoMgr> heads, IPtr<IARU_YHBA_FQBAManager> rows,
                             const std::string& params)
    : service_(std::move(heads)), rows_(std::move(rows)) {
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    wysbh_ = funcs->GetParamValue(params, "UNIQUEDECLAREID");
    ownerAction_ = StrToIntDef(funcs->GetParamValue(params, "OWNEREDITTYPE"), 3);
    if (ownerAction_ < 0 || ownerAction_ > 2) ownerAction_ = 3;
    readOnly_ = StrToIntDef(funcs->GetParamValue(params, "DATASCAN"), 0) == 1;
    handle_ = intptr_t(StrToInt64Def(funcs->GetParamValue(params, "Handle"), 0));
}

IPtr<IProgressView> TFQBAMgrLogic::Progress() const { return GetUIService()->GetProgressView(); }

// A number that names no head of the month opens as a new filing.
void TFQBAMgrLogic::Show() {
    kinds_ = OfferedKinds();
    head_ = nullptr;
    if (!wysbh_.empty()) {
        IPtr<IARU_YHBA_FQBADeclareInfos> heads;
        service_->LoadObjects(heads, GetGlobalSystemBusinessInfo()->GetSDYF(), Progress().get());
        if (heads) head_ = heads->FindByWYSBH(wysbh_);
    }
    kind_ = head_ ? head_->GetFQBALB() : kinds_.empty() ? kFQBA_GQJL : kinds_.front().Code;
    NewHeadFrame();
    LoadColumns();
    LoadRows();
}

int TFQBAMgrLogic::KindIndex() const {
    for (size_t i = 0; i < kinds_.size(); ++i)
        if (kinds_[i].Code == kind_) return int(i);
    return -1;
}

std::string TFQBAMgrLogic::Title() const { return Format("个人所得税分期缴纳备案表（%s）", {KindWord(kind_)}); }

std::string TFQBAMgrLogic::MonthTitle() const {
    const std::string sdyf = head_ ? head_->GetSDYF() : GetGlobalSystemBusinessInfo()->GetSDYF();
    return GetBaseFuncs()->FormatPeriod(sdyf, "yyyy年MM月");
}

std::string TFQBAMgrLogic::RecCount() const { return Format("共%d条记录", {RowCount()}); }

void TFQBAMgrLogic::NewHeadFrame() {
    headFrame_ = std::make_unique<TFQBAHeadBinding>(kind_);
    headFrame_->SetDeclareInfo(head_, true);
    if (readOnly_) headFrame_->SetReadOnly();
}

void TFQBAMgrLogic::LoadColumns() {
    TLogScope trace("Tfrm_FQBAMgr.InitColumns");
    columns_.clear();
    try {
        IPtr<IColumnInfos> infos;
        rows_->GetColumns(kind_, infos);
        for (int i = 0; infos && i < infos->Count(); ++i) {
            IPtr<IColumnInfo> c = infos->GetItem(i);
            if (!c->GetVisible() && !c->GetIsExport()) continue;
            columns_.push_back({c->GetCaption(), c->GetFieldName().empty() ? c->GetPropName() : c->GetFieldName(),
                                c->GetTag(), c->GetWidth(), c->GetColumnType(), c->GetVisible(), c->GetFix(),
                                !c->GetIsImport()});
        }
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_FQBAMgr.InitColumns", e);
    }
}

void TFQBAMgrLogic::LoadRows() {
    items_ = nullptr;
    if (head_) {
        IPtr<IARU_YHBA_FQBAQueryCondition> condition;
        rows_->NewQueryCondition(condition);
        condition->SetWYSBH(head_->GetWYSBH());
        condition->SetSDYF(head_->GetSDYF());
        condition->SetBALB(kind_);
        rows_->LoadObjects(items_, condition.get(), Progress().get());
        // The business layer removed the head with its last row.
        if (!items_ || items_->GetCount() == 0) {
            head_ = nullptr;
            headFrame_->SetDeclareInfo(nullptr, false);
        }
    }
    if (!items_) rows_->NewItems(items_);
    if (focused_ >= RowCount()) focused_ = RowCount() - 1;
}

IPtr<IARU_YHBA_FQBAItem> TFQBAMgrLogic::RowAt(int index) const {
    return index >= 0 && index < RowCount() ? items_->GetFQBAItem(index) : nullptr;
}

std::string TFQBAMgrLogic::CellText(int row, int column) const {
    IPtr<IARU_YHBA_FQBAItem> item = RowAt(row);
    if (!item || column <= 0 || column > int(columns_.size())) return {};
    const TFQBAColumn& c = columns_[size_t(column - 1)];
    std::string text;
    if (item->HasProp(c.FieldName)) {
        text = item->GetPropAsTextByName(c.FieldName);
        if (IsDateColumn(c.ColumnType)) {
            const TDateTime d = GetBaseFuncs()->TextToDate(text, TDateTime());
            text = d > TDateTime() ? FormatDateTime("yyyy-mm-dd", d) : std::string();
        }
    }
    if (IPtr<INsrItem> nsr = item->GetNSR()) {
        if (c.FieldName == "GH") text = nsr->GetGH();
        else if (c.FieldName == "XM") text = nsr->GetXM();
        else if (c.FieldName == "ZZHM") text = nsr->GetZZHM();
        else if (c.FieldName == "ZZLX") text = GetZZLXCodeDict()->GetNameByCode(nsr->GetZZLX()).Text();
    }
    return text;
}

std::string TFQBAMgrLogic::AbnormalReport() const {
    std::string lines;
    for (int i = 0; i < RowCount(); ++i) {
        IPtr<INsrItem> nsr = RowAt(i)->GetNSR();
        if (nsr && nsr->GetNSRZT() != 0)
            lines += Format("纳税人[%s] 证件号码[%s]状态不能为非正常 ", {nsr->GetXM(), nsr->GetZZHM()}) + kCRLF;
    }
    if (lines.empty()) return {};
    return kRule + kCRLF + " 分期备案附表详细信息" + kCRLF + kRule + kCRLF + " 以下纳税人数据有误：" + kCRLF + kRule +
           kCRLF + lines;
}

void TFQBAMgrLogic::ShowAbnormal() const {
    const std::string report = AbnormalReport();
    if (!report.empty()) GetUIService()->ShowResultDialog(report, "关闭", "结果");
}

// The award's price per share (GQJL) or the capitalised amount (ZZGB) the
// row editor computes with: what the head's frame shows, typed and not yet
// saved too (a new filing has no stored head before its first row).
std::string TFQBAMgrLogic::EditorParams() const {
    std::string params;
    if (kind_ == kFQBA_GPQQ || (!head_ && !headFrame_)) return params;
    const auto amount = [this](const char* prop) {
        Currency value;
        const std::string text = headFrame_ ? Trim(headFrame_->Text(prop)) : head_->GetPropAsTextByName(prop);
        return Currency::TryParse(text, value) ? value : Currency();
    };
    if (kind_ == kFQBA_GQJL) GetBaseFuncs()->SetParamValue(params, "MGJG", amount("MGJG").ToString(2));
    else GetBaseFuncs()->SetParamValue(params, "ZZJE", (amount("WFPLRZZJE") + amount("YYGJZZJE") + amount("ZBGJZZJE")).ToString(2));
    return params;
}

void TFQBAMgrLogic::Add() {
    TLogScope trace("Tfrm_FQBAMgr.btn_AddClick");
    IPtr<IARU_YHBA_FQBAItem> row;
    rows_->NewItem(kind_, row);
    if (!row || !OpenEditor) return;
    row->SetFQBALB(kind_);
    OpenEditor(row, emAdd, readOnly_, EditorParams(),
               [this](IPtr<IARU_YHBA_FQBAItem>& r, int mode) { return SaveData(r, mode); }, nullptr);
}

void TFQBAMgrLogic::Modify(const std::vector<int>& selected) {
    if (selected.empty()) {
        Info("请选择需要修改的数据项。");
        return;
    }
    focused_ = selected.front();
    if (OpenEditor)
        OpenEditor(RowAt(focused_), emModify, readOnly_, EditorParams(),
                   [this](IPtr<IARU_YHBA_FQBAItem>& r, int mode) { return SaveData(r, mode); },
                   [this](bool next, IPtr<IARU_YHBA_FQBAItem>& r, int& pos) { Navigate(next, r, pos); });
    LoadRows();
}

void TFQBAMgrLogic::View(const std::vector<int>& selected) {
    if (selected.empty()) {
        Info("请选择需要查看的数据项。");
        return;
    }
    focused_ = selected.front();
    if (OpenEditor)
        OpenEditor(RowAt(focused_), emView, true, "", nullptr,
                   [this](bool next, IPtr<IARU_YHBA_FQBAItem>& r, int& pos) { Navigate(next, r, pos); });
}

void TFQBAMgrLogic::Open(int row) {
    if (!RowAt(row)) return;
    focused_ = row;
    if (OpenEditor)
        OpenEditor(RowAt(row), readOnly_ ? emView : emModify, readOnly_, EditorParams(),
                   [this](IPtr<IARU_YHBA_FQBAItem>& r, int mode) { return SaveData(r, mode); },
                   [this](bool next, IPtr<IARU_YHBA_FQBAItem>& r, int& pos) { Navigate(next, r, pos); });
    LoadRows();
}

IPtr<IARU_YHBA_FQBAItems> TFQBAMgrLogic::ListOf(const std::vector<int>& selected) const {
    IPtr<IARU_YHBA_FQBAItems> list;
    rows_->NewItems(list);
    for (int i : selected)
        if (IPtr<IARU_YHBA_FQBAItem> r = RowAt(i)) list->AddFQBAItem(r.get());
    return list;
}

void TFQBAMgrLogic::Delete(const std::vector<int>& selected) {
    if (selected.empty()) {
        Info("请选择需要删除的数据。");
        return;
    }
    IPtr<IARU_YHBA_FQBAItems> list = ListOf(selected);
    if (!GetUIService()->AskYesNo(Format("确认要删除这%d条信息？", {list->GetCount()}))) return;
    if (rows_->SaveObjects(kind_, list.get(), kDelete, Progress().get()) == -1) {
        const std::string msg = rows_->GetLastError()->GetErrorMsg();
        Info(msg);
        LogError("Tfrm_FQBADetail.DeleteData: " + msg);
        return;
    }
    LoadRows();
    Info("删除数据成功。");
}

bool TFQBAMgrLogic::SaveData(IPtr<IARU_YHBA_FQBAItem>& row, int mode) {
    IPtr<IARU_YHBA_FQBAItems> list;
    rows_->NewItems(list);
    list->AddFQBAItem(row.get());
    int result = -1;
    if (mode == emAdd) {
        if (!head_) {
            IPtr<IARU_YHBA_FQBADeclareMgr> manager = FQBADeclareMgrOfKind(*service_, kind_);
            IPtr<IARU_YHBA_FQBADeclareInfo> head;
            if (manager) manager->NewDeclareInfo(head);
            if (!head) {
                Info("保存失败");
                return false;
            }
            // The typed company values stay in the frame and go into the new head.
            headFrame_->SetDeclareInfo(head, false);
            head->SetFQBALB(kind_);
            headFrame_->SaveData();
            IPtr<IARU_YHBA_FQBADeclareInfos> heads;
            service_->NewDeclareInfos(heads);
            heads->AddDeclareInfo(head.get());
            if (service_->SaveObjects(heads.get(), kInsert, Progress().get()) == -1) {
                headFrame_->SetDeclareInfo(nullptr, false);
                Info("保存失败");
                return false;
            }
            head_ = head;
            headFrame_->SetDeclareInfo(head_, false);
        }
        row->SetWYSBH(head_->GetWYSBH());
        row->SetSDYF(head_->GetSDYF());
        row->SetKJYWRID(head_->GetKJYWRID());
        result = rows_->SaveObjects(kind_, list.get(), kInsert, Progress().get());
    } else {
        result = rows_->SaveObjects(kind_, list.get(), kUpdate, Progress().get());
    }
    if (result == -1) {
        ShowErrorInfo("保存", rows_->GetLastError().get(), "关闭");
        LogError("Tfrm_FQBADetail.SaveData:" + rows_->GetLastError()->GetErrorMsg());
        return false;
    }
    if (mode == emAdd) LoadRows();
    Info("保存成功。");
    if (mode == emAdd) {
        IPtr<IARU_YHBA_FQBAItem> next;
        rows_->NewItem(kind_, next);
        if (next) {
            next->SetFQBALB(kind_);
            row = next;
        }
    }
    return true;
}

void TFQBAMgrLogic::Navigate(bool next, IPtr<IARU_YHBA_FQBAItem>& row, int& position) {
    const int n = RowCount();
    if (next) {
        focused_ = focused_ < 0 ? 0 : std::min(focused_ + 1, n - 1);
        position = focused_ + 1 < n ? 1 : 2;
    } else {
        focused_ = focused_ < 0 ? 0 : std::max(focused_ - 1, 0);
        position = focused_ > 0 ? 1 : 0;
    }
    row = RowAt(focused_);
}

// ---- head ------------------------------------------------------------------------------

bool TFQBAMgrLogic::VerifyHead() {
    std::string msg, field;
    if (head_->Verify(true, msg, field)) return true;
    Info(msg);
    if (OnFocusHead && headFrame_->HasEdit(field)) OnFocusHead(field);
    return false;
}

bool TFQBAMgrLogic::SaveHead() {
    if (readOnly_ || !head_) return false;
    headFrame_->SaveData();
    if (!headFrame_->IsDataChanged()) {
        if (headFrame_->HeadValid()) {
            Info("保存成功。");
            return true;
        }
        return VerifyHead();
    }
    if (!VerifyHead()) return false;
    IPtr<IARU_YHBA_FQBADeclareInfos> heads;
    service_->NewDeclareInfos(heads);
    heads->AddDeclareInfo(head_.get());
    if (service_->SaveObjects(heads.get(), kUpdate, Progress().get()) != 0) {
        ShowErrorInfo("保存", service_->GetLastError().get(), "关闭");
        return false;
    }
    headFrame_->SetDeclareInfo(head_, false);
    Info("保存成功。");
    return true;
}

void TFQBAMgrLogic::DeleteFiling() {
    IPtr<IARU_YHBA_FQBADeclareInfos> heads;
    service_->NewDeclareInfos(heads);
    heads->AddDeclareInfo(head_.get());
    if (service_->SaveObjects(heads.get(), kDelete, Progress().get()) == 0)
        rows_->SaveObjects(head_->GetFQBALB(), items_.get(), kDelete, Progress().get());
}

// A failed save of "保存" keeps the view, with the failure shown.
bool TFQBAMgrLogic::CanLeave() {
    if (readOnly_ || !head_) return true;
    headFrame_->SaveData();
    if (headFrame_->IsDataChanged()) {
        switch (GetUIService()->AskThreeButtons("提示消息", "数据已修改，是否继续操作？", "保存;不保存;取消")) {
            case 1: {
                if (!VerifyHead()) return false;
                IPtr<IARU_YHBA_FQBADeclareInfos> heads;
                service_->NewDeclareInfos(heads);
                heads->AddDeclareInfo(head_.get());
                if (service_->SaveObjects(heads.get(), kUpdate, Progress().get()) != 0) {
                    ShowErrorInfo("保存", service_->GetLastError().get(), "关闭");
                    return false;
                }
                return true;
            }
            case 2:
                if (!headFrame_->HeadValid()) DeleteFiling();
                return true;
            case 3: return false;
            default: return true;
        }
    }
    if (headFrame_->HeadValid()) return true;
    std::string msg, field;
    head_->Verify(true, msg, field);
    if (GetUIService()->AskYesNo(msg + "是否继续操作？")) {
        if (OnFocusHead && headFrame_->HasEdit(field)) OnFocusHead(field);
        return false;
    }
    DeleteFiling();
    return true;
}

bool TFQBAMgrLogic::ChangeKind(int kind) {
    if (kind == kind_) return false;
    if (RowCount() > 0) {
        switch (GetUIService()->AskThreeButtons("提示消息", "当前分期备案表已有数据，是否保存当前备案表，重新添加新的备案表？",
                                                "是;否;取消")) {
            case 1:
                if (!SaveHead()) return false;
                break;
            case 2: rows_->SaveObjects(kind_, items_.get(), kDelete, Progress().get()); break;
            default: return false;
        }
    }
    head_ = nullptr;
    kind_ = kind;
    NewHeadFrame();
    LoadColumns();
    rows_->NewItems(items_);
    focused_ = -1;
    return true;
}

void TFQBAMgrLogic::Export() {
    TLogScope trace("Tfrm_FQBADetail.btn_ExportClick");
    try {
        if (RowCount() == 0) {
            Info("没有可导出的备案明细。");
            return;
        }
        std::string file = ExportName(kind_);
        if (!GetUIService()->SaveFileDialog(file, "分期备案附表", "xlsx", "导出EXCEL文件（*.xlsx）|*.xlsx")) return;
        file = Trim(file);
        if (!SameText(file.size() >= 5 ? file.substr(file.size() - 5) : std::string(), ".xlsx")) file += ".xlsx";
        if (!GetBaseFuncs()->CheckSaveFile(file)) return;
        const int32_t kind = head_ ? head_->GetFQBALB() : kind_;
        if (rows_->ExportObjectsToFile(kind, file, head_.get(), items_.get(), Progress().get()) == 0) {
            Info("导出成功。");
            return;
        }
        const std::string msg = rows_->GetLastError()->GetErrorMsg();
        Info(msg);
        LogError("Tfrm_FQBADetail.btn_ExportClick: " + msg);
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_FQBADetail.btn_ExportClick", e);
    }
}

void TFQBAMgrLogic::Print() {
    if (RowCount() == 0) return;
    if (!head_) {
        LogError("分期备案申报数据不存在，无法打印。");
        return;
    }
    rows_->PrintDeclareInfos(kind_, head_.get(), items_.get(), true, Progress().get());
}

}  // namespace kv
