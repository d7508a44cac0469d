#include "ViewMessageService.h"

#include <QApplication>
#include <QThread>
#include <QWidget>

#include "HostApi.h"
#include "f_BusinessIntf.h"
#include "f_ViewMessages.h"

namespace kvhost {
namespace {

// Widgets live on the user interface's thread: a worker's call runs there.
bool OffMainThread() { return QCoreApplication::instance() && QThread::currentThread() != qApp->thread(); }

bool Known(QWidget* target) { return target && QApplication::instance() && QApplication::allWidgets().contains(target); }

void Post(QWidget* target, uint32_t msg, intptr_t wparam, intptr_t lparam, const std::string& data) {
    if (Known(target)) QCoreApplication::postEvent(target, new kv::TViewMessageEvent(msg, wparam, lparam, data));
}

intptr_t Send(QWidget* target, uint32_t msg, intptr_t wparam, intptr_t lparam, const std::string& data) {
    if (!Known(target)) return 0;
    kv::TViewMessageEvent event(msg, wparam, lparam, data);
    QCoreApplication::sendEvent(target, &event);
    return event.Result;
}

}  // namespace

// A widget address is only taken while a widget of the process has it.
bool TViewMessageService::IsWindow(QWidget* target) { return Known(target); }

bool TViewMessageService::PostMessage(QWidget* target, uint32_t msg, intptr_t wparam, intptr_t lparam,
                                      const std::string& data) {
    try {
        if (OffMainThread())
            // Already queued: delivered in the order of the worker's sends.
            return QMetaObject::invokeMethod(qApp, [=] { Send(target, msg, wparam, lparam, data); }, Qt::QueuedConnection);
        if (!Known(target)) return false;
        Post(target, msg, wparam, lparam, data);
        return true;
    } catch (const std::exception& e) {
        kv::LogMethodError("TViewMessageService.PostMessage", e);
        return false;
    }
}

intptr_t TViewMessageService::SendMessage(QWidget* target, uint32_t msg, intptr_t wparam, intptr_t lparam,
                                          const std::string& data) {
    try {
        if (OffMainThread()) {
            // The sender waits until the window handled it, as a sent message does.
            intptr_t result = 0;
            QMetaObject::invokeMethod(qApp, [&] { result = Send(target, msg, wparam, lparam, data); },
                                      Qt::BlockingQueuedConnection);
            return result;
        }
        return Send(target, msg, wparam, lparam, data);
    } catch (const std::exception& e) {
        kv::LogMethodError("TViewMessageService.SendMessage", e);
        return 0;
    }
}

void RegisterViewMessageService() {
    RegisterHostClass(kv::IMessageService::IID.ToString(), TViewMessageService::ClassRef());
}

}  // namespace kvhost
