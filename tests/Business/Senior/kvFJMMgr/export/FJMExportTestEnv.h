// What the export tests share: the scratch installation of FJMTest with an
// agent whose name holds a folder separator, persons declared in detail,
// income rows made in bulk and the workbooks read back by openpyxl.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "../FJMTestEnv.h"
#include "PythonPeer.h"
#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ARU_YKYJ_ScheduleIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Every sheet of a workbook, or of every workbook in a zip: its cells
// (first `rows` rows, all when 0) and the number formats of the cells of
// column 19.
inline const char* kReadBooks = R"(
import sys, json, zipfile, io, openpyxl
path, limit = sys.argv[1], int(sys.argv[2])
def book(data):
    wb = openpyxl.load_workbook(data)
    out = {}
    for ws in wb.worksheets:
        rows = []
        for i, r in enumerate(ws.iter_rows()):
            if limit and i >= limit: break
            rows.append([c.value for c in r])
        formats = {str(c.row - 1): c.number_format for c in ws['T'] if c.value is not None} if ws.max_column >= 20 else {}
        out[ws.title] = {"rows": rows, "max_row": ws.max_row, "formats": formats}
    return {"sheetnames": wb.sheetnames, "sheets": out}
if path.endswith(".zip"):
    with zipfile.ZipFile(path) as z:
        print(json.dumps([dict(name=n, **book(io.BytesIO(z.read(n)))) for n in z.namelist()], ensure_ascii=False, default=str))
else:
    print(json.dumps(book(path), ensure_ascii=False, default=str))
)";

class FJMExportTest : public FJMTest {
protected:
    void SetUp() override {
        FJMTest::SetUp();
        IPtr<IKjywrInfo> agent = install_->Hub()->GetKjywrInfo();
        agent->SetKJYWRBM("91330200MA2AXYZ12K");
        agent->SetKJYWRMC("宁波/测试有限公司");
        install_->Exec("UPDATE ARU_NSRJCXXZB SET SBFS = 1, NSRSBH = 'S' || NSRID");
        GetTaxNsrManager()->ReSet();
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        folder_ = fs::path(install_->Root()) / "导出";
        fs::create_directories(folder_);
    }

    // n rows of the person in one statement; figures as SQL values.
    void LabourRows(int n, const std::string& sdxm = "0402", const std::string& nsrid = "P1") {
        install_->Exec(Format("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
                              "INSERT INTO ARU_FJM_LDSDB (KJYWRID, WYID, NSRID, SDYF, SDXM, KJYF, SRE, FY, JCFY, "
                              "YNSSDE, SL, SSKCS, YNSE, YKJSE, YBTSE, BZ) SELECT 7, 'L%s' || i, '%s', '202103', '%s', "
                              "'202103', 1000, 200, 0, 800, 20, 0, 160, 0, 160, '备注' FROM n",
                              {n, sdxm + nsrid, nsrid, sdxm}));
    }
    void OtherRows(int n, const std::string& sdxm = "0600", const std::string& nsrid = "P2") {
        install_->Exec(Format("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
                              "INSERT INTO ARU_FJM_FLDSDB (KJYWRID, WYID, NSRID, SDYF, SDXM, KJYF, SRE, CCYZ, YNSSDE, "
                              "SL, YNSE, YKJSE, YBTSE) SELECT 7, 'F%s' || i, '%s', '202103', '%s', '202103', 500, 100, "
                              "400, 20, 80, 0, 80 FROM n",
                              {n, sdxm + nsrid, nsrid, sdxm}));
    }

    IPtr<IARU_ExportMgr> Exporter() {
        IPtr<IARU_FJM_CategoryManager> facade = GetFJMCategoryManager();
        facade->GetDeclareManager()->ReSet();
        return facade->GetExportMgr();
    }
    json Read(const fs::path& file, int rows = 0) {
        return json::parse(kvtest::RunPython(kReadBooks, {file.string(), std::to_string(rows)}));
    }
    static json Cell(const json& sheet, int row, int col) {
        const json& rows = sheet["rows"];
        if (size_t(row) >= rows.size() || size_t(col) >= rows[size_t(row)].size()) return nullptr;
        return rows[size_t(row)][size_t(col)];
    }

    fs::path folder_;
};

}  // namespace kv::test
