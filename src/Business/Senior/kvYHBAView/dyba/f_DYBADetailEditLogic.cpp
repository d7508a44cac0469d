#include "f_DYBADetailEditLogic.h"

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"

namespace kv {
namespace {

constexpr const char* kAddData = "AddData";
constexpr const char* kDataChanged = "DataChanged";

void Info(const std::string& text) { GetUIService()->ShowInfo(text); }

bool HasKey(const std::string& tag, const char* key) { return GetBaseFuncs()->HasParam(tag, key); }
std::string Marker(const std::string& prop) { return std::string(kDataChanged) + "=" + prop + ";"; }
bool Untouched(IARU_YHBA_DYBAItem& row) {
    const std::string tag = row.GetTag();
    return HasKey(tag, kAddData) && !HasKey(tag, kDataChanged);
}

// The annual report's method panels follow these flags; its totals panel
// always stays open.
const char* const kNDBGBFlags[] = {"GQJLFSGPQQ", "GQJLFSXZXGP", "GQJLFSGQJL", "GQJLFSJSRG"};
// The annual report's counts whose sums are the totals.
const char* const kNDBGBCounts[] = {"edtGPQQ_ZRGS", "edtGPQQ_SYGS", "edtXZXGP_ZRGS", "edtXZXGP_SYGS",
                                    "edtGQJL_ZRGS", "edtGQJL_SYGS", "edtJSRG_ZRGS", "edtJSRG_SYGS"};

std::string HeadText(IARU_YHBA_DYBADeclareItem& head, const std::string& prop) {
    std::string text;
    head.GetPropText(prop, text);
    return text;
}

std::string PersonValue(INsrItem& nsr, int field) {
    return field == sfGH ? nsr.GetGH() : field == sfXM ? nsr.GetXM() : nsr.GetZZHM();
}

std::string EntryText(INsrItem& nsr, int field) {
    const std::string value = PersonValue(nsr, field);
    const std::string second = field == sfXM ? nsr.GetGH() : nsr.GetXM();
    return second.empty() && field == sfXM ? value : value + "[" + second + "]";
}

// A date edit's text as a date; false for a text that is no date.
bool ParseDate(const std::string& text, TDate& date) {
    try {
        date = StrToDateEx(Trim(text));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

std::unique_ptr<TDYBADetailEditLogic> TDYBADetailEditLogic::Open(int mode, IPtr<IARU_YHBA_DYBADeclareItem> head,
                                                                 IPtr<IARU_YHBA_DYBAItem> row) {
    try {
        TDYBAFrameKind frame;
        if (!head || !DYBAFrameKindOf(head->GetBALB(), frame)) return nullptr;
        IPtr<IARU_YHBA_DYBAManager> manager = ARU_YHBA_DYBAManager();
        IPtr<IARU_YHBA_DYBAItemManager> items = manager ? manager->GetItemManager(head->GetBALB()) : nullptr;
        if (!items) return nullptr;
        std::unique_ptr<TDYBADetailEditLogic> logic(
            new TDYBADetailEditLogic(DYBAEditKind(frame), mode, head, items));
        if (frame != TDYBAFrameKind::JSRG) {
            bool any = false;
            for (bool c : logic->checked_) any = any || c;
            if (!any) return nullptr;
        }
        logic->rowXH_ = row ? row->GetXH() : 0;
        if (logic->GetEditDetailItems(row ? row->GetNSR() : nullptr, logic->dataMode_) != 0) return nullptr;
        // What the dialog does as it shows.
        logic->RegisterControls();
        if (IPtr<INsrItems> offered = items->GetQueryNsrItems())
            for (int i = 0; i < offered->GetCount(); ++i)
                if (IPtr<INsrItem> nsr = offered->GetNsrItem(i)) logic->staff_.push_back(nsr);
        logic->InitFormByMode();
        logic->ShowCurNsr();
        logic->removedItems_ = manager->NewItems();
        return logic;
    } catch (const std::exception& e) {
        LogMethodError("TDYBADetailEditLogic.Open", e);
        return nullptr;
    }
}

TDYBADetailEditLogic::TDYBADetailEditLogic(const TDYBAEditKind& kind, int mode, IPtr<IARU_YHBA_DYBADeclareItem> head,
                                           IPtr<IARU_YHBA_DYBAItemManager> items)
    : kind_(kind), formMode_(mode), dataMode_(mode), head_(std::move(head)), items_(std::move(items)) {
    // The method flags by panel.
    if (kind_.Frame == TDYBAFrameKind::NDBGB) {
        for (const char* flag : kNDBGBFlags) checked_.push_back(HeadText(*head_, flag) == "1");
        checked_.push_back(true);
    } else {
        for (const TDYBARowKind& r : kind_.Rows) checked_.push_back(!*r.Flag || HeadText(*head_, r.Flag) == "1");
    }
    const std::string sdyf = head_->GetSDYF();
    qsrq_ = FormatDateTime("yyyy-mm-dd", GetBaseFuncs()->MonthFirstDay(sdyf));
    zzrq_ = FormatDateTime("yyyy-mm-dd", GetBaseFuncs()->MonthLastDay(sdyf));
    for (int f = sfGH; f <= sfZZHM; ++f) fields_[f] = Prompt(f);
}

std::string TDYBADetailEditLogic::Title() const {
    const char* word = formMode_ == dmAdd ? "新增" : formMode_ == dmModify ? "修改" : "查看";
    return std::string(kind_.Caption) + word;
}

const char* TDYBADetailEditLogic::Prompt(int field) {
    return field == sfGH ? "请输入工号" : field == sfXM ? "请输入姓名" : "请输入证件号码";
}

bool TDYBADetailEditLogic::ShowsPrompt(int field) const { return fields_[size_t(field)] == Prompt(field); }

// ---- rows -----------------------------------------------------------------------------------------

int TDYBADetailEditLogic::LoadEditItems(INsrItem* nsr) {
    IPtr<IARU_YHBA_DYBAManager> manager = ARU_YHBA_DYBAManager();
    if (!editItems_) editItems_ = manager->NewItems();
    editItems_->Clear();
    IPtr<IARU_YHBA_DYBAQueryCondition> condition = manager->NewQueryCondition();
    condition->SetWYID(head_->GetWYID());
    condition->SetSDYF(head_->GetSDYF());
    if (items_->LoadObjects(editItems_, condition.get(), nullptr) != 0) {
        Info(items_->GetLastError()->GetErrorMsg());
        return -1;
    }
    const std::string nsrid = nsr ? nsr->GetNSRID() : std::string();
    for (int i = editItems_->GetCount() - 1; i >= 0; --i) {
        IPtr<INsrItem> owner = editItems_->GetDYBAItem(i)->GetNSR();
        if (!owner || owner->GetNSRID() != nsrid) editItems_->Delete(i);
    }
    return 0;
}

int TDYBADetailEditLogic::GetEditDetailItems(IPtr<INsrItem> nsr, int mode) {
    try {
        if (!editItems_) editItems_ = ARU_YHBA_DYBAManager()->NewItems();
        editItems_->Clear();
        if (mode != dmAdd && LoadEditItems(nsr.get()) != 0) return -1;
        for (int i = editItems_->GetCount() - 1; i >= 0; --i)
            if (editItems_->GetDYBAItem(i)->GetXH() != rowXH_) editItems_->Delete(i);
        for (size_t k = 0; k < kind_.Rows.size(); ++k) {
            const TDYBARowKind& kind = kind_.Rows[k];
            const std::string code = kind.Code();
            bool present = false;
            for (int i = 0; i < editItems_->GetCount(); ++i) present = present || editItems_->GetDYBAItem(i)->GetBBLB() == code;
            const bool wanted = kind_.Frame == TDYBAFrameKind::NDBGB || checked_[size_t(kind.Panel)];
            if (present || !wanted) continue;
            IPtr<IARU_YHBA_DYBAItem> row;
            items_->NewItem(head_.get(), code, row);
            if (!row) throw Exception(items_->GetLastError()->GetErrorMsg());
            std::string tag = row->GetTag();
            GetBaseFuncs()->SetParamValue(tag, kAddData, "Y");
            row->SetTag(tag);
            // A method added to a stored person's entry joins its number.
            if (rowXH_ > 0) row->SetXH(rowXH_);
            editItems_->AddDYBAItem(row.get());
            dataMode_ = dmAdd;
        }
        SetCurNsrItem();
        if (kind_.Frame == TDYBAFrameKind::SSGS) ShowRZSGYS();
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TDYBADetailEditLogic.GetEditDetailItems", e);
        return -1;
    }
}

void TDYBADetailEditLogic::SetCurNsrItem() {
    if (editItems_->GetCount() == 0) return;
    if (IPtr<INsrItem> owner = editItems_->GetDYBAItem(0)->GetNSR()) {
        curNsr_ = GetTaxNsrManager()->NewNsrItem();
        curNsr_->AssignFrom(owner.get());
    }
}

void TDYBADetailEditLogic::SyncEditNsr() {
    if (!curNsr_) return;
    if (editNsr_ && editNsr_->GetNSRID() == curNsr_->GetNSRID()) return;
    if (!editNsr_) editNsr_ = GetTaxNsrManager()->NewNsrItem();
    editNsr_->AssignFrom(curNsr_.get());
    if (kind_.Frame == TDYBAFrameKind::JSRG) {
        texts_["edtLXDZ"] = curNsr_->GetJCJZD_XXDZ();
        texts_["edtLXDH"] = curNsr_->GetLXDH();
    }
}

void TDYBADetailEditLogic::ShowRZSGYS() {
    for (int i = 0; i < editItems_->GetCount(); ++i) {
        IPtr<IARU_YHBA_DYBAItem> row = editItems_->GetDYBAItem(i);
        if (!HasKey(row->GetTag(), kAddData)) row->GetPropValue("RZSGYS", rzsgys_);
    }
}

// ---- inputs ---------------------------------------------------------------------------------------

void TDYBADetailEditLogic::RegisterControls() {
    for (const TDYBAEditKey& k : kind_.Keys) {
        const bool flagged = kind_.Frame == TDYBAFrameKind::JSRG || kind_.Frame == TDYBAFrameKind::NDBGB ||
                             checked_[size_t(k.Panel)];
        if (!flagged) continue;
        registered_.push_back(&k);
        texts_[k.Control] = DYBAInputInitial(k.Input);
    }
}

void TDYBADetailEditLogic::InitFormByMode() {
    for (size_t p = 0; p < kind_.Panels.size(); ++p) {
        const bool off = formMode_ == dmView || !checked_[p < checked_.size() ? p : 0];
        for (const TDYBAEditKey& k : kind_.Keys)
            if (size_t(k.Panel) == p) disabled_[k.Control] = off;
    }
    for (const TDYBAEditKey* k : registered_)
        if (k->Input == TDYBAInput::Date) texts_[k->Control].clear();
    DoShowData({});
    modified_ = false;
}

bool TDYBADetailEditLogic::Enabled(const std::string& control) const {
    auto it = disabled_.find(control);
    return formMode_ != dmView && (it == disabled_.end() || !it->second);
}

bool TDYBADetailEditLogic::PanelEnabled(int panel) const {
    return formMode_ != dmView && checked_[size_t(panel) < checked_.size() ? size_t(panel) : 0];
}

std::string TDYBADetailEditLogic::Text(const std::string& control) const {
    auto it = texts_.find(control);
    return it == texts_.end() ? std::string() : it->second;
}

std::string TDYBADetailEditLogic::GetControlKey(const std::string& control) const {
    for (const TDYBAEditKey* k : registered_)
        if (control == k->Control) return UpperCase(k->Key);
    throw Exception("获取属性出错：" + control);
}

std::string TDYBADetailEditLogic::GetKeyProp(const std::string& key) {
    const size_t dot = key.find('.');
    return dot == std::string::npos ? std::string() : key.substr(dot + 1);
}

const TDYBARowKind* TDYBADetailEditLogic::RowKindOf(const std::string& key) const {
    const std::string prefix = key.substr(0, key.find('.'));
    for (const TDYBARowKind& r : kind_.Rows)
        if (prefix == r.Prefix) return &r;
    return nullptr;
}

int TDYBADetailEditLogic::GetItemByKey(std::string& key, IPtr<IARU_YHBA_DYBAItem>& row) const {
    row = nullptr;
    if (!editItems_ || editItems_->GetCount() == 0) return 6;
    const TDYBARowKind* kind = RowKindOf(key);
    key = GetKeyProp(key);
    if (!kind) return 5;
    const std::string code = kind->Code();
    for (int i = 0; i < editItems_->GetCount(); ++i)
        if (IPtr<IARU_YHBA_DYBAItem> r = editItems_->GetDYBAItem(i); r->GetBBLB() == code) row = r;
    return 5;
}

void TDYBADetailEditLogic::SetText(const std::string& control, const std::string& text) {
    texts_[control] = text;
    for (const TDYBAEditKey* k : registered_)
        if (control == k->Control && Enabled(control)) return DoDataChangeEvent(control);
}

void TDYBADetailEditLogic::ReadControl(const TDYBAEditKey& k) {
    std::string prop = UpperCase(k.Key);
    IPtr<IARU_YHBA_DYBAItem> row;
    if (GetItemByKey(prop, row) != 5 || !row) return;
    const std::string text = Trim(Text(k.Control));
    if (k.Input != TDYBAInput::Date) {
        row->SetPropValue(prop, text);
        return;
    }
    // An emptied date is the unfilled date; a text that is no date leaves
    // the row as it was until the save refuses it.
    TDate date;
    if (text.empty()) row->SetPropValue(prop, "");
    else if (ParseDate(text, date)) row->SetPropValue(prop, FormatDateTime("yyyy-mm-dd", date));
}

void TDYBADetailEditLogic::WriteControl(const TDYBAEditKey& k) {
    std::string prop = UpperCase(k.Key);
    IPtr<IARU_YHBA_DYBAItem> row;
    if (GetItemByKey(prop, row) != 5 || !row) return;
    std::string text;
    row->GetPropValue(prop, text);
    TDate date;
    if (k.Input == TDYBAInput::Date && (text.empty() || !ParseDate(text, date) || date.Value <= 0)) text.clear();
    texts_[k.Control] = text;
}

void TDYBADetailEditLogic::SetViewToData() {
    for (const TDYBAEditKey* k : registered_) ReadControl(*k);
}

void TDYBADetailEditLogic::DoShowData(const std::string& except) {
    for (const TDYBAEditKey* k : registered_)
        if (except != k->Control) WriteControl(*k);
}

void TDYBADetailEditLogic::DoDataChangeEvent(const std::string& control) {
    try {
        SetViewToData();
        std::string prop = GetControlKey(control);
        const TDYBARowKind* kind = RowKindOf(prop);
        IPtr<IARU_YHBA_DYBAItem> row;
        if (GetItemByKey(prop, row) != 5 || !row) return;
        modified_ = true;
        std::string tag = row->GetTag();
        const std::string marker = Marker(prop);
        if (kind_.Frame == TDYBAFrameKind::NDBGB) {
            for (const char* count : kNDBGBCounts)
                if (control == count) Supports<IARU_YHBA_DYBANDBGBItem>(row)->CalcZTQK();
        } else if (kind_.Frame != TDYBAFrameKind::JSRG && kind && dataMode_ == dmAdd) {
            // Emptying the only change of a new row makes it untouched again.
            std::string msg, field = prop;
            if (!row->EmptyVerify(msg, field)) {
                if (size_t at = tag.find(marker); at != std::string::npos) tag.erase(at, marker.size());
                row->SetTag(tag);
                modified_ = false;
            }
        }
        if (!modified_) return;
        if (tag.find(marker) == std::string::npos) row->SetTag(tag + marker);
        DoShowData(control);
    } catch (const std::exception& e) {
        LogMethodError("TDYBADetailEditLogic.DoDataChangeEvent", e);
    }
}

// ---- person search ---------------------------------------------------------------------------------

void TDYBADetailEditLogic::EnterField(int field) {
    if (!SearchEnabled()) return;
    searchField_ = field;
    if (ShowsPrompt(field)) fields_[field].clear();
    Filter(field, fields_[field]);
}

void TDYBADetailEditLogic::FieldChanged(int field, const std::string& text) {
    if (!SearchEnabled()) return;
    searchField_ = field;
    fields_[field] = text;
    Filter(field, text);
}

void TDYBADetailEditLogic::Filter(int field, const std::string& typed) {
    entries_.clear();
    const std::string wanted = UpperCase(Trim(typed));
    for (size_t i = 0; i < staff_.size() && entries_.size() < kMaxEntries; ++i) {
        const std::string value = PersonValue(*staff_[i], field);
        if (value.empty() || UpperCase(value).find(wanted) == std::string::npos) continue;
        entries_.push_back({EntryText(*staff_[i], field), int(i)});
    }
    selected_ = entries_.empty() ? -1 : 0;
    listVisible_ = !entries_.empty();
}

void TDYBADetailEditLogic::SelectNext() {
    if (listVisible_ && selected_ + 1 < int(entries_.size())) ++selected_;
}

void TDYBADetailEditLogic::SelectPrevious() {
    if (listVisible_ && selected_ > 0) --selected_;
}

void TDYBADetailEditLogic::TakeEntry(int index) {
    if (index < 0 || index >= int(entries_.size())) return;
    curNsr_ = GetTaxNsrManager()->NewNsrItem();
    curNsr_->AssignFrom(staff_[size_t(entries_[size_t(index)].Staff)].get());
    listVisible_ = false;
    ShowCurNsr();
    SyncEditNsr();
    RefreshInitFormData();
}

void TDYBADetailEditLogic::RefreshInitFormData() {
    if (!editNsr_) return;
    if (GetEditDetailItems(editNsr_, dataMode_) != 0) LogError("TDYBADetailEditLogic.RefreshInitFormData");
    listVisible_ = false;
    DoShowData({});
    SyncEditNsr();
}

void TDYBADetailEditLogic::ShowCurNsr() {
    if (curNsr_) {
        for (int f = sfGH; f <= sfZZHM; ++f) fields_[f] = PersonValue(*curNsr_, f);
        IPtr<IZZLXCodeDict> zzlx = GetCodeDictService()->GetZZLXCodeDict();
        zzlxText_ = zzlx ? zzlx->GetNameByCode(curNsr_->GetZZLX()).Text() : std::string();
        return;
    }
    for (int f = sfGH; f <= sfZZHM; ++f)
        if (fields_[f].empty()) fields_[f] = Prompt(f);
}

void TDYBADetailEditLogic::LeaveSearch() {
    ShowCurNsr();
    listVisible_ = false;
}

// ---- saving ---------------------------------------------------------------------------------------

int TDYBADetailEditLogic::BeforeSave() {
    if (!curNsr_) {
        Info("纳税人信息不全，系统不能进行保存，请检查!");
        return -1;
    }
    if (kind_.Frame == TDYBAFrameKind::SSGS) {
        for (int i = 0; i < editItems_->GetCount(); ++i) {
            IPtr<IARU_YHBA_DYBAItem> row = editItems_->GetDYBAItem(i);
            for (const TDYBARowKind& r : kind_.Rows)
                if (row->GetBBLB() == r.Code() && checked_[size_t(r.Panel)] && HasKey(row->GetTag(), kDataChanged))
                    row->SetPropValue("RZSGYS", Trim(rzsgys_));
        }
    }
    for (int i = editItems_->GetCount() - 1; i >= 0; --i) {
        IPtr<IARU_YHBA_DYBAItem> row = editItems_->GetDYBAItem(i);
        if (editItems_->GetCount() > 1 && Untouched(*row)) {
            removedItems_->AddDYBAItem(row.get());
            editItems_->Delete(i);
            continue;
        }
        IPtr<INsrItem> nsr = GetTaxNsrManager()->NewNsrItem();
        nsr->AssignFrom(curNsr_.get());
        row->SetNSR(nsr.get());
    }
    return 0;
}

bool TDYBADetailEditLogic::VerifyIsPropValueLegal() {
    for (const TDYBAEditKey* k : registered_) {
        TDate date;
        const std::string text = Trim(Text(k->Control));
        if (k->Input != TDYBAInput::Date || text.empty() || ParseDate(text, date)) continue;
        Info("您输入的日期不合法，请重新输入");
        Focus(k->Control);
        return false;
    }
    return true;
}

int TDYBADetailEditLogic::CheckSave() {
    bool untouched = editItems_->GetCount() == 0;
    for (int i = 0; i < editItems_->GetCount() && !untouched; ++i) untouched = Untouched(*editItems_->GetDYBAItem(i));
    if (untouched) {
        Info("未填写任何激励方式数据，不允许保存，请检查。");
        return -1;
    }
    if (!VerifyIsPropValueLegal()) return -1;
    for (int i = 0; i < editItems_->GetCount(); ++i) {
        std::string msg, field;
        if (editItems_->GetDYBAItem(i)->Verify(msg, field)) continue;
        Info(msg);
        return -1;
    }
    return 0;
}

int TDYBADetailEditLogic::DoSave() {
    const char* type = dataMode_ == dmAdd ? "SAVETYPE=INSERT;" : dataMode_ == dmModify ? "SAVETYPE=UPDATE;" : nullptr;
    if (!type) return -1;
    if (items_->SaveObjects(editItems_.get(), type, GetUIService()->GetProgressView().get()) != 0) {
        Info(items_->GetLastError()->GetErrorMsg());
        return -1;
    }
    Info("保存成功");
    return 0;
}

bool TDYBADetailEditLogic::Save() {
    if (formMode_ == dmView) return false;
    int result = BeforeSave();
    if (result == 0) result = CheckSave();
    if (result == 0) result = DoSave();
    if (result != 0) {
        for (int i = 0; i < removedItems_->GetCount(); ++i) editItems_->AddDYBAItem(removedItems_->GetDYBAItem(i).get());
        removedItems_->Clear();
        return false;
    }
    saved_ = true;
    return true;
}

bool TDYBADetailEditLogic::Close() {
    if (!modified_ || formMode_ == dmView) return true;
    if (GetUIService()->AskYesNo("您是否保存当前修改？")) return Save();
    return true;
}

void TDYBADetailEditLogic::Focus(const std::string& control) {
    if (OnFocus) OnFocus(control);
}

}  // namespace kv
