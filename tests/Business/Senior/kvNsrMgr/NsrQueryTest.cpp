// The staff query condition and the rule by which a record matches it.
#include "NsrTestUtil.h"
#include "f_NsrQueryConditionImpl.h"

namespace kv::test {
namespace {

class NsrQuery : public NsrModules {
protected:
    bool Matches(INsrItem* n, bool withForeigner = true) { return NsrMatches(n, condition_.get(), withForeigner); }
    IPtr<TNsrQueryCondition> condition_ = New<TNsrQueryCondition>();
};

TEST_F(NsrQuery, ANewConditionSetsNothing) {
    EXPECT_EQ(condition_->GetNSRZT(), -1);
    EXPECT_EQ(condition_->GetSFWJR(), 255);
    EXPECT_EQ(condition_->GetAGE_Z(), 300);
    EXPECT_EQ(condition_->GetSBZT(), "-1");
    EXPECT_TRUE(Matches(ValidPerson().get()));
    condition_->SetBYWSR(true);
    condition_->SetHasAdvOption(true);
    condition_->Reset();
    EXPECT_TRUE(condition_->GetBYWSR());
    EXPECT_FALSE(condition_->GetHasAdvOption());
    EXPECT_EQ(condition_->GetPropAsTextByName("BYWSR"), "1");
}

TEST_F(NsrQuery, StaffNumbersByPatternRangeOrNone) {
    IPtr<TNsrItem> none = ValidPerson(), ten = ValidPerson("李四", "110105491231011");
    ten->SetGH("10");
    condition_->SetGH("NULL");
    EXPECT_TRUE(Matches(none.get()));
    EXPECT_FALSE(Matches(ten.get()));
    condition_->SetPreciseQuery(true);
    EXPECT_FALSE(Matches(none.get())) << "precisely the text NULL";
    condition_->SetGH("");
    condition_->SetGH_Q("20");
    EXPECT_TRUE(Matches(ten.get())) << "a precise query ignores the range";
    condition_->SetPreciseQuery(false);
    EXPECT_FALSE(Matches(ten.get()));
    condition_->SetGH_Q("9");
    condition_->SetGH_Z("10");
    EXPECT_TRUE(Matches(ten.get()));
}

TEST_F(NsrQuery, AgeUpdateTimeAndMonths) {
    IPtr<TNsrItem> n = ValidPerson();
    int y, m, d;
    DecodeDate(Today(), y, m, d);
    n->SetCSNY(TDate(IncMonth(Today(), -61 * 12)));
    condition_->SetAGE_Q(18);
    condition_->SetAGE_Z(60);
    EXPECT_FALSE(Matches(n.get()));
    n->SetCSNY(TDate(kEmptyDate));
    EXPECT_TRUE(Matches(n.get())) << "no birth date, no age";

    condition_->SetGXSJ_Z("2024-03-01");
    n->SetGXSJ("2024-03-01 23:00:00");
    EXPECT_TRUE(Matches(n.get()));
    n->SetGXSJ("2024-03-02 00:30:00");
    EXPECT_FALSE(Matches(n.get()));
    condition_->SetGXSJ_Z("");

    condition_->SetRZYF("202001");
    n->SetRZSGRQ(TDate(EncodeDate(2020, 1, 31)));
    EXPECT_TRUE(Matches(n.get()));
    n->SetRZSGRQ(TDate(EncodeDate(2020, 2, 1)));
    EXPECT_FALSE(Matches(n.get()));
}

// The age range by the birth date's day matches as the age worked out from
// the decoded date does: birthdays today, tomorrow and yesterday at each
// bound, the 29th of February, the first and last years, days outside them
// and ranges empty, reversed, negative or past every year.
TEST_F(NsrQuery, TheAgeRangeMatchesAsTheAgeFromTheBirthDate) {
    int y, m, d;
    DecodeDate(Now(), y, m, d);
    const auto ageOf = [&](TDateTime born) {
        int by, bm, bd;
        DecodeDate(born, by, bm, bd);
        return int64_t(y) - by - ((m < bm || (m == bm && d < bd)) ? 1 : 0);
    };
    const std::pair<int, int> ranges[] = {{0, 300}, {18, 60}, {60, 60}, {0, 0}, {61, 60}, {-5, -1},
                                          {-3, 2}, {2026, 3000}, {INT32_MIN, INT32_MAX}, {5000, INT32_MAX}};
    std::vector<double> days;
    for (int years : {0, 1, 17, 18, 19, 59, 60, 61, 62, -1, -2, 300})
        for (int shift : {-1, 0, 1}) days.push_back(IncMonth(Now(), -12 * years).Value + shift);
    for (int leap : {1996, 2000, 2004, 2024})
        for (int day : {28, 29}) days.push_back(EncodeDate(leap, 2, day).Value);
    days.insert(days.end(), {EncodeDate(1, 1, 1).Value, EncodeDate(1, 1, 1).Value + 0.75, EncodeDate(9999, 12, 31).Value,
                             EncodeDate(9999, 12, 31).Value + 0.5, EncodeDate(1, 1, 1).Value - 1,
                             EncodeDate(9999, 12, 31).Value + 1, -0.5, -1.25, 1.5});
    IPtr<TNsrItem> n = ValidPerson();
    for (const auto& [from, to] : ranges) {
        condition_->SetAGE_Q(from);
        condition_->SetAGE_Z(to);
        for (double day : days) {
            n->SetCSNY(TDate(TDateTime(day)));
            const int64_t age = ageOf(TDateTime(day));
            EXPECT_EQ(Matches(n.get()), age >= from && age <= to) << day << " in " << from << ".." << to;
        }
    }
}

TEST_F(NsrQuery, TheForeignerCriterionAppliesOnlyWhenAsked) {
    condition_->SetSFWJR(1);
    EXPECT_FALSE(Matches(ValidPerson().get()));
    EXPECT_TRUE(Matches(ValidForeigner().get()));
    EXPECT_TRUE(Matches(ValidPerson().get(), false));
    condition_->SetSFWJR(7);
    EXPECT_FALSE(Matches(ValidForeigner().get()));
}

// A "contains" criterion is a wildcard pattern between two "*" (ASCII
// letters in either case, a "*" of the clerk's own kept), and a state
// criterion is met only by the state whose text it is.
TEST_F(NsrQuery, NamesContainTheTextAndStatesAreMetByTheirOwnText) {
    IPtr<TNsrItem> n = ValidForeigner("John Smith");
    n->SetSBZT(2);
    n->SetRZZT(0);
    const struct {
        const char *XM, *SBZT, *RZZT;
        bool Matches;
    } cases[] = {
        {"ohn", "-1", "-1", true},        {"OHN S", "-1", "-1", true},  {"smith", "2", "-1", true},
        {"Smyth", "-1", "-1", false},     {"J*Sm", "-1", "-1", true},   {"S*J", "-1", "-1", false},
        {"john smith x", "-1", "-1", false}, {"", "2", "0", true},      {"", "02", "-1", false},
        {"", " 2", "-1", false},          {"", "3", "-1", false},       {"", "-1", "1", false},
        {"", "abc", "-1", false},         {"", "4294967298", "-1", false},
    };
    for (const auto& c : cases) {
        condition_->SetXM(c.XM);
        condition_->SetSBZT(c.SBZT);
        condition_->SetRZZT(c.RZZT);
        EXPECT_EQ(Matches(n.get()), c.Matches) << c.XM << " / " << c.SBZT << " / " << c.RZZT;
    }
}

}  // namespace
}  // namespace kv::test
