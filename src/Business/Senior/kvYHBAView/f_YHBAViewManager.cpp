#include "f_YHBAViewManager.h"

#include <string>

#include "f_BusinessIntf.h"

kv::TWindowHandle InternalViewCenter(QWidget* parent, const char* code, const char*) {
    try {
        const std::string asked = code ? code : "";
        if (asked == kv::kYHBAViewCodes[0].Code) return ShowFQBADetail(parent);
        if (asked == kv::kYHBAViewCodes[1].Code) return ShowDYBADeclare(parent);
    } catch (const std::exception& e) {
        kv::LogMethodError("InternalViewCenter", e);
    } catch (...) {
        kv::LogError("[InternalViewCenter]未知异常");
    }
    return -1;
}
