// The host's menu manager over the menu file Common/Menus.json of the
// installation: menus of function items, each with its caption, function
// code, the view module that serves it and that module's view entry. The
// host's main window shows the model and hears of every change.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "HostApi.h"
#include "f_MenuManagerIntf.h"

namespace kvhost {

inline constexpr const char* kMenuFile = "Common/Menus.json";
inline constexpr const char* kDefaultViewEntry = "InternalViewCenter";

struct TMenuItemInfo {
    std::string Caption;
    std::string Code;    // "M9300-06-01-00-00"
    std::string Module;  // the view module's name, "kvYKYJView"
    std::string Entry;   // its export that creates the view
    bool Visible = true;
    std::string Role;    // "staff", "payTax" or empty
    // How the entry is called: empty for a view entry (InternalViewCenter's
    // shape), kPageEntry for a page embedded into a control of the host
    // (the shell's settings pages), kToolEntry for a tool-set entry that
    // shows what it needs itself.
    std::string Kind;
};
inline constexpr const char* kPageEntry = "page";
inline constexpr const char* kToolEntry = "tool";

struct TMenuInfo {
    std::string Caption;
    std::vector<TMenuItemInfo> Items;
    std::string Code;  // a menu's own code ("pay" menu), may be empty
    std::string Role;
};

// The menus as the last InitMenus built them, with the items' visibility.
KVHOST_API std::vector<TMenuInfo> HostMenus();
// The functions of the menu file that no menu shows: views a module asks the
// host to open (a chooser opening a filling view).
KVHOST_API std::vector<TMenuItemInfo> HostFunctions();
// The function code of the menu item or function whose code ends with the
// menu code; empty when none does.
KVHOST_API std::string MenuEntryOf(const std::string& menuCode);
// Reads a menu file in place of the installation's (tests); false with the
// reason when it cannot be read.
KVHOST_API bool LoadMenuFile(const std::string& file, std::string& error);
// Called after every change of the menus (on the caller's thread).
KVHOST_API void SetMenuListener(std::function<void()> listener);
// The view code of a function code: its last four groups ("06-01-00-00").
KVHOST_API std::string ViewCodeOf(const std::string& funcCode);

class TMenuManager : public kv::TInterfacedObject, public virtual kv::IMenuManager {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IMenuManager)
    static kv::TClass ClassRef() {
        static const kv::TServiceClassRec rec{"TMenuManager", []() -> kv::IInterface* {
                                                  return static_cast<kv::IMenuManager*>(new TMenuManager);
                                              }};
        return &rec;
    }
    int InitMenus(const std::string& menuCode) override;
    void ShowMenu(const std::string& funcCode) override;
    void HideMenu(const std::string& funcCode) override;
    bool GetStaffFuncCode(std::string& funcCode) override;
    bool GetPayTaxFuncCode(std::string& funcCode) override;
    bool GetPayMenuCode(std::string& funcCode) override;
    std::string GetMenuEntry(const std::string& menuCode) override;
    bool GetReliefFuncCode(std::string& funcCode) override;
    bool GetZDGSMenuCode(std::string& menuCode) override;
    bool GetZDGSFuncCode(std::string& funcCode) override;
    bool HasMenuCode(const std::string& menuCode) override;
};

}  // namespace kvhost
