// The calculated-detail query: for one calculation record the stored income
// rows it was made from, beside the stored results of the calculation or the
// person's sums of the earlier months, handed back as JSON text.
#pragma once

#include <string>

#include "f_ARU_YKYJ_QueryIntf.h"
#include "f_BusinessIntf.h"
#include "f_DBIntf.h"

namespace kv {

// Made by the category facade once; it only reads.
class TARU_YKYJ_QueryManager : public TBusinessObject, public virtual IARU_YKYJ_QueryManager {
    KV_BUSINESS_CLASS(TARU_YKYJ_QueryManager, TBusinessObject)
public:
    TARU_YKYJ_QueryManager();
    KV_INTERFACES(TBusinessObject, IARU_YKYJ_QueryManager)

    int QueryCalcItemMX(IYKYJCalcItem* item, std::string& result, IInterface* reserved) override;
    IPtr<IErrorInfo> GetLastError() override { return FLastError; }

    // The statement of the record's income item.
    std::string DetailSQL(IYKYJCalcItem& item);

private:
    int DoQueryMXInfo(IYKYJCalcItem& item);
    int DoBuildResult(std::string& result);

    IPtr<IErrorInfo> FLastError;
    // Keeps the result set of the last query until the next one.
    IPtr<IDBQuery> FQuery;
};

}  // namespace kv
