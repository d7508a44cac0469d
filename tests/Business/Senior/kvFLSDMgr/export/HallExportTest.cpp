// The return in the tax hall's layout: the main sheet with its head, the
// persons declared in detail, the merged rows of the others and the totals;
// the relief, equity-transfer and donation sheets; the main sheet going on
// in the next workbook at its limit with the totals of its own rows; the
// zip's name kept in the chosen folder; the refusals.
#include <gtest/gtest.h>

#include "FLSDExportTestEnv.h"
#include "f_ARU_FLSD_ExportExcel.h"
#include "f_ARU_ScheduleIntf.h"
#include "f_DKDJCompanyManagerIntf.h"
#include "f_SubAppInfoIntf.h"

namespace kv::test {
namespace {

constexpr const char* kMain = "扣缴个人所得税申报表（适用于分类所得代扣代缴）";
constexpr const char* kRelief = "减免事项报告表（减免税额明细）";
constexpr const char* kExempt = "减免事项报告表（免税收入明细）";
constexpr const char* kEquity = "个人股东股权转让信息表";
constexpr const char* kDonation = "捐赠扣除明细";
constexpr const char* kZipName = "宁波_分类有限公司_扣缴个人所得税申报表（适用于分类所得代扣代缴）_202103.zip";

class FLSDHallExport : public FLSDExportTest {
protected:
    int Export(std::string* error = nullptr) {
        IPtr<IARU_ExportMgr> exporter = Exporter();
        const int result = exporter->ExportHallExcel(Target().string(), "导出", nullptr);
        if (error) *error = exporter->GetLastError()->GetErrorMsg();
        return result;
    }
    fs::path Target() const { return folder_ / "申报表.zip"; }
    void ReliefLine(const char* nsrid, int jmfs, const char* jmje) {
        install_->Exec(Format("INSERT INTO ARU_FLSD_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) "
                              "VALUES (7, '%s', '202103', '0799', 'SXA031901111', '0005019901', %s, %d, 0)",
                              {nsrid, jmje, jmfs}));
    }
    void Donation(int ratio) {
        IPtr<IARU_ScheduleManager> service = ARU_ScheduleManager();
        IPtr<IARU_ZYKCDJZZCItem> d = service->NewDonation();
        d->SetSDXM("0799");
        d->SetJZPZH("JZ-1");
        d->SetSZDWMC("红十字会");
        d->SetSZDWNSRSBH("53100000500021676K");
        d->SetJZRQ("2021-03-05");
        d->SetJZJE(Money("300"));
        d->SetKCBL(ratio);
        d->SetKCJE(Money("90"));
        IPtr<IARU_ZYKCDJZZCSummaryItem> summary = service->NewSummaryItem();
        summary->SetNsrItem(GetTaxNsrManager()->GetNsrItemByNsrid("P1").get());
        summary->SetSSQ("202103");
        summary->GetItems()->Add(d.get());
        IPtr<IARU_ZYKCDJZZCSummaryItems> list = service->NewSummaryItems();
        list->Add(summary.get());
        ASSERT_EQ(service->SaveReturnSchedule(list.get(), kClassifiedDonations), 0) << service->GetLastError()->GetErrorMsg();
    }
    void EquityTransfer() {
        Rows(1, "P1", "0905");
        const std::string wyid = install_->Value("SELECT WYID FROM ARU_FLSD_MXB WHERE SDXM = '0905'");
        install_->Exec(Format("INSERT INTO ARU_FLSD_GQZRFB (KJYWRID, SDYF, NSRID, GQZRWYID, GQZRGRSDSSBLX, "
                              "BTZQYKJYWRBM, BTZQYMC, BTZQYZCZB, GQZRSJ, SSZB) VALUES (7, '202103', 'P1', '%s', 0, "
                              "'91110000X', '被投资公司', 500000, '2021-03-05', 12.5)",
                              {wyid}));
        install_->Exec(Format("INSERT INTO ARU_FLSD_GQZR_MXB (KJYWRID, SDYF, NSRID, GQZRWYID, CRF_ZRHTBH, CRF_GQZRFE, "
                              "CRF_ZRGQZQYZGFBZ, CRF_SFFQDYNS, SRF_SRFLX, SRF_KJYWRBM, SRF_KJYWRMC, SRF_YGQCRFGX) "
                              "VALUES (7, '202103', 'P1', '%s', 'HT1', 100, 12.3456, 1, 1, 'S2', '受让方', 1)",
                              {wyid}));
        ASSERT_TRUE(FLSD_GQZRFB_Manager()->Init(0, nullptr)) << FLSD_GQZRFB_Manager()->GetLastError()->GetErrorMsg();
    }
    void SetUp() override {
        FLSDExportTest::SetUp();
        IPtr<ICZYManager> operators = GetCZYManager();
        ASSERT_TRUE(operators);
        operators->SetXM("王办税");
        operators->SetSJ("13800138000");
        ASSERT_EQ(operators->SaveOperator(), 0) << operators->GetOperatorError();
    }
    void TearDown() override {
        FLSD_GQZRFB_Manager()->Clear();
        FLSDExportTest::TearDown();
    }
};

TEST_F(FLSDHallExport, OneWorkbookHoldsTheHeadTheRowsTheMergedRowsAndTheSchedules) {
    install_->Exec("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, SBFS) VALUES "
                   "(7, 'P3', '201', '110101199303033456', '王五', '156', 10, 0, 2)");
    GetTaxNsrManager()->ReSet();
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    Rows(1, "P1", "0799", 20, "NULL", "明细");
    Rows(1, "P1", "0708", 20);
    Rows(1, "P1", "0701", 20, "50");
    Rows(1, "P2", "0799", 20, "NULL", "a");
    Rows(1, "P3", "0799", 20, "NULL", "b");
    Rows(1, "P2", "0799", 10, "NULL", "c");
    install_->Exec("INSERT INTO ARU_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, SDXM, KJYF, SRE, SL) VALUES "
                   "(7, 'H1', '50_HZSB0000000000', '202103', '0699', '202103', 70, 20)");
    ReliefLine("P1", 0, "12.5");
    ReliefLine("P2", 0, "99");
    ReliefLine("P1", 1, "7");
    EquityTransfer();
    Donation(1);
    std::string error;
    ASSERT_EQ(Export(&error), 0) << error;

    const json zip = Read(Target(), 30);
    ASSERT_EQ(zip.size(), 1u);
    EXPECT_EQ(zip[0]["name"], "flsddkdjbgb_template.xlsx") << "entries carry no folder";
    EXPECT_TRUE(fs::exists(TARU_FLSD_AbstractExportExcel::ExportFolder() + kZipName)) << "the '/' of the name replaced";
    const json& main = zip[0]["sheets"][kMain];
    EXPECT_EQ(Cell(main, 2, 3), kAgentCode);
    EXPECT_EQ(Cell(main, 2, 7), "宁波/分类有限公司");
    EXPECT_EQ(Cell(main, 2, 11), "2021-03-01");
    EXPECT_EQ(Cell(main, 2, 15), "2021-03-31");
    EXPECT_EQ(Cell(main, 3, 3), "王办税") << "the operator";

    // The detailed rows first, in the table's order, then the merged groups.
    EXPECT_EQ(Cell(main, 9, 1), "是");
    EXPECT_EQ(Cell(main, 9, 2), "张三");
    EXPECT_EQ(Cell(main, 9, 3), "201|居民身份证");
    EXPECT_EQ(Cell(main, 9, 5), "156|中华人民共和国");
    EXPECT_EQ(Cell(main, 9, 18), "0.20(其他利息、股息、红利所得)");
    EXPECT_EQ(Cell(main, 9, 16), nullptr) << "no ratio for item 0799";
    EXPECT_EQ(Cell(main, 10, 6), "税收递延型商业养老金(已失效)");
    EXPECT_DOUBLE_EQ(Cell(main, 11, 16).get<double>(), 0.5);
    EXPECT_EQ(Cell(main, 12, 1), "是") << "the equity-transfer income row";
    EXPECT_EQ(Cell(main, 13, 1), "否");
    EXPECT_EQ(Cell(main, 13, 2), nullptr) << "a merged row names no person";
    EXPECT_DOUBLE_EQ(Cell(main, 13, 7).get<double>(), 2000);
    EXPECT_EQ(Cell(main, 13, 24), "a;b") << "two persons declared in summary, one item, rate and ratio";
    EXPECT_EQ(Cell(main, 14, 24), "c") << "another rate is another group";
    EXPECT_EQ(Cell(main, 15, 1), "汇总申报");
    EXPECT_EQ(Cell(main, 15, 2), nullptr);
    EXPECT_EQ(Cell(main, 16, 1), nullptr);
    EXPECT_DOUBLE_EQ(Cell(main, 8, 7).get<double>(), 7070);
    EXPECT_DOUBLE_EQ(Cell(main, 8, 23).get<double>(), 1260);

    const json& relief = zip[0]["sheets"][kRelief];
    EXPECT_EQ(Cell(relief, 3, 1), "张三");
    EXPECT_EQ(Cell(relief, 3, 6), "__SXA031901111__" +
                                       GetCodeDictService()->GetJMXXYHCodeDict()->GetJMSXMCByDM("SXA031901111") + "__");
    EXPECT_DOUBLE_EQ(Cell(relief, 3, 8).get<double>(), 12.5);
    EXPECT_EQ(Cell(relief, 4, 1), nullptr) << "P2 declares in summary";
    EXPECT_DOUBLE_EQ(Cell(zip[0]["sheets"][kExempt], 3, 8).get<double>(), 7);

    const json& equity = zip[0]["sheets"][kEquity];
    EXPECT_EQ(Cell(equity, 5, 1), "扣缴义务人申报");
    EXPECT_EQ(Cell(equity, 5, 2), "HT1");
    EXPECT_EQ(Cell(equity, 5, 30), "__01__直系亲属__");
    const json& donation = zip[0]["sheets"][kDonation];
    EXPECT_EQ(Cell(donation, 3, 1), "张三");
    EXPECT_EQ(Cell(donation, 3, 12), "0.3");
}

// Persons declared in detail of other identity types and countries, one
// of none, and items with and without a ratio, in turn: each row's cells
// name its own person's type and country and its own item.
TEST_F(FLSDHallExport, EachDetailedRowNamesItsOwnTypeCountryAndItem) {
    install_->Exec("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, SBFS) VALUES "
                   "(7, 'P4', '208', 'E1234567', 'Smith', '840', 10, 0, 1), "
                   "(7, 'P5', '201', '110101199505055678', '孙七', '', 10, 0, 1)");
    GetTaxNsrManager()->ReSet();
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    Rows(1, "P1", "0799");
    Rows(1, "P4", "0701", 20, "50");
    Rows(1, "P5", "0708");
    Rows(1, "P4", "0799");
    Rows(1, "P1", "0702", 20, "25");
    std::string error;
    ASSERT_EQ(Export(&error), 0) << error;
    const json zip = Read(Target(), 20);
    ASSERT_EQ(zip.size(), 1u);
    const json& main = zip[0]["sheets"][kMain];
    IPtr<ICodeDictService> dicts = GetCodeDictService();
    const auto item = [&](const char* code) {
        return "0.20(" + TARU_FLSD_ExportHallExcel::HallItemName(code) + ")";
    };
    const std::string passport = "208|" + dicts->GetZZLXCodeDict()->GetNameByCode("208").Text();
    const std::string usa = "840|" + dicts->GetGJDQCodeDict()->GetNameByCode("840").Text();
    const std::vector<std::vector<json>> rows = {
        {"张三", "201|居民身份证", "156|中华人民共和国", item("0799"), nullptr},
        {"Smith", passport, usa, item("0701"), 0.5},
        {"孙七", "201|居民身份证", nullptr, item("0708"), nullptr},
        {"Smith", passport, usa, item("0799"), nullptr},
        {"张三", "201|居民身份证", "156|中华人民共和国", item("0702"), 0.25},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = 9 + int(i);
        EXPECT_EQ(Cell(main, row, 1), "是") << row;
        EXPECT_EQ(Cell(main, row, 2), rows[i][0]) << row;
        EXPECT_EQ(Cell(main, row, 3), rows[i][1]) << row;
        EXPECT_EQ(Cell(main, row, 5), rows[i][2]) << row;
        EXPECT_EQ(Cell(main, row, 18), rows[i][3]) << row;
        if (rows[i][4].is_null()) EXPECT_EQ(Cell(main, row, 16), nullptr) << row;
        else EXPECT_DOUBLE_EQ(Cell(main, row, 16).get<double>(), rows[i][4].get<double>()) << row;
    }
    EXPECT_NE(passport, "208|") << "the type has a name";
    EXPECT_NE(usa, "840|") << "the country has a name";
}

TEST_F(FLSDHallExport, TheMainSheetGoesOnInTheNextWorkbookWithItsOwnHeadAndTotals) {
    Rows(5001, "P1");
    std::string error;
    ASSERT_EQ(Export(&error), 0) << error;
    const json zip = Read(Target(), 5010);
    ASSERT_EQ(zip.size(), 2u);
    EXPECT_EQ(zip[1]["name"], "flsddkdjbgb_template1.xlsx");
    const json& first = zip[0]["sheets"][kMain];
    const json& second = zip[1]["sheets"][kMain];
    EXPECT_DOUBLE_EQ(Cell(first, 5008, 7).get<double>(), 1000);
    EXPECT_EQ(Cell(first, 5009, 7), nullptr) << "rows 9 to 5008";
    EXPECT_DOUBLE_EQ(Cell(first, 8, 7).get<double>(), 5000.0 * 1000);
    EXPECT_DOUBLE_EQ(Cell(second, 8, 7).get<double>(), 1000);
    EXPECT_DOUBLE_EQ(Cell(second, 9, 7).get<double>(), 1000);
    EXPECT_EQ(Cell(second, 10, 7), nullptr);
    for (const json* page : {&first, &second}) {
        EXPECT_EQ(Cell(*page, 2, 3), kAgentCode);
        EXPECT_EQ(Cell(*page, 3, 3), "王办税");
    }
}

TEST_F(FLSDHallExport, ExemptLinesBeyondAWorkbookGoOnTheExemptSheetOfTheNext) {
    Rows(1, "P1");
    ReliefLine("P1", 0, "1");
    install_->Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5001) "
                   "INSERT INTO ARU_FLSD_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) "
                   "SELECT 7, 'P1', '202103', '0799', 'SXA031901111', '0005019901', i, 1, 0 FROM n");
    std::string error;
    ASSERT_EQ(Export(&error), 0) << error;
    const json zip = Read(Target(), 5010);
    ASSERT_EQ(zip.size(), 2u);
    const json &first = zip[0]["sheets"][kExempt], &second = zip[1]["sheets"][kExempt];
    EXPECT_DOUBLE_EQ(Cell(first, 5002, 8).get<double>(), 5000);
    EXPECT_EQ(Cell(first, 5003, 8), nullptr) << "rows 3 to 5002";
    EXPECT_DOUBLE_EQ(Cell(second, 3, 8).get<double>(), 5001);
    EXPECT_EQ(Cell(zip[1]["sheets"][kRelief], 3, 8), nullptr) << "not on the relief-amount sheet";
    EXPECT_DOUBLE_EQ(Cell(zip[0]["sheets"][kRelief], 3, 8).get<double>(), 1);
    EXPECT_EQ(Cell(zip[1]["sheets"][kMain], 9, 1), nullptr);
}

