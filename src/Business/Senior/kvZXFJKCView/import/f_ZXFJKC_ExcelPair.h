// What the workbook reader leaves for one part of a batch, read back: the
// record table pair "<name>.dat" (cells) and "<name>.dae" (workbooks) in
// the reader's output folder, turned into one grid per sheet of each
// workbook that was read.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace kv {

inline constexpr int kImportSheets = 10;
inline constexpr int kImportGridSize = 21;

// The cells of one sheet, columns and rows 0 to 20.
struct TExcelSheetData {
    std::array<std::array<std::string, kImportGridSize>, kImportGridSize> Cells;  // [row][column]
    const std::string& At(int col, int row) const { return Cells[size_t(row)][size_t(col)]; }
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
