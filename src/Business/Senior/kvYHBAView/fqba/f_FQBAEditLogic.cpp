#include "f_FQBAEditLogic.h"

#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_SysUtils.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kChanged = "数据已修改，是否保存？";
constexpr const char* kIncomplete = "当前纳税人信息不全，系统不能进行保存，请检查！";

void Info(const std::string& text) { GetUIService()->ShowInfo(text); }

std::string Value(INsrItem& nsr, int field) {
    return field == pfGH ? nsr.GetGH() : field == pfXM ? nsr.GetXM() : nsr.GetZZHM();
}

// "first[second]", the first alone when the second is empty.
std::string EntryText(const std::string& first, const std::string& second) {
    if (first.empty() && second.empty()) return {};
    return second.empty() ? first : first + "[" + second + "]";
}

std::string DayText(TDateTime d) { return FormatDateTime("yyyy-mm-dd", d); }

}  // namespace

std::vector<IPtr<INsrItem>> TFQBAEditLogic::NormalStaff() {
    std::vector<IPtr<INsrItem>> staff;
    IPtr<INsrItems> items;
    std::string failure;
    if (!GetTaxNsrManager()->TryGetNsrItems(items, failure) || !items) return staff;
    for (int i = 0; i < items->GetCount(); ++i) {
        IPtr<INsrItem> nsr = items->GetNsrItem(i);
        if (nsr && nsr->GetNSRZT() == 0) staff.push_back(nsr);
    }
    return staff;
}

TFQBAEditLogic::TFQBAEditLogic(IPtr<IARU_YHBA_FQBAItem> row, int mode, bool readOnly, std::string params,
                               TFQBASaveDetail save, TFQBANavigate navigate, std::vector<IPtr<INsrItem>> staff)
    : row_(std::move(row)),
      mode_(mode),
      readOnly_(readOnly),
      params_(std::move(params)),
      save_(std::move(save)),
      navigate_(std::move(navigate)),
      staff_(std::move(staff)),
      frame_(TFQBAEditFrame::Make(row_ ? row_->GetFQBALB() : 0)) {
    if (!frame_) throw Exception(Format("分期备案类别【%d】不存在。", {row_ ? row_->GetFQBALB() : 0}));
    for (int f = pfGH; f <= pfZZHM; ++f) texts_[f] = Placeholder(f);
}

std::string TFQBAEditLogic::Title() const {
    return mode_ == emAdd ? "分期备案新增" : mode_ == emModify ? "分期备案修改" : "分期备案查看";
}

const char* TFQBAEditLogic::Placeholder(int field) {
    return field == pfGH ? "请输入工号" : field == pfXM ? "请输入姓名" : "请输入证件号码";
}

bool TFQBAEditLogic::ShowsPlaceholder(int field) const { return texts_[size_t(field)] == Placeholder(field); }

void TFQBAEditLogic::Show() {
    if (mode_ == emAdd) {
        const std::string sdyf = GetGlobalSystemBusinessInfo()->GetSDYF();
        qsrq_ = DayText(GetBaseFuncs()->MonthFirstDay(sdyf));
        zzrq_ = DayText(GetBaseFuncs()->MonthLastDay(sdyf));
    } else {
        ShowPerson();
        if (mode_ == emView || readOnly_) frame_->SetReadOnly();
    }
    frame_->SetDetailItem(row_, params_, true);
}

void TFQBAEditLogic::SetFields(INsrItem* nsr) {
    for (int f = pfGH; f <= pfZZHM; ++f) texts_[f] = nsr ? Value(*nsr, f) : std::string(Placeholder(f));
    zzlxText_ = nsr ? GetZZLXCodeDict()->GetNameByCode(nsr->GetZZLX()).Text() : std::string();
}

void TFQBAEditLogic::ShowPerson() {
    IPtr<INsrItem> nsr = row_ ? row_->GetNSR() : nullptr;
    SetFields(nsr.get());
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    qsrq_ = DayText(funcs->MonthFirstDay(row_->GetSDYF()));
    zzrq_ = DayText(funcs->MonthLastDay(row_->GetSDYF()));
    person_ = nsr;
}

// ---- search ----------------------------------------------------------------------------

void TFQBAEditLogic::EnterField(int field) {
    active_ = field;
    if (ShowsPlaceholder(field)) texts_[size_t(field)].clear();
    Search();
}

void TFQBAEditLogic::FieldChanged(int field, const std::string& text) {
    texts_[size_t(field)] = text;
    active_ = field;
    chosen_ = false;
    Search();
}

