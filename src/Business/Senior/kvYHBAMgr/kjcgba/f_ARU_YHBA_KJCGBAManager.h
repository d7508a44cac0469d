// The technology-achievement award filing service: makes the records,
// keeps the filings of the current agent and income month in the local
// database, checks, files and exchanges them with workbooks.
#pragma once

#include <string>

#include "f_ARU_YHBA_KJCGBAMgrIntf.h"
#include "f_ARU_YHBA_HeadTables.h"
#include "f_ARU_YHBA_StatusFiling.h"
#include "f_BusinessIntf.h"
#include "f_DBIntf.h"
#include "f_ExcelServiceIntf.h"

namespace kv {

class TARU_YHBA_KJCGBAManager : public TBusinessObject, public virtual IARU_YHBA_KJCGBAManager {
    KV_BUSINESS_CLASS(TARU_YHBA_KJCGBAManager, TBusinessObject)
public:
    TARU_YHBA_KJCGBAManager();
    KV_INTERFACES(TBusinessObject, IARU_YHBA_KJCGBAManager)
    KV_SERVICE_CLASS(TARU_YHBA_KJCGBAManager)

    IPtr<IErrorInfo> GetLastError() override { return FLastError; }
    IPtr<IARU_YHBA_KJCGBASBInfos> NewSBInfos() override;
    IPtr<IARU_YHBA_KJCGBASBInfo> NewSBInfo() override;
    IPtr<IARU_YHBA_KJCGBAJBQKItems> NewJBQKItems() override;
    IPtr<IARU_YHBA_KJCGBAJBQKItem> NewJBQKItem() override;
    IPtr<IARU_YHBA_KJCGBAHJRYItems> NewHJRYItems() override;
    IPtr<IARU_YHBA_KJCGBAHJRYItem> NewHJRYItem() override;
    void GetSBZTText(int32_t code, std::string& text) override;
    int32_t GetSBZTCode(const std::string& text) override;
    int Declare(IARU_YHBA_KJCGBASBInfos* heads, IProgressView* progress) override;
    int Feedback(IARU_YHBA_KJCGBASBInfos* heads, IProgressView* progress) override;
    int VerifyObject(IARU_YHBA_KJCGBASBInfo* head) override;
    void Reserved1() override {}
    int LoadObjects(IPtr<IARU_YHBA_KJCGBASBInfos>& heads, IProgressView* progress) override;
    int SaveObject(IARU_YHBA_KJCGBASBInfo* head, const std::string& params) override;
    int SaveObjects(IARU_YHBA_KJCGBASBInfos* heads, const std::string& params, IProgressView* progress) override;
    void Reserved2() override {}
    int ExportObject(IARU_YHBA_KJCGBASBInfo* head, const std::string& fileName) override;
    int PrintObject(IARU_YHBA_KJCGBASBInfo*) override { return 0; }
    void MakeWYSBH(IARU_YHBA_KJCGBASBInfo* head, std::string& wysbh) override;
    int ImportObjects(const std::string& folder, IPtr<IARU_YHBA_KJCGBASBInfos>& heads,
                      IProgressView* progress) override;

    // Deletes the stored filing and gives the head and its children a new
    // WYSBH; the head is not stored again. -1 leaves everything as it was.
    int ChangeWYSBH(IARU_YHBA_KJCGBASBInfo& head);
    // The body of the filing request, as JSON text.
    std::string FilingBody(IARU_YHBA_KJCGBASBInfo& head);

private:
    int Failed(const char* method, const std::exception& e);
    TYHBAHeadTables Tables();
    bool LoadChildren(IARU_YHBA_KJCGBASBInfo& head, INsrItems* staff);
    bool StoreHead(IARU_YHBA_KJCGBASBInfo& head, IDBCommand& command);
    int StoreRenumbered(IARU_YHBA_KJCGBASBInfo& head);
    TYHBAStatusKind FilingKind();
    // Excel exchange, in f_ARU_YHBA_KJCGBAExcel.cpp.
    int ReadWorkbook(IExcelWorkbook& book, IARU_YHBA_KJCGBASBInfo& head, std::string& msg);
    void WriteHeader(IExcelCells& sheet, IARU_YHBA_KJCGBASBInfo& head);
    int WritePersons(IExcelCells& sheet, IARU_YHBA_KJCGBAHJRYItems& persons);
    void WriteAchievements(IExcelCells& sheet, IARU_YHBA_KJCGBAJBQKItems& achievements, int first);

    IPtr<IErrorInfo> FLastError;
};

// Sets the WYSBH of the head and of every person and achievement.
void SetKJCGBAWYSBH(IARU_YHBA_KJCGBASBInfo& head, const std::string& wysbh);

}  // namespace kv
