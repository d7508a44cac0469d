// What the calculation detail dialogs ask of the managers and dictionaries,
// in one place so that tests put their own answers in. The module's
// instance goes to the query manager, the staff register, the code
// dictionaries and the shared database query at the moment of use.
#pragma once

#include <memory>
#include <string>

#include "f_CalcItemDetail.h"
#include "f_DBIntf.h"

namespace kv {

class TCalcDetailServices {
public:
    virtual ~TCalcDetailServices() = default;
    // QueryCalcItemMX: 0 with the answer, else non-zero with the manager's text.
    virtual int QueryDetail(IYKYJCalcItem& record, std::string& answer, std::string& error) = 0;
    // The record's staff record, or when lookUp the register's of its NSRID.
    virtual TDetailPerson Person(IYKYJCalcItem& record, bool lookUp) = 0;
    virtual TDetailTexts Texts(IYKYJCalcItem& record) = 0;
    // The labour remuneration manager's table and the shared query.
    virtual std::string LabourTable() = 0;
    virtual IPtr<IDBQuery> Query() = 0;
    // The monthly deduction standard of the general parameters.
    virtual Currency MonthlyDeduction() = 0;
};

TCalcDetailServices& CalcDetailServices();
// Tests set their own; nil: the managers' again.
void SetCalcDetailServices(std::shared_ptr<TCalcDetailServices> services);

}  // namespace kv
