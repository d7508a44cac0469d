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
struct IARU_YKYJ_SBCBItem : virtual IBusinessObject {
    KV_DECLARE_IID("{1DC5408A-04D7-470D-9AC2-4399C3E407EA}");
    virtual int32_t GetKJYWRID() = 0;
    virtual std::string GetSDYF() = 0;
    virtual std::string GetKJYF() = 0;
    virtual std::string GetSDXM() = 0;
    virtual int32_t GetSBRC() = 0;
    virtual int32_t GetSBRS() = 0;
    virtual Currency GetSRE() = 0;
    virtual Currency GetKCJJCHJ() = 0;
    virtual Currency GetYBTSE() = 0;
    virtual Currency GetMSSD() = 0;
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual int32_t GetGXBZ() = 0;
    virtual void SetKJYWRID(int32_t v) = 0;
    virtual void SetSDYF(const std::string& v) = 0;
    virtual void SetKJYF(const std::string& v) = 0;
    virtual void SetSDXM(const std::string& v) = 0;
    virtual void SetSBRC(int32_t v) = 0;
    virtual void SetSBRS(int32_t v) = 0;
    virtual void SetSRE(Currency v) = 0;
    virtual void SetKCJJCHJ(Currency v) = 0;
    virtual void SetYBTSE(Currency v) = 0;
    virtual void SetMSSD(Currency v) = 0;
    virtual void SetGXBZ(int32_t v) = 0;
    // Takes the key, the counts, SRE, YBTSE, GXBZ and KJYF of the source;
    // MSSD and KCJJCHJ stay.
    virtual void Assign(IARU_YKYJ_SBCBItem* source) = 0;
};

struct IARU_YKYJ_SBCBItems : virtual IItems {
    KV_DECLARE_IID("{2F8626CE-CB99-46D8-9DF5-3955C8C4502E}");
    // nil outside the range
    virtual IPtr<IARU_YKYJ_SBCBItem> GetSBCBItem(int index) = 0;
    virtual void SetSBCBItem(int index, IARU_YKYJ_SBCBItem* row) = 0;
    // The first row of the same agent, month and item (totals aside), -1
    // when none.
    virtual int IndexOf(IARU_YKYJ_SBCBItem* row) = 0;
};

// The declaration sub-table. Reads are of the current agent; writes use the
// row's own KJYWRID. Every call goes to the database; failures leave their
// reason in GetLastError.
struct IARU_YKYJ_SBCBManager : virtual IBusinessObject {
    KV_DECLARE_IID("{345CC4FC-6695-493B-9253-AF3BFE7FC563}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual void NewSBCBItem(IPtr<IARU_YKYJ_SBCBItem>& row) = 0;
    virtual void NewSBCBItems(IPtr<IARU_YKYJ_SBCBItems>& list) = 0;
    // SaveObject of every row, all or none (a savepoint inside a caller's
    // transaction): 0, or the first failure's -1; -1 for an empty list.
    virtual int SaveObjects(IARU_YKYJ_SBCBItems* list, const std::string& params) = 0;
    // By "SAVETYPE" of params: INSERT (an UPDATE when the row is stored),
    // UPDATE or DELETE, through the command given or a new one; 0, or -1
    // with "数据保存出错。".
    virtual int SaveObject(IARU_YKYJ_SBCBItem* row, const std::string& params, IDBCommand* command) = 0;
    // The month's rows; list nil when there are none: 0, or -1.
    virtual int GetSBCBItems(IPtr<IARU_YKYJ_SBCBItems>& list, const std::string& sdyf) = 0;
    // The stored row of the month and item, or a new row (the month as KJYF
    // too, zero totals, GXBZ 1) that is not stored; -1 with "数据查询出错。"
    // when the query fails.
    virtual int GetSBCBItem(IPtr<IARU_YKYJ_SBCBItem>& row, const std::string& sdyf, const std::string& sdxm) = 0;
};

// The one SBCB manager; raises "创建申报从表管理接口失败！" when none can be had.
inline IPtr<IARU_YKYJ_SBCBManager> ARU_YKYJ_SBCBManager() {
    static IARU_YKYJ_SBCBManager* cache = nullptr;  // announced to the factory
    return SingletonService(cache, "创建申报从表管理接口失败！");
}

}  // namespace kv
