#include "f_WorkDayApportion.h"

namespace kv {

bool IsWholeOrHalfDay(Currency v) {
    const int64_t frac = v.Raw() % Currency::Scale;
    return frac == 0 || frac == Currency::Scale / 2;
}

bool ApportionedSRE(const std::string& sygs, Currency jnts, Currency jwts, Currency jnzf, Currency jwzf,
                    Currency& sre) {
    const Currency days = jnts + jwts, paid = jnzf + jwzf;
    const bool positiveDays = days > Currency();
    if (sygs == "0" || sygs == "4") {
        sre = positiveDays ? MulDivRound2(jnzf, jnts, days) : Currency();
    } else if (sygs == "2" || sygs == "6") {
        sre = positiveDays ? MulDivRound2(paid, jnts, days) : Currency();
    } else if (sygs == "3" || sygs == "5") {
        // (1 - JWTS / GZTS × JWZF / SRZE) × SRZE = SRZE - JWTS × JWZF / GZTS
        sre = Currency();
        if (positiveDays && paid > Currency()) {
            const __int128 num = __int128(paid.Raw()) * days.Raw() - __int128(jwts.Raw()) * jwzf.Raw();
            sre = Currency::FromRaw(DivRoundHalfAway(num, __int128(days.Raw()) * 100) * 100);
        }
    } else if (sygs == "1") {
        sre = jnzf;
    } else {
        return false;
    }
    return true;
}

bool SkipsDayRules(const std::string& sygs) { return sygs.empty() || sygs == "7" || sygs == "8"; }

void VerifyWorkDays(const TWorkDayError& error, Currency jnts, Currency jwts, Currency jnzf, Currency jwzf) {
    if (jnts < Currency()) error("JNTS", "项目[境内天数]必须大于等于0");
    if (jwts < Currency()) error("JWTS", "项目[境外天数]必须大于等于0");
    if (jnzf < Currency()) error("JNZF", "项目[境内支付]必须大于等于0");
    if (jwzf < Currency()) error("JWZF", "项目[境外支付]必须大于等于0");
    if (jnts + jwts <= Currency()) {
        error("JNTS", "项目[收入所属工作期间公历天数]必须大于0");
        error("JWTS", "项目[收入所属工作期间公历天数]必须大于0");
        error("SRE", "录入的明细中项目[收入所属工作期间公历天数]必须大于0");
    }
    if (jnts > Currency() && !IsWholeOrHalfDay(jnts)) error("JNTS", "项目[境内工作天数]只能为0.5的倍数，请检查！");
    if (jwts > Currency() && !IsWholeOrHalfDay(jwts)) error("JWTS", "项目[境外工作天数]只能为0.5的倍数，请检查！");
}

}  // namespace kv
