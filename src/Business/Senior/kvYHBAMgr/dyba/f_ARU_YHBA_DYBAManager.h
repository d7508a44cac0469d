// The deferred-tax filing manager, the service the YHBA views drive: the
// heads of the four kinds (load, save), the kinds' item managers by BALB,
// filing with NO007 and the feedback with NO008, and the small objects the
// views need.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "f_ARU_YHBA_DYBAItemManager.h"
#include "f_ARU_YHBA_Envelope.h"
#include "f_ARU_YHBA_DYBAMgrIntf.h"
#include "f_ARU_YHBA_SaveProtocol.h"

namespace kv {

class TARU_YHBA_DYBAManager : public TBusinessObject, public virtual IARU_YHBA_DYBAManager {
    KV_BUSINESS_CLASS(TARU_YHBA_DYBAManager, TBusinessObject)
public:
    TARU_YHBA_DYBAManager();
    KV_INTERFACES(TBusinessObject, IARU_YHBA_DYBAManager)
    KV_SERVICE_CLASS(TARU_YHBA_DYBAManager)

    int LoadObjects(IPtr<IARU_YHBA_DYBADeclareItems>& heads, IARU_YHBA_DYBAQueryCondition* condition,
                    IProgressView* progress) override;
    int SaveObjects(IARU_YHBA_DYBADeclareItems* heads, const std::string& saveType, IProgressView* progress) override;
    int Declare(IARU_YHBA_DYBADeclareItems* heads, IProgressView* progress) override;
    int FeedBack(IARU_YHBA_DYBADeclareItems* heads, IProgressView* progress) override;
    IPtr<IErrorInfo> GetLastError() override { return FLastError; }
    IPtr<IARU_YHBA_DYBAItemManager> GetItemManager(const std::string& balb) override;
    IPtr<IARU_YHBA_DYBAQueryCondition> NewQueryCondition() override;
    IPtr<IARU_YHBA_DYBADeclareItems> NewDeclareItems() override;
    IPtr<IARU_YHBA_DYBAItems> NewItems() override;
    std::string NewWYSBH() override;
    IPtr<IPrintInfo> NewPrintInfo() override;
    IPtr<IExportInfo> NewExportInfo() override;
    IPtr<IARU_YHBA_DYBAImportRows> NewImportRows() override;

    // The where-text of a condition: its SDYF, WYID and filing number parts.
    static std::string WhereText(IARU_YHBA_DYBAQueryCondition& condition);
    // Saves one head by its kind: INSERT OR REPLACE of all its columns (the
    // person counts as the stored head has them), or for
    // "SAVETYPE=DELETE;" the head with its detail rows in one level.
    int SaveObject(IARU_YHBA_DYBADeclareItem* head, const std::string& saveType);

private:
    TARU_YHBA_DYBAItemManager* KindManager(const std::string& balb);
    bool DoLoadObjects(const TDYBAHeadKind& kind, IARU_YHBA_DYBADeclareItems& heads, const std::string& where);
    bool FillItemByDBQuery(IARU_YHBA_DYBADeclareItem& head, IDBQuery& query);
    // The person counts of the stored head, when it is stored.
    void TakeStoredCounts(IARU_YHBA_DYBADeclareItem& head);
    int DeleteHead(const TDYBAHeadKind& kind, IARU_YHBA_DYBADeclareItem& head, const char* method);

    // Filing.
    int DoDeclare(IARU_YHBA_DYBADeclareItem& head);
    bool LockSBB(IARU_YHBA_DYBADeclareItem& head, int code);
    void CancelSBFKBZ(IARU_YHBA_DYBADeclareItem& head);
    int GenerateDeclareReport(IARU_YHBA_DYBADeclareItem& head, nlohmann::json& envelope);
    int CheckNsrZT(IARU_YHBA_DYBADeclareItem& head, IARU_YHBA_DYBAItems* rows);
    int DoGenerateDeclareFileJSon(IARU_YHBA_DYBADeclareItem& head, IARU_YHBA_DYBAItems* rows,
                                  nlohmann::json& envelope);
    TYHBASending SendNetDeclareRequestJson(const nlohmann::json& envelope);

    // Feedback.
    int DoFeedBack(IARU_YHBA_DYBADeclareItems& heads, IProgressView& progress);
    std::string FeedBackOne(IARU_YHBA_DYBADeclareItem& head);
    std::string SaveMarks(IARU_YHBA_DYBADeclareItem& head);

    int Failed(const char* method, const std::exception& e);

    IPtr<IErrorInfo> FLastError;
    std::vector<std::pair<std::string, IPtr<TARU_YHBA_DYBAItemManager>>> FItemManagers;
    std::string FDeclareMessage;
};

}  // namespace kv
