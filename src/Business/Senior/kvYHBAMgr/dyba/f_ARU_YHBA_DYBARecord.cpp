#include "f_ARU_YHBA_DYBARecord.h"

#include "f_VarConstIntf.h"

namespace kv {
namespace {

template <class D>
IPtr<D> Required(IPtr<D> dict, const char* name) {
    if (!dict) throw Exception(Format("未获取到代码字典[%s]。", {name}));
    return dict;
}

bool IsDateKind(TBusinessPropKind kind) {
    return kind == TBusinessPropKind::Date || kind == TBusinessPropKind::DateTime || kind == TBusinessPropKind::Time;
}

}  // namespace

IPtr<IDYBASBLBCodeDict> DYBAFilingKinds() {
    return Required(GetCodeDictService()->GetDYBASBLBCodeDict(), "递延纳税申报类型");
}

IPtr<IDYBASJLBCodeDict> DYBARowKinds() {
    return Required(GetCodeDictService()->GetDYBASJLBCodeDict(), "递延纳税数据类型");
}

IPtr<IDYBAJSCGCodeDict> DYBAAchievementTypes() {
    return Required(GetCodeDictService()->GetDYBAJSCGCodeDict(), "递延纳税备案技术成果类型");
}

std::string CurrentIncomeMonth() {
    try {
        IPtr<ISystemBusinessInfo> months = GetGlobalSystemBusinessInfo();
        return months ? months->GetSDYF() : std::string();
    } catch (const std::exception& e) {
        LogMethodError("DYBA.CurrentIncomeMonth", e);
        return {};
    }
}

bool SetPropFromText(TBusinessObject& object, const std::string& name, const std::string& text, TPropError* error) {
    // A sub-object's property ("part.name") is its own to set.
    if (name.find('.') != std::string::npos)
        return !object.HasProp(name) || object.TrySetPropAsTextByName(name, text, error);
    // Looked up once: a load sets every column of every row.
    const int index = object.IndexOfProp(name);
    return index < 0 || SetPropFromText(object, index, text, error);
}

bool SetPropFromText(TBusinessObject& object, int index, const std::string& text, TPropError* error) {
    if (IsDateKind(object.GetPropKind(index)) && Trim(text).empty()) {
        const TPropInfo& prop = object.Props().Props[size_t(index)];
        if (prop.Access->CanWrite()) prop.Access->SetFloat(&object, 0);
        return true;
    }
    return object.TrySetPropAsText(index, text, error);
}

}  // namespace kv
