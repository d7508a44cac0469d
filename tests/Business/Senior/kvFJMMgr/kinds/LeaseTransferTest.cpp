// Property lease at 20 % (a dwelling 10 %) after 800 off up to 4000 and a
// fifth above; property transfer at 3 % or 2 % of an auction's income
// without a proven original value, else at 20 % of the gain; the vouchers'
// checks and the month's totals of the transfer items.
#include "FJMPropertyTestEnv.h"

namespace kv::test {
namespace {

class FJMLease : public FJMProperty {
protected:
    void SetUp() override {
        FJMProperty::SetUp();
        manager_ = ARU_FJM_TaxItemManagerQTCCZL();
        ASSERT_TRUE(manager_);
        ASSERT_EQ(manager_->Init(), 0) << manager_->GetLastError()->GetErrorMsg();
    }
    void TearDown() override {
        manager_ = nullptr;
        FJMProperty::TearDown();
    }
    IPtr<IARU_FJM_TaxItemCCZL> Lease(const char* sdxm, const char* sre) {
        return Row<IARU_FJM_TaxItemCCZL>(*manager_, sdxm, sre);
    }
    IPtr<IARU_FJM_TaxItemManagerQTCCZL> manager_;
};

struct TLeaseCase {
    const char *SDXM, *SRE, *YXKCSF, *SL, *JCFY, *YNSSDE, *YNSE;
};

const TLeaseCase kLeaseCases[] = {
    {"0899", "3000", "0", "20", "800", "2200", "440"},
    {"0899", "4000", "0", "20", "800", "3200", "640"},
    {"0899", "6000", "300", "20", "1140", "4560", "912"},
    {"0801", "6000", "300", "10", "1140", "4560", "456"},
    {"0899", "4300", "300", "20", "800", "3200", "640"},
    {"0899", "4000.05", "0", "20", "800.01", "3200.04", "640.01"},
    {"0899", "500", "0", "20", "800", "0", "0"},
};

TEST_F(FJMLease, EightHundredOffUpToFourThousandAndAFifthAbove) {
    for (const TLeaseCase& c : kLeaseCases) {
        IPtr<IARU_FJM_TaxItemCCZL> r = Lease(c.SDXM, c.SRE);
        r->SetYXKCSF(Money(c.YXKCSF));
        r->SetSL(Money(c.SL));
        const std::string at = std::string(c.SDXM) + " SRE " + c.SRE;
        ASSERT_EQ(r->CalcTax(""), 0) << at;
        EXPECT_EQ(r->GetJCFY(), Money(c.JCFY)) << at;
        EXPECT_EQ(r->GetYNSSDE(), Money(c.YNSSDE)) << at;
        EXPECT_EQ(r->GetYNSE(), Money(c.YNSE)) << at;
        EXPECT_EQ(r->GetSQKCXMHJ(), Money(c.YXKCSF)) << at;
    }
}

TEST_F(FJMLease, RatesAndDeductibleTaxesAreChecked) {
    IPtr<IARU_FJM_TaxItemCCZL> home = Lease("0801", "6000");
    home->SetSL(Money("15"));
    EXPECT_EQ(home->Verify(""), -1);
    EXPECT_TRUE(HasError(*home, "[个人房屋出租所得]税率只能为10%或20%")) << home->GetErrorMsg();
    IPtr<IARU_FJM_TaxItemCCZL> other = Lease("0899", "6000");
    other->SetSL(Money("10"));
    other->SetYXKCSF(Money("6000.01"));
    ASSERT_EQ(other->CalcTax(""), 0);
    EXPECT_EQ(other->Verify(""), -1);
    EXPECT_TRUE(HasError(*other, "[其他财产租赁所得]税率只能为20%")) << other->GetErrorMsg();
    EXPECT_TRUE(HasError(*other, "允许扣除的税费不能大于含税收入")) << other->GetErrorMsg();
    std::string list;
    int index = 0;
    ASSERT_EQ(home->GetSLList(list, index), 0);
    EXPECT_EQ(list, "10.00\r\n20.00");
    EXPECT_EQ(index, 1);
}

TEST_F(FJMLease, PaidTaxAboveTheTaxLeavesARefundAndTheRowIsStored) {
    IPtr<IARU_FJM_TaxItemCCZL> r = Lease("0801", "3000");
    r->SetSL(Money("10"));
    r->SetYKJSE(Money("500"));
    ASSERT_EQ(r->CalcTax(""), 0);
    EXPECT_EQ(r->GetYBTSE(), Money("-280"));
    IPtr<IARU_FJM_TaxItemCCZL> s = Lease("0899", "6000");
    s->SetYXKCSF(Money("300"));
    ASSERT_EQ(SaveRows(*manager_, {s.get()}), 0) << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(install_->Value("SELECT SDXM || '/' || YXKCSF || '/' || JCFY || '/' || YNSE FROM ARU_FJM_FLDSDB"),
              "0899/300/1140/912");
}

// ===== Property transfer ===================================================================

class FJMTransfer : public FJMProperty {
protected:
    void SetUp() override {
        FJMProperty::SetUp();
        manager_ = ARU_FJM_TaxItemManagerCCZRSD();
        ASSERT_TRUE(manager_);
        ASSERT_EQ(manager_->Init(), 0) << manager_->GetLastError()->GetErrorMsg();
    }
    void TearDown() override {
        manager_ = nullptr;
        FJMProperty::TearDown();
    }
    IPtr<IARU_FJM_TaxItemCCZRSD> Transfer(const char* sdxm, const char* sre, const std::string& nsrid = "P1") {
        return Row<IARU_FJM_TaxItemCCZRSD>(*manager_, sdxm, sre, nsrid);
    }
    IPtr<IARU_FJM_TaxItemManagerCCZRSD> manager_;
};

TEST_F(FJMTransfer, AnAuctionWithoutAVoucherIsTaxedAtThreeOrTwoPercentOfTheIncome) {
    IPtr<IARU_FJM_TaxItemCCZRSD> r = Transfer("0904", "50000");
    EXPECT_EQ(r->GetSL(), Money("3"));
    EXPECT_EQ(r->GetSFTGCCYZPZ(), 0);
    r->SetSL(Money("2"));
    ASSERT_EQ(r->CalcTax(""), 0);
    EXPECT_EQ(r->GetYNSE(), Money("1000"));
    EXPECT_EQ(r->Verify(""), 0) << r->GetErrorMsg();
    r->SetSL(Money("20"));
    EXPECT_EQ(r->Verify(""), -1);
    EXPECT_TRUE(HasError(*r, "不提供财产原值凭证时[税率]只能为2%或者3%")) << r->GetErrorMsg();
}

TEST_F(FJMTransfer, WithAVoucherTheGainIsTaxedAtTwentyPercent) {
    IPtr<IARU_FJM_TaxItemCCZRSD> r = Transfer("0904", "50000");
    r->SetSFTGCCYZPZ(1);
    r->SetCCYZ(Money("30000"));
    r->SetYXKCSF(Money("1000"));
    r->SetSL(Money("20"));
    ASSERT_EQ(r->CalcTax(""), 0);
    EXPECT_EQ(r->GetYNSSDE(), Money("19000"));
    EXPECT_EQ(r->GetYNSE(), Money("3800"));
    EXPECT_EQ(r->Verify(""), 0) << r->GetErrorMsg();
    IPtr<IARU_FJM_TaxItemCCZRSD> equity = Transfer("0905", "100000");
    EXPECT_EQ(equity->GetSFTGCCYZPZ(), 0);
    equity->SetSFTGCCYZPZ(1);
    equity->SetCCYZ(Money("60000"));
    ASSERT_EQ(equity->CalcTax(""), 0);
    EXPECT_EQ(equity->GetSL(), Money("20"));
    EXPECT_EQ(equity->GetYNSE(), Money("8000"));
}

TEST_F(FJMTransfer, TheInvestmentDeductionJoinsTheOtherDeductionsOfAnEquityTransferOnly) {
    IPtr<IARU_FJM_TaxItemCCZRSD> equity = Transfer("0905", "100000");
    equity->SetSFTGCCYZPZ(1);
    equity->SetCCYZ(Money("60000"));
    equity->SetTZDK(Money("500"));
    equity->SetQT(Money("100"));
    ASSERT_EQ(equity->CalcTax(""), 0);
    EXPECT_EQ(equity->GetQTHJ(), Money("600"));
    EXPECT_EQ(equity->GetSQKCXMHJ(), Money("60100"));
    IPtr<IARU_FJM_TaxItemCCZRSD> auction = Transfer("0904", "10000");
    auction->SetTZDK(Money("500"));
    EXPECT_EQ(auction->Verify(""), -1);
    EXPECT_TRUE(HasError(*auction, "所得项目为[财产拍卖所得及回流文物拍卖所得]不允许填写[投资抵扣]"))
        << auction->GetErrorMsg();
    IPtr<IARU_FJM_TaxItemCCZRSD> other = Transfer("0999", "10000");
    ASSERT_EQ(other->CalcTax(""), 0);
    EXPECT_EQ(other->Verify(""), -1);
    EXPECT_TRUE(HasError(*other, "所得项目为[其他财产转让所得]的[是否提供财产原值凭证]必须为是"))
        << other->GetErrorMsg();
}

TEST_F(FJMTransfer, TheTotalsSpanTheThreeItemsAndAreAskedOncePerSave) {
    IPtr<IARU_FJM_TaxItemCCZRSD> a = Transfer("0904", "10000"), b = Transfer("0905", "20000", "P2");
    b->SetSFTGCCYZPZ(1);
    ASSERT_EQ(SaveRows(*manager_, {a.get(), b.get()}), 0) << manager_->GetLastError()->GetErrorMsg();
    install_->Exec("UPDATE ARU_FJM_FLDSDB SET SREHS = SRE + 1");
    EXPECT_EQ(manager_->GetTotalRS(), 2);
    EXPECT_EQ(manager_->GetTotalSRE(), Money("30002"));
    EXPECT_EQ(manager_->GetTotalYNSE(), Money("300") + b->GetYNSE());
    install_->Exec("UPDATE ARU_FJM_FLDSDB SET SREHS = 0");
    EXPECT_EQ(manager_->GetTotalSRE(), Money("30002"));
    IPtr<IARU_FJM_TaxItemCCZRSD> c = Transfer("0904", "1000", "P2");
    ASSERT_EQ(SaveRows(*manager_, {c.get()}), 0) << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(manager_->GetTotalSRE(), Money("1000"));
}

TEST_F(FJMTransfer, AFailedTotalsQueryGivesZeroWithItsTextAndIsAskedAgain) {
    IPtr<IARU_FJM_TaxItemCCZRSD> a = Transfer("0904", "10000");
    ASSERT_EQ(SaveRows(*manager_, {a.get()}), 0) << manager_->GetLastError()->GetErrorMsg();
    install_->Exec("ALTER TABLE ARU_FJM_FLDSDB RENAME TO FLDSDB_AWAY");
    EXPECT_EQ(manager_->GetTotalSRE(), Money("0"));
    EXPECT_EQ(manager_->GetLastError()->GetErrorCode(), 1000002);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "查询收入信息出错！");
    EXPECT_EQ(manager_->GetTotalRS(), 0);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "查询人数信息出错！");
    install_->Exec("ALTER TABLE FLDSDB_AWAY RENAME TO ARU_FJM_FLDSDB");
    EXPECT_EQ(manager_->GetTotalSRE(), Money("10000"));
    EXPECT_EQ(manager_->GetTotalRS(), 1);
}

TEST_F(FJMTransfer, AMissingFormulaFailsTheCalculationAndLeavesNoEarlierTax) {
    IPtr<IARU_FJM_TaxItemCCZRSD> r = Transfer("0999", "10000");
    r->SetSFTGCCYZPZ(1);
    ASSERT_EQ(r->CalcTax(""), 0);
    EXPECT_EQ(r->GetYNSE(), Money("2000"));
    TFJMFormulasWithout formulas(*install_, {"0999", "1001"});
    r->SetSRE(Money("20000"));
    EXPECT_EQ(r->CalcTax(""), -1);
    EXPECT_EQ(r->GetYNSE(), Money("0"));
}

}  // namespace
}  // namespace kv::test
