// The cells of a legacy workbook as the reading child (XlsCells) hands them
// to the client over a pipe: records of a kind byte, a 32-bit length and
// the payload (sheet name; cell row, column, kind and text; fault; end).
// The client decodes them within its read budget and believes nothing of
// them: the child read a file from outside with a library that may have
// been led astray by it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ReadBudget.h"
#include "Workbook.h"

namespace kvhost::excel::xls {

// What the child could not read, with the sheet or cell it names.
enum class ChildFault : uint8_t { Open = 1, NoSheets = 2, Sheet = 3, LongCell = 4 };

// The child's side: records appended to out.
void PutSheet(std::string& out, std::string_view name);
void PutCell(std::string& out, uint32_t row, uint32_t col, CellKind kind, std::string_view text);
void PutFault(std::string& out, ChildFault fault, std::string_view detail);
void PutEnd(std::string& out);

// The client's side: the records fed as they come, into the workbook.
class StreamDecoder {
public:
    StreamDecoder(Workbook& wb, ReadBudget& budget) : wb_(wb), budget_(budget) {}
    // False with the fault once the stream is refused (a fault record, a
    // budget passed, a record that is no record).
    bool Feed(const char* p, size_t n, std::string& fault);
    // True when the stream ended with its end record and held a sheet.
    bool Ended() const { return ended_; }

private:
    bool Record(char kind, std::string_view payload, std::string& fault);
    bool Cell(std::string_view payload, std::string& fault);

    Workbook& wb_;
    ReadBudget& budget_;
    std::string pending_;
    bool ended_ = false;
    bool any_ = false;  // a cell of the current sheet read
    uint32_t lastRow_ = 0, lastCol_ = 0;
};

}  // namespace kvhost::excel::xls
