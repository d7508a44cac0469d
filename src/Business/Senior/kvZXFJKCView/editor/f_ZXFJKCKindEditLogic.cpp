#include "f_ZXFJKCKindEditLogic.h"

#include <algorithm>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"
#include "f_VstEditor.h"

namespace kv {
namespace {

IPtr<ICodeDictService> Dicts() { return GetCodeDictService(); }

std::string NameIn(const IPtr<IBaseCodeDict>& dict, const std::string& code) {
    return dict && !code.empty() ? dict->GetNameByCode(code).Text() : std::string();
}

// A date text as the cells show it: empty for the empty date.
std::string ShownDate(const std::string& text) {
    if (text.empty() || text.rfind("0100-01-01", 0) == 0 || text.rfind("1899-12-30", 0) == 0) return {};
    return text.substr(0, 10);
}

void Tell(const std::string& text) { GetGlobalUIService()->ShowInfo(text); }

}  // namespace

TZXFJKCChoices ChoicesOf(std::vector<std::string> names, std::vector<std::string> values, const std::string& chosen) {
    TZXFJKCChoices c{std::move(names), std::move(values), 0};
    const auto at = std::find(c.Values.begin(), c.Values.end(), chosen);
    if (at != c.Values.end()) c.Selected = int(at - c.Values.begin());
    return c;
}

std::string ShareText(Currency share) { return share.ToDouble() == 0 ? std::string(kPleaseChoose) : share.ToShortString(); }

Currency ShareOf(const std::string& text) {
    Currency c;
    return Currency::TryParse(Trim(text), c) ? c : Currency();
}

TZXFJKCGridKindLogic::TZXFJKCGridKindLogic(IPtr<IARU_ZXFJKC_KindManager> manager) : mgr_(std::move(manager)) {}

void TZXFJKCGridKindLogic::Init(IARU_ZXFJKC_ZRRXXItem* person, int mode) {
    const bool same = zb_ && person_.get() == person && person && zb_->GetNsrItem().get() == person->GetNsrItem().get();
    person_ = person;
    mode_ = mode;
    if (same) return;
    DoInitForm();
}

void TZXFJKCGridKindLogic::DoInitForm() {
    IPtr<IARU_ZXFJKC_SBZB> zb = mgr_->NewZB();
    if (IPtr<IARU_ZXFJKC_SBZB> held = KindOf(*person_)) zb->Assign(held.get());
    zb->SetNsrItem(person_->GetNsrItem().get());
    zb->SetKCND(person_->GetKCND());
    zb_ = nullptr;
    Bind(zb);
}

void TZXFJKCGridKindLogic::Bind(IPtr<IARU_ZXFJKC_SBZB> zb) {
    changed_ = false;
    zb_ = std::move(zb);
    addEnabled_ = zb_ && !zb_->IsTaxpayerCollected() && mode_ != vmBrowse;
    deleteEnabled_ = mode_ != vmBrowse;
    SetDataToView();
}

IPtr<IARU_ZXFJKC_SBMXBItems> TZXFJKCGridKindLogic::RowList() const { return zb_ ? zb_->GetMXBItems() : nullptr; }

IPtr<IARU_ZXFJKC_SBMXB> TZXFJKCGridKindLogic::NewRowObject() { return mgr_->NewMXB(); }

std::string TZXFJKCGridKindLogic::RefusalText(IARU_ZXFJKC_SBMXB& copy) {
    IPtr<IErrorInfo> e = copy.GetLastError();
    return e ? e->GetErrorMsg() : std::string();
}

TGJDQMgr::TBoxState TZXFJKCGridKindLogic::SearchState(int row, int column) {
    return GetGJDQMgr().InitSearchBox(CellText(row, column));
}

void TZXFJKCGridKindLogic::SetDataToView() {
    rows_.clear();
    IPtr<IARU_ZXFJKC_SBMXBItems> items = RowList();
    for (int i = 0; items && i < items->GetCount(); ++i) rows_.push_back(items->GetMXB(i).get());
    if (OnRowsChanged) OnRowsChanged();
}

void TZXFJKCGridKindLogic::GetDataFromView() {
    if (person_ && zb_) SetKindOf(*person_, zb_.get());
}

std::string TZXFJKCGridKindLogic::CellText(int row, int column) const {
    if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= int(columns_.size())) return {};
    IARU_ZXFJKC_SBMXB& r = *rows_[row];
    const TKindColumn& c = columns_[column];
    const std::string value = *c.Prop ? r.GetPropAsTextByName(c.Prop) : std::string();
    IPtr<ICodeDictService> dicts = Dicts();
    switch (c.Show) {
        case TCellShow::RowNumber: return IntToStr(row + 1);
        case TCellShow::Text: return value;
        case TCellShow::Relation: return dicts ? NameIn(dicts->GetRelationShipCodeDict(), value) : std::string();
        case TCellShow::ChildIDType: {
            IPtr<IZZLXCodeDict> dict = dicts ? dicts->GetZZLXCodeDict() : nullptr;
            return dict && !value.empty() ? dict->GetZrrNameByCode(value).Text() : std::string();
        }
        case TCellShow::Date: return ShownDate(value);
        case TCellShow::Month: return ShownDate(value).substr(0, std::min<size_t>(7, ShownDate(value).size()));
        case TCellShow::Nationality: return dicts ? NameIn(dicts->GetGJDQCodeDict(), value) : std::string();
        case TCellShow::Verify: return GetYZZTText(r.GetVerifyState());
        case TCellShow::EduStage: return dicts && !value.empty() ? dicts->GetEduPhaseCodeDict()->GetPhaseNameByCode(value) : std::string();
        case TCellShow::Share: return ShareText(ShareOf(value));
        case TCellShow::Source: return GetCJLYText(r.GetSource());
        case TCellShow::UpdateDate: return ShownDate(r.GetGXSJ());
        case TCellShow::State: return r.GetStateText();
        case TCellShow::Kind: return KindText(r, column);
    }
    return {};
}

