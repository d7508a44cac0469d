#include "f_FLSDViewManager.h"

#include "f_ViewEntryTable.h"

namespace kv {
namespace {

TViewEntryTable& Entries() {
    static auto* table = new TViewEntryTable({
        {"05-01-00-00", "ShowFLSDMgr"},
        {"05-02-01-00", "ShowLGHList"},
        {"05-02-02-00", "ShowCCZLList"},
        {"05-02-03-00", "ShowCCZRSDList"},
        {"05-02-06-00", "ShowORSDList"},
        {"05-03-01-00", "ShowJMXXList"},
        {"05-03-02-00", "ShowGQZRFB"},
        {"05-03-03-00", "ShowJZQKList"},
        {"05-03-04-00", "ShowGQZRFBEditor"},
    });
    return *table;
}

}  // namespace

std::vector<std::string> FLSDEntryCodes() { return Entries().Codes(); }

TFLSDEntryRoutine RegisterFLSDEntryRoutine(const std::string& name, TFLSDEntryRoutine routine) {
    return Entries().Register(name, std::move(routine));
}

}  // namespace kv

kv::TWindowHandle InternalViewCenter(QWidget*, const char* code, const char* params) {
    return kv::Entries().Open(code, params);
}
