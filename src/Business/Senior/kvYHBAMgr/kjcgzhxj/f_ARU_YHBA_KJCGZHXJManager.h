// The cash-reward filing service: makes the records, converts the codes of
// its three tables, keeps the filings of the current agent and income
// month in the local database, checks, files and exports them.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_YHBA_KJCGZHXJBAMgrIntf.h"
#include "f_ARU_YHBA_HeadTables.h"
#include "f_ARU_YHBA_StatusFiling.h"
#include "f_BusinessIntf.h"
#include "f_DBIntf.h"
#include "f_ExcelServiceIntf.h"

namespace kv {

class TARU_YHBA_KJCGZHXJJLBAManager : public TBusinessObject, public virtual IARU_YHBA_KJCGZHXJJLBAManager {
    KV_BUSINESS_CLASS(TARU_YHBA_KJCGZHXJJLBAManager, TBusinessObject)
public:
    TARU_YHBA_KJCGZHXJJLBAManager();
    KV_INTERFACES(TBusinessObject, IARU_YHBA_KJCGZHXJJLBAManager)
    KV_SERVICE_CLASS(TARU_YHBA_KJCGZHXJJLBAManager)

    IPtr<IErrorInfo> GetLastError() override { return FLastError; }
    const std::vector<std::string>& GetKJCGLXList() override { return FKJCGLXNames; }
    const std::vector<std::string>& GetKJYWRLXList() override { return FKJYWRLXNames; }
    const std::vector<std::string>& GetZHFSList() override { return FZHFSNames; }
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> NewSBInfo() override;
    IPtr<IARU_YHBA_KJCGZHXJJLBASBInfos> NewSBInfos() override;
    IPtr<IARU_YHBA_KJCGZHXJJLBAItem> NewItem() override;
    IPtr<IARU_YHBA_KJCGZHXJJLBAItems> NewItems() override;
    void GetSBZTText(int32_t code, std::string& text) override;
    int32_t GetSBZTCode(const std::string& text) override;
    void GetZHFSName(const std::string& code, std::string& name) override;
    void GetZHFSCode(const std::string& name, std::string& code) override;
    void GetKJCGLXName(const std::string& code, std::string& name) override;
    void GetKJCGLXCode(const std::string& name, std::string& code) override;
    void GetKJYWRLXName(const std::string& code, std::string& name) override;
    void GetKJYWRLXCode(const std::string& name, std::string& code) override;
    int Declare(IARU_YHBA_KJCGZHXJJLBASBInfos* heads, IProgressView* progress) override;
    int Feedback(IARU_YHBA_KJCGZHXJJLBASBInfos* heads, IProgressView* progress) override;
    int VerifyObject(IARU_YHBA_KJCGZHXJJLBASBInfo* head) override;
    int LoadObjects(IPtr<IARU_YHBA_KJCGZHXJJLBASBInfos>& heads, IProgressView* progress) override;
    int SaveObject(IARU_YHBA_KJCGZHXJJLBASBInfo* head, const std::string& params) override;
    int SaveObjects(IARU_YHBA_KJCGZHXJJLBASBInfos* heads) override;
    int ExportObject(IARU_YHBA_KJCGZHXJJLBASBInfo* head, const std::string& fileName) override;
    void MakeWYSBH(IARU_YHBA_KJCGZHXJJLBASBInfo* head, std::string& wysbh) override;

    // Deletes the stored filing and gives the head and its rows a new
    // WYSBH; the head is not stored again. -1 leaves everything as it was.
    int ChangeWYSBH(IARU_YHBA_KJCGZHXJJLBASBInfo& head);
    // The body of the filing request, as JSON text.
    std::string FilingBody(IARU_YHBA_KJCGZHXJJLBASBInfo& head);

private:
    int Failed(const char* method, const std::exception& e);
    TYHBAHeadTables Tables();
    bool LoadRows(IARU_YHBA_KJCGZHXJJLBASBInfo& head, INsrItems& staff);
    bool StoreHead(IARU_YHBA_KJCGZHXJJLBASBInfo& head, IDBCommand& command);
    int StoreRenumbered(IARU_YHBA_KJCGZHXJJLBASBInfo& head);
    TYHBAStatusKind FilingKind();
    // The export, in f_ARU_YHBA_KJCGZHXJExcel.cpp.
    void WriteHead(IExcelCells& sheet, IARU_YHBA_KJCGZHXJJLBASBInfo& head);
    void WriteRows(IExcelCells& sheet, IARU_YHBA_KJCGZHXJJLBAItems& rows);

    IPtr<IErrorInfo> FLastError;
    std::vector<std::string> FKJCGLXNames, FKJYWRLXNames, FZHFSNames;
};

}  // namespace kv
