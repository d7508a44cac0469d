#include "f_CallerWindow.h"

#include "f_BaseFuncsIntf.h"
#include "f_SysUtils.h"
#include "f_ViewMessages.h"

namespace kv {

QWidget* CallerWindowOf(const std::string& params, const char* key) {
    int64_t handle = 0;
    const std::string text = Trim(GetBaseFuncs()->GetParamValue(params, key));
    if (text.empty() || !TryStrToInt64(text, handle) || handle == 0 || handle == -1) return nullptr;
    QWidget* window = WidgetOf(TWindowHandle(handle));
    return IsViewWindow(window) ? window : nullptr;
}

}  // namespace kv
