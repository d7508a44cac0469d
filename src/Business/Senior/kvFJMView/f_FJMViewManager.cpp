#include "f_FJMViewManager.h"

#include "f_ViewEntryTable.h"

namespace kv {
namespace {

TViewEntryTable& Entries() {
    static auto* table = new TViewEntryTable({std::begin(kFJMViewCodes), std::end(kFJMViewCodes)});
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