TEST_F(FLSDHallExport, RefusalsLeaveTheReasonAndNoZip) {
    Rows(1, "P9");
    std::string error;
    EXPECT_EQ(Export(&error), -1);
    EXPECT_EQ(error, "导出申报表失败，明细数据中查询不到对应的人员信息。") << "through the manager's error";
    EXPECT_FALSE(fs::exists(Target()));

    install_->Exec("DELETE FROM ARU_FLSD_MXB");
    const std::string path = GetGlobalSubAppInfo()->GetPath() + "Help/zy/flsddkdjbgb_template.xlsx";
    fs::rename(path, path + ".away");
    EXPECT_EQ(Export(&error), -1);
    fs::rename(path + ".away", path);
    EXPECT_EQ(error, "[" + path + "]模板文件没有找到。");
    EXPECT_FALSE(fs::exists(Target()));

    Rows(1, "P1");
    IPtr<IARU_ExportMgr> manager = Exporter();
    EXPECT_EQ(manager->ExportHallExcel((folder_ / "无此目录" / "申报表.zip").string(), "", nullptr), -1);
    EXPECT_EQ(manager->GetLastError()->GetErrorMsg().rfind("写文件失败，失败原因：", 0), 0u)
        << "a copy to the target that fails is no success";

    TARU_FLSD_ExportHallExcel exporter;
    EXPECT_EQ(exporter.ExportExcel(nullptr, Target().string(), nullptr, ""), -1);
    EXPECT_EQ(exporter.GetLastError()->GetErrorMsg(), "参数异常。");
}

}  // namespace
}  // namespace kv::test
