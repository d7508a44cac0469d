// The hall exports read back by the Excel peer: every sheet of a workbook,
// or of every workbook in a zip, as JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "PythonPeer.h"

namespace kvtest {

// A book is {"sheetnames", "sheets": {title: {"rows", "max_row"}}} and, in
// a zip, also the entry's "name". rows: the cells of the first `rows` rows
// (all when 0). With formats the workbook is read in full and each sheet
// also holds "formats", the number formats of the filled cells of column 19
// by row index; otherwise it is read in read-only mode.
inline const char* kReadHallBooks = R"(
import sys, json, zipfile, io, openpyxl
path, limit, formats = sys.argv[1], int(sys.argv[2]), sys.argv[3] == "1"
def book(data):
    wb = openpyxl.load_workbook(data, read_only=not formats)
    out = {}
    for ws in wb.worksheets:
        rows = []
        for i, r in enumerate(ws.iter_rows(values_only=True)):
            if limit and i >= limit: break
            rows.append(list(r))
        sheet = {"rows": rows, "max_row": ws.max_row}
        if formats:
            sheet["formats"] = {str(c.row - 1): c.number_format for c in ws['T'] if c.value is not None} if ws.max_column >= 20 else {}
        out[ws.title] = sheet
    return {"sheetnames": wb.sheetnames, "sheets": out}
if path.endswith(".zip"):
    with zipfile.ZipFile(path) as z:
        print(json.dumps([dict(name=n, **book(io.BytesIO(z.read(n)))) for n in z.namelist()], ensure_ascii=False, default=str))
else:
    print(json.dumps(book(path), ensure_ascii=False, default=str))
)";

inline nlohmann::json ReadHallBooks(const std::string& file, int rows, bool formats) {
    return nlohmann::json::parse(RunPython(kReadHallBooks, {file, std::to_string(rows), formats ? "1" : "0"}));
}

// The cell of a sheet read above; null outside the rows read.
inline nlohmann::json HallCell(const nlohmann::json& sheet, int row, int col) {
    const nlohmann::json& rows = sheet["rows"];
    if (size_t(row) >= rows.size() || size_t(col) >= rows[size_t(row)].size()) return nullptr;
    return rows[size_t(row)][size_t(col)];
}

}  // namespace kvtest
