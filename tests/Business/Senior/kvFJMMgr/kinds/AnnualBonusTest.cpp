// The annual one-off bonus of non-residents: the wage shortfall taken from
// the stored wage row, the whole bonus taxed at the rate and quick
// deduction its twelfth takes on the monthly wage table, the wage row it
// needs, and the wage saves that keep the bonus rows in step.
#include "FJMWageTestEnv.h"

namespace kv::test {
namespace {

class FJMAnnualBonus : public FJMWage {
protected:
    // A wage row of the person stored in the month.
    void StoreWage(const char* nsrid, const char* sre, const char* mssd = "0") {
        IPtr<IARU_FJM_TaxItemWJRZCGZXJ> w = Wage(nsrid, sre);
        w->SetMSSD(Money(mssd));
        ASSERT_EQ(Save(*wages_, {w}), 0) << Error();
    }
    IPtr<IARU_FJM_TaxItems> Loaded(IARU_FJM_TaxItemManager& manager) {
        IPtr<IARU_FJM_TaxItems> list;
        EXPECT_EQ(manager.LoadObjects(list, true, nullptr, nullptr, nullptr, false), 0);
        return list;
    }
};

TEST_F(FJMAnnualBonus, TheBonusLessTheWageShortfallIsTaxedAtTheRateOfItsTwelfth) {
    struct Case {
        const char *Person, *WageSRE, *WageMSSD, *Bonus;
        const char *Shortfall, *YNSSDE, *SL, *SSKCS, *YNSE;
    } cases[] = {
        {"P1", "4000", "0", "24000", "1000", "23000", "3", "0", "690"},
        {"P2", "8000", "0", "120000", "0", "120000", "10", "210", "11790"},
        {"P3", "3000", "0", "36000", "2000", "34000", "3", "0", "1020"},  // twelfth 2833.3333
        {"I1", "4000", "500", "10000", "1500", "8500", "3", "0", "255"},
    };
    for (const Case& c : cases) StoreWage(c.Person, c.WageSRE, c.WageMSSD);
    for (const Case& c : cases) {
        IPtr<IARU_FJM_TaxItemQNJ> b = Bonus(c.Person, c.Bonus);
        ASSERT_EQ(b->CalcTax(""), 0) << c.Person;
        EXPECT_EQ(b->GetDYGZ(), Money(c.WageSRE)) << c.Person;
        EXPECT_EQ(b->GetDYGZJCFY(), Money("5000")) << c.Person;
        EXPECT_EQ(b->GetYGZXJSDYJCFYECE(), Money(c.Shortfall)) << c.Person;
        EXPECT_EQ(b->GetJCFY(), Money(c.Shortfall)) << c.Person;
        EXPECT_EQ(b->GetYNSSDE(), Money(c.YNSSDE)) << c.Person;
        EXPECT_EQ(b->GetSL(), Money(c.SL)) << c.Person;
        EXPECT_EQ(b->GetSSKCS(), Money(c.SSKCS)) << c.Person;
        EXPECT_EQ(b->GetYNSE(), Money(c.YNSE)) << c.Person;
        EXPECT_EQ(b->Verify(""), 0) << c.Person << " " << b->GetErrorMsg();
    }
}

TEST_F(FJMAnnualBonus, WithoutShortfallTheBracketsOfTheTwelfthDecide) {
    StoreWage("P1", "20000");
    struct Case {
        const char *Bonus, *SL, *SSKCS, *YNSE;
    } cases[] = {
        {"36000", "3", "0", "1080"},           {"36000.12", "10", "210", "3390.01"},
        {"60000", "10", "210", "5790"},        {"144000", "10", "210", "14190"},
        {"144000.12", "20", "1410", "27390.02"}, {"300000", "20", "1410", "58590"},
        {"960000.12", "45", "15160", "416840.05"},
    };
    for (const Case& c : cases) {
        IPtr<IARU_FJM_TaxItemQNJ> b = Bonus("P1", c.Bonus);
        ASSERT_EQ(b->CalcTax(""), 0) << c.Bonus;
        EXPECT_EQ(b->GetYGZXJSDYJCFYECE(), Money("0")) << c.Bonus;
        EXPECT_EQ(b->GetSL(), Money(c.SL)) << c.Bonus;
        EXPECT_EQ(b->GetSSKCS(), Money(c.SSKCS)) << c.Bonus;
        EXPECT_EQ(b->GetYNSE(), Money(c.YNSE)) << c.Bonus;
    }
}

TEST_F(FJMAnnualBonus, TaxesFeesReliefAndPaidTaxFollowTheRule) {
    StoreWage("P1", "20000");
    IPtr<IARU_FJM_TaxItemQNJ> b = Bonus("P1", "60000");
    b->SetYXKCSF(Money("1000"));
    b->SetQT(Money("500"));
    b->SetMSSD(Money("500"));
    b->SetJMSE(Money("9000"));
    b->SetYKJSE(Money("100"));
    ASSERT_EQ(b->CalcTax(""), 0);
    EXPECT_EQ(b->GetSQKCXMHJ(), Money("1500"));
    EXPECT_EQ(b->GetMSXMHJ(), Money("2000"));
    EXPECT_EQ(b->GetKCJJCXMHJ(), Money("1500"));
    EXPECT_EQ(b->GetYNSSDE(), Money("58000"));
    EXPECT_EQ(b->GetYNSE(), Money("5590"));  // 58000 × 10 % - 210
    EXPECT_EQ(b->GetYINGKJSE(), Money("-3410"));
    EXPECT_EQ(b->GetYBTSE(), Money("-100"));
}

TEST_F(FJMAnnualBonus, ABonusWithoutAWageRowIsCalculatedWithoutShortfallButRefused) {
    IPtr<IARU_FJM_TaxItemQNJ> b = Bonus("P1", "36000");
    ASSERT_EQ(b->CalcTax(""), 0);
    EXPECT_EQ(b->GetJCFY(), Money("0"));
    EXPECT_EQ(b->GetYNSE(), Money("1080"));
    std::string message;
    EXPECT_EQ(b->CheckGzxjExist(message), -1);
    EXPECT_EQ(message, "检测到该人员不存在工资薪金数据，请先填写。");
    EXPECT_EQ(b->Verify(""), -1);
    const std::vector<TFJMFinding> findings = FindingsOf(*b);
    ASSERT_EQ(findings.size(), 1u) << b->GetErrorMsg();
    EXPECT_EQ(findings[0].Prop, "");
    EXPECT_EQ(findings[0].RowId, "-1");
    EXPECT_EQ(findings[0].Msg, "检测到该人员不存在工资薪金数据，请先填写。");

    StoreWage("P1", "9000");
    EXPECT_EQ(b->CheckGzxjExist(message), 0);
    EXPECT_EQ(message, "");
}

TEST_F(FJMAnnualBonus, TheRatesAreThoseOfTheWageTableOfTheStartMonth) {
    IPtr<IARU_FJM_TaxItemQNJ> b = Bonus("P1", "1");
    b->SetQSRQ(TDate(GetBaseFuncs()->MonthFirstDay("202403")));
    std::string list;
    int index = -1;
    ASSERT_EQ(b->GetSLList(list, index), 0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(list, "0.00\r\n3.00\r\n10.00\r\n20.00\r\n25.00\r\n30.00\r\n35.00\r\n45.00");
}

TEST_F(FJMAnnualBonus, ABonusRowKeepsItsFeesAndShortfallThroughTheTable) {
    StoreWage("P1", "4000");
    IPtr<IARU_FJM_TaxItemQNJ> b = Bonus("P1", "24000");
    b->SetYXKCSF(Money("300"));
    ASSERT_EQ(Save(*bonus_, {b}), 0) << bonus_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Stored("SDXM || ',' || DYGZ || ',' || DYGZJCFY || ',' || YGZXJSDYJCFYECE || ',' || YXKCSF || ',' || YNSE",
                     "SDXM = '0103'"),
              "0103,4000,5000,1000,300,681");  // (24000 - 1300) × 3 %
    IPtr<IARU_FJM_TaxItems> loaded = Loaded(*bonus_);
    ASSERT_EQ(loaded->GetCount(), 1);
    IPtr<IARU_FJM_TaxItemQNJ> back = Supports<IARU_FJM_TaxItemQNJ>(loaded->GetTaxItem(0).get());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetYXKCSF(), Money("300"));
    EXPECT_EQ(back->GetYGZXJSDYJCFYECE(), Money("1000"));
    ASSERT_EQ(back->CalcTax(""), 0);
    EXPECT_EQ(back->GetYNSE(), Money("681"));
}

TEST_F(FJMAnnualBonus, AColumnChangeOfBonusRowsTakesTheCurrentWageRow) {
    StoreWage("P1", "4000");
    IPtr<IARU_FJM_TaxItemQNJ> b = Bonus("P1", "24000");
    ASSERT_EQ(Save(*bonus_, {b}), 0);
    install_->Exec("UPDATE ARU_FJM_LDSDB SET SRE = 8000 WHERE SDXM = '0102'");
    IPtr<IARU_FJM_TaxItems> rows = bonus_->NewTaxItems();
    rows->AddTaxItem(b.get());
    ASSERT_EQ(bonus_->ModifyEntireColumn(rows.get(), "=", nullptr, "100", "允许扣除的税费"), 0)
        << bonus_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(b->GetDYGZ(), Money("8000"));
    EXPECT_EQ(Stored("JCFY || '/' || YXKCSF || '/' || YNSE", "SDXM = '0103'"), "0/100/717");  // 23900 × 3 %
}

class FJMWagesWithBonus : public FJMAnnualBonus {
protected:
    void SetUp() override {
        FJMAnnualBonus::SetUp();
        StoreWage("P1", "4000");
        StoreWage("P2", "3000");
        StoreWage("P3", "20000");
        ASSERT_EQ(Save(*bonus_, {Bonus("P1", "24000"), Bonus("P2", "36000")}), 0);
    }
    std::string Bonuses() { return Stored("NSRID || ':' || JCFY || '/' || YNSE", "SDXM = '0103'"); }
    std::string WageIncomes() { return Stored("NSRID || ':' || SRE", "SDXM = '0102'"); }
    int SaveWages(IARU_FJM_TaxItems* list, const char* params) { return wages_->SaveObjects(list, params, nullptr); }
};

TEST_F(FJMWagesWithBonus, WagesOfPersonsWithABonusAreNotDeleted) {
    ASSERT_EQ(Bonuses(), "P1:1000/690 P2:2000/1020");
    IPtr<IARU_FJM_TaxItems> wages = Loaded(*wages_);
    ASSERT_EQ(wages->GetCount(), 3);
    EXPECT_EQ(SaveWages(wages.get(), "SAVETYPE=DELETE"), -1);
    EXPECT_EQ(Error(),
              "人员 [姓名]：[John Smith]， [证件类型]：[外国护照]， [证件号码]：[E12345678] "
              "存在全年一次性奖金数据，请先删除。\r\n"
              "人员 [姓名]：[Anna Berg]， [证件类型]：[外国护照]， [证件号码]：[E87654321] "
              "存在全年一次性奖金数据，请先删除。\r\n");
    EXPECT_EQ(WageIncomes(), "P1:4000 P2:3000 P3:20000") << "nothing is deleted";

    IPtr<IARU_FJM_TaxItems> third = wages_->NewTaxItems();
    third->AddTaxItem(wages->GetTaxItem(2).get());
    EXPECT_EQ(SaveWages(third.get(), "SAVETYPE=DELETE"), 0) << Error();
    EXPECT_EQ(WageIncomes(), "P1:4000 P2:3000");
}

TEST_F(FJMWagesWithBonus, SavingTheWagesRecalculatesAndSavesTheBonusRows) {
    IPtr<IARU_FJM_TaxItems> wages = Loaded(*wages_);
    ASSERT_EQ(wages->GetCount(), 3);
    wages->GetTaxItem(0)->SetSRE(Money("5500"));  // P1: no shortfall
    wages->GetTaxItem(1)->SetSRE(Money("4500"));  // P2: 500
    for (int i = 0; i < wages->GetCount(); ++i) ASSERT_EQ(wages->GetTaxItem(i)->CalcTax(""), 0);
    ASSERT_EQ(SaveWages(wages.get(), "SAVETYPE=UPDATE"), 0) << Error();
    EXPECT_EQ(wages_->GetLastError()->GetErrorCode(), 2) << "the wage save's report stays the answer";
    EXPECT_NE(Report(*wages_).find("共处理[3]条信息"), std::string::npos);
    EXPECT_EQ(Bonuses(), "P1:0/720 P2:500/1065");  // 24000 × 3 %; 35500 × 3 %
    EXPECT_EQ(install_->Value("SELECT YNSE FROM ARU_FJM_SBCB WHERE SDXM = '0103'"), "1785");

    // A single save runs the same hooks.
    IPtr<IARU_FJM_TaxItemWJRZCGZXJ> p1 = Wage("P1", "3000");
    ASSERT_EQ(p1->CalcTax(""), 0);
    ASSERT_EQ(wages_->SaveObject(p1.get(), "SAVETYPE=INSERT"), 0) << Error();
    EXPECT_EQ(Bonuses(), "P1:2000/660 P2:500/1065");
}

TEST_F(FJMWagesWithBonus, AFailingSaveOfTheBonusRowsLeavesTheWagesAsTheyWere) {
    install_->Exec(
        "CREATE TRIGGER refuse_bonus_totals BEFORE UPDATE ON ARU_FJM_SBCB WHEN NEW.SDXM = '0103' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    IPtr<IARU_FJM_TaxItems> wages = Loaded(*wages_);
    wages->GetTaxItem(0)->SetSRE(Money("5500"));
    ASSERT_EQ(wages->GetTaxItem(0)->CalcTax(""), 0);
    EXPECT_EQ(SaveWages(wages.get(), "SAVETYPE=UPDATE"), -1);
    EXPECT_EQ(WageIncomes(), "P1:4000 P2:3000 P3:20000");
    EXPECT_EQ(Bonuses(), "P1:1000/690 P2:2000/1020");
}

}  // namespace
}  // namespace kv::test
