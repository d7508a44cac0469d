// The relief manager over a scratch installation: the month built from the
// income rows and the stored rows, the reload rule, the rows set apart and
// removed, the filtered lists, and the saves of lines and treaty details.
#include <map>

#include "FJMTestEnv.h"
#include "f_ARU_FJM_JMXXMgrImpl.h"
#include "f_CodeDictIntf.h"
#include "f_KjywrInfoIntf.h"

namespace kv::test {
namespace {

class ReliefManager : public FJMTest {
protected:
    void SetUp() override {
        FJMTest::SetUp();
        manager_ = New<TARU_FJM_JMXXManager>();
    }
    void TearDown() override {
        manager_ = nullptr;
        FJMTest::TearDown();
    }
    void Income(const char* table, const char* nsrid, const char* sdxm, const char* jmse, const char* mssd,
                const char* xdjm, const char* wyid) {
        install_->Exec(std::string("INSERT INTO ") + table +
                       " (KJYWRID, NSRID, SDYF, SDXM, SRE, JMSE, MSSD, XDJM, WYID) VALUES (7, '" + nsrid +
                       "', '202103', '" + sdxm + "', 5000, " + jmse + ", " + mssd + ", " + xdjm + ", '" + wyid + "')");
    }
    void StoredLine(const char* nsrid, const char* sdxm, const char* jmje, int jmfs) {
        install_->Exec(std::string("INSERT INTO ARU_FJM_JMMXB (KJYWRID, NSRID, SDYF, SDXM, JMSX, JMXZ, JMJE, JMFS, "
                                   "SJLY) VALUES (7, '") +
                       nsrid + "', '202103', '" + sdxm + "', 'SXA031900042', '0005012710', " + jmje + ", " +
                       std::to_string(jmfs) + ", 1)");
    }
    int Init(const char* param = "FORCEUPDATE") { return manager_->Init("202103", param); }

