// The relief schedule's checks and the lines of author's remuneration over
// a scratch installation: the pre-filing check of the three lists, one
// summary's lines with every message, the limit of the reduction for the
// disabled, a list checked last first, the automatic exempt-income lines
// and their storage, and a month of 2019 without exempt-income schedules.
#include "FJMTestEnv.h"
#include "f_ARU_FJM_JMXXMgrImpl.h"
#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

class ReliefChecks : public FJMTest {
protected:
    void SetUp() override {
        FJMTest::SetUp();
        manager_ = New<TARU_FJM_JMXXManager>();
    }
    void TearDown() override {
        manager_ = nullptr;
        FJMTest::TearDown();
    }
    void Income(const char* nsrid, const char* sdxm, const char* jmse, const char* mssd = "0",
                const char* xdjm = "0", const char* table = "ARU_FJM_LDSDB") {
        const bool labour = std::string(table) == "ARU_FJM_LDSDB";
        install_->Exec(Format("INSERT INTO %s (KJYWRID, NSRID, SDYF, SDXM, SRE, %s JMSE, MSSD, XDJM, WYID) VALUES "
                              "(7, '%s', '%s', '%s', 5000, %s %s, %s, %s, '%s')",
                              {table, labour ? "FY," : "", nsrid, sdyf_, sdxm, labour ? "1000," : "", jmse, mssd, xdjm,
                               nsrid + std::string(sdxm) + table}));
    }
    void Stored(const char* nsrid, const char* sdxm, const char* jmje, int jmfs = 0) {
        install_->Exec(Format("INSERT INTO ARU_FJM_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, SJLY) "
                              "VALUES (7, '%s', '%s', '%s', 'SXA031900042', '0005012710', %s, %d, 1)",
                              {nsrid, sdyf_, sdxm, jmje, jmfs}));
    }
    void Ceiling(const char* amount) {
        const auto issue = [&](const char* rule, const std::string& text) {
            install_->Exec(FormatSQL(
                "INSERT OR REPLACE INTO PZB_NEW (LXID, KJYWRID, GZXX, GXSJ) VALUES (%q, 7, %q, '2020-01-01')",
                {rule, text}));
        };
        for (const char* rule : {"pjgzxxGz", "gjjxxGz", "njxxGz"}) issue(rule, "{}");
        issue("cjrjmsxGz",
              std::string(R"({"jmsxLb":[{"yxqq":"2019-01-01","yxqz":"2099-12-31","jmsx":")") + amount + "\"}]}");
        ASSERT_EQ(GetZHCSCodeDict()->UpdateDict(0), 0) << GetZHCSCodeDict()->GetErrorInfo()->GetErrorMsg();
    }
    int Init() { return manager_->Init(sdyf_, "FORCEUPDATE"); }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }

    // A reduction summary of P1 and the item with lines (matter, nature, amount).
    struct TLine {
        const char* Matter;
        const char* Nature;
        const char* Amount;
        int Method = 0;
    };
    IPtr<IARU_FJM_JMSummary> Summary(const char* jmje, std::initializer_list<TLine> lines, int jmfs = 0,
                                     const char* nsrid = "P1") {
        IPtr<IARU_FJM_JMSummary> s = manager_->NewJMSummary();
        s->SetKJYWRID(7);
        s->SetNSRID(nsrid);
        s->SetNsr(Person(nsrid).get());
        s->SetSDYF(sdyf_);
        s->SetSDXM("0402");
        s->SetJMFS(jmfs);
        s->SetJMJE(Money(jmje));
        for (const TLine& l : lines) {
            IPtr<IARU_FJM_JMItem> item = manager_->NewJMItem();
            item->SetJMSX(l.Matter);
            item->SetJMXZ(l.Nature);
            item->SetJMJE(Money(l.Amount));
            item->SetJMFS(l.Method);
            s->GetJMItems()->Add(item.get());
        }
        return s;
    }

    std::string sdyf_ = "202103";
    IPtr<TARU_FJM_JMXXManager> manager_;
};

