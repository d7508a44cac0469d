// The confirmations of the 60,000-yuan basic deduction of the deduction
// year (table ARU_YKYJ_KC6W): one record per person, the list keyed by
// NSRID, and the service that loads them and derives them from last year's
// rows.
#pragma once

#include <string>

#include "f_BusinessIntf.h"
#include "f_CommonIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

namespace kv {

struct IARU_YKYJ_Jcfy6wItem : virtual IBusinessObject {
    KV_DECLARE_IID("{8DB3B25D-7868-47AC-80FB-12A7F66A4E6B}");
    virtual std::string GetNSRID() = 0;
    // The staff record of the loaded staff list, looked up once.
    virtual IPtr<INsrItem> GetNsr() = 0;
    // 1 = the person takes the whole year's basic deduction at once.
    virtual int32_t GetSFKC() = 0;
    // The code the tax authority refused the person's upload with.
    virtual std::string GetErrorCode() = 0;
    virtual void SetNSRID(const std::string& value) = 0;
    virtual void SetSFKC(int32_t value) = 0;
    virtual void SetErrorCode(const std::string& value) = 0;
    virtual IPtr<IARU_YKYJ_Jcfy6wItem> Clone() = 0;
    virtual bool SameAs(IARU_YKYJ_Jcfy6wItem* other) = 0;
};

struct IARU_YKYJ_Jcfy6wItems : virtual IItems {
    KV_DECLARE_IID("{ADAB4636-D62F-4988-B2DE-10155DEEE5D4}");
    virtual IPtr<IARU_YKYJ_Jcfy6wItem> GetJcfy6wItem(int index) = 0;
    virtual IPtr<IARU_YKYJ_Jcfy6wItem> FindByNSRID(const std::string& nsrid) = 0;
    virtual void Sort(const std::string& propName, bool ascending) = 0;
};

// Results 0 success, -1 failure with the reason in GetLastError.
struct IARU_YKYJ_Jcfy6wManager : virtual IBusinessObject {
    KV_DECLARE_IID("{F557F2B1-8929-4103-BB5D-7E266D4EBECB}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual IPtr<IARU_YKYJ_Jcfy6wItem> NewJcfy6wItem() = 0;
    virtual IPtr<IARU_YKYJ_Jcfy6wItems> NewJcfy6wItems() = 0;
    // The stored records of the deduction year of persons in the staff list;
    // before 202101 an empty list, 0, and the reason in GetLastError.
    virtual int LoadData(IPtr<IARU_YKYJ_Jcfy6wItems>& items, IProgressView* progress) = 0;
    // The persons whom last year's local rows qualify; nothing is stored.
    virtual int LocalDownLoad(IPtr<IARU_YKYJ_Jcfy6wItems>& items, IProgressView* progress) = 0;
    // Every person of the year the tax authority lists; the local records
    // of the year become its confirmed ones.
    virtual int NetDownLoad(IPtr<IARU_YKYJ_Jcfy6wItems>& items, IProgressView* progress) = 0;
    // Uploads, then stores the records the authority accepted; the refused
    // ones go to errors with their code.
    virtual int SaveDatas(IARU_YKYJ_Jcfy6wItems* items, IPtr<IARU_YKYJ_Jcfy6wItems>& errors,
                          IProgressView* progress) = 0;
    // flag: every month of last year has a filed return with persons.
    virtual int PreYearHasMatchedData(bool& flag, IProgressView* progress) = 0;
    // The persons the authority no longer grants it; their local records go.
    virtual int DownloadNoKczz(IPtr<IARU_YKYJ_Jcfy6wItems>& items, IProgressView* progress) = 0;
    // The persons still to be confirmed; nothing is stored.
    virtual int DownloadNeedConfirmed(IPtr<IARU_YKYJ_Jcfy6wItems>& items, IProgressView* progress) = 0;
    virtual int ExportTemplate(const std::string& fileName, IProgressView* progress) = 0;
    // Stores the good rows; -1 with every refused row named in GetLastError.
    virtual int ImportExcelObjects(IPtr<IARU_YKYJ_Jcfy6wItems>& items, const std::string& fileName,
                                   IProgressView* progress) = 0;
    virtual int ExportFile(IARU_YKYJ_Jcfy6wItems* items, const std::string& fileName, IProgressView* progress) = 0;
    // 3 the year is archived by the authority, 0 not, -1 failed.
    virtual int QueryArchiveFlag(const std::string& unused, IProgressView* progress) = 0;
};

// nil when the module does not provide it (logged as "[YKYJ_KC6WManager]").
inline IPtr<IARU_YKYJ_Jcfy6wManager> ARU_YKYJ_Jcfy6wManager() {
    static IARU_YKYJ_Jcfy6wManager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建预扣预缴扣除6W管理接口失败！", "[YKYJ_KC6WManager]");
}

}  // namespace kv
