// The detail rows of the instalment-payment filings (FQBA): the row every
// kind shares (one person of one filing), the three kinds (stock options
// GPQQ, equity award GQJL, capitalisation ZZGB), the list of
// rows and the condition rows are loaded by. The kind code FQBALB (1 GPQQ,
// 2 GQJL, 3 ZZGB) chooses the kind everywhere; each kind's rows are kept
// by a kind manager.
#pragma once

#include <cstdint>
#include <string>

#include "f_CommonIntf.h"
#include "f_ServiceIntf.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

namespace kv {

enum TFQBAKind : int32_t { kFQBA_GPQQ = 1, kFQBA_GQJL = 2, kFQBA_ZZGB = 3 };

#ifndef KV_YHBA_DECL_GET
#define KV_YHBA_DECL_GET(T, N) virtual T Get##N() = 0;
#define KV_YHBA_DECL_SET(T, N) virtual void Set##N(const T& value) = 0;
#endif

// The five yearly payments of a plan: amount and date, year by year. A
// plan date never set is 0 (1899-12-30).
#define KV_FQBA_PLAN_PROPERTIES(X)                                                                    \
    X(Currency, JXJNSE_1) X(TDateTime, JXJNSJ_1) X(Currency, JXJNSE_2) X(TDateTime, JXJNSJ_2)          \
    X(Currency, JXJNSE_3) X(TDateTime, JXJNSJ_3) X(Currency, JXJNSE_4) X(TDateTime, JXJNSJ_4)          \
    X(Currency, JXJNSE_5) X(TDateTime, JXJNSJ_5)
// The kinds' own values in property order. XQRGSJ and GQJLSJ not set hold
// the empty date; CGBL is a percentage (100 is 100 %).
#define KV_FQBA_GPQQ_PROPERTIES(X)                                                                    \
    X(std::string, YJZQZL) X(std::string, YJZQMC) X(std::string, YJZQDM) X(TDateTime, XQRGSJ)         \
    X(Currency, XQRGJG) X(int32_t, XQRGSL) X(Currency, SCJG) X(int32_t, FQYS)
#define KV_FQBA_GQJL_PROPERTIES(X) \
    X(TDateTime, GQJLSJ) X(int64_t, CGFS) X(Currency, CGBL) X(Currency, JSJG) KV_FQBA_PLAN_PROPERTIES(X)
#define KV_FQBA_ZZGB_PROPERTIES(X) X(int64_t, CGFS) X(Currency, CGBL) X(Currency, JSJG) KV_FQBA_PLAN_PROPERTIES(X)

struct IARU_YHBA_FQBAItem : virtual IBusinessObject {
    KV_DECLARE_IID("{5ED8EE4C-BEF5-4F24-B6CD-F026F2B505C5}");
    virtual int32_t GetKJYWRID() = 0;
    virtual std::string GetWYSBH() = 0;
    virtual std::string GetSDYF() = 0;
    virtual std::string GetWYID() = 0;
    // nil when the person is not in the staff register.
    virtual IPtr<INsrItem> GetNSR() = 0;
    virtual Currency GetYNSSDE() = 0;
    virtual int32_t GetFQBALB() = 0;
    virtual void SetKJYWRID(const int32_t& value) = 0;
    virtual void SetWYSBH(const std::string& value) = 0;
    virtual void SetSDYF(const std::string& value) = 0;
    virtual void SetWYID(const std::string& value) = 0;
    virtual void SetNSR(INsrItem* value) = 0;
    virtual void SetYNSSDE(const Currency& value) = 0;
    virtual void SetFQBALB(const int32_t& value) = 0;
    // With check false: true at once. Else false at the first failed rule
    // with its message and the property to focus (empty for the rules of
    // the payment plan).
    virtual bool Verify(bool check, std::string& msg, std::string& field) = 0;
};

#define KV_FQBA_ROW_KIND(Intf, Guid, PROPS)     \
    struct Intf : virtual IARU_YHBA_FQBAItem {  \
        KV_DECLARE_IID(Guid);                   \
        PROPS(KV_YHBA_DECL_GET)                 \
        PROPS(KV_YHBA_DECL_SET)                 \
    };
KV_FQBA_ROW_KIND(IARU_YHBA_FQBAGPQQItem, "{22FBF543-3560-4398-98A3-3B0B8E94100D}", KV_FQBA_GPQQ_PROPERTIES)
KV_FQBA_ROW_KIND(IARU_YHBA_FQBAGQJLItem, "{4BD44AC0-D425-475C-BA44-307799B58599}", KV_FQBA_GQJL_PROPERTIES)
KV_FQBA_ROW_KIND(IARU_YHBA_FQBAZZGBItem, "{2EA136F5-7C87-4D24-BA7E-4AB2FDF6CE98}", KV_FQBA_ZZGB_PROPERTIES)
#undef KV_FQBA_ROW_KIND

struct IARU_YHBA_FQBAItems : virtual IItems {
    KV_DECLARE_IID("{29E22BC0-549E-47FA-9605-581E60B0F643}");
    // nil outside the list or for an entry that is no row.
    virtual IPtr<IARU_YHBA_FQBAItem> GetFQBAItem(int index) = 0;
    virtual void SetFQBAItem(int index, IARU_YHBA_FQBAItem* row) = 0;
    virtual int AddFQBAItem(IARU_YHBA_FQBAItem* row) = 0;
};

struct IARU_YHBA_FQBAQueryCondition : virtual IBusinessObject {
    KV_DECLARE_IID("{C13EC754-DB0D-43EB-9B71-0F7AF7D9EB4F}");
    // Empty texts do not filter; BALB chooses the kind.
    virtual std::string GetWYSBH() = 0;
    virtual std::string GetSDYF() = 0;
    virtual int32_t GetBALB() = 0;
    virtual void SetWYSBH(const std::string& value) = 0;
    virtual void SetSDYF(const std::string& value) = 0;
    virtual void SetBALB(const int32_t& value) = 0;
    // Empties the texts and keeps BALB.
    virtual void Reset() = 0;
};

struct IARU_YHBA_FQBADeclareInfo;

// The storage of one kind's detail rows for the current agent. Results 0
// or -1; the outcome is left in GetLastError.
struct IARU_YHBA_FQBAInfoManager : virtual IBusinessObject {
    KV_DECLARE_IID("{A7A0BD3B-6830-4060-8478-1EA551609144}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // A new row of the kind with its defaults and a new WYID.
    virtual void NewItem(IPtr<IARU_YHBA_FQBAItem>& row) = 0;
    // The rows of the condition (a filing, a month; both optional) replace
    // the list's content (a list is made when none is given).
    virtual int LoadObjects(IPtr<IARU_YHBA_FQBAItems>& rows, IARU_YHBA_FQBAQueryCondition* condition,
                            IProgressView* progress) = 0;
    // "SAVETYPE=INSERT;", "SAVETYPE=UPDATE;" or "SAVETYPE=DELETE;": every
    // row by itself, then the filing head recounted; the summary in a
    // result file (code 2).
    virtual int SaveObjects(IARU_YHBA_FQBAItems* rows, const std::string& saveType, IProgressView* progress) = 0;
    // The grid columns of the kind; nil when the column file is missing.
    virtual IPtr<IColumnInfos> GetColumns() = 0;
    // The filing's form from the kind's template, saved as .xlsx under the
    // name: 0 with (1, "导出成功！"), -1 with the reason (a failed save
    // too, "写文件失败，失败原因：%s").
    virtual int ExportObjectsToFile(const std::string& fileName, IARU_YHBA_FQBADeclareInfo* head,
                                    IARU_YHBA_FQBAItems* rows, IProgressView* progress) = 0;
    // The filing's form through the platform's print; 0 when it printed.
    // preview is not read.
    virtual int PrintDeclareInfos(IARU_YHBA_FQBADeclareInfo* head, IARU_YHBA_FQBAItems* rows, bool preview,
                                  IProgressView* progress) = 0;
};

struct IARU_YHBA_FQBAInfoGPQQManager : virtual IARU_YHBA_FQBAInfoManager {
    KV_DECLARE_IID("{9F5547CF-7F46-4172-89A6-AA4E100E2310}");
};
struct IARU_YHBA_FQBAInfoGQJLManager : virtual IARU_YHBA_FQBAInfoManager {
    KV_DECLARE_IID("{D240CC89-21D2-4F35-820D-AB0AEC681C18}");
};
struct IARU_YHBA_FQBAInfoZZGBManager : virtual IARU_YHBA_FQBAInfoManager {
    KV_DECLARE_IID("{5BC7239D-F994-4B37-93BE-25475335E331}");
};

struct IARU_YHBA_FQBADeclareInfo;

// The service through which the views reach the detail rows of every
// kind: each call goes to the kind manager the kind (1 to 3) or the
// condition's BALB names.
struct IARU_YHBA_FQBAManager : virtual IBusinessObject {
    KV_DECLARE_IID("{59B8BDD8-1791-48E1-8E1B-6EA253D0F0EB}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // nil for another kind.
    virtual void NewItem(int32_t kind, IPtr<IARU_YHBA_FQBAItem>& row) = 0;
    virtual void GetColumns(int32_t kind, IPtr<IColumnInfos>& columns) = 0;
    virtual void NewItems(IPtr<IARU_YHBA_FQBAItems>& rows) = 0;
    virtual void NewQueryCondition(IPtr<IARU_YHBA_FQBAQueryCondition>& condition) = 0;
    // Another BALB: rows nil, -1 with (1000001, "参数传入错误：备案类型【%d】").
    virtual int LoadObjects(IPtr<IARU_YHBA_FQBAItems>& rows, IARU_YHBA_FQBAQueryCondition* condition,
                            IProgressView* progress) = 0;
    // The kind manager's outcome (its summary file, code 2) is copied here.
    virtual int SaveObjects(int32_t kind, IARU_YHBA_FQBAItems* rows, const std::string& saveType,
                            IProgressView* progress) = 0;
    virtual int ExportObjectsToFile(int32_t kind, const std::string& fileName, IARU_YHBA_FQBADeclareInfo* head,
                                    IARU_YHBA_FQBAItems* rows, IProgressView* progress) = 0;
    virtual int PrintDeclareInfos(int32_t kind, IARU_YHBA_FQBADeclareInfo* head, IARU_YHBA_FQBAItems* rows,
                                  bool preview, IProgressView* progress) = 0;
};

// The service through the factory; nil (logged) when it cannot be made.
inline IPtr<IARU_YHBA_FQBAManager> ARU_YHBA_FQBAManager() {
    static IARU_YHBA_FQBAManager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建分期缴纳备案明细管理接口失败！", "[DataTransManager]");
}

}  // namespace kv
