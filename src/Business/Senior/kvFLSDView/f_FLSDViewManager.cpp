#include "f_FLSDViewManager.h"

#include <map>
#include <mutex>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"

namespace kv {
namespace {

struct TEntryCode {
    const char* Code;
    const char* Routine;
};

// In the order the codes are compared; whole, case-sensitive texts.
constexpr TEntryCode kEntryCodes[] = {
    {"05-01-00-00", "ShowFLSDMgr"},    {"05-02-01-00", "ShowLGHList"},      {"05-02-02-00", "ShowCCZLList"},
    {"05-02-03-00", "ShowCCZRSDList"}, {"05-02-06-00", "ShowORSDList"},     {"05-03-01-00", "ShowJMXXList"},
    {"05-03-02-00", "ShowGQZRFB"},     {"05-03-03-00", "ShowJZQKList"},     {"05-03-04-00", "ShowGQZRFBEditor"},
};

std::mutex g_mu;

std::map<std::string, TFLSDEntryRoutine>& Routines() {
    static auto* routines = new std::map<std::string, TFLSDEntryRoutine>;
    return *routines;
}

TFLSDEntryRoutine RoutineOf(const std::string& code) {
    std::lock_guard<std::mutex> g(g_mu);
    for (const TEntryCode& e : kEntryCodes)
        if (code == e.Code) {
            auto it = Routines().find(e.Routine);
            return it == Routines().end() ? TFLSDEntryRoutine() : it->second;
        }
    return {};
}

}  // namespace

std::vector<std::string> FLSDEntryCodes() {
    std::vector<std::string> codes;
    for (const TEntryCode& e : kEntryCodes) codes.push_back(e.Code);
    return codes;
}

TFLSDEntryRoutine RegisterFLSDEntryRoutine(const std::string& name, TFLSDEntryRoutine routine) {
    std::lock_guard<std::mutex> g(g_mu);
    TFLSDEntryRoutine before = Routines()[name];
    if (routine) Routines()[name] = std::move(routine);
    else Routines().erase(name);
    return before;
}

}  // namespace kv

kv::TWindowHandle InternalViewCenter(QWidget*, const char* code, const char* params) {
    try {
        const std::string text = params ? params : "";
        const kv::TFLSDEntryRoutine routine = kv::RoutineOf(code ? code : "");
        return routine ? routine(kv::CallerWindowOf(text, "Handle"), text) : -1;
    } catch (const std::exception& e) {
        kv::LogMethodError("InternalViewCenter", e);
    } catch (...) {
        kv::LogError("[InternalViewCenter]未知异常");
    }
    return -1;
}
