// Formula kinds of foreign staff, positions, status, sex and yes/no.
#include "CodeDictTestUtil.h"
#include "f_StaffAttrCodeDictImpl.h"

namespace kv::test {
namespace {

class StaffAttrCodeDict : public ::testing::Test {
protected:
    void SetUp() override { kvhost::ServiceFactory(); }
    template <class T>
    IPtr<T> Loaded() {
        IPtr<T> d = New<T>();
        EXPECT_EQ(d->UpdateDict(0), 0);
        return d;
    }
};

struct FormulaCase {
    const char* label;
    bool domicile, treaty, senior;
    const char* days;
    const char* kind;
};
void PrintTo(const FormulaCase& c, std::ostream* os) { *os << c.label; }


class FormulaKind : public StaffAttrCodeDict, public ::testing::WithParamInterface<FormulaCase> {};

TEST_P(FormulaKind, FollowsTheResidenceOfThePerson) {
    const FormulaCase& c = GetParam();
    EXPECT_EQ(Loaded<TSYGSCodeDict>()->GetFormulaCode(c.domicile, c.treaty, c.senior, c.days), c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Persons, FormulaKind,
    ::testing::Values(FormulaCase{"SeniorOver90Days", false, false, true, "1", "3"},
                      FormulaCase{"StaffUpTo90Days", false, false, false, "0", "0"},
                      FormulaCase{"SeniorUpTo90Days", false, false, true, "0", "1"},
                      FormulaCase{"StaffOver90Days", false, false, false, "1", "2"},
                      FormulaCase{"WithDomicile", true, true, true, "5", "8"},
                      FormulaCase{"TreatyUpTo183Days", false, true, false, "2", "4"},
                      FormulaCase{"TreatyOver183Days", false, true, true, "5", "6"},
                      FormulaCase{"TreatyOtherDays", false, true, false, "0", ""},
                      FormulaCase{"SixYears", false, false, false, "4", "7"},
                      FormulaCase{"UnderSixYears", false, false, true, "3", "5"},
                      FormulaCase{"UnknownDays", false, false, false, "9", ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(StaffAttrCodeDict, FixedLists) {
    auto kinds = Loaded<TSYGSCodeDict>();
    EXPECT_EQ(kinds->GetDictType(), "9001");
    EXPECT_EQ(SplitString(kinds->GetCodeList(), '\n').size(), 10u);
    EXPECT_EQ(kinds->GetSYGS6Name(), "公式(2) 税收协定居民超过183天，但满183天的年度连续不满六年");
    EXPECT_EQ(kinds->GetNameByCode("8"), TDictText("公式(5) 有住所居民"));
    auto positions = Loaded<TZIWUCodeDict>();
    EXPECT_EQ(positions->GetCodeList(), "1\r\n3\r\n");
    EXPECT_TRUE(positions->GetNameByCode("2").IsNone());
    EXPECT_EQ(positions->GetMiddleName(), "中层");
    EXPECT_EQ(Loaded<TNSRZTCodeDict>()->GetNameList(), "正常\r\n非正常\r\n");
    auto sexes = Loaded<TNSRXBCodeDict>();
    EXPECT_EQ(sexes->GetCodeByText("女"), "2");
    EXPECT_EQ(sexes->GetExtraByCode("-1"), TDictText("－请选择－"));
}

TEST_F(StaffAttrCodeDict, YesAndNo) {
    auto d = Loaded<TSIFUCodeDict>();
    EXPECT_EQ(d->GetSIFUName(), "是否");
    EXPECT_EQ(d->GetDictName(), "是否");
    struct Case {
        const char* text;
        int value;
    };
    for (const Case& c : {Case{"Yes", 1}, Case{"是", 1}, Case{"Ye", 1}, Case{"|", 1}, Case{"No", 0}, Case{"否", 0},
                          Case{"取消", 0}, Case{"", -1}, Case{"maybe", -1}, Case{"yes", -1}})
        EXPECT_EQ(d->ParseYesNo(c.text), c.value) << c.text;
    EXPECT_EQ(d->ParseYesNoValue("否"), 0);
    EXPECT_EQ(d->GetNameOfCode("abc"), TDictText("－请选择－"));
    EXPECT_EQ(d->GetNameOfCode("1"), TDictText("是"));
    EXPECT_TRUE(d->GetNameOfCode("").IsNone());
    EXPECT_EQ(d->GetNameOfValue(7), "－请选择－");
    EXPECT_EQ(d->GetValueList(), "-1\r\n1\r\n0");
    d->SetYesText("同意");
    EXPECT_EQ(d->GetYesNoList(), "同意\r\n否");
    EXPECT_EQ(d->GetPromptNameList(), "－请选择－\r\n同意\r\n否");
}

}  // namespace
}  // namespace kv::test
