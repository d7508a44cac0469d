// The checks of the instalment-filing rows. The plans of GQJL and ZZGB run
// one to five consecutive yearly payments without gaps, with rising dates
// in different calendar years, within five calendar years: from the award
// year for GQJL, from the first payment's year for ZZGB.
#include <array>

#include "f_ARU_YHBA_FQBAItem.h"

namespace kv {
namespace {

constexpr const char* kYears[] = {"第一年", "第二年", "第三年", "第四年", "第五年"};

int YearOf(TDateTime date) {
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    return y;
}

bool IsSet(TDateTime planDate) { return planDate.Value != 0; }

struct TPlan {
    std::array<Currency, 5> E;
    std::array<TDateTime, 5> T;
};

template <class Row>
TPlan PlanOf(Row& row) {
    return {{row.GetJXJNSE_1(), row.GetJXJNSE_2(), row.GetJXJNSE_3(), row.GetJXJNSE_4(), row.GetJXJNSE_5()},
            {row.GetJXJNSJ_1(), row.GetJXJNSJ_2(), row.GetJXJNSJ_3(), row.GetJXJNSJ_4(), row.GetJXJNSJ_5()}};
}

std::string DateMissing(int n) { return std::string(kYears[n]) + "缴税计划时间必须填写。"; }
std::string AmountText(int n) { return std::string(kYears[n]) + "计划缴税金额必须大于0.00。"; }
std::string OrderText(int n) {
    return std::string(kYears[n]) + "缴税计划时间不能小于" + kYears[n - 1] + "缴税计划时间";
}
std::string BeforeAward(int n) { return std::string(kYears[n]) + "缴税计划时间不能小于股权奖励时间。"; }
std::string SameYear(int n) {
    return std::string(kYears[n]) + "缴税计划时间不能与" + kYears[n - 1] + "缴税计划时间年份相同。";
}
std::string PastAwardYears(int n) {
    return std::string(kYears[n]) + "计划缴税时间不能超过自股权奖励时间起的5个公历年度。";
}
std::string PastFirstYears(int n) {
    return std::string(kYears[n]) + "计划缴税时间不能超过自第一年计划缴税时间起的5个公历年度。";
}

bool Fail(std::string& msg, const std::string& text) {
    msg = text;
    return false;
}
bool Fail(std::string& msg, std::string& field, const std::string& text, const char* name) {
    field = name;
    return Fail(msg, text);
}

const Currency kHundred = Currency::FromDouble(100);

// The holding's rules that GQJL and ZZGB share, from the share count on.
template <class Row>
bool HoldingPasses(Row& row, const char* sharesText, std::string& msg, std::string& field) {
    if (row.GetCGFS() == 0) return Fail(msg, field, sharesText, "CGFS");
    if (row.GetCGBL() == Currency()) return Fail(msg, field, "持股比例不能为空。", "CGBL");
    if (row.GetCGBL() > kHundred) return Fail(msg, field, "持股比例不能超过100%。", "CGBL");
    if (row.GetJSJG() == Currency()) return Fail(msg, field, "计税金额不能为空。", "JSJG");
    return true;
}

bool TotalPasses(const TPlan& plan, Currency ynssde, std::string& msg) {
    Currency sum;
    for (Currency e : plan.E) sum += e;
    if (ynssde != sum) return Fail(msg, "分期缴税计划合计与应缴个人所得税金额不相等，请修改。");
    if (ynssde <= Currency()) return Fail(msg, "应缴个人所得税必须大于0。");
    return true;
}

}  // namespace

bool TARU_YHBA_FQBAItem::Verify(bool check, std::string& msg, std::string& field) {
    if (!check) return true;
    if (!FNSR) return Fail(msg, field, "纳税人信息不全，系统不能进行保存，请检查！", "XM");
    return true;
}

bool TARU_YHBA_FQBAGPQQItem::Verify(bool check, std::string& msg, std::string& field) {
    if (!check) return true;
    if (!TARU_YHBA_FQBAItem::Verify(check, msg, field)) return false;
    if (FYJZQZL.empty()) return Fail(msg, field, "有价证券种类不能为空。", "YJZQZL");
    if (FYJZQMC.empty()) return Fail(msg, field, "有价证券名称不能为空。", "YJZQMC");
    if (FYJZQDM.empty()) return Fail(msg, field, "有价证券代码不能为空。", "YJZQDM");
    if (FXQRGSJ.Value == kEmptyDate) return Fail(msg, field, "行权/认购时间不能为空。", "XQRGSJ");
    if (FXQRGSJ > Today()) return Fail(msg, field, "行权/认购时间不能大于当前时间。", "XQRGSJ");
    return true;
}

bool TARU_YHBA_FQBAGQJLItem::Verify(bool check, std::string& msg, std::string& field) {
    if (!check) return true;
    if (!TARU_YHBA_FQBAItem::Verify(check, msg, field)) return false;
    field.clear();
    if (FGQJLSJ.Value == kEmptyDate) return Fail(msg, field, "股权奖励时间不能为空。", "GQJLSJ");
    const int lastYear = YearOf(FGQJLSJ) + 4;
    if (!HoldingPasses(*this, "获得股份数不能为空。", msg, field)) return false;
    const TPlan plan = PlanOf(*this);
    if (!IsSet(plan.T[0])) return Fail(msg, DateMissing(0));
    if (plan.E[0] <= Currency()) return Fail(msg, AmountText(0));
    if (plan.T[0] < FGQJLSJ) return Fail(msg, BeforeAward(0));
    if (YearOf(plan.T[0]) > lastYear) return Fail(msg, PastAwardYears(0));
    for (int n = 1; n < 5; ++n) {
        const Currency e = plan.E[n];
        const TDateTime t = plan.T[n], prev = plan.T[n - 1];
        if (e != Currency() && !IsSet(t)) return Fail(msg, DateMissing(n));
        if (!IsSet(t)) continue;
        if (e <= Currency()) return Fail(msg, AmountText(n));
        if (n >= 2 && t.Value > 0 && !IsSet(prev)) return Fail(msg, "请勿跨行填写。");
        if (t <= prev) return Fail(msg, OrderText(n));
        if (t < FGQJLSJ) return Fail(msg, BeforeAward(n));
        if (YearOf(t) == YearOf(prev)) return Fail(msg, SameYear(n));
        if (YearOf(t) > lastYear) return Fail(msg, PastAwardYears(n));
    }
    return TotalPasses(plan, GetYNSSDE(), msg);
}

bool TARU_YHBA_FQBAZZGBItem::Verify(bool check, std::string& msg, std::string& field) {
    if (!check) return true;
    if (!TARU_YHBA_FQBAItem::Verify(check, msg, field)) return false;
    field.clear();
    if (!HoldingPasses(*this, "持有股份数不能为空。", msg, field)) return false;
    const TPlan plan = PlanOf(*this);
    if (!IsSet(plan.T[0])) return Fail(msg, DateMissing(0));
    if (plan.E[0] <= Currency()) return Fail(msg, AmountText(0));
    const int lastYear = YearOf(plan.T[0]) + 4;
    for (int n = 1; n < 5; ++n) {
        const Currency e = plan.E[n];
        const TDateTime t = plan.T[n], prev = plan.T[n - 1];
        if (e != Currency() && !IsSet(t)) return Fail(msg, DateMissing(n));
        if (IsSet(t) && e <= Currency()) return Fail(msg, AmountText(n));
        if (e > Currency() && plan.E[n - 1] == Currency()) return Fail(msg, "请勿跨行填写。");
        if (!IsSet(t)) continue;
        if (t <= prev) return Fail(msg, OrderText(n));
        if (YearOf(t) == YearOf(prev)) return Fail(msg, SameYear(n));
        if (YearOf(t) > lastYear) return Fail(msg, PastFirstYears(n));
    }
    return TotalPasses(plan, GetYNSSDE(), msg);
}

}  // namespace kv
