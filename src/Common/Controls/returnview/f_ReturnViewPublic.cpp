#include "f_ReturnViewPublic.h"

#include "f_BaseFuncsIntf.h"
#include "f_UIIntf.h"

namespace kv {

void CallReturnFunc(TReturnViewServices& services, const char* formName, const std::string& code,
                    const std::string& params, TWindowHandle caller) {
    const std::string where = std::string(formName) + ".CallFunc";
    TLogScope trace(where);
    try {
        const std::string entry = services.MenuEntry(code);
        std::string run = params;
        GetBaseFuncs()->SetParamValue(run, "Handle", std::to_string(caller));
        if (!services.RunFunction(entry, run))
            GetUIService()->ShowInfo(GetBaseFuncs()->GetParamValue(run, "ExecuteMsg"), 0);
    } catch (const std::exception& e) {
        LogMethodError(where.c_str(), e);
    }
}

}  // namespace kv
