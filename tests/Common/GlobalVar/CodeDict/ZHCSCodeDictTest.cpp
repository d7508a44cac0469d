// The calculation parameters from the rules the server issues per agent.
#include "CodeDictTestUtil.h"
#include "f_ZHCSCodeDictImpl.h"

namespace kv::test {
namespace {

const char* kAverageWages =
    R"({"ypjgzLb":[{"yxqq":"20190101","yxqz":"20191231","pjgz":"8000"},)"
    R"({"yxqq":"20200101","yxqz":"20201231","pjgz":"8500.50"},)"
    R"({"yxqq":"20200601","yxqz":"20200630","pjgz":"9999"}],)"
    R"("npjgzLb":[{"yxqq":"20200301","yxqz":"20210228","pjgz":"abc"}]})";

class ZHCSCodeDict : public CodeDictTest {
protected:
    void IssueAll() {
        Issue(1, "pjgzxxGz", kAverageWages);
        Issue(1, "gjjxxGz",
              R"({"gjjsxLb":[{"yxqq":"20200101","yxqz":"20201231","gjjsx":"2750.5"},)"
              R"({"yxqq":"2021-01-01","yxqz":"2021-12-31","gjjsx":"3000"}]})");
        Issue(1, "njxxGz", R"({"njsxLb":[{"yxqq":"20200101","yxqz":"20201231","njsx":1234.56}]})");
        Issue(1, "cjrjmsxGz", R"({"jmsxLb":[{"yxqq":"2020-01-01","yxqz":"2020-12-31","jmsx":"6000"}]})");
        Issue(1, "zfgjjnjjyxxGz",
              R"({"zfgjjnjjygzLb":[{"swjgDm":"13200000000","jygz":"0"},{"swjgDm":"11100000000","jygz":"1"}]})");
    }
    IPtr<TZHCSCodeDict> Load(int expected = 0) {
        auto d = New<TZHCSCodeDict>();
        EXPECT_EQ(d->UpdateDict(0), expected) << d->GetErrorInfo()->GetErrorMsg();
        return d;
    }
};

TEST_F(ZHCSCodeDict, LoadsTheValuesOfTheCurrentMonth) {
    IssueAll();
    auto d = Load();
    EXPECT_EQ(d->GetDDZGPJGZ(), Currency::FromRaw(85005000));  // the first element valid in 202006
    // The annual wage is not a number, so twelve months stand in for it.
    EXPECT_EQ(d->GetDDZGNDPJGZ(), Currency(102006));
    EXPECT_EQ(d->GetZYKCGJJ(), Currency::FromRaw(27505000));
    EXPECT_EQ(d->GetZYKCNJBySDYF("202006"), Currency::FromRaw(12345600));
    EXPECT_EQ(d->GetCJRJMSX(), Currency(6000));
    EXPECT_EQ(d->GetYZSFYKCS(), Currency(5000));
    EXPECT_EQ(d->GetWZSFYKCS(), Currency(5000));
    EXPECT_EQ(d->GetYYCYFYFJJCS(), Currency());
    EXPECT_EQ(d->GetSYJKBXKCSX(), Currency(200));
    EXPECT_EQ(d->GetTDHYSYJKBXKCSX(), Currency(2400));
    EXPECT_EQ(d->GetZfgjjNjJyGz(), 1);
    EXPECT_EQ(d->GetReservedAmount1(), Currency());
}

TEST_F(ZHCSCodeDict, OtherMonthsAreReadAfresh) {
    IssueAll();
    auto d = Load();
    EXPECT_EQ(d->GetDDZGPJGZBySDYF("201905"), Currency(8000));
    // A month without an element: the current month's wage, but no annuity
    // ceiling and no housing-fund ceiling.
    EXPECT_EQ(d->GetDDZGPJGZBySDYF("202106"), Currency::FromRaw(85005000));
    EXPECT_EQ(d->GetZYKCNJBySDYF("202106"), Currency());
    // Dates with dashes are understood only in the disabled-relief rule.
    EXPECT_EQ(d->GetZYKCGJJBySDYF("202106"), Currency());
    EXPECT_EQ(d->GetYZSFYKCSBySDYF("203001"), Currency(5000));
}

TEST_F(ZHCSCodeDict, WithoutTheAverageWageRuleTheLoadStopsAtTheFirstStep) {
    Issue(1, "gjjxxGz", R"({"gjjsxLb":[{"yxqq":"20200101","yxqz":"20201231","gjjsx":"2750.5"}]})");
    auto d = Load(-1);
    EXPECT_EQ(d->GetErrorInfo()->GetErrorCode(), 1000001);
    EXPECT_EQ(d->GetErrorInfo()->GetErrorMsg().rfind("[TZHCSCodeDict.DoUpdateDict_Pjgzxx]", 0), 0u);
    EXPECT_EQ(d->GetDDZGPJGZ(), Currency());
    EXPECT_EQ(d->GetZYKCGJJ(), Currency());
    EXPECT_EQ(d->GetYZSFYKCS(), Currency());
    EXPECT_EQ(d->GetYZSFYKCSBySDYF("202006"), Currency(5000));
    EXPECT_EQ(d->GetZfgjjNjJyGz(), -1);
}

TEST_F(ZHCSCodeDict, HousingFundAndAnnuityCheckRule) {
    IssueAll();
    struct Case {
        const char* name;
        const char* rule;  // nullptr: not issued
        int expected;
    };
    const Case cases[] = {
        {"rule of the agent's province", nullptr, 1},
        {"no element of the region", R"({"zfgjjnjjygzLb":[{"swjgDm":"13200000000","jygz":"0"}]})", 2},
        {"no list", R"({"other":1})", -1},
        {"empty rule", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.rule) Issue(1, "zfgjjnjjyxxGz", c.rule);
        EXPECT_EQ(Load()->GetZfgjjNjJyGz(), c.expected);
    }
    EXPECT_EQ(New<TZHCSCodeDict>()->GetZfgjjNjJyGz(), -1);
}

TEST_F(ZHCSCodeDict, ValidityOfTheAverageWages) {
    IssueAll();
    auto d = Load();
    std::string from, to;
    d->GetDDZGPJGZ_YXQQ("202006", from);
    d->GetDDZGPJGZ_YXQZ("202006", to);
    EXPECT_EQ(from, "20200101");
    EXPECT_EQ(to, "20210228");
    d->GetDDZGPJGZ_YXQQ("202102", from);
    EXPECT_EQ(from, "20200301");  // only the annual wage is valid then
    d->GetDDZGPJGZ_YXQQ("203001", from);
    EXPECT_EQ(from, "");
}

TEST_F(ZHCSCodeDict, DeclarationDeadlinesHaveNoSource) {
    auto d = New<TZHCSCodeDict>();
    std::string deadline = "x";
    d->GetSBQX("1", deadline);
    EXPECT_EQ(deadline, "");
}

}  // namespace
}  // namespace kv::test
