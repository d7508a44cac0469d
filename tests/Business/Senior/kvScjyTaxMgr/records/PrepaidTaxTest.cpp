// The prepaid tax one investor's return counts: the available share of the
// enterprise's balance, the remaining tax, normal and corrected returns.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "f_ARU_SCJY_TaxCommonImpl.h"

namespace kv::test {
namespace {

struct TCase {
    const char* name;
    int sblx;
    int ysyyjse, yjseye, zrrysyyjse, zrrysbsyyjse, yjse;
    Currency fpbl;
    int ynse, jmse;
    Currency sjyuj, yyjse;
};

void PrintTo(const TCase& c, std::ostream* os) { *os << c.name; }

class PrepaidTax : public ::testing::TestWithParam<TCase> {};

// Every investor owns a prepaid-tax record whose texts stay empty until a
// download: they are kept packed, and read and write as texts.
TEST(PrepaidRecord, ItsTextsReadEmptyUntilWrittenAndKeepWhatIsWritten) {
    const std::vector<std::pair<std::string, TBusinessPropKind>> published = {
        {"NSRID", TBusinessPropKind::Text},          {"SKSSQQ", TBusinessPropKind::Text},
        {"SKSSQZ", TBusinessPropKind::Text},         {"ZRRYSYYJSE", TBusinessPropKind::Currency},
        {"YJSEYE", TBusinessPropKind::Currency},     {"YSYYJSE", TBusinessPropKind::Currency},
        {"ZRRYSBSYYJSE", TBusinessPropKind::Currency}, {"YJSE", TBusinessPropKind::Currency},
        {"YJXXLIST", TBusinessPropKind::Text},       {"UPDATESTATUS", TBusinessPropKind::Integer}};
    const std::vector<std::string> texts = {"NSRID", "SKSSQQ", "SKSSQZ", "YJXXLIST"};
    IPtr<IYJXXItem> item = New<scjy::TYJXXManager>()->NewYJXXItem();
    ASSERT_EQ(item->GetPropCount(), int(published.size()));
    for (int i = 0; i < item->GetPropCount(); ++i) {
        SCOPED_TRACE(published[size_t(i)].first);
        EXPECT_EQ(item->GetPropName(i), published[size_t(i)].first);
        const TBusinessPropKind kind = published[size_t(i)].second;
        EXPECT_EQ(item->GetPropKind(i), kind);
        EXPECT_EQ(item->GetPropAsText(i), kind == TBusinessPropKind::Text ? "" : kind == TBusinessPropKind::Currency ? "0.00" : "0");
    }
    const std::string list(300, 'x');  // longer than a text held in place
    for (const std::string& name : texts) item->SetPropAsTextByName(name, "值" + name);
    item->SetYJXXLIST(list);
    item->SetYJSE(Currency(7));
    EXPECT_EQ(item->GetNSRID(), "值NSRID");
    EXPECT_EQ(item->GetPropAsTextByName("SKSSQQ"), "值SKSSQQ");
    EXPECT_EQ(item->GetSKSSQZ(), "值SKSSQZ");
    EXPECT_EQ(item->GetPropAsTextByName("YJXXLIST"), list);
    IPtr<IYJXXItem> copy = New<scjy::TYJXXManager>()->NewYJXXItem();
    copy->AssignFrom(item.get());
    item->SetNSRID("");
    EXPECT_EQ(item->GetPropAsTextByName("NSRID"), "");
    for (const std::string& name : texts) EXPECT_EQ(copy->GetPropAsTextByName(name), name == "YJXXLIST" ? list : "值" + name);
    EXPECT_EQ(copy->GetYJSE(), Currency(7));
    copy->ClearValues();
    for (const std::string& name : texts) EXPECT_EQ(copy->GetPropAsTextByName(name), "") << name;
}

TEST_P(PrepaidTax, CountsThePrepaidTaxAndTheUsableShare) {
    const TCase& c = GetParam();
    IPtr<scjy::TYJXXManager> manager = New<scjy::TYJXXManager>();
    IPtr<IYJXXItem> item = manager->NewYJXXItem();
    item->SetYSYYJSE(c.ysyyjse);
    item->SetYJSEYE(c.yjseye);
    item->SetZRRYSYYJSE(c.zrrysyyjse);
    item->SetZRRYSBSYYJSE(c.zrrysbsyyjse);
    item->SetYJSE(c.yjse);
    Currency sjyj, sjyuj, yyjse;
    ASSERT_EQ(manager->CalculateYYJSE(c.sblx, item.get(), c.ynse, c.jmse, c.fpbl, sjyj, sjyuj, yyjse), 0);
    EXPECT_EQ(sjyj, Currency(c.yjse));
    EXPECT_EQ(sjyuj, c.sjyuj) << sjyuj.ToString(4);
    EXPECT_EQ(yyjse, c.yyjse) << yyjse.ToString(4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrepaidTax,
    ::testing::Values(
        // (1000 + 4000) x 50 % - 500 = 2000, below the balance; D = 2200.
        TCase{"ShareBelowBalance", 0, 1000, 4000, 500, 0, 800, Currency(50), 3000, 0, Currency(2000), Currency(2800)},
        // The share is capped by the balance.
        TCase{"ShareCappedByBalance", 0, 9000, 1000, 0, 0, 0, Currency(100), 50000, 0, Currency(1000), Currency(1000)},
        // More used than the share: nothing is usable.
        TCase{"ShareFloorAtZero", 0, 1000, 1000, 3000, 0, 100, Currency(50), 5000, 0, Currency(0), Currency(100)},
        // D at most 0: the prepaid tax alone.
        TCase{"NothingLeftToPay", 0, 1000, 4000, 0, 0, 800, Currency(50), 1000, 200, Currency(2500), Currency(800)},
        // A negative prepaid tax with nothing left to pay gives 0.
        TCase{"NegativePrepaidGivesZero", 0, 0, 0, 0, 0, -300, Currency(50), 0, 0, Currency(0), Currency(0)},
        // A third of 1000: 333.3333 rounded to cents.
        TCase{"ShareRoundedToCents", 0, 0, 1000, 0, 0, 0, Currency::FromRaw(333333), 5000, 0,
              Currency::FromRaw(3333300), Currency::FromRaw(3333300)},
        // A correction: what the filed return used is available again.
        TCase{"CorrectionGetsTheFiledUseBack", 1, 1000, 4000, 500, 300, 800, Currency(50), 5000, 0, Currency(2300),
              Currency(3100)},
        // A correction whose share is negative lowers the prepaid tax.
        TCase{"CorrectionNegativeShare", 1, 0, 0, 500, 0, 800, Currency(50), 5000, 0, Currency(-500),
              Currency(300)}),
    [](const ::testing::TestParamInfo<TCase>& info) { return std::string(info.param.name); });

TEST(PrepaidTaxRecords, FindByNSRIDGivesTheFirstExactMatch) {
    IPtr<scjy::TYJXXManager> manager = New<scjy::TYJXXManager>();
    IPtr<IYJXXItems> items = manager->NewYJXXItems();
    for (const char* nsrid : {"P1", "p2", "P2", "P2"}) {
        IPtr<IYJXXItem> item = manager->NewYJXXItem();
        item->SetNSRID(nsrid);
        items->Add(item.get());
    }
    EXPECT_EQ(items->FindByNSRID("P2").get(), items->GetYJXXItem(2).get());
    EXPECT_EQ(items->FindByNSRID("p1"), nullptr);
}

}  // namespace
}  // namespace kv::test
