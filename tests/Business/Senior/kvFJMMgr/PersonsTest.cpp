// The FJM manager's persons through the pension manager: who may have
// non-resident income in the month, the staff query, the person of an
// imported key, the pseudo persons, and the persons listed by their rows.
#include <iterator>
#include <set>

#include "FJMTestEnv.h"
#include "f_ARU_FJM_WageKinds.h"
#include "f_CodeDictIntf.h"

namespace kv::test {
namespace {

class FJMPersons : public FJMTest {
protected:
    // A resident and a person in abnormal status beside the two of the fixture.
    std::string MoreStaff() override {
        return ",(7, 'R1', '201', '110105198001010011', '张三', '156', 10, 0),"
               "(7, 'A1', '208', 'E55550000', 'Abnormal Person', '840', 10, 1)";
    }
    void SetUp() override {
        FJMTest::SetUp();
        manager_ = ARU_FJM_TaxItemManagerSSDYXSYYLJ();
        ASSERT_EQ(manager_->Init(), 0) << manager_->GetLastError()->GetErrorMsg();
        SetMonths("202103", "202103");
    }
    void TearDown() override {
        manager_ = nullptr;
        FJMTest::TearDown();
    }
    IPtr<IARU_FJM_TaxItem> Blank() {
        IPtr<IARU_FJM_TaxItem> item;
        EXPECT_EQ(manager_->NewTaxItem(item, ""), 0);
        return item;
    }
    std::string Ids(INsrItems* list) {
        std::string ids;
        for (int i = 0; list && i < list->GetCount(); ++i) ids += (ids.empty() ? "" : ",") + list->GetNsrItem(i)->GetNSRID();
        return ids;
    }
    std::string Error() { return manager_->GetLastError()->GetErrorMsg(); }

    IPtr<IARU_FJM_TaxItemManagerSSDYXSYYLJ> manager_;
};

TEST_F(FJMPersons, FromTheWithholdingMonthOnAbnormalPersonsAndResidentsAreRefused) {
    struct Case {
        const char *Key, *Message, *Prop;
        int Code;
    } cases[] = {
        {"A1", "状态不能为[非正常]。", "XM", 2002023},
        {"R1", "证件类型是身份证的人员不支持非居民所得的填写", "XM", 2002033},
        {"P1", "", "", 0},
    };
    for (const Case& c : cases) {
        IPtr<IARU_FJM_TaxItem> item = Blank();
        EXPECT_EQ(manager_->UpdateNsrInfo(c.Key, item.get(), 4, 0, 1), c.Code ? -1 : 0) << c.Key;
        EXPECT_EQ(item->GetNSRID(), c.Key);
        if (!c.Code) continue;
        EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), c.Code) << c.Key;
        const std::vector<TFJMFinding> findings = FindingsOf(*item);
        ASSERT_EQ(findings.size(), 1u) << c.Key;
        EXPECT_EQ(findings[0].Prop, c.Prop);
        EXPECT_EQ(findings[0].Msg, c.Message);
        EXPECT_EQ(findings[0].RowId, "4");
    }
    IPtr<INsrItems> list;
    ASSERT_EQ(manager_->QueryNsrInfos("", list), 0);
    EXPECT_EQ(Ids(list.get()), "P1,P2");

    // Before the withholding month every status may have income; residents never.
    SetMonths("202102", "202103");
    IPtr<IARU_FJM_TaxItem> item = Blank();
    EXPECT_EQ(manager_->UpdateNsrInfo("A1", item.get(), 1, 0, 1), 0) << Error();
    ASSERT_EQ(manager_->QueryNsrInfos("", list), 0);
    EXPECT_EQ(Ids(list.get()), "A1,P1,P2");
    ASSERT_EQ(manager_->QueryNsrInfos("XM=Person", list), 0);
    EXPECT_EQ(Ids(list.get()), "A1");
    ASSERT_EQ(manager_->QueryNsrInfos("NSRZT=0;XM=Person", list), 0);
    EXPECT_EQ(Ids(list.get()), "");
    ASSERT_EQ(manager_->QueryNsrInfos("XM=Anna Berg;QUERYMATCH=PRECISE", list), 0);
    EXPECT_EQ(Ids(list.get()), "P2");
    EXPECT_EQ(Ids(manager_->GetNsrInfos().get()), "A1,P1,P2");
}

