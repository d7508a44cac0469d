// What the FJM Excel tests share: the pension manager over the scratch
// installation of the FJM tests with a person declared in summary beside the
// two of the fixture, a folder for workbooks written and read by openpyxl,
// and imports through the column assignment a clerk makes.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

#include "../FJMTestEnv.h"
#include "ColumnAssignment.h"
#include "PythonPeer.h"
#include "f_CodeDictIntf.h"
#include "f_ExcelColumnIntf.h"

namespace kv::test {

namespace fs = std::filesystem;
using json = nlohmann::json;

inline const char* kReadRows = R"(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
print(json.dumps([[c.value for c in row] for row in ws.iter_rows()], ensure_ascii=False))
)";

class FJMExcel : public FJMTest {
protected:
    std::string MoreStaff() override { return ",(7, 'S1', '208', 'E55551111', 'Sum Person', '840', 10, 0)"; }
    void SetUp() override {
        FJMTest::SetUp();
        IPtr<INsrItem> summary = Person("S1");
        ASSERT_TRUE(summary);
        summary->SetSBFS(2);
        manager_ = ARU_FJM_TaxItemManagerSSDYXSYYLJ();
        ASSERT_EQ(manager_->Init(), 0) << Error();
        passport_ = GetCodeDictService()->GetZZLXCodeDict()->GetNameByCode("208").Text();
        item_ = GetCodeDictService()->GetSDXMCodeDict()->GetNameByCode(manager_->GetSDXM()).Text();
        dir_ = fs::temp_directory_path() / ("kv_fjmxl_" + TGUID::NewGUID().ToString());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        manager_ = nullptr;
        fs::remove_all(dir_);
        FJMTest::TearDown();
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string Workbook(const std::string& name, const json& rows) {
        kvtest::WriteRowsWorkbook(Path(name), rows.dump());
        return Path(name);
    }
    json ReadRows(const std::string& file) { return json::parse(kvtest::RunPython(kReadRows, {file})); }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }

    IPtr<IExcelColumnInfoRecs> Assign(const std::vector<std::string>& headers,
                                      const std::vector<std::string>& leaveOut = {}) {
        return AssignByCaption(*manager_->GetColunms(), headers, leaveOut);
    }

    // One import into fresh lists (or the given ones); the call's result.
    struct TImport {
        IPtr<IARU_FJM_TaxItems> Items, Errors;
        std::string RowList;
        int Result = 0;
    };
    TImport Import(const std::string& file, const std::vector<std::string>& headers, TImport* again = nullptr) {
        TImport out;
        if (again) out = *again;
        if (!out.Items) out.Items = manager_->NewTaxItems();
        if (!out.Errors) out.Errors = manager_->NewTaxItems();
        out.Result = manager_->ImportExcelObjects(file, out.Items.get(), nullptr, out.RowList, Assign(headers).get(),
                                                  out.Errors.get());
        return out;
    }

    static std::vector<std::string> Lines(const std::string& rowList) {
        std::vector<std::string> lines = SplitString(StringReplace(rowList, "\r\n", "\n"), '\n');
        if (!lines.empty() && lines.back().empty()) lines.pop_back();
        return lines;
    }
    static std::vector<std::string> Ids(IARU_FJM_TaxItems& list) {
        std::vector<std::string> ids;
        for (int i = 0; i < list.GetCount(); ++i) ids.push_back(list.GetTaxItem(i)->GetNSRID());
        return ids;
    }

    IPtr<IARU_FJM_TaxItemManagerSSDYXSYYLJ> manager_;
    std::string passport_, item_;
    fs::path dir_;
    const std::vector<std::string> heads_{"工号", "*姓名", "*证件类型", "*证件号码", "*税收递延型商业养老金"};
};

}  // namespace kv::test
