// The annual return kept in the local database: opening a period builds it
// from the assessment or loads it back, a save writes and removes by each
// investor's change state in one transaction, and a failing save leaves
// storage and the held records alone.
#include <gtest/gtest.h>

#include <vector>

#include "AnnualEnv.h"
#include "StoredRows.h"
#include "f_ARU_SCJY_Records.h"
#include "f_ARU_SCJY_YJSBMgrIntf.h"
#include "f_VarConstIntf.h"

namespace kv::test {
namespace {

class AnnualStore : public AnnualTest {
protected:
    using TRows = TStoredRows;
    // The annual return's rows; the prepayment return keeps its own (BBLB 1) beside them.
    const TReturnTables tables_{"ARU_SCJY_NDSB_TZZXX", kYearFrom, kYearTo, 6, " AND BBLB=2", " AND ZBLX=6"};
    TRows Rows(int i) { return StoredRowsOf(*install_, tables_, i); }
    // Investor i stored with one row in each schedule of the annual return,
    // and the same rows of the prepayment return beside them.
    void Stored(int i) { StoreRows(*install_, tables_, i, {1, 2}); }
    IPtr<scjy::TNDSBManager> Reloaded() {
        IPtr<scjy::TNDSBManager> other = New<scjy::TNDSBManager>();
        EXPECT_EQ(other->LoadNDSBData(kYearFrom, kYearTo), 0) << other->GetLastError()->GetErrorMsg();
        return other;
    }
};

TEST_F(AnnualStore, ASavedReturnLoadsBackWithItsFiguresSchedulesAndDeclarationState) {
    qy_->SetQYLX(3);
    qy_->SetSRZE(Yuan("800000.55"));
    qy_->SetNSTZZJE_GJSWZJGDBZKCDZC(Yuan("12"));
    qy_->SetNSTZHSD(Yuan("-3"));
    IPtr<INDSBTZZItem> item = Investor(1, "33.3333");
    item->SetSL(Yuan("0.35"));
    item->SetYNSE(Yuan("1234.5"));
    item->SetZXFJKC_SYLR(Yuan("1234.5678"));  // money keeps two decimals
    item->SetYBTSE(Yuan("-2500"));
    item->SetUPDATESTATUS(1);
    IPtr<IJMSXItem> relief = Relief("SXA031901196", "0005039901", "7");
    relief->SetNSRID(InvestorId(1));
    item->GetJMSXItems()->Add(relief.get());
    IPtr<ISSXDItem> treaty = item->GetSSXDItem();
    treaty->SetNSRID(InvestorId(1));
    treaty->SetSKSSQQ(kYearFrom);
    treaty->SetSKSSQZ(kYearTo);
    treaty->SetBBLB(2);
    treaty->SetJMSE(Yuan("3"));
    treaty->SetNsrItem(GetTaxNsrManager()->GetNsrItemByNsrid(InvestorId(1)).get());
    ASSERT_EQ(manager_->SaveNDSBData(), 0) << Error();
    ASSERT_TRUE(item->GetSCJYDeclareInfo());
    EXPECT_EQ(item->GetSCJYDeclareInfo()->GetSBZT(), 1);
    EXPECT_EQ(item->GetSCJYDeclareInfo()->GetBBLB(), 2);

    IPtr<scjy::TNDSBManager> other = Reloaded();
    EXPECT_TRUE(other->GetNDSBQYItem()->Equals(qy_.get()));
    ASSERT_EQ(other->GetNDSBTZZItems()->GetCount(), 1);
    IPtr<INDSBTZZItem> loaded = other->GetNDSBTZZItems()->GetNDSBTZZItem(0);
    EXPECT_EQ(loaded->GetFPBL(), Yuan("33.3333"));
    EXPECT_EQ(loaded->GetYNSE(), Yuan("1234.50"));
    EXPECT_EQ(loaded->GetZXFJKC_SYLR(), Yuan("1234.57"));
    EXPECT_EQ(loaded->GetSL(), Yuan("0.35"));
    EXPECT_EQ(loaded->GetYBTSE(), Yuan("-2500"));
    EXPECT_EQ(loaded->GetUPDATESTATUS(), 0);
    EXPECT_EQ(loaded->GetSBZT(), 1);
    EXPECT_EQ(loaded->GetSBLX(), 0);
    ASSERT_EQ(loaded->GetJMSXItems()->GetCount(), 1);
    EXPECT_EQ(loaded->GetJMSXItems()->GetJMSXItem(0)->GetJMSE(), Yuan("7"));
    EXPECT_EQ(loaded->GetSSXDItem()->GetNSRID(), InvestorId(1));
    EXPECT_EQ(loaded->GetSSXDItem()->GetJMSE(), Yuan("3"));
}

// Every stored treaty row, each column quoted as the engine holds it.
std::string TreatyRows(TTestInstallation& install) {
    static const char* const kColumns[] = {
        "KJYWRID", "NSRID",    "SKSSQQ",   "SKSSQZ",   "BBLB",     "XDNR",       "SSXDMCJTK", "SSXDDM",
        "SSXDTK",  "SSXDJMSXDM", "SSXDJMXZDM", "SRE",  "JMSE",     "LXDZ_SHENG", "LXDZ_SHI",  "LXDZ_QX",
        "LXDZ_JD", "LXDZ_XXDZ", "YZBM",     "JMG_MC",   "JMG_NSRSBH", "JMG_LXDH", "JMG_YZBM",  "JMG_LXDZ",
        "DZYX",    "SFQDZM",   "ZCBH",     "SM",       "JMG_DQ",   "ZWMC",       "LXDH"};
    std::string row;
    for (const char* c : kColumns) row += std::string(row.empty() ? "" : " || '|' || ") + "quote(" + c + ")";
    return install.Value("SELECT group_concat(r, ';') FROM (SELECT " + row +
                         " AS r FROM ARU_SCJY_SSXDSXB ORDER BY NSRID, BBLB)");
}

TEST_F(AnnualStore, InvestorsWithAndWithoutATreatyReliefStoreTheSameRowsAgainOnceLoaded) {
    IPtr<INDSBTZZItem> with = Investor(1), without = Investor(2);
    for (const auto& item : {with, without}) item->SetUPDATESTATUS(1);
    IPtr<ISSXDItem> treaty = with->GetSSXDItem();
    treaty->SetNSRID(InvestorId(1));
    treaty->SetSKSSQQ(kYearFrom);
    treaty->SetSKSSQZ(kYearTo);
    treaty->SetBBLB(2);
    treaty->SetXDNR("第七条");
    treaty->SetJMG_MC("O'Brien & Co");
    treaty->SetLXDH("010-1234");
    treaty->SetSRE(Yuan("1000"));
    treaty->SetJMSE(Yuan("3"));
    treaty->SetNsrItem(GetTaxNsrManager()->GetNsrItemByNsrid(InvestorId(1)).get());
    ASSERT_EQ(manager_->SaveNDSBData(), 0) << Error();
    const std::string stored = TreatyRows(*install_);
    EXPECT_EQ(stored, Format("%d|'T1'|'2022-01-01'|'2022-12-31'|2|'第七条'|''|''|''|''|''|1000|3|''|''|''|''|''|''|"
                             "'O''Brien & Co'|''|''|''|''|''|''|''|''|''|''|'010-1234'",
                             {kScjyAgent}));

    IPtr<scjy::TNDSBManager> other = Reloaded();
    ASSERT_EQ(other->GetNDSBTZZItems()->GetCount(), 2);
    IPtr<INDSBTZZItem> loadedWith = other->GetNDSBTZZItems()->GetNDSBTZZItemByNSRID(InvestorId(1));
    IPtr<INDSBTZZItem> loadedWithout = other->GetNDSBTZZItems()->GetNDSBTZZItemByNSRID(InvestorId(2));
    ASSERT_TRUE(loadedWith && loadedWithout);
    IPtr<ISSXDItem> held = loadedWith->GetSSXDItem(), none = loadedWithout->GetSSXDItem();
    ASSERT_TRUE(held && none);
    for (int i = 0; i < treaty->GetPropCount(); ++i)
        EXPECT_EQ(held->GetPropAsText(i), treaty->GetPropAsText(i)) << treaty->GetPropName(i);
    IPtr<ISSXDItem> blank = JMSXManager()->NewSSXDItem();
    for (int i = 0; i < blank->GetPropCount(); ++i) {
        if (blank->GetPropName(i) != "XDGJDM") {
            EXPECT_EQ(none->GetPropAsText(i), blank->GetPropAsText(i)) << blank->GetPropName(i);
        }
    }

    // Saved again as loaded, the rows are the same.
    for (int i = 0; i < other->GetNDSBTZZItems()->GetCount(); ++i)
        other->GetNDSBTZZItems()->GetNDSBTZZItem(i)->SetUPDATESTATUS(1);
    ASSERT_EQ(other->SaveNDSBData(), 0) << other->GetLastError()->GetErrorMsg();
    EXPECT_EQ(TreatyRows(*install_), stored);
}

// An investor's relief, health and pension lists, its assessment, prepaid-
// tax and treaty records and its donation summary are made when first
// asked for. Investor 1 has a row in each list and a donation, 2 never had
// its parts asked for, 3 had them asked for and left empty: 2 and 3 store
// the same rows (a donation kept before removed) and load back alike,
// their summaries naming the investor and the period, and the return
// saved again as loaded stores every row as it was.
TEST_F(AnnualStore, InvestorsWithAndWithoutTheirColdPartsStoreTheSameRowsAgainOnceLoaded) {
    std::vector<IPtr<INDSBTZZItem>> items;
    for (int i = 1; i <= 3; ++i) {
        IPtr<INDSBTZZItem> item = items.emplace_back(manager_->NewNDSBTZZItem());
        item->SetNSRID(InvestorId(i));
        item->SetSKSSQQ(kYearFrom);
        item->SetSKSSQZ(kYearTo);
        item->SetFPBL(Yuan("30"));
        item->SetUPDATESTATUS(1);
        manager_->GetNDSBTZZItems()->Add(item.get());
    }
    GiveColdParts(*items[0], 2);
    AskColdParts(*items[2]);
    // A donation kept from before goes with the save, summary made or not.
    for (int i : {2, 3}) StoreDonation(*install_, tables_, i);
    ASSERT_EQ(manager_->SaveNDSBData(), 0) << Error();
    EXPECT_EQ(Rows(1), (TRows{1, 1, 1, 1, 0, 1, 1}));
    EXPECT_EQ(Rows(2), (TRows{1, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(InvestorRows(*install_, tables_, 2), InvestorRows(*install_, tables_, 3));
    // The save named the investor's person and period in both summaries.
    EXPECT_EQ(ColdPartsText(*items[1]), ColdPartsText(*items[2]));
    EXPECT_EQ(DonationsText(*items[1]->GetZYKCDJZZCSummaryItem(), InvestorId(2)),
              "investor||" + items[1]->GetSKSSQQ() + "|" + items[1]->GetSKSSQZ() + "|0.0000[]");
    const std::vector<std::string> stored = AllSavedRows(*install_, tables_);

    IPtr<scjy::TNDSBManager> other = Reloaded();
    ASSERT_EQ(other->GetNDSBTZZItems()->GetCount(), 3);
    IPtr<INDSBTZZItem> loaded[3];
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(loaded[i] = other->GetNDSBTZZItems()->GetNDSBTZZItemByNSRID(InvestorId(i + 1)));
    // Saved again before a part is asked for, then after.
    for (bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "parts asked for" : "parts not asked for");
        for (const auto& item : loaded) {
            if (asked) AskColdParts(*item);
            item->SetUPDATESTATUS(1);
        }
        ASSERT_EQ(other->SaveNDSBData(), 0) << other->GetLastError()->GetErrorMsg();
        EXPECT_EQ(AllSavedRows(*install_, tables_), stored);
    }
    EXPECT_EQ(ColdPartsText(*loaded[1]), ColdPartsText(*loaded[2]));
    EXPECT_EQ(loaded[0]->GetZYKCDJZZCSummaryItem()->GetItems()->GetCount(), 1);
    EXPECT_EQ(DonationsText(*loaded[1]->GetZYKCDJZZCSummaryItem(), InvestorId(2)),
              "investor||" + loaded[1]->GetSKSSQQ() + "|" + loaded[1]->GetSKSSQZ() + "|0.0000[]");
    EXPECT_EQ(loaded[0]->GetJMSXItems()->GetCount(), 1);
    EXPECT_EQ(loaded[0]->GetSYJKBXItems()->GetCount(), 1);
    EXPECT_EQ(loaded[0]->GetSYYLBXItems()->GetCount(), 1);
}

TEST_F(AnnualStore, AnInvestorWithoutADeclarationRowLoadsAsUndeclared) {
    Stored(1);
    Stored(2);
    Declared(2, 2);
    IPtr<scjy::TNDSBManager> other = Reloaded();
    IPtr<INDSBTZZItem> plain = other->GetNDSBTZZItems()->GetNDSBTZZItemByNSRID(InvestorId(1));
    IPtr<INDSBTZZItem> declared = other->GetNDSBTZZItems()->GetNDSBTZZItemByNSRID(InvestorId(2));
    ASSERT_TRUE(plain && declared);
    EXPECT_EQ(plain->GetSBZT(), 1);
    EXPECT_EQ(plain->GetSBLX(), 0);
    EXPECT_EQ(declared->GetSBZT(), 2);
    EXPECT_TRUE(declared->SBLock());
    // The prepayment return's rows of the same investor stay where they are.
    EXPECT_EQ(plain->GetJMSXItems()->GetCount(), 1);
}

TEST_F(AnnualStore, EachChangeStateRemovesWhatItShould) {
    struct TCase {
        int state;
        TRows after;
    };
    const TCase cases[] = {
        {0, {1, 1, 1, 1, 1, 1, 0}},  // untouched
        {3, {0, 0, 0, 0, 1, 1, 1}},  // new: rows go, not written, a declaration row all the same
        {2, {0, 0, 0, 0, 1, 1, 0}},  // deleted: rows go, and no declaration row for it
        {1, {1, 0, 0, 0, 1, 0, 1}},  // written again as held: no schedules, no donations
    };
    for (const TCase& c : cases) {
        install_->Exec("DELETE FROM ARU_SCJY_SBZB");
        Stored(1);
        manager_->GetNDSBTZZItems()->Clear();
        Investor(1)->SetUPDATESTATUS(c.state);
        Investor(2)->SetUPDATESTATUS(1);
        ASSERT_EQ(manager_->SaveNDSBData(), 0) << c.state << Error();
        EXPECT_EQ(Rows(1), c.after) << c.state;
        // The prepayment return's rows are not the annual return's.
        EXPECT_EQ(install_->Count("ARU_SCJY_JMSXB", "BBLB=1"), 1) << c.state;
        ClearStoredRows(*install_, tables_);
    }
}

// Every changed record is written by its key, NSRID and period: a key held
// twice is stored as its last record, the same person in another period is
// a row of its own, and a person is given one declaration record, joined
// to the first of its records.
TEST_F(AnnualStore, AKeyHeldTwiceIsStoredAsItsLastRecordAndAPersonIsDeclaredOnce) {
    Investor(1, "10");
    Investor(2, "20");
    Investor(1, "30");
    Investor(1, "40", "2021-01-01", "2021-12-31");
    IPtr<INDSBTZZItems> held = manager_->GetNDSBTZZItems();
    for (int i = 0; i < held->GetCount(); ++i) held->GetNDSBTZZItem(i)->SetUPDATESTATUS(1);
    ASSERT_EQ(manager_->SaveNDSBData(), 0) << Error();
    const std::string one = "NSRID='" + InvestorId(1) + "'";
    EXPECT_EQ(install_->Count("ARU_SCJY_NDSB_TZZXX"), 3);
    EXPECT_EQ(install_->Count("ARU_SCJY_NDSB_TZZXX", one + " AND SKSSQQ='2022-01-01' AND FPBL=30"), 1);
    EXPECT_EQ(install_->Count("ARU_SCJY_NDSB_TZZXX", one + " AND SKSSQQ='2021-01-01' AND FPBL=40"), 1);
    EXPECT_EQ(install_->Count("ARU_SCJY_NDSB_TZZXX", "NSRID='" + InvestorId(2) + "' AND FPBL=20"), 1);
    EXPECT_EQ(install_->Count("ARU_SCJY_SBZB", "BBLB=2"), 2);
    EXPECT_EQ(install_->Count("ARU_SCJY_SBZB", one + " AND SKSSQQ='2022-01-01'"), 1);
    EXPECT_TRUE(held->GetNDSBTZZItem(0)->GetSCJYDeclareInfo());
    EXPECT_TRUE(held->GetNDSBTZZItem(1)->GetSCJYDeclareInfo());
    EXPECT_FALSE(held->GetNDSBTZZItem(2)->GetSCJYDeclareInfo());
    EXPECT_FALSE(held->GetNDSBTZZItem(3)->GetSCJYDeclareInfo());
    // Saved again, the period's declared persons are known: none is added.
    ASSERT_EQ(manager_->SaveNDSBData(), 0) << Error();
    EXPECT_EQ(install_->Count("ARU_SCJY_NDSB_TZZXX"), 3);
    EXPECT_EQ(install_->Count("ARU_SCJY_SBZB", "BBLB=2"), 2);
}

// The deletes of a save go by NSRID list in statements of a few hundred
// bound values: lists across a statement's end, the shorter last one and a
// NSRID with a quote remove exactly their rows of the period and kind.
TEST_F(AnnualStore, DeletesByListRemoveExactlyTheListedRowsOfThePeriodAndKind) {
    const auto id = [](int i) { return Format("D%05d", {i}); };
    install_->Exec("BEGIN");
    for (int i = 0; i < 1203; ++i)
        for (int bblb : {1, 2})
            install_->Exec(Format("INSERT INTO ARU_SCJY_JMSXB (KJYWRID, BBLB, NSRID, SKSSQQ, SKSSQZ) VALUES "
                                  "(%d, %d, '%s', '%s', '%s')",
                                  {kScjyAgent, bblb, id(i), kYearFrom, kYearTo}));
    install_->Exec(Format("INSERT INTO ARU_SCJY_JMSXB (KJYWRID, BBLB, NSRID, SKSSQQ, SKSSQZ) VALUES "
                          "(%d, 2, 'O''B', '%s', '%s'), (%d, 2, 'D00001', '2021-01-01', '2021-12-31')",
                          {kScjyAgent, kYearFrom, kYearTo, kScjyAgent}));
    install_->Exec("COMMIT");
    for (size_t listed : {size_t(500), size_t(1201)}) {
        std::vector<std::string> nsrids{"O'B"};
        for (size_t i = 0; i + 1 < listed; ++i) nsrids.push_back(id(int(i)));
        install_->Exec("SAVEPOINT list");
        ASSERT_EQ(scjy::DeleteRowsOf(GetGlobalDBMechanism().get(), manager_->GetLastError().get(), "ARU_SCJY_JMSXB",
                                     kYearFrom, kYearTo, 2, nsrids, "删除减免事项失败。"),
                  0)
            << listed;
        EXPECT_EQ(install_->Count("ARU_SCJY_JMSXB", "BBLB=2 AND SKSSQQ='2022-01-01'"), int(1203 + 1 - listed)) << listed;
        EXPECT_EQ(install_->Count("ARU_SCJY_JMSXB", "NSRID='O''B'"), 0) << listed;
        EXPECT_EQ(install_->Count("ARU_SCJY_JMSXB", "BBLB=2 AND NSRID='" + id(int(listed) - 1) + "'"), 1) << listed;
        // The other kind and the other period keep theirs.
        EXPECT_EQ(install_->Count("ARU_SCJY_JMSXB", "BBLB=1"), 1203) << listed;
        EXPECT_EQ(install_->Count("ARU_SCJY_JMSXB", "SKSSQQ='2021-01-01'"), 1) << listed;
        install_->Exec("ROLLBACK TO list");
        install_->Exec("RELEASE list");
    }
}

TEST_F(AnnualStore, AnInsertFailedByATriggerLeavesEveryTableAndTheHeldRecordsAsTheyWere) {
    Stored(1);
    install_->Exec(Format("INSERT INTO ARU_SCJY_NDSB_QYXX (KJYWRID, SKSSQQ, SKSSQZ, SRZE) VALUES (%d, '%s', '%s', 1)",
                          {kScjyAgent, kYearFrom, kYearTo}));
    install_->Exec("CREATE TRIGGER refuse_pension BEFORE INSERT ON ARU_SCJY_SYYLBXMXB BEGIN "
                   "SELECT RAISE(ABORT, 'refused'); END");
    qy_->SetSRZE(Yuan("2"));
    Investor(1)->SetUPDATESTATUS(3);
    IPtr<INDSBTZZItem> later = Investor(2);
    later->SetUPDATESTATUS(1);
    IPtr<ISYYLBXItem> pension = SYYLBXManager()->NewSYYLBXItem();
    pension->SetNSRID(InvestorId(2));
    later->GetSYYLBXItems()->Add(pension.get());
    const TRows before = Rows(1);

    EXPECT_EQ(manager_->SaveNDSBData(), -1);
    EXPECT_FALSE(Error().empty());
    EXPECT_EQ(Rows(1), before);
    EXPECT_EQ(Rows(2), (TRows{0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(install_->Count("ARU_SCJY_NDSB_QYXX", "SRZE=1"), 1);
    EXPECT_EQ(later->GetUPDATESTATUS(), 1);
    EXPECT_FALSE(later->GetSCJYDeclareInfo());
}

TEST_F(AnnualStore, NoInvestorsMeansNothingIsSavedAndTheReasonIsGiven) {
    EXPECT_EQ(manager_->SaveNDSBData(), -1);
    EXPECT_EQ(Error(), "参数异常，投资者信息不能为空。");
    EXPECT_EQ(manager_->SaveNDSBData(manager_->NewNDSBTZZItems().get()), -1);
    EXPECT_EQ(Error(), "参数异常，投资者信息不能为空。");
    EXPECT_EQ(manager_->SaveNDSBData(nullptr), -1);
    EXPECT_EQ(install_->Count("ARU_SCJY_NDSB_QYXX"), 0);
}

TEST_F(AnnualStore, OpeningAPeriodBuildsCalculatesAndStoresItThenLoadsItBack) {
    Assess(1, {{1, "60"}, {2, "40"}, {5, "10"}});  // investor 5 is not in the staff register
    ASSERT_EQ(manager_->Init(kYearFrom, kYearTo), 0) << Error();
    EXPECT_EQ(qy_->GetQYLX(), 1);
    ASSERT_EQ(manager_->GetNDSBTZZItems()->GetCount(), 2);
    EXPECT_EQ(Held(1)->GetFPBL(), Yuan("60"));
    EXPECT_EQ(Held(1)->GetTZZJCFY(), Yuan("60000"));
    EXPECT_EQ(Held(1)->GetUPDATESTATUS(), 1);
    EXPECT_EQ(Held(1)->GetHDXXTZZItem()->GetXM(), "投资者1");
    EXPECT_EQ(install_->Count("ARU_SCJY_NDSB_TZZXX", "TZZJCFY=60000"), 2);
    EXPECT_EQ(install_->Count("ARU_SCJY_NDSB_QYXX"), 1);
    EXPECT_EQ(install_->Count("ARU_SCJY_SBZB", "BBLB=2 AND SBZT=1"), 2);

    IPtr<scjy::TNDSBManager> other = New<scjy::TNDSBManager>();
    ASSERT_EQ(other->Init(kYearFrom, kYearTo), 0) << other->GetLastError()->GetErrorMsg();
    ASSERT_EQ(other->GetNDSBTZZItems()->GetCount(), 2);
    EXPECT_EQ(other->GetNDSBTZZItems()->GetNDSBTZZItem(0)->GetUPDATESTATUS(), 0);
    EXPECT_EQ(other->GetNDSBTZZItems()->GetNDSBTZZItem(0)->GetHDXXTZZItem()->GetXM(), "投资者1");
}

TEST_F(AnnualStore, APeriodWithoutAssessedInvestorsCannotBeOpened) {
    Assess(1, {});
    EXPECT_EQ(manager_->Init(kYearFrom, kYearTo), -1);
    EXPECT_EQ(Error(), "参数异常，投资者信息不能为空。");
    EXPECT_EQ(install_->Count("ARU_SCJY_NDSB_QYXX"), 0);
    // Without an assessment at all the assessment's reason is given.
    EXPECT_EQ(manager_->Init("2021-01-01", "2021-12-31"), -1);
    EXPECT_EQ(Error(), "未获取到2021-01-01至2021-12-31的核定信息，请在线登录后重试。");
    EXPECT_EQ(manager_->LoadNDSBData(kYearFrom, ""), -1);
    EXPECT_EQ(Error(), "");
}

TEST_F(AnnualStore, APartnershipTakesTheSharesOfItsLatestPrepaymentPeriod) {
    install_->Exec(Format("INSERT INTO ARU_SCJY_YJSB_TZZXX (KJYWRID, NSRID, SKSSQQ, SKSSQZ, FPBL) VALUES (%d, 'T1', "
                          "'2022-10-01', '2022-12-31', 70), (%d, 'T1', '2022-07-01', '2022-09-30', 10)",
                          {kScjyAgent, kScjyAgent}));
    Assess(3, {{1, "50"}, {2, "50"}});
    ASSERT_EQ(manager_->InitByHDXX(kYearFrom, kYearTo), 0) << Error();
    EXPECT_EQ(Held(1)->GetFPBL(), Yuan("70"));
    EXPECT_EQ(Held(2)->GetFPBL(), Yuan("50"));  // not in the prepayment return
}

}  // namespace
}  // namespace kv::test
