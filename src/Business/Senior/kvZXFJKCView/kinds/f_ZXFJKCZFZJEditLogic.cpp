#include "f_ZXFJKCZFZJEditLogic.h"

#include <algorithm>

#include "f_BaseFuncsIntf.h"
#include "f_VstEditor.h"
#include "f_ZXFJKCKindLists.h"

namespace kv {
namespace {

constexpr const char* kAddressProps[] = {"ShengDm", "ShiDm", "QxDm", "JdDm"};

std::string OrganisationCode() {
    const std::string code = KindDicts()->GetCZFLXCodeDict()->GetOrganizationLessorCode();
    return code.empty() ? std::string("1") : code;
}

TKindColumn Shown(const char* caption, const char* prop, int width, TCellShow show) {
    return {caption, prop, width, false, show};
}

// A rent as the record keeps it; 0 for a text that is no number.
Currency AmountOf(const std::string& text) {
    Currency amount;
    return Currency::TryParse(Trim(text), amount) ? amount : Currency();
}

std::string MonthStart(const std::string& date) { return date.substr(0, 8) + "01"; }

// The last day of the date's month, "yyyy-mm-dd".
std::string MonthEnd(const std::string& date) {
    const int y = StrToIntDef(date.substr(0, 4), 0), m = StrToIntDef(date.substr(5, 2), 1);
    return date.substr(0, 8) + IntToStr(DaysInMonth(y, m));  // never below 28
}

}  // namespace

TZXFJKCZFZJEditLogic::TZXFJKCZFZJEditLogic() : TZXFJKCGridKindLogic(GetZXFJKCZFZJZCManager()) {
    columns_ = {
        {"工作城市", "GZCS", 120, true, TCellShow::Kind, ekSearch},
        {"出租方类型", "CZFLX", 100, true, TCellShow::Kind, ekComboBox},
        {"出租方姓名（单位名称）", "CZFMC", 170, true, TCellShow::Text, ekText},
        {"证件类型", "CZFZZLX", 80, false, TCellShow::Kind, ekComboBox,
         [](IARU_ZXFJKC_SBMXB& r) { return r.GetPropAsTextByName("CZFLX") != OrganisationCode(); }},
        {"证件号码（统一社会信用代码）", "CZFTYSHXYDM", 200, false, TCellShow::Text, ekText},
        {"房屋坐落地址", "FWZLDZ", 120, false, TCellShow::Kind, kAddressEditor},
        {"房屋坐落楼牌号", "FWXXDZ", 140, false, TCellShow::Text, ekText},
        {"房屋证书类型", "FWZSLX", 100, false, TCellShow::Kind, ekComboBox},
        {"证书号码", "ZSHM", 120, false, TCellShow::Text, ekText},
        {"住房租赁合同编号", "ZFZLHTBH", 120, false, TCellShow::Text, ekText},
        {"租赁日期起", "ZLRQQ", 110, true, TCellShow::Month, ekMonthFirst, {}, 0},
        {"租赁日期止", "ZLRQZ", 110, true, TCellShow::Month, ekMonthLast, {}, 1},
        {"租金费用", "ZJJE", 100, false, TCellShow::Kind, ekNumber},
        Shown("扣除有效期起", "KCYXQQ", 110, TCellShow::Month),
        Shown("扣除有效期止", "KCYXQZ", 110, TCellShow::Month),
        Shown("采集来源", "", 100, TCellShow::Source),
        Shown("更新日期", "", 100, TCellShow::UpdateDate),
        Shown("状态", "", 100, TCellShow::State)};
}

IPtr<IARU_ZXFJKC_SBZB> TZXFJKCZFZJEditLogic::KindOf(IARU_ZXFJKC_ZRRXXItem& person) {
    return IPtr<IARU_ZXFJKC_SBZB>(person.GetZFZJZB().get());
}

void TZXFJKCZFZJEditLogic::SetKindOf(IARU_ZXFJKC_ZRRXXItem& person, IARU_ZXFJKC_SBZB* zb) {
    person.SetZFZJZB(Supports<IARU_ZXFJKC_ZFZJZCZB>(zb).get());
}

TAddressLevels TZXFJKCZFZJEditLogic::AddressOf(int row) const {
    TAddressLevels codes;
    if (row < 0 || row >= int(Rows().size())) return codes;
    for (size_t i = 0; i < codes.size(); ++i) codes[i] = Rows()[row]->GetPropAsTextByName(kAddressProps[i]);
    return codes;
}

std::string TZXFJKCZFZJEditLogic::KindText(IARU_ZXFJKC_SBMXB& row, int column) const {
    const std::string prop = columns_[column].Prop;
    if (prop == "FWZLDZ") {
        TAddressLevels codes;
        for (size_t i = 0; i < codes.size(); ++i) codes[i] = row.GetPropAsTextByName(kAddressProps[i]);
        return AddressText(codes);
    }
    const std::string value = row.GetPropAsTextByName(prop);
    if (prop == "ZJJE") return value.empty() ? std::string() : AmountOf(value).ToString(2);
    IPtr<ICodeDictService> dicts = KindDicts();
    if (prop == "GZCS") return NameInDict(dicts->GetZFZJDKJECodeDict().get(), value);
    if (prop == "CZFLX") return NameInDict(dicts->GetCZFLXCodeDict().get(), value);
    if (prop == "CZFZZLX") return NameInDict(dicts->GetZZLXCodeDict().get(), value);
    if (prop == "FWZSLX") return NameInDict(dicts->GetFWZSLXCodeDict().get(), value);
    return {};
}

TZXFJKCChoices TZXFJKCZFZJEditLogic::KindChoices(IARU_ZXFJKC_SBMXB& row, int column) const {
    const std::string prop = columns_[column].Prop;
    const std::string value = row.GetPropAsTextByName(prop);
    IPtr<ICodeDictService> dicts = KindDicts();
    IBaseCodeDict* dict = prop == "CZFLX"     ? static_cast<IBaseCodeDict*>(dicts->GetCZFLXCodeDict().get())
                          : prop == "CZFZZLX" ? static_cast<IBaseCodeDict*>(dicts->GetZZLXCodeDict().get())
                          : prop == "FWZSLX"  ? static_cast<IBaseCodeDict*>(dicts->GetFWZSLXCodeDict().get())
                                              : nullptr;
    if (!dict) return {};
    std::vector<std::string> names = ListLines(dict->GetNameList()), codes = ListLines(dict->GetCodeList());
    // The house certificates come without the placeholder; the placeholder
    // of the others empties the code, which the row's check judges.
    if (prop != "FWZSLX") names = Headed(names, kPleaseChoose), codes = Headed(codes, "");
    return ChoicesOf(names, codes, value);
}

TGJDQMgr::TBoxState TZXFJKCZFZJEditLogic::SearchState(int row, int column) {
    TGJDQMgr::TBoxState state;
    state.Choices = ListLines(KindDicts()->GetZFZJDKJECodeDict()->GetNameList());
    state.Text = CellText(row, column);
    return state;
}

std::string TZXFJKCZFZJEditLogic::WriteValue(IARU_ZXFJKC_SBMXB& copy, int column, const std::string& text) {
    const std::string prop = columns_[column].Prop;
    const std::string current = copy.GetPropAsTextByName(prop);
    if (prop == "GZCS") {
        const std::string code = KindDicts()->GetZFZJDKJECodeDict()->GetCodeByName(Trim(text)).Text();
        // Only a city the box offers; another text keeps the cell.
        if (code.empty() || code == current) return {};
        copy.SetPropAsTextByName(prop, code);
        return prop;
    }
    if (prop == "ZJJE") {
        Currency rent;
        if (!Currency::TryParse(Trim(text), rent) || rent == AmountOf(current)) return {};
        copy.SetPropAsTextByName(prop, rent.ToString(2));
        return prop;
    }
    const std::string changed = TZXFJKCGridKindLogic::WriteValue(copy, column, text);
    if (changed == "CZFLX" && copy.GetPropAsTextByName("CZFLX") == OrganisationCode())
        copy.SetPropAsTextByName("CZFZZLX", "");
    // The deduction runs inside the lease and the record's year, not before 2019.
    const std::string year = zb_ ? zb_->GetKCND() : std::string();
    if (changed == "ZLRQQ" && year.size() == 4) {
        const std::string from = MonthStart(copy.GetPropAsTextByName("ZLRQQ").substr(0, 10));
        copy.SetPropAsTextByName("KCYXQQ", std::max({std::string("2019-01-01"), from, year + "-01-01"}));
    }
    if (changed == "ZLRQZ" && year.size() == 4) {
        const std::string to = MonthEnd(copy.GetPropAsTextByName("ZLRQZ").substr(0, 10));
        copy.SetPropAsTextByName("KCYXQZ", std::min({std::string("9999-01-31"), to, year + "-12-31"}));
    }
    return changed;
}

bool TZXFJKCZFZJEditLogic::AfterChange(IARU_ZXFJKC_SBMXB&, IARU_ZXFJKC_SBMXB& copy, const std::string&) {
    MarkModified(copy);
    return true;
}

bool TZXFJKCZFZJEditLogic::EndAddressEdit(int row, const TAddressLevels& names) {
    try {
        const auto address = std::find_if(columns_.begin(), columns_.end(),
                                           [](const TKindColumn& c) { return std::string(c.Prop) == "FWZLDZ"; });
        const int column = int(address - columns_.begin());
        if (row < 0 || row >= int(Rows().size()) || EditorOf(row, column) != kAddressEditor) return false;
        IARU_ZXFJKC_SBMXB& r = *Rows()[row];
        const TAddressLevels codes = AddressCodes(names);
        if (codes == AddressOf(row)) return false;
        for (size_t i = 0; i < codes.size(); ++i) r.SetPropAsTextByName(kAddressProps[i], codes[i]);
        changed_ = true;
        IPtr<IARU_ZXFJKC_SBMXB> copy = NewRowObject();
        copy->Assign(&r);
        std::string params;
        GetBaseFuncs()->SetParamValue(params, "VERIFY_PROP", "FWZLDZ");
        if (copy->VerifyProp(params) != 0) {
            GetGlobalUIService()->ShowInfo(RefusalText(*copy));
            return false;
        }
        MarkModified(*copy);
        r.Assign(copy.get());
        return true;
    } catch (const std::exception& e) {
        LogError("[TJZDZPropertyEditLink.EndEdit]" + std::string(e.what()));
        return false;
    }
}

}  // namespace kv
