// Incidental income at 20 % on the formula of "1001" for every item, the
// random gifts' first month and the rows found for a requested item.
#include "FJMPropertyTestEnv.h"

namespace kv::test {
namespace {

class FJMIncidental : public FJMProperty {
protected:
    void SetUp() override {
        FJMProperty::SetUp();
        manager_ = ARU_FJM_TaxItemManagerORSD();
        ASSERT_TRUE(manager_);
        ASSERT_EQ(manager_->Init(), 0) << manager_->GetLastError()->GetErrorMsg();
    }
    void TearDown() override {
        manager_ = nullptr;
        FJMProperty::TearDown();
    }
    IPtr<IARU_FJM_TaxItemORSD> Incidental(const char* sdxm, const char* sre) {
        return Row<IARU_FJM_TaxItemORSD>(*manager_, sdxm, sre);
    }
    IPtr<IARU_FJM_TaxItemManagerORSD> manager_;
};

TEST_F(FJMIncidental, EveryItemIsTaxedAtTwentyPercentAndOtherDeductionsChangeNothing) {
    IPtr<IARU_FJM_TaxItemORSD> r = Incidental("1003", "6000");
    ASSERT_EQ(r->CalcTax(""), 0);
    EXPECT_EQ(r->GetSL(), Money("20"));
    EXPECT_EQ(r->GetYNSE(), Money("1200"));
    r->SetQT(Money("500"));
    ASSERT_EQ(r->CalcTax(""), 0);
    EXPECT_EQ(r->GetYNSSDE(), Money("6000"));
    EXPECT_EQ(r->GetYNSE(), Money("1200"));
    r->SetMSSD(Money("1000"));
    r->SetZYKCDJZE(Money("1000"));
    ASSERT_EQ(r->CalcTax(""), 0);
    EXPECT_EQ(r->GetYNSE(), Money("800"));
    EXPECT_EQ(r->GetKCJJCXMHJ(), Money("1000"));
}

TEST_F(FJMIncidental, RandomGiftsCountFromJanuary2020) {
    IPtr<IARU_FJM_TaxItemORSD> r = Incidental("1008", "6000");
    ASSERT_EQ(r->CalcTax(""), 0);
    r->SetSDYF("201912");
    EXPECT_EQ(r->Verify(""), -1);
    EXPECT_TRUE(HasError(*r, "该所得项目于2020年1月属期正式生效，若之前属期取得了该项所得，请填写到“其他偶然所得”项目中。"))
        << r->GetErrorMsg();
    r->SetSDYF("202001");
    r->Verify("");
    for (const TFJMFinding& f : FindingsOf(*r)) EXPECT_NE(f.Prop, "SDXM") << f.Msg;
}

TEST_F(FJMIncidental, TheManagerServesTheEightItemsAndFindsARowOfTheRequestedItem) {
    for (const char* code : {"1001", "1002", "1003", "1004", "1005", "1006", "1008", "1099"})
        EXPECT_TRUE(manager_->IsSupportedSDXM(code)) << code;
    EXPECT_FALSE(manager_->IsSupportedSDXM("1007"));
    EXPECT_FALSE(manager_->IsSupportedSDXM("0904"));
    IPtr<IARU_FJM_TaxItemORSD> a = Incidental("1001", "100"), b = Incidental("1002", "200");
    ASSERT_EQ(SaveRows(*manager_, {a.get(), b.get()}), 0) << manager_->GetLastError()->GetErrorMsg();
    IPtr<IARU_FJM_TaxItemORSD> wanted = Incidental("1002", "1");
    bool found = false;
    ASSERT_EQ(manager_->LoadExistData(wanted.get(), found), 0) << manager_->GetLastError()->GetErrorMsg();
    EXPECT_TRUE(found);
    EXPECT_EQ(wanted->GetSRE(), Money("200"));
    wanted->SetSDXM("0904");
    EXPECT_EQ(manager_->LoadExistData(wanted.get(), found), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "【0904】不是有效的偶然所得代码。");
}

TEST_F(FJMIncidental, AMissingFormulaFailsTheCalculationAndLeavesNoEarlierTax) {
    IPtr<IARU_FJM_TaxItemORSD> r = Incidental("1099", "6000");
    ASSERT_EQ(r->CalcTax(""), 0);
    EXPECT_EQ(r->GetYNSE(), Money("1200"));
    TFJMFormulasWithout formulas(*install_, {"0999", "1001"});
    r->SetSRE(Money("1000"));
    EXPECT_EQ(r->CalcTax(""), -1);
    EXPECT_EQ(r->GetYNSE(), Money("0"));
}

}  // namespace
}  // namespace kv::test
