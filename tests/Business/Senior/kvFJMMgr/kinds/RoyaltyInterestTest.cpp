// Royalties at a fifth less of the income on the monthly table of the 2018
// law, and interest and dividends at 20 % (the expired pension 10 % of three
// quarters), both less the treaty relief; the treaty rate's checks and
// texts; the pension rows that stop a filing.
#include "FJMPropertyTestEnv.h"

namespace kv::test {
namespace {

class FJMRoyalty : public FJMProperty {
protected:
    void SetUp() override {
        FJMProperty::SetUp();
        manager_ = ARU_FJM_TaxItemManagerTXQSYFSD();
        ASSERT_TRUE(manager_);
        ASSERT_EQ(manager_->Init(), 0) << manager_->GetLastError()->GetErrorMsg();
    }
    void TearDown() override {
        manager_ = nullptr;
        FJMProperty::TearDown();
    }
    IPtr<IARU_FJM_TaxItemTXQSYFSD> Royalty(const char* sre) { return Row<IARU_FJM_TaxItemTXQSYFSD>(*manager_, "", sre); }
    IPtr<IARU_FJM_TaxItemManagerTXQSYFSD> manager_;
};

struct TRoyaltyCase {
    const char *SRE, *XDSL, *FY, *YNSSDE, *SL, *YNSE, *XDJM, *YINGKJSE;
};

// A fifth of the income off, then the monthly table: 3 % to 3000, 10 %/210
// to 12000, 20 %/1410 to 25000; the relief is the tax less the taxable
// income at the treaty rate.
const TRoyaltyCase kRoyaltyCases[] = {
    {"20000", "-1", "4000", "16000", "20", "1790", "0", "1790"},
    {"20000", "7", "4000", "16000", "20", "1790", "670", "1120"},
    {"20000", "12.5", "4000", "16000", "20", "1790", "0", "1790"},
    {"3750", "-1", "750", "3000", "3", "90", "0", "90"},
    {"3750.01", "-1", "750", "3000.01", "10", "90", "0", "90"},
    {"10000", "5", "2000", "8000", "10", "590", "190", "400"},
};

TEST_F(FJMRoyalty, AFifthOffTheIncomeIsTaxedOnTheMonthlyTableLessTheTreatyRelief) {
    for (const TRoyaltyCase& c : kRoyaltyCases) {
        IPtr<IARU_FJM_TaxItemTXQSYFSD> r = Royalty(c.SRE);
        r->SetXDSL(Money(c.XDSL));
        const std::string at = std::string("SRE ") + c.SRE + " XDSL " + c.XDSL;
        ASSERT_EQ(r->CalcTax(""), 0) << at;
        EXPECT_EQ(r->GetFY(), Money(c.FY)) << at;
        EXPECT_EQ(r->GetYNSSDE(), Money(c.YNSSDE)) << at;
        EXPECT_EQ(r->GetSL(), Money(c.SL)) << at;
        EXPECT_EQ(r->GetYNSE(), Money(c.YNSE)) << at;
        EXPECT_EQ(r->GetXDJM(), Money(c.XDJM)) << at;
        EXPECT_EQ(r->GetYINGKJSE(), Money(c.YINGKJSE)) << at;
        EXPECT_EQ(r->Verify("1"), 0) << at << " " << r->GetErrorMsg();
    }
}

TEST_F(FJMRoyalty, ANewRowHasNoTreatyRateAndARowIdOfItsOwn) {
    IPtr<IARU_FJM_TaxItemTXQSYFSD> a = Royalty("100"), b = Royalty("100");
    EXPECT_EQ(a->GetXDSL(), Money("-1"));
    EXPECT_EQ(a->GetSL(), Money("20"));
    EXPECT_EQ(a->GetSDXM(), "0600");
    EXPECT_FALSE(a->GetWYID().empty());
    EXPECT_NE(a->GetRecordKey(), b->GetRecordKey());
    EXPECT_EQ(a->GetRecordKey(), a->GetWYID());
}

TEST_F(FJMRoyalty, ExemptIncomeAboveTheIncomeLessExpenseAndAnUnlistedTreatyRateAreRefused) {
    IPtr<IARU_FJM_TaxItemTXQSYFSD> r = Royalty("20000");
    r->SetMSSD(Money("16000.01"));
    r->SetXDSL(Money("12.4"));
    ASSERT_EQ(r->CalcTax(""), 0);
    EXPECT_EQ(r->GetYNSSDE(), Money("0"));
    EXPECT_EQ(r->Verify(""), -1);
    EXPECT_TRUE(HasError(*r, "免税收入不能大于（收入-费用），请检查。")) << r->GetErrorMsg();
    EXPECT_TRUE(HasError(*r, "【12.4】不是有效的协定税率。")) << r->GetErrorMsg();
    r->SetXDSL(Money("11"));
    EXPECT_EQ(r->Verify(""), -1);
    EXPECT_TRUE(HasError(*r, "【11】不是有效的协定税率。")) << r->GetErrorMsg();
    IPtr<IARU_FJM_TaxItemTXQSYFSD> relieved = Royalty("20000");
    relieved->SetXDSL(Money("7"));
    ASSERT_EQ(relieved->CalcTax(""), 0);
    relieved->SetJMSE(Money("1120.01"));
    EXPECT_EQ(relieved->Verify(""), -1);
    EXPECT_TRUE(HasError(*relieved, "协定减免和减免税额的合计不能大于应纳税额。")) << relieved->GetErrorMsg();
}

TEST_F(FJMRoyalty, TheTreatyRatesOfRoyaltiesAreListedAfterNoTreatyRate) {
    IPtr<IARU_FJM_TaxItemTXQSYFSD> r = Royalty("100");
    std::string list;
    int index = -1;
    ASSERT_EQ(r->GetXDSLList(list, index), 0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(list, "不享受\r\n5.00\r\n6.00\r\n7.00\r\n7.50\r\n8.00\r\n9.00\r\n10.00\r\n12.50\r\n15.00\r\n25.00");
}

TEST_F(FJMRoyalty, NoTreatyRateShowsAndParsesAsMinusOne) {
    IPtr<IARU_FJM_TaxItemTXQSYFSD> r = Royalty("100");
    EXPECT_EQ(manager_->GetTextByPropName(r.get(), "XDSL"), "不享受");
    std::string failure;
    r->SetXDSL(Money("7"));
    ASSERT_TRUE(manager_->TrySetTextByPropName(r.get(), "XDSL", "不享受", failure)) << failure;
    EXPECT_EQ(r->GetXDSL(), Money("-1"));
    ASSERT_TRUE(manager_->TrySetTextByPropName(r.get(), "XDSL", "7.5", failure)) << failure;
    EXPECT_EQ(r->GetXDSL(), Money("7.5"));
    EXPECT_EQ(manager_->GetTextByPropName(r.get(), "XDSL"), "7.50%");
}

TEST_F(FJMRoyalty, TwoRowsOfOnePersonAreStoredAndReadBackWithTheirTreatyRate) {
    IPtr<IARU_FJM_TaxItemTXQSYFSD> a = Royalty("20000"), b = Royalty("3750");
    a->SetXDSL(Money("7"));
    ASSERT_EQ(SaveRows(*manager_, {a.get(), b.get()}), 0) << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(install_->Value("SELECT group_concat(XDSL || '/' || FY || '/' || XDJM || '/' || YNSE, ' ') FROM "
                              "(SELECT * FROM ARU_FJM_LDSDB WHERE SDXM = '0600' ORDER BY SRE)"),
              "-1/750/0/90 7/4000/670/1790");
    IPtr<IARU_FJM_TaxItems> loaded = manager_->NewTaxItems();
    ASSERT_EQ(manager_->LoadObjects(loaded, true, nullptr, nullptr, nullptr, false), 0);
    ASSERT_EQ(loaded->GetCount(), 2);
    const int i = loaded->IndexOfKey(a->GetWYID());
    ASSERT_GE(i, 0);
    IPtr<IARU_FJM_TaxItemTXQSYFSD> back = Supports<IARU_FJM_TaxItemTXQSYFSD>(loaded->GetTaxItem(i).get());
    EXPECT_EQ(back->GetXDSL(), Money("7"));
    EXPECT_EQ(back->GetXDJM(), Money("670"));
}

// ===== Interest, dividends and bonuses =====================================================

class FJMInterest : public FJMProperty {
protected:
    void SetUp() override {
        FJMProperty::SetUp();
        manager_ = ARU_FJM_TaxItemManagerLGH();
        ASSERT_TRUE(manager_);
        ASSERT_EQ(manager_->Init(), 0) << manager_->GetLastError()->GetErrorMsg();
    }
    void TearDown() override {
        manager_ = nullptr;
        GetGlobalSysConfig()->SetNCXYSJB(false);
        FJMProperty::TearDown();
    }
    IPtr<IARU_FJM_TaxItemLGH> Interest(const char* sdxm, const char* sre, const std::string& nsrid = "P1") {
        return Row<IARU_FJM_TaxItemLGH>(*manager_, sdxm, sre, nsrid);
    }
    IPtr<IARU_FJM_TaxItemManagerLGH> manager_;
};

struct TInterestCase {
    const char *SDXM, *SRE, *JJBL, *XDSL, *WantJJBL, *MSSD, *YNSSDE, *SL, *YNSE, *XDJM;
};

const TInterestCase kInterestCases[] = {
    {"0702", "8000", "50", "-1", "50", "0", "4000", "20", "800", "0"},
    {"0701", "10000", "0", "-1", "0", "0", "0", "20", "0", "0"},
    {"0709", "10000", "100", "-1", "100", "0", "10000", "20", "2000", "0"},
    {"0703", "8000", "50", "-1", "100", "0", "8000", "20", "1600", "0"},
    {"0708", "8000", "100", "-1", "100", "2000", "6000", "10", "600", "0"},
    {"0799", "8000", "30", "10", "100", "0", "8000", "20", "1600", "800"},
};

TEST_F(FJMInterest, TheShareTakenInIsTaxedAtTheItemsRateLessTheTreatyRelief) {
    for (const TInterestCase& c : kInterestCases) {
        IPtr<IARU_FJM_TaxItemLGH> r = Interest(c.SDXM, c.SRE);
        r->SetJJBL(Money(c.JJBL));
        r->SetXDSL(Money(c.XDSL));
        const std::string at = std::string(c.SDXM) + " JJBL " + c.JJBL;
        ASSERT_EQ(r->CalcTax(""), 0) << at;
        EXPECT_EQ(r->GetJJBL(), Money(c.WantJJBL)) << at;
        EXPECT_EQ(r->GetMSSD(), Money(c.MSSD)) << at;
        EXPECT_EQ(r->GetYNSSDE(), Money(c.YNSSDE)) << at;
        EXPECT_EQ(r->GetSL(), Money(c.SL)) << at;
        EXPECT_EQ(r->GetYNSE(), Money(c.YNSE)) << at;
        EXPECT_EQ(r->GetXDJM(), Money(c.XDJM)) << at;
        EXPECT_EQ(r->GetYINGKJSE(), Money(c.YNSE) - Money(c.XDJM)) << at;
    }
}

TEST_F(FJMInterest, AnEnteredPensionExemptionAboveAQuarterStaysAndPaidTaxAboveTheTaxLeavesARefund) {
    IPtr<IARU_FJM_TaxItemLGH> r = Interest("0708", "10000");
    r->SetMSSD(Money("3000"));
    ASSERT_EQ(r->CalcTax(""), 0);
    EXPECT_EQ(r->GetMSSD(), Money("3000"));
    EXPECT_EQ(r->GetYNSE(), Money("700"));
    r->SetYKJSE(Money("1000"));
    ASSERT_EQ(r->CalcTax(""), 0);
    EXPECT_EQ(r->GetYBTSE(), Money("-300"));
    EXPECT_EQ(r->GetYINGKJSE(), Money("700"));
}

TEST_F(FJMInterest, TheRuralCollectivesIncomeIsHalvedUnderTheSetting) {
    IPtr<IARU_FJM_TaxItemLGH> r = Interest("0799", "8000", "N1");
    ASSERT_TRUE(r->GetNCXYS());
    ASSERT_TRUE(GetGlobalSysConfig()->SetNCXYSJB(true));
    ASSERT_EQ(r->CalcTax(""), 0);
    EXPECT_EQ(r->GetYNSE(), Money("800"));
    ASSERT_TRUE(GetGlobalSysConfig()->SetNCXYSJB(false));
    ASSERT_EQ(r->CalcTax(""), 0);
    EXPECT_EQ(r->GetYNSE(), Money("1600"));
    EXPECT_FALSE(Interest("0799", "8000", "P1")->GetNCXYS());
}

TEST_F(FJMInterest, AReducedShareIsZeroHalfOrWholeForDividendsOnly) {
    IPtr<IARU_FJM_TaxItemLGH> r = Interest("0709", "8000");
    r->SetJJBL(Money("30"));
    EXPECT_EQ(r->Verify(""), -1);
    EXPECT_TRUE(HasError(*r, "所得项目[持有创新企业境内发行存托凭证]减按计税比例只能是0%，50%和100%。"))
        << r->GetErrorMsg();
    IPtr<IARU_FJM_TaxItemLGH> other = Interest("0799", "8000");
    other->SetJJBL(Money("30"));
    ASSERT_EQ(other->CalcTax(""), 0);
    other->SetJJBL(Money("30"));
    other->Verify("");
    for (const TFJMFinding& f : FindingsOf(*other)) EXPECT_NE(f.Prop, "JJBL") << f.Msg;
    std::string list;
    int index = 0;
    ASSERT_EQ(r->GetJJBLList(list, index), 0);
    EXPECT_EQ(list, "0\r\n50\r\n100");
    EXPECT_EQ(index, 2);
}

TEST_F(FJMInterest, ANewItemTakesTheIncomeInWhole) {
    IPtr<IARU_FJM_TaxItemLGH> r = Interest("0701", "8000");
    EXPECT_EQ(r->GetJJBL(), Money("100"));
    r->SetJJBL(Money("50"));
    r->SetSDXM("0701");
    EXPECT_EQ(r->GetJJBL(), Money("50"));
    r->SetSDXM("0702");
    EXPECT_EQ(r->GetJJBL(), Money("100"));
}

TEST_F(FJMInterest, AMonthWithAnExpiredPensionRowCannotBeFiled) {
    EXPECT_EQ(manager_->CheckExistSSDYXSYYLJ(), 0);
    IPtr<IARU_FJM_TaxItemLGH> pension = Interest("0708", "8000"), dividend = Interest("0701", "100");
    ASSERT_EQ(SaveRows(*manager_, {dividend.get()}), 0) << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(manager_->CheckExistSSDYXSYYLJ(), 0);
    ASSERT_EQ(SaveRows(*manager_, {pension.get()}), 0) << manager_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(manager_->CheckExistSSDYXSYYLJ(), 5);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "申报数据中存在所得项目【税收递延型商业养老金（已失效）】，不能申报。");
    EXPECT_EQ(install_->Value("SELECT group_concat(SDXM || '/' || JJBL || '/' || XDSL, ' ') FROM "
                              "(SELECT * FROM ARU_FJM_FLDSDB ORDER BY SDXM)"),
              "0701/100/-1 0708/100/-1");
}

TEST_F(FJMInterest, TheManagerServesTheTenItemsAndFindsAStoredRowOfTheRequestedItem) {
    for (const char* code : {"0701", "0702", "0703", "0704", "0705", "0706", "0707", "0799", "0708", "0709"})
        EXPECT_TRUE(manager_->IsSupportedSDXM(code)) << code;
    EXPECT_FALSE(manager_->IsSupportedSDXM("0600"));
    IPtr<IARU_FJM_TaxItemLGH> a = Interest("0701", "100"), b = Interest("0703", "300");
    a->SetJJBL(Money("50"));
    ASSERT_EQ(SaveRows(*manager_, {a.get(), b.get()}), 0) << manager_->GetLastError()->GetErrorMsg();
    IPtr<IARU_FJM_TaxItemLGH> wanted = Interest("0703", "1");
    bool found = false;
    ASSERT_EQ(manager_->LoadExistData(wanted.get(), found), 0) << manager_->GetLastError()->GetErrorMsg();
    EXPECT_TRUE(found);
    EXPECT_EQ(wanted->GetSRE(), Money("300"));
    IPtr<IARU_FJM_TaxItemLGH> dividend = Interest("0701", "1");
    ASSERT_EQ(manager_->LoadExistData(dividend.get(), found), 0) << manager_->GetLastError()->GetErrorMsg();
    EXPECT_TRUE(found);
    EXPECT_EQ(dividend->GetJJBL(), Money("50")) << "the stored share survives the item set on loading";
    dividend->SetSDXM("0600");
    EXPECT_EQ(manager_->LoadExistData(dividend.get(), found), -1);
    EXPECT_EQ(manager_->GetLastError()->GetErrorMsg(), "【0600】不是有效的利息股息红利所得代码。");
}

}  // namespace
}  // namespace kv::test
