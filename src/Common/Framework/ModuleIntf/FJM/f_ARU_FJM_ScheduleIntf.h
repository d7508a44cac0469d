// The schedule managers of the non-residents' return that the category
// facade reaches by GUID: the relief items with their treaty details and
// the equity-transfer schedule.
#pragma once

#include "f_ARU_FJM_GQZRIntf.h"
#include "f_ARU_FJM_JMXXIntf.h"
#include "f_CommonIntf.h"
#include "f_ServiceIntf.h"
#include "f_UIIntf.h"

namespace kv {

// The month's relief and treaty schedules. Results: 0 success, -1 failure
// with the reason in GetLastError (code 1 a message, 1000001 an exception).
struct IARU_FJM_JMXXManager : virtual IBusinessObject {
    KV_DECLARE_IID("{AB13F46D-58A5-46F5-877C-AC30164CC0C3}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // The manager's own lists, not copies.
    virtual IPtr<IARU_FJM_JMSummarys> GetJSSummarys() = 0;
    virtual IPtr<IARU_FJM_JMSummarys> GetMSSummarys() = 0;
    virtual IPtr<IARU_FJM_SSXDItems> GetSSXDItems() = 0;
    // Stored rows whose income rows have gone.
    virtual IPtr<IARU_FJM_JMSummarys> GetZeroJMSummarys() = 0;
    virtual IPtr<IARU_FJM_SSXDItems> GetZeroSSXDItems() = 0;
    // The pre-filing check of the schedule (loading the declaration's month
    // when every list is empty): false with the reasons, one a line.
    virtual bool GetCanDeclare() = 0;
    // Builds the month from the income rows and the stored rows; a month
    // already loaded is read again only with "FORCEUPDATE".
    virtual int Init(const std::string& sdyf, const std::string& param) = 0;
    virtual IPtr<IARU_FJM_JMItem> NewJMItem() = 0;
    virtual IPtr<IARU_FJM_JMItems> NewJMItems() = 0;
    virtual IPtr<IARU_FJM_JMSummary> NewJMSummary() = 0;
    virtual IPtr<IARU_FJM_JMSummarys> NewJMSummarys() = 0;
    virtual IPtr<IARU_FJM_SSXDItem> NewSSXDItem() = 0;
    virtual IPtr<IARU_FJM_SSXDItems> NewSSXDItems() = 0;
    virtual IPtr<IARU_FJM_JMQueryCondition> NewQueryCondition() = 0;
    // The manager's summaries (treaty records) of the condition, shared.
    virtual int LoadObjects(IARU_FJM_JMQueryCondition* condition, IARU_FJM_JMSummarys* summarys,
                            IProgressView* progress) = 0;
    virtual int LoadSSXDObjects(IARU_FJM_JMQueryCondition* condition, IARU_FJM_SSXDItems* items,
                                IProgressView* progress) = 0;
    // Replaces the summary's stored lines; the lists follow.
    virtual int SaveObject(IARU_FJM_JMSummary* summary, const std::string& param) = 0;
    // All or none; on success the error's message may name persons whose
    // staff record lacks the disabled, lonely or martyr's-family mark.
    virtual int SaveObjects(IARU_FJM_JMSummarys* summarys, const std::string& param, IProgressView* progress) = 0;
    virtual int SaveSSXDObject(IARU_FJM_SSXDItem* item, const std::string& param) = 0;
    virtual int SaveSSXDObjects(IARU_FJM_SSXDItems* items, const std::string& param, IProgressView* progress) = 0;
    // Checks every summary, last first: a failing one leaves the list and
    // its reason joins messages. -1 only for a nil list or an exception.
    virtual int VerifyJMSummarys(IARU_FJM_JMSummarys* summarys, std::string& messages) = 0;
    // The summary's lines and their sum against the summary's amount.
    virtual int VerifyJMSummary(IARU_FJM_JMSummary* summary) = 0;
    // The filled import template read and checked into summarys (the
    // accepted ones, each a copy of the loaded summary with the imported
    // lines); on 0 the last error holds code 2 and the report file.
    virtual int ImportJMFromFile(const std::string& fileName, IPtr<IARU_FJM_JMSummarys>& summarys,
                                 IProgressView* progress) = 0;
    // The import template with the month's code sheet.
    virtual int ExportTemplate(const std::string& fileName, IProgressView* progress) = 0;
    // The relief report form of the three lists.
    virtual int ExportObjects(IARU_FJM_JMSummarys* reductions, IARU_FJM_JMSummarys* exemptions,
                              const std::string& fileName, IARU_FJM_SSXDItems* treaties) = 0;
    // Deletes the stored rows of the two unmatched lists and empties them.
    virtual int ClearZeroList() = 0;
    // The report form (export kind 1) or the list in the import layout.
    virtual int ExportObjects(IARU_FJM_JMSummarys* reductions, IARU_FJM_JMSummarys* exemptions,
                              IProgressView* progress, IExportInfo* info, IARU_FJM_SSXDItems* treaties) = 0;
    // The exempt-income lines author's remuneration needs: 30 % of the
    // income after expenses, for each person without a stored line of the
    // item whose share is above 0.
    virtual void GetNeedAutoCreateJMItemsForGCSD(const std::string& sdyf, IPtr<IARU_FJM_JMItems>& lines) = 0;
    // Stores those lines in one transaction; the lists are not touched.
    virtual int SaveAutoCreateJMItemsForGCSD(IARU_FJM_JMItems* lines, IProgressView* progress) = 0;
};

// The month's equity-transfer schedule: a header for every equity-transfer
// income row of a normal person, with its stored rows.
struct IFJM_GQZRFB_Manager : virtual IBusinessObject {
    KV_DECLARE_IID("{F8B20374-0CC2-450D-8B65-AC6D7A8DC306}");
    // Empties the schedule's lists held in memory (the switch of the
    // income month).
    virtual void ReSet() = 0;
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // The headers whose income row exists; the stored headers whose row is
    // gone. The manager's own lists.
    virtual IPtr<IFJM_GQZR_Items> GetGQZRItems() = 0;
    virtual IPtr<IFJM_GQZR_Items> GetNoNeedItems() = 0;
    // Loads the month when nothing is loaded; the schedule never blocks
    // the filing.
    virtual bool GetCanDeclare() = 0;
    // The declaration month of the agent, from the income rows and the
    // stored headers; unused is not read.
    virtual bool Init(const std::string& unused, IProgressView* progress) = 0;
    virtual IPtr<IFJM_GQZR_Item> NewGQZRItem() = 0;
    virtual IPtr<IFJM_GQZR_Items> NewGQZRItems() = 0;
    virtual IPtr<IFJM_GQZR_TRANSFEROR_Item> NewTransferorItem() = 0;
    virtual IPtr<IFJM_GQZR_TRANSFEREE_Item> NewTransfereeItem() = 0;
    virtual IPtr<IFJM_GQZR_MXItem> NewMXItem() = 0;
    // Replaces (or with isDelete removes) the header and its rows, all or
    // nothing: 0, or -1 with the reason.
    virtual int SaveObject(IGQZR_ItemData* header, bool isDelete) = 0;
    // Each header all or nothing: 0 all saved, 1 some, -1 none.
    virtual int SaveObjects(IFJM_GQZR_Items* headers, bool isDelete, IProgressView* progress) = 0;
    // One workbook per header to fill, written into the folder (made when
    // missing); the list and the third argument are not read. 0, or -1
    // with the reason.
    virtual int ExportObjects(IFJM_GQZR_Items* unused, const std::string& folder, const std::string& unusedToo,
                              IProgressView* progress) = 0;
};

// nil (logged under the accessor's name) while the module has none.
inline IPtr<IARU_FJM_JMXXManager> ARU_FJM_JMXXManager() {
    static IARU_FJM_JMXXManager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建减免信息管理接口失败！", "[ARU_FJM_JMXXManager]");
}

inline IPtr<IFJM_GQZRFB_Manager> FJM_GQZRFB_Manager() {
    static IFJM_GQZRFB_Manager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建非居民股权转让附表管理接口失败！", "[FJM_GQZRFB_Manager]");
}

}  // namespace kv