bool TZXFJKCGridKindLogic::CanEdit(IARU_ZXFJKC_SBMXB& row) const {
    if (mode_ == vmBrowse || row.GetSource() != "1") return false;
    return !(zb_ && zb_->IsTaxpayerCollected() && !row.GetSubmitKey().empty());
}

uint8_t TZXFJKCGridKindLogic::EditorOf(int row, int column) {
    if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= int(columns_.size())) return kNoEditor;
    IARU_ZXFJKC_SBMXB& r = *rows_[row];
    const TKindColumn& c = columns_[column];
    if (c.Editor == kNoEditor || !CanEdit(r) || (c.When && !c.When(r))) return kNoEditor;
    if (c.Editor == ekSearch) BeforeSearch(r, column);
    return c.Editor;
}

TZXFJKCChoices TZXFJKCGridKindLogic::ComboChoices(int row, int column) const {
    if (row < 0 || row >= int(rows_.size())) return {};
    return KindChoices(*rows_[row], column);
}

std::string TZXFJKCGridKindLogic::WriteValue(IARU_ZXFJKC_SBMXB& copy, int column, const std::string& text) {
    const TKindColumn& c = columns_[column];
    const std::string prop = c.Prop;
    const std::string current = copy.GetPropAsTextByName(prop);
    switch (c.Editor) {
        case ekText:
            // An emptied cell keeps the value, but a remark may be emptied.
            if ((text.empty() && prop != "BZ") || text == current) return {};
            copy.SetPropAsTextByName(prop, text);
            return prop;
        case ekComboBox: {
            const TZXFJKCChoices choices = KindChoices(copy, column);
            const auto at = std::find(choices.Names.begin(), choices.Names.end(), text);
            std::string value = at == choices.Names.end() ? std::string() : choices.Values[at - choices.Names.begin()];
            if (c.Show == TCellShow::Share) {
                if (value.empty()) value = "0";
                if (ShareOf(value) == ShareOf(current)) return {};
            } else if (value == current) {
                return {};
            }
            copy.SetPropAsTextByName(prop, value);
            return prop;
        }
        case ekSearch: {
            const std::string code = GetGJDQMgr().GetChosenCode(text);
            if (code == current) return {};
            copy.SetPropAsTextByName(prop, code);
            return prop;
        }
        case ekDate:
        case ekDateEdit:
        case ekMonthFirst:
        case ekMonthLast: return SetDatePropText(copy, prop, text, c.DateMode) ? prop : std::string();
        default: return {};
    }
}