TEST_F(FJMPersons, AnImportedKeyFindsThePersonByDocumentOrSaysWhyNot) {
    IPtr<IARU_FJM_TaxItem> item = Blank();
    EXPECT_EQ(manager_->UpdateNsrInfo("_12345", item.get(), 2, 0, 0), -1);
    std::vector<TFJMFinding> findings = FindingsOf(*item);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].Prop, "ZZLX");
    EXPECT_EQ(findings[0].Msg, "证件类型[或证件号码]不符合校验规则，请检查。");
    EXPECT_FALSE(item->GetNsr());

    item = Blank();
    EXPECT_EQ(manager_->UpdateNsrInfo("208_X123", item.get(), 3, 0, 0), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 2002022);
    EXPECT_EQ(Error(), "当前企业没有证件号码为[X123]的人员信息，请检查。");
    findings = FindingsOf(*item);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].Prop, "ZZHM");

    item = Blank();
    ASSERT_EQ(manager_->UpdateNsrInfo("208_E87654321", item.get(), 3, 0, 0), 0) << Error();
    EXPECT_EQ(item->GetNSRID(), "P2");
    EXPECT_EQ(item->GetXM(), "Anna Berg");
}

TEST_F(FJMPersons, TheFirstPseudoPersonResolvesOnlyWhileTheAgentAllowsIt) {
    IPtr<IZZLXCodeDict> zzlx = GetCodeDictService()->GetZZLXCodeDict();
    IPtr<IKjywrInfo> agent = install_->Hub()->GetKjywrInfo();
    agent->SetKJYWRBM("91110000TEST");
    const std::string first = zzlx->GetSSGSGDZKey(), second = zzlx->GetNCXYSKey(), third = zzlx->GetHZSBKey();
    for (bool allowed : {false, true}) {
        agent->SetSFSS(allowed);
        IPtr<IARU_FJM_TaxItem> item = Blank();
        EXPECT_EQ(manager_->UpdateNsrInfo(first, item.get(), 1, 0, 1), allowed ? 0 : -1) << allowed;
        IPtr<INsrItem> nsr;
        FindTaxItemNsr(first, nsr);
        EXPECT_EQ(bool(nsr), allowed);
        for (const std::string& key : {second, third}) {
            item = Blank();
            ASSERT_EQ(manager_->UpdateNsrInfo(key, item.get(), 1, 0, 1), 0) << key;
            EXPECT_EQ(item->GetZZLX(), zzlx->GetDM50());
            FindTaxItemNsr(key, nsr);
            ASSERT_TRUE(nsr) << key;
            EXPECT_EQ(nsr->GetZZLX(), zzlx->GetDM50());
        }
    }
    IPtr<IARU_FJM_TaxItem> item = Blank();
    ASSERT_EQ(manager_->UpdateNsrInfo(second, item.get(), 1, 0, 1), 0);
    EXPECT_EQ(item->GetXM(), zzlx->GetNCXYSMC());
    EXPECT_EQ(item->GetZZHM(), zzlx->GetNCXYSZJHM());
}

TEST_F(FJMPersons, PersonsAreListedByTheirRowsOfTheMonth) {
    IPtr<INsrItems> list = GetTaxNsrManager()->NewNsrItems();
    list->AddNsr(GetTaxNsrManager()->GetNsrItemByNsrid("P1").get());
    for (int option : {3, 4, -1}) {
        EXPECT_EQ(manager_->LoadNsrByOption(list, true, nullptr, nullptr, option, ""), -1) << option;
        EXPECT_EQ(Ids(list.get()), "P1");
    }

    // Given records: every person who may have the kind and has none of them.
    IPtr<IARU_FJM_TaxItems> records = manager_->NewTaxItems();
    records->AddTaxItem(Pension("P1", "10").get());
    ASSERT_EQ(manager_->LoadNsrByOption(list, true, records.get(), nullptr, 0, ""), 0) << Error();
    EXPECT_EQ(Ids(list.get()), "P2");

    install_->Exec("INSERT INTO ARU_FJM_LDSDB (KJYWRID, NSRID, SDYF, SDXM, SRE, WYID) VALUES "
                   "(7, 'P1', '202103', '0114', 0, 'a'), (7, 'P2', '202103', '0114', 100, 'b'),"
                   "(7, 'A1', '202103', '0114', 0, 'c'), (7, 'P2', '202102', '0114', 0, 'd'),"
                   "(7, 'P1', '202103', '0102', 500, 'e')");
    const struct {
        int Option;
        const char* Month;
        const char* Ids;
    } cases[] = {{0, "", ""}, {1, "", "A1,P1"}, {2, "", "P2"}, {5, "", "A1"}, {1, "202102", "P2"}};
    for (const auto& c : cases) {
        ASSERT_EQ(manager_->LoadNsrByOption(list, true, nullptr, nullptr, c.Option, c.Month), 0) << Error();
        EXPECT_EQ(Ids(list.get()), c.Ids) << c.Option << " " << c.Month;
    }

    // A list filled afresh is still keyed: searched, and appended to once per person.
    ASSERT_EQ(manager_->LoadNsrByOption(list, true, nullptr, nullptr, 1, ""), 0) << Error();
    EXPECT_TRUE(list->GetUseHash());
    EXPECT_EQ(list->IndexOfNSRID("p1"), 1);
    ASSERT_EQ(manager_->LoadNsrByOption(list, false, nullptr, nullptr, 1, ""), 0) << Error();
    EXPECT_EQ(Ids(list.get()), "A1,P1");
}

