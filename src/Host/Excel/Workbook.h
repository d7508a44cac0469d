// The workbook the Excel service holds: every worksheet's cells in memory,
// compact enough for sheets of a hundred thousand rows (texts in one arena
// per sheet, shared strings once), and what an opened .xlsx needs to be
// written again with its formatting: the package's other parts and each
// sheet's XML around its cells.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kvhost::excel {

enum class CellKind : uint8_t { Shared, Text, Number, Bool, Error };

struct Cell {
    uint32_t col = 0;
    uint32_t style = 0;
    CellKind kind = CellKind::Text;
    uint32_t off = 0;  // Shared: the string's index; otherwise the text's offset in the arena
    uint32_t len = 0;
};

struct Row {
    std::string attrs;  // the row element's attributes other than r and spans, as written
    std::vector<Cell> cells;  // ascending by column
};

struct Sheet {
    std::string name;
    std::string part;  // the package part; empty for a sheet made here
    std::string head;  // the sheet XML before the cells (ends before <sheetData)
    std::string tail;  // after them (begins after </sheetData>)
    std::vector<Row> rows;  // by row index
    std::string arena;
    uint32_t colCount = 0;
    std::set<int> fit;  // columns to fit at save

    const Cell* Find(int col, int row) const;
    Cell& Put(int col, int row);
    void Store(Cell& c, CellKind kind, const std::string& text);
    std::string Raw(const Cell& c) const { return arena.substr(c.off, c.len); }
};

struct Workbook {
    std::vector<std::string> shared;
    std::vector<bool> dateStyle;  // by style index
    bool date1904 = false;
    std::vector<Sheet> sheets;
    // The parts of an opened package other than its worksheets, in order.
    std::vector<std::pair<std::string, std::string>> parts;
    bool fromPackage = false;

    std::string Text(const Sheet& s, const Cell& c) const;
    static Workbook Empty();
};

// Reading. False with the fault (for the user) in `fault`.
bool ReadXlsx(const std::string& path, Workbook& wb, std::string& fault);
bool ReadXls(const std::string& path, Workbook& wb, std::string& fault);
bool WriteXlsx(const Workbook& wb, const std::string& path, std::string& fault);

// Number texts as a user reads them.
std::string ShortestNumber(double v);
std::string SerialToDate(double serial, bool date1904);
bool IsDateFormat(int numFmtId, const std::string& code);
// "A1" style names.
std::string ColumnName(uint32_t col);
bool ParseCellRef(const char* p, size_t n, uint32_t& col, uint32_t& row);
// Characters as Excel counts them (UTF-16 units).
size_t ExcelLength(const std::string& utf8);

constexpr size_t kMaxCellChars = 32767;

}  // namespace kvhost::excel
