#include "f_ARU_YHBA_FilingKinds.h"

#include <iterator>

namespace kv {
namespace {

using K = TYHBAFilingKind;

// In the order of TYHBAFilingKind.
constexpr TYHBAFilingKindInfo kKinds[] = {
    {K::DYBA_FSSGS, "DYBA01", "SB0692", "A06100809", true},
    {K::DYBA_SSGS, "DYBA02", "SB0693", "A06100811", true},
    {K::DYBA_JSRG, "DYBA03", "SB0694", "A06100810", true},
    {K::DYBA_NDBGB, "DYBA04", "SB0691", "A06100812", true},
    {K::FQBA_GPQQ, "", "SB0695", "A06100808", true},
    {K::FQBA_GQJL, "", "SB0696", "A06100805", true},
    {K::FQBA_ZZGB, "", "SB0697", "A06100806", true},
    {K::KJCGBA, "", "SB0698", "A06100807", true},
    {K::KJCGZHXJJLBA, "", "SB0699", "A06100813", true},
    {K::GQJLQKBGB, "", "", "A061015", false},
    {K::PYCJ, "", "", "A06100911", true},
};
static_assert(std::size(kKinds) == size_t(K::PYCJ) + 1);

}  // namespace

const TYHBAFilingKindInfo& YHBAFilingKind(TYHBAFilingKind kind) { return kKinds[size_t(kind)]; }

const TYHBAFilingKindInfo* DYBAFilingKindByBALB(const std::string& balb) {
    for (const TYHBAFilingKindInfo& k : kKinds)
        if (*k.BALB && balb == k.BALB) return &k;
    return nullptr;
}

}  // namespace kv
