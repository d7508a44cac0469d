#include "f_FLSDPublic.h"

#include "f_DKDJPublics.h"
#include "f_FLSDViewServices.h"

namespace kv {

void CallFunc(const std::string& code, const std::string& params, TWindowHandle caller) {
    CallReturnFunc(FLSDViewServices(), "TFrmFLSDMgr", code, params, caller);
}

TColor GetDeclareTypeColor(const std::string& text) {
    if (text == "更正申报") return 0xF2BB00;
    if (text == "正常申报") return 0x7CC331;
    return 0x333333;
}

void ShowErrorInfoDefault(IErrorInfo* error) { ShowErrorInfo("提示信息", error, "关闭"); }

TColor GetDeclareStateColor(const std::string& text) { return DeclareStateColor(text); }

}  // namespace kv
