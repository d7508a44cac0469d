// The workbook the Excel service holds: every worksheet's cells in memory,
// compact enough for sheets of a hundred thousand rows (texts in one arena
// per sheet, shared strings once), and what an opened .xlsx needs to be
// written again with its formatting: the package's other parts, each
// sheet's XML around its cells and its merged ranges. The sheets can be
// edited as a user edits them: rows inserted, ranges merged, sheets deleted
// or made active.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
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

// The rows of a sheet by index, in blocks of kBlock rows made as rows are
// written: a block whose rows a read has given back goes (Drop), so that an
// import reading a sheet once holds only the rows still to read. A row of
// a block not made reads as an empty row. capacity and reserve are the room
// a read is charged for, counted as for a vector of rows.
class RowStore {
public:
    using value_type = Row;
    static constexpr size_t kBlock = 1024;

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_t capacity() const { return capacity_; }
    void reserve(size_t n) { capacity_ = std::max(capacity_, n); }
    const Row& operator[](size_t i) const {
        const std::unique_ptr<Row[]>& b = blocks_[i / kBlock];
        return b ? b[i % kBlock] : Blank();
    }
    // The row to write, its block made when it is not.
    Row& Edit(size_t i) {
        std::unique_ptr<Row[]>& b = blocks_[i / kBlock];
        if (!b) b.reset(new Row[kBlock]);
        return b[i % kBlock];
    }
    // Rows past n go; rows added are empty.
    void resize(size_t n) {
        for (size_t i = n; i < size_ && i < Blocks(n) * kBlock; ++i)
            if (blocks_[i / kBlock]) blocks_[i / kBlock][i % kBlock] = Row{};
        blocks_.resize(Blocks(n));
        size_ = n;
        reserve(n);
    }
    // n copies of value before the row at (at <= size()).
    void insert(size_t at, size_t n, const Row& value) {
        const size_t old = size_;
        resize(old + n);
        for (size_t i = old; i-- > at;) Move(i, i + n);
        for (size_t i = at; i < at + n; ++i) Edit(i) = value;
    }
    // The rows first to last, last not included.
    void erase(size_t first, size_t last) {
        for (size_t i = last; i < size_; ++i) Move(i, i - (last - first));
        resize(size_ - (last - first));
    }
    // The block of row i goes when none of its rows holds a cell or a format.
    void Drop(size_t i) {
        if (i / kBlock >= blocks_.size()) return;
        std::unique_ptr<Row[]>& b = blocks_[i / kBlock];
        if (!b) return;
        for (size_t k = 0; k < kBlock; ++k)
            if (!b[k].cells.empty() || !b[k].attrs.empty()) return;
        b.reset();
    }

private:
    static size_t Blocks(size_t rows) { return (rows + kBlock - 1) / kBlock; }
    static const Row& Blank() {
        static const Row blank;
        return blank;
    }
    void Move(size_t from, size_t to) {
        if (blocks_[from / kBlock]) Edit(to) = std::move(Edit(from));
        else if (blocks_[to / kBlock]) Edit(to) = Row{};
    }

    std::vector<std::unique_ptr<Row[]>> blocks_;
    size_t size_ = 0, capacity_ = 0;
};

// A rectangle of cells, corners included.
struct Range {
    uint32_t col1 = 0, row1 = 0, col2 = 0, row2 = 0;
    bool Overlaps(const Range& o) const {
        return col1 <= o.col2 && o.col1 <= col2 && row1 <= o.row2 && o.row1 <= row2;
    }
};

constexpr uint32_t kMaxRows = 1048576;
constexpr uint32_t kMaxCols = 16384;
// Stands in the tail where the merged ranges are written (a character no
// XML text can hold).
constexpr char kMergesMark = '\x01';

struct Sheet {
    std::string name;
    std::string part;  // the package part; empty for a sheet made here
    std::string relId;  // its relationship in the workbook part
    std::string prefix;  // of the spreadsheet elements ("x:"), usually empty
    std::string head;  // the sheet XML before the cells (ends before <sheetData)
    std::string tail;  // after them (begins after </sheetData>), kMergesMark where the merges go
    RowStore rows;  // by row index
    std::vector<Range> merges;
    std::string arena;
    uint32_t colCount = 0;
    std::set<int> fit;  // columns to fit at save
    // One past the last released row that held cells: such a row still
    // counts in the sheet's rows.
    uint32_t releasedEnd = 0;
    // The row blocks before it were looked at for giving back.
    size_t releasedBlocks = 0;

    const Cell* Find(int col, int row) const;
    Cell& Put(int col, int row);
    void Store(Cell& c, CellKind kind, const std::string& text);
    std::string Raw(const Cell& c) const { return arena.substr(c.off, c.len); }
    // One past the last row that holds a cell (or held one, released).
    uint32_t RowCount() const;
    // Gives back the memory of a row's cells for a read that will not ask
    // for them again: the row reads as empty after and still counts.
    void Release(uint32_t row);

