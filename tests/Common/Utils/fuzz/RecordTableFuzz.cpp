// libFuzzer entry for the record tables the deduction import reads from
// the workbook reader: every input is read or refused with a reason; a
// table that was read writes back to the very same bytes, so nothing the
// reader accepted was guessed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "f_RecordTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kv::TRecordTable table;
    std::string error;
    if (!table.Load(std::string(reinterpret_cast<const char*>(data), size), error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    kv::TRecordTableWriter again(table.Name(), table.Fields());
    for (size_t id = 1; id <= table.Count(); ++id) {
        again.Append();
        for (size_t f = 0; f < table.Fields().size(); ++f) {
            if (table.Fields()[f].Kind == kv::TFieldKind::Integer)
                again.SetInteger(f, table.Integer(id, int(f)));
            else
                again.SetText(f, table.Text(id, int(f)));
        }
    }
    if (again.Bytes() != std::string(reinterpret_cast<const char*>(data), size)) __builtin_trap();
    return 0;
}
