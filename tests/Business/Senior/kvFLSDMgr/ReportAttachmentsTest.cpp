// The attachments of the classified-income return as the generator writes
// them, read back by the simulator's checks and an XML parser: the relief
// report with its exempt lines after the relief lines, the donation and
// equity-transfer schedules only with rows, the transferee's file values of
// a natural person in the staff register, and the totals handed back.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FLSDTestEnv.h"
#include "TaxSimTaxML.h"
#include "f_ARU_FLSD_DeclareInfoImpl.h"
#include "f_ARU_FLSD_GenerateDeclareFile.h"
#include "f_ARU_ScheduleIntf.h"
#include "f_SubAppInfoIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOtherItem = "SXA031901111";
constexpr const char* kOtherNature = "0005019901";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class FLSDAttachments : public FLSDTest {
protected:
    void SetUp() override {
        FLSDTest::SetUp();
        install_->Exec("UPDATE ARU_NSRJCXXZB SET SBFS = 1, ZRRDZDAH = 'DA' || NSRID, ZRRDJXH = 'DJ' || NSRID, "
                       "NSRSBH = 'S' || NSRID");
        GetTaxNsrManager()->ReSet();
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        record_ = New<TARU_FLSD_DeclareInfo>(true);
        record_->SetSDYF("202103");
    }
    void TearDown() override {
        record_ = nullptr;
        FLSDTest::TearDown();
    }
    void Income(const char* wyid, const char* nsrid, const char* sdxm, const char* jmse, const char* mssd) {
        install_->Exec(Format("INSERT INTO ARU_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, KJYF, SDXM, SRE, SL, YNSE, JMSE, "
                              "MSSD, YBTSE) VALUES (7, '%s', '%s', '202103', '202103', '%s', 1000, 20, 200, %s, %s, 150)",
                              {wyid, nsrid, sdxm, jmse, mssd}));
    }
    void ReliefLine(const char* nsrid, const char* sdxm, int jmfs, const char* jmje) {
        install_->Exec(Format("INSERT INTO ARU_FLSD_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) "
                              "VALUES (7, '%s', '202103', '%s', '%s', '%s', %s, %d, 0)",
                              {nsrid, sdxm, kOtherItem, kOtherNature, jmje, jmfs}));
    }
    void Donation(const char* nsrid, int returnKind = kClassifiedDonations) {
        IPtr<IARU_ScheduleManager> service = ARU_ScheduleManager();
        ASSERT_TRUE(service);
        IPtr<IARU_ZYKCDJZZCItem> d = service->NewDonation();
        d->SetSDXM("0801");
        d->SetJZPZH("JZ-1");
        d->SetSZDWMC("红十字会&<基金>");
        d->SetSZDWNSRSBH("53100000500021676K");
        d->SetJZRQ("2021-03-05");
        d->SetJZJE(Money("300"));
        d->SetKCBL(1);
        d->SetKCJE(Money("300"));
        IPtr<IARU_ZYKCDJZZCSummaryItem> summary = service->NewSummaryItem();
        summary->SetNsrItem(GetTaxNsrManager()->GetNsrItemByNsrid(nsrid).get());
        summary->SetSSQ("202103");
        summary->GetItems()->Add(d.get());
        IPtr<IARU_ZYKCDJZZCSummaryItems> list = service->NewSummaryItems();
        list->Add(summary.get());
        ASSERT_EQ(service->SaveReturnSchedule(list.get(), returnKind), 0) << service->GetLastError()->GetErrorMsg();
    }
    // An equity transfer of P1's income row W9 with one transferee.
    void EquityTransfer(int transfereeType, const char* transfereeCode) {
        Income("W9", "P1", "0905", "0", "0");
        install_->Exec("INSERT INTO ARU_FLSD_GQZRFB (KJYWRID, SDYF, NSRID, GQZRWYID, GQZRGRSDSSBLX, BTZQYKJYWRBM, "
                       "BTZQYMC, BTZQYZCZB, GQZRSJ, SSZB) VALUES (7, '202103', 'P1', 'W9', 0, '91110000X', "
                       "'被投资&公司', 500000, '2021-03-05', 12.5)");
        install_->Exec(Format("INSERT INTO ARU_FLSD_GQZR_MXB (KJYWRID, SDYF, NSRID, GQZRWYID, CRF_ZRHTBH, CRF_GQZRFE, "
                              "CRF_ZRGQZQYZGFBZ, CRF_GQZRHTXYJG, CRF_SFFQDYNS, SRF_SRFLX, SRF_KJYWRBM, SRF_KJYWRMC, "
                              "SRF_YGQCRFGX, SRF_SZSF) VALUES (7, '202103', 'P1', 'W9', 'HT1', 100, 12.5, 8000, 0, %d, "
                              "'%s', '受让方', 1, '11')",
                              {transfereeType, transfereeCode}));
    }
    bool Generate() {
        IPtr<IStringList> files = GetListService()->NewStringList();
        return generator_.GenerateReportFile(record_.get(), files.get(), totals_, nullptr);
    }
    static std::string Temp(const char* file) { return GetGlobalSubAppInfo()->GetTempPath() + file; }
    std::vector<std::string> Listed() {
        std::vector<std::string> names;
        for (const std::string& p : generator_.ReportFiles()) names.push_back(fs::path(p).filename().string());
        return names;
    }
    // The attachment as the simulator checks it, then its rows.
    std::vector<pugi::xml_node> Rows(const char* file, const char* list) {
        std::string reason;
        size_t count = 0;
        EXPECT_TRUE(taxsim::CheckFlsdSchedule(file, ReadFile(Temp(file)), count, reason)) << reason;
        EXPECT_TRUE(doc_.load_file(Temp(file).c_str())) << file;
        std::vector<pugi::xml_node> rows;
        for (pugi::xml_node r = doc_.child("taxML").child(list).first_child(); r; r = r.next_sibling()) rows.push_back(r);
        return rows;
    }
    static std::string Of(pugi::xml_node n, const char* name) { return n.child(name).text().get(); }

    IPtr<IARU_DeclareInfo> record_;
    TReportFileGenerator generator_;
    std::string totals_;
    pugi::xml_document doc_;
};

