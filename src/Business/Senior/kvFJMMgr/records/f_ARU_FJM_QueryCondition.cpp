#include "f_ARU_FJM_QueryCondition.h"

#include "f_ARU_FJM_TaxItemImpl.h"

namespace kv {

KV_PUBLISH(TARU_FJM_TaxQueryCondition) {
    using C = TARU_FJM_TaxQueryCondition;
    p.Prop("SDXM", &C::FSDXM);
    p.Prop("QSRQ", &C::FQSRQ);
    p.Prop("ZZRQ", &C::FZZRQ);
    p.Prop("SDYF_Q", &C::FSDYF_Q);
    p.Prop("SDYF_Z", &C::FSDYF_Z);
    p.Prop("NSRID", &C::FNSRID);
    p.Prop("SRE_Q", &C::FSRE_Q);
    p.Prop("SRE_Z", &C::FSRE_Z);
    p.Prop("SE_Q", &C::FSE_Q);
    p.Prop("SE_Z", &C::FSE_Z);
}

TARU_FJM_TaxQueryCondition::TARU_FJM_TaxQueryCondition() { TARU_FJM_TaxQueryCondition::Reset(); }

void TARU_FJM_TaxQueryCondition::Reset() {
    TQueryCondition::Reset();
    ResetCondition(true);
}

void TARU_FJM_TaxQueryCondition::ResetCondition(bool clearSDXM) {
    TQueryCondition::Reset();
    if (clearSDXM) FSDXM.clear();
    FQSRQ = FZZRQ = TDateTime(kEmptyDate);
    FNSRID.clear();
    try {
        FSDYF_Q = FSDYF_Z = GetFJMPublic().GetSDYF();
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxQueryCondition.ResetCondition", e);
    }
    FSRE_Q = FSRE_Z = FSE_Q = FSE_Z = Currency(-1);
}

}  // namespace kv
