// The module's managers by their service GUIDs, as the category facade binds
// the entries of the category configuration to them.
#pragma once

#include "f_BusinessIntf.h"

namespace kv {

// The income-item manager of that GUID (LGH, CCZL, CCZRSD, ORSD); nil for
// another GUID or a manager that cannot be had.
IPtr<IBusinessObject> GetTaxItemManagerByGUID(const TGUID& guid);
// The relief, donation or equity-transfer schedule manager of that GUID;
// nil otherwise.
IPtr<IBusinessObject> GetScheduleManagerByGUID(const TGUID& guid);

}  // namespace kv
