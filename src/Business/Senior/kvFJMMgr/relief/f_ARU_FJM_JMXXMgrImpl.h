// The manager of the relief and treaty schedules of one income month: the
// summaries of the income rows' JMSE and MSSD with the stored lines of
// ARU_FJM_JMMXB attached, the treaty records of the income rows' XDJM with
// the stored details of ARU_FJM_SSXDSXB, the stored rows without income
// rows, the filtered lists of the views and the saves. Loading lives here,
// saving in _Save.
#pragma once

#include <string>

#include "f_ARU_FJM_JMXXItemImpl.h"
#include "f_ARU_FJM_ScheduleIntf.h"
#include "f_BusinessIntf.h"
#include "f_DBIntf.h"
#include "f_ExcelServiceIntf.h"

namespace kv {

class TARU_FJM_JMXXManager : public TBusinessObject, public virtual IARU_FJM_JMXXManager {
    KV_BUSINESS_CLASS(TARU_FJM_JMXXManager, TBusinessObject)
public:
    TARU_FJM_JMXXManager();
    KV_INTERFACES(TBusinessObject, IARU_FJM_JMXXManager)
    KV_SERVICE_CLASS(TARU_FJM_JMXXManager)

    IPtr<IErrorInfo> GetLastError() override { return FError; }
    IPtr<IARU_FJM_JMSummarys> GetJSSummarys() override { return FJS; }
    IPtr<IARU_FJM_JMSummarys> GetMSSummarys() override { return FMS; }
    IPtr<IARU_FJM_SSXDItems> GetSSXDItems() override { return FSSXD; }
    IPtr<IARU_FJM_JMSummarys> GetZeroJMSummarys() override { return FZeroJM; }
    IPtr<IARU_FJM_SSXDItems> GetZeroSSXDItems() override { return FZeroSSXD; }
    int Init(const std::string& sdyf, const std::string& param) override;
    IPtr<IARU_FJM_JMItem> NewJMItem() override;
    IPtr<IARU_FJM_JMItems> NewJMItems() override;
    IPtr<IARU_FJM_JMSummary> NewJMSummary() override;
    IPtr<IARU_FJM_JMSummarys> NewJMSummarys() override;
    IPtr<IARU_FJM_SSXDItem> NewSSXDItem() override;
    IPtr<IARU_FJM_SSXDItems> NewSSXDItems() override;
    IPtr<IARU_FJM_JMQueryCondition> NewQueryCondition() override;
    int LoadObjects(IARU_FJM_JMQueryCondition* condition, IARU_FJM_JMSummarys* summarys,
                    IProgressView* progress) override;
    int LoadSSXDObjects(IARU_FJM_JMQueryCondition* condition, IARU_FJM_SSXDItems* items,
                        IProgressView* progress) override;
    int SaveObject(IARU_FJM_JMSummary* summary, const std::string& param) override;
    int SaveObjects(IARU_FJM_JMSummarys* summarys, const std::string& param, IProgressView* progress) override;
    int SaveSSXDObject(IARU_FJM_SSXDItem* item, const std::string& param) override;
    int SaveSSXDObjects(IARU_FJM_SSXDItems* items, const std::string& param, IProgressView* progress) override;
    int ClearZeroList() override;
    bool GetCanDeclare() override;
    int ImportJMFromFile(const std::string& fileName, IPtr<IARU_FJM_JMSummarys>& summarys,
                         IProgressView* progress) override;
    int ExportTemplate(const std::string& fileName, IProgressView* progress) override;
    int ExportObjects(IARU_FJM_JMSummarys* reductions, IARU_FJM_JMSummarys* exemptions, const std::string& fileName,
                      IARU_FJM_SSXDItems* treaties) override;
    int ExportObjects(IARU_FJM_JMSummarys* reductions, IARU_FJM_JMSummarys* exemptions, IProgressView* progress,
                      IExportInfo* info, IARU_FJM_SSXDItems* treaties) override;
    int VerifyJMSummarys(IARU_FJM_JMSummarys* summarys, std::string& messages) override;
    int VerifyJMSummary(IARU_FJM_JMSummary* summary) override;
    void GetNeedAutoCreateJMItemsForGCSD(const std::string& sdyf, IPtr<IARU_FJM_JMItems>& lines) override;
    int SaveAutoCreateJMItemsForGCSD(IARU_FJM_JMItems* lines, IProgressView* progress) override;

