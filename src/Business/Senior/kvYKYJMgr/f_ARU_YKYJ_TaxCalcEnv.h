// What the tax engine's units share: the month and agent of every
// statement, the income managers' tables, and the typed reading of rows.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_BusinessIntf.h"
#include "f_DBIntf.h"

namespace kv {

// The declaration manager of the facade; raises when there is none.
IPtr<IARU_DeclareManager> CalcDeclareManager();
// The declaration manager's income month.
std::string CalcSDYF();
// The current withholding agent.
int32_t CalcAgentID();
// The income table a kind's manager reports; raises when the facade gives
// no manager.
std::string IncomeTable(IPtr<IARU_YKYJ_TaxItemManager> manager, const char* kind);
// Every published property of the record class found among the query's
// columns, read by the property's kind; NSRID attaches the person.
class TRowReader {
public:
    TRowReader(const TPropTable& props, IDBQuery& query);
    void Read(TBusinessObject& record) const;

private:
    struct TColumn {
        const TPropInfo* Prop;
        IPtr<IDBValue> Value;
    };
    std::vector<TColumn> columns_;
};

}  // namespace kv
