// Author's remuneration of a non-resident: a fifth for expenses, 30 % of
// the rest exempt unless a larger exempt part was typed, the remainder on
// the monthly table; each row kept apart by its WYID.
#include "FJMLabourKindsTestEnv.h"

namespace kv::test {
namespace {

using FJMAuthor = FJMLabourKinds;

struct TAuthorCase {
    const char *SRE, *MSSD, *Params;
    const char *WantFY, *WantMSSD, *WantYNSSDE, *WantSL, *WantYNSE;
};

// Monthly table: 3 % to 3000, 10 %/210 to 12000, 20 %/1410 to 25000.
const TAuthorCase kAuthorCases[] = {
    {"20000", "0", "", "4000", "4800", "11200", "10", "910"},
    {"20000", "6000", "", "4000", "6000", "10000", "10", "790"},
    {"20000", "17000", "", "4000", "4800", "11200", "10", "910"},
    {"20000", "16000", "", "4000", "16000", "0", "3", "0"},
    {"20000", "6000", "COL_USERCHANGE=SRE;", "4000", "4800", "11200", "10", "910"},
    {"20000", "6000", "COL_USERCHANGE=MSSD;", "4000", "6000", "10000", "10", "790"},
    {"10000", "3000", "", "2000", "3000", "5000", "10", "290"},
    {"10000", "9000", "", "2000", "2400", "5600", "10", "350"},
    {"800", "0", "", "160", "192", "448", "3", "13.44"},
    {"0", "500", "", "0", "0", "0", "3", "0"},
};

TEST_F(FJMAuthor, AFifthForExpensesAndThirtyPercentOfTheRestExempt) {
    for (const TAuthorCase& c : kAuthorCases) {
        auto a = Record<IARU_FJM_TaxItemGCSD>(*author_, "P1", c.SRE);
        a->SetMSSD(Money(c.MSSD));
        const std::string at = std::string("SRE ") + c.SRE + " MSSD " + c.MSSD + " " + c.Params;
        ASSERT_EQ(a->CalcTax(c.Params), 0) << at;
        EXPECT_EQ(a->GetSDXM(), "0500") << at;
        EXPECT_EQ(a->GetFY(), Money(c.WantFY)) << at;
        EXPECT_EQ(a->GetMSSD(), Money(c.WantMSSD)) << at;
        EXPECT_EQ(a->GetYNSSDE(), Money(c.WantYNSSDE)) << at;
        EXPECT_EQ(a->GetSL(), Money(c.WantSL)) << at;
        EXPECT_EQ(a->GetYNSE(), Money(c.WantYNSE)) << at;
        EXPECT_EQ(a->GetYBTSE(), Money(c.WantYNSE)) << at;
        EXPECT_EQ(a->GetKCJJCXMHJ(), Currency()) << at;
    }
}

TEST_F(FJMAuthor, PaidTaxAboveTheTaxLessReliefIsRefused) {
    const std::string refused = "累计已纳税额不能大于应纳税额 - 减免税额";
    for (const auto& [ykjse, wrong] : {std::pair<const char*, bool>{"810", false}, {"810.01", true}}) {
        auto a = Record<IARU_FJM_TaxItemGCSD>(*author_, "P1", "20000");
        a->SetJMSE(Money("100"));
        a->SetYKJSE(Money(ykjse));
        ASSERT_EQ(a->CalcTax(""), 0);
        EXPECT_EQ(a->GetYINGKJSE(), Money("810"));
        EXPECT_EQ(a->Verify(""), wrong ? -1 : 0) << ykjse << " " << a->GetErrorMsg();
        EXPECT_EQ(HasFinding(*a, "YKJSE", refused), wrong) << ykjse;
    }
    auto relieved = Record<IARU_FJM_TaxItemGCSD>(*author_, "P1", "20000");
    relieved->SetJMSE(Money("1000"));
    ASSERT_EQ(relieved->CalcTax(""), 0);
    EXPECT_EQ(relieved->GetYINGKJSE(), Currency());
    EXPECT_EQ(relieved->Verify("3"), -1);
    EXPECT_TRUE(HasFinding(*relieved, "JMSE", "减免税额不能大于应纳税额"));
    auto negative = Record<IARU_FJM_TaxItemGCSD>(*author_, "P1", "20000");
    negative->SetYKJSE(Money("-1"));
    ASSERT_EQ(negative->CalcTax(""), 0);
    EXPECT_EQ(negative->Verify("3"), -1);
    EXPECT_TRUE(HasFinding(*negative, "YKJSE", "项目[累计已纳税额]不能小于零！")) << negative->GetErrorMsg();
}

TEST_F(FJMAuthor, EachRowOfAPersonIsSavedUpdatedAndDeletedApart) {
    auto first = Record<IARU_FJM_TaxItemGCSD>(*author_, "P1", "20000");
    auto second = Record<IARU_FJM_TaxItemGCSD>(*author_, "P1", "10000");
    ASSERT_EQ(Save(*author_, {first, second}), 0) << author_->GetLastError()->GetErrorMsg();
    const auto rows = [&] {
        return install_->Value("SELECT group_concat(r, ' ') FROM (SELECT SRE || '/' || FY || '/' || YNSE AS r "
                               "FROM ARU_FJM_LDSDB WHERE SDXM = '0500' ORDER BY SRE)");
    };
    EXPECT_EQ(rows(), "10000/2000/350 20000/4000/910");

    IPtr<IARU_FJM_TaxItems> loaded = Loaded(*author_);
    ASSERT_EQ(loaded->GetCount(), 2);
    IPtr<IARU_FJM_TaxItem> ten = loaded->GetTaxItem(0)->GetSRE() == Money("10000") ? loaded->GetTaxItem(0)
                                                                                    : loaded->GetTaxItem(1);
    ten->SetSRE(Money("12000"));
    ASSERT_EQ(Save(*author_, {ten}), 0) << author_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(rows(), "12000/2400/462 20000/4000/910");

    ASSERT_EQ(author_->SaveObject(ten.get(), "SAVETYPE=DELETE"), 0) << author_->GetLastError()->GetErrorMsg();
    EXPECT_EQ(rows(), "20000/4000/910");
}

TEST_F(FJMAuthor, TheRateListIsThatOfTheWages) {
    auto a = Record<IARU_FJM_TaxItemGCSD>(*author_, "P1", "20000");
    std::string list;
    int index = -1;
    ASSERT_EQ(a->GetSLList(list, index), 0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(list.rfind("0.00\r\n3.00\r\n10.00\r\n20.00", 0), 0u) << list;
}

}  // namespace
}  // namespace kv::test
