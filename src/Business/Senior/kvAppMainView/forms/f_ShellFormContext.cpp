#include "f_ShellFormContext.h"

#include <QCoreApplication>
#include <QThread>

#include "f_AppMainFuncs.h"
#include "f_BusinessIntf.h"

namespace kv::appmain {
namespace {

extern "C" intptr_t RunWork(intptr_t data) {
    try {
        return (*reinterpret_cast<const std::function<intptr_t()>*>(data))();
    } catch (const std::exception& e) {
        LogMethodError("OnMainThread", e);
        return -1;
    }
}

bool OnUIThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

}  // namespace

THostContext TakeHostContext() {
    THostContext c;
    try {
        c.AppHandle = kestrune::GetAppHandle();
        c.MainFrameHandle = kestrune::GetMainFrameHandle();
        c.AppPath = kestrune::GetAppPath();
        c.SubAppCode = ModuleSubAppCode();
        c.SubAppPath = c.SubAppCode.empty() ? std::string() : kestrune::GetSubAppPath(c.SubAppCode);
        c.FuncCode = kestrune::GetCurFuncCode();
        kestrune::GetpSubAppInfo(c.SubAppCode, c.SubAppInfo);
        c.User = kestrune::GetUserInfoVO();
        c.Company = kestrune::GetCompanyInfoVO();
        c.CurParentForm = kestrune::GetCurParentForm();
        c.MainFrameParentForm = kestrune::GetkvMainFrameParentForm();
    } catch (const std::exception& e) {
        LogMethodError("TakeHostContext", e);
    }
    return c;
}

intptr_t OnMainThread(const std::function<intptr_t()>& work) {
    if (OnUIThread()) return work();
    return CallInMainFrame(&RunWork, reinterpret_cast<intptr_t>(&work));
}

void FreeShellForm(QWidget* form) {
    if (!form) return;
    OnMainThread([form]() -> intptr_t {
        delete form;
        return 0;
    });
}

}  // namespace kv::appmain
