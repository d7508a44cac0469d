// The tax-reduction schedule of the withholding-prepayment return (个人所得税
// 减免事项报告表): the line (one reduction matter and nature with its
// amount), the summary of one person, income item and mode with the lines
// that explain the amount of the income rows, their lists, the condition
// that filters summaries, and the manager that keeps the month's schedule.
#pragma once

#include <cstdint>
#include <string>

#include "f_CommonIntf.h"
#include "f_ReliefIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

namespace kv {

// The mode of a line or summary (JMFS): which amount of the income rows it
// explains.
inline constexpr int32_t kJMFS_Reduction = 0;  // 减免税额, the rows' JMSE
inline constexpr int32_t kJMFS_Exempt = 1;     // 免税收入, the rows' MSSD

// Fill states of a summary against the income rows; a list also gives 4.
inline constexpr int kFillNone = 1;      // 未填写: no line
inline constexpr int kFillComplete = 2;  // 已填写: the lines add up to the amount
inline constexpr int kFillPartial = 3;   // 待完善: lines that do not add up
inline constexpr int kFillEmptyList = 4;

// One schedule line; its published properties are the columns of
// ARU_YKYJ_JMMXB and Tag (lines read from Excel carry "RowId").
struct IARU_YKYJ_JMItem : IReliefLineColumns<IARU_YKYJ_JMItem> {
    KV_DECLARE_IID("{F4BD2BD7-13EF-4F9D-904D-AEB0C11691F1}");
    virtual IPtr<INsrItem> GetNsrItem() = 0;
    virtual void SetNsrItem(INsrItem* person) = 0;
};

struct IARU_YKYJ_JMItems : IReliefLineList<IARU_YKYJ_JMItems, IARU_YKYJ_JMItem> {
    KV_DECLARE_IID("{15211A48-DED3-455B-A087-2ADFB193851C}");
    // Copies of the source's lines replace the list's (none for nil).
    virtual void AssignFrom(IARU_YKYJ_JMItems* source) = 0;
};

// The schedule of one person, income item and mode. Copying it copies its
// lines; the staff record is shared. JMJE is 0 for a summary made from
// lines alone.
struct IARU_YKYJ_JMSummary : IReliefSummaryColumns<IARU_YKYJ_JMSummary, IARU_YKYJ_JMItems> {
    KV_DECLARE_IID("{BE8EB974-41DF-4118-A767-A32ACD676A0C}");
    virtual IPtr<INsrItem> GetNsrItem() = 0;
    // The lines' amounts added up.
    virtual Currency GetDetailTotal() = 0;
    virtual int GetFillState() = 0;
    virtual void SetNsrItem(INsrItem* person) = 0;
};

struct IARU_YKYJ_JMSummarys : IReliefSummaryList<IARU_YKYJ_JMSummarys, IARU_YKYJ_JMSummary> {
    KV_DECLARE_IID("{34111554-F9EE-4AA4-825C-D28E5BF35703}");
    // kFillEmptyList for no summary, kFillNone or kFillComplete when every
    // summary is so, kFillPartial otherwise.
    virtual int GetFillState() = 0;
    // The lines of every summary added up.
    virtual Currency GetDetailTotal() = 0;
};

// The manager filters by JMFS (0 the reductions, any other the exempt
// incomes) and TXZT (0 all, else that fill state); the other criteria are
// carried for the callers.
struct IARU_YKYJ_JMQueryCondition : IReliefConditionColumns<IARU_YKYJ_JMQueryCondition> {
    KV_DECLARE_IID("{EE801B94-9F00-424A-AD1A-547864AD4CD1}");
};

// The month's schedule. Results: 0 success, -1 failure with the reason in
// GetLastError (code 1 a message, 2 the name of a report file the caller
// shows and deletes, 1000001 an exception), unless said otherwise.
struct IARU_YKYJ_JMXXManager : virtual IBusinessObject {
    KV_DECLARE_IID("{8DF24AAF-AB2F-4496-885D-351DB3C30E56}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // The lists themselves, valid for the month of the last Init.
    virtual IPtr<IARU_YKYJ_JMSummarys> GetJSSummarys() = 0;
    virtual IPtr<IARU_YKYJ_JMSummarys> GetMSSummarys() = 0;
    // Stored lines that no income row backs any more.
    virtual IPtr<IARU_YKYJ_JMSummarys> GetZeroList() = 0;
    // True when the schedule agrees with the income rows; otherwise the
    // reason (a report file for several).
    virtual bool GetCanDeclare() = 0;
    // Rebuilds the summaries of the month from the income rows and the
    // stored lines.
    virtual int Init(const std::string& sdyf) = 0;
    virtual IPtr<IARU_YKYJ_JMItem> NewJMItem() = 0;
    virtual IPtr<IARU_YKYJ_JMItems> NewJMItems() = 0;
    virtual IPtr<IARU_YKYJ_JMSummary> NewJMSummary() = 0;
    virtual IPtr<IARU_YKYJ_JMSummarys> NewJMSummarys() = 0;
    virtual IPtr<IARU_YKYJ_JMQueryCondition> NewQueryCondition() = 0;
    // The manager's own summaries of the condition's mode and fill state.
    virtual int LoadObjects(IARU_YKYJ_JMQueryCondition* condition, IARU_YKYJ_JMSummarys* list,
                            IInterface* reserved = nullptr) = 0;
    // Replaces the summary's stored lines; the manager's list follows.
    virtual int SaveObject(IARU_YKYJ_JMSummary* summary, IInterface* reserved = nullptr) = 0;
    // All or none; on success the error may still carry a notice (code 1).
    virtual int SaveObjects(IARU_YKYJ_JMSummarys* list, const std::string& params, IProgressView* progress) = 0;
    // Removes the summaries that fail from the list; their messages, last
    // summary first, one a line.
    virtual int VerifyJMSummarys(IARU_YKYJ_JMSummarys* list, std::string& messages) = 0;
    virtual int VerifyJMSummary(IARU_YKYJ_JMSummary* summary) = 0;
    // Reads the lines of a filled import template into summaries ready to
    // save (a list is made when nil); 0 with the report as code 2 even when
    // rows were refused.
    virtual int ImportJMFromFile(const std::string& fileName, IPtr<IARU_YKYJ_JMSummarys>& summaries,
                                 IProgressView* progress) = 0;
    // The import template with the reference sheet of the month.
    virtual int ExportTemplate(const std::string& fileName, IProgressView* progress) = 0;
    // The printable report form.
    virtual int ExportObjects(IARU_YKYJ_JMSummarys* reductions, IARU_YKYJ_JMSummarys* exemptions,
                              const std::string& fileName) = 0;
    virtual int ClearZeroList() = 0;
    // The export kind of the information picks the form (1) or the list in
    // the import layout (any other).
    virtual int ExportObjects(IARU_YKYJ_JMSummarys* reductions, IARU_YKYJ_JMSummarys* exemptions,
                              IProgressView* progress, IExportInfo* info) = 0;
    // The exempt-income lines author's remuneration needs and has not got.
    virtual void GetNeedAutoCreateJMItemsForGCSD(const std::string& sdyf, IPtr<IARU_YKYJ_JMItems>& lines) = 0;
    virtual int SaveAutoCreateJMItemsForGCSD(IARU_YKYJ_JMItems* lines, IProgressView* progress) = 0;
};

}  // namespace kv
