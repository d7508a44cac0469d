#include "f_FLSDViewManager.h"

#include "f_ViewEntryTable.h"

namespace kv {
namespace {

TViewEntryTable& Entries() {
    static auto* table = new TViewEntryTable({std::begin(kFLSDViewCodes), std::end(kFLSDViewCodes)});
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
