// libFuzzer entry for the row-oriented JSON reader: any text either parses or
// raises kv::Exception, and every value of what was read can be visited.
#include <cstddef>
#include <cstdint>
#include <string>

#include "f_SysUtils.h"
#include "f_fastParseEx.h"

namespace {

void Visit(const kv::IPtr<kv::IFastJson>& doc, int depth) {
    if (!doc || depth > 4) return;
    doc->GetFieldNames();
    const int fields = doc->GetFieldCount();
    for (int r = 0; r < doc->GetRowCount(); ++r) {
        auto row = doc->GetRow(r);
        for (int f = 0; f < fields; ++f) {
            row->GetText(f);
            if (row->IsSubDocument(f)) Visit(row->GetSubDocument(f), depth + 1);
        }
    }
    for (int f = 0; f < fields; ++f) doc->IndexOfField(doc->GetFieldName(f));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool utf8 = data[0] & 1;
    auto doc = kv::New<kv::TFastParseJsonEx>();
    try {
        doc->Parse(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), utf8);
    } catch (const kv::Exception&) {
    }
    try {
        Visit(doc, 0);
        const int all[] = {0, 1, 2};
        if (doc->GetFieldCount() >= 3) doc->CutFields(all);
    } catch (const kv::Exception&) {
        // IndexOfField may refuse a name of a document whose index failed.
    }
    return 0;
}
