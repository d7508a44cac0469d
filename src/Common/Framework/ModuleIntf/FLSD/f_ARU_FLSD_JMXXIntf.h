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
#include "f_ReliefIntf.h"
#include "f_ServiceIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

namespace kv {

// One relief line; its published properties are the columns of
// ARU_FLSD_JMMXB, the staff record Nsr and Tag (never stored; an imported
// line keeps its sheet row under "RowId").
struct IARU_FLSD_JMItem : IReliefLineColumns<IARU_FLSD_JMItem> {
    KV_DECLARE_IID("{D3C72631-0389-4D77-B62C-4061E909FC69}");
    virtual IPtr<INsrItem> GetNsr() = 0;
    virtual void SetNsr(INsrItem* person) = 0;
    // The published properties, then the source's staff record.
    virtual void Assign(IARU_FLSD_JMItem* source) = 0;
};

struct IARU_FLSD_JMItems : IReliefLineList<IARU_FLSD_JMItems, IARU_FLSD_JMItem> {
    KV_DECLARE_IID("{F476330A-49C6-406A-AD63-66CB3C7FD707}");
};

// The schedule of one person, income month, income item and relief method.
// A copy copies the lines; the staff record is shared.
struct IARU_FLSD_JMSummary : IReliefSummaryColumns<IARU_FLSD_JMSummary, IARU_FLSD_JMItems> {
    KV_DECLARE_IID("{A7D47C74-4FD4-4DC8-A8CA-F3457DE15150}");
    virtual IPtr<INsrItem> GetNsr() = 0;
    virtual Currency GetTotalJMSEByJMItems() = 0;
    // 1 no line, 2 the lines add up to JMJE, 3 they do not.
    virtual int32_t GetTXZT() = 0;
    virtual void SetNsr(INsrItem* person) = 0;
    virtual void Assign(IARU_FLSD_JMSummary* source) = 0;
};

struct IARU_FLSD_JMSummarys : IReliefSummaryList<IARU_FLSD_JMSummarys, IARU_FLSD_JMSummary> {
    KV_DECLARE_IID("{FF10F299-7C12-4CAA-8329-6F7E94F2257C}");
    // 4 for no summary, 1 or 2 when every summary is so, 3 otherwise.
    virtual int32_t GetTXZT() = 0;
    // The lines of every summary added up.
    virtual Currency GetTotalJMSE() = 0;
    // Copies of the source's summaries replace the list's.
    virtual void Assign(IARU_FLSD_JMSummarys* source) = 0;
};

// The manager filters by JMFS (0 the reductions, any other the exemptions),
// TXZT (0 any state) and the person criteria GH, XM, ZZLX, ZZHM; KJYWRID,
// SDYF and JMDM are carried for the callers.
struct IARU_FLSD_JMQueryCondition : IReliefConditionColumns<IARU_FLSD_JMQueryCondition> {
    KV_DECLARE_IID("{558C69E1-BC58-4A28-B93A-8A7A13B95C96}");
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
