// The preferential-treatment (YHBA) filing kinds as the tax authority tells
// them apart: the report-kind code (bblb) and business-type code (ywlxDm)
// that every filing and feedback request of a kind carries, and which of
// them name a period.
#pragma once

#include <string>

namespace kv {

enum class TYHBAFilingKind {
    DYBA_FSSGS,    // deferred tax, non-listed companies' equity incentives
    DYBA_SSGS,     // deferred tax, listed companies' equity incentives
    DYBA_JSRG,     // deferred tax, technology achievements invested as shares
    DYBA_NDBGB,    // annual deferral report
    FQBA_GPQQ,     // instalments, stock options
    FQBA_GQJL,     // instalments, equity award
    FQBA_ZZGB,     // instalments, capitalisation
    KJCGBA,        // technology-achievement award
    KJCGZHXJJLBA,  // technology-achievement cash reward
    GQJLQKBGB,     // equity-incentive situation report
    PYCJ,          // report on staff sent abroad
};

struct TYHBAFilingKindInfo {
    TYHBAFilingKind Kind;
    // The deferred-tax kinds' code within the system ("递延纳税申报类型");
    // empty for the other kinds.
    const char* BALB;
    // Empty: the kind sends no bblb (and its feedback request no djxh).
    const char* BBLB;
    const char* YWLXDM;
    // Whether the filing request names its period (qsrq, zzrq).
    bool SendsPeriod;
};

const TYHBAFilingKindInfo& YHBAFilingKind(TYHBAFilingKind kind);
// The deferred-tax kind of a BALB code; nullptr for any other code.
const TYHBAFilingKindInfo* DYBAFilingKindByBALB(const std::string& balb);

// The business codes of the filing and of its feedback.
inline constexpr const char* kYHBAFilingCode = "NO007";
inline constexpr const char* kYHBAFeedbackCode = "NO008";

}  // namespace kv
