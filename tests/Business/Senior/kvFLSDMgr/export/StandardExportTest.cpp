// The return as the standard form: the head, the lines from row 8 with the
// prepared rows growing past six, the totals not above row 14, the person
// columns of the group rows, the ratio and rate cells; a row without a
// person leaves no file.
#include <gtest/gtest.h>

#include "FLSDExportTestEnv.h"

namespace kv::test {
namespace {

constexpr const char* kSheet = "个人所得税扣缴申报表";

class FLSDStandardExport : public FLSDExportTest {
protected:
    int Export(std::string* error = nullptr) {
        IPtr<IARU_ExportMgr> exporter = Exporter();
        const int result = exporter->ExportStandardExcel(Target().string(), nullptr);
        if (error) *error = exporter->GetLastError()->GetErrorMsg();
        return result;
    }
    fs::path Target() const { return folder_ / "企业名称_分类所得申报_202103.xlsx"; }
    json Sheet() { return Read(Target())["sheets"][kSheet]; }
};

TEST_F(FLSDStandardExport, TheLinesGrowPastTheSixPreparedRowsAndTheTotalsFollowThem) {
    struct TCase {
        int Rows, LastLine, TotalsRow;
    };
    for (const TCase c : {TCase{2, 9, 14}, TCase{7, 14, 15}}) {
        install_->Exec("DELETE FROM ARU_FLSD_MXB");
        Rows(c.Rows, "P1");
        std::string error;
        ASSERT_EQ(Export(&error), 0) << error;
        const json sheet = Sheet();
        EXPECT_EQ(Cell(sheet, c.LastLine, 0), std::to_string(c.Rows)) << c.Rows;
        EXPECT_EQ(Cell(sheet, c.LastLine + 1, 1), nullptr) << c.Rows;
        EXPECT_DOUBLE_EQ(Cell(sheet, c.TotalsRow, 7).get<double>(), 1000.0 * c.Rows) << c.Rows;
        EXPECT_DOUBLE_EQ(Cell(sheet, c.TotalsRow, 39).get<double>(), 180.0 * c.Rows) << c.Rows;
        EXPECT_EQ(Cell(sheet, c.TotalsRow, 31), "-") << c.Rows;
        EXPECT_EQ(Cell(sheet, c.TotalsRow, 0), "合计") << "the template's totals line, moved down: " << c.Rows;
        EXPECT_EQ(Cell(sheet, c.TotalsRow + 1, 0).get<std::string>().rfind("谨声明", 0), 0u) << c.Rows;
    }
}

TEST_F(FLSDStandardExport, TheCellsOfALineFollowTheItemAndThePerson) {
    install_->Exec("UPDATE ARU_NSRJCXXZB SET SBFS = 1");
    Rows(1, "P1", "0709", 10, "50", "备注一");
    Rows(1, "P2", "0899", 20);
    install_->Exec("INSERT INTO ARU_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, SDXM, KJYF, SRE, SL) VALUES "
                   "(7, 'H1', '50_HZSB0000000000', '202103', '0702', '202103', 70, 20)");
    std::string error;
    ASSERT_EQ(Export(&error), 0) << error;
    const json sheet = Sheet();
    EXPECT_EQ(Cell(sheet, 1, 0), "税款所属期：2021年03月01日至2021年03月31日");
    EXPECT_EQ(Cell(sheet, 2, 0), "扣缴义务人名称：宁波/分类有限公司");
    EXPECT_EQ(Cell(sheet, 8, 0), "1");
    EXPECT_EQ(Cell(sheet, 8, 1), "张三");
    EXPECT_EQ(Cell(sheet, 8, 2), "居民身份证");
    EXPECT_EQ(Cell(sheet, 8, 4), "SP1");
    EXPECT_EQ(Cell(sheet, 8, 5), "否");
    EXPECT_EQ(Cell(sheet, 8, 21), "-");
    EXPECT_EQ(Cell(sheet, 8, 31), "50%");
    EXPECT_DOUBLE_EQ(Cell(sheet, 8, 34).get<double>(), 0.1);
    EXPECT_EQ(Cell(sheet, 8, 40), "备注一");
    EXPECT_EQ(Cell(sheet, 9, 31), "100%");
    EXPECT_EQ(Cell(sheet, 10, 1), "汇总申报");
    for (int col : {2, 3, 4}) EXPECT_EQ(Cell(sheet, 10, col), nullptr) << col;
    EXPECT_EQ(Cell(sheet, 10, 5), "否");
    EXPECT_EQ(Cell(sheet, 10, 31), "0%") << "a ratio item without its ratio";
}

TEST_F(FLSDStandardExport, ARowWithoutItsPersonLeavesNoFile) {
    Rows(1, "P1");
    Rows(1, "P9");
    std::string error;
    EXPECT_EQ(Export(&error), -1);
    EXPECT_EQ(error, "导出申报表失败，明细数据中查询不到对应的人员信息。");
    EXPECT_FALSE(fs::exists(Target()));
}

}  // namespace
}  // namespace kv::test
