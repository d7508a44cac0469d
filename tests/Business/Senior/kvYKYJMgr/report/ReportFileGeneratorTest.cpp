// The TaxML report generator over a scratch installation: the main form as
// the tax authority's simulator reads it, escaping, rates, totals and the
// schedules.
#include "ReportTestEnv.h"
#include "TaxSimTaxML.h"

namespace kv::test {
namespace {

class YKYJReportFile : public ReportTestBase {
protected:
    void Wage(const std::string& id, const std::string& sre, const std::string& sl = "3", const std::string& ynse = "90") {
        install_->Exec(Format("INSERT INTO ARU_YKYJ_GZXJFCB (KJYWRID, SDYF, NSRID, SDXM, SRE, MSSR, JCFY, YNSSDE, SL, "
                              "YNSE, YINGKJSE, YKJSE, YBTSE) VALUES (7, '202103', '%s', '0101', %s, 0, 15000, 3000, %s, "
                              "%s, %s, 0, %s)",
                              {id, sre, sl, ynse, ynse, ynse}));
        install_->Exec(Format("INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SRE, JCFY, "
                              "BQZXKCHJ, WYID) VALUES (7, '%s', '2021-03-01', '2021-03-31', '202103', '0101', '202103', "
                              "%s, 5000, 12.5, '%s')",
                              {id, sre, id}));
    }
    void Bonus(const std::string& id) {
        install_->Exec(Format("INSERT INTO ARU_YKYJ_QNJMXJSB (KJYWRID, SDYF, NSRID, SDXM, YNSSDE, SL, YNSE, YINGKJSE, "
                              "YBTSE) VALUES (7, '202103', '%s', '0103', 20000, 10, 1790, 1790, 1790)",
                              {id}));
        install_->Exec(Format("INSERT INTO ARU_YKYJ_QNJMXB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SRE, YKJSE) "
                              "VALUES (7, '%s', '2021-03-01', '2021-03-31', '202103', '0103', '202103', 20000, 0)",
                              {id}));
    }

