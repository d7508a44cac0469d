// The equity-incentive report service {6A96D4B9-...}: new records, the
// state names, the agent's reports loaded by condition, stored and
// deleted (f_ARU_YHBA_GQJLQKBGBMgrImpl.cpp); filing, feedback and
// invalidation (f_ARU_YHBA_GQJLQKBGBDeclare.cpp); the report form
// workbook and the recipients' import (f_ARU_YHBA_GQJLQKBGBExcel.cpp).
#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "f_ARU_YHBA_GQJLQKBGBMgrIntf.h"
#include "f_DBIntf.h"

namespace kv {

// The agent's province as six digits: the region code of its tax office,
// else the first six characters of the platform's region text; filled
// with "0" on the right.
std::string GQJLQKBGBAgentProvince();
class TARU_YHBA_GQJLQKBGBManager : public TBusinessObject, public virtual IARU_YHBA_GQJLQKBGBManager {
    KV_BUSINESS_CLASS(TARU_YHBA_GQJLQKBGBManager, TBusinessObject)
    KV_SERVICE_CLASS(TARU_YHBA_GQJLQKBGBManager)
public:
    TARU_YHBA_GQJLQKBGBManager();
    KV_INTERFACES(TBusinessObject, IARU_YHBA_GQJLQKBGBManager)

    IPtr<IErrorInfo> GetLastError() override { return FLastError; }
    IPtr<IARU_YHBA_GQJLQKBGBSBInfos> NewSBInfos() override;
    IPtr<IARU_YHBA_GQJLQKBGBSBInfo> NewSBInfo() override;
    IPtr<IARU_YHBA_BJLDXJBQKItems> NewItems() override;
    IPtr<IARU_YHBA_BJLDXJBQKItem> NewItem() override;
    IPtr<IARU_YHBA_BJLDXJBQKQueryCondition> NewQueryCondition() override;
    std::string GetSBZTText(int32_t state) override;
    int32_t GetSBZTCode(const std::string& text) override;
    int Declare(IARU_YHBA_GQJLQKBGBSBInfo* head, IProgressView* progress) override;
    int Invalid(IARU_YHBA_GQJLQKBGBSBInfos* heads, IProgressView* progress) override;
    int Feedback(IARU_YHBA_GQJLQKBGBSBInfos* heads, IProgressView* progress) override;
    int LoadObjects(IPtr<IARU_YHBA_GQJLQKBGBSBInfos>& heads, IARU_YHBA_BJLDXJBQKQueryCondition* condition,
                    IProgressView* progress) override;
    int SaveObject(IARU_YHBA_GQJLQKBGBSBInfo* head) override;
    int DeleteObject(IARU_YHBA_GQJLQKBGBSBInfo* head) override;
    int DeleteObjects(IARU_YHBA_GQJLQKBGBSBInfos* heads, IProgressView* progress) override;
    int ImportObjectsFromFile(const std::string& fileName, IARU_YHBA_GQJLQKBGBSBInfo* head,
                              IProgressView* progress) override;
    int ExportObject(IARU_YHBA_GQJLQKBGBSBInfo* head, const std::string& fileName) override;
    std::string MakeWYSBH(IARU_YHBA_GQJLQKBGBSBInfo* head) override;

    // Rewrites the head row of one report; the rows stay as stored.
    int DoSaveGQJLQKBGBSBInfo(IARU_YHBA_GQJLQKBGBSBInfo& head);

private:
    int Failed(const char* method, const std::exception& e);
    // False after (1000002, the database text) and the statement logged
    // under the method.
    bool Execute(IDBCommand& command, const std::string& sql, const char* method);
    bool LoadRows(IARU_YHBA_GQJLQKBGBSBInfo& head, INsrItems& staff);
    int DeleteList(IARU_YHBA_GQJLQKBGBSBInfos& heads, IProgressView& progress);

    // Filing, in f_ARU_YHBA_GQJLQKBGBDeclare.cpp.
    int DoDeclare(IARU_YHBA_GQJLQKBGBSBInfo& head);
    bool GenerateDeclareReport(IARU_YHBA_GQJLQKBGBSBInfo& head, nlohmann::json& body);
    int DoFeedback(IARU_YHBA_GQJLQKBGBSBInfo& head);
    int DoInvalidSBInfos(IARU_YHBA_GQJLQKBGBSBInfos& heads);
    bool GenerateInvalidReport(IARU_YHBA_GQJLQKBGBSBInfos& heads, nlohmann::json& body);
    // Posts the request text under the business code; 0, else the network
    // manager's failure code. The answer text is left in answer.
    int Post(const char* code, const std::string& request, std::string& answer, std::string& failure);

    IPtr<IErrorInfo> FLastError;
};

}  // namespace kv
