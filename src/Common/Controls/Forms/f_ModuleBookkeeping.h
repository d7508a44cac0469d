// What the base forms tell the host about the module the user works in: the
// current dialog module and view module records of the host's shared-data
// object, the host's trace, and the modal bracket. Plain classes, driven by
// the forms and by tests without a window; the host's object is asked anew
// for every step. A failure is logged and reads as "did nothing".
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace kv {

// The view-module state the base forms set: the module is shown and usable.
inline constexpr uint8_t kModuleStateShown = 5;

class TDialogModuleLogic {
public:
    // The dialog's module code; empty registers nothing.
    std::string ModuleCode;

    // Makes the dialog the current dialog module; true when it did nothing
    // (switching locked or no module code).
    bool UpdateCurrentModule(QWidget* window, QWidget* form);
    // The hook of a closing dialog; true when there is nothing to do.
    bool ExitCurrentModule();
    // The modal loop inside the host's modal bracket, closed also when the
    // loop ends by an exception.
    static int RunModal(const std::function<int()>& loop);
};

// The title bar's double-click: maximise a normal dialog, restore another,
// and which of the two buttons then shows.
struct TTitleBarState {
    bool Maximised;
    bool MaxVisible;
    bool RestoreVisible;
};
TTitleBarState ToggleWindowState(bool normal);

class TViewModuleLogic {
public:
    explicit TViewModuleLogic(std::function<std::string()> className) : className_(std::move(className)) {}

    std::string ModuleCode;
    // The module code of the child view active inside this view.
    std::string SubModuleCode;

    // Makes the view the current view module; true when it did nothing.
    bool UpdateCurrentModule(QWidget* window, QWidget* form);
    // Keeps the child view's code; false.
    bool SetCurrentModule(const std::string& code);
    // Tells the host that the view module is left; true when it did nothing
    // (locked, no codes, or another module replaced this one).
    bool ExitCurrentModule();
    // A trace line: the class name, "[" ModuleCode "]" and the text.
    void TraceTagged(const std::string& text);
    void Trace(const std::string& text);
    std::string ClassName() const { return className_(); }

private:
    std::function<std::string()> className_;
};

}  // namespace kv
