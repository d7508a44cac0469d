// The module's view entry: the host's function codes and the views that
// serve them.
#include <QWidget>
#include <string>

#include "f_BusinessIntf.h"
#include "f_ViewMessages.h"

kv::TWindowHandle ShowFQBADetail(QWidget* parent);
kv::TWindowHandle ShowDYBADeclare(QWidget* parent);

extern "C" __attribute__((visibility("default"))) kv::TWindowHandle InternalViewCenter(QWidget* parent,
                                                                                     const char* code,
                                                                                     const char*) {
    try {
        if (code && std::string(code) == "10-01-00-00") return ShowFQBADetail(parent);
        if (code && std::string(code) == "10-02-00-00") return ShowDYBADeclare(parent);
    } catch (const std::exception& e) {
        kv::LogMethodError("InternalViewCenter", e);
    } catch (...) {
        kv::LogError("[InternalViewCenter]未知异常");
    }
    return -1;
}
