#include "f_NsrQueryConditionImpl.h"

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
    gj_ = c->GetGJ();
    zzlx_ = c->GetZZLX();
    nsrsbh_ = c->GetNSRSBH();
    sbzt_ = c->GetSBZT();
    rzzt_ = c->GetRZZT();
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
}

bool TNsrMatcher::Wild(const std::string& value, const std::string& criterion) const {
    return f_.MatchWildcard(value, "*" + criterion + "*");
}

bool TNsrMatcher::Matches(INsrItem* n, bool withForeigner) const {
    if (precise_) {
        if (!gh_.empty() && !SameText(n->GetGH(), gh_)) return false;
        if (!xm_.empty() && !SameText(n->GetXM(), xm_)) return false;
        if (!zzhm_.empty() && !SameText(n->GetZZHM(), zzhm_)) return false;
    } else {
        if (gh_ == "NULL") {
            if (!n->GetGH().empty()) return false;
        } else if (!gh_.empty()) {
            if (!Wild(n->GetGH(), gh_)) return false;
        } else {
            if (!ghQ_.empty() && f_.CompareGH(ghQ_, n->GetGH()) > 0) return false;
            if (!ghZ_.empty() && f_.CompareGH(ghZ_, n->GetGH()) < 0) return false;
        }
        if (!xm_.empty() && !Wild(n->GetXM(), xm_)) return false;
        if (!zzhm_.empty() && !Wild(n->GetZZHM(), zzhm_)) return false;
    }
    if (!gj_.empty() && !Wild(n->GetGJ(), gj_)) return false;
    if (!zzlx_.empty() && n->GetZZLX() != zzlx_) return false;
    if (withForeigner && sfwjr_ != 255) {
        if (sfwjr_ == 1 ? !n->NeedWJRInfo() : sfwjr_ == 0 ? n->NeedWJRInfo() : true) return false;
    }
    if (xb_ != -1 && n->GetXB() != xb_) return false;
    if (const TDateTime csny = n->GetCSNY(); IsSet(csny)) {
        int y, m, d;
        DecodeDate(csny, y, m, d);
        const int age = nowY_ - y - ((nowM_ < m || (nowM_ == m && nowD_ < d)) ? 1 : 0);
        if (age < ageQ_ || age > ageZ_) return false;
    }
    if (nsrzt_ != -1 && n->GetNSRZT() != nsrzt_) return false;
    if (sfcjlsgl_ != 255) {
        const bool any = n->GetSFCJ() || n->GetSFGL() || n->GetSFLS();
        if (sfcjlsgl_ == 1 ? !any : any) return false;
    }
    if (sfgy_ != -1 && n->GetRZSGLX() != sfgy_) return false;
    if (sbfs_ != -1 && n->GetSBFS() != sbfs_) return false;
    if (!nsrsbh_.empty() && !Wild(n->GetNSRSBH(), nsrsbh_)) return false;
    if (sbzt_ != "-1" && sbzt_ != IntToStr(n->GetSBZT())) return false;
    if (rzzt_ != "-1" && rzzt_ != IntToStr(n->GetRZZT())) return false;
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

bool NsrMatches(INsrItem* item, IQueryCondition* condition, bool withForeigner) {
    IPtr<IBaseFuncs> f = GetBaseFuncs();
    return TNsrMatcher(condition, *f).Matches(item, withForeigner);
}

}  // namespace kv