// The wage kind takes employees and interns only, from the withholding
// month on, besides the checks every kind makes; a checked load keeps their
// rows and the pseudo persons' and lists the others apart with the finding.
class FJMWagePersons : public FJMTest {
protected:
    std::string MoreStaff() override {
        return ",(7, 'I1', '208', 'E20000001', 'Intern', '840', 23, 0),"
               "(7, 'O1', '208', 'E20000002', 'Other', '840', 99, 0),"
               "(7, 'A2', '208', 'E20000003', 'Abnormal', '840', 10, 1)";
    }
    void SetUp() override {
        FJMTest::SetUp();
        manager_ = New<TARU_FJM_TaxItemManagerWJRZCGZXJ>();
        ASSERT_EQ(manager_->Init(), 0) << manager_->GetLastError()->GetErrorMsg();
    }
    void TearDown() override {
        manager_ = nullptr;
        FJMTest::TearDown();
    }
    IPtr<IARU_FJM_TaxItemManagerWJRZCGZXJ> manager_;
};

TEST_F(FJMWagePersons, OnlyEmployeesAndInternsFromTheWithholdingMonthOnAndACheckedLoadListsTheOthersApart) {
    const std::string summary = GetCodeDictService()->GetZZLXCodeDict()->GetHZSBKey();
    const struct {
        std::string Key;
        int Code;  // 0: kept
        const char* Message;
    } cases[] = {
        {"P1", 0, ""},
        {"I1", 0, ""},
        {"O1", 2002027, "纳税人需为[雇员]。"},
        {"A2", 2002023, "状态不能为[非正常]。"},
        {summary, 0, ""},
    };
    std::string rows;
    for (size_t n = 0; n < std::size(cases); ++n)
        rows += Format("%s(7, 'W%d', %s, '202103', '202103', '0102', 6000)",
                       {std::string(n ? "," : ""), int(n), QuotedSQL(cases[n].Key)});
    install_->Exec("INSERT INTO ARU_FJM_LDSDB (KJYWRID, WYID, NSRID, SDYF, KJYF, SDXM, SRE) VALUES " + rows);
    for (bool before : {false, true}) {
        SCOPED_TRACE(before ? "before the withholding month" : "in the withholding month");
        SetMonths("202103", before ? "202104" : "202103");
        for (const auto& c : cases) {
            IPtr<IARU_FJM_TaxItem> item;
            ASSERT_EQ(manager_->NewTaxItem(item, ""), 0);
            const int expected = before ? 0 : c.Code;
            EXPECT_EQ(manager_->UpdateNsrInfo(c.Key, item.get(), 3, 0, 1), expected ? -1 : 0) << c.Key;
            const std::vector<TFJMFinding> findings = FindingsOf(*item);
            ASSERT_EQ(findings.size(), expected ? 1u : 0u) << c.Key;
            if (!expected) continue;
            EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), c.Code);
            EXPECT_EQ(findings[0].Prop, "XM");
            EXPECT_EQ(findings[0].Msg, c.Message);
            EXPECT_EQ(findings[0].RowId, "3");
        }
        IPtr<IARU_FJM_TaxItems> items, rejected = manager_->NewTaxItems();
        ASSERT_EQ(manager_->LoadObjects(items, true, rejected.get(), nullptr, nullptr, true), 0)
            << manager_->GetLastError()->GetErrorMsg();
        std::set<std::string> kept, apart;
        for (int i = 0; i < items->GetCount(); ++i) kept.insert(items->GetTaxItem(i)->GetNSRID());
        for (int i = 0; i < rejected->GetCount(); ++i) {
            IPtr<IARU_FJM_TaxItem> row = rejected->GetTaxItem(i);
            apart.insert(row->GetNSRID());
            const std::vector<TFJMFinding> findings = FindingsOf(*row);
            ASSERT_EQ(findings.size(), 1u) << row->GetNSRID();
            EXPECT_EQ(findings[0].Msg, row->GetNSRID() == "O1" ? "纳税人需为[雇员]。" : "状态不能为[非正常]。");
        }
        const std::set<std::string> all = {"P1", "I1", "O1", "A2", summary};
        EXPECT_EQ(kept, before ? all : std::set<std::string>({"P1", "I1", summary}));
        EXPECT_EQ(apart, before ? std::set<std::string>() : std::set<std::string>({"O1", "A2"}));
    }
}

}  // namespace
}  // namespace kv::test
