#include "f_FJMViewManager.h"

#include "f_ViewEntryTable.h"

namespace kv {
namespace {

TViewEntryTable& Entries() {
    static auto* table = new TViewEntryTable({
        {"09-01-00-00", "ShowFJMMgr"},
        {"09-02-01-00", "ShowWJRZCGZXJList"},
        {"09-02-02-00", "ShowWJRYSYJJList"},
        {"09-02-03-00", "ShowJCLDHTYCXBCList"},
        {"09-02-04-00", "ShowGPQQXQSRList"},
        {"09-02-05-00", "ShowLWBCList"},
        {"09-02-06-00", "ShowGCSDList"},
        {"09-02-07-00", "ShowTXQSYFSDList"},
        {"09-02-08-00", "ShowLGHList"},
        {"09-02-09-00", "ShowQTCCZLList"},
        {"09-02-10-00", "ShowCCZRSDList"},
        {"09-02-13-00", "ShowORSDList"},
        {"09-02-14-00", "ShowFJMJMXXList"},
        {"09-02-15-00", "ShowGQZRFB"},
        {"09-02-16-00", "ShowGQZRFBEditor"},
        {"09-02-17-00", "ShowQNJList"},
        {"09-02-18-00", "ShowSSDYXSYYLJList"},
    });
    return *table;
}

}  // namespace

TFJMEntryRoutine RegisterFJMEntryRoutine(const std::string& name, TFJMEntryRoutine routine) {
    return Entries().Register(name, std::move(routine));
}

}  // namespace kv

kv::TWindowHandle InternalViewCenter(QWidget*, const char* code, const char* params) {
    return kv::Entries().Open(code, params);
}
