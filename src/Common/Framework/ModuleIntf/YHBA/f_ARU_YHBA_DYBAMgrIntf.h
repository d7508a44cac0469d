// The deferred-tax filing (DYBA) services as the views and the
// preferential-filings module reach them: the query condition of heads and
// rows, the item manager of one filing kind, the filing manager and its
// accessor, and how the views read a head's filing marks.
#pragma once

#include <cstdint>
#include <string>

#include "f_ARU_YHBA_DYBADeclareInfoIntf.h"
#include "f_ARU_YHBA_DYBAItemIntf.h"
#include "f_CommonIntf.h"
#include "f_ServiceIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

namespace kv {

struct IARU_YHBA_DYBAQueryCondition : virtual IBusinessObject {
    KV_DECLARE_IID("{B1319B88-71E4-4F6B-A575-C52D975E35CE}");
    virtual std::string GetWYID() = 0;
    virtual std::string GetSDYF() = 0;
    virtual std::string GetBALB() = 0;
    virtual void SetWYID(const std::string& value) = 0;
    virtual void SetSDYF(const std::string& value) = 0;
    virtual void SetBALB(const std::string& value) = 0;
    // Empties WYID, SDYF, BALB and BBLB; BABH stays.
    virtual void Clear() = 0;
    virtual std::string GetBABH() = 0;
    virtual void SetBABH(const std::string& value) = 0;
    // The row kind whose rows an item manager loads; empty for every kind.
    virtual std::string GetBBLB() = 0;
    virtual void SetBBLB(const std::string& value) = 0;
};

// The detail rows of one filing kind (BALB): new rows and heads, storage,
// columns, printing, export and import.
struct IARU_YHBA_DYBAItemManager : virtual IBusinessObject {
    KV_DECLARE_IID("{D4286607-3F7C-43CC-BF81-0537569D5C53}");
    // A row of the row kind (BBLB) carrying the head's WYID; nil for a kind
    // the manager does not serve.
    virtual void NewItem(IARU_YHBA_DYBADeclareItem* head, const std::string& rowKind,
                         IPtr<IARU_YHBA_DYBAItem>& item) = 0;
    // A new head of the manager's kind with a new WYSBH and WYID.
    virtual void NewDeclareInfo(IPtr<IARU_YHBA_DYBADeclareItem>& head) = 0;
    // The filing's (WYID) rows, the row kinds one after the other in the
    // order of the filing form's tabs; only the condition's row kind's when
    // it names one.
    virtual int LoadObjects(IPtr<IARU_YHBA_DYBAItems>& items, IARU_YHBA_DYBAQueryCondition* condition,
                            IProgressView* progress) = 0;
    virtual int SaveObjects(IARU_YHBA_DYBAItems* items, const std::string& saveType, IProgressView* progress) = 0;
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual void GetColumnInfos(const std::string& rowKind, IPtr<IColumnInfos>& columns) = 0;
    virtual int PrintObject(IARU_YHBA_DYBADeclareItem* head, IPrintInfo* info, IProgressView* progress) = 0;
    virtual int ExportObject(IARU_YHBA_DYBADeclareItem* head, IExportInfo* info, IProgressView* progress) = 0;
    virtual IPtr<INsrItems> GetQueryNsrItems() = 0;
    virtual void GetImportTemplatesFile(std::string& fileName) = 0;
    virtual int ImportDYBAsFromFile(const std::string& fileName, IARU_YHBA_DYBADeclareItem* head,
                                    IPtr<IARU_YHBA_DYBAImportRows>& rows, IProgressView* progress) = 0;
    virtual int SaveImportObjects(IARU_YHBA_DYBAImportRows* rows, const std::string& saveParams,
                                  IProgressView* progress) = 0;
};

// The filing manager: heads of the four kinds, their filing (NO007) and
// feedback (NO008), the kinds' item managers by BALB.
struct IARU_YHBA_DYBAManager : virtual IBusinessObject {
    KV_DECLARE_IID("{BC363424-9CC9-4FDB-B95A-58F703FC6601}");
    virtual int LoadObjects(IPtr<IARU_YHBA_DYBADeclareItems>& heads, IARU_YHBA_DYBAQueryCondition* condition,
                            IProgressView* progress) = 0;
    // 0 all saved, 1 some failed, -1 none saved; the report file's path
    // comes back as error code 2.
    virtual int SaveObjects(IARU_YHBA_DYBADeclareItems* heads, const std::string& saveType,
                            IProgressView* progress) = 0;
    virtual int Declare(IARU_YHBA_DYBADeclareItems* heads, IProgressView* progress) = 0;
    virtual int FeedBack(IARU_YHBA_DYBADeclareItems* heads, IProgressView* progress) = 0;
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual IPtr<IARU_YHBA_DYBAItemManager> GetItemManager(const std::string& balb) = 0;
    virtual IPtr<IARU_YHBA_DYBAQueryCondition> NewQueryCondition() = 0;
    virtual IPtr<IARU_YHBA_DYBADeclareItems> NewDeclareItems() = 0;
    virtual IPtr<IARU_YHBA_DYBAItems> NewItems() = 0;
    virtual std::string NewWYSBH() = 0;
    virtual IPtr<IPrintInfo> NewPrintInfo() = 0;
    virtual IPtr<IExportInfo> NewExportInfo() = 0;
    virtual IPtr<IARU_YHBA_DYBAImportRows> NewImportRows() = 0;
};

// The module's filing manager, made and registered on first use; nil when
// it cannot be made (logged under "[DataTransManager]").
inline IPtr<IARU_YHBA_DYBAManager> ARU_YHBA_DYBAManager() {
    static IARU_YHBA_DYBAManager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建分期备案申报信息管理接口失败！", "[DataTransManager]");
}

// ---- how the views read a head's marks --------------------------------------

inline constexpr const char* kDYBAStatusFailed = "申报失败";
inline constexpr const char* kDYBAStatusFiled = "申报成功";
inline constexpr const char* kDYBAStatusNotFiled = "未申报";
inline constexpr const char* kDYBAStatusPending = "申报处理中";

// The status a head's filing mark (SBBZ) and feedback mark (FKBZ) read as.
inline const char* DYBAStatusText(int32_t sbbz, int32_t fkbz) {
    if (sbbz != 2) return kDYBAStatusNotFiled;
    switch (fkbz) {
        case 4: return kDYBAStatusFailed;
        case 3: return kDYBAStatusFiled;
        case 0:
        case 1:
        case 5: return kDYBAStatusPending;
        default: return kDYBAStatusNotFiled;
    }
}

// A filed head is neither filed again nor deleted.
inline bool DYBAHeadIsFiled(int32_t sbbz, int32_t fkbz) { return sbbz == 2 && fkbz == 3; }

}  // namespace kv
