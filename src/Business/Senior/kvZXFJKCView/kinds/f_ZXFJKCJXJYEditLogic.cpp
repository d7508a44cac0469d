#include "f_ZXFJKCJXJYEditLogic.h"

#include <algorithm>

#include "f_VstEditor.h"
#include "f_ZXFJKCKindLists.h"

namespace kv {
namespace {

constexpr const char* kAccounting = "会计从业资格";

TKindColumn Shown(const char* caption, const char* prop, int width, TCellShow show) {
    return {caption, prop, width, false, show};
}

std::vector<TKindColumn> DegreeColumns() {
    return {Shown("序号", "", 40, TCellShow::RowNumber),
            {"入学时间起", "RXSJ", 120, true, TCellShow::Month, ekMonthFirst, {}, 0},
            {"(预计)毕业时间", "BYSJ", 120, true, TCellShow::Month, ekMonthLast, {}, 1},
            {"教育阶段", "JYJD", 150, true, TCellShow::Kind, ekComboBox},
            Shown("扣除有效期起", "KCYXQQ", 110, TCellShow::Month),
            Shown("扣除有效期止", "KCYXQZ", 110, TCellShow::Month),
            Shown("采集来源", "", 160, TCellShow::Source),
            Shown("更新日期", "", 100, TCellShow::UpdateDate),
            Shown("状态", "", 100, TCellShow::State)};
}

std::vector<TKindColumn> VocationalColumns() {
    return {Shown("序号", "", 40, TCellShow::RowNumber),
            {"继续教育类型", "JXJYLX", 150, true, TCellShow::Kind, ekComboBox},
            {"发证(批准)日期", "ZSQDSJ", 120, true, TCellShow::Date, ekDateEdit, {}, 2},
            {"证书名称", "ZSMC", 120, true, TCellShow::Kind, ekSearch},
            {"证书编号", "ZSBH", 120, true, TCellShow::Text, ekText},
            {"发证机关", "FZJG", 110, true, TCellShow::Text, ekText},
            Shown("扣除有效期起", "KCYXQQ", 110, TCellShow::Month),
            Shown("扣除有效期止", "KCYXQZ", 110, TCellShow::Month),
            Shown("采集来源", "", 160, TCellShow::Source),
            Shown("更新日期", "", 100, TCellShow::UpdateDate),
            Shown("状态", "", 100, TCellShow::State)};
}

}  // namespace

// ---- one list -------------------------------------------------------------------------------------

TZXFJKCJXJYSection::TZXFJKCJXJYSection(IPtr<IARU_ZXFJKC_JXJYManager> manager, int kind)
    : TZXFJKCSectionLogic(IPtr<IARU_ZXFJKC_KindManager>(manager.get())), jxjy_(std::move(manager)), kind_(kind) {
    columns_ = kind == 0 ? DegreeColumns() : VocationalColumns();
}

IPtr<IARU_ZXFJKC_SBMXBItems> TZXFJKCJXJYSection::RowList() const {
    IPtr<IARU_ZXFJKC_JXJYZB> zb = Supports<IARU_ZXFJKC_JXJYZB>(zb_);
    if (!zb) return nullptr;
    return kind_ == 0 ? zb->GetXLJYItems() : zb->GetFXLJYItems();
}

IPtr<IARU_ZXFJKC_SBMXB> TZXFJKCJXJYSection::NewRowObject() { return jxjy_->NewJXJYMXB(kind_); }

IBaseCodeDict* TZXFJKCJXJYSection::CertificateDict(const std::string& type) const {
    IPtr<ICodeDictService> dicts = KindDicts();
    if (type == "21") return dicts->GetJNRYZYZGCodeDict().get();
    if (type == "22") return dicts->GetZYJSRYZYZGCodeDict().get();
    return nullptr;
}

std::string TZXFJKCJXJYSection::KindText(IARU_ZXFJKC_SBMXB& row, int column) const {
    const std::string prop = columns_[column].Prop;
    const std::string value = row.GetPropAsTextByName(prop);
    IPtr<ICodeDictService> dicts = KindDicts();
    if (prop == "JYJD") return value.empty() ? std::string() : dicts->GetEduPhaseCodeDict()->GetLevelNameByCode(value);
    if (prop == "JXJYLX") return NameInDict(dicts->GetJXJYLXCodeDict().get(), value);
    if (prop == "ZSMC") return NameInDict(CertificateDict(row.GetPropAsTextByName("JXJYLX")), value);
    return {};
}

TZXFJKCChoices TZXFJKCJXJYSection::KindChoices(IARU_ZXFJKC_SBMXB& row, int column) const {
    const std::string prop = columns_[column].Prop;
    const std::string value = row.GetPropAsTextByName(prop);
    IPtr<ICodeDictService> dicts = KindDicts();
    // The placeholder empties the code, which the row's check refuses.
    if (prop == "JYJD") {
        IPtr<IEduPhaseCodeDict> edu = dicts->GetEduPhaseCodeDict();
        return ChoicesOf(Headed(ListLines(edu->GetLevelNames()), kPleaseChoose),
                         Headed(ListLines(edu->GetLevelCodes()), ""), value);
    }
    if (prop == "JXJYLX") {
        IPtr<IJXJYLXCodeDict> types = dicts->GetJXJYLXCodeDict();
        std::vector<std::string> names = ListLines(types->GetNameList()), codes = ListLines(types->GetCodeList());
        // The degree education has a grid of its own.
        for (size_t i = codes.size(); i-- > 0;)
            if (codes[i] == "10" && i < names.size()) names.erase(names.begin() + i), codes.erase(codes.begin() + i);
        return ChoicesOf(Headed(names, kPleaseChoose), Headed(codes, ""), value);
    }
    return {};
}

std::vector<std::string> TZXFJKCJXJYSection::CertificateNames(IARU_ZXFJKC_SBMXB& row) const {
    const std::string type = row.GetPropAsTextByName("JXJYLX");
    IBaseCodeDict* dict = CertificateDict(type);
    if (!dict) return {};
    std::vector<std::string> names = ListLines(dict->GetNameList());
    if (type == "22" && !(zb_ && jxjy_->IsAccountingQualificationAllowed(zb_->GetKCND())))
        names.erase(std::remove(names.begin(), names.end(), kAccounting), names.end());
    return names;
}

TGJDQMgr::TBoxState TZXFJKCJXJYSection::SearchState(int row, int column) {
    if (row < 0 || row >= int(Rows().size())) return {};
    TGJDQMgr::TBoxState state;
    state.Choices = CertificateNames(*Rows()[row]);
    state.Text = CellText(row, column);
    return state;
}

std::string TZXFJKCJXJYSection::WriteValue(IARU_ZXFJKC_SBMXB& copy, int column, const std::string& text) {
    const std::string prop = columns_[column].Prop;
    const std::string current = copy.GetPropAsTextByName(prop);
    if (prop == "ZSMC") {
        const std::string type = copy.GetPropAsTextByName("JXJYLX");
        IPtr<ICodeDictService> dicts = KindDicts();
        IBaseCodeDict* dict = type == "21" ? static_cast<IBaseCodeDict*>(dicts->GetJNRYZYZGCodeDict().get())
                                           : static_cast<IBaseCodeDict*>(dicts->GetZYJSRYZYZGCodeDict().get());
        const std::vector<std::string> offered = CertificateNames(copy);
        // Only a name the box offers; a typed text that is none keeps the cell.
        if (std::find(offered.begin(), offered.end(), text) == offered.end()) return {};
        const std::string code = dict->GetCodeByName(text).Text();
        if (code == current) return {};
        copy.SetPropAsTextByName(prop, code);
        return prop;
    }
    const std::string changed = TZXFJKCGridKindLogic::WriteValue(copy, column, text);
    // The certificate name belongs to the type.
    if (changed == "JXJYLX") copy.SetPropAsTextByName("ZSMC", "");
    return changed;
}

// ---- the page --------------------------------------------------------------------------------------

TZXFJKCJXJYEditLogic::TZXFJKCJXJYEditLogic()
    : mgr_(GetZXFJKCJXJYManager()), degree_(mgr_, 0), vocational_(mgr_, 1) {}

void TZXFJKCJXJYEditLogic::Init(IARU_ZXFJKC_ZRRXXItem* person, int mode) {
    const bool same = zb_ && person && person_.get() == person && zb_->GetNsrItem().get() == person->GetNsrItem().get();
    person_ = person;
    mode_ = mode;
    degree_.Init(person, mode);
    vocational_.Init(person, mode);
    if (same || !person || !mgr_) return;
    changed_ = false;
    zb_ = Supports<IARU_ZXFJKC_JXJYZB>(mgr_->NewZB());
    if (!zb_) return;
    if (IPtr<IARU_ZXFJKC_JXJYZB> held = person->GetJXJYZB()) zb_->Assign(held.get());
    zb_->SetNsrItem(person->GetNsrItem().get());
    zb_->SetKCND(person->GetKCND());
    IPtr<IARU_ZXFJKC_SBZB> main(zb_.get());
    degree_.Attach(person, mode, main);
    vocational_.Attach(person, mode, main);
}

void TZXFJKCJXJYEditLogic::GetDataFromView() {
    if (person_ && zb_) person_->SetJXJYZB(zb_.get());
}

}  // namespace kv