    std::string SimulatorCheck(const std::string& xml) {
        taxsim::TFilingKeys keys{"10011100000000000007", "91110000000000007X", "0", "", "2021-03-01", "2021-03-31"};
        taxsim::TMainFormFacts facts;
        std::string reason;
        return taxsim::CheckMainForm(xml, keys, facts, reason) ? std::string() : reason;
    }
};

TEST_F(YKYJReportFile, MainFormOfWagesAndABonusPassesTheSimulator) {
    Wage("P1", "8000");
    Wage("P2", "9000.1234");
    Wage("P3", "10000");
    Bonus("P1");
    ASSERT_TRUE(Generate()) << generator_.GetLastError()->GetErrorMsg();
    const std::string xml = ReadFile(MainFormPath());
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<taxML ", 0), 0u);
    EXPECT_EQ(SimulatorCheck(xml), "");

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    const pugi::xml_node root = doc.child("taxML");
    EXPECT_STREQ(root.attribute("xsi:type").value(), "zhsdykyjbgbYwbw");
    EXPECT_STREQ(root.attribute("xmlns").value(), "http://www.chinatax.gov.cn/dataspec/");
    const pugi::xml_node head = root.child("head");
    EXPECT_STREQ(head.child_value("kjywrlx"), "2");
    EXPECT_STREQ(head.child_value("slrDm"), "99999999999");
    EXPECT_STREQ(head.child_value("jbrxm"), "未实名");
    EXPECT_STREQ(head.child_value("kjywrmc"), "测试&公司<一>");
    std::vector<std::string> xh, rates;
    for (pugi::xml_node r : root.child("body").child("zhsdykyjbgbLjMxLb").children()) {
        xh.push_back(r.child_value("xh"));
        rates.push_back(r.child_value("sl1"));
    }
    EXPECT_EQ(xh, (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(rates, (std::vector<std::string>{"0.03", "0.03", "0.03", "0.1"}));
    const pugi::xml_node totals = root.child("body").child("zhsdykyjbgbLjMxHj");
    EXPECT_STREQ(totals.child_value("hjBqsre"), "47000.12");
    EXPECT_STREQ(totals.child_value("hjBqzxkcHj"), "37.50");
    // Without reductions, insurance or donations the package holds the main form only.
    ASSERT_EQ(generator_.ReportFiles().size(), 1u);
    EXPECT_EQ(generator_.ReportFiles()[0], MainFormPath());
    EXPECT_EQ(generator_.DetailRowCount(), 4);
}

TEST_F(YKYJReportFile, AZeroRateStopsTheForm) {
    Wage("P1", "8000", "0");
    EXPECT_FALSE(Generate());
    EXPECT_EQ(generator_.GetLastError()->GetErrorCode(), 1);
    EXPECT_EQ(generator_.GetLastError()->GetErrorMsg(),
              "系统检测到您本次申报数据中存在税率非法的异常数据，无法完成申报。请联系主管税务机关处理。");
    EXPECT_TRUE(generator_.ReportFiles().empty());
}

TEST_F(YKYJReportFile, AMonthWithoutRowsHas44ZeroTotals) {
    ASSERT_TRUE(Generate()) << generator_.GetLastError()->GetErrorMsg();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(MainFormPath().c_str()));
    const pugi::xml_node totals = doc.child("taxML").child("body").child("zhsdykyjbgbLjMxHj");
    int count = 0;
    for (pugi::xml_node t : totals.children()) {
        ++count;
        EXPECT_STREQ(t.child_value(), "0.00") << t.name();
    }
    EXPECT_EQ(count, 44);
    EXPECT_TRUE(doc.child("taxML").child("body").child("zhsdykyjbgbLjMxLb").first_child().empty());
}

TEST_F(YKYJReportFile, NamesWithMarkupAndCharactersOutsideGbkRoundTrip) {
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    staff->GetNsrItem(staff->IndexOfNSRID("P1"))->SetXM("A&B<C>\"'");
    staff->GetNsrItem(staff->IndexOfNSRID("P2"))->SetXM("王𠀀䶮");
    Wage("P1", "8000");
    Wage("P2", "8000");
    ASSERT_TRUE(Generate()) << generator_.GetLastError()->GetErrorMsg();
    const std::string xml = ReadFile(MainFormPath());
    EXPECT_EQ(xml.find("&amp;amp;"), std::string::npos);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    std::vector<std::string> names;
    for (pugi::xml_node r : doc.child("taxML").child("body").child("zhsdykyjbgbLjMxLb").children())
        names.push_back(r.child_value("nsrxm"));
    EXPECT_EQ(names, (std::vector<std::string>{"A&B<C>\"'", "王𠀀䶮"}));
    EXPECT_EQ(SimulatorCheck(xml), "");
}

TEST_F(YKYJReportFile, TheTaxMLTextEscapesOnce) {
    EXPECT_EQ(GetBaseFuncs()->TaxMLText("a&b<c>\"d'"), "a&amp;b&lt;c&gt;&quot;d&apos;");
    EXPECT_EQ(GetBaseFuncs()->TaxMLText("税&amp;"), "税&amp;amp;");
}

TEST_F(YKYJReportFile, FilledSchedulesCarryTheirRowsAndEmptyOnesStayOut) {
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    IPtr<INsrItem> p1 = staff->GetNsrItem(staff->IndexOfNSRID("P1"));
    TFakeReductions* reductions = reductions_.get();
    IPtr<TARU_YKYJ_JMSummary> s = New<TARU_YKYJ_JMSummary>();
    s->SetNsrItem(p1.get());
    for (const char* amount : {"12.50", "100"}) {
        IPtr<TARU_YKYJ_JMItem> item = New<TARU_YKYJ_JMItem>();
        item->SetSDXM("0101");
        item->SetJMSX("SXA031900039");
        item->SetJMXZ("0005012710");
        Currency c;
        Currency::TryParse(amount, c);
        item->SetJMJE(c);
        s->GetJMItems()->Add(item.get());
    }
    reductions->JM->Add(static_cast<IARU_YKYJ_JMSummary*>(s.get()));
    TFakePension* pension = pension_.get();
    IPtr<TARU_YKYJ_SYYLBXSummaryItem> ps = New<TARU_YKYJ_SYYLBXSummaryItem>();
    ps->SetNsr(p1.get());
    IPtr<TARU_YKYJ_SYYLBXItem> pi = New<TARU_YKYJ_SYYLBXItem>();
    pi->SetSYYLZHBH("ZH001");
    pi->SetSBKCYF_Q("202101");
    pi->SetSBKCYF_Z("202112");
    pi->SetBSJYM("JYM1");
    pi->SetNDBF(Currency(12000));
    pi->SetYDBF(Currency(1000));
    pi->SetBQKCJE(Currency::FromRaw(10000 * 1000 + 5000));
    ps->GetItems()->Add(pi.get());
    pension->List->Add(ps.get());
    Wage("P1", "8000");
    ASSERT_TRUE(Generate()) << generator_.GetLastError()->GetErrorMsg();
    const std::string temp = GetGlobalSubAppInfo()->GetTempPath();
    ASSERT_EQ(generator_.ReportFiles().size(), 3u);
    EXPECT_EQ(generator_.ReportFiles()[1], temp + "TaxMLBd_A061001054.xml");
    EXPECT_EQ(generator_.ReportFiles()[2], temp + "TaxMLBd_A061001051.xml");
    // No health insurance summary: no file at all.
    EXPECT_FALSE(std::filesystem::exists(temp + "TaxMLBd_BDA0610855.xml"));
    for (size_t i = 1; i < 3; ++i) {
        const std::string path = generator_.ReportFiles()[i];
        size_t rows = 0;
        std::string reason;
        EXPECT_TRUE(taxsim::CheckSchedule(std::filesystem::path(path).filename(), ReadFile(path), rows, reason))
            << reason;
    }
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((temp + "TaxMLBd_A061001054.xml").c_str()));
    std::vector<std::string> amounts;
    for (pugi::xml_node r : doc.child("taxML").child("jmsxxlb").children()) {
        amounts.push_back(r.child_value("jmse"));
        EXPECT_STREQ(r.child_value("xm"), "张三");
        EXPECT_STREQ(r.child_value("ssyhlx"), "1");
    }
    EXPECT_EQ(amounts, (std::vector<std::string>{"12.5", "100"}));
    ASSERT_TRUE(doc.load_file((temp + "TaxMLBd_A061001051.xml").c_str()));
    const pugi::xml_node row = doc.child("taxML").child("syylbxmxlb").child("syylbxmx");
    EXPECT_STREQ(row.child_value("mxxh"), "1");
    EXPECT_STREQ(row.child_value("bqkcje"), "1000.5");
    EXPECT_STREQ(row.child_value("sbkcyfq"), "202101");
}

TEST_F(YKYJReportFile, AFailingPensionScheduleStopsTheRunWithItsError) {
    pension_->Fail = true;
    EXPECT_FALSE(Generate());
    EXPECT_EQ(generator_.GetLastError()->GetErrorCode(), 7);
    EXPECT_EQ(generator_.GetLastError()->GetErrorMsg(), "税延养老保险数据加载失败。");
}

}  // namespace
}  // namespace kv::test
