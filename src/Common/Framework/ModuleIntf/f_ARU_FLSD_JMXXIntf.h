// The relief schedule of the classified-income return as the views, the
// report generator and the category facade reach it: the relief line (one
// reduction item and nature with its amount), the summary of one person,
// income item and relief method with the lines that break down the amount
// of the income rows, their lists, the condition that filters summaries,
// the manager's service with its accessor, and the texts of the relief
// method and the fill state.
#pragma once

#include <cstdint>
#include <string>

#include "f_CommonIntf.h"
#include "f_ServiceIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

namespace kv {

// One relief line; its published properties are the columns of
// ARU_FLSD_JMMXB, the staff record Nsr and Tag (never stored; an imported
// line keeps its sheet row under "RowId").
struct IARU_FLSD_JMItem : virtual IBusinessObject {
    KV_DECLARE_IID("{D3C72631-0389-4D77-B62C-4061E909FC69}");
    virtual int32_t GetKJYWRID() = 0;
    virtual IPtr<INsrItem> GetNsr() = 0;
    virtual std::string GetNSRID() = 0;
    virtual std::string GetSDYF() = 0;
    virtual std::string GetSDXM() = 0;
    // Reduction item and nature codes.
    virtual std::string GetJMSX() = 0;
    virtual std::string GetJMXZ() = 0;
    // Reduced tax (JMFS 0) or exempt income (JMFS 1).
    virtual Currency GetJMJE() = 0;
    virtual int32_t GetSJLY() = 0;
    virtual int32_t GetJMFS() = 0;
    virtual std::string GetTag() = 0;
    virtual void SetTag(const std::string& v) = 0;
    virtual void SetSJLY(int32_t v) = 0;
    virtual void SetKJYWRID(int32_t v) = 0;
    virtual void SetNsr(INsrItem* person) = 0;
    virtual void SetNSRID(const std::string& v) = 0;
    virtual void SetSDYF(const std::string& v) = 0;
    virtual void SetSDXM(const std::string& v) = 0;
    virtual void SetJMSX(const std::string& v) = 0;
    virtual void SetJMXZ(const std::string& v) = 0;
    virtual void SetJMJE(Currency v) = 0;
    virtual void SetJMFS(int32_t v) = 0;
    // The published properties, then the source's staff record.
    virtual void Assign(IARU_FLSD_JMItem* source) = 0;
};

struct IARU_FLSD_JMItems : virtual IItems {
    KV_DECLARE_IID("{F476330A-49C6-406A-AD63-66CB3C7FD707}");
    // nil outside the list.
    virtual IPtr<IARU_FLSD_JMItem> GetJMItem(int index) = 0;
    virtual void SetJMItem(int index, IARU_FLSD_JMItem* item) = 0;
};

// The schedule of one person, income month, income item and relief method.
// A copy copies the lines; the staff record is shared.
struct IARU_FLSD_JMSummary : virtual IBusinessObject {
    KV_DECLARE_IID("{A7D47C74-4FD4-4DC8-A8CA-F3457DE15150}");
    virtual int32_t GetKJYWRID() = 0;
    virtual IPtr<INsrItem> GetNsr() = 0;
    virtual std::string GetNSRID() = 0;
    virtual std::string GetSDYF() = 0;
    virtual std::string GetSDXM() = 0;
    // The summary's own lines.
    virtual IPtr<IARU_FLSD_JMItems> GetJMItems() = 0;
    virtual Currency GetTotalJMSEByJMItems() = 0;
    virtual int32_t GetJMFS() = 0;
    // 1 no line, 2 the lines add up to JMJE, 3 they do not.
    virtual int32_t GetTXZT() = 0;
    // The income rows' sum of JMSE (JMFS 0) or MSSD (JMFS 1).
    virtual Currency GetJMJE() = 0;
    virtual void SetJMFS(int32_t v) = 0;
    virtual void SetKJYWRID(int32_t v) = 0;
    virtual void SetNsr(INsrItem* person) = 0;
    virtual void SetNSRID(const std::string& v) = 0;
    virtual void SetSDYF(const std::string& v) = 0;
    virtual void SetSDXM(const std::string& v) = 0;
    virtual void SetJMJE(Currency v) = 0;
    // nil leaves the summary an empty list of its own.
    virtual void SetJMItems(IARU_FLSD_JMItems* items) = 0;
    virtual void Assign(IARU_FLSD_JMSummary* source) = 0;
};

struct IARU_FLSD_JMSummarys : virtual IItems {
    KV_DECLARE_IID("{FF10F299-7C12-4CAA-8329-6F7E94F2257C}");
    virtual IPtr<IARU_FLSD_JMSummary> GetSummary(int index) = 0;
    // 4 for no summary, 1 or 2 when every summary is so, 3 otherwise.
    virtual int32_t GetTXZT() = 0;
    // Summaries with at least one line, and their lines' total.
    virtual int GetFilledCount() = 0;
    virtual Currency GetTotalJMSE() = 0;
    virtual void SetSummary(int index, IARU_FLSD_JMSummary* summary) = 0;
    // The first with exactly these texts (letter case counts) and method.
    virtual IPtr<IARU_FLSD_JMSummary> FindSummary(const std::string& nsrid, const std::string& sdxm,
                                                 int32_t jmfs) = 0;
    // Copies of the source's summaries replace the list's.
    virtual void Assign(IARU_FLSD_JMSummarys* source) = 0;
};

// The manager filters by JMFS (0 the reductions, any other the exemptions),
// TXZT (0 any state) and the person criteria GH, XM, ZZLX, ZZHM; KJYWRID,
// SDYF and JMDM are carried for the callers.
struct IARU_FLSD_JMQueryCondition : virtual IQueryCondition {
    KV_DECLARE_IID("{558C69E1-BC58-4A28-B93A-8A7A13B95C96}");
    virtual std::string GetJMDM() = 0;
    virtual std::string GetSDYF() = 0;
    virtual int32_t GetKJYWRID() = 0;
    virtual int32_t GetJMFS() = 0;
    virtual int32_t GetTXZT() = 0;
    virtual void SetSDYF(const std::string& v) = 0;
    virtual void SetKJYWRID(int32_t v) = 0;
    virtual void SetJMDM(const std::string& v) = 0;
    virtual void SetJMFS(int32_t v) = 0;
    virtual void SetTXZT(int32_t v) = 0;
};

// The month's relief schedule. Results: 0 success, -1 failure with the
// reason in GetLastError (code 1 a message, 1000001 an exception, 1000002
// a failed statement with the database's reason, 1000003 invalid stored
// data), unless said otherwise.
struct IARU_FLSD_JMXXManager : virtual IBusinessObject {
    KV_DECLARE_IID("{E1F9E4F6-23B5-4A40-871D-B4857A05F5AC}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // The manager's own lists: refilled in place by every load.
    virtual IPtr<IARU_FLSD_JMSummarys> GetJMSummarys() = 0;
    virtual IPtr<IARU_FLSD_JMSummarys> GetMSSummarys() = 0;
    // Stored lines that no income summary backs any more.
    virtual IPtr<IARU_FLSD_JMSummarys> GetInvalidSummarys() = 0;
    // Whether every summary is completely filled.
    virtual bool GetCanDeclare() = 0;
    // Builds the month's summaries from the income rows and attaches the
    // stored lines; a month already loaded is read again only with the mode
    // "FORCEUPDATE".
    virtual int Init(const std::string& sdyf, const std::string& mode) = 0;
    virtual IPtr<IARU_FLSD_JMItem> NewJMItem() = 0;
    virtual IPtr<IARU_FLSD_JMItems> NewJMItems() = 0;
    virtual IPtr<IARU_FLSD_JMSummary> NewJMSummary() = 0;
    virtual IPtr<IARU_FLSD_JMSummarys> NewJMSummarys() = 0;
    virtual IPtr<IARU_FLSD_JMQueryCondition> NewQueryCondition() = 0;
    // The manager's summaries of the condition, not copies.
    virtual int LoadObjects(IARU_FLSD_JMQueryCondition* condition, IARU_FLSD_JMSummarys* list,
                            IProgressView* progress) = 0;
    // Replaces the summary's stored lines ("SAVETYPE=DELETE;" only removes
    // them).
    virtual int SaveObject(IARU_FLSD_JMSummary* summary, const std::string& params) = 0;
    // All or none; on success the error may still carry a notice.
    virtual int SaveObjects(IARU_FLSD_JMSummarys* list, const std::string& params, IProgressView* progress) = 0;
    // Removes the summaries that fail from the list; their messages, last
    // summary first, one a line.
    virtual int VerifyJMSummarys(IARU_FLSD_JMSummarys* list, std::string& messages) = 0;
    virtual int VerifyJMSummary(IARU_FLSD_JMSummary* summary) = 0;
    virtual int ImportJMFromFile(const std::string& fileName, IPtr<IARU_FLSD_JMSummarys>& summaries,
                                 IProgressView* progress) = 0;
    virtual int ExportTemplate(const std::string& fileName, IProgressView* progress) = 0;
    // The printable report form.
    virtual int ExportObjects(IARU_FLSD_JMSummarys* reductions, IARU_FLSD_JMSummarys* exemptions,
                              const std::string& fileName) = 0;
    // One line "【XM:ZZHM】<method>【<income item>】<state>。" for every
    // summary not completely filled.
    virtual std::string GetUnfinishedText() = 0;
    virtual int ExportObjects(IARU_FLSD_JMSummarys* reductions, IARU_FLSD_JMSummarys* exemptions,
                              IProgressView* progress, IExportInfo* info) = 0;
};

// nil (logged under the accessor's name) while the module serves none.
inline IPtr<IARU_FLSD_JMXXManager> ARU_FLSD_JMXXManager() {
    static IARU_FLSD_JMXXManager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建减免信息管理接口失败！", "[ARU_FLSD_JMXXManager]");
}

// JMFS 0 "减免税额", any other value "免税收入".
std::string JMFSToText(int32_t jmfs);
// TXZT 1 "未填写", 2 "已填写", 3 "填写不完整"; empty for any other value.
std::string TXZTToText(int32_t txzt);

}  // namespace kv