// The month's donations of the comprehensive income's return are that
// return's: the classified income's schedule lists its own persons only.
TEST_F(FLSDAttachments, TheDonationScheduleListsThisReturnsDonationsNotTheComprehensiveIncomes) {
    Income("W1", "P1", "0801", "0", "0");
    Income("W2", "P2", "0801", "0", "0");
    Donation("P1", kComprehensiveDonations);
    Donation("P2");
    ASSERT_TRUE(Generate()) << generator_.GetLastError()->GetErrorMsg();
    const std::vector<pugi::xml_node> donations = Rows("TaxMLBd_A061001059.xml", "gyjzkcmxlb");
    ASSERT_EQ(donations.size(), 1u);
    EXPECT_EQ(Of(donations[0], "xm"), GetTaxNsrManager()->GetNsrItemByNsrid("P2")->GetXM());
}

TEST_F(FLSDAttachments, FourDocumentsGoIntoThePackageInTheirOrder) {
    Income("W1", "P1", "0801", "100", "0");
    Income("W2", "P2", "0801", "0", "80");
    ReliefLine("P1", "0801", 0, "100");
    ReliefLine("P2", "0801", 1, "80");
    Donation("P2");
    EquityTransfer(1, "SP2");
    ASSERT_TRUE(Generate()) << generator_.GetLastError()->GetErrorMsg();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"TaxMLBd_A061005018.xml", "TaxMLBd_A061001054.xml",
                                                  "TaxMLBd_A061001059.xml", "TaxMLBd_A061001056.xml"}));

    const std::vector<pugi::xml_node> relief = Rows("TaxMLBd_A061001054.xml", "jmsxxlb");
    ASSERT_EQ(relief.size(), 2u);
    EXPECT_EQ(Of(relief[0], "xh"), "1");
    EXPECT_EQ(Of(relief[0], "ssyhlx"), "1");
    EXPECT_EQ(Of(relief[0], "xm"), "张三");
    EXPECT_EQ(Of(relief[0], "jmsxDm"), kOtherItem);
    EXPECT_EQ(Of(relief[0], "jmse"), "100");
    EXPECT_EQ(Of(relief[1], "xh"), "2") << "the exempt lines follow";
    EXPECT_EQ(Of(relief[1], "ssyhlx"), "2");
    EXPECT_EQ(Of(relief[1], "zrrdah"), "DAP2");

    const std::vector<pugi::xml_node> donations = Rows("TaxMLBd_A061001059.xml", "gyjzkcmxlb");
    ASSERT_EQ(donations.size(), 1u);
    EXPECT_EQ(Of(donations[0], "szdwmc"), "红十字会&<基金>");
    EXPECT_EQ(Of(donations[0], "skssqq"), "2021-03-01");
    EXPECT_EQ(Of(donations[0], "skssqz"), "2021-03-31");
    EXPECT_EQ(Of(donations[0], "kcbl"), "0.3");

    const std::vector<pugi::xml_node> equity = Rows("TaxMLBd_A061001056.xml", "grgdgqzrmxlb");
    ASSERT_EQ(equity.size(), 1u);
    const pugi::xml_node e = equity[0];
    EXPECT_EQ(Of(e, "mxxh"), "1");
    EXPECT_EQ(Of(e, "gqzrgrsdssblx"), "2");
    EXPECT_EQ(Of(e, "btzqymc"), "被投资&公司");
    EXPECT_EQ(Of(e, "gqbdsj"), "2021-03-05");
    EXPECT_EQ(Of(e, "sszb"), "12.5");
    EXPECT_EQ(Of(e, "crfxm"), "张三");
    EXPECT_EQ(Of(e, "crfdah"), "DAP1");
    EXPECT_EQ(Of(e, "gqzrhtxyjg"), "8000");
    EXPECT_EQ(Of(e, "sffqdyns"), "0");
    EXPECT_EQ(Of(e, "srflx"), "1");
    EXPECT_EQ(Of(e, "srfdjxh"), "DJP2") << "the transferee found by taxpayer number";
    EXPECT_EQ(Of(e, "srfdah"), "DAP2");
    EXPECT_EQ(Of(e, "ygqcrfgx"), "01");
}

