// What the export tests share: the scratch installation of FLSDTest with an
// agent whose name holds a folder separator, P1 declared in detail and P2
// in summary, income rows made in bulk and the workbooks read back by
// openpyxl.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "../FLSDTestEnv.h"
#include "HallBooksReader.h"
#include "f_ARU_FLSD_MgrIntf.h"
#include "f_ARU_YKYJ_ScheduleIntf.h"
#include "f_KjywrInfoIntf.h"

namespace kv::test {

namespace fs = std::filesystem;
using json = nlohmann::json;

class FLSDExportTest : public FLSDTest {
protected:
    void SetUp() override {
        FLSDTest::SetUp();
        IPtr<IKjywrInfo> agent = install_->Hub()->GetKjywrInfo();
        agent->SetKJYWRMC("宁波/分类有限公司");
        install_->Exec("UPDATE ARU_NSRJCXXZB SET SBFS = 1, NSRSBH = 'S' || NSRID WHERE NSRID = 'P1'");
        install_->Exec("UPDATE ARU_NSRJCXXZB SET SBFS = 2 WHERE NSRID = 'P2'");
        GetTaxNsrManager()->ReSet();
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        folder_ = fs::path(install_->Root()) / "导出";
        fs::create_directories(folder_);
    }

    // n rows of the person and item in one statement; rate SL, ratio JJBL.
    void Rows(int n, const std::string& nsrid, const std::string& sdxm = "0799", int sl = 20,
              const std::string& jjbl = "NULL", const std::string& bz = "备注") {
        install_->Exec(Format("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
                              "INSERT INTO ARU_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, SDXM, KJYF, SRE, MSSD, CCYZ, "
                              "YXKCSF, TZDK, QT, QTHJ, SQKCXMHJ, JCFY, ZYKCJZE, JJBL, YNSSDE, SL, YNSE, JMSE, YINGKJSE, "
                              "YKJSE, YBTSE, BZ) SELECT 7, 'W%d_' || i, '%s', '202103', '%s', '202103', 1000, "
                              "100, 0, 0, 0, 0, 0, 0, 0, 0, %s, 900, %d, 180, 0, 180, 0, 180, '%s' FROM n",
                              {n, ++batch_, nsrid, sdxm, jjbl, sl, bz}));
    }

    IPtr<IARU_ExportMgr> Exporter() {
        IPtr<IARU_FLSD_CategoryManager> facade = GetFLSDCategoryManager();
        facade->GetDeclareManager()->ReSet();
        return facade->GetExportMgr();
    }
    json Read(const fs::path& file, int rows = 0) { return kvtest::ReadHallBooks(file.string(), rows, false); }
    static json Cell(const json& sheet, int row, int col) { return kvtest::HallCell(sheet, row, col); }

    fs::path folder_;
    int batch_ = 0;
};

}  // namespace kv::test
