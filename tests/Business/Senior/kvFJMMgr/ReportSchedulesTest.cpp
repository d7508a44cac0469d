// The schedules of the non-resident return as the generator writes them and
// the peer reads them: relief items of both methods, tax-treaty relief with
// its country and article rules, the equity transfer with its transferee,
// donations of this return only, schedules without rows left out of the
// package, and faults the peer refuses.
#include <cstdlib>
#include <filesystem>

#include "FJMDeclareTestEnv.h"
#include "TaxSimPackage.h"
#include "TaxSimTaxML.h"
#include "f_ARU_FJM_GQZRFBMgr.h"
#include "f_ARU_FJM_GenerateDeclareFile.h"
#include "f_ARU_ScheduleIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRelief = "TaxMLBd_A061001054.xml";
constexpr const char* kTreaty = "TaxMLBd_A061001055.xml";
constexpr const char* kDonation = "TaxMLBd_A061001059.xml";
constexpr const char* kEquity = "TaxMLBd_A061001056.xml";

class FJMSchedules : public FJMFilingTest {
protected:
    void StoredLine(const char* nsrid, const char* sdxm, const char* jmje, int jmfs) {
        install_->Exec(std::string("INSERT INTO ARU_FJM_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, "
                                   "SJLY) VALUES (7, '") +
                       nsrid + "', '202103', '" + sdxm + "', 'SXA031900042', '0005012710', " + jmje + ", " +
                       std::to_string(jmfs) + ", 1)");
    }
    // The treaty details of the non-labour income row wyid.
    void Treaty(const char* nsrid, const char* sdxm, const char* wyid, const char* jmgDq, const char* zcbh) {
        install_->Exec(FormatSQL("INSERT INTO ARU_FJM_SSXDSXB (KJYWRID, NSRID, SDYF, SDXM, FLDBID, XDNRDM, SSXDDM, "
                                 "SSXDTK, JMG_DQ, ZCBH, JMG_MC, SM) VALUES (7, %q, '202103', %q, %q, '10', 'T1', "
                                 "'第十条', %q, %q, 'Berg & Co', '说明<1>')",
                                 {std::string(nsrid), std::string(sdxm), std::string(wyid), std::string(jmgDq),
                                  std::string(zcbh)}));
    }
    // Donations of person P1 in the month, kept for the return kind.
    void Donations(int kind, std::initializer_list<const char*> vouchers) {
        IPtr<IARU_ScheduleManager> s = ARU_ScheduleManager();
        IPtr<IARU_ZYKCDJZZCSummaryItem> group = s->NewSummaryItem();
        group->SetNsrItem(GetTaxNsrManager()->GetNsrItemByNsrid("P1").get());
        group->SetSSQ("202103");
        for (const char* v : vouchers) {
            IPtr<IARU_ZYKCDJZZCItem> d = s->NewDonation();
            d->SetSDXM("0402");
            d->SetJZPZH(v);
            d->SetSZDWMC("红十字会");
            d->SetSZDWNSRSBH("53100000500021676K");
            d->SetJZRQ("2021-03-05");
            d->SetJZJE(Currency(500));
            d->SetKCBL(1);
            d->SetKCJE(Currency(300));
            d->SetBZ("A&B");
            group->GetItems()->Add(d.get());
        }
        IPtr<IARU_ZYKCDJZZCSummaryItems> list = s->NewSummaryItems();
        list->Add(group.get());
        ASSERT_EQ(s->SaveReturnSchedule(list.get(), kind), 0) << s->GetLastError()->GetErrorMsg();
    }
    // A month with every schedule: relief lines of both methods, two treaty
    // records and a donation.
    void FullMonth() {
        AddRow({.Nsrid = "P1", .Sdxm = "0402", .Jmse = "60"});
        AddRow({.Labour = false, .Nsrid = "P2", .Sdxm = "0600", .Sre = "500", .Ynse = "100", .Ybtse = "60",
                .Xdjm = "40"});
        AddRow({.Labour = false, .Nsrid = "P1", .Sdxm = "0600", .Sre = "300", .Ynse = "60", .Ybtse = "50",
                .Xdjm = "10"});
        install_->Exec("UPDATE ARU_FJM_LDSDB SET MSSD = 200 WHERE WYID = 'W1'");
        StoredLine("P1", "0402", "60", 0);
        StoredLine("P1", "0402", "200", 1);
        Treaty("P2", "0600", "W2", "", "第四条");
        Treaty("P1", "0600", "W3", "392", "第五条");
        Donations(3, {"V1", "V2"});
        Donations(1, {"YKYJ"});
    }
    bool Generate(TReportFileGenerator& g) {
        IPtr<IStringList> files = GetListService()->NewStringList();
        return g.GenerateReportFile(Supports<IFJMDeclareInfo>(Record()).get(), files.get(), nullptr);
    }
    static std::vector<std::string> Names(const TReportFileGenerator& g) {
        std::vector<std::string> names;
        for (const std::string& p : g.ReportFiles()) names.push_back(fs::path(p).filename().string());
        return names;
    }
    // The schedule as the peer reads it; its rows, or null when refused.
    static json Read(const std::string& path) {
        EXPECT_EQ(std::system(("xmllint --noout '" + path + "' 2>/dev/null").c_str()), 0) << path;
        const std::string name = fs::path(path).filename().string(), xml = LoadStringFromFile(path);
        size_t rows = 0;
        std::string reason;
        EXPECT_TRUE(taxsim::CheckFjmSchedule(name, xml, rows, reason)) << reason;
        return taxsim::FjmScheduleJson(name, xml)["rows"];
    }
    std::string Temp(const char* name) { return hub_->GetSubAppInfo()->GetTempPath() + name; }
};