    IPtr<TARU_FJM_JMXXManager> manager_;
};

TEST_F(ReliefManager, TheMonthsSummariesComeFromBothIncomeTablesWithTheStoredLinesOnTheFirst) {
    Income("ARU_FJM_LDSDB", "P1", "0401", "100", "0", "0", "L1");
    Income("ARU_FJM_LDSDB", "P1", "0401", "20", "0", "0", "L2");
    Income("ARU_FJM_FLDSDB", "P1", "0401", "30", "0", "0", "F1");
    Income("ARU_FJM_LDSDB", "P2", "0401", "0", "800", "0", "L3");
    Income("ARU_FJM_LDSDB", "NOBODY", "0401", "5", "0", "0", "L4");
    StoredLine("P1", "0401", "60", 0);
    StoredLine("P1", "0401", "60", 0);
    StoredLine("P2", "0401", "800", 1);
    ASSERT_EQ(Init(""), 0) << manager_->GetLastError()->GetErrorMsg();

    IPtr<IARU_FJM_JMSummarys> js = manager_->GetJSSummarys();
    ASSERT_EQ(js->GetCount(), 2);
    EXPECT_EQ(js->GetSummary(0)->GetJMJE(), Money("120"));
    EXPECT_EQ(js->GetSummary(0)->GetJMItems()->GetCount(), 2);
    EXPECT_EQ(js->GetSummary(0)->GetTXZT(), 2);
    EXPECT_EQ(js->GetSummary(0)->GetNsr()->GetXM(), "John Smith");
    EXPECT_EQ(js->GetSummary(1)->GetJMJE(), Money("30"));
    EXPECT_EQ(js->GetSummary(1)->GetJMItems()->GetCount(), 0);
    ASSERT_EQ(manager_->GetMSSummarys()->GetCount(), 1);
    EXPECT_EQ(manager_->GetMSSummarys()->GetSummary(0)->GetJMFS(), 1);
    EXPECT_EQ(manager_->GetMSSummarys()->GetSummary(0)->GetTXZT(), 2);
    EXPECT_EQ(manager_->GetZeroJMSummarys()->GetCount(), 0);
}

// The rows of the pseudo persons carry the person made for them, the first
// only while the agent is allowed it; a row of nobody known is left out.
TEST_F(ReliefManager, PseudoPersonsRowsCarryTheirMadePersonsWhileTheAgentAllowsThem) {
    IPtr<IZZLXCodeDict> zzlx = GetCodeDictService()->GetZZLXCodeDict();
    const std::string keys[] = {zzlx->GetSSGSGDZKey(), zzlx->GetNCXYSKey(), zzlx->GetHZSBKey()};
    for (size_t i = 0; i < std::size(keys); ++i) {
        const std::string wyid = "L" + std::to_string(i);
        Income("ARU_FJM_LDSDB", keys[i].c_str(), "0401", "100", "0", "0", wyid.c_str());
        StoredLine(keys[i].c_str(), "0401", "100", 0);
    }
    Income("ARU_FJM_LDSDB", "NOBODY", "0401", "100", "0", "0", "L9");
    Income("ARU_FJM_LDSDB", "P1", "0401", "100", "0", "0", "L10");
    StoredLine("P1", "0401", "100", 0);
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        install_->Hub()->GetKjywrInfo()->SetSFSS(allowed);
        ASSERT_EQ(Init(), 0) << manager_->GetLastError()->GetErrorMsg();
        IPtr<IARU_FJM_JMSummarys> js = manager_->GetJSSummarys();
        std::map<std::string, std::string> numbers;  // by NSRID
        for (int i = 0; i < js->GetCount(); ++i) {
            IPtr<IARU_FJM_JMSummary> s = js->GetSummary(i);
            numbers[s->GetNSRID()] = s->GetNsr()->GetZZHM();
            ASSERT_EQ(s->GetJMItems()->GetCount(), 1) << s->GetNSRID();
            EXPECT_EQ(s->GetJMItems()->GetJMItem(0)->GetNsr()->GetZZHM(), s->GetNsr()->GetZZHM());
        }
        std::map<std::string, std::string> expected = {
            {keys[1], zzlx->GetNCXYSZJHM()}, {keys[2], zzlx->GetHZSBZJHM()}, {"P1", "E12345678"}};
        if (allowed) expected[keys[0]] = zzlx->GetSSGSGDZJHM();
        EXPECT_EQ(numbers, expected);
        EXPECT_EQ(int(numbers.size()), js->GetCount()) << "one summary a person";
        EXPECT_EQ(manager_->GetZeroJMSummarys()->GetCount(), 0);
    }
}

TEST_F(ReliefManager, TheSameMonthIsReadAgainOnlyWhenForced) {
    Income("ARU_FJM_LDSDB", "P1", "0401", "100", "0", "0", "L1");
    ASSERT_EQ(Init(""), 0);
    Income("ARU_FJM_LDSDB", "P2", "0401", "100", "0", "0", "L2");
    ASSERT_EQ(Init(""), 0);
    EXPECT_EQ(manager_->GetJSSummarys()->GetCount(), 1);
    ASSERT_EQ(Init("FORCEUPDATE"), 0);
    EXPECT_EQ(manager_->GetJSSummarys()->GetCount(), 2);
}

TEST_F(ReliefManager, StoredRowsWithoutIncomeRowsAreSetApartAndRemovedOnRequest) {
    Income("ARU_FJM_FLDSDB", "P1", "0601", "0", "0", "40", "F1");
    StoredLine("P2", "0401", "50", 0);
    StoredLine("P2", "0401", "25", 0);
    install_->Exec("INSERT INTO ARU_FJM_SSXDSXB (KJYWRID, NSRID, SDYF, SDXM, FLDBID, XDNRDM, SSXDDM) VALUES "
                   "(7, 'P1', '202103', '0601', 'F1', '10', 'T1'), (7, 'P1', '202103', '0601', 'GONE', '11', 'T2')");
    ASSERT_EQ(Init(), 0) << manager_->GetLastError()->GetErrorMsg();

    ASSERT_EQ(manager_->GetZeroJMSummarys()->GetCount(), 1);
    IPtr<IARU_FJM_JMSummary> zero = manager_->GetZeroJMSummarys()->GetSummary(0);
    EXPECT_EQ(zero->GetJMJE(), Currency());
    EXPECT_EQ(zero->GetJMItems()->GetCount(), 2);

    // The treaty row of the non-labour income row keys on its WYID.
    ASSERT_EQ(manager_->GetSSXDItems()->GetCount(), 1);
    IPtr<IARU_FJM_SSXDItem> t = manager_->GetSSXDItems()->GetItem(0);
    EXPECT_EQ(t->GetFLDBID(), "F1");
    EXPECT_EQ(t->GetXDNR(), "10");
    EXPECT_EQ(t->GetJMSE(), Money("40"));
    EXPECT_EQ(t->GetSRE(), Money("5000"));
    EXPECT_EQ(t->GetTXZT(), 2);
    ASSERT_EQ(manager_->GetZeroSSXDItems()->GetCount(), 1);
    EXPECT_EQ(manager_->GetZeroSSXDItems()->GetItem(0)->GetFLDBID(), "GONE");

    ASSERT_EQ(manager_->ClearZeroList(), 0);
    EXPECT_EQ(manager_->GetZeroJMSummarys()->GetCount(), 0);
    EXPECT_EQ(manager_->GetZeroSSXDItems()->GetCount(), 0);
    EXPECT_EQ(install_->Count("ARU_FJM_JMMXB"), 0);
    EXPECT_EQ(install_->Count("ARU_FJM_SSXDSXB"), 1);
}

TEST_F(ReliefManager, TheViewsListsFilterByMethodStateAndPerson) {
    Income("ARU_FJM_LDSDB", "P1", "0401", "100", "0", "0", "L1");
    Income("ARU_FJM_LDSDB", "P2", "0401", "100", "300", "0", "L2");
    StoredLine("P1", "0401", "100", 0);
    ASSERT_EQ(Init(), 0);
    IPtr<IARU_FJM_JMQueryCondition> c = manager_->NewQueryCondition();
    IPtr<IARU_FJM_JMSummarys> out = manager_->NewJMSummarys();
    c->SetTXZT(1);
    ASSERT_EQ(manager_->LoadObjects(c.get(), out.get(), nullptr), 0);
    ASSERT_EQ(out->GetCount(), 1);
    EXPECT_EQ(out->GetSummary(0)->GetNSRID(), "P2");
    EXPECT_EQ(out->GetSummary(0).get(), manager_->GetJSSummarys()->GetSummary(1).get());
    c->SetTXZT(0);
    c->SetXM("Smith");
    ASSERT_EQ(manager_->LoadObjects(c.get(), out.get(), nullptr), 0);
    ASSERT_EQ(out->GetCount(), 1);
    EXPECT_EQ(out->GetSummary(0)->GetNSRID(), "P1");
    c->SetXM("");
    c->SetJMFS(1);
    ASSERT_EQ(manager_->LoadObjects(c.get(), out.get(), nullptr), 0);
    ASSERT_EQ(out->GetCount(), 1);
    EXPECT_EQ(out->GetSummary(0)->GetJMJE(), Money("300"));
    EXPECT_EQ(manager_->LoadObjects(c.get(), nullptr, nullptr), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 1000001);
}

TEST_F(ReliefManager, ASavedSummaryReplacesItsStoredLinesAndItsEntry) {
    Income("ARU_FJM_LDSDB", "P1", "0401", "100", "0", "0", "L1");
    StoredLine("P1", "0401", "10", 0);
    ASSERT_EQ(Init(), 0);
    IPtr<IARU_FJM_JMSummary> edited = manager_->NewJMSummary();
    edited->Assign(manager_->GetJSSummarys()->GetSummary(0).get());
    edited->GetJMItems()->Clear();
    for (const char* amount : {"60.004", "40"}) {
        IPtr<IARU_FJM_JMItem> line = manager_->NewJMItem();
        line->SetKJYWRID(7);
        line->SetNsr(Person("P1").get());
        line->SetSDYF("202103");
        line->SetSDXM("0401");
        line->SetJMSX("SXA031900042");
        line->SetJMXZ("0005012710");
        line->SetJMJE(Money(amount));
        edited->GetJMItems()->Add(line.get());
    }
    ASSERT_EQ(manager_->SaveObject(edited.get(), ""), 0) << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(install_->Count("ARU_FJM_JMMXB"), 2);
    EXPECT_EQ(install_->Value("SELECT SUM(JMJE) FROM ARU_FJM_JMMXB"), "100");
    EXPECT_EQ(manager_->GetJSSummarys()->GetSummary(0)->GetJMItems()->GetCount(), 2);

    edited->GetJMItems()->Clear();
    ASSERT_EQ(manager_->SaveObject(edited.get(), ""), 0);
    EXPECT_EQ(install_->Count("ARU_FJM_JMMXB"), 0);
    EXPECT_EQ(manager_->SaveObject(nullptr, ""), -1);
}

TEST_F(ReliefManager, ABatchWarnsOfAClaimedDisabledReliefAndStoresNothingWhenOneFails) {
    Income("ARU_FJM_LDSDB", "P1", "0401", "100", "0", "0", "L1");
    Income("ARU_FJM_LDSDB", "P2", "0401", "50", "0", "0", "L2");
    ASSERT_EQ(Init(), 0);
    const std::string disabled = GetJMXXCodeDict()->GetCJLSGLJMSXDM();
    IPtr<IARU_FJM_JMSummarys> batch = manager_->NewJMSummarys();
    batch->Assign(manager_->GetJSSummarys().get());
    for (int i = 0; i < batch->GetCount(); ++i) {
        IPtr<IARU_FJM_JMSummary> s = batch->GetSummary(i);
        IPtr<IARU_FJM_JMItem> line = manager_->NewJMItem();
        line->SetKJYWRID(7);
        line->SetNsr(s->GetNsr().get());
        line->SetSDYF("202103");
        line->SetSDXM("0401");
        line->SetJMSX(i == 0 ? disabled : "SXA031999999");
        line->SetJMJE(s->GetJMJE());
        s->GetJMItems()->Add(line.get());
    }
    ASSERT_EQ(manager_->SaveObjects(batch.get(), "", nullptr), 0) << manager_->GetLastError()->GetErrorMsg();
    const std::string warning = manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(warning.rfind("导入成功。以下人员享受了残疾、孤老、烈属减征个人所得税政策", 0), 0u) << warning;
    EXPECT_NE(warning.find("John Smith ["), std::string::npos) << warning;
    EXPECT_NE(warning.find(": E12345678]\r\n"), std::string::npos) << warning;
    EXPECT_EQ(warning.find("Anna Berg"), std::string::npos);
    EXPECT_EQ(install_->Count("ARU_FJM_JMMXB"), 2);
    EXPECT_EQ(manager_->GetJSSummarys()->GetTXZT(), 2);

    // A summary without staff record fails the batch: nothing of it stays.
    install_->Exec("DELETE FROM ARU_FJM_JMMXB");
    IPtr<IARU_FJM_JMSummary> orphan = manager_->NewJMSummary();
    orphan->Assign(batch->GetSummary(0).get());
    orphan->SetNsr(nullptr);
    batch->Add(orphan.get());
    EXPECT_EQ(manager_->SaveObjects(batch.get(), "", nullptr), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 1000001);
    EXPECT_EQ(install_->Count("ARU_FJM_JMMXB"), 0);
}

TEST_F(ReliefManager, ASavedTreatyRecordIsStoredWithItsTextsAndReadBack) {
    Income("ARU_FJM_LDSDB", "P1", "0401", "0", "0", "70", "L1");
    ASSERT_EQ(Init(), 0);
    IPtr<IARU_FJM_SSXDItem> t = manager_->NewSSXDItem();
    t->Assign(manager_->GetSSXDItems()->GetItem(0).get());
    t->SetXDNR("10");
    t->SetSSXDDM("T1");
    t->SetSSXDTK("第'七'条");
    t->SetJMG_MC("O'Brien");
    t->SetLXDH("010-1234");
    ASSERT_EQ(manager_->SaveSSXDObject(t.get(), ""), 0) << manager_->GetLastError()->GetErrorMsg();
    ASSERT_EQ(manager_->SaveSSXDObject(t.get(), ""), 0);
    EXPECT_EQ(install_->Count("ARU_FJM_SSXDSXB"), 1);
    EXPECT_EQ(manager_->GetSSXDItems()->GetCount(), 1);
    EXPECT_EQ(manager_->GetSSXDItems()->GetItem(0)->GetTXZT(), 2);

    ASSERT_EQ(Init(), 0);
    IPtr<IARU_FJM_SSXDItem> read = manager_->GetSSXDItems()->GetItem(0);
    EXPECT_EQ(read->GetSSXDTK(), "第'七'条");
    EXPECT_EQ(read->GetJMG_MC(), "O'Brien");
    EXPECT_EQ(read->GetLXDH(), "010-1234");
    EXPECT_EQ(read->GetJMSE(), Money("70"));

    IPtr<IARU_FJM_SSXDItems> batch = manager_->NewSSXDItems();
    batch->Add(read.get());
    IPtr<IARU_FJM_SSXDItem> orphan = manager_->NewSSXDItem();
    batch->Add(orphan.get());
    EXPECT_EQ(manager_->SaveSSXDObjects(batch.get(), "", nullptr), -1);
    EXPECT_EQ(install_->Count("ARU_FJM_SSXDSXB"), 1);
}

// A treaty code leads with its country's: the treaty of another country
// than the one of residence (JMG_DQ, else the nationality) is refused at
// the save; a row stored under a treaty's former code reads as its present.
TEST_F(ReliefManager, ATreatyOfAnotherCountryIsRefusedAndAFormerCodeReadsAsThePresent) {
    Income("ARU_FJM_LDSDB", "P1", "0401", "0", "0", "70", "L1");
    ASSERT_EQ(Init(), 0);
    IPtr<IJMXXCodeDict> treaties = GetJMXXCodeDict();
    const std::string sweden = treaties->GetSSXDDMByMC("中华人民共和国政府和瑞典王国政府关于对所得避免双重征税和防止偷漏税的协定");
    ASSERT_EQ(sweden, "752001");
    IPtr<IARU_FJM_SSXDItem> t = manager_->NewSSXDItem();
    t->Assign(manager_->GetSSXDItems()->GetItem(0).get());
    t->SetXDNR("10");
    t->SetSSXDDM(sweden);
    ASSERT_EQ(t->GetXDGJDM(), "840");
    EXPECT_EQ(manager_->SaveSSXDObject(t.get(), ""), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(),
              "[享受协定名称]【中华人民共和国政府和瑞典王国政府关于对所得避免双重征税和防止偷漏税的协定】不是我国与居民国"
              "（地区）【" + GetGJDQCodeDict()->GetNameByCode("840").Text() + "】签订的税收协定，请重新选择。");
    IPtr<IARU_FJM_SSXDItems> batch = manager_->NewSSXDItems();
    batch->Add(t.get());
    EXPECT_EQ(manager_->SaveSSXDObjects(batch.get(), "", nullptr), -1);
    EXPECT_EQ(install_->Count("ARU_FJM_SSXDSXB"), 0);
    t->SetJMG_DQ("752");
    ASSERT_EQ(manager_->SaveSSXDObject(t.get(), ""), 0) << manager_->GetLastError()->GetErrorMsg();

    install_->Exec("UPDATE ARU_FJM_SSXDSXB SET SSXDDM = '0006'");
    EXPECT_EQ(treaties->GetCurrentSSXDDM("0006"), sweden);
    EXPECT_EQ(treaties->GetCurrentSSXDDM("T1"), "T1") << "a code the dictionary never had stays";
    ASSERT_EQ(Init(), 0);
    IPtr<IARU_FJM_SSXDItem> read = manager_->GetSSXDItems()->GetItem(0);
    EXPECT_EQ(read->GetSSXDDM(), sweden);
    EXPECT_EQ(read->GetSSXDMCJTK(), treaties->GetSSXDMCByDM(sweden));
}

}  // namespace
}  // namespace kv::test
