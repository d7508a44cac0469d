// The manager of the tax-reduction schedule: the month's summaries built
// from the income rows' JMSE and MSSD with the stored lines of
// ARU_YKYJ_JMMXB attached, their saving, checks and filing gate, and their
// exchange with Excel workbooks (the _Import and _Export units).
#pragma once

#include <string>

#include "f_ARU_YKYJ_JMXXIntf.h"
#include "f_BusinessIntf.h"
#include "f_DBIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_UIIntf.h"

namespace kv {

class TScheduleStatements;

class TARU_YKYJ_JMXXManager : public TBusinessObject, public virtual IARU_YKYJ_JMXXManager {
    KV_BUSINESS_CLASS(TARU_YKYJ_JMXXManager, TBusinessObject)
public:
    TARU_YKYJ_JMXXManager();
    KV_INTERFACES(TBusinessObject, IARU_YKYJ_JMXXManager)
    KV_SERVICE_CLASS(TARU_YKYJ_JMXXManager)

    IPtr<IErrorInfo> GetLastError() override { return FError; }
    IPtr<IARU_YKYJ_JMSummarys> GetJSSummarys() override { return FJS; }
    IPtr<IARU_YKYJ_JMSummarys> GetMSSummarys() override { return FMS; }
    IPtr<IARU_YKYJ_JMSummarys> GetZeroList() override { return FZero; }
    bool GetCanDeclare() override;
    int Init(const std::string& sdyf) override;
    IPtr<IARU_YKYJ_JMItem> NewJMItem() override;
    IPtr<IARU_YKYJ_JMItems> NewJMItems() override;
    IPtr<IARU_YKYJ_JMSummary> NewJMSummary() override;
    IPtr<IARU_YKYJ_JMSummarys> NewJMSummarys() override;
    IPtr<IARU_YKYJ_JMQueryCondition> NewQueryCondition() override;
    int LoadObjects(IARU_YKYJ_JMQueryCondition* condition, IARU_YKYJ_JMSummarys* list, IInterface* reserved) override;
    int SaveObject(IARU_YKYJ_JMSummary* summary, IInterface* reserved) override;
    int SaveObjects(IARU_YKYJ_JMSummarys* list, const std::string& params, IProgressView* progress) override;
    int VerifyJMSummarys(IARU_YKYJ_JMSummarys* list, std::string& messages) override;
    int VerifyJMSummary(IARU_YKYJ_JMSummary* summary) override;
    int ImportJMFromFile(const std::string& fileName, IPtr<IARU_YKYJ_JMSummarys>& summaries,
                         IProgressView* progress) override;
    int ExportTemplate(const std::string& fileName, IProgressView* progress) override;
    int ExportObjects(IARU_YKYJ_JMSummarys* reductions, IARU_YKYJ_JMSummarys* exemptions,
                      const std::string& fileName) override;
    int ClearZeroList() override;
    int ExportObjects(IARU_YKYJ_JMSummarys* reductions, IARU_YKYJ_JMSummarys* exemptions, IProgressView* progress,
                      IExportInfo* info) override;
    void GetNeedAutoCreateJMItemsForGCSD(const std::string& sdyf, IPtr<IARU_YKYJ_JMItems>& lines) override;
    int SaveAutoCreateJMItemsForGCSD(IARU_YKYJ_JMItems* lines, IProgressView* progress) override;

private:
    bool GetJMSummarysFromDB(const std::string& sdyf);
    IPtr<IARU_YKYJ_JMItems> GetJMSXMXItemsFromDB(const std::string& sdyf);
    bool DealWithJMSXMXItems(IARU_YKYJ_JMItems* lines);
    int DoSaveObject(IARU_YKYJ_JMSummary* summary);
    // The person's stored lines of the month replaced by the summary's.
    int WriteLines(IARU_YKYJ_JMSummary* summary, TScheduleStatements& statements);
    // The manager's list of the summary's mode takes the saved summary over.
    void MergeSaved(IARU_YKYJ_JMSummary* summary);
    void MergeSavedList(IARU_YKYJ_JMSummarys& saved, int n);
    int CheckCJLSGLJMSE(IARU_YKYJ_JMSummary* summary);
    // The reduction list for mode 0, the exempt list for any other.
    IPtr<IARU_YKYJ_JMSummarys> ListOfMode(int32_t jmfs) { return jmfs == kJMFS_Reduction ? FJS : FMS; }
    // Init for the month of the declaration manager while both lists are empty.
    void InitWhenEmpty();

    int GetJMItemsFromExcel(IExcelCells& cells, IARU_YKYJ_JMItems& lines, IProgressView& progress,
                            std::string& errors, int& readCount);
    int DoJMSummaryVerifyFromExcel(IARU_YKYJ_JMSummarys& summaries, IARU_YKYJ_JMItems& lines, int& goodCount,
                                   std::string& errors);
    int WriteTemplateToFile(const std::string& fileName);
    int ExportObjectsWithList(IARU_YKYJ_JMSummarys* reductions, IARU_YKYJ_JMSummarys* exemptions,
                              IExportInfo& info);
    std::string TemplateFile();

    // Runs the statement on the main connection; false, with the message as
    // code 1 and the statement logged under the method (after the log text,
    // the message when none), when it fails.
    bool Run(const std::string& sql, const char* method, const char* message, const char* logText = nullptr);
    bool Open(const std::string& sql, const char* method, const char* message, IPtr<IDBQuery>& query,
              const char* logText = nullptr);
    // Logs the exception and records it as code 1000001 after
    // "[TARU_YKYJ_JMXXManager.method]"; -1.
    int Failed(const char* method, const std::exception& e);

    IPtr<IErrorInfo> FError;
    IPtr<IARU_YKYJ_JMSummarys> FJS, FMS, FZero;
};

// The month of the YKYJ declaration manager (the business calendar's
// without one).
std::string YKYJDeclareSDYF();
// A line of the disabled, lonely-elderly and martyrs'-family reduction on a
// person without that record.
bool LacksDisabledRecord(IARU_YKYJ_JMSummary& summary);
// The name of the person's identity-document type; empty without a person.
std::string DocumentTypeName(INsrItem* person);

// Ends a started progress view on every way out.
struct TProgressFinish {
    IProgressView& View;
    ~TProgressFinish() { View.Finish(); }
};

// The staff record's NSRID, or the record's own when none is attached.
template <class Record>
std::string NsridOf(Record& record) {
    IPtr<INsrItem> person = record.GetNsrItem();
    return person ? person->GetNSRID() : record.GetNSRID();
}

}  // namespace kv
