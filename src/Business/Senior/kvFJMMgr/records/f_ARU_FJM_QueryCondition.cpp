#include "f_ARU_FJM_QueryCondition.h"

#include "f_ARU_FJM_TaxItemImpl.h"

namespace kv {

KV_PUBLISH(TARU_FJM_TaxQueryCondition) { PublishColumns(p); }

void TARU_FJM_TaxQueryCondition::ResetMonths(std::string& from, std::string& to) {
    try {
        from = to = GetFJMPublic().GetSDYF();
    } catch (const std::exception& e) {
        LogMethodError("TARU_FJM_TaxQueryCondition.ResetCondition", e);
    }
}

}  // namespace kv
