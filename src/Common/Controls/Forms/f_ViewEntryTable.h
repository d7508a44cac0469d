// The view entry of a view module: its host codes in one table, code →
// routine name, and the routines its view units register by those names.
// InternalViewCenter answers through Open: a code the table does not hold,
// or whose routine is not registered, gives -1.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "f_ViewMessages.h"

namespace kv {

// The view of a host code: the window that opened it (Handle of the
// parameters, nil when missing, no number or closed) and the parameters;
// the view's handle or -1.
using TViewEntryRoutine = std::function<TWindowHandle(QWidget* caller, const std::string& params)>;

struct TViewEntryCode {
    const char* Code;
    const char* Routine;
};

class TViewEntryTable {
public:
    // In the order the codes are compared; whole, case-sensitive texts.
    explicit TViewEntryTable(std::vector<TViewEntryCode> codes) : codes_(std::move(codes)) {}

    // Registers (or with an empty routine removes) the routine of a name;
    // the routine registered before.
    TViewEntryRoutine Register(const std::string& name, TViewEntryRoutine routine);
    std::vector<std::string> Codes() const;
    // The code's view over the parameters; -1 for an unknown code or
    // routine, and for a routine that throws (logged).
    TWindowHandle Open(const char* code, const char* params) const;

private:
    TViewEntryRoutine RoutineOf(const std::string& code) const;

    const std::vector<TViewEntryCode> codes_;
    mutable std::mutex mu_;
    std::map<std::string, TViewEntryRoutine> routines_;
};

}  // namespace kv
