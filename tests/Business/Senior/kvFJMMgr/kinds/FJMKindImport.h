// A workbook of rows under the given headings read into calculated records
// of an FJM kind, in a scratch folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ColumnAssignment.h"
#include "PythonPeer.h"
#include "f_ARU_FJM_MgrIntf.h"

namespace kv::test {

class TFJMKindImport {
public:
    TFJMKindImport()
        : dir_(std::filesystem::temp_directory_path() / ("kv_fjmkind_" + TGUID::NewGUID().ToString())) {
        std::filesystem::create_directories(dir_);
    }
    ~TFJMKindImport() { std::filesystem::remove_all(dir_); }
    TFJMKindImport(const TFJMKindImport&) = delete;
    TFJMKindImport& operator=(const TFJMKindImport&) = delete;

    // The rows that passed; errors gets those that did not.
    IPtr<IARU_FJM_TaxItems> Import(IARU_FJM_TaxItemManager& manager, const std::vector<std::string>& heads,
                                   const nlohmann::json& rows, IPtr<IARU_FJM_TaxItems>& errors) {
        const std::string file = (dir_ / "import.xlsx").string();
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

private:
    std::filesystem::path dir_;
};

}  // namespace kv::test
