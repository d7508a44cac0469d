// A view module's entry table and the creators of its views. The entry
// compares the host's function code with the table; a view unit makes
// itself known by registering its creator under the trace name the table
// gives, from its own source, so the entry knows no view. Each module keeps
// one registry (the kit is compiled into every module), which also
// remembers the host's window the module's dialogs belong to.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <span>
#include <string>

#include "f_ViewMessages.h"

namespace kv {

// Makes the view; may raise.
using TViewCreator = std::function<QWidget*()>;

struct TViewEntry {
    const char* Code;      // the host's function code, "07-01-00-00"
    const char* Creator;   // trace name of the view's creator; nil: no view
    bool NoticeFirst = false;  // the module's notice before the view
};

class TViewCreators {
public:
    // The entries in the order the codes are compared.
    explicit TViewCreators(std::span<const TViewEntry> entries) : entries_(entries) {}

    // The entry of a function code; nil for "", nil and any code outside
    // the table.
    const TViewEntry* Find(const char* code) const;

    // Registers (or with an empty creator removes) the creator of a trace
    // name; the creator registered before.
    TViewCreator Register(const std::string& trace, TViewCreator creator);

    // The view of a trace name, as the host's handle; -1 (logged
    // "[trace]text") when no creator is registered, it raised or made none.
    TWindowHandle Create(const std::string& trace) const;

    // The host's window the module's dialogs belong to (nil until the host
    // gave one; a nil parent keeps the one before).
    void RememberAppWindow(QWidget* parent);
    QWidget* AppWindow() const { return appWindow_.data(); }

private:
    std::span<const TViewEntry> entries_;
    std::map<std::string, TViewCreator> creators_;
    QPointer<QWidget> appWindow_;
};

}  // namespace kv
