// The normal wages of persons without domicile: the apportionment by the
// applicable formula, the month's tax on the monthly table of the 2018 law
// for the income less 5000, the day and payment checks, the employee check
// of the wage and bonus managers, and the stored row read back.
#include "FJMWageTestEnv.h"

namespace kv::test {
namespace {

using FJMWageRecord = FJMWage;

struct TTaxCase {
    const char *SYGS, *JNTS, *JWTS, *JNZF, *JWZF, *SRE;
    const char *WantSRE, *WantYNSSDE, *WantSL, *WantSSKCS, *WantYNSE;
};

// Worked from the monthly table: 3 % to 3000, 10 %/210 to 12000, 20 %/1410
// to 25000, 25 %/2660 to 35000, 30 %/4410 to 55000, 35 %/7160 to 80000,
// 45 %/15160 above, upper bounds inclusive.
const TTaxCase kTaxCases[] = {
    {"", "0", "0", "0", "0", "20000", "20000", "15000", "20", "1410", "1590"},
    {"", "0", "0", "0", "0", "17000", "17000", "12000", "10", "210", "990"},
    {"", "0", "0", "0", "0", "17000.01", "17000.01", "12000.01", "20", "1410", "990"},
    {"", "0", "0", "0", "0", "4000", "4000", "0", "3", "0", "0"},
    {"", "0", "0", "0", "0", "8000", "8000", "3000", "3", "0", "90"},
    {"", "0", "0", "0", "0", "8000.01", "8000.01", "3000.01", "10", "210", "90"},
    {"", "0", "0", "0", "0", "30000", "30000", "25000", "20", "1410", "3590"},
    {"", "0", "0", "0", "0", "40000", "40000", "35000", "25", "2660", "6090"},
    {"", "0", "0", "0", "0", "60000", "60000", "55000", "30", "4410", "12090"},
    {"", "0", "0", "0", "0", "85000", "85000", "80000", "35", "7160", "20840"},
    {"", "0", "0", "0", "0", "85000.01", "85000.01", "80000.01", "45", "15160", "20840"},
    {"0", "12", "18", "25000", "0", "1", "10000", "5000", "10", "210", "290"},
    {"4", "12", "18", "25000", "999", "1", "10000", "5000", "10", "210", "290"},
    {"0", "7.5", "23", "10000", "0", "1", "2459.02", "0", "3", "0", "0"},
    {"2", "20", "10", "30000", "15000", "1", "30000", "25000", "20", "1410", "3590"},
    {"6", "20", "10", "30000", "15000", "1", "30000", "25000", "20", "1410", "3590"},
    // Exact: 45000 - 10 × 15000 / 30, not 40000.50 from four-decimal steps.
    {"3", "20", "10", "30000", "15000", "1", "40000", "35000", "25", "2660", "6090"},
    {"5", "20", "10", "30000", "15000", "1", "40000", "35000", "25", "2660", "6090"},
    {"3", "20", "10", "0", "0", "1", "0", "0", "3", "0", "0"},
    {"1", "20", "10", "7000", "9000", "1", "7000", "2000", "3", "0", "60"},
    {"7", "0", "0", "100", "100", "12345.67", "12345.67", "7345.67", "10", "210", "524.57"},
    {"8", "0", "0", "100", "100", "6000", "6000", "1000", "3", "0", "30"},
};

TEST_F(FJMWageRecord, TheApportionedIncomeLessTheMonthlyDeductionIsTaxedOnTheMonthlyTable) {
    for (const TTaxCase& c : kTaxCases) {
        IPtr<IARU_FJM_TaxItemWJRZCGZXJ> w = Wage("P1", c.SRE);
        w->SetSYGS(c.SYGS);
        w->SetJNTS(Money(c.JNTS));
        w->SetJWTS(Money(c.JWTS));
        w->SetJNZF(Money(c.JNZF));
        w->SetJWZF(Money(c.JWZF));
        const std::string at = std::string("SYGS '") + c.SYGS + "' SRE " + c.SRE;
        ASSERT_EQ(w->CalcTax(""), 0) << at;
        EXPECT_EQ(w->GetSRE(), Money(c.WantSRE)) << at;
        EXPECT_EQ(w->GetSREHS(), Money(c.WantSRE)) << at;
        EXPECT_EQ(w->GetJCFY(), Money("5000")) << at;
        EXPECT_EQ(w->GetYNSSDE(), Money(c.WantYNSSDE)) << at;
        EXPECT_EQ(w->GetSL(), Money(c.WantSL)) << at;
        EXPECT_EQ(w->GetSSKCS(), Money(c.WantSSKCS)) << at;
        EXPECT_EQ(w->GetYNSE(), Money(c.WantYNSE)) << at;
        EXPECT_EQ(w->GetYBTSE(), Money(c.WantYNSE)) << at;
        EXPECT_EQ(w->GetGZTS(), Money(c.JNTS) + Money(c.JWTS)) << at;
        EXPECT_EQ(w->GetSRZE(), Money(c.JNZF) + Money(c.JWZF)) << at;
    }
}

TEST_F(FJMWageRecord, DeductionsOtherAndReliefAndPaidTaxFollowTheRule) {
    IPtr<IARU_FJM_TaxItemWJRZCGZXJ> w = Wage("P1", "20000");
    w->SetMSSD(Money("1000"));
    w->SetQT(Money("500"));
    w->SetZYKCDJZE(Money("500"));
    w->SetJMSE(Money("100"));
    w->SetYKJSE(Money("200"));
    ASSERT_EQ(w->CalcTax(""), 0);
    EXPECT_EQ(w->GetSQKCXMHJ(), Money("500"));
    EXPECT_EQ(w->GetMSXMHJ(), Money("7000"));
    EXPECT_EQ(w->GetKCJJCXMHJ(), Money("6000"));
    EXPECT_EQ(w->GetYNSSDE(), Money("13000"));
    EXPECT_EQ(w->GetYNSE(), Money("1190"));  // 13000 × 20 % - 1410
    EXPECT_EQ(w->GetYINGKJSE(), Money("1090"));
    EXPECT_EQ(w->GetYBTSE(), Money("890"));
}

TEST_F(FJMWageRecord, AReliefAboveTheTaxLeavesANegativeTaxDueAndNothingToPayAndIsRefused) {
    IPtr<IARU_FJM_TaxItemWJRZCGZXJ> w = Wage("P1", "6000");
    w->SetJMSE(Money("50"));
    ASSERT_EQ(w->CalcTax(""), 0);
    EXPECT_EQ(w->GetYNSE(), Money("30"));
    EXPECT_EQ(w->GetYINGKJSE(), Money("-20"));
    EXPECT_EQ(w->GetYBTSE(), Money("0"));
    EXPECT_EQ(w->Verify(""), -1);
    bool refused = false;
    for (const TFJMFinding& f : FindingsOf(*w)) refused |= f.Prop == "JMSE" && f.Msg == "减免税额不能大于应纳税额。";
    EXPECT_TRUE(refused) << w->GetErrorMsg();
}

TEST_F(FJMWageRecord, AMonthWithoutAFormulaTaxesNothingAtTheFlatRate) {
    IPtr<IARU_FJM_TaxItemWJRZCGZXJ> w = Wage("P1", "20000");
    w->SetSDYF("200001");
    ASSERT_EQ(w->CalcTax(""), 0);
    EXPECT_EQ(w->GetYNSE(), Money("0"));
    EXPECT_EQ(w->GetSSKCS(), Money("0"));
    EXPECT_EQ(w->GetSL(), Money("100"));
}

TEST_F(FJMWageRecord, DaysMustBeWholeOrHalfAndTheCalendarDaysPositive) {
    struct Case {
        const char *SYGS, *JNTS, *JWTS, *JNZF;
        std::vector<std::pair<std::string, std::string>> Findings;
    } cases[] = {
        {"0", "10.5", "20", "900", {}},
        {"0", "10.25", "20", "900", {{"JNTS", "项目[境内工作天数]只能为0.5的倍数，请检查！"}}},
        {"2", "10", "19.75", "900", {{"JWTS", "项目[境外工作天数]只能为0.5的倍数，请检查！"}}},
        {"0",
         "0",
         "0",
         "900",
         {{"JNTS", "项目[收入所属工作期间公历天数]必须大于0"},
          {"JWTS", "项目[收入所属工作期间公历天数]必须大于0"},
          {"SRE", "录入的明细中项目[收入所属工作期间公历天数]必须大于0"}}},
        {"3", "10", "20", "-1", {{"JNZF", "项目[境内支付]必须大于等于0"}}},
        // Formulas that keep the typed income run no day or payment check.
        {"7", "-1", "0.25", "-5", {}},
        {"8", "0", "0", "0", {}},
        {"", "0.3", "0", "0", {}},
    };
    for (const Case& c : cases) {
        IPtr<IARU_FJM_TaxItemWJRZCGZXJ> w = Wage("P1", "1000");
        w->SetSYGS(c.SYGS);
        w->SetJNTS(Money(c.JNTS));
        w->SetJWTS(Money(c.JWTS));
        w->SetJNZF(Money(c.JNZF));
        ASSERT_EQ(w->CalcTax(""), 0);
        const std::string at = std::string(c.SYGS) + " " + c.JNTS + "/" + c.JWTS;
        EXPECT_EQ(w->Verify("7"), c.Findings.empty() ? 0 : -1) << at << " " << w->GetErrorMsg();
        std::vector<std::pair<std::string, std::string>> found;
        for (const TFJMFinding& f : FindingsOf(*w)) {
            found.push_back({f.Prop, f.Msg});
            EXPECT_EQ(f.RowId, "7");
            EXPECT_EQ(f.Type, "Error");
        }
        EXPECT_EQ(found, c.Findings) << at;
    }
    IPtr<IARU_FJM_TaxItemWJRZCGZXJ> noDays = Wage("P1", "1000");
    noDays->SetSYGS("0");
    noDays->SetJNZF(Money("900"));
    ASSERT_EQ(noDays->CalcTax(""), 0);
    EXPECT_EQ(noDays->GetSRE(), Money("0")) << "no calendar days apportion nothing";
}

TEST_F(FJMWageRecord, FromTheWithholdingMonthOnlyEmployeesAndInternsMayHaveWagesOrABonus) {
    struct Case {
        const char *SDYF, *KJYF, *Person;
        int Code;
    } cases[] = {
        {"202103", "202103", "A1", 2002027}, {"202103", "202103", "I1", 0}, {"202103", "202103", "P1", 0},
        {"202104", "202103", "A1", 2002027}, {"202103", "202104", "A1", 0}, {"202103", "202104", "I1", 0},
    };
    for (IARU_FJM_TaxItemManager* manager : {static_cast<IARU_FJM_TaxItemManager*>(wages_.get()),
                                             static_cast<IARU_FJM_TaxItemManager*>(bonus_.get())}) {
        for (const Case& c : cases) {
            SetMonths(c.SDYF, c.KJYF);
            IPtr<IARU_FJM_TaxItem> item;
            ASSERT_EQ(manager->NewTaxItem(item, ""), 0);
            const std::string at = manager->GetSDXM() + " " + c.SDYF + "/" + c.KJYF + " " + c.Person;
            EXPECT_EQ(manager->UpdateNsrInfo(c.Person, item.get(), 1, 0, 1), c.Code ? -1 : 0) << at;
            if (c.Code) {
                EXPECT_EQ(manager->GetLastError()->GetErrorCode(), c.Code) << at;
                EXPECT_EQ(manager->GetLastError()->GetErrorMsg(), "纳税人需为[雇员]。") << at;
            }
        }
    }
}

TEST_F(FJMWageRecord, TheDaysAndPayAreStoredAndReadBack) {
    IPtr<IARU_FJM_TaxItemWJRZCGZXJ> w = Wage("P1");
    w->SetSYGS("2");
    w->SetJNTS(Money("20.5"));
    w->SetJWTS(Money("10"));
    w->SetJNZF(Money("30000"));
    w->SetJWZF(Money("15000"));
    w->SetBZ("O'Brien");
    ASSERT_EQ(Save(*wages_, {w}), 0) << Error();
    EXPECT_EQ(Stored("SDXM || ',' || SYGS || ',' || JNTS || ',' || JWZF || ',' || SRE || ',' || YNSE || ',' || QSRQ",
                     "NSRID = 'P1'"),
              "0102,2,20.5,15000,30245.9,3651.48,2021-03-01");
    IPtr<IARU_FJM_TaxItems> loaded;
    ASSERT_EQ(wages_->LoadObjects(loaded, true, nullptr, nullptr, nullptr, false), 0) << Error();
    ASSERT_EQ(loaded->GetCount(), 1);
    IPtr<IARU_FJM_TaxItemWJRZCGZXJ> back = Supports<IARU_FJM_TaxItemWJRZCGZXJ>(loaded->GetTaxItem(0).get());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetSYGS(), "2");
    EXPECT_EQ(back->GetJNTS(), Money("20.5"));
    EXPECT_EQ(back->GetJWTS(), Money("10"));
    EXPECT_EQ(back->GetJNZF(), Money("30000"));
    EXPECT_EQ(back->GetJWZF(), Money("15000"));
    EXPECT_EQ(back->GetSRE(), Money("30245.9"));
    EXPECT_EQ(back->GetBZ(), "O'Brien");
    EXPECT_EQ(wages_->GetTextByPropName(back.get(), "SYGS"), "公式(2) 超过90天不满183天(非高管)");
}

}  // namespace
}  // namespace kv::test
