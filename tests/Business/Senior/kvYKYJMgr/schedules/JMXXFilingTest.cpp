// The tax-reduction schedule on its way to the tax office: a month with a
// reduction amount and an exempt income on a wage row and their saved
// lines reaches the simulator as the rows of the reduction schedule.
#include "DeclareFilingTestEnv.h"
#include "f_ARU_YKYJ_JMXXIntf.h"
#include "f_TaxNsrIntf.h"

namespace kv::test {
namespace {

class JMXXFiling : public DeclareFiling {
protected:
    // The month's wages of both employees, P1's with a reduction and an
    // exempt income, calculated with their rows marked as the managers mark
    // them; P1's schedule lines saved.
    void MonthWithReductions(const std::string& sdyf) {
        Month(sdyf);
        manager_->SetSDYF(sdyf);
        install_->Exec("UPDATE ARU_NSRJCXXZB SET SBFS = 1");
        GetTaxNsrManager()->ReSet();
        ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
        const std::string from = sdyf.substr(0, 4) + "-" + sdyf.substr(4) + "-01";
        for (const char* nsrid : {"P1", "P2"}) {
            const bool reduced = std::string(nsrid) == "P1";
            install_->Exec(Format("INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SRE, JMSE, "
                                  "MSSD, GXBZ, WYID) VALUES (7, '%s', '%s', '%s', '%s', '0101', '%s', 12000, %s, %s, 1, '%s')",
                                  {nsrid, from, from, sdyf, sdyf, reduced ? "35.5" : "0", reduced ? "800" : "0",
                                   NewMarkedWYID()}));
        }
        YKYJPreviousTaxManager()->SetTaxBaseSource(TTaxBaseSource::tbsLocal);
        IPtr<IYKYJTaxCalcManager> calc = YKYJTaxCalcManager();
        ASSERT_TRUE(calc->Init(nullptr));
        ASSERT_EQ(calc->CalcTax(nullptr), 0) << calc->GetLastError()->GetErrorMsg();

        IPtr<IARU_YKYJ_JMXXManager> schedule = GetYKYJCategoryManager()->GetJMXXManager();
        ASSERT_EQ(schedule->Init(sdyf), 0) << schedule->GetLastError()->GetErrorMsg();
        const auto fill = [&](IARU_YKYJ_JMSummarys& list, const char* jmsx, const char* jmxz) {
            ASSERT_EQ(list.GetCount(), 1);
            IPtr<IARU_YKYJ_JMSummary> s = list.GetSummary(0);
            IPtr<IARU_YKYJ_JMItem> line = schedule->NewJMItem();
            line->SetKJYWRID(kAgent);
            line->SetNsrItem(s->GetNsrItem().get());
            line->SetNSRID(s->GetNSRID());
            line->SetSDYF(sdyf);
            line->SetSDXM(s->GetSDXM());
            line->SetJMFS(s->GetJMFS());
            line->SetJMSX(jmsx);
            line->SetJMXZ(jmxz);
            line->SetJMJE(s->GetJMJE());
            s->GetJMItems()->Add(line.get());
            ASSERT_EQ(schedule->SaveObject(s.get(), nullptr), 0) << schedule->GetLastError()->GetErrorMsg();
        };
        fill(*schedule->GetJSSummarys(), "SXA031900042", "0005012710");
        if (schedule->GetMSSummarys()->GetCount() > 0) fill(*schedule->GetMSSummarys(), "SXA031999998", "0005129998");
        EXPECT_TRUE(schedule->GetCanDeclare()) << schedule->GetLastError()->GetErrorMsg();
    }
    json FiledSchedule() {
        IPtr<IARU_DeclareInfo> r = Record();
        EXPECT_EQ(manager_->Declare(r.get(), nullptr), 0) << Error();
        const json filed = taxsim::Filed(sim_, kDjxh, "yblsh", r->GetYBLSH());
        return filed["schedules"]["TaxMLBd_A061001054.xml"]["rows"];
    }
};

TEST_F(JMXXFiling, In2019TheReductionGoesAlone) {
    MonthWithReductions("201910");
    const json rows = FiledSchedule();
    ASSERT_EQ(rows.size(), 1u) << rows.dump();
    EXPECT_EQ(rows[0]["ssyhlx"], "1");
    // The line was made with the disabled persons' former pair: it files
    // under the reduction's own matter and nature.
    EXPECT_EQ(rows[0]["jmsxDm"], "SXA031900783");
    EXPECT_EQ(rows[0]["jmxzDm"], "0005049901");
    EXPECT_EQ(rows[0]["jmse"], "35.5");
    EXPECT_EQ(rows[0]["xm"], "张三");
}

TEST_F(JMXXFiling, From2020TheExemptIncomeFollows) {
    MonthWithReductions("202001");
    const json rows = FiledSchedule();
    ASSERT_EQ(rows.size(), 2u) << rows.dump();
    EXPECT_EQ(rows[0]["ssyhlx"], "1");
    EXPECT_EQ(rows[0]["jmse"], "35.5");
    EXPECT_EQ(rows[1]["ssyhlx"], "2");
    EXPECT_EQ(rows[1]["jmsxDm"], "SXA031999998");
    EXPECT_EQ(rows[1]["jmse"], "800");
}

}  // namespace
}  // namespace kv::test
