#include "f_ZXFJKC_ExcelPair.h"

#include <algorithm>
#include <filesystem>

#include "f_RecordTable.h"

namespace kv {
namespace fs = std::filesystem;

namespace {

// Field indexes by name; false when one is missing.
bool ResolveTableFields(const TRecordTable& table, const std::vector<std::string>& names, std::vector<int>& at,
                        std::string& error) {
    at.clear();
    for (const std::string& name : names) {
        at.push_back(table.FieldIndex(name));
        if (at.back() < 0) {
            error = "表" + table.Name() + "缺少字段" + name;
            return false;
        }
    }
    return true;
}

std::vector<std::string> Numbered(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

// A name the reader quoted; as it stands when a file of that name exists.
std::string Unquoted(const std::string& name) {
    std::error_code ec;
    if (name.size() >= 2 && !fs::exists(name, ec)) return name.substr(1, name.size() - 2);
    return name;
}

}  // namespace

void TExcelSheetData::Put(int col, int row, std::string_view text) {
    if (col < 0 || col >= kImportGridSize || row < 0 || row >= kImportGridSize) return;
    auto own = std::make_shared<const std::string>(text);
    RowOf(row, own)[size_t(col)] = *own;
}

TExcelSheetData::TRow& TExcelSheetData::RowOf(int row, const std::shared_ptr<const void>& keeper) {
    if (kept_.empty() || kept_.back() != keeper) kept_.push_back(keeper);
    uint8_t& at = rowAt_[size_t(row)];
    if (at == 0) {
        rows_.emplace_back();
        at = uint8_t(rows_.size());
    }
    return rows_[at - 1u];
}

bool GetMyExcelListFromFile(const std::string& dataFile, std::vector<TMyExcel>& books, std::string& error) {
    books.clear();
    const size_t dot = dataFile.find(".dat");
    if (dot == std::string::npos) {
        error = "不是数据文件：" + dataFile;
        return false;
    }
    const std::string companion = dataFile.substr(0, dot) + ".dae" + dataFile.substr(dot + 4);
    // The books' cells are views into the table, which they keep.
    auto table = std::make_shared<TRecordTable>();
    TRecordTable& cells = *table;
    TRecordTable workbooks;
    if (!cells.Open(dataFile, error) || !workbooks.Open(companion, error)) return false;
    const std::shared_ptr<const void> keeper = table;
    std::vector<int> cellAt, textAt, bookAt, nameAt;
    if (!ResolveTableFields(cells, {"ExcelID", "SheetID", "MyRowID"}, cellAt, error) ||
        !ResolveTableFields(cells, Numbered("Text", 20), textAt, error) ||
        !ResolveTableFields(workbooks, {"ExcelID", "SheetCount", "ExcelFileName"}, bookAt, error) ||
        !ResolveTableFields(workbooks, Numbered("SheetName", kImportSheets), nameAt, error))
        return false;
    const size_t count = workbooks.Count();
    books.resize(count);
    // The grid of a record's place, or nil for a place outside the ranges.
    const auto gridOf = [&](size_t id) -> TExcelSheetData* {
        const int64_t book = cells.Integer(id, cellAt[0]), sheet = cells.Integer(id, cellAt[1]),
                      row = cells.Integer(id, cellAt[2]);
        if (book < 0 || uint64_t(book) >= count || sheet < 0 || sheet >= kImportSheets || row < 0 ||
            row >= kImportGridSize)
            return nullptr;
        return &books[size_t(book)].Sheets[size_t(sheet)];
    };
    // Each grid's rows counted first, so that its list of rows is made once.
    for (size_t id = 1; id <= cells.Count(); ++id)
        if (TExcelSheetData* grid = gridOf(id)) grid->ExpectRow();
    for (TMyExcel& book : books)
        for (TExcelSheetData& grid : book.Sheets) grid.ReserveExpected();
    for (size_t id = 1; id <= cells.Count(); ++id) {
        TExcelSheetData* grid = gridOf(id);
        if (!grid) continue;
        TExcelSheetData::TRow& cellsOfRow = grid->RowOf(int(cells.Integer(id, cellAt[2])), keeper);
        for (size_t c = 0; c < textAt.size(); ++c) cellsOfRow[c] = cells.Text(id, textAt[c]);
    }
    // The workbooks in the table's order, each with the cells of its index.
    std::vector<std::pair<size_t, size_t>> listed;  // row of the table, index
    for (size_t id = 1; id <= count; ++id) {
        const int64_t index = workbooks.Integer(id, bookAt[0]);
        const int64_t sheets = workbooks.Integer(id, bookAt[1]);
        if (sheets <= 0 || index < 0 || uint64_t(index) >= count) continue;
        listed.emplace_back(id, size_t(index));
    }
    const auto describe = [&](TMyExcel& book, size_t id) {
        book.SheetCount = int(std::min<int64_t>(workbooks.Integer(id, bookAt[1]), 1 << 20));
        book.FileName = Unquoted(std::string(workbooks.Text(id, bookAt[2])));
        for (int s = 0; s < kImportSheets && s < book.SheetCount; ++s)
            book.SheetNames[size_t(s)] = std::string(workbooks.Text(id, nameAt[size_t(s)]));
    };
    // As the reader writes them, each index once and in order: the books
    // stay where their cells were read.
    bool inOrder = listed.size() == count;
    for (size_t i = 0; inOrder && i < listed.size(); ++i) inOrder = listed[i].second == i;
    if (inOrder) {
        for (const auto& [id, index] : listed) describe(books[index], id);
        return true;
    }
    std::vector<TMyExcel> all = std::move(books);
    books.clear();
    books.reserve(listed.size());
    for (const auto& [id, index] : listed) {
        books.push_back(std::move(all[index]));
        describe(books.back(), id);
    }
    return true;
}

std::vector<std::string> FindFilesByExt(const std::string& folder, const std::string& extension) {
    std::vector<std::string> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.find("~$") != std::string::npos || it->path().extension() != extension) continue;
        if (!it->is_regular_file(ec)) continue;
        found.push_back(it->path().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string FindFileByExt(const std::string& folder, const std::string& extension) {
    const std::vector<std::string> found = FindFilesByExt(folder, extension);
    return found.empty() ? std::string() : found.front();
}

}  // namespace kv
