// The calculated-detail query of the YKYJ module: the stored income rows a
// calculation record was made from, beside its stored results or the
// person's sums of the earlier months, as JSON text.
#pragma once

#include <string>

#include "f_ARU_YKYJ_TaxCalcPublicIntf.h"
#include "f_CommonIntf.h"

namespace kv {

struct IARU_YKYJ_QueryManager : virtual IBusinessObject {
    KV_DECLARE_IID("{CA02526A-AAFA-430F-B339-36433D2A244B}");
    // A compact JSON array, one object a row with every column as a string
    // member in column order, characters outside ASCII as \u escapes; "[]"
    // when nothing is found. 0, or -1 with the reason in GetLastError.
    virtual int QueryCalcItemMX(IYKYJCalcItem* item, std::string& result, IInterface* reserved) = 0;
    virtual IPtr<IErrorInfo> GetLastError() = 0;
};

}  // namespace kv
