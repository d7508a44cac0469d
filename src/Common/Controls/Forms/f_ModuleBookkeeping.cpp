#include "f_ModuleBookkeeping.h"

#include "f_BusinessIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

// The host's shared-data object, asked anew each time as the design does.
IPtr<IShareDataInf> Shared() { return GetGlobalWorkState(); }

template <class F>
bool Guarded(const char* method, F&& step) {
    try {
        return step();
    } catch (const std::exception& e) {
        LogMethodError(method, e);
        return true;
    }
}

}  // namespace

bool TDialogModuleLogic::UpdateCurrentModule(QWidget* window, QWidget* form) {
    return Guarded("Tfrm_DlgBase.UpdateCurrentModule", [&] {
        if (Shared()->IsModuleSwitchLocked() || ModuleCode.empty()) return true;
        Shared()->GetDialogModule()->SetModuleCode(ModuleCode);
        Shared()->GetDialogModule()->SetActive(true);
        Shared()->GetDialogModule()->Publish();
        Shared()->GetDialogModule()->SetWindow(window);
        Shared()->GetDialogModule()->SetModuleForm(form);
        return false;
    });
}

bool TDialogModuleLogic::ExitCurrentModule() {
    return Guarded("Tfrm_DlgBase.ExitCurrentModule",
                   [&] { return Shared()->IsModuleSwitchLocked() || ModuleCode.empty(); });
}

int TDialogModuleLogic::RunModal(const std::function<int()>& loop) {
    Shared()->BeginModal();
    int result;
    try {
        result = loop();
    } catch (...) {
        Shared()->EndModal();
        throw;
    }
    Shared()->EndModal();
    return result;
}

TTitleBarState ToggleWindowState(bool normal) {
    return normal ? TTitleBarState{true, false, true} : TTitleBarState{false, true, false};
}

bool TViewModuleLogic::UpdateCurrentModule(QWidget* window, QWidget* form) {
    return Guarded("Tfrm_ViewBase.UpdateCurrentModule", [&] {
        if (Shared()->IsModuleSwitchLocked() || ModuleCode.empty()) return true;
        Shared()->GetViewModule()->SetModuleCode(ModuleCode);
        Shared()->GetViewModule()->SetWindow(window);
        Shared()->GetViewModule()->SetModuleForm(form);
        Shared()->GetViewModule()->SetState(kModuleStateShown);
        Shared()->GetViewModule()->SetActive(true);
        Shared()->GetViewModule()->Publish();
        return false;
    });
}

bool TViewModuleLogic::SetCurrentModule(const std::string& code) {
    SubModuleCode = code;
    return false;
}

bool TViewModuleLogic::ExitCurrentModule() {
    return Guarded("Tfrm_ViewBase.ExitCurrentModule", [&] {
        if (Shared()->IsModuleSwitchLocked() || (ModuleCode.empty() && SubModuleCode.empty())) return true;
        const std::string current = Shared()->GetViewModule()->GetModuleCode();
        if (current != ModuleCode && current != SubModuleCode) {
            Trace(ClassName() + " ExitCurrentModule 已被其它模块[" + current + "]替换，忽略本次更新");
            return true;
        }
        Trace(ClassName() + "[" + ModuleCode + "," + SubModuleCode + "] ExitCurrentModule in");
        Shared()->GetViewModule()->SetActive(false);
        Shared()->GetDialogModule()->SetActive(false);
        Shared()->GetViewModule()->SetState(kModuleStateShown);
        if (!Shared()->CommitModuleChange(nullptr)) Trace("ExitCurrentModule 失败");
        TraceTagged(" ExitCurrentModule out");
        return false;
    });
}

void TViewModuleLogic::TraceTagged(const std::string& text) { Trace(ClassName() + "[" + ModuleCode + "]" + text); }

void TViewModuleLogic::Trace(const std::string& text) {
    try {
        Shared()->WriteTrace(text);
    } catch (const std::exception& e) {
        LogMethodError("Tfrm_ViewBase.Trace", e);
    }
}

}  // namespace kv
