#include "f_JZKCViewManager.h"

#include <map>
#include <mutex>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CallerWindow.h"

namespace kv {
namespace {

std::mutex g_mu;

std::map<std::string, TJZKCEntryRoutine>& Routines() {
    static auto* routines = new std::map<std::string, TJZKCEntryRoutine>;
    return *routines;
}

}  // namespace

TJZKCEntryRoutine RegisterJZKCEntryRoutine(const std::string& name, TJZKCEntryRoutine routine) {
    std::lock_guard<std::mutex> g(g_mu);
    TJZKCEntryRoutine before = Routines()[name];
    Routines()[name] = std::move(routine);
    return before;
}

}  // namespace kv

kv::TWindowHandle InternalViewCenter(QWidget*, const char* code, const char* params) {
    try {
        if (std::string(code ? code : "") != kv::kJZKCViewCode) return -1;
        kv::TJZKCEntryRoutine routine;
        {
            std::lock_guard<std::mutex> g(kv::g_mu);
            auto it = kv::Routines().find("ShowJZKCSchedule");
            if (it != kv::Routines().end()) routine = it->second;
        }
        const std::string text = params ? params : "";
        return routine ? routine(kv::CallerWindowOf(text, "Handle"), text) : -1;
    } catch (const std::exception& e) {
        kv::LogMethodError("InternalViewCenter", e);
    }
    return -1;
}
