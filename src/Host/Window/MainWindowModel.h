// What the host's main window shows and does, without a window: the menus
// with each item's state (an item whose view module is not loaded, or lacks
// its view entry, is disabled and says why), opening an item's view, and
// the window's title and status line.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace kvhost {

struct TMenuItemView {
    std::string Caption, Code, Module, Entry;
    bool Visible = true;
    bool Enabled = false;
    std::string Why;  // why a disabled item is disabled
    std::string Kind;  // how its entry is called (TMenuItemInfo::Kind)
};

struct TMenuView {
    std::string Caption;
    bool Visible = false;  // while any of its items is
    std::vector<TMenuItemView> Items;
};

class TMainWindowModel {
public:
    // The export of a loaded module; by default from the host's loader.
    using TProcLookup = std::function<void*(const std::string& module, const std::string& entry)>;
    explicit TMainWindowModel(TProcLookup lookup = {});

    std::vector<TMenuView> Menus() const;
    // The view the item's module makes with area as its parent, handed the
    // caller's parameters; nil, with the reason, when the module cannot make one.
    // A page item's view is the host's control the page fills; it closes
    // when its page does.
    QWidget* OpenView(const TMenuItemView& item, QWidget* area, std::string& error,
                      const std::string& params = {}) const;
    // A tool item's entry, which shows what it needs itself; false, with the
    // reason, when its module does not serve it.
    bool RunTool(const TMenuItemView& item, std::string& error) const;
    // The menu item or module function of a function code; false when none has it.
    bool FindFunction(const std::string& code, TMenuItemView& item) const;
    std::string Title() const;
    // The withholding agent, the months and the caption of the current
    // module (the menu item its view was opened by; none when empty).
    std::string StatusText(const std::string& moduleCaption = {}) const;
    // Whether closing the window asks first: a module's view is open (the
    // caption it was opened by) or the host's work state is busy.
    bool WorkInProgress(const std::string& moduleCaption) const;
    // The login state's control: its caption ("登录状态：在线" or "离线").
    std::string LoginStateText() const;
    // The shell's switch of the login method (offline: the question, then
    // a new login); false when the shell does not serve it.
    bool SwitchLoginMethod() const;
    // A new login with the login dialog; false when the clerk gave it up
    // (the window then ends the program).
    bool Relogin() const;

private:
    TProcLookup lookup_;
};

}  // namespace kvhost
