// The return in the tax hall's layout: the sheets of one workbook with the
// head, the rows and the totals; the main and a relief sheet going on in
// the next workbook at their limits, each main sheet with the totals of its
// own rows; the zip's name kept in the chosen folder; the refusals.
#include <gtest/gtest.h>

#include "FJMExportTestEnv.h"
#include "f_ARU_FJM_ExportExcel.h"
#include "f_ARU_FJM_GQZRFBMgr.h"
#include "f_ARU_FJM_ScheduleIntf.h"
#include "f_ARU_ScheduleIntf.h"

namespace kv::test {
namespace {

constexpr const char* kMain = "非居民个人所得税代扣代缴申报表";
constexpr const char* kReduction = "减免事项报告表（减免税额明细）";
constexpr const char* kTreaty = "减免事项报告表（税收协定部分）";
constexpr const char* kEquity = "个人股东股权转让信息表";
constexpr const char* kDonation = "捐赠扣除明细";
constexpr const char* kZipName = "宁波_测试有限公司_非居民个人所得税代扣代缴申报表_202103.zip";

class FJMHallExport : public FJMExportTest {
protected:
    int Export(std::string* error = nullptr) {
        IPtr<IARU_ExportMgr> exporter = Exporter();
        const int result = exporter->ExportHallExcel((folder_ / kZipName).string(), "", nullptr);
        if (error) *error = exporter->GetLastError()->GetErrorMsg();
        return result;
    }
    // P1's donations of the month with the deduction-ratio codes.
    void Donations(std::initializer_list<int> ratios) {
        IPtr<IARU_ScheduleManager> s = ARU_ScheduleManager();
        IPtr<IARU_ZYKCDJZZCSummaryItem> group = s->NewSummaryItem();
        group->SetNsrItem(Person("P1").get());
        group->SetSSQ("202103");
        for (int ratio : ratios) {
            IPtr<IARU_ZYKCDJZZCItem> d = s->NewDonation();
            d->SetSDXM("0402");
            d->SetJZPZH("V" + std::to_string(ratio));
            d->SetSZDWMC("红十字会");
            d->SetSZDWNSRSBH("53100000500021676K");
            d->SetJZRQ("2021-03-05");
            d->SetJZJE(Currency(500));
            d->SetKCBL(ratio);
            d->SetKCJE(Currency(150));
            d->SetFJXX("附加" + std::to_string(ratio));
            group->GetItems()->Add(d.get());
        }
        IPtr<IARU_ZYKCDJZZCSummaryItems> list = s->NewSummaryItems();
        list->Add(group.get());
        ASSERT_EQ(s->SaveReturnSchedule(list.get(), 3), 0) << s->GetLastError()->GetErrorMsg();
    }
    // The income item of equity transfers.
    static std::string EquityItem() {
        return GetCodeDictService()->GetSDXMCodeDict()->GetCodeByName("股权转让所得").Text();
    }
    void EquityHeader() {
        IPtr<IFJM_GQZRFB_Manager> store = FJM_GQZRFB_Manager();
        IPtr<TFJM_GQZRFB_Manager> impl = New<TFJM_GQZRFB_Manager>();
        IPtr<IFJM_GQZR_Item> h = impl->NewGQZRItem();
        h->SetSDYF("202103");
        h->SetGQZRWYID("F" + EquityItem() + "P21");
        h->SetNSRID("P2");
        h->SetNsrItem(Person("P2").get());
        h->SetGQZRGRSDSSBLX(0);
        h->SetBTZQYKJYWRBM("91330200MA2CD5678Y");
        h->SetBTZQYMC("被投资企业");
        h->SetBTZQYZCZB(Currency(1000000));
        h->SetGQZRSJ(EncodeDate(2021, 3, 5));
        IPtr<IFJM_GQZR_MXItem> r = impl->NewMXItem();
        r->SetCRF_ZRHTBH("HT-1");
        r->SetCRF_GQZRFE(Currency(100));
        r->SetCRF_ZRGQZQYZGFBZ(Currency::FromDouble(12.3456));
        r->SetSRF_SRFLX(1);
        r->SetSRF_KJYWRBM("S1");
        r->SetSRF_KJYWRMC("受让方");
        r->SetSRF_YGQCRFGX(1);
        h->GetMXItems()->Add(r.get());
        ASSERT_EQ(impl->SaveObject(h.get(), false), 0) << impl->GetLastError()->GetErrorMsg();
        ASSERT_TRUE(store->Init("", nullptr)) << store->GetLastError()->GetErrorMsg();
    }
};

// One workbook with every sheet: the head, a labour and a dividend row with
// their texts, the totals, a relief line, a treaty record, an equity row
// with its ratio at four decimals and donations of each ratio code.
TEST_F(FJMHallExport, OneWorkbookHoldsEverySheetWithItsRows) {
    LabourRows(1);
    install_->Exec("UPDATE ARU_FJM_LDSDB SET JMSE = 60, XDSL = -1, LJXQSR = 50, ZYCB = 5, QT = 1");
    OtherRows(1, "0701");
    install_->Exec("UPDATE ARU_FJM_FLDSDB SET JJBL = 50, XDSL = 10, XDJM = 8");
    OtherRows(1, EquityItem());
    install_->Exec("INSERT INTO ARU_FJM_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) VALUES "
                   "(7, 'P1', '202103', '0402', 'SXA031900042', '0005012710', 60, 0, 1)");
    install_->Exec("INSERT INTO ARU_FJM_SSXDSXB (KJYWRID, NSRID, SDYF, SDXM, FLDBID, XDNRDM, SSXDDM, SSXDTK, DZYX, "
                   "SFQDZM) VALUES (7, 'P2', '202103', '0701', 'F0701P21', '10', 'T1', '第十条', 'a@b.c', '1')");
    ASSERT_EQ(ARU_FJM_JMXXManager()->Init("202103", "FORCEUPDATE"), 0);
    EquityHeader();
    Donations({1, 2, 3});

    std::string error;
    ASSERT_EQ(Export(&error), 0) << error;
    const json zip = Read(folder_ / kZipName);
    ASSERT_EQ(zip.size(), 1u);
    EXPECT_EQ(zip[0]["name"], "非居民个人所得税代扣代缴申报表.xlsx") << "named as the return, not as the blank template";
    EXPECT_EQ(zip[0]["sheetnames"], json::array({kMain, kReduction, "减免事项报告表（免税收入明细）", kTreaty, kEquity, kDonation}));
    const json& main = zip[0]["sheets"][kMain];
    EXPECT_EQ(Cell(main, 2, 3), "91330200MA2AXYZ12K");
    EXPECT_EQ(Cell(main, 2, 5), "宁波/测试有限公司");
    EXPECT_EQ(Cell(main, 2, 8), "2021-03-01");
    EXPECT_EQ(Cell(main, 2, 11), "2021-03-31");
    EXPECT_EQ(Cell(main, 3, 3), "否");
    // The labour row: the income already counted in the income, the other
    // costs in the other deductions, no dividend share, no reduced rate.
    EXPECT_EQ(Cell(main, 9, 1), "John Smith");
    EXPECT_EQ(Cell(main, 9, 4), "840|美利坚合众国");
    EXPECT_EQ(Cell(main, 9, 6), 1050);
    EXPECT_EQ(Cell(main, 9, 7), 200);
    EXPECT_EQ(Cell(main, 9, 11), 6);
    EXPECT_EQ(Cell(main, 9, 14), nullptr);
    EXPECT_EQ(Cell(main, 9, 17), "0.2(0.00)");
    EXPECT_EQ(Cell(main, 9, 20), nullptr);
    EXPECT_EQ(Cell(main, 9, 21), 60);
    EXPECT_EQ(Cell(main, 9, 24), "备注");
    // The dividend row: its share as a fraction, the rate and its quick
    // deduction as on the labour row, the treaty rate naming the item.
    EXPECT_EQ(Cell(main, 10, 1), "Anna Berg");
    EXPECT_EQ(Cell(main, 10, 7), 0);
    EXPECT_EQ(Cell(main, 10, 14), 0.5);
    const std::string item = Cell(main, 10, 5).get<std::string>();
    EXPECT_EQ(Cell(main, 10, 17), "0.2(0.00)");
    EXPECT_EQ(Cell(main, 10, 20), "0.1(" + item + ")");
    EXPECT_EQ(Cell(main, 10, 21), 8);
    EXPECT_EQ(Cell(main, 8, 6), 2050) << "the totals row";
    EXPECT_EQ(Cell(main, 8, 9), 200);
    EXPECT_EQ(Cell(main, 8, 21), 68);
    EXPECT_EQ(Cell(main, 12, 1), nullptr);

    const json& relief = zip[0]["sheets"][kReduction];
    EXPECT_EQ(Cell(relief, 4, 1), "John Smith");
    EXPECT_EQ(Cell(relief, 4, 6).get<std::string>().rfind("__SXA031900783__", 0), 0u)
        << "stored under the disabled persons' former code, written under its own";
    EXPECT_EQ(Cell(relief, 4, 8), 60);
    const json& treaty = zip[0]["sheets"][kTreaty];
    EXPECT_EQ(Cell(treaty, 4, 1), "Anna Berg");
    EXPECT_EQ(Cell(treaty, 4, 5), "a@b.c");
    EXPECT_EQ(Cell(treaty, 4, 10).get<std::string>().rfind("__752__", 0), 0u);
    EXPECT_EQ(Cell(treaty, 4, 20), 8);
    const json& equity = zip[0]["sheets"][kEquity];
    EXPECT_EQ(Cell(equity, 5, 1), "扣缴义务人申报");
    EXPECT_EQ(Cell(equity, 5, 2), "HT-1");
    EXPECT_EQ(Cell(equity, 5, 6).get<std::string>().substr(0, 10), "2021-03-05");
    EXPECT_EQ(Cell(equity, 5, 19), 12.3456);
    EXPECT_EQ(equity["formats"]["5"], "0.0000");
    EXPECT_EQ(Cell(equity, 5, 26), "自然人");
    EXPECT_EQ(Cell(equity, 5, 30), "__01__直系亲属__");
    const json& donation = zip[0]["sheets"][kDonation];
    EXPECT_EQ(Cell(donation, 4, 6), "附加1");
    EXPECT_EQ(Cell(donation, 4, 12), "0.3");
    EXPECT_EQ(Cell(donation, 5, 12), "1");
    EXPECT_EQ(Cell(donation, 6, 9), "V3");
    EXPECT_EQ(Cell(donation, 6, 12), nullptr) << "ratio code 3 leaves the template's cell";
    EXPECT_EQ(Cell(donation, 6, 11), "500.00");
}

// 5001 labour rows and 5000 relief lines: the main sheet's last row in the
// first workbook is 5008, the 5001st goes to row 9 of the second workbook,
// whose totals are its own row's; the relief sheet's 5000th line goes to
// row 4 of that sheet in the second workbook.
TEST_F(FJMHallExport, FullSheetsGoOnInTheNextWorkbook) {
    LabourRows(5001);
    install_->Exec("UPDATE ARU_FJM_LDSDB SET JMSE = 1 WHERE WYID = 'L0402P11'");
    install_->Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                   "INSERT INTO ARU_FJM_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) "
                   "SELECT 7, 'P1', '202103', '0402', 'M' || i, 'N' || i, i, 0, 1 FROM n");
    ASSERT_EQ(ARU_FJM_JMXXManager()->Init("202103", "FORCEUPDATE"), 0);
    std::string error;
    ASSERT_EQ(Export(&error), 0) << error;
    const json zip = Read(folder_ / kZipName);
    ASSERT_EQ(zip.size(), 2u);
    EXPECT_EQ(zip[0]["name"], "非居民个人所得税代扣代缴申报表.xlsx");
    EXPECT_EQ(zip[1]["name"], "非居民个人所得税代扣代缴申报表1.xlsx");
    const json& first = zip[0]["sheets"][kMain];
    EXPECT_EQ(Cell(first, 5008, 1), "John Smith");
    EXPECT_EQ(Cell(first, 5009, 1), nullptr);
    EXPECT_EQ(Cell(first, 8, 6), 5000000) << "the first workbook's own rows";
    const json& second = zip[1]["sheets"][kMain];
    EXPECT_EQ(Cell(second, 2, 5), "宁波/测试有限公司") << "the next workbook has its head";
    EXPECT_EQ(Cell(second, 9, 1), "John Smith");
    EXPECT_EQ(Cell(second, 10, 1), nullptr);
    EXPECT_EQ(Cell(second, 8, 6), 1000);
    EXPECT_EQ(Cell(second, 8, 19), 160);
    EXPECT_EQ(Cell(zip[0]["sheets"][kReduction], 5002, 8), 4999);
    EXPECT_EQ(Cell(zip[0]["sheets"][kReduction], 5003, 8), nullptr);
    EXPECT_EQ(Cell(zip[1]["sheets"][kReduction], 4, 8), 5000);
    EXPECT_EQ(Cell(zip[1]["sheets"][kReduction], 5, 8), nullptr);
}

TEST_F(FJMHallExport, RefusalsLeaveNoZip) {
    LabourRows(1);
    install_->Exec("UPDATE ARU_FJM_LDSDB SET SL = 0");
    std::string error;
    EXPECT_EQ(Export(&error), -1);
    EXPECT_EQ(error, "系统检测到您本次申报数据中存在税率非法的异常数据。");
    EXPECT_FALSE(fs::exists(folder_ / kZipName));

    install_->Exec("UPDATE ARU_FJM_LDSDB SET SL = 20, NSRID = 'P9'");
    EXPECT_EQ(Export(&error), -1);
    EXPECT_EQ(error, "导出申报表失败，明细数据中查询不到对应的人员信息。");

    install_->Exec("UPDATE ARU_FJM_LDSDB SET NSRID = 'P1'");
    const std::string templ = install_->AppFolder() + "Help/zy/fjmdkdjsbb_template.xlsx";
    fs::rename(templ, templ + ".away");
    EXPECT_EQ(Export(&error), -1);
    EXPECT_EQ(error, "[" + templ + "]模板文件没有找到。");
    fs::rename(templ + ".away", templ);
    EXPECT_FALSE(fs::exists(folder_ / kZipName));

    TARU_FJM_ExportHallExcel exporter;
    EXPECT_EQ(exporter.ExportExcel(nullptr, (folder_ / kZipName).string(), nullptr, ""), -1);
    EXPECT_EQ(exporter.GetLastError()->GetErrorMsg(), "参数异常。");
}

}  // namespace
}  // namespace kv::test
