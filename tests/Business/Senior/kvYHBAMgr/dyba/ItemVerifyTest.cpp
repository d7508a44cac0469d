// The checks of the deferred-tax rows in their entry and import forms, and
// the empty-field checks of the editors.
#include <functional>
#include <tuple>

#include "YHBATestEnv.h"
#include "f_ARU_YHBA_DYBAItem.h"

namespace kv::test {
namespace {

struct TCheck {
    bool Passed;
    std::string Msg, Field;
};

TCheck Check(IARU_YHBA_DYBAItem& row) {
    TCheck c{false, "unchanged", "unchanged"};
    c.Passed = row.Verify(c.Msg, c.Field);
    return c;
}

class DYBAItemVerify : public YHBATest {
protected:
    template <class I>
    IPtr<I> Row(const char* bblb, bool withPerson = true) {
        IPtr<I> row = Supports<I>(NewDYBAItem(bblb));
        if (withPerson) row->SetNSR(Person("P1").get());
        return row;
    }
    // A stock-option row of a non-listed company that passes.
    IPtr<IARU_YHBA_DYBAFSSGSGPQQItem> GoodOptions() {
        IPtr<IARU_YHBA_DYBAFSSGSGPQQItem> row = Row<IARU_YHBA_DYBAFSSGSGPQQItem>("DYBA0101");
        row->SetSYR(Day(2021, 6, 10));
        row->SetXQR(Day(2031, 6, 10));
        row->SetKCSR(Day(2032, 6, 11));
        row->SetCGBL(Amount("100"));
        return row;
    }
    // Applies each change in turn and expects the rule it breaks.
    template <class I>
    void ExpectRules(const IPtr<I>& row,
                     std::initializer_list<std::tuple<std::function<void(I&)>, const char*, const char*>> steps) {
        for (const auto& [change, field, msg] : steps) {
            change(*row);
            const TCheck c = Check(*row);
            EXPECT_FALSE(c.Passed) << msg;
            EXPECT_EQ(c.Field, field) << msg;
            EXPECT_EQ(c.Msg, msg);
        }
    }
};

TEST_F(DYBAItemVerify, NoPersonFailsFirstWithAnEmptyField) {
    for (const char* bblb : {"DYBA0101", "DYBA0203", "DYBA0301", "DYBA0401"}) {
        IPtr<IARU_YHBA_DYBAItem> row = NewDYBAItem(bblb);
        const TCheck c = Check(*row);
        EXPECT_FALSE(c.Passed);
        EXPECT_EQ(c.Field, "");
        EXPECT_EQ(c.Msg, "请选择纳税人。");
    }
}

TEST_F(DYBAItemVerify, NonListedStockOptionsKeepTheirDateRules) {
    IPtr<IARU_YHBA_DYBAFSSGSGPQQItem> row = GoodOptions();
    TCheck c = Check(*row);
    EXPECT_TRUE(c.Passed) << c.Msg;
    EXPECT_EQ(c.Msg, "unchanged");
    using I = IARU_YHBA_DYBAFSSGSGPQQItem;
    ExpectRules<I>(row, {
        {[](I& r) { r.SetXQR(Day(2031, 6, 11)); }, "XQR", "股票(权)期权自[授予日]至[行权日]的时间不得超过10年。"},
        {[](I& r) { r.SetXQR(Day(2021, 6, 10)); }, "SYR", "股票(权)期权[授予日]必须小于[行权日]。"},
        {[](I& r) { r.SetXQR(Day(2022, 6, 10)); r.SetKCSR(Day(2024, 6, 10)); }, "KCSR",
         "股票(权)期权自[授予日]起应持有满3年。即[可出售日]必须大于[授予日]+3年。"},
        {[](I& r) { r.SetXQR(Day(2024, 1, 1)); r.SetKCSR(Day(2025, 1, 1)); }, "KCSR",
         "股票(权)期权自[行权日]起应持有满1年。即[可出售日]必须大于[行权日]+1年。"},
        {[](I& r) { r.SetKCSR(Day(2025, 1, 2)); r.SetCGBL(Amount("100.0001")); }, "CGBL",
         "股票(权)期权[持股比例%]不能大于100。"},
        {[](I& r) { r.SetCGBL(Currency()); }, "CGBL", "股票(权)期权[持股比例%]未填写。"},
        {[](I& r) { r.SetKCSR(TDate()); }, "KCSR", "股票(权)期权[可出售日]未填写。"},
        {[](I& r) { r.SetXQR(TDate()); }, "XQR", "股票(权)期权[行权日]未填写。"},
        {[](I& r) { r.SetSYR(TDate(Today().Value + 1)); }, "SYR", "股票(权)期权[授予日]不能大于当前系统日期。"},
        {[](I& r) { r.SetSYR(TDate()); }, "SYR", "股票(权)期权[授予日]未填写。"},
    });
}

TEST_F(DYBAItemVerify, ALeapDayPlusThreeYearsIsTheTwentyEighth) {
    IPtr<IARU_YHBA_DYBAFSSGSGQJLItem> row = Row<IARU_YHBA_DYBAFSSGSGQJLItem>("DYBA0102");
    row->SetSYR(Day(2020, 2, 29));
    row->SetKCSR(Day(2023, 3, 1));
    row->SetCGBL(Amount("5"));
    EXPECT_TRUE(Check(*row).Passed);
    row->SetKCSR(Day(2023, 2, 28));
    EXPECT_EQ(Check(*row).Field, "KCSR");
}

TEST_F(DYBAItemVerify, ImportedRowsSpeakTheImportForm) {
    IPtr<IARU_YHBA_DYBAFSSGSGQJLItem> row = Row<IARU_YHBA_DYBAFSSGSGQJLItem>("DYBA0102");
    row->SetTag("STATE=1;ImportData=Y;");
    EXPECT_EQ(Check(*row).Msg, "股权奖励【授予日】项未填写，无法导入，请检查。");
    row->SetTag("STATE=1;");
    EXPECT_EQ(Check(*row).Msg, "股权奖励[授予日]未填写。");
    row->SetTag("ImportData=N;");
    EXPECT_EQ(Check(*row).Msg, "股权奖励[授予日]未填写。");

    IPtr<IARU_YHBA_DYBASSGSGPQQItem> listed = Row<IARU_YHBA_DYBASSGSGPQQItem>("DYBA0201");
    listed->SetTag("ImportData=Y;");
    listed->SetRZSGYS(12);
    EXPECT_EQ(Check(*listed).Msg, "股票期权【行权日】项未填写，无法导入，请检查。");
    listed->SetTag("");
    EXPECT_EQ(Check(*listed).Msg, "[行权日]未填写。");
}

TEST_F(DYBAItemVerify, NonListedRestrictedSharesPointTheirOrderRuleAtTheUnlockDate) {
    using I = IARU_YHBA_DYBAFSSGSXZXGPItem;
    IPtr<I> row = Row<I>("DYBA0103");
    row->SetSYR(Day(2020, 1, 10));
    row->SetJJR(Day(2020, 1, 10));
    TCheck c = Check(*row);
    EXPECT_EQ(c.Field, "JJR");
    EXPECT_EQ(c.Msg, "限制性股票[授予日]必须小于[解禁日]。");
    ExpectRules<I>(row, {
        {[](I& r) { r.SetJJR(Day(2035, 1, 10)); r.SetKCSR(Day(2036, 1, 10)); }, "KCSR",
         "限制性股票自[解禁日]起应持有满1年。即[可出售日]必须大于[解禁日]+1年"},
        {[](I& r) { r.SetKCSR(Day(2036, 1, 11)); }, "CGBL", "限制性股票[持股比例%]未填写。"},
    });
    row->SetCGBL(Amount("1"));
    EXPECT_TRUE(Check(*row).Passed) << "no ten-year rule";
}

TEST_F(DYBAItemVerify, ListedKindsCheckTheirFieldsInOrder) {
    using I = IARU_YHBA_DYBASSGSXZXGPItem;
    IPtr<I> row = Row<I>("DYBA0203");
    ExpectRules<I>(row, {
        {[](I&) {}, "RZSGYS", "[任职受雇月数]未填写。"},
        {[](I& r) { r.SetRZSGYS(36); }, "GPDJR", "限制性股票[股票登记日]未填写。"},
        {[](I& r) { r.SetGPDJR(Day(2023, 5, 1)); }, "GPDJRSJ", "限制性股票[股票登记日市价]未填写。"},
        {[](I& r) { r.SetGPDJRSJ(Amount("8.8")); }, "JJR", "限制性股票[解禁日]未填写。"},
        {[](I& r) { r.SetJJR(Day(2023, 5, 1)); }, "GPDJR", "限制性股票[股票登记日]必须小于[解禁日]。"},
        {[](I& r) { r.SetJJR(Day(2024, 5, 1)); }, "JJRSJ", "限制性股票[解禁日市价]未填写。"},
        {[](I& r) { r.SetJJRSJ(Amount("9")); }, "SJCZZE", "限制性股票[实际出资总额]未填写。"},
        {[](I& r) { r.SetSJCZZE(Amount("-1")); }, "BPCJJS", "限制性股票[本批次解禁数]未填写。"},
        {[](I& r) { r.SetBPCJJS(100); }, "ZGPS", "限制性股票[总股票数]未填写。"},
    });
    row->SetZGPS(1000);
    EXPECT_TRUE(Check(*row).Passed);

    using A = IARU_YHBA_DYBASSGSGQJLItem;
    IPtr<A> award = Row<A>("DYBA0202");
    award->SetRZSGYS(1);
    ExpectRules<A>(award, {
        {[](A&) {}, "SYR", "[授予日]未填写。"},
        {[](A& r) { r.SetSYR(TDate(Today().Value + 1)); }, "SYR", "股权奖励[授予日]不能大于当前系统日期。"},
        {[](A& r) { r.SetSYR(Today()); }, "SYRSJ", "[授予日市价]未填写。"},
        {[](A& r) { r.SetSYRSJ(Amount("1")); }, "JLGPS", "[奖励股票数]未填写。"},
    });
}

TEST_F(DYBAItemVerify, TechnologyRowsCheckSharesBeforeTheirPercentage) {
    using I = IARU_YHBA_DYBAJSRGItem;
    IPtr<I> row = Row<I>("DYBA0301");
    row->SetCGBL(Amount("101"));
    ExpectRules<I>(row, {
        {[](I&) {}, "GS", "[股数]未填写。"},
        {[](I& r) { r.SetGS(10); }, "CGBL", "[持股比例%]不能大于100。"},
        {[](I& r) { r.SetCGBL(Currency()); }, "CGBL", "[持股比例]未填写。"},
    });
    row->SetCGBL(Amount("-5"));
    EXPECT_TRUE(Check(*row).Passed);
}

TEST_F(DYBAItemVerify, TheAnnualReportChecksFilledKindsThenTheOverallValues) {
    using I = IARU_YHBA_DYBANDBGBItem;
    IPtr<I> row = Row<I>("DYBA0401");
    row->SetTag("ImportData=Y;");
    ExpectRules<I>(row, {
        {[](I&) {}, "ZTQK_ZRCGBL", "总体情况[总体转让持股比例(%)]未填写。"},
        {[](I& r) { r.SetGPQQ_ZRGS(100); }, "GPQQ_ZRCGBL", "股票(权)期权[转让持股比例(%)]未填写。"},
        {[](I& r) { r.SetGPQQ_ZRCGBL(Amount("10")); }, "GPQQ_SYCGBL", "股票(权)期权[剩余持股比例(%)]未填写。"},
        {[](I& r) { r.SetGPQQ_SYCGBL(Amount("100.5")); }, "GPQQ_SYCGBL",
         "股票(权)期权[剩余持股比例(%)]不能大于100。"},
        {[](I& r) { r.SetGPQQ_SYCGBL(Amount("90")); r.SetJSRG_SYGS(5); r.SetJSRG_ZRCGBL(Amount("1"));
                    r.SetJSRG_SYCGBL(Amount("101")); }, "JSRG_SYCGBL", "技术成果投资入股[剩余持股比例(%)]不能大于100。"},
        {[](I& r) { r.SetJSRG_SYCGBL(Amount("99")); r.SetZTQK_ZRCGBL(Amount("11")); }, "ZTQK_SYCGBL",
         "总体情况[总体剩余持股比例(%)]未填写。"},
        {[](I& r) { r.SetZTQK_SYCGBL(Amount("100")); r.SetZTQK_SYGS(-1); }, "ZTQK_SYCGBL",
         "总体情况[总体剩余股数]不能小于0。"},
        {[](I& r) { r.SetZTQK_ZRGS(-1); }, "ZTQK_ZRCGBL", "总体情况[总体转让股数]不能小于0。"},
    });
    row->SetZTQK_ZRGS(0);
    row->SetZTQK_SYGS(0);
    EXPECT_TRUE(Check(*row).Passed);
}

TEST_F(DYBAItemVerify, EmptyVerifyKnowsTheKindsNames) {
    struct TCase {
        const char* Bblb;
        const char* Name;
        const char* Msg;  // nullptr: passes
    };
    const TCase cases[] = {
        {"DYBA0102", "FGS", "股权奖励[股数]未填写。"},
        {"DYBA0102", "GS", nullptr},
        {"DYBA0102", "SYRSJ", nullptr},
        {"DYBA0101", "FQDCB", "股票(权)期权[取得成本]未填写。"},
        {"DYBA0101", "QDCB", nullptr},
        {"DYBA0103", "FQDCB", "限制性股票[取得成本]未填写。"},
        {"DYBA0103", "JJR", "限制性股票[解禁日]未填写。"},
        {"DYBA0201", "XQGS", "[行权股数]未填写。"},
        {"DYBA0202", "JLGPS", "[奖励股票数]未填写。"},
        {"DYBA0203", "ZGPS", "限制性股票[总股票数]未填写。"},
        {"DYBA0203", "zgps", nullptr},
        {"DYBA0301", "GS", nullptr},
        {"DYBA0401", "ZTQK_ZRCGBL", nullptr},
    };
    for (const TCase& c : cases) {
        IPtr<IARU_YHBA_DYBAItem> row = NewDYBAItem(c.Bblb);
        std::string msg = "before", field = c.Name;
        EXPECT_EQ(row->EmptyVerify(msg, field), c.Msg == nullptr) << c.Bblb << " " << c.Name;
        EXPECT_EQ(field, c.Name);
        EXPECT_EQ(msg, c.Msg ? c.Msg : "before") << c.Bblb << " " << c.Name;
    }
    IPtr<IARU_YHBA_DYBAFSSGSGQJLItem> filled = Row<IARU_YHBA_DYBAFSSGSGQJLItem>("DYBA0102");
    filled->SetSYR(Day(2021, 1, 1));
    std::string msg = "before", field = "SYR";
    EXPECT_TRUE(filled->EmptyVerify(msg, field));
    EXPECT_EQ(msg, "before");
}

}  // namespace
}  // namespace kv::test
