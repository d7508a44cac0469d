// What the shell's units share: this module's file and the sub-application
// that holds it, messages to the host's main frame (also from a worker
// thread), the accessors of the services only the shell uses, and the
// shell's run state.
#pragma once

#include <cstdint>
#include <string>

#include "Kestrune.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_DKDJCompanyManagerIntf.h"
#include "f_MessageServiceIntf.h"
#include "f_NoticeManagerIntf.h"
#include "f_PlatformManagerIntf.h"

class QWidget;

namespace kv::appmain {

// The copy-data code sent before the tool set opens a host function.
inline constexpr intptr_t kCopyDataBeforeHostFunction = 1316;

std::string GetModuleFilePath();
// The folder of the module's own files (its service configuration), with a
// trailing "/": the module library's folder unless SetModuleFolder moved it.
std::string GetModuleFolder();
// Empty puts the module library's folder back.
void SetModuleFolder(const std::string& folder);
std::string ModuleSubAppCode();
std::string ModuleSubAppPath();
bool ModuleSubAppInfo(kestrune::TSubAppRecord& record);
int32_t ModuleSubAppValue();

// The loader's main frame, else the first top-level widget named
// "Tfrm_MainFrame"; nil when there is none.
QWidget* MainFrame();
void SendMainFrameMessage(uint32_t msg);
// -1 when there is no main frame.
intptr_t SendMainFrameMessageEx(uint32_t msg, intptr_t wparam, intptr_t lparam);
void SendMainFrameCopyData(intptr_t code, const std::string& text);
// Runs proc(data) on the main frame's thread; from another thread the caller
// waits until it ran. -1 when there is no main frame.
intptr_t CallInMainFrame(TMainFrameProc proc, intptr_t data);

// The accessors of the shell: the platform manager raises, the others log
// under their name in brackets and answer nil.
IPtr<IPlatformManager> ShellPlatformManager();
IPtr<INoticeManager> ShellNoticeManager();
IPtr<IIdentityManager> ShellIdentityManager();
IPtr<ISBMMManager> ShellSBMMManager();
IPtr<IARU_YKYJ_CategoryManager> ShellYKYJCategoryManager();

// The shell's state in the host's run state ("app.state"): 0 started, 1
// shown, 3 leaving; a failed save is logged.
void SetCurrentState(int state);

}  // namespace kv::appmain
