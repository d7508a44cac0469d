// The host's shared-data object: the records of the current view module and
// dialog module, the switch lock, the trace, the modal bracket and the work
// state. One for the process; the host program and tests read it through the
// functions below.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "HostApi.h"
#include "f_ShareDataIntf.h"

namespace kvhost {

// What a module record holds, and the operations called on it in order
// ("SetModuleCode", "SetActive", "Publish", ...).
struct TModuleRecordState {
    std::string Code;
    QWidget* Window = nullptr;
    QWidget* Form = nullptr;
    bool Active = false;
    int State = 0;
    int Publishes = 0;
    std::vector<std::string> Calls;
};

// One element of a module or dialog description.
struct TDescribedControl {
    std::string Key;
    QWidget* Control = nullptr;
    int Kind = 0;
    std::string Caption, Text;
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

// What the descriptions hold: the current module as last committed and as
// being described, the current dialog, the dialog windows registered.
struct TDescriptionState {
    std::string Caption;
    std::vector<TDescribedControl> Controls;
};
struct TDialogWindow {
    QWidget* Window = nullptr;
    std::string ModuleCode, Title;
    int Kind = 0;
};
KVHOST_API TDescriptionState CurrentModuleDescription();
KVHOST_API TDescriptionState CommittedModuleDescription();
KVHOST_API TDescriptionState CurrentDialogDescription();
KVHOST_API std::vector<TDialogWindow> DialogWindows();

KVHOST_API TModuleRecordState ViewModuleState();
KVHOST_API TModuleRecordState DialogModuleState();
KVHOST_API void SetModuleSwitchLocked(bool locked);
// Open modal brackets.
KVHOST_API int ModalDepth();
KVHOST_API int CommitCount();
// Whether CommitModuleChange answers true (it does unless told otherwise).
KVHOST_API void SetCommitAccepted(bool accepted);
// Called after every publish and commit (on the caller's thread).
KVHOST_API void SetModuleChangeListener(std::function<void()> listener);
// Forgets the records, the lock, the brackets and the work state.
KVHOST_API void ResetShareData();

KVHOST_API kv::IPtr<kv::IShareDataInf> ShareData();

}  // namespace kvhost
