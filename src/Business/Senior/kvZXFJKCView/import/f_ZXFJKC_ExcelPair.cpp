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

bool GetMyExcelListFromFile(const std::string& dataFile, std::vector<TMyExcel>& books, std::string& error) {
    books.clear();
    const size_t dot = dataFile.find(".dat");
    if (dot == std::string::npos) {
        error = "不是数据文件：" + dataFile;
        return false;
    }
    const std::string companion = dataFile.substr(0, dot) + ".dae" + dataFile.substr(dot + 4);
    TRecordTable cells, workbooks;
    if (!cells.Open(dataFile, error) || !workbooks.Open(companion, error)) return false;
    std::vector<int> cellAt, textAt, bookAt, nameAt;
    if (!ResolveTableFields(cells, {"ExcelID", "SheetID", "MyRowID"}, cellAt, error) ||
        !ResolveTableFields(cells, Numbered("Text", 20), textAt, error) ||
        !ResolveTableFields(workbooks, {"ExcelID", "SheetCount", "ExcelFileName"}, bookAt, error) ||
        !ResolveTableFields(workbooks, Numbered("SheetName", kImportSheets), nameAt, error))
        return false;
    const size_t count = workbooks.Count();
    std::vector<TMyExcel> all(count);
    for (size_t id = 1; id <= cells.Count(); ++id) {
        const int64_t book = cells.Integer(id, cellAt[0]), sheet = cells.Integer(id, cellAt[1]),
                      row = cells.Integer(id, cellAt[2]);
        if (book < 0 || uint64_t(book) >= count || sheet < 0 || sheet >= kImportSheets || row < 0 ||
            row >= kImportGridSize)
            continue;
        auto& cellsOfRow = all[size_t(book)].Sheets[size_t(sheet)].Cells[size_t(row)];
        for (size_t c = 0; c < textAt.size(); ++c) cellsOfRow[c] = std::string(cells.Text(id, textAt[c]));
    }
    for (size_t id = 1; id <= count; ++id) {
        const int64_t index = workbooks.Integer(id, bookAt[0]);
        const int64_t sheets = workbooks.Integer(id, bookAt[1]);
        if (sheets <= 0 || index < 0 || uint64_t(index) >= count) continue;
        TMyExcel book = std::move(all[size_t(index)]);
        book.SheetCount = int(std::min<int64_t>(sheets, 1 << 20));
        book.FileName = Unquoted(std::string(workbooks.Text(id, bookAt[2])));
        for (int s = 0; s < kImportSheets && s < book.SheetCount; ++s)
            book.SheetNames[size_t(s)] = std::string(workbooks.Text(id, nameAt[size_t(s)]));
        books.push_back(std::move(book));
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
