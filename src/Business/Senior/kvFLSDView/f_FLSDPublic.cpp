#include "f_FLSDPublic.h"

#include "f_BaseFuncsIntf.h"
#include "f_DKDJPublics.h"
#include "f_FLSDViewServices.h"
#include "f_UIIntf.h"

namespace kv {

void CallFunc(const std::string& code, const std::string& params, TWindowHandle caller) {
    TLogScope trace("TFrmFLSDMgr.CallFunc");
    try {
        TFLSDViewServices& services = FLSDViewServices();
        const std::string entry = services.MenuEntry(code);
        std::string run = params;
        GetBaseFuncs()->SetParamValue(run, "Handle", std::to_string(caller));
        if (!services.RunFunction(entry, run))
            GetUIService()->ShowInfo(GetBaseFuncs()->GetParamValue(run, "ExecuteMsg"), 0);
    } catch (const std::exception& e) {
        LogMethodError("TFrmFLSDMgr.CallFunc", e);
    }
}

TColor GetDeclareTypeColor(const std::string& text) {
    if (text == "更正申报") return 0xF2BB00;
    if (text == "正常申报") return 0x7CC331;
    return 0x333333;
}

void ShowErrorInfoDefault(IErrorInfo* error) { ShowErrorInfo("提示信息", error, "关闭"); }

TColor GetDeclareStateColor(const std::string& text) { return DeclareStateColor(text); }

TVariant TARU_FLSD_TaxItemValueObject::GetValue(IBusinessObject* item, const std::string& name) {
    try {
        if (IPtr<IARU_FLSD_TaxItem> row = Supports<IARU_FLSD_TaxItem>(item); row && manager_)
            return TextValue(manager_->GetTextByPropName(row.get(), name));
    } catch (const std::exception& e) {
        LogMethodError("TARU_FLSD_TaxItemValueObject.GetValue", e);
    }
    return {};
}

}  // namespace kv
