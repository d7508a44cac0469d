#include "f_ViewMessages.h"

#include "f_BusinessIntf.h"
#include "f_MessageServiceIntf.h"

namespace kv {

bool IsViewWindow(QWidget* target) {
    try {
        return target && GetMessageService()->IsWindow(target);
    } catch (const std::exception& e) {
        LogMethodError("IsViewWindow", e);
        return false;
    }
}

bool PostViewMessage(QWidget* target, uint32_t msg, intptr_t wparam, intptr_t lparam, const std::string& data) {
    try {
        return GetMessageService()->PostMessage(target, msg, wparam, lparam, data);
    } catch (const std::exception& e) {
        LogMethodError("PostViewMessage", e);
        return false;
    }
}

intptr_t SendViewMessage(QWidget* target, uint32_t msg, intptr_t wparam, intptr_t lparam, const std::string& data) {
    try {
        return GetMessageService()->SendMessage(target, msg, wparam, lparam, data);
    } catch (const std::exception& e) {
        LogMethodError("SendViewMessage", e);
        return 0;
    }
}

}  // namespace kv
