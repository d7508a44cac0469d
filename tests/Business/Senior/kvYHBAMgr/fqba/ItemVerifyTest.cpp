// The checks of the instalment-filing rows: the person first, the
// holding, the five-year payment plans of GQJL and ZZGB, the exercise date
// of GPQQ, and the text of the holding ratio.
#include <functional>

#include "YHBATestEnv.h"
#include "f_ARU_YHBA_FQBAItem.h"

namespace kv::test {
namespace {

struct TCheck {
    bool Passed;
    std::string Msg, Field;
};

template <class I>
TCheck Check(I& row, bool check = true) {
    TCheck c{false, "unchanged", "unchanged"};
    c.Passed = row.Verify(check, c.Msg, c.Field);
    return c;
}

TDateTime At(int y, int m, int d) { return EncodeDate(y, m, d); }

class FQBAItemVerify : public YHBATest {
protected:
    template <class I>
    IPtr<I> Row(int kind) {
        IPtr<I> row = Supports<I>(NewFQBAItem(kind));
        row->SetNSR(Person("P1").get());
        return row;
    }
    // An equity award of 2019-06-30 with 800.00 paid in 2019 and 2020.
    IPtr<IARU_YHBA_FQBAGQJLItem> GoodAward() {
        IPtr<IARU_YHBA_FQBAGQJLItem> row = Row<IARU_YHBA_FQBAGQJLItem>(kFQBA_GQJL);
        row->SetGQJLSJ(At(2019, 6, 30));
        row->SetCGFS(1000);
        row->SetCGBL(Amount("12.5"));
        row->SetJSJG(Amount("4000"));
        row->SetYNSSDE(Amount("800"));
        row->SetJXJNSE_1(Amount("500"));
        row->SetJXJNSJ_1(At(2019, 12, 1));
        row->SetJXJNSE_2(Amount("300"));
        row->SetJXJNSJ_2(At(2020, 12, 1));
        return row;
    }
    // A capitalisation with 1000.00 paid in 2021 and 2022.
    IPtr<IARU_YHBA_FQBAZZGBItem> GoodCapitalisation() {
        IPtr<IARU_YHBA_FQBAZZGBItem> row = Row<IARU_YHBA_FQBAZZGBItem>(kFQBA_ZZGB);
        row->SetCGFS(2000);
        row->SetCGBL(Amount("100"));
        row->SetJSJG(Amount("5000"));
        row->SetYNSSDE(Amount("1000"));
        row->SetJXJNSE_1(Amount("300"));
        row->SetJXJNSJ_1(At(2021, 5, 1));
        row->SetJXJNSE_2(Amount("700"));
        row->SetJXJNSJ_2(At(2022, 5, 1));
        return row;
    }
    IPtr<IARU_YHBA_FQBAGPQQItem> GoodOptions() {
        IPtr<IARU_YHBA_FQBAGPQQItem> row = Row<IARU_YHBA_FQBAGPQQItem>(kFQBA_GPQQ);
        row->SetYJZQZL("股票");
        row->SetYJZQMC("某某科技");
        row->SetYJZQDM("600001");
        row->SetXQRGSJ(Today());
        return row;
    }
    // Each case starts from a good row, changes it and expects the message
    // and the field.
    template <class I>
    void ExpectCases(const std::function<IPtr<I>()>& good,
                     std::initializer_list<std::tuple<const char*, std::function<void(I&)>, const char*, const char*>>
                         cases) {
        for (const auto& [name, change, msg, field] : cases) {
            IPtr<I> row = good();
            change(*row);
            const TCheck c = Check(*row);
            EXPECT_FALSE(c.Passed) << name;
            EXPECT_EQ(c.Msg, msg) << name;
            EXPECT_EQ(c.Field, field) << name;
        }
    }
};

TEST_F(FQBAItemVerify, GoodRowsPassAndNoCheckPassesEmptyRows) {
    EXPECT_TRUE(Check(*GoodAward()).Passed) << Check(*GoodAward()).Msg;
    EXPECT_TRUE(Check(*GoodCapitalisation()).Passed) << Check(*GoodCapitalisation()).Msg;
    EXPECT_TRUE(Check(*GoodOptions()).Passed) << Check(*GoodOptions()).Msg;
    for (int kind : {1, 2, 3}) {
        IPtr<IARU_YHBA_FQBAItem> empty = NewFQBAItem(kind);
        EXPECT_EQ(empty->GetFQBALB(), kind);
        EXPECT_TRUE(Check(*empty, false).Passed) << kind;
        const TCheck c = Check(*empty);
        EXPECT_FALSE(c.Passed);
        EXPECT_EQ(c.Msg, "纳税人信息不全，系统不能进行保存，请检查！");
        EXPECT_EQ(c.Field, "XM");
    }
    EXPECT_FALSE(NewFQBAItem(0));
    EXPECT_FALSE(NewFQBAItem(4));
}

TEST_F(FQBAItemVerify, AwardPlanRules) {
    using I = IARU_YHBA_FQBAGQJLItem;
    ExpectCases<I>([this] { return GoodAward(); },
                   {
                       {"no award date", [](I& r) { r.SetGQJLSJ(TDateTime(kEmptyDate)); }, "股权奖励时间不能为空。",
                        "GQJLSJ"},
                       {"no shares", [](I& r) { r.SetCGFS(0); }, "获得股份数不能为空。", "CGFS"},
                       {"no ratio", [](I& r) { r.SetCGBL(Currency()); }, "持股比例不能为空。", "CGBL"},
                       {"ratio above 100", [](I& r) { r.SetCGBL(Amount("100.0001")); }, "持股比例不能超过100%。",
                        "CGBL"},
                       {"no taxable amount", [](I& r) { r.SetJSJG(Currency()); }, "计税金额不能为空。", "JSJG"},
                       {"no first date", [](I& r) { r.SetJXJNSJ_1(TDateTime()); }, "第一年缴税计划时间必须填写。", ""},
                       {"no first amount", [](I& r) { r.SetJXJNSE_1(Currency()); },
                        "第一年计划缴税金额必须大于0.00。", ""},
                       {"first before award", [](I& r) { r.SetJXJNSJ_1(At(2019, 6, 29)); },
                        "第一年缴税计划时间不能小于股权奖励时间。", ""},
                       {"second in 2024",
                        [](I& r) { r.SetJXJNSJ_2(At(2024, 1, 1)); },
                        "第二年计划缴税时间不能超过自股权奖励时间起的5个公历年度。", ""},
                       {"same calendar year",
                        [](I& r) {
                            r.SetJXJNSJ_1(At(2020, 3, 1));
                            r.SetJXJNSJ_2(At(2020, 12, 31));
                        },
                        "第二年缴税计划时间不能与第一年缴税计划时间年份相同。", ""},
                       {"one date twice", [](I& r) { r.SetJXJNSJ_2(At(2019, 12, 1)); },
                        "第二年缴税计划时间不能小于第一年缴税计划时间", ""},
                       {"amount without date", [](I& r) { r.SetJXJNSJ_2(TDateTime()); }, "第二年缴税计划时间必须填写。",
                        ""},
                       {"date with negative amount", [](I& r) { r.SetJXJNSE_2(Amount("-1")); },
                        "第二年计划缴税金额必须大于0.00。", ""},
                       {"year skipped",
                        [](I& r) {
                            r.SetJXJNSE_3(r.GetJXJNSE_2());
                            r.SetJXJNSJ_3(r.GetJXJNSJ_2());
                            r.SetJXJNSE_2(Currency());
                            r.SetJXJNSJ_2(TDateTime());
                        },
                        "请勿跨行填写。", ""},
                       {"fifth year late",
                        [](I& r) {
                            r.SetJXJNSE_2(Amount("100"));
                            r.SetJXJNSE_3(Amount("100"));
                            r.SetJXJNSJ_3(At(2021, 1, 1));
                            r.SetJXJNSE_4(Amount("50"));
                            r.SetJXJNSJ_4(At(2022, 1, 1));
                            r.SetJXJNSE_5(Amount("50"));
                            r.SetJXJNSJ_5(At(2024, 1, 1));
                        },
                        "第五年计划缴税时间不能超过自股权奖励时间起的5个公历年度。", ""},
                       {"plan short of the tax", [](I& r) { r.SetJXJNSE_2(Amount("299.99")); },
                        "分期缴税计划合计与应缴个人所得税金额不相等，请修改。", ""},
                   });
}

TEST_F(FQBAItemVerify, AwardPlanOfFiveYearsEndingInTheFifthCalendarYearPasses) {
    IPtr<IARU_YHBA_FQBAGQJLItem> row = GoodAward();
    row->SetJXJNSE_2(Amount("100"));
    row->SetJXJNSE_3(Amount("100"));
    row->SetJXJNSJ_3(At(2021, 1, 1));
    row->SetJXJNSE_4(Amount("50"));
    row->SetJXJNSJ_4(At(2022, 1, 1));
    row->SetJXJNSE_5(Amount("50"));
    row->SetJXJNSJ_5(At(2023, 12, 31));
    const TCheck c = Check(*row);
    EXPECT_TRUE(c.Passed) << c.Msg;
    row->SetCGBL(Amount("100"));
    EXPECT_TRUE(Check(*row).Passed);
}

TEST_F(FQBAItemVerify, CapitalisationPlanRules) {
    using I = IARU_YHBA_FQBAZZGBItem;
    ExpectCases<I>([this] { return GoodCapitalisation(); },
                   {
                       {"no shares", [](I& r) { r.SetCGFS(0); }, "持有股份数不能为空。", "CGFS"},
                       {"ratio above 100", [](I& r) { r.SetCGBL(Amount("100.0001")); }, "持股比例不能超过100%。",
                        "CGBL"},
                       {"second in 2026", [](I& r) { r.SetJXJNSJ_2(At(2026, 1, 10)); },
                        "第二年计划缴税时间不能超过自第一年计划缴税时间起的5个公历年度。", ""},
                       {"same year", [](I& r) { r.SetJXJNSJ_2(At(2021, 12, 31)); },
                        "第二年缴税计划时间不能与第一年缴税计划时间年份相同。", ""},
                       {"third without second amount",
                        [](I& r) {
                            r.SetJXJNSE_3(Amount("700"));
                            r.SetJXJNSJ_3(At(2023, 1, 1));
                            r.SetJXJNSE_2(Currency());
                            r.SetJXJNSJ_2(TDateTime());
                        },
                        "请勿跨行填写。", ""},
                       {"total above the plan", [](I& r) { r.SetYNSSDE(Amount("1000.01")); },
                        "分期缴税计划合计与应缴个人所得税金额不相等，请修改。", ""},
                       {"negative second amount",
                        [](I& r) {
                            r.SetYNSSDE(Currency());
                            r.SetJXJNSE_1(Amount("1"));
                            r.SetJXJNSE_2(Amount("-1"));
                        },
                        "第二年计划缴税金额必须大于0.00。", ""},
                   });
}

TEST_F(FQBAItemVerify, OptionRulesAndTheExerciseDate) {
    using I = IARU_YHBA_FQBAGPQQItem;
    ExpectCases<I>([this] { return GoodOptions(); },
                   {
                       {"no kind", [](I& r) { r.SetYJZQZL(""); }, "有价证券种类不能为空。", "YJZQZL"},
                       {"no name", [](I& r) { r.SetYJZQMC(""); }, "有价证券名称不能为空。", "YJZQMC"},
                       {"no code", [](I& r) { r.SetYJZQDM(""); }, "有价证券代码不能为空。", "YJZQDM"},
                       {"no date", [](I& r) { r.SetXQRGSJ(TDateTime(kEmptyDate)); }, "行权/认购时间不能为空。",
                        "XQRGSJ"},
                       {"tomorrow", [](I& r) { r.SetXQRGSJ(TDateTime(Today().Value + 1)); },
                        "行权/认购时间不能大于当前时间。", "XQRGSJ"},
                   });
}

TEST_F(FQBAItemVerify, HoldingRatioReadsWithFourDecimals) {
    IPtr<IARU_YHBA_FQBAGQJLItem> row = GoodAward();
    EXPECT_EQ(row->GetPropAsTextByName("cgbl"), "12.5000");
    EXPECT_EQ(row->GetPropAsTextByName("JSJG"), "4000.00");
    IPtr<IARU_YHBA_FQBAItems> rows = New<TARU_YHBA_FQBAItems>();
    EXPECT_EQ(rows->AddFQBAItem(row.get()), 0);
    EXPECT_EQ(rows->GetFQBAItem(0).get(), static_cast<IARU_YHBA_FQBAItem*>(row.get()));
    EXPECT_FALSE(rows->GetFQBAItem(1));
    IPtr<IARU_YHBA_FQBAQueryCondition> condition = New<TARU_YHBA_FQBAQueryCondition>();
    condition->SetWYSBH("X");
    condition->SetSDYF("202402");
    condition->SetBALB(2);
    condition->Reset();
    EXPECT_EQ(condition->GetWYSBH() + condition->GetSDYF(), "");
    EXPECT_EQ(condition->GetBALB(), 2);
}

}  // namespace
}  // namespace kv::test
