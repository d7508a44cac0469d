// The heads of the instalment-payment filings (FQBA): one filing of one
// kind (FQBALB 1 GPQQ, 2 GQJL, 3 ZZGB) for one income month, its company
// data, totals of the detail rows and filing marks; the three kinds and
// the list of heads, and the storage of each kind's heads.
#pragma once

#include <cstdint>
#include <string>

#include "f_ARU_YHBA_FQBAMgrIntf.h"
#include "f_ServiceIntf.h"
#include "f_UIIntf.h"

namespace kv {

// Every head's columns in property order. SBSJ, FKSJ and FQBASJ never set
// are 0; FQBASJ is the moment the head was first stored.
#define KV_FQBA_HEAD_PROPERTIES(X)                                                                    \
    X(int32_t, KJYWRID) X(std::string, WYSBH) X(std::string, DZ) X(std::string, LXR) X(Currency, GBZE) \
    X(std::string, DH) X(std::string, SDYF) X(std::string, KJYF) X(std::string, FQBABH)               \
    X(int32_t, NSRS) X(int32_t, NSRC) X(Currency, YNSSDE) X(int32_t, SBBZ) X(TDateTime, SBSJ)         \
    X(int32_t, FKBZ) X(TDateTime, FKSJ) X(std::string, FKXX) X(TDateTime, FQBASJ) X(int32_t, FQBALB)  \
    X(std::string, YBLSH)
#define KV_FQBA_GPQQ_HEAD_PROPERTIES(X) X(std::string, FQJSLB)
// GQJGQDFF: how the share price was fixed (4 another reasonable method,
// whose basis is GQJGQDFFXX).
#define KV_FQBA_GQJL_HEAD_PROPERTIES(X) \
    X(int32_t, GQJGQDFF) X(std::string, GQJGQDFFXX) X(Currency, MGJG) X(std::string, GXJSQYZSBH)
#define KV_FQBA_ZZGB_HEAD_PROPERTIES(X)                                                              \
    X(std::string, GXJSQYZSBH) X(Currency, NXSE) X(Currency, ZCZE) X(int32_t, YGRS)                  \
    X(Currency, WFPLRZZJE) X(Currency, YYGJZZJE) X(Currency, ZBGJZZJE)

struct IARU_YHBA_FQBADeclareInfo : virtual IBusinessObject {
    KV_DECLARE_IID("{EB2C98F5-652B-45A1-AB7C-27B0C6197A64}");
    KV_FQBA_HEAD_PROPERTIES(KV_YHBA_DECL_GET)
    KV_FQBA_HEAD_PROPERTIES(KV_YHBA_DECL_SET)
    // The kind's name and "个人所得税分期缴纳备案"; empty for another FQBALB.
    virtual std::string GetFQBALBName() = 0;
    // With full false: true at once. Else false at the first failed rule
    // with its message and the name of the input to focus.
    virtual bool Verify(bool full, std::string& msg, std::string& field) = 0;
};

#define KV_FQBA_HEAD_KIND(Intf, Guid, PROPS)           \
    struct Intf : virtual IARU_YHBA_FQBADeclareInfo {  \
        KV_DECLARE_IID(Guid);                          \
        PROPS(KV_YHBA_DECL_GET)                        \
        PROPS(KV_YHBA_DECL_SET)                        \
    };
KV_FQBA_HEAD_KIND(IARU_YHBA_FQBAGPQQDeclareInfo, "{CF9F80C0-8A2A-412F-8072-A33CF95F5F4F}",
                  KV_FQBA_GPQQ_HEAD_PROPERTIES)
KV_FQBA_HEAD_KIND(IARU_YHBA_FQBAGQJLDeclareInfo, "{6E73B10E-5FB1-461A-A36E-5DBD8DD69BAD}",
                  KV_FQBA_GQJL_HEAD_PROPERTIES)
KV_FQBA_HEAD_KIND(IARU_YHBA_FQBAZZGBDeclareInfo, "{C83E9066-AEE7-45E2-B4F9-4270E008B389}",
                  KV_FQBA_ZZGB_HEAD_PROPERTIES)
#undef KV_FQBA_HEAD_KIND

struct IARU_YHBA_FQBADeclareInfos : virtual IItems {
    KV_DECLARE_IID("{E016EB45-5DE1-43D4-8268-F068146C3336}");
    virtual IPtr<IARU_YHBA_FQBADeclareInfo> GetDeclareInfo(int index) = 0;
    virtual void SetDeclareInfo(int index, IARU_YHBA_FQBADeclareInfo* head) = 0;
    virtual int AddDeclareInfo(IARU_YHBA_FQBADeclareInfo* head) = 0;
    // The first head whose WYSBH is the text exactly; -1 or nil when none.
    virtual int IndexOfWYSBH(const std::string& wysbh) = 0;
    virtual IPtr<IARU_YHBA_FQBADeclareInfo> FindByWYSBH(const std::string& wysbh) = 0;
};

// The storage of one kind's heads for the current agent. Results 0 or -1;
// the outcome is left in GetLastError.
struct IARU_YHBA_FQBADeclareMgr : virtual IBusinessObject {
    KV_DECLARE_IID("{E77AB5FA-76E3-4310-9DB6-30CA2AF6401B}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // The kind's head for the current months and agent, numbered; FQBALB
    // is left to the caller.
    virtual void NewDeclareInfo(IPtr<IARU_YHBA_FQBADeclareInfo>& head) = 0;
    // The stored heads of the income month replace the list's content (a
    // list is made when none is given).
    virtual int LoadObjects(IPtr<IARU_YHBA_FQBADeclareInfos>& heads, const std::string& sdyf,
                            IProgressView* progress) = 0;
    // "SAVETYPE=INSERT;", "SAVETYPE=UPDATE;" or "SAVETYPE=DELETE;": every
    // head by itself, the summary in a result file (code 2).
    virtual int SaveObjects(IItems* heads, const std::string& saveType, IProgressView* progress) = 0;
    // Recounts the head's totals from its detail rows and stores the head.
    virtual int UpdateStatus(IARU_YHBA_FQBADeclareInfo* head) = 0;
    // Sends each head with its detail rows (NO007); 0 when every head was
    // sent, -1 at the first that was not (the reason in GetLastError).
    virtual int Declare(IItems* heads, IProgressView* progress) = 0;
    // Asks for the outcome of each head (NO008) and stores it; 0 with the
    // report in a result file (code 2), -1 for no heads.
    virtual int Feedback(IItems* heads, IProgressView* progress) = 0;
};

struct IARU_YHBA_FQBAGPQQDeclareMgr : virtual IARU_YHBA_FQBADeclareMgr {
    KV_DECLARE_IID("{32F92A6C-C7C1-4EAE-AC12-3CB03BBAD019}");
};
struct IARU_YHBA_FQBAGQJLDeclareMgr : virtual IARU_YHBA_FQBADeclareMgr {
    KV_DECLARE_IID("{AB6CAAB9-54DA-47B1-87D9-929FACC26B1D}");
};
struct IARU_YHBA_FQBAZZGBDeclareMgr : virtual IARU_YHBA_FQBADeclareMgr {
    KV_DECLARE_IID("{1F7A6091-33D1-4D83-B884-4A730AE331AB}");
};

// The filing service of the instalment filings: mixed lists of heads go to
// the kind managers by FQBALB, in the order GPQQ, GQJL, ZZGB; heads of
// another FQBALB are left out.
struct IARU_YHBA_FQBADeclareInfoMgr : virtual IBusinessObject {
    KV_DECLARE_IID("{B993F51B-AF45-4168-8C38-7A8869C43EE5}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual void GetGPQQDeclareMgr(IPtr<IARU_YHBA_FQBAGPQQDeclareMgr>& manager) = 0;
    virtual void GetGQJLDeclareMgr(IPtr<IARU_YHBA_FQBAGQJLDeclareMgr>& manager) = 0;
    virtual void GetZZGBDeclareMgr(IPtr<IARU_YHBA_FQBAZZGBDeclareMgr>& manager) = 0;
    virtual void NewDeclareInfos(IPtr<IARU_YHBA_FQBADeclareInfos>& heads) = 0;
    // The month's GQJL heads, then its ZZGB heads (stock-option heads are
    // not listed); 0 or -1 with the failing kind's message (1000001).
    virtual int LoadObjects(IPtr<IARU_YHBA_FQBADeclareInfos>& heads, const std::string& sdyf,
                            IProgressView* progress) = 0;
    // Each kind's heads through its manager; the first kind that fails
    // stops the save, its error copied here, its result returned.
    virtual int SaveObjects(IItems* heads, const std::string& saveType, IProgressView* progress) = 0;
    // Each kind's heads sent through its manager; the summary of the kinds
    // stays in GetLastError (code 1000001), the first kind that fails stops.
    virtual int Declare(IItems* heads, IProgressView* progress) = 0;
    // Each kind's feedback; the kinds' reports in one result file (code 2).
    virtual int Feedback(IItems* heads, IProgressView* progress) = 0;
};

// The service's head manager of the kind code (1 to 3); nil for another code.
inline IPtr<IARU_YHBA_FQBADeclareMgr> FQBADeclareMgrOfKind(IARU_YHBA_FQBADeclareInfoMgr& service, int32_t kind) {
    IPtr<IARU_YHBA_FQBADeclareMgr> manager;
    if (kind == kFQBA_GPQQ) {
        IPtr<IARU_YHBA_FQBAGPQQDeclareMgr> m;
        service.GetGPQQDeclareMgr(m);
        manager = m;
    } else if (kind == kFQBA_GQJL) {
        IPtr<IARU_YHBA_FQBAGQJLDeclareMgr> m;
        service.GetGQJLDeclareMgr(m);
        manager = m;
    } else if (kind == kFQBA_ZZGB) {
        IPtr<IARU_YHBA_FQBAZZGBDeclareMgr> m;
        service.GetZZGBDeclareMgr(m);
        manager = m;
    }
    return manager;
}

// The service through the factory; nil (logged) when it cannot be made.
inline IPtr<IARU_YHBA_FQBADeclareInfoMgr> ARU_YHBA_FQBADeclareInfoMgr() {
    static IARU_YHBA_FQBADeclareInfoMgr* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建分期备案申报信息管理接口失败！", "[DataTransManager]");
}

}  // namespace kv
