// Staff fields as the texts a clerk reads and types: names for dictionary
// codes, "是"/"否" for flags, dates as YYYY-MM-DD.
#include "f_BaseFuncsIntf.h"
#include "f_NsrCodeText.h"
#include "f_NsrMgrImpl.h"

namespace kv {
namespace {

bool IsOneOf(const std::string& prop, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (SameText(prop, n)) return true;
    return false;
}

// The division fields of a record: the three addresses and the province
// of the bank branch, each field with its level and the codes above it.
struct TAddressField {
    const char* Prop;
    TNsrDivision Level;
    // The address the field belongs to, as its division codes.
    TNsrDivisions (*Codes)(INsrItem&);
};

TNsrDivisions Residence(INsrItem& n) { return {n.GetJCJZD_SHENG(), n.GetJCJZD_SHI(), n.GetJCJZD_QX(), n.GetJCJZD_JD()}; }
TNsrDivisions Registered(INsrItem& n) { return {n.GetHJSZD_SHENG(), n.GetHJSZD_SHI(), n.GetHJSZD_QX(), n.GetHJSZD_JD()}; }
TNsrDivisions Contact(INsrItem& n) { return {n.GetLXDZ_SHENG(), n.GetLXDZ_SHI(), n.GetLXDZ_QX(), n.GetLXDZ_JD()}; }
TNsrDivisions BankProvince(INsrItem& n) { return {n.GetKHYH_SHENG(), {}, {}, {}}; }

constexpr TAddressField kAddressFields[] = {
    {"JCJZD_SHENG", TNsrDivision::Province, Residence}, {"JCJZD_SHI", TNsrDivision::City, Residence},
    {"JCJZD_QX", TNsrDivision::County, Residence},      {"JCJZD_JD", TNsrDivision::Street, Residence},
    {"KHYH_SHENG", TNsrDivision::Province, BankProvince},
    {"HJSZD_SHENG", TNsrDivision::Province, Registered}, {"HJSZD_SHI", TNsrDivision::City, Registered},
    {"HJSZD_QX", TNsrDivision::County, Registered},      {"HJSZD_JD", TNsrDivision::Street, Registered},
    {"LXDZ_SHENG", TNsrDivision::Province, Contact},     {"LXDZ_SHI", TNsrDivision::City, Contact},
    {"LXDZ_QX", TNsrDivision::County, Contact},          {"LXDZ_JD", TNsrDivision::Street, Contact},
};

const TAddressField* AddressField(const std::string& prop) {
    for (const TAddressField& f : kAddressFields)
        if (SameText(prop, f.Prop)) return &f;
    return nullptr;
}

// The yes/no text of a code; empty for an empty code.
std::string YesNoName(const std::string& code) { return code.empty() ? std::string() : NsrYesNoName(StrToIntDef(code, -1)); }

// "|" + text + "|" within the list, bars inside the text doubled.
bool InBarList(const std::string& text, const char* list) {
    return std::string(list).find("|" + StringReplace(text, "|", "||") + "|") != std::string::npos;
}

}  // namespace

std::string TTaxNsrManager::GetTextByCaption(INsrItem* item, const std::string& caption) {
    if (!item || caption.empty() || !columns_) return "";
    const int i = columns_->IndexOfCaption(caption);
    return i < 0 ? std::string() : GetTextByColumn(item, i);
}

std::string TTaxNsrManager::GetTextByPropName(INsrItem* item, const std::string& propName) {
    if (!item || propName.empty() || !columns_) return "";
    const int i = columns_->IndexOfPropName(propName);
    return i < 0 ? std::string() : GetTextByColumn(item, i);
}

std::string TTaxNsrManager::GetTextByColumn(INsrItem* item, int index) {
    try {
        if (!item || !columns_ || index < 0 || index >= columns_->Count()) return "";
        IPtr<IColumnInfo> column = columns_->GetItem(index);
        const std::string prop = column->GetPropName();
        const int type = column->GetColumnType();
        if (!item->HasProp(prop)) return type == 1 ? "0" : (type == 2 || type == 3) ? "0.00" : "";
        if (!item->NeedWJRInfo() && item->IsNSRJCXXFBProp(prop)) return "";
        const std::string v = item->GetPropAsTextByName(prop);
        if (SameText(prop, "ZZLX")) return NsrDictName(TNsrDict::ZZLX, v);
        if (IsOneOf(prop, {"GJ", "WJR_CSGJ"})) return NsrCountryDisplayName(v);
        if (SameText(prop, "RZSGLX")) return NsrDictName(TNsrDict::RZSGCYLX, v);
        if (IsOneOf(prop, {"SFCJ", "SFGL", "SFLS"})) return YesNoName(v);
        if (SameText(prop, "XB")) return v == "-1" ? std::string() : NsrDictName(TNsrDict::NSRXB, v);
        if (SameText(prop, "NSRZT")) return NsrDictName(TNsrDict::NSRZT, v);
        if (type == 11) return InBarList(UpperCase(v), "|1|TRUE|T|Y|是|对|正确|有|") ? "是" : "否";
        if (IsOneOf(prop, {"CSNY", "WJR_YJLJSJ", "LZRQ", "RZSGRQ", "WJR_SCRJSJ"})) {
            const TDateTime d = StrToDateTimeDefEx(v, TDateTime(kEmptyDate));
            return d.Value == kEmptyDate ? std::string() : FormatDateTime("yyyy-mm-dd", d);
        }
        if (SameText(prop, "XL")) return NsrDictName(TNsrDict::XELI, item->GetXL());
        if (SameText(prop, "RZNDJYQK")) return NsrDictName(TNsrDict::RZNDJYQK, item->GetRZNDJYQK());
        if (SameText(prop, "KHYH")) return NsrDictName(TNsrDict::Banks, item->GetKHYH());
        if (const TAddressField* f = AddressField(prop)) return NsrDivisionName(f->Level, f->Codes(*item));
        if (SameText(prop, "RZZT")) return GetRZZTNameByCode(item->GetRZZT());
        if (SameText(prop, "SBZT")) return GetSBZTNameByCode(item->GetSBZT());
        if (SameText(prop, "WJR_QTZZLX")) return NsrDictName(TNsrDict::ZZLX, v);
        if (SameText(prop, "GRTZBL")) return item->GetGRTZBL().ToString(4);
        if (SameText(prop, "WJR_SSSY")) return NsrTaxReasonNames(v);
        if (SameText(prop, "ZW")) return NsrDictName(TNsrDict::ZIWU, v);
        if (SameText(prop, "SBFS")) return NsrDictName(TNsrDict::SBFS, v);
        if (SameText(prop, "SFKCJCFY")) return YesNoName(IntToStr(item->GetSFKCJCFY()));
        if (SameText(prop, "YHZH_YZZT"))
            return item->GetYHZH().empty() ? std::string() : GetRZZTNameByCode(item->GetYHZH_YZZT());
        return v;
    } catch (const std::exception& e) {
        LogMethodError("TTaxNsrManager.GetTextByColumn", e);
        return "";
    }
}

bool TTaxNsrManager::TrySetTextByCaption(INsrItem* item, const std::string& caption, const std::string& text,
                                         std::string& failure) {
    if (!item || caption.empty() || !columns_) return true;
    const int i = columns_->IndexOfCaption(caption);
    return i < 0 || TrySetTextByColumn(item, i, text, failure);
}

bool TTaxNsrManager::TrySetTextByPropName(INsrItem* item, const std::string& propName, const std::string& text,
                                          std::string& failure) {
    if (!item || propName.empty() || !columns_) return true;
    const int i = columns_->IndexOfPropName(propName);
    return i < 0 || TrySetTextByColumn(item, i, text, failure);
}

bool TTaxNsrManager::TrySetTextByColumn(INsrItem* item, int index, const std::string& text, std::string& failure) {
    try {
        if (!item || !columns_ || index < 0 || index >= columns_->Count()) return true;
        IPtr<IColumnInfo> column = columns_->GetItem(index);
        const std::string prop = column->GetPropName();
        const int type = column->GetColumnType();
        std::string value = text;
        if (SameText(prop, "ZZLX")) {
            value = NsrDictCode(TNsrDict::ZZLX, text);
            if (value.empty()) {
                failure = "证件类型不能为空。";
                return false;
            }
            if (value == NsrCodes().ForeignerCode) {
                failure = Format("[%s]为不支持的证件类型。", {text});
                return false;
            }
        } else if (SameText(prop, "XB")) {
            value = NsrDictCode(TNsrDict::NSRXB, text);
        } else if (IsOneOf(prop, {"GJ", "WJR_CSGJ"})) {
            value = NsrCountryCode(text);
        } else if (SameText(prop, "NSRZT")) {
            std::string state = text;
            if (state == "在职(正常)" || state == "在职" || state == "在职（正常）") state = "正常";
            else if (state == "离职(非正常)" || state == "离职" || state == "离职（非正常）") state = "非正常";
            value = NsrDictCode(TNsrDict::NSRZT, state);
        } else if (SameText(prop, "RZSGLX")) {
            value = NsrDictCode(TNsrDict::RZSGCYLX, text);
        } else if (IsOneOf(prop, {"SFCJ", "SFGL", "SFLS"})) {
            value = IntToStr(NsrYesNoValue(text));
        } else if (type == 11) {
            value = InBarList(text, "|是|有|True|T|Y|1|对|正确|") ? "True" : "False";
        } else if (type == 6 && text.size() == 8 && GetBaseFuncs()->IsDigitsOnly(text)) {
            // Eight digits are yyyymmdd; "1980-5-6" has eight characters too
            // and is a date as it stands.
            value = text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2);
        } else if (SameText(prop, "XL")) {
            value = NsrDictCode(TNsrDict::XELI, text);
        } else if (SameText(prop, "RZNDJYQK")) {
            value = NsrDictCode(TNsrDict::RZNDJYQK, text);
        } else if (SameText(prop, "KHYH")) {
            value = NsrDictCode(TNsrDict::Banks, text);
        } else if (const TAddressField* f = AddressField(prop)) {
            value = NsrDivisionCode(f->Level, f->Codes(*item), text);
        } else if (SameText(prop, "WJR_QTZZLX")) {
            value = NsrDictCode(TNsrDict::ZZLX, text);
        } else if (SameText(prop, "ZW")) {
            value = NsrDictCode(TNsrDict::ZIWU, text);
        } else if (SameText(prop, "WJR_SSSY")) {
            value = NsrTaxReasonCodes(text);
        } else if (SameText(prop, "SBFS")) {
            value = NsrDictCode(TNsrDict::SBFS, text);
        } else if (SameText(prop, "SFKCJCFY")) {
            value = text == NsrYesNoName(0) ? "0" : "1";
        }
        TPropError error;
        if (item->TrySetPropAsTextByName(prop, value, &error)) return true;
        failure = error.Message;
        return false;
    } catch (const std::exception& e) {
        failure = e.what();
        return false;
    }
}

}  // namespace kv