TEST_F(FJMSchedules, EveryScheduleWithRowsIsPackedAndReadByXmllintAndThePeer) {
    FullMonth();
    TReportFileGenerator g;
    ASSERT_TRUE(Generate(g)) << g.GetLastError()->GetErrorMsg();
    EXPECT_EQ(Names(g), (std::vector<std::string>{kFJMMainDocument, kRelief, kTreaty, kDonation}));

    const json relief = Read(Temp(kRelief));
    ASSERT_EQ(relief.size(), 2u);
    EXPECT_EQ(relief[0]["ssyhlx"], "1");
    EXPECT_EQ(relief[0]["jmse"], "60");
    EXPECT_EQ(relief[0]["xm"], "John Smith");
    EXPECT_EQ(relief[0]["jmsxDm"], "SXA031900783") << "stored under the former code, filed under its own";
    EXPECT_EQ(relief[1]["ssyhlx"], "2") << "exempt income after the reductions";
    EXPECT_EQ(relief[1]["xh"], "2");
    EXPECT_EQ(relief[1]["jmse"], "200");

    json treaty = Read(Temp(kTreaty));
    ASSERT_EQ(treaty.size(), 2u);
    if (treaty[0]["xm"] != "Anna Berg") std::swap(treaty[0], treaty[1]);
    EXPECT_EQ(treaty[0]["xm"], "Anna Berg");
    EXPECT_EQ(treaty[0]["sdxmdm"], "0600");
    EXPECT_EQ(treaty[0]["gjhdqszdm"], "752") << "no country of residence: the person's nationality";
    EXPECT_EQ(treaty[0]["fjmnszcyj"], "3");
    EXPECT_EQ(treaty[0]["jmse"], "40");
    EXPECT_EQ(treaty[0]["xsxddysdje"], "500");
    EXPECT_EQ(treaty[0]["zzgdnsrsbh"], "S2");
    EXPECT_EQ(treaty[0]["zjmgdqmc"], "Berg & Co");
    EXPECT_EQ(treaty[0]["qsm"], "说明<1>");
    EXPECT_EQ(treaty[0]["sdlxDm"], "10");
    EXPECT_EQ(treaty[1]["gjhdqszdm"], "392");
    EXPECT_EQ(treaty[1]["fjmnszcyj"], "") << "an article outside the five texts";

    const json donations = Read(Temp(kDonation));
    ASSERT_EQ(donations.size(), 2u) << "the comprehensive income's donations stay apart";
    EXPECT_EQ(donations[0]["jzpzh"], "V1");
    EXPECT_EQ(donations[0]["skssqq"], "2021-03-01");
    EXPECT_EQ(donations[0]["skssqz"], "2021-03-31");
    EXPECT_EQ(donations[0]["kcbl"], "0.3");
    EXPECT_EQ(donations[0]["bz"], "A&B");
    EXPECT_EQ(donations[1]["mxxh"], "2");
}

