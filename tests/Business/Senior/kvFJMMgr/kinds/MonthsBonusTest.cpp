// The bonus of several months of a person without domicile: six times the
// monthly-table tax of its sixth less what was paid, the taxes and fees
// allowed as deduction kept with the row, and once a person and tax year.
#include "FJMLabourKindsTestEnv.h"

namespace kv::test {
namespace {

using FJMMonthsBonus = FJMLabourKinds;

struct TBonusCase {
    const char *SRE, *YXKCSF, *JMSE, *YKJSE;
    const char *WantYNSSDE, *WantSL, *WantSSKCS, *WantYNSE, *WantYINGKJSE, *WantYBTSE;
};

// A sixth of 60000 is 10000: 10 % less 210, six times 790. The sixth of
// 18000 lies in the lowest bracket; that of 180000.06 just above 30000.
const TBonusCase kBonusCases[] = {
    {"60000", "0", "0", "0", "60000", "10", "210", "4740", "4740", "4740"},
    {"18000", "0", "0", "0", "18000", "3", "0", "540", "540", "540"},
    {"60000", "600", "0", "0", "59400", "10", "210", "4680", "4680", "4680"},
    {"72000", "0", "0", "0", "72000", "10", "210", "5940", "5940", "5940"},
    {"72000.06", "0", "0", "0", "72000.06", "20", "1410", "5940.01", "5940.01", "5940.01"},
    {"60000", "0", "1000", "500", "60000", "10", "210", "4740", "3740", "3240"},
    {"60000", "0", "5000", "0", "60000", "10", "210", "4740", "0", "0"},
    {"60000", "0", "0", "6000", "60000", "10", "210", "4740", "4740", "0"},
};

TEST_F(FJMMonthsBonus, TheBonusIsTaxedAsSixMonthsOfItsSixth) {
    for (const TBonusCase& c : kBonusCases) {
        auto b = Record<IARU_FJM_TaxItemWJRYSYJJ>(*months_, "P1", c.SRE);
        b->SetPropAsTextByName("YXKCSF", c.YXKCSF);
        b->SetJMSE(Money(c.JMSE));
        b->SetYKJSE(Money(c.YKJSE));
        const std::string at = std::string("SRE ") + c.SRE + " JMSE " + c.JMSE;
        ASSERT_EQ(b->CalcTax(""), 0) << at;
        EXPECT_EQ(b->GetSDXM(), "0104") << at;
        EXPECT_EQ(b->GetJCFY(), Currency()) << at;
        EXPECT_EQ(b->GetYNSSDE(), Money(c.WantYNSSDE)) << at;
        EXPECT_EQ(b->GetSL(), Money(c.WantSL)) << at;
        EXPECT_EQ(b->GetSSKCS(), Money(c.WantSSKCS)) << at;
        EXPECT_EQ(b->GetYNSE(), Money(c.WantYNSE)) << at;
        EXPECT_EQ(b->GetYINGKJSE(), Money(c.WantYINGKJSE)) << at;
        EXPECT_EQ(b->GetYBTSE(), Money(c.WantYBTSE)) << at;
    }
}

TEST_F(FJMMonthsBonus, AnApportionedBonusIsTheDomesticDaysShare) {
    auto b = Record<IARU_FJM_TaxItemWJRYSYJJ>(*months_, "P1", "1");
    b->SetSYGS("0");
    b->SetJNTS(Money("15"));
    b->SetJWTS(Money("15"));
    b->SetJNZF(Money("120000"));
    ASSERT_EQ(b->CalcTax(""), 0);
    EXPECT_EQ(b->GetSRE(), Money("60000"));
    EXPECT_EQ(b->GetYNSE(), Money("4740"));
}

TEST_F(FJMMonthsBonus, TheAllowedTaxesAndFeesSurviveSaveAndReload) {
    auto b = Record<IARU_FJM_TaxItemWJRYSYJJ>(*months_, "P1", "60000");
    b->SetPropAsTextByName("YXKCSF", "600");
    ASSERT_EQ(Save(*months_, {b}), 0) << months_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(Stored("SDXM || ',' || YXKCSF || ',' || SQKCXMHJ || ',' || YNSE", "NSRID = 'P1'"), "0104,600,600,4680");
    IPtr<IARU_FJM_TaxItems> rows = Loaded(*months_);
    ASSERT_EQ(rows->GetCount(), 1);
    IPtr<IARU_FJM_TaxItem> back = rows->GetTaxItem(0);
    EXPECT_EQ(back->GetObject()->GetPropAsTextByName("YXKCSF"), "600.00");
    ASSERT_EQ(back->CalcTax(""), 0);
    EXPECT_EQ(back->GetYNSSDE(), Money("59400"));
    EXPECT_EQ(back->GetYNSE(), Money("4680"));
}

TEST_F(FJMMonthsBonus, APersonHasTheBonusOnceATaxYear) {
    install_->Exec("INSERT INTO ARU_FJM_LDSDB (KJYWRID, NSRID, SDYF, SDXM, SRE, WYID) VALUES "
                   "(7, 'P1', '202403', '0104', 60000, 'W1'), (7, 'P2', '202303', '0104', 60000, 'W2'),"
                   "(7, 'P2', '202406', '0102', 60000, 'W3')");
    const std::string refused = "该人员在[2024]年[03]月已填写[无住所个人数月奖金]信息，一个人一个税款所属年度内只允许填写一次。";
    struct TCase {
        const char *NSRID, *SDYF, *SaveType;
        bool Refused;
    };
    const TCase cases[] = {
        {"P1", "202412", "INSERT", true},   // another month of the year
        {"P1", "202401", "INSERT", true},
        {"P1", "202403", "INSERT", false},  // the row's own month
        {"P1", "202412", "UPDATE", false},  // saving the row again
        {"P1", "202412", "", false},
        {"P1", "202501", "INSERT", false},  // the next year
        {"P2", "202406", "INSERT", false},  // the last year's bonus and this year's wages
    };
    for (const TCase& c : cases) {
        auto b = Record<IARU_FJM_TaxItemWJRYSYJJ>(*months_, c.NSRID, "60000");
        b->SetSDYF(c.SDYF);
        if (*c.SaveType) b->SetTagValue(kTagSaveType, c.SaveType);
        ASSERT_EQ(b->CalcTax(""), 0);
        const std::string at = std::string(c.NSRID) + " " + c.SDYF + " " + c.SaveType;
        EXPECT_EQ(b->Verify(""), c.Refused ? -1 : 0) << at << " " << b->GetErrorMsg();
        EXPECT_EQ(HasFinding(*b, "XM", refused), c.Refused) << at;
        std::string message;
        EXPECT_EQ(b->CheckDataExist(message), c.NSRID == std::string("P1") && c.SDYF != std::string("202403") &&
                                                      c.SDYF != std::string("202501")
                                                  ? -1
                                                  : 0)
            << at;
    }
}

TEST_F(FJMMonthsBonus, TheChecksNameTheBonusAndTheDeductions) {
    struct TCase {
        const char *SYGS, *SRE, *YXKCSF, *QT;
        std::vector<std::pair<std::string, std::string>> Findings;
    };
    const TCase cases[] = {
        {"7", "0", "0", "0", {{"SRE", "项目[当月取得数月奖金额]不能小于等于零，请检查。"}}},
        {"8", "0", "0", "0", {{"SRE", "项目[当月取得数月奖金额]不能小于等于零，请检查。"}}},
        {"", "60000", "-1", "0", {{"YXKCSF", "项目[允许扣除的税费]不能小于零！"}}},
        {"0",
         "0",
         "0",
         "0",
         {{"JNZF", "项目[收入总额]不能小于等于零，请检查。"}, {"JWZF", "项目[收入总额]不能小于等于零，请检查。"}}},
    };
    for (const TCase& c : cases) {
        auto b = Record<IARU_FJM_TaxItemWJRYSYJJ>(*months_, "P1", c.SRE);
        b->SetSYGS(c.SYGS);
        b->SetPropAsTextByName("YXKCSF", c.YXKCSF);
        b->SetQT(Money(c.QT));
        b->CalcTax("");
        const std::string at = std::string("SYGS '") + c.SYGS + "' SRE " + c.SRE;
        EXPECT_EQ(b->Verify(""), -1) << at;
        for (const auto& [prop, msg] : c.Findings) EXPECT_TRUE(HasFinding(*b, prop, msg)) << at << " " << prop << " " << b->GetErrorMsg();
    }
}

// The termination compensation keeps the same rule.
TEST_F(FJMMonthsBonus, OnlyEmployeesAndInternsHaveTheBonusOrTheCompensation) {
    struct TCase {
        const char *SDYF, *KJYF, *Person;
        int Code;
    };
    const TCase cases[] = {{"202103", "202103", "P1", 0},
                           {"202103", "202103", "I1", 0},
                           {"202103", "202103", "A1", 2002027},
                           {"202103", "202104", "A1", 0}};
    for (IARU_FJM_TaxItemManager* manager : {static_cast<IARU_FJM_TaxItemManager*>(months_.get()),
                                             static_cast<IARU_FJM_TaxItemManager*>(compensation_.get())}) {
        for (const TCase& c : cases) {
            SetMonths(c.SDYF, c.KJYF);
            IPtr<IARU_FJM_TaxItem> item;
            ASSERT_EQ(manager->NewTaxItem(item, ""), 0);
            const std::string at = manager->GetSDXM() + " " + c.KJYF + " " + c.Person;
            EXPECT_EQ(manager->UpdateNsrInfo(c.Person, item.get(), 1, 0, 1), c.Code ? -1 : 0) << at;
            if (!c.Code) continue;
            EXPECT_EQ(manager->GetLastError()->GetErrorCode(), c.Code) << at;
            EXPECT_EQ(manager->GetLastError()->GetErrorMsg(), "纳税人需为[雇员]。") << at;
        }
    }
}

}  // namespace
}  // namespace kv::test
