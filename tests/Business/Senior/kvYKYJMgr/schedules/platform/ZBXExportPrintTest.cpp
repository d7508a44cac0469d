// The platform's records of a month as a workbook (read back by openpyxl)
// and as a printed list (the PDF read by pdftotext).
#include <filesystem>

#include "PdfText.h"
#include "PythonPeer.h"
#include "UI/HeadlessUI.h"
#include "ZBXTestEnv.h"

namespace kv::test {
namespace {

using taxsim::json;
namespace fs = std::filesystem;

const char* kReadSheet = R"(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
rows = [[c.value for c in row] for row in ws.iter_rows()]
while rows and all(v is None for v in rows[-1]): rows.pop()
print(json.dumps(rows, ensure_ascii=False, default=str))
)";

class ZBXExportPrint : public ZBXPlatformTest {
protected:
    void SetUp() override {
        ZBXPlatformTest::SetUp();
        health_ = GetYKYJCategoryManager()->GetZBXSYJKBXManager();
        pension_ = GetYKYJCategoryManager()->GetZBXSYYLBXManager();
        dir_ = fs::temp_directory_path() / ("kv_zbx_" + TGUID::NewGUID().ToString());
        fs::create_directories(dir_);
        Seed("health", {Policy("L-1", kZ1, "张三", 1), Policy("L-2", kZ2, "李四", 2)});
        Seed("pension", {Account("Y-1", kZ1, "张三", "0001", "450", "200")});
        ASSERT_EQ(health_->DownLoadSYJKBXXX(policies_, nullptr), 0) << health_->GetLastError()->GetErrorMsg();
        ASSERT_EQ(pension_->DownLoadSYYLBXXX(accounts_, nullptr), 0) << pension_->GetLastError()->GetErrorMsg();
    }
    void TearDown() override {
        policies_ = nullptr;
        accounts_ = nullptr;
        health_ = nullptr;
        pension_ = nullptr;
        std::error_code ec;
        fs::remove_all(dir_, ec);
        ZBXPlatformTest::TearDown();
    }
    static std::string PrintedFile() {
        std::string file;
        for (const kvhost::TUIRecord& r : kvhost::UIRecords())
            if (r.Kind == "Platform.PrintReport") file = r.Text;
        return file;
    }
    IPtr<IARU_YKYJ_ZBXSYJKBXManager> health_;
    IPtr<IARU_YKYJ_ZBXSYYLBXManager> pension_;
    IPtr<IARU_YKYJ_ZBXSYJKBXItems> policies_;
    IPtr<IARU_YKYJ_ZBXSYYLBXItems> accounts_;
    fs::path dir_;
};

TEST_F(ZBXExportPrint, TheWorkbooksHoldARowPerRecord) {
    // The list as the view shows it, with the deduction states.
    IPtr<IARU_YKYJ_ZBXSYJKBXItems> listed;
    ASSERT_EQ(health_->LoadObjects(listed, health_->NewQueryCondition().get(), nullptr), 0);
    const std::string file = (dir_ / "商业健康保险.xls").string();
    ASSERT_EQ(health_->ExportObjects(listed.get(), file, nullptr), 0) << health_->GetLastError()->GetErrorMsg();
    const json rows = json::parse(kvtest::RunPython(kReadSheet, {XlsxFileName(file)}));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][1], "姓名");
    EXPECT_EQ(rows[1], (json{"G1", "张三", "中华人民共和国", "居民身份证", kZ1, ZbxPolicyCode(1), "2400.00", "2400.00", "200.00",
                             "200.00", "2020-01-01", "未抵扣", "2021-03-01 10:00:00"}));

    const std::string pensionFile = (dir_ / "税延养老保险.xlsx").string();
    ASSERT_EQ(pension_->ExportObjects(accounts_.get(), pensionFile, nullptr), 0)
        << pension_->GetLastError()->GetErrorMsg();
    const json pensionRows = json::parse(kvtest::RunPython(kReadSheet, {pensionFile}));
    ASSERT_EQ(pensionRows.size(), 2u);
    EXPECT_EQ(pensionRows[1][5], std::string("ZH-") + kZ1);
    EXPECT_EQ(pensionRows[1][9], "200.00");
    EXPECT_EQ(pensionRows[1][12], "202103");
}

TEST_F(ZBXExportPrint, AMissingTemplateIsReported) {
    fs::remove(XlsxFileName(hub_->GetSubAppInfo()->GetTemplatesPath() + "中保信商业健康保险导出模板.xlsx"));
    EXPECT_EQ(health_->ExportObjects(policies_.get(), (dir_ / "x.xlsx").string(), nullptr), -1);
    EXPECT_EQ(health_->GetLastError()->GetErrorMsg(), "导出失败，模板文件不存在。");
}

TEST_F(ZBXExportPrint, ThePrintShowsNamesAndCodes) {
    ASSERT_EQ(health_->PrintObjects(policies_.get()), 0) << health_->GetLastError()->GetErrorMsg();
    const std::string text = PdfText(PrintedFile());
    for (const std::string& expected : {std::string("中保信商业健康保险信息"), std::string("张三"), std::string("李四"),
                                        ZbxPolicyCode(1), std::string(kZ2), std::string("居民身份证")})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

    ASSERT_EQ(pension_->PrintObjects(accounts_.get()), 0) << pension_->GetLastError()->GetErrorMsg();
    const std::string pension = PdfText(PrintedFile());
    EXPECT_NE(pension.find(std::string("ZH-") + kZ1), std::string::npos) << pension;
    EXPECT_NE(pension.find("0001"), std::string::npos) << pension;
}

TEST_F(ZBXExportPrint, AMissingLayoutIsToldAndNothingPrinted) {
    fs::remove(hub_->GetSubAppInfo()->GetReportsPath() + "rpt_zbxsyylbx.layout.json");
    kvhost::ClearUIRecords();
    EXPECT_EQ(pension_->PrintObjects(accounts_.get()), -1);
    EXPECT_EQ(PrintedFile(), "");
    bool told = false;
    for (const kvhost::TUIRecord& r : kvhost::UIRecords())
        told = told || r.Text == "没有找到相应的配置文件[rpt_zbxsyylbx.xml]！";
    EXPECT_TRUE(told);
}

}  // namespace
}  // namespace kv::test
