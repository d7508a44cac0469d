// libFuzzer entry for what the client reads of a legacy workbook: the
// record stream of the reading child (the library itself runs only in that
// child, beyond the client's memory). The first byte sets the size of the
// pieces the stream arrives in, as a pipe may cut it anywhere. Every stream
// is read or refused within a small budget; a workbook that was read is
// saved and must read back with its sheets.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzScratch.h"
#include "ReadBudget.h"
#include "Workbook.h"
#include "XlsStream.h"

namespace {

using namespace kvhost::excel;

const std::string& TempName() {
    static const TFuzzScratch scratch("xlsfuzz");
    return scratch.Path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t piece = size_t(data[0]) * 37 + 1;
    ReadLimits limits;
    limits.Cells = 200'000;
    limits.Bytes = 64 << 20;
    ReadBudget budget(limits);
    Workbook wb;
    xls::StreamDecoder decoder(wb, budget);
    std::string fault;
    bool refused = false;
    for (size_t at = 1; at < size && !refused; at += piece)
        refused = !decoder.Feed(reinterpret_cast<const char*>(data) + at, std::min(piece, size - at), fault);
    if (refused) {
        if (fault.empty()) __builtin_trap();
        return 0;
    }
    if (!decoder.Ended()) return 0;
    const std::string& file = TempName();
    if (!WriteXlsx(wb, file, fault)) __builtin_trap();  // the stream's numbers were checked
    Workbook back;
    ReadBudget again;
    if (!ReadXlsx(file, back, fault, again) || back.sheets.size() != wb.sheets.size()) __builtin_trap();
    return 0;
}
