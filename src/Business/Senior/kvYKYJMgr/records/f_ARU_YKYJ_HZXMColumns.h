// The columns of ARU_YKYJ_HZSJMXB and the record values they hold: one
// table that the load, the insert and the update all read.
#pragma once

#include <string>

#include "f_ARU_YKYJ_HZXMMgrIntf.h"
#include "f_DBIntf.h"

namespace kv {

// Every row value applied to a record by field name; SDXM, the stored
// totals and the row id are left to the record.
void ApplySummaryRow(IDBFields& fields, IARU_YKYJ_TaxItemHZXM& item);

// The statements of one record, with the parameters bound: the insert
// (under a new unique id), the update of the row of its agent, rate, month,
// item and period, and the delete of the row of its agent, rate, month and
// item.
std::string SummaryInsertSQL();
std::string SummaryUpdateSQL();
std::string SummaryDeleteSQL();
void BindSummaryInsert(IDBParamList& params, IARU_YKYJ_TaxItemHZXM& item, const std::string& wyid);
void BindSummaryUpdate(IDBParamList& params, IARU_YKYJ_TaxItemHZXM& item);
void BindSummaryDelete(IDBParamList& params, IARU_YKYJ_TaxItemHZXM& item);

}  // namespace kv