void TFQBAEditLogic::Search() {
    entries_.clear();
    const std::string t = UpperCase(Trim(texts_[size_t(active_)]));
    for (size_t i = 0; i < staff_.size() && entries_.size() < kMaxEntries; ++i) {
        INsrItem& nsr = *staff_[i];
        const std::string value = Value(nsr, active_);
        if (active_ == pfGH && value.empty()) continue;
        if (!t.empty() && UpperCase(value).find(t) == std::string::npos) continue;
        const std::string second = active_ == pfGH ? nsr.GetXM() : active_ == pfXM ? nsr.GetGH() : nsr.GetXM();
        const std::string text = EntryText(value, second);
        if (!text.empty()) entries_.push_back({text, i});
    }
    listVisible_ = !entries_.empty();
    selected_ = listVisible_ ? 0 : -1;
    if (!listVisible_) {
        ResetOtherFields();
        chosen_ = false;
    }
}

void TFQBAEditLogic::SelectNext() {
    if (listVisible_ && selected_ + 1 < int(entries_.size())) ++selected_;
}

void TFQBAEditLogic::SelectPrevious() {
    if (listVisible_ && selected_ > 0) --selected_;
}

void TFQBAEditLogic::ResetOtherFields() {
    for (int f = pfGH; f <= pfZZHM; ++f)
        if (f != active_) texts_[f] = Placeholder(f);
    zzlxText_.clear();
}

void TFQBAEditLogic::TakeEntry(int index) {
    if (index < 0 || index >= int(entries_.size())) return;
    person_ = staff_[entries_[size_t(index)].Staff];
    SetFields(person_.get());
    listVisible_ = false;
    chosen_ = true;
}

void TFQBAEditLogic::LeaveField() {
    if (person_) SetFields(person_.get());
}

void TFQBAEditLogic::ClickOutside() {
    if (mode_ != emAdd) return;
    listVisible_ = false;
    if (!chosen_) texts_[size_t(active_)] = Placeholder(active_);
}

// ---- buttons ---------------------------------------------------------------------------

bool TFQBAEditLogic::Changed() const { return mode_ == emAdd ? chosen_ : frame_->IsDataChanged(); }

void TFQBAEditLogic::Focus(const std::string& field) {
    if (OnFocus) OnFocus(frame_->FindControlByProp(field));
}

bool TFQBAEditLogic::Verified() {
    std::string msg, field;
    if (row_->Verify(true, msg, field)) return true;
    Info(msg);
    Focus(field);
    return false;
}

void TFQBAEditLogic::ResetForNext() {
    chosen_ = false;
    person_ = nullptr;
    SetFields(nullptr);
    frame_->SetDetailItem(row_, params_, true);
}

bool TFQBAEditLogic::Save() {
    if (readOnly_) return true;
    if (!save_) return false;
    if (mode_ == emModify) {
        IPtr<INsrItem> nsr = row_->GetNSR();
        if (!nsr || nsr->GetNSRZT() != 0) {
            Info(kIncomplete);
            return false;
        }
    }
    row_->SetNSR(person_.get());
    frame_->SaveData();
    std::string checkMsg;
    const bool ok = frame_->CheckData(checkMsg);
    if (!ok) {
        Info(checkMsg);
        return false;
    }
    if (!Changed()) {
        if (frame_->ItemValid()) Info("保存成功。");
        else Verified();
        return false;
    }
    if (!Verified()) return false;
    const bool stored = save_(row_, mode_);
    if (mode_ == emModify) frame_->SetDetailItem(row_, "", false);
    else if (stored) ResetForNext();
    return false;
}

bool TFQBAEditLogic::Close() {
    if (readOnly_ || !save_) return true;
    row_->SetNSR(person_.get());
    frame_->SaveData();
    std::string checkMsg;
    const bool ok = frame_->CheckData(checkMsg);
    if (ok && !Changed()) return true;
    if (!GetUIService()->AskYesNo(kChanged)) return true;
    if (!ok) {
        Info(checkMsg);
        return false;
    }
    if (!Verified()) return false;
    save_(row_, mode_);
    return true;
}

void TFQBAEditLogic::Move(bool next) {
    if (person_) row_->SetNSR(person_.get());
    frame_->SaveData();
    if (frame_->IsDataChanged()) {
        if (GetUIService()->AskYesNo(kChanged)) {
            if (!Verified()) return;
            if (save_) save_(row_, mode_);
        } else {
            frame_->RestoreData();
        }
    }
    if (!navigate_) return;
    int position = 1;
    IPtr<IARU_YHBA_FQBAItem> row = row_;
    navigate_(next, row, position);
    if (row) row_ = row;
    frame_->SetDetailItem(row_, params_, true);
    ShowPerson();
    prevEnabled_ = position != 0;
    nextEnabled_ = position != 2;
}

}  // namespace kv