TEST_F(ReliefChecks, ThePreFilingCheckNamesWhatIsMissing) {
    EXPECT_TRUE(manager_->GetCanDeclare()) << "nothing to fill";

    Income("P1", "0402", "100");
    Income("P2", "0402", "50");
    ASSERT_EQ(Init(), 0);
    EXPECT_FALSE(manager_->GetCanDeclare());
    EXPECT_EQ(Error(), "减免事项附表未填写，请完成后再进行申报。");

    Stored("P1", "0402", "100");
    Stored("P2", "0402", "40");
    ASSERT_EQ(Init(), 0);
    EXPECT_FALSE(manager_->GetCanDeclare());
    EXPECT_EQ(Error(), "证件类型[" + GetZZLXCodeDict()->GetNameByCode("208").Text() +
                           "] 证件号码[E87654321] 姓名[Anna Berg] 原因：[" +
                           GetSDXMCodeDict()->GetNameByCode("0402").Text() +
                           "]所得项目的减免税额和减免附表中的减免税额不一致。");

    install_->Exec("UPDATE ARU_FJM_JMMXB SET JMJE = 50 WHERE NSRID = 'P2'");
    Income("P1", "0600", "0", "0", "30", "ARU_FJM_FLDSDB");
    Income("P2", "0600", "0", "0", "20", "ARU_FJM_FLDSDB");
    install_->Exec("INSERT INTO ARU_FJM_SSXDSXB (KJYWRID, NSRID, SDYF, SDXM, FLDBID, XDNRDM, SSXDDM) VALUES "
                   "(7, 'P1', '202103', '0600', 'P10600ARU_FJM_FLDSDB', '10', 'T1'), "
                   "(7, 'P2', '202103', '0600', 'P20600ARU_FJM_FLDSDB', '10', '')");
    ASSERT_EQ(Init(), 0);
    EXPECT_FALSE(manager_->GetCanDeclare());
    const std::string error = Error();
    EXPECT_NE(error.find("姓名[Anna Berg] 原因：["), std::string::npos) << error;
    EXPECT_NE(error.find("]所得项目的税收协定明细未填写。"), std::string::npos) << error;
    EXPECT_EQ(error.find("John Smith"), std::string::npos) << error;
    EXPECT_EQ(error.find("\r\n"), std::string::npos) << "one line";
}

TEST_F(ReliefChecks, OneSummarysLinesAndTheirSum) {
    const std::string item = GetSDXMCodeDict()->GetNameByCode("0402").Text();
    struct TCase {
        IPtr<IARU_FJM_JMSummary> Summary;
        std::string Message;
    };
    const TCase cases[] = {
        {Summary("150", {{"A1", "N1", "100"}, {"A2", "N2", "50"}}), ""},
        {Summary("160", {{"A1", "N1", "100"}, {"A2", "N2", "50"}}),
         "共填写了【2】条减免事项，但总减免税额[150.00]元与【" + item + "】中的减免税额[160.00]元不一致，请修改。"},
        {Summary("200", {{"A1", "N1", "100"}}, 1),
         "共填写了【1】条减免事项，但总免税收入[100.00]元与【" + item + "】中的免税收入[200.00]元不一致，请修改。"},
        {Summary("150", {{"A1", "N1", "100"}, {"A2", "", "50"}}), "第2行减免事项、减免性质不能为空，请检查。"},
        {Summary("150", {{"A1", "N1", "100"}, {"A1", "N1", "50"}}), "第1行与第2行减免事项与性质均相同，请检查。"},
        {Summary("150", {{"A1", "N1", "0", 1}}, 1), "第1行免税收入不能为0，请检查。"},
        {Summary("150", {{"SXA031900783", "0005049901", "150"}}),
         "该人员在【人员信息采集】中未采集对应的残孤烈信息，不能享受该项减免。如确认符合政策要求，请先修改并报送人员信息。"},
        // Stored under the former pair it is the same reduction.
        {Summary("150", {{"SXA031900042", "0005012710", "150"}}),
         "该人员在【人员信息采集】中未采集对应的残孤烈信息，不能享受该项减免。如确认符合政策要求，请先修改并报送人员信息。"},
        {Summary("0", {}), ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message);
        EXPECT_EQ(manager_->VerifyJMSummary(c.Summary.get()), c.Message.empty() ? 0 : -1);
        EXPECT_EQ(Error(), c.Message);
    }
}

TEST_F(ReliefChecks, TheLimitOfTheReductionForTheDisabledHoldsPerSummary) {
    install_->Exec("UPDATE ARU_NSRJCXXZB SET SFCJ = 1 WHERE NSRID = 'P1'");
    GetTaxNsrManager()->ReSet();
    ASSERT_EQ(GetTaxNsrManager()->Init(nullptr, nullptr), 0);
    IPtr<IARU_FJM_JMSummary> s = Summary("1200", {{"SXA031900783", "0005049901", "600"}, {"sxa031900783", "X", "600"}});
    EXPECT_EQ(manager_->VerifyJMSummary(s.get()), 0) << "no limit loaded: " << Error();
    Ceiling("1000");
    EXPECT_EQ(manager_->VerifyJMSummary(s.get()), 0) << "only the second line's matter and nature match";
    s = Summary("1200", {{"SXA031900783", "0005049901", "600"}, {"sxa031900783", "0005049901", "600"}});
    EXPECT_EQ(manager_->VerifyJMSummary(s.get()), -1);
    EXPECT_EQ(Error(), "【姓名:John Smith】的[残疾、孤老人员和烈属所得减征个人所得税]减免税额合计不能超过减免额度上限[1000.00]元");
    s->SetSDXM("0109");
    EXPECT_EQ(manager_->VerifyJMSummary(s.get()), 0) << "not for equity incentives";
}