bool TZXFJKCGridKindLogic::EndEdit(int row, int column, const std::string& text) {
    try {
        if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= int(columns_.size())) return false;
        IARU_ZXFJKC_SBMXB* node = rows_[row];
        IPtr<IARU_ZXFJKC_SBMXB> copy = NewRowObject();
        copy->Assign(node);
        const std::string prop = WriteValue(*copy, column, text);
        if (prop.empty()) return false;
        std::string params;
        GetBaseFuncs()->SetParamValue(params, "VERIFY_PROP", prop);
        if (copy->VerifyProp(params) != 0) {
            Tell(RefusalText(*copy));
            return false;
        }
        if (!AfterChange(*node, *copy, prop)) return false;
        node->Assign(copy.get());
        changed_ = true;
        return true;
    } catch (const std::exception& e) {
        LogError("[TZXFJKCGridKindLogic.OnVSTEndEdit]" + std::string(e.what()));
        return false;
    }
}

void TZXFJKCGridKindLogic::MarkModified(IARU_ZXFJKC_SBMXB& copy) {
    if (copy.GetOpMark() == 2) {
        Tell("本次修改了已删除的记录，保存后将自动撤销该记录的删除操作，如确需删除，请重新进行删除操作。");
        copy.SetOpMark(1);
    } else if (!copy.GetSubmitKey().empty()) {
        copy.SetOpMark(1);
    }
}

void TZXFJKCGridKindLogic::Add() {
    try {
        if (!person_ || !person_->GetNsrItem()) return Tell("纳税人信息不完整，不能增加明细");
        IPtr<IARU_ZXFJKC_SBMXB> row = NewRowObject();
        row->SetNsrId(person_->GetNsrId());
        row->SetKCND(person_->GetKCND());
        row->SetKCYXQQ(TDate(kEmptyDate));
        row->SetKCYXQZ(TDate(kEmptyDate));
        row->SetSource("1");
        NewRow(*row);
        RowList()->Add(row.get());
        SetDataToView();
        changed_ = true;
    } catch (const std::exception& e) {
        LogError("[TZXFJKCGridKindLogic.btnAddClick]" + std::string(e.what()));
    }
}

void TZXFJKCGridKindLogic::Delete(int row) {
    try {
        if (row < 0 || row >= int(rows_.size())) return Tell("请先选择要删除的记录！");
        IARU_ZXFJKC_SBMXB* r = rows_[row];
        if (r->GetSource() == "0")
            return Tell("该信息由纳税人自行采集，请通知纳税人先自行修改或删除，成功后再通过【下载更新】按钮更新。");
        IPtr<IARU_ZXFJKC_SBMXBItems> items = RowList();
        const bool submitted = !r->GetSubmitKey().empty();
        if (zb_->IsTaxpayerCollected() && submitted)
            return Tell("该支出信息已由纳税人自行采集过，只能由其本人通过其他渠道修改。");
        if (submitted && !zb_->IsTaxpayerCollected()) {
            if (!GetGlobalUIService()->AskYesNo("该信息已报送成功，删除后需要重新报送方能真正删除。")) return;
            r->SetOpMark(2);
        } else {
            items->Delete(row);
        }
        SetDataToView();
        changed_ = true;
    } catch (const std::exception& e) {
        LogError("[TZXFJKCGridKindLogic.btnDeleteClick]" + std::string(e.what()));
    }
}

}  // namespace kv
