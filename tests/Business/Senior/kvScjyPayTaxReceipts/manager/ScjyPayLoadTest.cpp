// Loading the payable returns: only filed ones, newest first, the period,
// report kind, name and ID filters, the stored agreements and the
// agreement last used.
#include "ScjyPayEnv.h"

namespace kv::test {
namespace {

std::string Serials(ISCJYTaxPayItems& items) {
    std::string out;
    for (int i = 0; i < items.GetCount(); ++i) out += (out.empty() ? "" : ",") + items.GetItems(i)->GetSBXH();
    return out;
}

class ScjyPayLoad : public ScjyPayTest {};

TEST_F(ScjyPayLoad, OnlyFiledReturnsNewestFirstWithTheirColumns) {
    Staff(1, 5);
    Filed(1);
    Filed(2, 2);
    Filed(3);
    Filed(4, 1);
    Filed(5, 4, "2023-04-01", "2023-06-30", 2);
    IPtr<ISCJYTaxPayItems> items = Load({0});
    EXPECT_EQ(Serials(*items), "SB5,SB3,SB1");
    IPtr<ISCJYTaxPayItem> r = At(*items, 0);
    EXPECT_EQ(r->GetNSRID(), "T5");
    EXPECT_EQ(r->GetYBLSH(), "LS5");
    EXPECT_EQ(r->GetBBLB(), 2);
    EXPECT_EQ(r->GetSKSSQZ(), "2023-06-30");
    EXPECT_EQ(r->GetSFXYDJUUID(), "") << "no agreements asked for";
}

TEST_F(ScjyPayLoad, PeriodAppliesOnlyWithBothBoundsAndReportKindFilters) {
    Staff(1, 3);
    Filed(1, 4, "2023-01-01", "2023-03-31");
    Filed(2, 4, "2023-04-01", "2023-06-30");
    Filed(3, 4, "2023-01-01", "2023-12-31", 2);
    EXPECT_EQ(Serials(*Load({0}, "2023-04-01", "")), "SB3,SB2,SB1");
    EXPECT_EQ(Serials(*Load({0}, "2023-04-01", "2023-06-30")), "SB2");
    IPtr<ISCJYTaxPayCondition> c = manager_->NewTaxPayCondition();
    c->SetBBLB(2);
    IPtr<ISCJYTaxPayItems> items;
    ASSERT_EQ(manager_->LoadTaxPayItems(items, c.get(), nullptr), 0);
    EXPECT_EQ(Serials(*items), "SB3");
}

TEST_F(ScjyPayLoad, NameAndIdFiltersAndInvestorsOutsideTheRegister) {
    Staff(1, 1, "11010519490101001x");
    Staff(2, 2);
    Filed(1);
    Filed(2);
    Filed(9);  // no staff record
    IPtr<ISCJYTaxPayCondition> c = manager_->NewTaxPayCondition();
    IPtr<ISCJYTaxPayItems> items = manager_->NewTaxPayItems();
    c->SetZZHM("1001X");
    ASSERT_EQ(manager_->LoadTaxPayItems(items, c.get(), nullptr), 0);
    EXPECT_EQ(items->GetCount(), 0) << "the ID filter minds the letter case";
    c->SetZZHM("1001x");
    ASSERT_EQ(manager_->LoadTaxPayItems(items, c.get(), nullptr), 0);
    EXPECT_EQ(Serials(*items), "SB1");
    c->SetZZHM("");
    c->SetXM("资");
    ASSERT_EQ(manager_->LoadTaxPayItems(items, c.get(), nullptr), 0);
    EXPECT_EQ(Serials(*items), "SB2,SB1");
    c->SetXM("投资者2");
    ASSERT_EQ(manager_->LoadTaxPayItems(items, c.get(), nullptr), 0);
    EXPECT_EQ(Serials(*items), "SB2");
}

TEST_F(ScjyPayLoad, AgreementOptionTakesTheStoredAgreementsAndTheLastUsedOne) {
    Staff(1, 2);
    Filed(1);
    Filed(2);
    IPtr<IUserDBConfig> settings = hub_->GetUserDBConfig();
    ASSERT_TRUE(settings->SetConfigParam(kPayAgent, "SCJYSFXYDJUUID", "U-9", InvestorId(2), "最近一次用于缴款的三方协议"));
    IPtr<ISCJYSFXYItems> stored = manager_->NewTaxPayItem()->GetSCJYSFXYItems();
    IPtr<ISCJYSFXYItem> a = stored->NewItem();
    a->SetSFXYDJUUID("U-1");
    a->SetYHHBMC("O'Neil 银行");
    a->SetNSRID(InvestorId(1));
    ASSERT_EQ(manager_->DoSaveSFXYItems(stored.get(), InvestorId(1)), 0) << Error();

    IPtr<ISCJYTaxPayItems> items = Load({1});
    ASSERT_EQ(Serials(*items), "SB2,SB1");
    EXPECT_EQ(At(*items, 0)->GetSFXYDJUUID(), "U-9") << "without stored agreements";
    EXPECT_EQ(At(*items, 0)->GetSCJYSFXYItems()->GetCount(), 0);
    IPtr<ISCJYSFXYItems> loaded = At(*items, 1)->GetSCJYSFXYItems();
    ASSERT_EQ(loaded->GetCount(), 1);
    EXPECT_EQ(loaded->GetItems(0)->GetYHHBMC(), "O'Neil 银行");
    EXPECT_EQ(At(*items, 1)->GetSFXYDJUUID(), "");
    EXPECT_EQ(At(*Load({0}), 0)->GetSFXYDJUUID(), "");
}

TEST_F(ScjyPayLoad, InvestorRecordOfThePeriodIsAttached) {
    Staff(1, 1);
    Filed(1);
    IPtr<IHDXXManager> levy = HDXXManager();
    IPtr<IHDXXTZZItems> investors = levy->NewHDXXTZZItems();
    IPtr<IHDXXTZZItem> t = levy->NewHDXXTZZItem();
    t->SetNSRID(InvestorId(1));
    t->SetXM("核定名");
    investors->Add(t.get());
    IPtr<IHDXXQYItem> qy = levy->NewHDXXQYItem();
    qy->SetQYLX(1);
    ASSERT_EQ(HDXXSetUp()->SetUpHDXX("2023-01-01", "2023-03-31", qy.get(), investors.get()), 0);
    IPtr<ISCJYTaxPayItems> items = Load({0});
    ASSERT_EQ(items->GetCount(), 1);
    EXPECT_EQ(At(*items, 0)->GetXMStr(), "核定名");
}

}  // namespace
}  // namespace kv::test
