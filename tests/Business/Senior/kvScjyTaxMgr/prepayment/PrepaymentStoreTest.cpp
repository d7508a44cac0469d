// The prepayment return kept in the local database: what a save writes
// and removes by each investor's change state, what a load brings back,
// and a failing save that leaves storage and the held records alone.
#include <gtest/gtest.h>

#include <vector>

#include "PrepaymentEnv.h"
#include "StoredRows.h"

namespace kv::test {
namespace {

class PrepaymentStore : public PrepaymentTest {
protected:
    using TRows = TStoredRows;
    // Stored rows of investor i in each table a save touches, of any report kind.
    const TReturnTables tables_{"ARU_SCJY_YJSB_TZZXX", kQ1From, kQ1To, 4, "", ""};
    TRows Rows(int i) { return StoredRowsOf(*install_, tables_, i); }
    // Investor i stored with one row in each schedule.
    void Stored(int i) { StoreRows(*install_, tables_, i, {1}); }
    IPtr<scjy::TYJSBManager> Reloaded() {
        IPtr<scjy::TYJSBManager> other = New<scjy::TYJSBManager>();
        EXPECT_EQ(other->Init(kQ1From, kQ1To), 0) << other->GetLastError()->GetErrorMsg();
        return other;
    }
};

TEST_F(PrepaymentStore, ASavedReturnLoadsBackWithItsFiguresAndDeclarationState) {
    qy_->SetSBFS(3);
    qy_->SetNSQXDM("08");
    qy_->SetSRZE(Yuan("500000.55"));
    qy_->SetYSSDL(Yuan("0.1234"));
    IPtr<IYJSBTZZItem> item = Investor(1, "33.3333");
    item->SetSL(Yuan("0.35"));
    item->SetYBTSE(Yuan("-12.34"));
    item->SetZYKCDGRJZZC(Yuan("99.99"));
    item->SetUPDATESTATUS(1);
    IPtr<IJMSXItem> relief = JMSXManager()->NewJMSXItem();
    relief->SetNSRID(InvestorId(1));
    relief->SetBBLB(1);
    relief->SetSKSSQQ(kQ1From);
    relief->SetSKSSQZ(kQ1To);
    relief->SetJMSE(Yuan("7"));
    item->GetJMSXItems()->Add(relief.get());
    ASSERT_EQ(manager_->SaveObject(), 0) << Error();
    // The new investor has an undeclared record now.
    ASSERT_TRUE(item->GetDeclareInfo());
    EXPECT_EQ(item->GetDeclareInfo()->GetSBZT(), 1);

    IPtr<scjy::TYJSBManager> other = Reloaded();
    EXPECT_TRUE(other->GetYJSBQYItem()->Equals(qy_.get()));
    ASSERT_EQ(other->GetYJSBTZZItems()->GetCount(), 1);
    IPtr<IYJSBTZZItem> loaded = other->GetYJSBTZZItems()->GetYJSBTZZItem(0);
    EXPECT_EQ(loaded->GetFPBL(), Yuan("33.3333"));
    EXPECT_EQ(loaded->GetSL(), Yuan("0.35"));
    EXPECT_EQ(loaded->GetYBTSE(), Yuan("-12.34"));
    EXPECT_EQ(loaded->GetZYKCDGRJZZC(), Yuan("99.99"));
    EXPECT_EQ(loaded->GetUPDATESTATUS(), 0);
    EXPECT_EQ(loaded->GetSBZT(), 1);
    EXPECT_EQ(loaded->GetSBLX(), 0);
    ASSERT_EQ(loaded->GetJMSXItems()->GetCount(), 1);
    EXPECT_EQ(loaded->GetJMSXItems()->GetJMSXItem(0)->GetJMSE(), Yuan("7"));
}

// The relief, health and pension lists, the assessment, prepaid-tax and
// treaty records and the donation summary made when first asked for, as in
// the annual return: investor 1 has a row in each list and a donation, 2
// never had its parts asked for, 3 had them asked for and left empty.
TEST_F(PrepaymentStore, InvestorsWithAndWithoutTheirColdPartsStoreTheSameRowsAgainOnceLoaded) {
    std::vector<IPtr<IYJSBTZZItem>> items;
    for (int i = 1; i <= 3; ++i) {
        IPtr<IYJSBTZZItem> item = items.emplace_back(manager_->NewYJSBTZZItem());
        item->SetNSRID(InvestorId(i));
        item->SetSKSSQQ(kQ1From);
        item->SetSKSSQZ(kQ1To);
        item->SetFPBL(Yuan("30"));
        item->SetUPDATESTATUS(1);
        manager_->GetYJSBTZZItems()->Add(item.get());
    }
    GiveColdParts(*items[0], 1);
    AskColdParts(*items[2]);
    // A donation kept from before goes with the save, summary made or not.
    for (int i : {2, 3}) StoreDonation(*install_, tables_, i);
    ASSERT_EQ(manager_->SaveObject(), 0) << Error();
    EXPECT_EQ(Rows(1), (TRows{1, 1, 1, 1, 0, 1, 1}));
    EXPECT_EQ(Rows(2), (TRows{1, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(InvestorRows(*install_, tables_, 2), InvestorRows(*install_, tables_, 3));
    // The save named the investor's person and period in both summaries.
    EXPECT_EQ(ColdPartsText(*items[1]), ColdPartsText(*items[2]));
    EXPECT_EQ(DonationsText(*items[1]->GetZYKCDJZZCSummaryItem(), InvestorId(2)),
              "investor||" + items[1]->GetSKSSQQ() + "|" + items[1]->GetSKSSQZ() + "|0.0000[]");
    const std::vector<std::string> stored = AllSavedRows(*install_, tables_);

    IPtr<scjy::TYJSBManager> other = Reloaded();
    ASSERT_EQ(other->GetYJSBTZZItems()->GetCount(), 3);
    IPtr<IYJSBTZZItem> loaded[3];
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(loaded[i] = other->GetYJSBTZZItems()->FindByNSRID(InvestorId(i + 1)));
    for (bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "parts asked for" : "parts not asked for");
        for (const auto& item : loaded) {
            if (asked) AskColdParts(*item);
            item->SetUPDATESTATUS(1);
        }
        ASSERT_EQ(other->SaveObject(), 0) << other->GetLastError()->GetErrorMsg();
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

TEST_F(PrepaymentStore, FourDecimalColumnsKeepTheirDecimalsAndTheRateKeepsTwo) {
    qy_->SetYSSDL(Yuan("0.0001"));
    IPtr<IYJSBTZZItem> item = Investor(1, "0.0001");
    item->SetSL(Yuan("0.1234"));
    item->SetUPDATESTATUS(1);
    ASSERT_EQ(manager_->SaveObject(), 0) << Error();
    IPtr<scjy::TYJSBManager> other = Reloaded();
    EXPECT_EQ(other->GetYJSBQYItem()->GetYSSDL(), Yuan("0.0001"));
    IPtr<IYJSBTZZItem> loaded = other->GetYJSBTZZItems()->GetYJSBTZZItem(0);
    EXPECT_EQ(loaded->GetFPBL(), Yuan("0.0001"));
    EXPECT_EQ(loaded->GetSL(), Yuan("0.12"));
}

TEST_F(PrepaymentStore, EachChangeStateRemovesWhatItShould) {
    struct TCase {
        int state;
        TRows after;
    };
    const TCase cases[] = {
        {0, {1, 1, 1, 1, 1, 1, 0}},  // untouched
        {3, {0, 0, 0, 0, 1, 1, 1}},  // reset: rows and reliefs go, treaty and donations stay
        {2, {0, 0, 0, 0, 0, 0, 0}},  // deleted: everything goes
    };
    for (const TCase& c : cases) {
        install_->Exec("DELETE FROM ARU_SCJY_SBZB");
        Stored(1);
        manager_->GetYJSBTZZItems()->Clear();
        Investor(1)->SetUPDATESTATUS(c.state);
        Investor(2)->SetUPDATESTATUS(1);
        ASSERT_EQ(manager_->SaveObject(), 0) << c.state << Error();
        EXPECT_EQ(Rows(1), c.after) << c.state;
        ClearStoredRows(*install_, tables_);
    }
}

TEST_F(PrepaymentStore, AFailedReliefWriteLeavesEveryTableAndTheHeldListAsTheyWere) {
    Stored(1);
    install_->Exec(Format("INSERT INTO ARU_SCJY_YJSB_QYXX (KJYWRID, SKSSQQ, SKSSQZ, SRZE) VALUES (%d, '%s', '%s', 1)",
                          {kScjyAgent, kQ1From, kQ1To}));
    install_->Exec("CREATE TRIGGER refuse_relief BEFORE INSERT ON ARU_SCJY_JMSXB BEGIN SELECT RAISE(ABORT, 'refused'); END");
    qy_->SetSRZE(Yuan("2"));
    Investor(1)->SetUPDATESTATUS(2);
    IPtr<IYJSBTZZItem> later = Investor(2);
    later->SetUPDATESTATUS(1);
    IPtr<IJMSXItem> relief = JMSXManager()->NewJMSXItem();
    relief->SetNSRID(InvestorId(2));
    later->GetJMSXItems()->Add(relief.get());
    const TRows before = Rows(1);

    EXPECT_EQ(manager_->SaveObject(), -1);
    EXPECT_FALSE(Error().empty());
    EXPECT_EQ(Rows(1), before);
    EXPECT_EQ(Rows(2), (TRows{0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(install_->Count("ARU_SCJY_YJSB_QYXX", "SRZE=1"), 1);
    EXPECT_EQ(manager_->DeleteInvalidYJSBTZZItems(), -1);
    ASSERT_EQ(manager_->GetYJSBTZZItems()->GetCount(), 2);
    EXPECT_EQ(manager_->GetYJSBTZZItems()->GetYJSBTZZItem(0)->GetUPDATESTATUS(), 2);
    EXPECT_EQ(later->GetUPDATESTATUS(), 1);
    EXPECT_FALSE(later->GetDeclareInfo());

    install_->Exec("DROP TRIGGER refuse_relief");
    EXPECT_EQ(manager_->DeleteInvalidYJSBTZZItems(), 0) << Error();
    ASSERT_EQ(manager_->GetYJSBTZZItems()->GetCount(), 1);
    EXPECT_EQ(manager_->GetYJSBTZZItems()->GetYJSBTZZItem(0)->GetNSRID(), InvestorId(2));
}

TEST_F(PrepaymentStore, NoInvestorsMeansNothingIsSaved) {
    EXPECT_EQ(manager_->SaveObject(), -1);
    EXPECT_EQ(install_->Count("ARU_SCJY_YJSB_QYXX"), 0);
}

TEST_F(PrepaymentStore, AnEmptyPeriodIsNotLoadedAndAPeriodWithoutRowsKeepsTheHeldValues) {
    EXPECT_EQ(manager_->Init("", kQ1To), -1);
    EXPECT_EQ(Error(), "");
    qy_->SetSRZE(Yuan("5"));
    EXPECT_EQ(manager_->Init("2020-01-01", "2020-03-31"), 0);
    EXPECT_EQ(qy_->GetSRZE(), Yuan("5"));
    EXPECT_EQ(manager_->GetYJSBTZZItems()->GetCount(), 0);
}

TEST_F(PrepaymentStore, ResetClearsTheFiguresButKeepsSharesAndStorage) {
    qy_->SetSRZE(Yuan("10"));
    qy_->SetYSSDL(Yuan("0.1"));
    IPtr<IYJSBTZZItem> item = Investor(1, "40");
    item->SetYNSE(Yuan("3"));
    item->SetZYKCDGRJZZC(Yuan("3"));
    item->SetUPDATESTATUS(0);
    manager_->ResetTax();
    EXPECT_EQ(qy_->GetSRZE(), Currency());
    EXPECT_EQ(qy_->GetYSSDL(), Yuan("0.1"));
    EXPECT_EQ(item->GetYNSE(), Currency());
    EXPECT_EQ(item->GetZYKCDGRJZZC(), Currency());
    EXPECT_EQ(item->GetFPBL(), Yuan("40"));
    EXPECT_EQ(item->GetUPDATESTATUS(), 3);
}

TEST_F(PrepaymentStore, RecordsCompareAndCopyAsTheFormsExpect) {
    IPtr<IYJSBQYItem> a = manager_->NewYJSBQYItem(), b = manager_->NewYJSBQYItem();
    a->SetNSQXDM("ab");
    b->SetNSQXDM("AB");
    EXPECT_TRUE(a->Equals(b.get()));
    b->SetYSSDL(Yuan("0.0001"));
    EXPECT_FALSE(a->Equals(b.get()));
    EXPECT_FALSE(a->Equals(nullptr));

    IPtr<IYJSBTZZItem> source = Investor(1), target = manager_->NewYJSBTZZItem();
    for (int i = 0; i < 3; ++i) source->GetJMSXItems()->Add(JMSXManager()->NewJMSXItem().get());
    for (int i = 0; i < 5; ++i) target->GetJMSXItems()->Add(JMSXManager()->NewJMSXItem().get());
    source->GetJMSXItems()->GetJMSXItem(0)->SetJMSE(Yuan("4"));
    source->SetSBZT(4);
    target->SetDeclareInfo(SCJYDecFeedManager()->NewDeclareInfo().get());
    target->Assign(source.get());
    ASSERT_EQ(target->GetJMSXItems()->GetCount(), 3);
    EXPECT_NE(target->GetJMSXItems()->GetJMSXItem(0).get(), source->GetJMSXItems()->GetJMSXItem(0).get());
    EXPECT_EQ(target->GetJMSXItems()->GetJMSXItem(0)->GetJMSE(), Yuan("4"));
    EXPECT_EQ(target->GetHDXXTZZItem()->GetXM(), "投资者1");
    EXPECT_TRUE(target->SBLock());
    EXPECT_FALSE(target->GetDeclareInfo());
    for (int state : {0, 1, 3, 5}) {
        target->SetSBZT(state);
        EXPECT_FALSE(target->SBLock()) << state;
    }
}

}  // namespace
}  // namespace kv::test
