// What the workbook reader leaves for one part of a batch, read back: the
// record table pair "<name>.dat" (cells) and "<name>.dae" (workbooks) in
// the reader's output folder, turned into one grid per sheet of each
// workbook that was read.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

inline constexpr int kImportSheets = 10;
inline constexpr int kImportGridSize = 21;

// The cells of one sheet, columns and rows 0 to 20: views into text the
// sheet keeps alive (the pair's cell table, shared by its books), a row
// with nothing in it taking no room. A book of the template is some
// thousands of cells, most of them empty.
class TExcelSheetData {
public:
    using TRow = std::array<std::string_view, kImportGridSize>;

    // The empty text outside the grid.
    std::string_view At(int col, int row) const {
        if (col < 0 || col >= kImportGridSize || row < 0 || row >= kImportGridSize || rowAt_[size_t(row)] == 0) return {};
        return rows_[rowAt_[size_t(row)] - 1u][size_t(col)];
    }
    // Whether any cell of the row was set (one that was not is empty throughout).
    bool HasRow(int row) const { return row >= 0 && row < kImportGridSize && rowAt_[size_t(row)] != 0; }
    // A cell of a copy of the text.
    void Put(int col, int row, std::string_view text);
    // The row's cells, to be set to views into text that keeper holds.
    TRow& RowOf(int row, const std::shared_ptr<const void>& keeper);
    // Room made at once for the rows counted by ExpectRow (at most the grid's).
    void ExpectRow() { ++expected_; }
    void ReserveExpected() { rows_.reserve(std::min<size_t>(expected_, kImportGridSize)); }

private:
    std::array<uint8_t, kImportGridSize> rowAt_{};  // 1 + the row's index in rows_; 0 none
    uint32_t expected_ = 0;
    std::vector<TRow> rows_;
    std::vector<std::shared_ptr<const void>> kept_;
};

struct TMyExcel {
    int SheetCount = 0;
    std::string FileName;
    std::array<std::string, kImportSheets> SheetNames;
    std::array<TExcelSheetData, kImportSheets> Sheets;
};

// False with the reason (the pair stays for the next pass) when the .dae
// companion is missing, either table cannot be read or lacks a field.
bool GetMyExcelListFromFile(const std::string& dataFile, std::vector<TMyExcel>& books, std::string& error);

// The first entry of the folder with exactly that extension that is a file
// and whose name holds no "~$"; the empty text for none. All of them, by
// name, for FindFilesByExt.
std::string FindFileByExt(const std::string& folder, const std::string& extension);
std::vector<std::string> FindFilesByExt(const std::string& folder, const std::string& extension);

}  // namespace kv
