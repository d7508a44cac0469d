// The 60,000-yuan basic-deduction confirmations: the record, the list keyed
// by NSRID, and the service that loads and stores them and derives them
// from last year's local rows.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "f_ARU_YKYJ_TaxCalcJcfy6wIntf.h"
#include "f_BusinessIntf.h"
#include "f_NetMgrIntf.h"

namespace kv {

class TARU_YKTJ_Jcfy6wItem : public TBusinessObject, public virtual IARU_YKYJ_Jcfy6wItem {
    KV_BUSINESS_CLASS(TARU_YKTJ_Jcfy6wItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_YKYJ_Jcfy6wItem)
    std::string GetNSRID() override { return FNSRID; }
    IPtr<INsrItem> GetNsr() override;
    int32_t GetSFKC() override { return FSFKC; }
    std::string GetErrorCode() override { return FErrorCode; }
    void SetNSRID(const std::string& value) override {
        FNSRID = value;
        FNsr = nullptr;
    }
    void SetSFKC(int32_t value) override { FSFKC = value; }
    void SetErrorCode(const std::string& value) override { FErrorCode = value; }
    IPtr<IARU_YKYJ_Jcfy6wItem> Clone() override;
    bool SameAs(IARU_YKYJ_Jcfy6wItem* other) override;

    std::string FNSRID;
    int32_t FSFKC = 0;

private:
    IPtr<INsrItem> FNsr;
    std::string FErrorCode;
};

class TARU_YKYJ_Jcfy6wItems : public TItems, public virtual IARU_YKYJ_Jcfy6wItems {
public:
    KV_INTERFACES(TItems, IARU_YKYJ_Jcfy6wItems)
    int Add(IInterface* item) override;
    void SetItem(int index, IInterface* item) override;
    void Delete(int index) override;
    void Exchange(int index1, int index2) override;
    void Clear() override;
    IPtr<IARU_YKYJ_Jcfy6wItem> GetJcfy6wItem(int index) override;
    IPtr<IARU_YKYJ_Jcfy6wItem> FindByNSRID(const std::string& nsrid) override;
    void Sort(const std::string& propName, bool ascending) override;

private:
    int Compare(IARU_YKYJ_Jcfy6wItem* a, IARU_YKYJ_Jcfy6wItem* b, const std::string& propName);
    std::unordered_map<std::string, int> FIndex;
    bool FStale = false;
};

class TARU_YKYJ_Jcfy6wManager : public TBusinessObject, public virtual IARU_YKYJ_Jcfy6wManager {
    KV_BUSINESS_CLASS(TARU_YKYJ_Jcfy6wManager, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_YKYJ_Jcfy6wManager)
    KV_SERVICE_CLASS(TARU_YKYJ_Jcfy6wManager)
    TARU_YKYJ_Jcfy6wManager();

    IPtr<IErrorInfo> GetLastError() override { return FLastError; }
    IPtr<IARU_YKYJ_Jcfy6wItem> NewJcfy6wItem() override;
    IPtr<IARU_YKYJ_Jcfy6wItems> NewJcfy6wItems() override;
    int LoadData(IPtr<IARU_YKYJ_Jcfy6wItems>& items, IProgressView* progress) override;
    int LocalDownLoad(IPtr<IARU_YKYJ_Jcfy6wItems>& items, IProgressView* progress) override;
    int NetDownLoad(IPtr<IARU_YKYJ_Jcfy6wItems>& items, IProgressView* progress) override;
    int SaveDatas(IARU_YKYJ_Jcfy6wItems* items, IPtr<IARU_YKYJ_Jcfy6wItems>& errors, IProgressView* progress) override;
    int PreYearHasMatchedData(bool& flag, IProgressView* progress) override;
    int DownloadNoKczz(IPtr<IARU_YKYJ_Jcfy6wItems>& items, IProgressView* progress) override;
    int DownloadNeedConfirmed(IPtr<IARU_YKYJ_Jcfy6wItems>& items, IProgressView* progress) override;
    int ExportTemplate(const std::string& fileName, IProgressView* progress) override;
    int ImportExcelObjects(IPtr<IARU_YKYJ_Jcfy6wItems>& items, const std::string& fileName,
                           IProgressView* progress) override;
    int ExportFile(IARU_YKYJ_Jcfy6wItems* items, const std::string& fileName, IProgressView* progress) override;
    int QueryArchiveFlag(const std::string& unused, IProgressView* progress) override;

    // Stores the records of known persons of the deduction year, in one
    // transaction, and marks their rows of the month for calculation while
    // the month is not filed.
    bool DoSaveData2DB(IARU_YKYJ_Jcfy6wItems* items, IProgressView* progress, bool deleteYearFirst);
    bool DeleteItems(IARU_YKYJ_Jcfy6wItems* items, IProgressView* progress);
    // Empty when the record may be added, else the reason.
    std::string CheckJcfy6wItem(IARU_YKYJ_Jcfy6wItem* item);

    // The variants of the authority's list: all, no longer granted, still
    // to be confirmed.
    enum class TNetVariant { All = 0, NoKczz = 1, NeedConfirm = 2 };

private:
    std::string Year();
    // Upload of the records; accepted gets those the authority took.
    bool DoSaveData2Server(IARU_YKYJ_Jcfy6wItems* items, IARU_YKYJ_Jcfy6wItems* errors, IProgressView* progress,
                           IARU_YKYJ_Jcfy6wItems* accepted);
    bool OrganiseRequest(IARU_YKYJ_Jcfy6wItems* items, IARU_YKYJ_Jcfy6wItems* errors, IPtr<INetInfo>& request,
                         int last, int first);
    bool DoSynDeclare(IARU_YKYJ_Jcfy6wItems* items, IARU_YKYJ_Jcfy6wItems* errors);
    bool DoASynDeclare(IARU_YKYJ_Jcfy6wItems* items, IARU_YKYJ_Jcfy6wItems* errors, IProgressView* progress);
    // A refused post: a business code of the authority, else the channel's error.
    void PostFailed(INetInfo* request);
    bool DoParseReport(INetInfo* reply, IARU_YKYJ_Jcfy6wItems* items, IARU_YKYJ_Jcfy6wItems* errors);
    bool DoNetDownload(IARU_YKYJ_Jcfy6wItems* items, TNetVariant variant, IARU_YKYJ_Jcfy6wItems* confirmed,
                       IProgressView* progress);
    bool DoLoopDownload(int page, IARU_YKYJ_Jcfy6wItems* items, int& total, int& pageSize, IProgressView* progress,
                        TNetVariant variant, IARU_YKYJ_Jcfy6wItems* confirmed);
    int Failed(const char* method, const std::exception& e);
    // -1 failed, else whether the person qualifies.
    int Qualifies(INsrItem& nsr, const std::string& prevYear);
    bool DoArchive(const std::string& sql, const char* method, bool& found);

    IPtr<IErrorInfo> FLastError;
    bool FMonths[12] = {};
    Currency FTotal;
    std::vector<std::string> FWageTables;
    std::vector<std::string> FBusinessCodes;
};

}  // namespace kv
