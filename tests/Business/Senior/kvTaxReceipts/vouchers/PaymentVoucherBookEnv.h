// The voucher workbooks read back by openpyxl: each sheet's cells (by
// Excel name), merged ranges and column widths.
#pragma once

#include <filesystem>
#include <string>

#include "PaymentVoucherEnv.h"
#include "PythonPeer.h"

namespace kv::test {

class PaymentVoucherBooks : public PaymentVouchers {
protected:
    // In a folder that exists, as the save dialog gives it.
    std::string Target(const std::string& name) const {
        const std::filesystem::path folder = std::filesystem::path(install_->Root()) / "exports";
        std::filesystem::create_directories(folder);
        return (folder / name).string();
    }
    static json ReadBook(const std::string& file) {
        const std::string out = kvtest::RunPython(R"(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
sheets = {}
for ws in wb.worksheets:
    cells = {c.coordinate: c.value for row in ws.iter_rows() for c in row if c.value is not None}
    widths = {k: d.width for k, d in ws.column_dimensions.items() if d.width}
    sheets[ws.title] = {"cells": cells, "merged": sorted(str(m) for m in ws.merged_cells.ranges), "widths": widths}
print(json.dumps({"names": wb.sheetnames, "sheets": sheets}, ensure_ascii=False))
)",
                                                  {file});
        json parsed = json::parse(out, nullptr, false);
        if (parsed.is_discarded()) ADD_FAILURE() << out;
        return parsed;
    }
    // The template as installed, read the same way.
    json Template(const std::string& name) {
        return ReadBook(GetGlobalSubAppInfo()->GetTemplatesPath() + name);
    }
    // The cell's text; empty for an empty cell, a number as JSON writes it.
    static std::string Cell(const json& sheet, const std::string& ref) {
        const json& c = sheet["cells"];
        if (!c.contains(ref)) return {};
        return c[ref].is_string() ? c[ref].get<std::string>() : c[ref].dump();
    }
};

}  // namespace kv::test
