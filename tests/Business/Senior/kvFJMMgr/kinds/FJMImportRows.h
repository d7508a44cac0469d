// Rows written to a workbook by the Excel peer and imported by an FJM
// manager, the columns assigned by their captions.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../FJMTestEnv.h"
#include "ColumnAssignment.h"
#include "PythonPeer.h"

namespace kv::test {

// The records that passed; those that did not go to errors.
inline IPtr<IARU_FJM_TaxItems> ImportRows(IARU_FJM_TaxItemManager& manager, const std::filesystem::path& dir,
                                          const std::vector<std::string>& heads, const nlohmann::json& rows,
                                          IPtr<IARU_FJM_TaxItems>& errors) {
    const std::string file = (dir / "import.xlsx").string();
    nlohmann::json all = nlohmann::json::array({nlohmann::json(heads)});
    for (const nlohmann::json& row : rows) all.push_back(row);
    kvtest::WriteRowsWorkbook(file, all.dump());
    IPtr<IARU_FJM_TaxItems> items = manager.NewTaxItems();
    errors = manager.NewTaxItems();
    std::string rowList;
    EXPECT_EQ(manager.ImportExcelObjects(file, items.get(), nullptr, rowList,
                                         AssignByCaption(*manager.GetColunms(), heads, {}).get(), errors.get()),
              0)
        << manager.GetLastError()->GetErrorMsg();
    return items;
}

}  // namespace kv::test