TEST_F(FLSDAttachments, AMonthWithoutSchedulesFilesAnEmptyReliefReportOnly) {
    Income("W1", "P1", "0801", "0", "0");
    ASSERT_TRUE(Generate()) << generator_.GetLastError()->GetErrorMsg();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"TaxMLBd_A061005018.xml", "TaxMLBd_A061001054.xml"}));
    EXPECT_TRUE(Rows("TaxMLBd_A061001054.xml", "jmsxxlb").empty());
    EXPECT_TRUE(fs::exists(Temp("TaxMLBd_A061001056.xml"))) << "written, but left out of the package";
    EXPECT_EQ(totals_, R"({"sre":1000.00,"ynse":200.00,"yingkjse":0.00,"ybtse":150.00})");
}

TEST_F(FLSDAttachments, ATransfereeWithoutAFileHasNoFileValues) {
    for (const auto& [type, code] : {std::pair{2, "SP2"}, std::pair{1, "NOT-IN-STAFF"}}) {
        SCOPED_TRACE(code);
        install_->Exec("DELETE FROM ARU_FLSD_MXB");
        install_->Exec("DELETE FROM ARU_FLSD_GQZRFB");
        install_->Exec("DELETE FROM ARU_FLSD_GQZR_MXB");
        EquityTransfer(type, code);
        ASSERT_TRUE(Generate()) << generator_.GetLastError()->GetErrorMsg();
        const std::vector<pugi::xml_node> equity = Rows("TaxMLBd_A061001056.xml", "grgdgqzrmxlb");
        ASSERT_EQ(equity.size(), 1u);
        EXPECT_EQ(Of(equity[0], "srfdjxh"), "");
        EXPECT_EQ(Of(equity[0], "srfdah"), "");
    }
}

TEST_F(FLSDAttachments, AScheduleThatCannotLoadStopsThePackage) {
    Income("W1", "P1", "0801", "0", "0");
    install_->Exec("DROP TABLE ARU_FLSD_GQZR_MXB");
    EXPECT_FALSE(Generate());
    EXPECT_EQ(generator_.GetLastError()->GetErrorMsg(), "执行数据库操作失败，请联系主管税务机关。");
}

}  // namespace
}  // namespace kv::test
