// What the shell's base forms take from the module loader when they are
// made, and the routine that makes, shows and frees forms on the user
// interface's thread when a worker asks (through the main frame, $556).
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "Kestrune.h"

namespace kv::appmain {

// The copy-data codes the base forms send to the main frame.
inline constexpr intptr_t kCopyDataFormClosed = 0x516;
inline constexpr intptr_t kCopyDataWindowState = 0x531;
// Messages the base forms answer or send.
inline constexpr uint32_t kMsgCloseForm = 0x500;
inline constexpr uint32_t kMsgHelp = 0x510;
inline constexpr uint32_t kMsgApplySkin = 0x517;
inline constexpr uint32_t kMsgActivate = 0x536;
inline constexpr uint32_t kMsgHostRecord = 0x537;
inline constexpr uint32_t kMsgNcActivate = 0x0086;

struct THostContext {
    QWidget* AppHandle = nullptr;
    QWidget* MainFrameHandle = nullptr;
    std::string AppPath, SubAppPath, SubAppCode, FuncCode;
    kestrune::TSubAppRecord SubAppInfo;
    kestrune::TUserInfo User;
    kestrune::TCompanyInfo Company;
    QWidget* CurParentForm = nullptr;
    QWidget* MainFrameParentForm = nullptr;
};

// The loader's context as a form finds it now; a loader call that fails
// leaves its item empty (logged).
THostContext TakeHostContext();

// The host's record of a form ($537): the host clears nothing itself, the
// form clears Form when it goes.
struct THostFormRecord {
    QWidget* Form = nullptr;
};

// Runs work on the user interface's thread; from another thread through
// the main frame, waiting until it ran (-1 when no main frame serves it).
intptr_t OnMainThread(const std::function<intptr_t()>& work);

// A form made on the main thread whatever thread asks for it; nil when it
// could not be made there.
template <class TForm, class... TArgs>
TForm* NewShellForm(TArgs... args) {
    TForm* made = nullptr;
    OnMainThread([&]() -> intptr_t {
        made = new TForm(args...);
        return 0;
    });
    return made;
}

// Frees a form on the main thread.
void FreeShellForm(QWidget* form);

}  // namespace kv::appmain
