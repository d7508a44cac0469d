// The managers the category facade hands out beside the income kinds, the
// declaration manager, the schedules' own managers, the insurance platform's
// exchanges and the summary-declared items. The export manager is in
// export/f_ARU_YKYJ_ExportImpl.h.
#pragma once

#include "f_ARU_YKYJ_HZXMMgrImpl.h"
#include "f_ARU_YKYJ_MgrIntf.h"
#include "f_ARU_YKYJ_SYJKBXMgrImpl.h"
#include "f_ARU_YKYJ_SYYLBXMgrImpl.h"
#include "f_ARU_YKYJ_ZBXSYJKBXMgrImpl.h"
#include "f_ARU_YKYJ_ZBXSYYLBXMgrImpl.h"
#include "f_ARU_YKYJ_ZBXZDDKMgrImpl.h"
#include "f_BusinessIntf.h"

namespace kv {

// A manager that so far only keeps its error information.
template <class Intf>
class TYKYJPlainManager : public TBusinessObject, public virtual Intf {
public:
    KV_INTERFACES(TBusinessObject, Intf)
    IPtr<IErrorInfo> GetLastError() override { return FError; }

private:
    IPtr<IErrorInfo> FError = NewModuleErrorInfo();
};

}  // namespace kv
