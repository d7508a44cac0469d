// The staff query condition and the rule by which a staff record matches it.
#pragma once

#include <cstdint>

#include "f_BaseFuncsIntf.h"
#include "f_TaxNsrIntf.h"

namespace kv {

class TNsrQueryCondition : public TQueryCondition, public virtual INsrQueryCondition {
    KV_BUSINESS_CLASS(TNsrQueryCondition, TQueryCondition)
public:
    TNsrQueryCondition();
    KV_INTERFACES(TQueryCondition, INsrQueryCondition)

    bool GetHasAdvOption() override { return FHasAdvOption; }
    void SetHasAdvOption(bool value) override { FHasAdvOption = value; }
    bool GetBYWSK() override { return FBYWSK; }
    bool GetBYWSR() override { return FBYWSR; }
    bool GetSYWSK() override { return FSYWSK; }
    bool GetSYWSR() override { return FSYWSR; }
    void SetBYWSK(bool value) override { FBYWSK = value; }
    void SetBYWSR(bool value) override { FBYWSR = value; }
    void SetSYWSK(bool value) override { FSYWSK = value; }
    void SetSYWSR(bool value) override { FSYWSR = value; }
    std::string GetRZYF() override { return FRZYF; }
    void SetRZYF(const std::string& value) override { FRZYF = value; }
    std::string GetLZYF() override { return FLZYF; }
    void SetLZYF(const std::string& value) override { FLZYF = value; }
    void Reset() override;

private:
    bool FHasAdvOption = false, FBYWSK = false, FBYWSR = false, FSYWSK = false, FSYWSR = false;
    std::string FRZYF, FLZYF;
};

// The criteria of a condition, read once for a whole list.
class TNsrMatcher {
public:
    TNsrMatcher(IQueryCondition* condition, IBaseFuncs& funcs);
    bool Matches(INsrItem* item, bool withForeigner) const;
    // The criterion Matches adds withForeigner: whether the record is of a
    // foreigner (SFWJR 1), of a national (0), or either.
    bool ForeignerMatches(INsrItem* item) const;

private:
    // A "contains" criterion: the text between two "*", kept as its pattern.
    struct TWild {
        std::string Text, Pattern;
        bool Plain = false;  // holds no "*" of its own: a substring, letters in either case
        bool Exact = false;  // holds no ASCII letter either: a substring as it stands
    };
    static TWild WildOf(const std::string& criterion);
    bool Wild(const std::string& value, const TWild& criterion) const;
    // The state criteria ("-1" for any) compared as numbers: the text of a
    // state is its number's, so a text no number writes matches no one.
    static constexpr int64_t kAnyState = INT64_MIN, kNoState = INT64_MAX;
    static int64_t StateOf(const std::string& criterion);
    static bool StateMatches(int64_t criterion, int32_t state) {
        return criterion == kAnyState || criterion == int64_t(state);
    }

    IBaseFuncs& f_;
    bool precise_;
    std::string gh_, ghQ_, ghZ_, xm_, zzhm_, zzlx_;
    TWild ghWild_, xmWild_, zzhmWild_, gjWild_, nsrsbhWild_;
    int64_t sbzt_, rzzt_;
    uint8_t sfwjr_, sfcjlsgl_;
    int32_t xb_, nsrzt_, sfgy_, sbfs_, ageQ_, ageZ_;
    TDateTime gxsjQ_, gxsjZ_, rzFirst_, rzLast_, lzFirst_, lzLast_;
    bool hasRZYF_ = false, hasLZYF_ = false;
    int nowY_, nowM_, nowD_;
    // The whole days of the birth dates of years 1 to 9999 whose age today
    // lies in [ageQ_, ageZ_]: after bornAfter_, on or before bornBy_.
    int64_t bornAfter_ = 0, bornBy_ = 0;
    static int64_t LastDayOnOrBefore(int64_t y, int m, int d);
};

// Matches with a matcher made for this call.
bool NsrMatches(INsrItem* item, IQueryCondition* condition, bool withForeigner);

}  // namespace kv
