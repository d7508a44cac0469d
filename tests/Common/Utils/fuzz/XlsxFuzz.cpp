// libFuzzer entry for the .xlsx reader and writer. An even first byte
// makes the rest the file itself; an odd one makes it parts ("name\0text\0"
// repeated) that are packed here, stored, so that the mutations reach the
// XML rather than the deflate stream. Every input is read or refused
// within a small budget; a workbook that was read is saved and must read
// back with its sheets and numbers as they were (a number cell whose text
// turned into markup would not).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "FuzzScratch.h"
#include "PackageMaker.h"
#include "ReadBudget.h"
#include "Workbook.h"

namespace {

using namespace kvhost::excel;

const std::string& InName() {
    static const TFuzzScratch scratch("xlsxfuzz_in");
    return scratch.Path();
}
const std::string& OutName() {
    static const TFuzzScratch scratch("xlsxfuzz_out");
    return scratch.Path();
}

ReadLimits Small() {
    ReadLimits l;
    l.Cells = 200'000;
    l.Bytes = 64 << 20;
    l.Unpacked = 64 << 20;
    l.Entries = 2000;
    return l;
}

bool WriteFile(const std::string& path, const char* p, size_t n) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(p, 1, n, f) == n;
    return std::fclose(f) == 0 && ok;
}

bool PackParts(const std::string& path, const char* p, size_t n) {
    std::vector<kvtest::xlsx::Part> parts;
    const std::string text(p, n);
    for (size_t at = 0; at < text.size();) {
        const size_t nameEnd = text.find('\0', at);
        if (nameEnd == std::string::npos) break;
        const size_t bytesEnd = std::min(text.find('\0', nameEnd + 1), text.size());
        parts.push_back({text.substr(at, nameEnd - at), text.substr(nameEnd + 1, bytesEnd - nameEnd - 1)});
        at = bytesEnd + 1;
    }
    return kvtest::xlsx::WriteParts(path, parts, 0);
}

// The numbers of a sheet by place.
std::vector<std::pair<uint64_t, std::string>> Numbers(const Sheet& s) {
    std::vector<std::pair<uint64_t, std::string>> out;
    for (size_t r = 0; r < s.rows.size(); ++r)
        for (const Cell& c : s.rows[r].cells)
            if (c.kind == CellKind::Number) out.emplace_back(uint64_t(r) << 16 | c.col, s.Raw(c));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string &in = InName(), &out = OutName();
    const char* body = reinterpret_cast<const char*>(data) + 1;
    if (!((data[0] & 1) ? PackParts(in, body, size - 1) : WriteFile(in, body, size - 1))) return 0;
    Workbook wb;
    std::string fault;
    ReadBudget budget(Small());
    if (!ReadXlsx(in, wb, fault, budget)) {
        if (fault.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    if (!WriteXlsx(wb, out, fault)) return 0;  // a number cell that is no number is refused
    // The copy may be larger than the file (every cell named): the standard limits.
    Workbook back;
    ReadBudget again;
    if (!ReadXlsx(out, back, fault, again) || back.sheets.size() != wb.sheets.size()) __builtin_trap();
    for (size_t i = 0; i < wb.sheets.size(); ++i)
        if (Numbers(*wb.sheets[i]) != Numbers(*back.sheets[i])) __builtin_trap();
    return 0;
}
