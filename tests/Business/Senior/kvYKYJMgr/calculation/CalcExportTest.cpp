// The export of the month's calculated results into the installation's
// template, read back by openpyxl: the refusals, the paged wage results,
// the cells of a row, every income kind's statement and a missing person.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "PythonPeer.h"
#include "TaxCalcTestEnv.h"
#include "f_SubAppInfoIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The used rows of the first sheet, each a list of its cell values.
const char* kReadSheet = R"(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(json.dumps([list(r) for r in ws.iter_rows(values_only=True)], ensure_ascii=False, default=str))
)";

class YKYJCalcExport : public YKYJTaxCalcTest {
protected:
    void SetUp() override {
        YKYJTaxCalcTest::SetUp();
        Month("202105");
        dir_ = fs::temp_directory_path() / ("kv_ykyjexport_" + TGUID::NewGUID().ToString());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        YKYJTaxCalcTest::TearDown();
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    json Sheet(const std::string& file) { return json::parse(kvtest::RunPython(kReadSheet, {file})); }
    bool Export(const std::string& file, const std::string& params = "") {
        return manager_->ExportItems(nullptr, file, nullptr, params);
    }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }

    // A wage result of the month split by item, with its income row unless noted.
    void WageResult(const std::string& nsrid, bool withIncome = true, const std::string& sdxm = "0101") {
        install_->Exec(Format("INSERT INTO ARU_YKYJ_GZXJFCB (KJYWRID, SDYF, NSRID, SDXM, SRE, MSSR, ZXKC, ZXFJKC, QTKC, "
                              "JCFY, YNSSDE, SL, SSKCS, YNSE, JMSE, YINGKJSE, YKJSE, YBTSE, ZYKCDJZE) VALUES (7, '202105', "
                              "'%s', '%s', 50000, 100, 2000, 3000, 400, 25000, 19500, 3, 0, 585, 10, 575, 200, 375, 0)",
                              {nsrid, sdxm}));
        if (!withIncome) return;
        install_->Exec(Format("INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, SDYF, SDXM, QSRQ, ZZRQ, SRE, MSSD, JBYLAOBXF, "
                              "JBYLBXF, SYBXF, ZFGJJ, NJ, QTJE, ZNJYZCLJ, JXJYZCLJ, YYZHZCLJ, BZ) VALUES (7, '%s', '202105', "
                              "'%s', '2021-05-01', '2021-05-31', 10000.5, 20, 800, 200, 50, 1000, 300, 40, 5000, 400, 1000, "
                              "'备注')",
                              {nsrid, sdxm}));
    }

    fs::path dir_;
};

TEST_F(YKYJCalcExport, NothingToExport) {
    const std::string file = Path("结果.xlsx");
    EXPECT_FALSE(Export(file));
    EXPECT_EQ(Error(), "本月无可导出数据。");
    WageResult("P1");
    EXPECT_FALSE(Export(file, "SDXM=0103;"));
    EXPECT_EQ(Error(), "当前所得无可导出数据。");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(Export(""));
    EXPECT_EQ(Error(), "未指定保存的文件名。");
}

TEST_F(YKYJCalcExport, AWageRowsCells) {
    WageResult("P1");
    WageResult("P2", false);
    const std::string file = Path("结果.xlsx");
    ASSERT_TRUE(Export(file)) << Error();
    const json rows = Sheet(file);
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(rows[0].size(), 39u);
    EXPECT_EQ(rows[0][0], "工号");
    const json& p1 = rows[1];
    EXPECT_EQ(p1[0], "001");
    EXPECT_EQ(p1[1], "张三");
    EXPECT_EQ(p1[2], "居民身份证");
    EXPECT_EQ(p1[3], "110105194912310025");
    EXPECT_EQ(p1[4], "2021-05-01");
    EXPECT_EQ(p1[5], "2021-05-31");
    EXPECT_EQ(p1[6], "正常工资薪金");
    EXPECT_DOUBLE_EQ(p1[7].get<double>(), 10000.5) << "the month's income";
    EXPECT_DOUBLE_EQ(p1[8].get<double>(), 0) << "wages have no fee";
    EXPECT_DOUBLE_EQ(p1[10].get<double>(), 800);
    EXPECT_DOUBLE_EQ(p1[18].get<double>(), 50000) << "the cumulative income of the result";
    EXPECT_DOUBLE_EQ(p1[22].get<double>(), 5000) << "children's education";
    EXPECT_DOUBLE_EQ(p1[23].get<double>(), 400) << "continuing education";
    EXPECT_DOUBLE_EQ(p1[27].get<double>(), 1000) << "infant care";
    EXPECT_DOUBLE_EQ(p1[31].get<double>(), 0.03) << "the rate as a fraction";
    EXPECT_DOUBLE_EQ(p1[37].get<double>(), 375);
    EXPECT_EQ(p1[38], "备注");
    // The split result without an income row leaves the income's columns empty.
    const json& p2 = rows[2];
    EXPECT_EQ(p2[1], "李四");
    for (int c : {7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 22, 38}) EXPECT_TRUE(p2[size_t(c)].is_null()) << c;
    EXPECT_DOUBLE_EQ(p2[18].get<double>(), 50000);
    EXPECT_DOUBLE_EQ(p2[8].get<double>(), 0) << "a constant column";
}