    // Moves the rows from `at` down by n (merged ranges and the references
    // of the sheet's other parts with them); the new rows take the row
    // format and cell styles of the row above. False, nothing changed, when
    // the sheet would pass its last row.
    bool InsertRows(uint32_t at, uint32_t n);
    // The same with the new rows formatted as the row `source` (an index
    // before the insert).
    bool InsertRows(uint32_t at, uint32_t n, uint32_t source);
    // Removes the rows first to last (both included); the rows below move
    // up with their merged ranges and references, a range over the place
    // shrinks, one wholly inside goes. False, nothing changed, for last
    // before first.
    bool DeleteRows(uint32_t first, uint32_t last);
    // A merged range replaces those it overlaps.
    void Merge(const Range& r);
    // Takes the merged ranges out of the tail read from the package, leaving
    // the mark where they were or where they belong.
    void TakeMerges();
    // The tail as written, the merged ranges at their mark.
    std::string TailXml() const;
};

struct Workbook {
    std::vector<std::string> shared;
    std::vector<bool> dateStyle;  // by style index
    bool date1904 = false;
    // Shared so that a sheet handed out stays valid when another is deleted.
    std::vector<std::shared_ptr<Sheet>> sheets;
    size_t active = 0;
    // The parts of an opened package other than its worksheets, in order.
    std::vector<std::pair<std::string, std::string>> parts;
    std::string bookPart, stylesPart;
    // Sheets deleted since the package was read, by part and relationship.
    std::vector<std::pair<std::string, std::string>> deleted;
    bool fromPackage = false;
    bool viewsChanged = false;  // a sheet deleted or made active

    std::string Text(const Sheet& s, const Cell& c) const;
    static Workbook Empty();
    // The cell style that shows a date ("yyyy-mm-dd") and is otherwise the
    // given one; false when the package has no style sheet to add it to.
    bool DateStyleOf(uint32_t style, uint32_t& dateStyleIndex);
    // The cell style that shows numbers in the format code and is otherwise
    // the given one; false for a workbook not read from a package.
    bool NumberStyleOf(uint32_t style, const std::string& formatCode, uint32_t& numberStyleIndex);
    bool DeleteSheet(size_t index);
    bool SelectSheet(size_t index);

private:
    // A copy of the style with the number format added to the style sheet.
    bool AddFormattedStyle(uint32_t style, const std::string& formatCode, uint32_t& out);
    std::map<uint32_t, uint32_t> dateStyles_;
    std::map<std::pair<uint32_t, std::string>, uint32_t> numberStyles_;
};

// The workbook part and the package's relationships and content types
// made to match the sheets left, the active one and the styles added; the
// parts to leave out. Only for an opened package whose views changed.
struct BookEdits {
    std::map<std::string, std::string> replaced;  // part -> new bytes
    std::set<std::string> dropped;
};
bool EditBook(const Workbook& wb, BookEdits& edits, std::string& fault);
// The sheet head with the sheet's tab selected or not.
std::string WithTabSelected(const std::string& head, bool selected);

class ReadBudget;
// Reading. False with the fault (for the user) in `fault`. Without a budget
// of the caller's, one of the standard limits.
bool ReadXlsx(const std::string& path, Workbook& wb, std::string& fault);
bool ReadXlsx(const std::string& path, Workbook& wb, std::string& fault, ReadBudget& budget);
// A legacy workbook is read by the library in a child process (XlsCells);
// a fault of the library ends the child, never the client.
bool ReadXls(const std::string& path, Workbook& wb, std::string& fault);
bool ReadXls(const std::string& path, Workbook& wb, std::string& fault, ReadBudget& budget);
// The same through the child program given (tests give one that fails).
bool ReadXlsThrough(const std::string& program, const std::string& path, Workbook& wb, std::string& fault,
                    ReadBudget& budget);
bool WriteXlsx(const Workbook& wb, const std::string& path, std::string& fault);

// A1 references in a space-separated list ("A1 B2:C5 $D$7") with the rows
// from `at` moved down by n; a range that crosses `at` grows.
std::string ShiftRowRefs(std::string_view refs, uint32_t at, uint32_t n);
// The same for n rows removed from `at`: references below move up, a range
// over them shrinks, one wholly inside shrinks to the row `at`.
std::string ShiftRowRefsUp(std::string_view refs, uint32_t at, uint32_t n);
// "A1:C2" style; false for another text.
bool ParseRange(std::string_view text, Range& r);
std::string RangeName(const Range& r);

// Number texts as a user reads them.
std::string ShortestNumber(double v);
std::string SerialToDate(double serial, bool date1904);
bool IsDateFormat(int numFmtId, const std::string& code);
// "A1" style names.
std::string ColumnName(uint32_t col);
bool ParseCellRef(const char* p, size_t n, uint32_t& col, uint32_t& row);
// Characters as Excel counts them (UTF-16 units).
size_t ExcelLength(std::string_view utf8);

constexpr size_t kMaxCellChars = 32767;

}  // namespace kvhost::excel
