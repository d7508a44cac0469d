#include "f_FJMPublic.h"

#include "f_FJMViewServices.h"

namespace kv {

void CallFunc(const std::string& code, const std::string& params, TWindowHandle caller) {
    CallReturnFunc(FJMViewServices(), "TFrmFJMMgr", code, params, caller);
}

TColor GetDeclareTypeColor(const std::string& text) {
    if (text == "更正申报") return 0xF2BB00;
    if (text == "正常申报") return 0x333333;
    return 0x7CC331;
}

TColor GetDeclareStateColor(const std::string& text) { return DeclareStateColor(text); }

}  // namespace kv
