#include "ViewMessageService.h"

#include <QApplication>
#include <QWidget>

#include "HostApi.h"
#include "f_BusinessIntf.h"
#include "f_ViewMessages.h"

namespace kvhost {

// A widget address is only taken while a widget of the process has it.
bool TViewMessageService::IsWindow(QWidget* target) {
    return target && QApplication::instance() && QApplication::allWidgets().contains(target);
}

bool TViewMessageService::PostMessage(QWidget* target, uint32_t msg, intptr_t wparam, intptr_t lparam,
                                      const std::string& data) {
    try {
        if (!IsWindow(target)) return false;
        QCoreApplication::postEvent(target, new kv::TViewMessageEvent(msg, wparam, lparam, data));
        return true;
    } catch (const std::exception& e) {
        kv::LogMethodError("TViewMessageService.PostMessage", e);
        return false;
    }
}

intptr_t TViewMessageService::SendMessage(QWidget* target, uint32_t msg, intptr_t wparam, intptr_t lparam,
                                          const std::string& data) {
    try {
        if (!IsWindow(target)) return 0;
        kv::TViewMessageEvent event(msg, wparam, lparam, data);
        QCoreApplication::sendEvent(target, &event);
        return event.Result;
    } catch (const std::exception& e) {
        kv::LogMethodError("TViewMessageService.SendMessage", e);
        return 0;
    }
}

void RegisterViewMessageService() {
    RegisterHostClass(kv::IMessageService::IID.ToString(), TViewMessageService::ClassRef());
}

}  // namespace kvhost
