// The host's shared-data object: which view module and which dialog module
// the user works in, the modal bracket around a module's modal window, the
// host's trace and the work state of long operations. Windows and forms are
// the views' widgets; the interface only carries their addresses, so modules
// without a screen use it without Qt.
#pragma once

#include <cstdint>
#include <string>

#include "f_Interface.h"

class QWidget;

namespace kv {

// The host's record of one current module (the view or the dialog module).
// The setters change the record; Publish makes the change known to the host.
struct IShareModuleRecord : virtual IInterface {
    KV_DECLARE_IID("{B5E2A0C4-6F1D-4E8B-9A37-2C5D8E1F4A90}");
    virtual std::string GetModuleCode() = 0;
    virtual void SetWindow(QWidget* window) = 0;
    virtual void SetModuleCode(const std::string& code) = 0;
    virtual void SetActive(bool active) = 0;
    virtual void SetState(uint8_t state) = 0;
    virtual void Publish() = 0;
    virtual void SetModuleForm(QWidget* form) = 0;
};

// The host's description of the current view module: its caption and the
// elements (buttons, tabs) a user can reach in it, each under a key.
struct IShareCurrentModule : virtual IInterface {
    KV_DECLARE_IID("{9C4E27B1-5A3D-4F68-B0D2-8E61F7A93C45}");
    virtual void SetCaption(const std::string& caption) = 0;
    // Kind: 0 button, 5 radio button, 6 check box; the four numbers are the
    // element's left, top, width and height.
    virtual void AddModuleControl(const std::string& key, QWidget* control, int kind, const std::string& caption,
                                  int left, int top, int width, int height) = 0;
    // The text of a registered element; an unknown key is ignored.
    virtual void SetControlText(const std::string& key, const std::string& text) = 0;
};

// The host's description of the dialog open now: its message and elements.
struct IShareCurrentDialog : virtual IInterface {
    KV_DECLARE_IID("{2F7B9D3A-E814-4C06-95A1-C3D84E6B0F72}");
    virtual void SetDialogMessage(const std::string& text) = 0;
    virtual void AddDialogControl(const std::string& key, QWidget* control, int kind, const std::string& caption,
                                  int left, int top, int width, int height) = 0;
};

// The work states of the host: a filing, feedback or calculation runs (4),
// has ended (5).
inline constexpr int kWorkBusy = 4;
inline constexpr int kWorkIdle = 5;

struct IShareDataInf : virtual IInterface {
    KV_DECLARE_IID("{8F9965AD-B605-4CAD-AF54-BEE518843FA5}");
    // Applies the changes made to the module records; reserved is nil.
    virtual bool CommitModuleChange(void* reserved) = 0;
    virtual IPtr<IShareModuleRecord> GetViewModule() = 0;
    virtual IPtr<IShareModuleRecord> GetDialogModule() = 0;
    // While true no form changes the module records.
    virtual bool IsModuleSwitchLocked() = 0;
    virtual void WriteTrace(const std::string& text) = 0;
    // Bracket a modal window of a module; they nest.
    virtual void BeginModal() = 0;
    virtual void EndModal() = 0;
    virtual int GetWorkState() = 0;
    virtual void SetWorkState(int state) = 0;
    // The description of the current view module, started afresh by
    // GetCurrentModule and handed to the host by CommitModule (false when
    // the host refused it).
    virtual IPtr<IShareCurrentModule> GetCurrentModule() = 0;
    virtual bool CommitModule() = 0;
    // The description of the dialog open now, started afresh.
    virtual IPtr<IShareCurrentDialog> GetCurrentDialog() = 0;
    // A dialog window the host should know of while it is open.
    virtual void RegisterDialogWindow(QWidget* window, const std::string& moduleCode, const std::string& title,
                                      int kind) = 0;
};

}  // namespace kv
