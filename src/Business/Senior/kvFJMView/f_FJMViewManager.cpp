#include "f_FJMViewManager.h"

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
    {"09-01-00-00", "ShowFJMMgr"},          {"09-02-01-00", "ShowWJRZCGZXJList"},
    {"09-02-02-00", "ShowWJRYSYJJList"},    {"09-02-03-00", "ShowJCLDHTYCXBCList"},
    {"09-02-04-00", "ShowGPQQXQSRList"},    {"09-02-05-00", "ShowLWBCList"},
    {"09-02-06-00", "ShowGCSDList"},        {"09-02-07-00", "ShowTXQSYFSDList"},
    {"09-02-08-00", "ShowLGHList"},         {"09-02-09-00", "ShowQTCCZLList"},
    {"09-02-10-00", "ShowCCZRSDList"},      {"09-02-13-00", "ShowORSDList"},
    {"09-02-14-00", "ShowFJMJMXXList"},     {"09-02-15-00", "ShowGQZRFB"},
    {"09-02-16-00", "ShowGQZRFBEditor"},    {"09-02-17-00", "ShowQNJList"},
    {"09-02-18-00", "ShowSSDYXSYYLJList"},
};

std::mutex g_mu;

std::map<std::string, TFJMEntryRoutine>& Routines() {
    static auto* routines = new std::map<std::string, TFJMEntryRoutine>;
    return *routines;
}

TFJMEntryRoutine RoutineOf(const std::string& code) {
    std::lock_guard<std::mutex> g(g_mu);
    for (const TEntryCode& e : kEntryCodes)
        if (code == e.Code) {
            auto it = Routines().find(e.Routine);
            return it == Routines().end() ? TFJMEntryRoutine() : it->second;
        }
    return {};
}

}  // namespace

TFJMEntryRoutine RegisterFJMEntryRoutine(const std::string& name, TFJMEntryRoutine routine) {
    std::lock_guard<std::mutex> g(g_mu);
    TFJMEntryRoutine before = Routines()[name];
    if (routine) Routines()[name] = std::move(routine);
    else Routines().erase(name);
    return before;
}

}  // namespace kv

kv::TWindowHandle InternalViewCenter(QWidget*, const char* code, const char* params) {
    try {
        const std::string text = params ? params : "";
        const kv::TFJMEntryRoutine routine = kv::RoutineOf(code ? code : "");
        return routine ? routine(kv::CallerWindowOf(text, "Handle"), text) : -1;
    } catch (const std::exception& e) {
        kv::LogMethodError("InternalViewCenter", e);
    } catch (...) {
        kv::LogError("[InternalViewCenter]未知异常");
    }
    return -1;
}
