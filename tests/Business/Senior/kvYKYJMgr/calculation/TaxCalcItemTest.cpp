// The calculators over the shipped tax-formula dictionary: the common
// calculation, the cumulative basic deduction with its 60,000-yuan rule,
// the kinds' own steps, the checks before and after, and exact rounding.
#include "TaxCalcTestEnv.h"
#include "f_ARU_YKYJ_TaxCalcSplitItem.h"
#include "f_CodeDictIntf.h"

#include <algorithm>

namespace kv::test {
namespace {

class YKYJCalculator : public YKYJTaxCalcTest {
protected:
    template <class T = TYKYJCalcItem>
    IPtr<T> Make(const std::string& sdxm, const std::string& nsrid = "P1") {
        IPtr<TYKYJCalcItem> item = NewCalculator(sdxm);
        EXPECT_TRUE(item) << sdxm;
        item->SetSDYF(CurrentMonth());
        item->SetNSRID(nsrid);
        return IPtr<T>(static_cast<T*>(item.get()));
    }
};

TEST_F(YKYJCalculator, AuthorsFeeIsTaxedAtTwentyPercentOfIncomeLessExpensesAndExemptIncome) {
    IPtr<TYKYJCalcItem> r = Make("0500");
    r->FSRE = 10000;
    r->FFY = 2000;
    r->FMSSR = 2400;
    ASSERT_EQ(r->CalcTax(""), 0) << r->GetLastError()->GetErrorMsg();
    EXPECT_EQ(r->FYNSSDE, Currency(5600));
    EXPECT_EQ(r->FSL, Currency(20));
    EXPECT_EQ(r->FYNSE, Currency(1120));
    EXPECT_EQ(r->FYBTSE, Currency(1120));
    EXPECT_EQ(r->FYINGKJSE, Currency(1120));
}

TEST_F(YKYJCalculator, CumulativeWageOfMarchTakesThreeMonthsOfBasicDeductionAndTheFirstRate) {
    IPtr<TYKYJCalcItem> r = Make("0100");
    r->FSRE = 30000;
    r->FZXKC = 3000;
    r->FZXFJKC = 3000;
    ASSERT_EQ(r->CalcTax(""), 0) << r->GetLastError()->GetErrorMsg();
    EXPECT_EQ(r->FJCFY, Currency(15000));
    EXPECT_EQ(r->FKCXMHJ, Currency(6000));
    EXPECT_EQ(r->FYNSSDE, Currency(9000));
    EXPECT_EQ(r->FSL, Currency(3));
    EXPECT_EQ(r->FYNSE, Currency(270));
    r->FYKJSE = 180;
    ASSERT_EQ(r->CalcTax(""), 0);
    EXPECT_EQ(r->FYBTSE, Currency(90));
}

TEST_F(YKYJCalculator, SixtyThousandDeductionAfterJanuaryNeedsTheCarriedSixtyThousand) {
    Month("201903");
    IPtr<TYKYJCalcItem> r = Make("0100");
    r->FSRE = 10000;
    r->FJCFY = 10000;
    EXPECT_EQ(r->CalcTax("SFKC6W=1;"), -1);
    EXPECT_EQ(r->FJCFY, Currency(10000));
    const std::string msg = r->GetLastError()->GetErrorMsg();
    EXPECT_EQ(r->GetLastError()->GetErrorCode(), 1);
    EXPECT_TRUE(EndsText("：上一属期未按照6万扣除累计减除费用。", msg)) << msg;
    EXPECT_TRUE(StartsText("姓名【张三】证件类型【", msg)) << msg;

    r->FJCFY = 60000;
    EXPECT_EQ(r->CalcTax("SFKC6W=1;"), 0) << r->GetLastError()->GetErrorMsg();

    Month("201901");
    IPtr<TYKYJCalcItem> january = Make("0100");
    january->FSRE = 10000;
    january->FJCFY = 10000;
    ASSERT_EQ(january->CalcTax("SFKC6W=1;"), 0) << january->GetLastError()->GetErrorMsg();
    EXPECT_EQ(january->FJCFY, Currency(60000));
    EXPECT_EQ(january->FYNSE, Currency());
}

TEST_F(YKYJCalculator, BasicDeductionFollowsThePersonAndTheParameterText) {
    IPtr<TYKYJCalcItem> none = Make("0100", "P5");  // SFKCJCFY "否"
    none->FSRE = 8000;
    none->FJCFY = 12345;
    ASSERT_EQ(none->CalcTax(""), 0);
    EXPECT_EQ(none->FJCFY, Currency());
    EXPECT_EQ(none->FYNSSDE, Currency(8000));

    for (const char* code : {"0100", "0402"}) {
        IPtr<TYKYJCalcItem> kept = Make(code);
        kept->FSDZM = code;
        kept->FSRE = 20000;
        kept->FJCFY = 7777;
        ASSERT_EQ(kept->CalcTax("JCFY=0;"), 0) << code;
        EXPECT_EQ(kept->FJCFY, Currency(7777)) << code;
    }
    IPtr<TYKYJCalcItem> general = Make("0401");
    general->FSDZM = "0401";
    general->FSRE = 3000;
    general->FJCFY = 500;
    general->FFY = 800;
    ASSERT_EQ(general->CalcTax(""), 0) << general->GetLastError()->GetErrorMsg();
    EXPECT_EQ(general->FJCFY, Currency());
    EXPECT_EQ(general->FYNSE, Currency(440));  // (3000 − 800) × 20 %
}

TEST_F(YKYJCalculator, CheckDataRefusesNegativeIncomeAndExemptIncomeAboveIncome) {
    IPtr<TYKYJCalcItem> r = Make("0500");
    EXPECT_TRUE(r->CheckData());
    r->FSRE = Currency::FromRaw(-1);
    EXPECT_FALSE(r->CheckData());
    EXPECT_EQ(r->GetLastError()->GetErrorMsg(), "【收入】不能小于0。");

    IPtr<TYKYJCalcItem> equity = Make("0109");
    equity->FSRE = 100;
    equity->FLJSRE = 900;
    equity->FMSSR = 1000;
    EXPECT_TRUE(equity->CheckData());
    equity->FMSSR = Currency::FromRaw(10000001);
    EXPECT_FALSE(equity->CheckData());
    EXPECT_EQ(equity->GetLastError()->GetErrorMsg(), "【免税收入】不能大于收入。");
}

TEST_F(YKYJCalculator, TaxReductionMayNotExceedTaxPayableExceptForWages) {
    IPtr<TYKYJCalcItem> r = Make("0600");
    r->FSRE = 1000;
    r->FJMSE = 200;  // YNSE 200
    EXPECT_EQ(r->CalcTax(""), 0);
    r->FJMSE = Currency::FromRaw(2000100);
    EXPECT_EQ(r->CalcTax(""), -1);
    EXPECT_TRUE(EndsText("应纳税额不能小于减免税额。", r->GetLastError()->GetErrorMsg()));

    IPtr<TYKYJCalcItem> wage = Make("0100");
    wage->FSRE = 6000;
    wage->FJMSE = 999;
    EXPECT_EQ(wage->CalcTax(""), 0);
    EXPECT_EQ(wage->FYINGKJSE, Currency());
}

TEST_F(YKYJCalculator, SeparatelyTaxedKinds) {
    IPtr<TYKYJCalcItem> bonus = Make("0103");
    bonus->FSRE = 36000;
    ASSERT_EQ(bonus->CalcTax(""), 0) << CalcFailureText(*bonus);
    EXPECT_EQ(bonus->FYNSSDE, Currency(36000));
    EXPECT_EQ(bonus->FSL, Currency(3));
    EXPECT_EQ(bonus->FYNSE, Currency(1080));

    IPtr<TYKYJCalcItem> annuity = Make("0110");
    annuity->FSRE = annuity->FYNSSDE = 30000;
    annuity->FFTYFS = 3;  // 10000 a month: 10 %, quick deduction 210
    ASSERT_EQ(annuity->CalcTax(""), 0) << CalcFailureText(*annuity);
    EXPECT_EQ(annuity->FSL, Currency(10));
    EXPECT_EQ(annuity->FYNSE, Currency(3000 - 630));
    annuity->FFTYFS = 6;
    EXPECT_EQ(annuity->CalcTax(""), -1);
    EXPECT_EQ(annuity->GetLastError()->GetErrorMsg(), "税款计算-税率判断异常。");

    IPtr<TYKYJCalcItem> early = Make("0111");
    early->FSRE = early->FYNSSDE = 50000;
    early->FFTYFS = 0;
    ASSERT_EQ(early->CalcTax(""), 0);
    EXPECT_EQ(early->FYNSE, Currency());
    EXPECT_EQ(early->FYNSSDE, Currency(50000));
    EXPECT_EQ(early->FSL, Currency(3));

    IPtr<TYKYJCalcItem> internal = Make("0107");
    internal->FSRE = 50000;
    internal->FFTYFS = 0;
    EXPECT_EQ(internal->CalcTax(""), -1);
    EXPECT_EQ(internal->GetLastError()->GetErrorMsg(), "");

    IPtr<TYKYJCalcItem> pension = Make("0114");
    pension->FSRE = 1000;
    pension->FMSSR = 250;
    ASSERT_EQ(pension->CalcTax(""), 0);
    EXPECT_EQ(pension->FYNSE, Currency(75));
}

TEST_F(YKYJCalculator, RateProductsRoundToCentsHalfAwayFromZeroWithoutBinaryFloatingPoint) {
    EXPECT_EQ(RateAmount(Currency(3), Currency::FromRaw(5000)), Currency::FromRaw(200));          // 0.015 → 0.02
    EXPECT_EQ(RateAmount(Currency(3), Currency::FromRaw(4999)), Currency::FromRaw(100));          // 0.014997 → 0.01
    EXPECT_EQ(RateAmount(Currency(20), Currency::FromRaw(12345675)), Currency::FromRaw(2469100));  // 246.9135 → 246.91
    // 0.1 + 0.2 style sums stay exact: 10 % of 0.35 is 0.035 → 0.04.
    EXPECT_EQ(RateAmount(Currency(10), Currency::FromRaw(3500)), Currency::FromRaw(400));
    EXPECT_EQ(RateAmount(Currency(10), Currency::FromRaw(3500), -Currency::FromRaw(400)), -Currency::FromRaw(100));
}

TEST_F(YKYJCalculator, OnlyTheKindsHaveCalculators) {
    EXPECT_TRUE(manager_->NewCalcItem("0402"));
    EXPECT_EQ(manager_->NewCalcItem("0402")->GetSDXM(), "0400");
    EXPECT_FALSE(manager_->NewCalcItem("0101"));
    EXPECT_EQ(manager_->NewCalcItem("0100")->GetSDYF(), "202103");
    EXPECT_EQ(manager_->NewCalcItem("0100")->GetKJYWRID(), kAgent);
}

// ===== Lists, filter, paging, split records ===================================================

TEST_F(YKYJCalculator, FilterMatchesNameNumberAndDocumentTypeAndPagesCountFromOne) {
    IPtr<IYKYJCalcItems> list = manager_->NewCalcItems();
    for (const char* id : {"P1", "P2", "P3"}) list->Add(Make("0100", id).get());
    IPtr<IYKYJCalcItem> orphan = manager_->NewCalcItem("0100");
    list->Add(orphan.get());

    EXPECT_FALSE(list->Filte(nullptr));
    IPtr<IYKYJCalcFilter> filter = manager_->NewCalcFilter();
    EXPECT_EQ(list->Filte(filter.get())->GetCount(), 4);
    filter->SetZZHM("1101");
    EXPECT_EQ(list->Filte(filter.get())->GetCount(), 3);
    filter->Reset();
    filter->SetZZLX("20");
    EXPECT_EQ(list->Filte(filter.get())->GetCount(), 0);
    filter->SetZZLX("201");
    EXPECT_EQ(list->Filte(filter.get())->GetCount(), 3);
    filter->Reset();
    filter->SetGH("002");
    ASSERT_EQ(list->Filte(filter.get())->GetCount(), 1);
    EXPECT_EQ(list->Filte(filter.get())->GetCalcItem(0)->GetNSRID(), "P2");
    filter->Reset();
    filter->SetXM("赵");
    EXPECT_EQ(list->Filte(filter.get())->GetCount(), 1);

    EXPECT_EQ(list->PageItems(0, 1).get(), list.get());
    EXPECT_EQ(list->PageItems(4, 1).get(), list.get());
    ASSERT_TRUE(list->PageItems(3, 0));
    EXPECT_EQ(list->PageItems(3, 0)->GetCount(), 3);
    EXPECT_EQ(list->PageItems(3, 2)->GetCount(), 1);
    EXPECT_FALSE(list->PageItems(3, 3));
}

TEST_F(YKYJCalculator, ListsSortByTheIncomeItemsName) {
    IPtr<IYKYJCalcItems> list = manager_->NewCalcItems();
    for (const char* sub : {"0499", "0402", "0401"}) {
        IPtr<TYKYJCalcItem> r = Make("0400");
        r->FSDZM = sub;
        list->Add(r.get());
    }
    IPtr<ISortIntf> sorter = Supports<ISortIntf>(list);
    ASSERT_TRUE(sorter);
    sorter->Sort("SDXM", true);
    // By the names as texts compare (保险…, 其他…, 一般…), not by the codes.
    std::vector<std::string> codes;
    for (int i = 0; i < list->GetCount(); ++i) codes.push_back(list->GetCalcItem(i)->GetSDZM());
    EXPECT_EQ(codes, (std::vector<std::string>{"0402", "0499", "0401"}));
}

TEST_F(YKYJCalculator, SplitRecordsAreFoundByCode) {
    IPtr<TYKYJSplitItems> list = New<TYKYJSplitItems>();
    IPtr<TYKYJSplitItem> a = New<TYKYJSplitItem>(), b = New<TYKYJSplitItem>();
    EXPECT_EQ(a->GetStatus(), 0u);
    EXPECT_EQ(a->GetKJYWRID(), 0);
    EXPECT_EQ(a->GetSRE(), Currency());
    a->SetSDXM("0101");
    b->SetSDXM("0101");
    list->Add(a.get());
    list->Add(b.get());
    EXPECT_EQ(list->FindBySDXM("0101").get(), static_cast<IYKYJSplitItem*>(a.get()));
    EXPECT_FALSE(list->FindBySDXM("0104"));
    EXPECT_FALSE(list->GetSplitItem(5));
}

}  // namespace
}  // namespace kv::test