TEST_F(FJMSchedules, AMonthWithoutReliefOrDonationsPacksTheMainDocumentAlone) {
    AddRow({});
    Donations(1, {"YKYJ"});
    TReportFileGenerator g;
    ASSERT_TRUE(Generate(g)) << g.GetLastError()->GetErrorMsg();
    EXPECT_EQ(Names(g), (std::vector<std::string>{kFJMMainDocument}));
    EXPECT_TRUE(fs::exists(Temp(kRelief))) << "written, with an empty list";
    EXPECT_EQ(std::system(("xmllint --noout '" + Temp(kRelief) + "' 2>/dev/null").c_str()), 0);
}

TEST_F(FJMSchedules, TheFiledPackageHoldsTheSchedulesTheOfficeReadsBack) {
    FullMonth();
    IPtr<IARU_DeclareInfo> r = Record();
    ASSERT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
    const std::vector<json> filings = Bodies("ND002");
    ASSERT_EQ(filings.size(), 1u);
    std::string zip, error;
    ASSERT_TRUE(taxsim::Base64Decode(filings[0]["ywbw"].get<std::string>(), zip));
    std::map<std::string, std::string> files;
    ASSERT_TRUE(taxsim::UnzipPackage(zip, files, error)) << error;
    EXPECT_EQ(files.size(), 4u);

    const json filed = FiledReturn();
    ASSERT_FALSE(filed.is_null());
    EXPECT_EQ(filed["state"], "accepted") << filed["reason"];
    EXPECT_EQ(filed["schedules"][kRelief]["rows"].size(), 2u);
    EXPECT_EQ(filed["schedules"][kTreaty]["rows"].size(), 2u);
    EXPECT_EQ(filed["schedules"][kDonation]["rows"][0]["szdwmc"], "红十字会");
}

// The equity transfer of person P1's income row W1: a natural person
// (taxpayer code in another letter case than P2's) and an organisation
// carrying P2's code.
TEST_F(FJMSchedules, TheEquityTransferRowsCarryTheTransferorAndTheTransferee) {
    AddRow({.Labour = false, .Nsrid = "P1", .Sdxm = "0905", .Sre = "900", .Ynse = "180", .Ybtse = "180"});
    IPtr<TFJM_GQZRFB_Manager> store = New<TFJM_GQZRFB_Manager>();
    IPtr<IFJM_GQZR_Item> h = store->NewGQZRItem();
    h->SetSDYF("202103");
    h->SetGQZRWYID("W1");
    h->SetNSRID("P1");
    h->SetGQZRGRSDSSBLX(1);
    h->SetBTZQYKJYWRBM("91330200MA2CD5678Y");
    h->SetBTZQYMC("A&B 企业");
    h->SetBTZQYZCZB(Currency(1000000));
    h->SetGQZRSJ(EncodeDate(2021, 3, 5));
    const auto row = [&](int kind, const char* code, int relation) {
        IPtr<IFJM_GQZR_MXItem> r = store->NewMXItem();
        r->SetCRF_ZRHTBH("HT-" + std::to_string(kind));
        r->SetCRF_GQZRFE(Currency(100));
        r->SetCRF_ZRGQZQYZGFBZ(Currency::FromDouble(12.3456));
        r->SetSRF_SRFLX(kind);
        r->SetSRF_KJYWRBM(code);
        r->SetSRF_KJYWRMC("受让方");
        r->SetSRF_YGQCRFGX(relation);
        r->SetSRF_SZSF("330000");
        h->GetMXItems()->Add(r.get());
    };
    row(1, "s2", 1);
    row(2, "S2", 12);
    ASSERT_EQ(store->SaveObject(h.get(), false), 0) << store->GetLastError()->GetErrorMsg();

    IPtr<IARU_DeclareInfo> r = Record();
    ASSERT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
    const json filed = FiledReturn();
    ASSERT_FALSE(filed.is_null());
    EXPECT_EQ(filed["state"], "accepted") << filed["reason"];
    const json rows = filed["schedules"][kEquity]["rows"];
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["mxxh"], "1");
    EXPECT_EQ(rows[0]["gqzrgrsdssblx"], "3") << "the invested enterprise declares";
    EXPECT_EQ(rows[0]["btzqymc"], "A&B 企业");
    EXPECT_EQ(rows[0]["gqbdsj"], "2021-03-05");
    EXPECT_EQ(rows[0]["btzqyzczbtze"], "1000000");
    EXPECT_EQ(rows[0]["crfxm"], "John Smith");
    EXPECT_EQ(rows[0]["crfgjhdqdm"], "840");
    EXPECT_EQ(rows[0]["crfdah"], "A1");
    EXPECT_EQ(rows[0]["zrgqzqyzgfbz"], "12.3456");
    EXPECT_EQ(rows[0]["srflx"], "1");
    EXPECT_EQ(rows[0]["srfdjxh"], "D2") << "the transferee found by taxpayer code, letter case ignored";
    EXPECT_EQ(rows[0]["srfdah"], "A2");
    EXPECT_EQ(rows[0]["ygqcrfgx"], "01");
    EXPECT_EQ(rows[1]["srfdjxh"], "") << "an organisation has no person's registration";
    EXPECT_EQ(rows[1]["srfdah"], "");
    EXPECT_EQ(rows[1]["ygqcrfgx"], "12");
    EXPECT_EQ(rows[1]["sffqdyns"], "0");

    // The peer's own rules on the schedule's rows.
    std::string zip, error;
    ASSERT_TRUE(taxsim::Base64Decode(Bodies("ND002").at(0)["ywbw"].get<std::string>(), zip));
    std::map<std::string, std::string> files;
    ASSERT_TRUE(taxsim::UnzipPackage(zip, files, error)) << error;
    const std::string xml = files.at(kEquity);
    const auto refused = [&](const std::string& from, const std::string& to) {
        std::string changed = xml, reason;
        changed.replace(changed.find(from), from.size(), to);
        size_t count = 0;
        EXPECT_FALSE(taxsim::CheckFjmSchedule(kEquity, changed, count, reason)) << from;
        return reason;
    };
    EXPECT_NE(refused("<ygqcrfgx>01</ygqcrfgx>", "<ygqcrfgx>1</ygqcrfgx>").find("应为两位代码"), std::string::npos);
    EXPECT_NE(refused("<sffqdyns>0</sffqdyns>", "<sffqdyns>1</sffqdyns>").find("备案编号不能为空"), std::string::npos);
    EXPECT_NE(refused("<gqzrgrsdssblx>3</gqzrgrsdssblx>", "<gqzrgrsdssblx>0</gqzrgrsdssblx>").find("gqzrgrsdssblx"),
              std::string::npos);
}

