// The income query condition of the FJM managers: the shared condition
// with the tax range, its months from the FJM income month.
#pragma once

#include "f_ARU_FJM_TaxItemIntf.h"
#include "f_BusinessIntf.h"

namespace kv {

class TARU_FJM_TaxQueryCondition : public TTaxRangeQueryCondition<IARU_FJM_TaxQueryCondition> {
    KV_BUSINESS_CLASS(TARU_FJM_TaxQueryCondition, TQueryCondition)
public:
    TARU_FJM_TaxQueryCondition() { Reset(); }
    KV_INTERFACES(TQueryCondition, IARU_FJM_TaxQueryCondition)

protected:
    void ResetMonths(std::string& from, std::string& to) override;
};

}  // namespace kv
