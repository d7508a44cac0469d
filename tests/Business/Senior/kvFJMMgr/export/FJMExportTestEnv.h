// What the export tests share: the scratch installation of FJMTest with an
// agent whose name holds a folder separator, persons declared in detail,
// income rows made in bulk and the workbooks read back by openpyxl.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "../FJMTestEnv.h"
#include "HallBooksReader.h"
#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ARU_YKYJ_ScheduleIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {

namespace fs = std::filesystem;
using json = nlohmann::json;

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
    json Read(const fs::path& file, int rows = 0) { return kvtest::ReadHallBooks(file.string(), rows, true); }
    static json Cell(const json& sheet, int row, int col) { return kvtest::HallCell(sheet, row, col); }

    fs::path folder_;
};

}  // namespace kv::test
