// The standards of the special additional deductions on both sides of each
// change, the cumulative limits of a year's months and the kinds' codes.
#include <gtest/gtest.h>

#include "f_DeductionStandards.h"

namespace kv {
namespace {

using K = TDeductionKind;
using C = TDeductionCase;

TEST(DeductionStandards, FollowTheTaxPeriod) {
    struct TCase {
        K Kind;
        C Case;
        int Year, Month, Yuan;
    };
    const TCase cases[] = {
        {K::ChildEducation, C::Monthly, 2022, 12, 1000},     {K::ChildEducation, C::Monthly, 2023, 1, 2000},
        {K::InfantCare, C::Monthly, 2021, 12, 0},            {K::InfantCare, C::Monthly, 2022, 1, 1000},
        {K::InfantCare, C::Monthly, 2022, 12, 1000},         {K::InfantCare, C::Monthly, 2023, 1, 2000},
        {K::ElderlySupport, C::Monthly, 2022, 12, 2000},     {K::ElderlySupport, C::Monthly, 2023, 1, 3000},
        {K::ElderlySupport, C::SiblingShare, 2022, 12, 1000}, {K::ElderlySupport, C::SiblingShare, 2023, 1, 1500},
        {K::ElderlySupport, C::Monthly, 2018, 12, 0},        {K::ContinuingEducation, C::Monthly, 2024, 6, 400},
        {K::ContinuingEducation, C::Qualification, 2024, 6, 3600}, {K::HousingLoan, C::Monthly, 2024, 6, 1000},
        {K::HousingRent, C::Monthly, 2024, 6, 1500},         {K::HousingRent, C::SmallCityRent, 2024, 6, 800},
        {K::HousingLoan, C::SiblingShare, 2024, 6, 0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(DeductionStandardYuan(c.Kind, c.Case, c.Year, c.Month), c.Yuan)
            << int(c.Kind) << "/" << int(c.Case) << " " << c.Year << "-" << c.Month;
    // A year's monthly amount, as the deduction records of the year carry it.
    EXPECT_EQ(MonthlyDeductionStandard(K::ElderlySupport, C::Monthly, 2022), Currency(2000));
    EXPECT_EQ(MonthlyDeductionStandard(K::ElderlySupport, C::Monthly, 2024), Currency(3000));
}

TEST(DeductionStandards, ACumulativeLimitAddsTheMonthsOfTheYear) {
    EXPECT_EQ(CumulativeDeductionStandard(K::ElderlySupport, C::Monthly, 2023, 3), Currency(9000));
    EXPECT_EQ(CumulativeDeductionStandard(K::ElderlySupport, C::Monthly, 2022, 12), Currency(24000));
    EXPECT_EQ(CumulativeDeductionStandard(K::ElderlySupport, C::SiblingShare, 2024, 4), Currency(6000));
    EXPECT_EQ(CumulativeDeductionStandard(K::InfantCare, C::Monthly, 2021, 12), Currency());
    EXPECT_EQ(CumulativeDeductionStandard(K::ChildEducation, C::Monthly, 2024, 0), Currency());
    EXPECT_EQ(CumulativeDeductionStandard(K::ChildEducation, C::Monthly, 2024, 13), Currency(24000))
        << "a year has twelve months";
    // A qualification counts once, whatever the month.
    EXPECT_EQ(CumulativeDeductionStandard(K::ContinuingEducation, C::Qualification, 2024, 1), Currency(3600));
    EXPECT_EQ(YearlyDeductionStandard(K::ContinuingEducation, C::Qualification, 2024), Currency(3600));
    EXPECT_EQ(YearlyDeductionStandard(K::ContinuingEducation, C::Monthly, 2024), Currency(4800));
    EXPECT_EQ(YearlyDeductionStandard(K::HousingRent, C::Monthly, 2022), Currency(18000));
    static_assert(YearlyDeductionStandard(K::HousingLoan, C::Monthly, 2020) == Currency(12000));
}

TEST(DeductionStandards, ContinuingEducationAllowsADegreeEachMonthAndOneQualification) {
    EXPECT_EQ(ContinuingEducationLimit(2024, 1), Currency(4000));
    EXPECT_EQ(ContinuingEducationLimit(2024, 3), Currency(4800));
    EXPECT_EQ(ContinuingEducationLimit(2024, 12), Currency(8400));
    EXPECT_EQ(ContinuingEducationLimit(2018, 12), Currency());
}

// The last month of a degree's 48 and of a loan's 240 months, a loan's own
// shorter term, and the months of a year that lie inside a term.
TEST(DeductionStandards, ATermEndsItsMonthsAfterItsFirst) {
    using T = TDeductionKind;
    static_assert(PeriodAfter(202012, 1) == 202101 && PeriodAfter(202001, 0) == 202001);
    EXPECT_EQ(LastPeriodOfTerm(T::ContinuingEducation, C::Monthly, 202009), 202408);
    EXPECT_EQ(LastPeriodOfTerm(T::HousingLoan, C::Monthly, 200503), 202502);
    EXPECT_EQ(LastPeriodOfTerm(T::HousingLoan, C::Monthly, 200503, 360), 202502) << "whatever the loan's term";
    EXPECT_EQ(LastPeriodOfTerm(T::HousingLoan, C::Monthly, 202003, 40), 202306) << "a shorter term ends it earlier";
    EXPECT_EQ(LastPeriodOfTerm(T::HousingRent, C::Monthly, 202003), 0) << "no limit";
    EXPECT_EQ(CumulativeDeductionStandardWithin(T::HousingLoan, C::Monthly, 2025, 6, 0, 202502), Currency(2000));
    EXPECT_EQ(CumulativeDeductionStandardWithin(T::HousingLoan, C::Monthly, 2025, 6, 202504, 0), Currency(3000));
    EXPECT_EQ(CumulativeDeductionStandardWithin(T::HousingLoan, C::Monthly, 2025, 6, 0, 202412), Currency());
}

TEST(DeductionStandards, KindsByTheirCodes) {
    const std::pair<const char*, K> codes[] = {{"0201", K::ChildEducation}, {"0202", K::ContinuingEducation},
                                               {"0204", K::HousingLoan},    {"0205", K::HousingRent},
                                               {"0206", K::ElderlySupport}, {"0207", K::InfantCare}};
    for (const auto& [code, expected] : codes) {
        K kind = K::HousingLoan;
        EXPECT_TRUE(DeductionKindOfCode(code, kind)) << code;
        EXPECT_EQ(kind, expected) << code;
    }
    K kind;
    for (const char* code : {"0203", "", "206", "02061"}) EXPECT_FALSE(DeductionKindOfCode(code, kind)) << code;
}

}  // namespace
}  // namespace kv
