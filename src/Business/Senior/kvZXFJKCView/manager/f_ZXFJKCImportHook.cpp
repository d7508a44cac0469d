#include "f_ZXFJKCImportHook.h"

namespace kv {
namespace {

std::vector<TZXFJKCImportEntry>& Entries() {
    static auto* entries = new std::vector<TZXFJKCImportEntry>;
    return *entries;
}

}  // namespace

void RegisterZXFJKCImportEntries(std::vector<TZXFJKCImportEntry> entries) { Entries() = std::move(entries); }

const std::vector<TZXFJKCImportEntry>& ZXFJKCImportEntries() { return Entries(); }

}  // namespace kv