TEST_F(ReliefChecks, AListIsCheckedLastFirstAndLosesItsFailingSummaries) {
    IPtr<IARU_FJM_JMSummarys> list = manager_->NewJMSummarys();
    list->Add(Summary("10", {{"A1", "", "10"}}).get());
    list->Add(Summary("10", {{"A1", "N1", "10"}}).get());
    list->Add(Summary("10", {{"A1", "N1", "0"}}).get());
    std::string messages = "before";
    ASSERT_EQ(manager_->VerifyJMSummarys(list.get(), messages), 0);
    EXPECT_EQ(messages, "before\r\n第1行减免税额不能为0，请检查。\r\n第1行减免事项、减免性质不能为空，请检查。");
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetSummary(0)->GetJMItems()->GetJMItem(0)->GetJMJE(), Money("10"));
    EXPECT_EQ(manager_->VerifyJMSummarys(nullptr, messages), -1);
}

TEST_F(ReliefChecks, AuthorsRemunerationGetsItsExemptLineOnce) {
    Income("P1", "0500", "0", "1200");
    Income("P2", "0500", "0", "10");
    install_->Exec("UPDATE ARU_FJM_LDSDB SET FY = 6000 WHERE NSRID = 'P2'");
    IPtr<IARU_FJM_JMItems> lines;
    manager_->GetNeedAutoCreateJMItemsForGCSD(sdyf_, lines);
    ASSERT_EQ(lines->GetCount(), 1) << "no line where the expenses pass the income";
    IPtr<IARU_FJM_JMItem> line = lines->GetJMItem(0);
    EXPECT_EQ(line->GetNSRID(), "P1");
    EXPECT_EQ(line->GetJMJE(), Money("1200"));
    EXPECT_EQ(line->GetJMSX(), "SXA031999999");
    EXPECT_EQ(line->GetJMXZ(), "0005129999");
    EXPECT_EQ(line->GetJMFS(), 1);
    EXPECT_EQ(line->GetSJLY(), 0);
    ASSERT_EQ(manager_->SaveAutoCreateJMItemsForGCSD(lines.get(), nullptr), 0) << Error();
    EXPECT_EQ(install_->Value("SELECT NSRID || '/' || JMJE || '/' || JMFS || '/' || SJLY FROM ARU_FJM_JMMXB"),
              "P1/1200/1/0");
    manager_->GetNeedAutoCreateJMItemsForGCSD(sdyf_, lines);
    EXPECT_EQ(lines->GetCount(), 0) << "a stored line of the item";
    ASSERT_EQ(Init(), 0);
    ASSERT_EQ(manager_->GetMSSummarys()->GetCount(), 2);
    EXPECT_EQ(manager_->GetMSSummarys()->GetSummary(0)->GetNSRID(), "P1");
    EXPECT_EQ(manager_->GetMSSummarys()->GetSummary(0)->GetTXZT(), 2) << "the stored line explains the exempt income";
}

// Before 2020 the return has no exempt-income schedule: its lines stay out
// of every list and so are kept by the removal of rows without income.
TEST_F(ReliefChecks, A2019MonthKeepsNoExemptIncomeSchedule) {
    sdyf_ = "201912";
    GetGlobalSystemBusinessInfo()->SetSDYF(sdyf_);
    Income("P1", "0402", "0", "300");
    Stored("P1", "0402", "300", 1);
    Stored("P2", "0402", "30", 0);
    ASSERT_EQ(Init(), 0) << Error();
    EXPECT_EQ(manager_->GetMSSummarys()->GetCount(), 0);
    ASSERT_EQ(manager_->GetZeroJMSummarys()->GetCount(), 1) << "the reduction line without income";
    ASSERT_EQ(manager_->ClearZeroList(), 0);
    EXPECT_EQ(install_->Value("SELECT GROUP_CONCAT(NSRID || '/' || JMFS) FROM ARU_FJM_JMMXB"), "P1/1");
    EXPECT_TRUE(manager_->GetCanDeclare());
}

}  // namespace
}  // namespace kv::test
