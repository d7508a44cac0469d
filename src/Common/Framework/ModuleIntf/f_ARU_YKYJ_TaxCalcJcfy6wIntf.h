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
};

// nil when the module does not provide it (logged as "[YKYJ_KC6WManager]").
inline IPtr<IARU_YKYJ_Jcfy6wManager> ARU_YKYJ_Jcfy6wManager() {
    static IARU_YKYJ_Jcfy6wManager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建预扣预缴扣除6W管理接口失败！", "[YKYJ_KC6WManager]");
}

}  // namespace kv
