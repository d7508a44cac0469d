// The declaration side of the YKYJ return: the declaration record and
// manager, the declaration sub-table (one summary row
// per agent, month and income item) and the tax-deferred pension schedule.
#pragma once

#include <string>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_ARU_YKYJ_ScheduleIntf.h"
#include "f_CommonIntf.h"
#include "f_DBIntf.h"
#include "f_UIIntf.h"

namespace kv {

// The YKYJ declaration record: the base record with its creation and
// invalidation times and an integer kept for the callers.
struct IYKYJDeclareInfo : virtual IARU_DeclareInfo {
    KV_DECLARE_IID("{0614F64D-AB62-4FCA-A891-8676E7EE4DF7}");
    virtual TDateTime GetSCSJ() const = 0;
    virtual TDateTime GetZFSJ() const = 0;
    virtual int32_t GetTag() const = 0;
    virtual void SetSCSJ(TDateTime v) = 0;
    virtual void SetZFSJ(TDateTime v) = 0;
    virtual void SetTag(int32_t v) = 0;
};

// The declaration manager of a return kind: one declaration record per
// income month of the current agent, the highest SBCS the current one.
// Failures leave their reason in GetLastError.
struct IARU_DeclareManager : virtual IInterface {
    KV_DECLARE_IID("{C7825ACD-BDDD-44C9-92E7-1669F85A5193}");
    // Takes the income month of the business calendar: 0, or -1.
    virtual int Init() = 0;
    // The income month ("yyyymm") of the return the manager works on.
    virtual std::string GetSDYF() = 0;
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // The declaration record of the current month, stored as a new return
    // when the month has none; nil when it cannot be stored.
    virtual IPtr<IARU_DeclareInfo> GetDeclareInfo() = 0;
    // Works on another month from now on.
    virtual void SetSDYF(const std::string& sdyf) = 0;
    // An empty record of the kind.
    virtual IPtr<IARU_DeclareInfo> NewDeclareInfo() = 0;
    virtual IPtr<IARU_DeclareInfos> NewDeclareInfos() = 0;
    // Stores the record (a record of another kind is refused): 0, or -1.
    virtual int SaveDeclareInfo(IARU_DeclareInfo* info) = 0;
    // The current record of the month; nil when there is none.
    virtual IPtr<IARU_DeclareInfo> LoadData(const std::string& sdyf) = 0;
    // The current record of every month of the agent, newest month first,
    // into the list (a new IARU_DeclareInfos when nil): 0, or -1.
    virtual int LoadData(IPtr<IItems>& list) = 0;
    // Files the record's return with the tax office: 0, or -1. A failure
    // that cannot have reached the office leaves the record fileable again;
    // one that may have reached it leaves it waiting for feedback.
    virtual int Declare(IARU_DeclareInfo* info, IProgressView* progress) = 0;
    // Asks the tax office for the result of the filing (or, for a return it
    // accepted, whether it is still in force) and takes it into the record:
    // 0 with the message file (error code 2), or -1.
    virtual int FeedBack(IARU_DeclareInfo* info, IProgressView* progress) = 0;
    // Starts an amendment of a filed return: the month's tables backed up
    // and a new current record (SBLX 1, SBCS + 1) that the record takes, in
    // one transaction: 0 (with the message file, error code 2, when a copy
    // of the form was written), or -1 and nothing changed.
    virtual int StartAmend(IARU_DeclareInfo* info, IProgressView* progress) = 0;
    // Revokes the amendment: the month's tables back as they were before
    // it, its record deleted and the record the one before it, in one
    // transaction: 0, or -1 and nothing changed.
    virtual int RevokeAmend(IARU_DeclareInfo* info, IProgressView* progress) = 0;
    // Asks the tax office to invalidate the filed return of the month's
    // current record; the answer (code 1, also on success) says how it went:
    // 0 when it was asked and answered, -1 otherwise.
    virtual int InvalidDeclare(IARU_DeclareInfo* info, IProgressView* progress) = 0;
    // The return of the current month has been sent.
    virtual bool IsDeclared() = 0;
    // Forgets the month and its record.
    virtual void ReSet() = 0;
    // Writes the query file of a filed return; false with the reason.
    virtual bool GenerateQueryFile(IARU_DeclareInfo* info, std::string& fileName, int option) = 0;
    // Writes the record's declaration form as an Excel workbook to fileName
    // (a full path): 0, or -1 with the reason. A return kind without such a
    // form writes none.
    virtual int GenerateReport(IARU_DeclareInfo* /*info*/, const std::string& /*fileName*/,
                               IProgressView* /*progress*/) {
        return -1;
    }
    // Asks the tax office how the return's tax stands and takes the payment
    // mark and text into the record and the payment table: 0, or -1 and the
    // record as it was.
    virtual int GetTaxPaymentResult(IARU_DeclareInfo* info, IProgressView* progress) = 0;
    // The NSRID of every person with income rows in the month, each once,
    // into the list (a new one when nil): 0, or -1.
    virtual int LoadAllNsridListBySDYF(const std::string& sdyf, IPtr<IStringList>& list) = 0;
    // 1 when the month after the record's has been declared (or is being
    // amended), 0 when not, -1 on a failure.
    virtual int IsDeclaredNextSDYF(IARU_DeclareInfo* info) = 0;
    // The normal return that the amendment amends; normal stays as it is
    // when there is none.
    virtual void GetNormalDeclareByAmend(IARU_DeclareInfo* amend, IPtr<IARU_DeclareInfo>& normal) = 0;
    // The checks of the month's data before filing. A return kind without
    // checks of its own finds nothing.
    // The per-kind checks, all of them: true when each passed; the error
    // (code 1) holds a JSON object of the failed kinds' messages, "{}" when
    // none failed.
    virtual bool CanDeclare() { return true; }
    // The check "Check" of params names: "WholeClerk" (the whole staff
    // register against the month's rows) or "AfterAmend" (persons an
    // amendment added), any other the per-kind checks. 0 nothing found, 1
    // findings the user may accept, -1 blocking findings or a failure; the
    // findings in the error, a long text as a message file (code 2).
    virtual int CanDeclare(IProgressView* /*progress*/, const std::string& /*params*/) { return 0; }
};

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
