#include "f_ViewEntryTable.h"

#include "f_BusinessIntf.h"
#include "f_CallerWindow.h"

namespace kv {

TViewEntryRoutine TViewEntryTable::Register(const std::string& name, TViewEntryRoutine routine) {
    std::lock_guard<std::mutex> g(mu_);
    TViewEntryRoutine before = routines_[name];
    if (routine)
        routines_[name] = std::move(routine);
    else
        routines_.erase(name);
    return before;
}

std::vector<std::string> TViewEntryTable::Codes() const {
    std::vector<std::string> codes;
    for (const TViewEntryCode& e : codes_) codes.push_back(e.Code);
    return codes;
}

TViewEntryRoutine TViewEntryTable::RoutineOf(const std::string& code) const {
    std::lock_guard<std::mutex> g(mu_);
    for (const TViewEntryCode& e : codes_)
        if (code == e.Code) {
            auto it = routines_.find(e.Routine);
            return it == routines_.end() ? TViewEntryRoutine() : it->second;
        }
    return {};
}

TWindowHandle TViewEntryTable::Open(const char* code, const char* params) const {
    try {
        const std::string text = params ? params : "";
        const TViewEntryRoutine routine = RoutineOf(code ? code : "");
        return routine ? routine(CallerWindowOf(text, "Handle"), text) : -1;
    } catch (const std::exception& e) {
        LogMethodError("InternalViewCenter", e);
    } catch (...) {
        LogError("[InternalViewCenter]未知异常");
    }
    return -1;
}

}  // namespace kv