TEST_F(YKYJCalcExport, ThousandsOfWageResultsAreReadPageByPage) {
    install_->Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500) "
                   "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GH, GJ, RZSGLX, NSRZT, RZSGRQ) "
                   "SELECT 7, 'N' || i, '201', 'Z' || i, '员工' || i, 'G' || i, '156', 10, 0, '2015-01-01' FROM n");
    GetTaxNsrManager()->ReSet();
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    install_->Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500) "
                   "INSERT INTO ARU_YKYJ_GZXJFCB (KJYWRID, SDYF, NSRID, SDXM, SRE, SL) "
                   "SELECT 7, '202105', 'N' || i, '0101', i, 3 FROM n");
    const std::string file = Path("多.xlsx");
    ASSERT_TRUE(Export(file)) << Error();
    const json rows = Sheet(file);
    ASSERT_EQ(rows.size(), 2501u);
    std::set<std::string> seen;
    for (size_t r = 1; r < rows.size(); ++r) seen.insert(rows[r][0].get<std::string>());
    EXPECT_EQ(seen.size(), 2500u) << "every result once";
    EXPECT_EQ(seen.count("G1") + seen.count("G1000") + seen.count("G1001") + seen.count("G2500"), 4u);
}

TEST_F(YKYJCalcExport, EveryIncomeKindIsExported) {
    WageResult("P1");
    const std::string keys = "KJYWRID, SDYF, NSRID, SDXM";
    const std::string row = "7, '202105', 'P1', ";
    const std::string income = "KJYWRID, NSRID, SDYF, SDXM, QSRQ, ZZRQ, SRE";
    const std::string incomeRow = "7, 'P1', '202105', ";
    const std::pair<const char*, const char*> separate[] = {
        {"ARU_YKYJ_QNJMXJSB", "ARU_YKYJ_QNJMXB"},         {"ARU_YKYJ_NJLQJSB", "ARU_YKYJ_NJLQMXB"},
        {"ARU_YKYJ_JCLDHTYCXBCJSB", "ARU_YKYJ_JCLDHTYCXBCB"}, {"ARU_YKYJ_TQTXJSB", "ARU_YKYJ_TQTXMXB"},
        {"ARU_YKYJ_YQFZRSRJSB", "ARU_YKYJ_YQFZRSRMXB"},   {"ARU_YKYJ_DWDJXZGSFJSB", "ARU_YKYJ_DWDJXZGSFMXB"},
        {"ARU_YKYJ_NTBCJSB", "ARU_YKYJ_NTBCMXB"},         {"ARU_YKYJ_SSDYXSYYLJJSB", "ARU_YKYJ_SSDYXSYYLJMXB"}};
    const char* codes[] = {"0103", "0110", "0108", "0111", "0112", "0113", "0107", "0114"};
    for (size_t i = 0; i < std::size(separate); ++i) {
        install_->Exec(Format("INSERT INTO %s (%s, YNSSDE, SL) VALUES (%s'%s', 1000, 10)",
                              {separate[i].first, keys, row, codes[i]}));
        install_->Exec(Format("INSERT INTO %s (%s) VALUES (%s'%s', '2021-05-01', '2021-05-31', 1000)",
                              {separate[i].second, income, incomeRow, codes[i]}));
    }
    install_->Exec("INSERT INTO ARU_YKYJ_GRGQJLSRJSB (KJYWRID, SDYF, NSRID, SDXM, SRE, SL) VALUES "
                   "(7, '202105', 'P1', '0109', 3000, 10)");
    install_->Exec("INSERT INTO ARU_YKYJ_GRGQJLSRMXB (" + income + ", LJSRE) VALUES (" + incomeRow +
                   "'0109', '2021-05-01', '2021-05-31', 1000, 2000)");
    for (auto [code, wyid] : {std::pair{"0401", "L1"}, std::pair{"0500", "L2"}, std::pair{"0600", "L3"}}) {
        install_->Exec(Format("INSERT INTO ARU_YKYJ_FGZXJJSB (%s, WYID, SRE, SL) VALUES (%s'%s', '%s', 800, 20)",
                              {keys, row, code, wyid}));
        install_->Exec(Format("INSERT INTO ARU_YKYJ_FGZXJB (%s, WYID, FY) VALUES (%s'%s', '2021-05-01', "
                              "'2021-05-31', 800, '%s', 160)",
                              {income, incomeRow, code, wyid}));
    }
    install_->Exec("INSERT INTO ARU_YKYJ_FGZXJLJJSB (KJYWRID, SDYF, NSRID, SDXM, SRE, MSSR, SL) VALUES "
                   "(7, '202105', 'P1', '0402', 9000, 90, 20)");
    install_->Exec("INSERT INTO ARU_YKYJ_FGZXJB (" + income + ", WYID, FY) VALUES (" + incomeRow +
                   "'0402', '2021-05-01', '2021-05-31', 3000, 'L4', 600)");
    const std::string file = Path("全部.xlsx");
    ASSERT_TRUE(Export(file)) << Error();
    const json rows = Sheet(file);
    std::multiset<std::string> items;
    for (size_t r = 1; r < rows.size(); ++r) items.insert(rows[r][6].get<std::string>());
    const std::multiset<std::string> expected = {
        "正常工资薪金", "全年一次性奖金收入", "年金领取", "解除劳动合同一次性补偿金", "提前退休一次性补贴",
        "央企负责人绩效薪金延期兑现收入和任期奖励", "单位低价向职工售房", "内退一次性补偿金", "税收递延型商业养老金",
        "个人股权激励收入", "一般劳务报酬所得", "稿酬所得", "特许权使用费所得", "保险营销员佣金收入"};
    EXPECT_EQ(items, expected);
    for (size_t r = 1; r < rows.size(); ++r) {
        const std::string item = rows[r][6];
        if (item == "个人股权激励收入") {
            EXPECT_DOUBLE_EQ(rows[r][7].get<double>(), 3000) << "this and earlier income";
        } else if (item == "保险营销员佣金收入") {
            EXPECT_DOUBLE_EQ(rows[r][8].get<double>(), 600);
            EXPECT_DOUBLE_EQ(rows[r][19].get<double>(), 90) << "the result's exempt income";
        } else if (item == "一般劳务报酬所得") {
            EXPECT_DOUBLE_EQ(rows[r][8].get<double>(), 160);
        }
    }

    // One kind alone.
    ASSERT_TRUE(Export(file, "SDXM=0400;")) << Error();
    const json labour = Sheet(file);
    ASSERT_EQ(labour.size(), 2u);
    EXPECT_EQ(labour[1][6], "一般劳务报酬所得");
}

TEST_F(YKYJCalcExport, APersonMissingFromTheStaffListStopsTheExport) {
    WageResult("P1");
    WageResult("GONE");
    const std::string file = Path("结果.xlsx");
    EXPECT_FALSE(Export(file));
    EXPECT_EQ(Error(), "导出文件失败，明细数据中查询不到对应的人员信息。");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::is_empty(dir_)) << "no temporary file left";
}

TEST_F(YKYJCalcExport, ATargetInUseIsRefusedAndTheNameGetsTheWorkbookExtension) {
    WageResult("P1");
    ASSERT_TRUE(Export(Path("结果"))) << Error();
    EXPECT_TRUE(fs::exists(Path("结果.xlsx")));
    std::ofstream(Path(".~lock.结果.xlsx#")) << "lock";
    EXPECT_FALSE(Export(Path("结果.xlsx")));
    EXPECT_EQ(Error(), "文件【" + Path("结果.xlsx") + "】已打开，请关闭后重试。");
}

}  // namespace
}  // namespace kv::test
