#include "f_YKYJViewPublic.h"

#include "f_ARU_YKYJ_TaxCalcPublicIntf.h"
#include "f_ARU_YKYJ_TaxItemIntf.h"
#include "f_CodeDictIntf.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"
#include "f_VstColumns.h"

namespace kv {

void SetYKYJColumnFooter(IColumnInfo* info, TVSTColumn* column, bool summaryMarks) {
    if (!info || !column) return;
    const std::string& field = column->FieldName;
    TVSTFooterColumn* footer = column->GetFooterColumn();
    if (field == "GH" || field == "XM") {
        footer->SetSumType(smCount);
        footer->SetDisplayFormat(field == "GH" ? "合计" : "记录数：0");
        return;
    }
    const int kind = info->GetColumnType();
    if ((kind != 2 && kind != 3) || field == "SSKCS" || field == "BQQTKC.JCFY" || field == "SL") return;
    if (const std::string mark = Trim(info->GetTag()); summaryMarks && !mark.empty() && mark != "1") return;
    footer->SetSumType(smSum);
    footer->SetDisplayFormat("#,##0.00;-#,##0.00");
    footer->SetAlignment(vaRight);
}

namespace {

std::string DictName(IBaseCodeDict* dict, const std::string& code) {
    return dict && !code.empty() ? dict->GetNameByCode(code).Text() : std::string();
}

IPtr<ISDXMCodeDict> SDXMDict() { return GetCodeDictService()->GetSDXMCodeDict(); }
IPtr<IZZLXCodeDict> ZZLXDict() { return GetCodeDictService()->GetZZLXCodeDict(); }

}  // namespace

std::string GetFillStateText(int state) {
    switch (state) {
        case 1: return "未填写";
        case 2: return "已填写";
        case 3: return "待完善";
        case 4: return "无需填写";
        default: return "全部";
    }
}

std::string GetScheduleFillStateText(int state) { return GetFillStateText(state); }

TColor DeclareTypeColor(const std::string& text) {
    if (text == "更正申报") return 0xF2BB00;
    if (text == "正常申报") return 0x7CC331;
    return 0x333333;
}

TVariant TTaxItemValueObject::GetValue(IBusinessObject* item, const std::string& name) {
    try {
        if (IPtr<IARU_YKYJ_TaxItem> row = Supports<IARU_YKYJ_TaxItem>(item); row && manager_)
            return TextValue(manager_->GetTextByPropName(row.get(), name));
    } catch (const std::exception& e) {
        LogMethodError("TTaxItemValueObject.GetValue", e);
    }
    return {};
}

namespace {

// The income item's name of a calculation record: its sub-item's, else its
// item's unless that is the wage group, which the wage manager names.
std::string CalcItemName(IYKYJCalcItem& item) {
    IPtr<ISDXMCodeDict> dict = SDXMDict();
    if (!item.GetSDZM().empty()) return DictName(dict.get(), item.GetSDZM());
    if (item.GetSDXM() != dict->GetDM0100()) return DictName(dict.get(), item.GetSDXM());
    IPtr<IARU_YKYJ_CategoryManager> category = GetYKYJCategoryManager();
    IPtr<IARU_YKYJ_TaxItemManagerGZXJ> wages = category ? category->GetTaxItemManagerGZXJ() : nullptr;
    return wages ? wages->GetCaption() : std::string();
}

}  // namespace

TVariant TTaxCalcItemValueObject::GetValue(IBusinessObject* item, const std::string& name) {
    TVariant value = TextValue({});
    try {
        IPtr<IYKYJCalcItem> calc = Supports<IYKYJCalcItem>(item);
        if (!calc) return value;
        IPtr<INsrItem> person = calc->GetNsrItem();
        if (!person && !calc->GetNSRID().empty())
            if (IPtr<ITaxNsrManager> staff = GetTaxNsrManager()) person = staff->GetNsrItemByNsrid(calc->GetNSRID());
        if (name == "SDXM") return TextValue(CalcItemName(*calc));
        if (name == "GH") return TextValue(person ? person->GetGH() : std::string());
        if (name == "XM") return TextValue(person ? person->GetXM() : calc->GetXM());
        if (name == "ZZHM") return TextValue(person ? person->GetZZHM() : calc->GetZZHM());
        if (name == "ZZLX") return TextValue(DictName(ZZLXDict().get(), person ? person->GetZZLX() : calc->GetZZLX()));
        return TextValue(calc->GetPropAsTextByName(name));
    } catch (const std::exception& e) {
        LogMethodError("TTaxCalcItemValueObject.GetValue", e);
    }
    return value;
}

}  // namespace kv
