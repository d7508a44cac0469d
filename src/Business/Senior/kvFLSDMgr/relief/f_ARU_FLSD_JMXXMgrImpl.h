// The manager of the relief schedule: the month's summaries built from the
// income rows' JMSE and MSSD with the stored lines of ARU_FLSD_JMMXB
// attached, the filtered lists of the relief view, the checks of a summary's
// lines, their saving and the filing condition. Loading lives here, saving
// in _Save, the checks in _Verify, the import of a filled template in
// _Import, the workbooks written in _Export.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "f_ARU_FLSD_JMXXIntf.h"
#include "f_ARU_FLSD_JMXXItemImpl.h"
#include "f_BusinessIntf.h"
#include "f_DBIntf.h"
#include "f_ExcelServiceIntf.h"

namespace kv {

class TARU_FLSD_JMXXManager : public TBusinessObject, public virtual IARU_FLSD_JMXXManager {
    KV_BUSINESS_CLASS(TARU_FLSD_JMXXManager, TBusinessObject)
public:
    TARU_FLSD_JMXXManager();
    KV_INTERFACES(TBusinessObject, IARU_FLSD_JMXXManager)
    KV_SERVICE_CLASS(TARU_FLSD_JMXXManager)

    IPtr<IErrorInfo> GetLastError() override { return FError; }
    IPtr<IARU_FLSD_JMSummarys> GetJMSummarys() override { return FJM; }
    IPtr<IARU_FLSD_JMSummarys> GetMSSummarys() override { return FMS; }
    IPtr<IARU_FLSD_JMSummarys> GetInvalidSummarys() override { return FInvalid; }
    bool GetCanDeclare() override;
    int Init(const std::string& sdyf, const std::string& mode) override;
    IPtr<IARU_FLSD_JMItem> NewJMItem() override;
    IPtr<IARU_FLSD_JMItems> NewJMItems() override;
    IPtr<IARU_FLSD_JMSummary> NewJMSummary() override;
    IPtr<IARU_FLSD_JMSummarys> NewJMSummarys() override;
    IPtr<IARU_FLSD_JMQueryCondition> NewQueryCondition() override;
    int LoadObjects(IARU_FLSD_JMQueryCondition* condition, IARU_FLSD_JMSummarys* list,
                    IProgressView* progress) override;
    int SaveObject(IARU_FLSD_JMSummary* summary, const std::string& params) override;
    int SaveObjects(IARU_FLSD_JMSummarys* list, const std::string& params, IProgressView* progress) override;
    int VerifyJMSummarys(IARU_FLSD_JMSummarys* list, std::string& messages) override;
    int VerifyJMSummary(IARU_FLSD_JMSummary* summary) override;
    int ImportJMFromFile(const std::string& fileName, IPtr<IARU_FLSD_JMSummarys>& summaries,
                         IProgressView* progress) override;
    int ExportTemplate(const std::string& fileName, IProgressView* progress) override;
    int ExportObjects(IARU_FLSD_JMSummarys* reductions, IARU_FLSD_JMSummarys* exemptions,
                      const std::string& fileName) override;
    std::string GetUnfinishedText() override;
    int ExportObjects(IARU_FLSD_JMSummarys* reductions, IARU_FLSD_JMSummarys* exemptions, IProgressView* progress,
                      IExportInfo* info) override;

    // The import template of the relief lines, below the help folder.
    const std::string& GetTemplatePath() const { return FTemplatePath; }

    // The steps of Init, each reporting its failure in the last error.
    // The summaries are indexed by their keys as they are made, and each
    // stored line's summary is found as the line is read.
    struct TLineOwners;
    bool GetJMSummarysFromDB(IARU_FLSD_JMSummarys* reductions, IARU_FLSD_JMSummarys* exemptions,
                             const std::string& sdyf, TLineOwners& owners);
    IPtr<IARU_FLSD_JMItems> GetJMSXMXItemsFromDB(const std::string& sdyf, TLineOwners& owners);
    bool DealWithJMSXMXItems(IARU_FLSD_JMItems* lines, TLineOwners& owners);
    // The line checks of VerifyJMSummary: the disabled-person record, the
    // columns the editor's layout asks for, repeated reduction items and the
    // agreement with the income summary.
    int CheckSummaryLines(IARU_FLSD_JMSummary* summary);
    // The steps of ImportJMFromFile: the rows of the sheet checked into
    // lines (read counts the rows that are not empty), and the lines grouped
    // and checked into summaries (passed counts their lines); the entries of
    // the report are appended.
    int GetJMItemsFromExcel(IExcelCells& cells, IARU_FLSD_JMItems& lines, IProgressView& progress,
                            std::string& entries, int& read);
    int DoJMSummaryVerifyFromExcel(IARU_FLSD_JMSummarys& summaries, IARU_FLSD_JMItems& lines, int& passed,
                                   std::string& entries);
    // The steps of the exports: the list in the import layout, the code
    // list written into the second sheet of a workbook file and the income
    // items of the code list (code, name).
    int ExportObjectsWithList(IARU_FLSD_JMSummarys* reductions, IARU_FLSD_JMSummarys* exemptions,
                              IProgressView& progress, IExportInfo& info);
    int WriteTemplateToFile(const std::string& fileName, IProgressView* progress);
    static void FillIncomeItemList(std::vector<std::pair<std::string, std::string>>& items);

private:
    // The reduction list for JMFS 0, the exemption list for any other.
    IPtr<TARU_FLSD_JMSummarys> ListOfMethod(int32_t jmfs) { return jmfs == 0 ? FJM : FMS; }
    // The lines of one summary replaced (or only removed) in one savepoint.
    int WriteSummary(IARU_FLSD_JMSummary& summary, bool deleteOnly);
    int CheckQuota(IARU_FLSD_JMSummary& summary);
    // Logs the exception and records it as code 1000001 after
    // "[TARU_FLSD_JMXXManager.method]"; -1.
    int Failed(const char* method, const std::exception& e);
    // The statement's failure as code 1000002 with the database's reason.
    bool Execute(IDBCommand& command, const std::string& sql, const char* method);
    bool Open(const std::string& sql, const char* method, const char* message, IPtr<IDBQuery>& query);

    bool FLoaded = false;
    int32_t FLoadedAgent = 0;
    std::string FLoadedMonth;
    IPtr<IErrorInfo> FError;
    IPtr<TARU_FLSD_JMSummarys> FJM, FMS;
    IPtr<IARU_FLSD_JMSummarys> FInvalid;
    std::string FTemplatePath;
};

// Whether the staff record carries the disabled, lonely-elderly or
// martyrs'-family flag (SFCJ, SFGL, SFLS); false without one.
bool HasDisabledRecord(INsrItem* person);

}  // namespace kv
