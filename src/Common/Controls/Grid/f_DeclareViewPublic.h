// What the return views show alike of a month's declaration and of the
// rows that failed a check: the colour of a declaration state, the error
// texts of a row's findings, and the cell provider of the grid of failed
// rows over a return module's income-row manager.
#pragma once

#include <string>

#include "f_CodeDictIntf.h"
#include "f_PropValue.h"
#include "morvCommon.h"

namespace kv {

// The error texts of a row's ErrorMsg (a JSON array of PropName, ErrorMsg,
// Type), hints left out, one a line (CR LF) in array order. What was read
// before a malformed entry is kept.
std::string FormatErrorMsg(const std::string& errorMsgJson);

// $00BBGGRR colour of a declaration state text: "待申报" grey, a text
// beginning "申报成功" green, "申报失败" red, the three processing states
// blue, anything else dark.
TColor DeclareStateColor(const std::string& text);
// A declaration state text that reports an accepted filing.
bool IsDeclareSucceeded(const std::string& text);
// A schedule's fill state: 1 "未填写", 2 "已填写", 3 "填写不完整", else
// empty; all shown dark.
std::string GetFillStateName(int state);
TColor GetFillStateColor(const std::string& text);

// "#,##0.00" of the amount.
std::string FormatMoney(const Currency& amount);

// A grid cell's text as a value.
TVariant TextValue(std::string text);

// A row of the failed-rows grid: its errors, the names of its income item
// and document type, else the row's own texts; read-only. Item is the
// module's income-row interface (GetErrorMsg, GetSDXM, GetZZLX); Manager
// is kept for the module's callers.
template <class Manager, class Item>
class TTaxItemBaseErrorValueObjectT : public TInterfacedObject, public virtual IPropValueObject {
public:
    KV_INTERFACES(TInterfacedObject, IPropValueObject)
    explicit TTaxItemBaseErrorValueObjectT(Manager* manager) : manager_(manager) {}

    TVariant GetValue(IBusinessObject* item, const std::string& name) override {
        try {
            IPtr<Item> row = Supports<Item>(item);
            if (!row) return {};
            if (name == "ERRORMSG") return TextValue(FormatErrorMsg(row->GetErrorMsg()));
            if (name == "SDXM") return TextValue(NameOf(GetCodeDictService()->GetSDXMCodeDict().get(), row->GetSDXM()));
            if (name == "ZZLX") return TextValue(NameOf(GetCodeDictService()->GetZZLXCodeDict().get(), row->GetZZLX()));
            return TextValue(row->GetPropAsTextByName(name));
        } catch (const std::exception& e) {
            LogMethodError("TTaxItemBaseErrorValueObject.GetValue", e);
        }
        return {};
    }
    bool TrySetValue(IBusinessObject*, const std::string&, const TVariant&, TPropError*) override { return true; }

private:
    static std::string NameOf(IBaseCodeDict* dict, const std::string& code) {
        return dict && !code.empty() ? dict->GetNameByCode(code).Text() : std::string();
    }
    IPtr<Manager> manager_;
};

}  // namespace kv