// What the peer refuses in a schedule, each fault its own text.
TEST_F(FJMSchedules, ThePeerRefusesASchedulesFaultsElementByElement) {
    FullMonth();
    TReportFileGenerator g;
    ASSERT_TRUE(Generate(g)) << g.GetLastError()->GetErrorMsg();
    const std::string treaty = LoadStringFromFile(Temp(kTreaty)), relief = LoadStringFromFile(Temp(kRelief));
    const auto replaced = [](std::string xml, const std::string& from, const std::string& to) {
        const size_t at = xml.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? xml : xml.replace(at, from.size(), to);
    };
    struct TCase {
        const char* Name;
        std::string Xml;
        const char* Fault;
    };
    const TCase cases[] = {
        {kTreaty, replaced(treaty, "<fjmnszcyj>3</fjmnszcyj>", "<fjmnszcyj>7</fjmnszcyj>"), "fjmnszcyj【7】"},
        {kTreaty, replaced(treaty, "<qsm>", "<extra/><qsm>"), "第38个元素应为qsm，实际为extra"},
        {kRelief, replaced(relief, "<xh>2</xh>", "<xh>3</xh>"), "xh"},
        {kRelief, replaced(relief, "<jmse>60</jmse>", "<jmse>abc</jmse>"), "jmse【abc】"},
        {kRelief, replaced(relief, "jmssxbgbYwbw", "ssxdbgbYwbw"), ""},
        {"TaxMLBd_A061001057.xml", relief, "不认识的文件"},
    };
    for (const TCase& c : cases) {
        size_t rows = 0;
        std::string reason;
        EXPECT_FALSE(taxsim::CheckFjmSchedule(c.Name, c.Xml, rows, reason)) << c.Fault;
        EXPECT_NE(reason.find(c.Fault), std::string::npos) << c.Fault << ": " << reason;
    }
    // An empty list does not belong in the package.
    size_t rows = 0;
    std::string reason;
    std::string empty = relief.substr(0, relief.find("<jmssxMx>")) + "</jmsxxlb></taxML>";
    EXPECT_FALSE(taxsim::CheckFjmSchedule(kRelief, empty, rows, reason));
    EXPECT_NE(reason.find("没有明细行"), std::string::npos) << reason;
}

}  // namespace
}  // namespace kv::test
