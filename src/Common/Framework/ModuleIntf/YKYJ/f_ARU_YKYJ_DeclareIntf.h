// The declaration side of the YKYJ return: the declaration record, the
// declaration sub-table (one summary row per agent, month and income item)
// and the tax-deferred pension schedule. The declaration manager is the
// return modules' shared one (f_ARU_DeclareManagerIntf.h).
#pragma once

#include <string>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_ARU_DeclareManagerIntf.h"
#include "f_ARU_YKYJ_ScheduleIntf.h"
#include "f_CommonIntf.h"
#include "f_DBIntf.h"
#include "f_SubTableIntf.h"
#include "f_UIIntf.h"

namespace kv {

// The YKYJ declaration record: the base record with its creation and
// invalidation times and an integer kept for the callers.
struct TYKYJDeclareInfoIID {
    KV_DECLARE_IID("{0614F64D-AB62-4FCA-A891-8676E7EE4DF7}");
};
using IYKYJDeclareInfo = IARU_TimedDeclareInfoT<TYKYJDeclareInfoIID>;

// The YKYJ declaration manager as the category facade hands it out.
using IYKYJDeclareManager = IARU_DeclareManager;

// A row of ARU_YKYJ_SBCB: the month's persons, records and totals of one
// income item of an agent.
struct IARU_YKYJ_SBCBItem : ISubTableRowColumns<IARU_YKYJ_SBCBItem> {
    KV_DECLARE_IID("{1DC5408A-04D7-470D-9AC2-4399C3E407EA}");
    virtual Currency GetKCJJCHJ() = 0;
    virtual int32_t GetGXBZ() = 0;
    virtual void SetKCJJCHJ(Currency v) = 0;
    virtual void SetGXBZ(int32_t v) = 0;
    // Takes the key, the counts, SRE, YBTSE, GXBZ and KJYF of the source;
    // MSSD and KCJJCHJ stay.
    virtual void Assign(IARU_YKYJ_SBCBItem* source) = 0;
};

struct IARU_YKYJ_SBCBItems : ISubTableRowList<IARU_YKYJ_SBCBItems, IARU_YKYJ_SBCBItem> {
    KV_DECLARE_IID("{2F8626CE-CB99-46D8-9DF5-3955C8C4502E}");
};

// GetSBCBItems leaves the list nil when the month has no rows; a new row of
// GetSBCBItem has GXBZ 1.
struct IARU_YKYJ_SBCBManager : ISubTableManager<IARU_YKYJ_SBCBManager, IARU_YKYJ_SBCBItem, IARU_YKYJ_SBCBItems> {
    KV_DECLARE_IID("{345CC4FC-6695-493B-9253-AF3BFE7FC563}");
};

// The one SBCB manager; raises "创建申报从表管理接口失败！" when none can be had.
inline IPtr<IARU_YKYJ_SBCBManager> ARU_YKYJ_SBCBManager() {
    static IARU_YKYJ_SBCBManager* cache = nullptr;  // announced to the factory
    return SingletonService(cache, "创建申报从表管理接口失败！");
}

}  // namespace kv
