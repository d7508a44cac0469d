// The return as the standard form: the period and agent cells, the rows of
// the three blocks and the rows the sheet gains for them, the totals row
// where the rows end, and the refusals.
#include <gtest/gtest.h>

#include "FJMExportTestEnv.h"
#include "f_ARU_FJM_ExportExcel.h"

namespace kv::test {
namespace {

constexpr const char* kSheet = "个人所得税扣缴申报表";

class FJMStandardExport : public FJMExportTest {
protected:
    fs::path Book() const { return folder_ / "标准.xlsx"; }
    int Export(std::string* error = nullptr) {
        IPtr<IARU_ExportMgr> exporter = Exporter();
        const int result = exporter->ExportStandardExcel(Book().string(), nullptr);
        if (error) *error = exporter->GetLastError()->GetErrorMsg();
        return result;
    }
    json Sheet() { return Read(Book())["sheets"][kSheet]; }
};

// Labour and other-income rows: where the totals land and what the rows
// before them hold.
TEST_F(FJMStandardExport, TheSheetGrowsWithTheRows) {
    struct TCase {
        int Labour, Other, TotalsRow;
    };
    for (const TCase c : {TCase{3, 2, 14}, TCase{7, 0, 15}, TCase{10, 0, 18}, TCase{3, 9, 20}}) {
        SCOPED_TRACE(testing::Message() << c.Labour << " labour rows, " << c.Other << " other");
        install_->Exec("DELETE FROM ARU_FJM_LDSDB");
        install_->Exec("DELETE FROM ARU_FJM_FLDSDB");
        LabourRows(c.Labour);
        if (c.Other) OtherRows(c.Other);
        std::string error;
        ASSERT_EQ(Export(&error), 0) << error;
        const json sheet = Sheet();
        const int last = 8 + c.Labour + c.Other - 1;
        EXPECT_EQ(Cell(sheet, c.TotalsRow, 1), "合计");
        EXPECT_EQ(Cell(sheet, c.TotalsRow, 7), c.Labour * 1000 + c.Other * 500);
        EXPECT_EQ(Cell(sheet, c.TotalsRow, 31), "-");
        EXPECT_EQ(Cell(sheet, last, 0), std::to_string(last - 7));
        EXPECT_EQ(Cell(sheet, last, 1), c.Other ? "Anna Berg" : "John Smith");
        EXPECT_EQ(Cell(sheet, 8, 1), "John Smith");
        EXPECT_EQ(Cell(sheet, 8, 5), "是");
        EXPECT_EQ(Cell(sheet, 8, 8), 200);
        EXPECT_EQ(Cell(sheet, 8, 21), "-");
        EXPECT_EQ(Cell(sheet, 8, 31), "100%");
        EXPECT_EQ(Cell(sheet, 8, 34), 0.2);
    }
}

TEST_F(FJMStandardExport, TheHeadAndTheEquityIncentiveAndDividendRows) {
    LabourRows(1, "0109");
    install_->Exec("UPDATE ARU_FJM_LDSDB SET MSSD = 100, QT = 10, ZYCB = 5");
    OtherRows(1, "0701");
    install_->Exec("UPDATE ARU_FJM_FLDSDB SET JJBL = 50");
    std::string error;
    ASSERT_EQ(Export(&error), 0) << error;
    const json sheet = Sheet();
    EXPECT_EQ(Cell(sheet, 1, 0), "税款所属期：2021年03月01日至2021年03月31日");
    EXPECT_EQ(Cell(sheet, 2, 0), "扣缴义务人名称：宁波/测试有限公司");
    EXPECT_EQ(Cell(sheet, 3, 0).get<std::string>().rfind("扣缴义务人纳税人识别号（统一社会信用代码）：91330200MA2AXYZ12K", 0), 0u);
    EXPECT_EQ(Cell(sheet, 8, 4), "SP1");
    EXPECT_EQ(Cell(sheet, 8, 8), "-") << "the equity incentive has no fee";
    EXPECT_EQ(Cell(sheet, 8, 21), 900) << "income less exempt income";
    EXPECT_EQ(Cell(sheet, 8, 30), 15);
    EXPECT_EQ(Cell(sheet, 9, 31), "50%");
    EXPECT_EQ(Cell(sheet, 14, 21), 900);
    EXPECT_EQ(Cell(sheet, 14, 30), 15);
}

TEST_F(FJMStandardExport, WithoutARecordTheExportIsRefused) {
    TARU_FJM_ExportStandardExcel exporter;
    EXPECT_EQ(exporter.ExportExcel(nullptr, Book().string(), nullptr, ""), -1);
    EXPECT_EQ(exporter.GetLastError()->GetErrorMsg(), "参数异常。");
    EXPECT_FALSE(fs::exists(Book()));
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// Another return's export in the middle of its work keeps its files.
TEST_F(FJMStandardExport, AnotherReturnsWorkFolderIsLeftAlone) {
    LabourRows(1);
    const fs::path others = fs::path(GetGlobalSubAppInfo()->GetPath()) / "temp/ExportExcel/YKYJ/detail";
    fs::create_directories(others);
    SaveStringToFile("half written", (others / "zhsdykyjsbb_template.xlsx").string());
    std::string error;
    ASSERT_EQ(Export(&error), 0) << error;
    EXPECT_EQ(LoadStringFromFile((others / "zhsdykyjsbb_template.xlsx").string()), "half written");
    EXPECT_EQ(Cell(Sheet(), 8, 1), "John Smith");
}

}  // namespace
}  // namespace kv::test