    // The import template of the relief lines, below the help folder.
    const std::string& GetTemplatePath() const { return FTemplatePath; }

private:
    // The steps of Init, each reporting its failure in the last error.
    // The summaries the stored lines of a method are attached to: every
    // summary of the month by its key, indexed as it is made.
    struct TLineOwners;
    bool InitJMSX(const std::string& sdyf, int32_t jmfs, TLineOwners& owners);
    bool InitSSXD(const std::string& sdyf);
    bool GetSummarysFromDB(const std::string& sdyf, int32_t jmfs, TLineOwners& owners);
    bool GetJMSXMXItemsFromDB(const std::string& sdyf, int32_t jmfs, IARU_FJM_JMItems& lines, TLineOwners& owners);
    void DealWithJMSXMXItems(IARU_FJM_JMItems& lines, TLineOwners& owners);
    bool GetSSXDListFromDB(const std::string& sdyf);
    bool GetSSXDMXItemsFromDB(const std::string& sdyf, IARU_FJM_SSXDItems& stored);
    void DealWithSSXDMXItems(IARU_FJM_SSXDItems& stored);
    // Init with the declaration's month while the needed lists are empty.
    bool EnsureLoaded(bool needed);

    // The limit of the reduction for the disabled, lonely elderly and
    // martyrs' families over the summary's lines.
    int CheckCJLSGLJMSE(IARU_FJM_JMSummary* summary);

    // The Excel side, in _Excel.
    int WriteTemplateToFile(const std::string& fileName);
    int GetJMItemsFromExcel(IExcelCells& cells, IARU_FJM_JMItems& lines, IProgressView& progress,
                            std::string& errors, int& read);
    int DoJMSummaryVerifyFromExcel(IARU_FJM_JMSummarys& summarys, IARU_FJM_JMItems& lines, int& passed,
                                   std::string& errors);
    int ExportObjectsWithList(IARU_FJM_JMSummarys* reductions, IARU_FJM_JMSummarys* exemptions,
                              const std::string& fileName);

    int DoSaveObject(IARU_FJM_JMSummary* summary);
    int DoSaveSSXDObject(IARU_FJM_SSXDItem* item);
    // The saved summary (record) replaces its entry in the lists, or joins.
    void KeepSaved(IARU_FJM_JMSummary& summary);
    void KeepSaved(IARU_FJM_SSXDItem& item);
    // Runs a change; on failure code 1 with the message and the statement logged.
    bool Execute(IDBCommand& command, const std::string& sql, const char* tag, const char* message);
    bool Open(const std::string& sql, const char* method, const char* message, IPtr<IDBQuery>& query);
    // Logs the exception and records it as code 1000001; -1.
    int Failed(const char* method, const std::exception& e);
    IPtr<TARU_FJM_JMSummarys> ListOfMethod(int32_t jmfs) { return jmfs != 0 ? FMS : FJS; }

    bool FLoaded = false;
    int32_t FLoadedKJYWRID = 0;
    std::string FLoadedSDYF;
    IPtr<IErrorInfo> FError;
    IPtr<TARU_FJM_JMSummarys> FJS, FMS;
    IPtr<IARU_FJM_JMSummarys> FZeroJM;
    IPtr<IARU_FJM_SSXDItems> FSSXD, FZeroSSXD;
    std::string FTemplatePath;
};

}  // namespace kv
