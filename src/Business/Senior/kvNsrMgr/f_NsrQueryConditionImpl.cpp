#include "f_NsrQueryConditionImpl.h"

#include <algorithm>
#include <cmath>

namespace kv {

KV_PUBLISH(TNsrQueryCondition) {
    using C = TNsrQueryCondition;
    p.Prop("HasAdvOption", &C::FHasAdvOption);
    p.Prop("BYWSR", &C::FBYWSR);
    p.Prop("BYWSK", &C::FBYWSK);
    p.Prop("SYWSR", &C::FSYWSR);
    p.Prop("SYWSK", &C::FSYWSK);
    p.Prop("RZYF", &C::FRZYF);
    p.Prop("LZYF", &C::FLZYF);
}

TNsrQueryCondition::TNsrQueryCondition() { Reset(); }

void TNsrQueryCondition::Reset() {
    TQueryCondition::Reset();
    FHasAdvOption = false;
}

namespace {
const TDateTime kMinDate(kEmptyDate);
bool IsSet(TDateTime d) { return d.Value != kEmptyDate; }
}  // namespace

TNsrMatcher::TNsrMatcher(IQueryCondition* c, IBaseFuncs& funcs) : f_(funcs) {
    precise_ = c->GetPreciseQuery();
    gh_ = c->GetGH();
    ghQ_ = c->GetGH_Q();
    ghZ_ = c->GetGH_Z();
    xm_ = c->GetXM();
    zzhm_ = c->GetZZHM();
    zzlx_ = c->GetZZLX();
    ghWild_ = WildOf(gh_);
    xmWild_ = WildOf(xm_);
    zzhmWild_ = WildOf(zzhm_);
    gjWild_ = WildOf(c->GetGJ());
    nsrsbhWild_ = WildOf(c->GetNSRSBH());
    sbzt_ = StateOf(c->GetSBZT());
    rzzt_ = StateOf(c->GetRZZT());
    sfwjr_ = c->GetSFWJR();
    sfcjlsgl_ = c->GetSFCJLSGL();
    xb_ = c->GetXB();
    nsrzt_ = c->GetNSRZT();
    sfgy_ = c->GetSFGY();
    sbfs_ = c->GetSBFS();
    ageQ_ = c->GetAGE_Q();
    ageZ_ = c->GetAGE_Z();
    gxsjQ_ = c->GetGXSJ_Q().empty() ? kMinDate : f_.TextToDate(c->GetGXSJ_Q(), kMinDate);
    gxsjZ_ = c->GetGXSJ_Z().empty() ? kMinDate : f_.TextToDate(c->GetGXSJ_Z(), kMinDate);
    IPtr<INsrQueryCondition> nsr = Supports<INsrQueryCondition>(c);
    if (nsr && !nsr->GetRZYF().empty()) {
        hasRZYF_ = true;
        rzFirst_ = f_.MonthFirstDay(nsr->GetRZYF());
        rzLast_ = f_.MonthLastDay(nsr->GetRZYF());
    }
    if (nsr && !nsr->GetLZYF().empty()) {
        hasLZYF_ = true;
        lzFirst_ = f_.MonthFirstDay(nsr->GetLZYF());
        lzLast_ = f_.MonthLastDay(nsr->GetLZYF());
    }
    DecodeDate(Now(), nowY_, nowM_, nowD_);
    // Aged ageQ_ or more: born on or before this day ageQ_ years back;
    // aged ageZ_ or less: born after this day ageZ_ + 1 years back.
    bornBy_ = LastDayOnOrBefore(int64_t(nowY_) - ageQ_, nowM_, nowD_);
    bornAfter_ = LastDayOnOrBefore(int64_t(nowY_) - ageZ_ - 1, nowM_, nowD_);
}

// The whole days of the last date of years 1 to 9999 on or before (y, m, d),
// the 29th of February of a common year standing for the 28th; below every
// such date, or above, where y lies outside them.
int64_t TNsrMatcher::LastDayOnOrBefore(int64_t y, int m, int d) {
    if (y < 1) return INT64_MIN;
    if (y > 9999) return INT64_MAX;
    TDateTime day;
    TryEncodeDate(int(y), m, std::min(d, DaysInMonth(int(y), m)), day);
    return int64_t(day.Value);
}

TNsrMatcher::TWild TNsrMatcher::WildOf(const std::string& criterion) {
    const bool letters = std::any_of(criterion.begin(), criterion.end(),
                                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
    return {criterion, "*" + criterion + "*", criterion.find('*') == std::string::npos, !letters};
}

int64_t TNsrMatcher::StateOf(const std::string& criterion) {
    if (criterion == "-1") return kAnyState;
    int64_t v = 0;
    const bool state = TryStrToInt64(criterion, v) && v >= INT32_MIN && v <= INT32_MAX && IntToStr(v) == criterion;
    return state ? v : kNoState;
}

// As the host's wildcard match of "*text*": where the text holds no "*",
// whether it stands in the value, ASCII letters in either case.
bool TNsrMatcher::Wild(const std::string& value, const TWild& criterion) const {
    if (!criterion.Plain) return f_.MatchWildcard(value, criterion.Pattern);
    if (criterion.Exact) return value.find(criterion.Text) != std::string::npos;
    const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; };
    const std::string& t = criterion.Text;
    return std::search(value.begin(), value.end(), t.begin(), t.end(),
                       [&](char a, char b) { return fold(a) == fold(b); }) != value.end() ||
           t.empty();
}

bool TNsrMatcher::Matches(INsrItem* n, bool withForeigner) const {
    // The states and codes first: each is one number of the record, and
    // most conditions turn most persons away on one of them. The criteria
    // are all to be met, so their order changes no answer.
    if (xb_ != -1 && n->GetXB() != xb_) return false;
    if (nsrzt_ != -1 && n->GetNSRZT() != nsrzt_) return false;
    if (sfgy_ != -1 && n->GetRZSGLX() != sfgy_) return false;
    if (sbfs_ != -1 && n->GetSBFS() != sbfs_) return false;
    if (!StateMatches(sbzt_, n->GetSBZT())) return false;
    if (!StateMatches(rzzt_, n->GetRZZT())) return false;
    if (precise_) {
        if (!gh_.empty() && !SameText(n->GetGH(), gh_)) return false;
        if (!xm_.empty() && !SameText(n->GetXM(), xm_)) return false;
        if (!zzhm_.empty() && !SameText(n->GetZZHM(), zzhm_)) return false;
    } else {
        if (gh_ == "NULL") {
            if (!n->GetGH().empty()) return false;
        } else if (!gh_.empty()) {
            if (!Wild(n->GetGH(), ghWild_)) return false;
        } else {
            if (!ghQ_.empty() && f_.CompareGH(ghQ_, n->GetGH()) > 0) return false;
            if (!ghZ_.empty() && f_.CompareGH(ghZ_, n->GetGH()) < 0) return false;
        }
        if (!xm_.empty() && !Wild(n->GetXM(), xmWild_)) return false;
        if (!zzhm_.empty() && !Wild(n->GetZZHM(), zzhmWild_)) return false;
    }
    if (!gjWild_.Text.empty() && !Wild(n->GetGJ(), gjWild_)) return false;
    if (!zzlx_.empty() && n->GetZZLX() != zzlx_) return false;
    if (withForeigner && !ForeignerMatches(n)) return false;
    if (const TDateTime csny = n->GetCSNY(); IsSet(csny)) {
        // A birth date's age by its day against the range's days, which
        // order as the dates do; outside years 1 to 9999 decoded.
        static const double kFirst = int64_t(EncodeDate(1, 1, 1).Value), kLast = int64_t(EncodeDate(9999, 12, 31).Value);
        if (const double whole = std::trunc(csny.Value); whole >= kFirst && whole <= kLast) {
            const int64_t day = int64_t(whole);
            if (day <= bornAfter_ || day > bornBy_) return false;
        } else {
            int y, m, d;
            DecodeDate(csny, y, m, d);
            const int age = nowY_ - y - ((nowM_ < m || (nowM_ == m && nowD_ < d)) ? 1 : 0);
            if (age < ageQ_ || age > ageZ_) return false;
        }
    }
    if (sfcjlsgl_ != 255) {
        const bool any = n->GetSFCJ() || n->GetSFGL() || n->GetSFLS();
        if (sfcjlsgl_ == 1 ? !any : any) return false;
    }
    if (!nsrsbhWild_.Text.empty() && !Wild(n->GetNSRSBH(), nsrsbhWild_)) return false;
    if (IsSet(gxsjQ_) || IsSet(gxsjZ_)) {
        const std::string text = n->GetGXSJ();
        const TDateTime d = text.empty() ? kMinDate : f_.TextToDate(text, kMinDate);
        if (IsSet(gxsjQ_) && IsSet(d) && d < gxsjQ_) return false;
        if (IsSet(gxsjZ_) && IsSet(d) && d.Value > gxsjZ_.Value + 1) return false;
    }
    const auto inMonth = [](TDateTime d, TDateTime first, TDateTime last) {
        const double day = std::floor(d.Value);
        return day >= std::floor(first.Value) && day <= std::floor(last.Value);
    };
    if (hasRZYF_ && !inMonth(n->GetRZSGRQ(), rzFirst_, rzLast_)) return false;
    if (hasLZYF_ && !inMonth(n->GetLZRQ(), lzFirst_, lzLast_)) return false;
    return true;
}

bool TNsrMatcher::ForeignerMatches(INsrItem* n) const {
    if (sfwjr_ == 255) return true;
    return sfwjr_ == 1 ? n->NeedWJRInfo() : sfwjr_ == 0 ? !n->NeedWJRInfo() : false;
}

bool NsrMatches(INsrItem* item, IQueryCondition* condition, bool withForeigner) {
    IPtr<IBaseFuncs> f = GetBaseFuncs();
    return TNsrMatcher(condition, *f).Matches(item, withForeigner);
}

}  // namespace kv
