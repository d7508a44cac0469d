// The records of one annual return of business-operation income: the
// enterprise part of an agent and period, the investor parts with the
// schedules each owns, and their list.
#pragma once

#include <string>

#include "f_ARU_SCJY_DeclareSideIntf.h"
#include "f_ARU_SCJY_JMXXIntf.h"
#include "f_ARU_SCJY_SYJKBXIntf.h"
#include "f_ARU_SCJY_SYYLBXIntf.h"
#include "f_ARU_SCJY_TaxCommonIntf.h"
#include "f_ARU_ScheduleIntf.h"

namespace kv {

// In column order. Every property is stored except the two subtotals (S),
// which hold only after CalcNSTZZJE.
#define KV_SCJY_NDSBQY_PROPERTIES(X, S)        \
    X(std::string, SKSSQQ)                     \
    X(std::string, SKSSQZ)                     \
    X(int32_t, QYLX)                           \
    X(Currency, SRZE)                          \
    X(Currency, GZLXSR)                        \
    X(Currency, CBFYZE)                        \
    X(Currency, CBFYZE_YYCB)                   \
    X(Currency, CBFYZE_YYFY)                   \
    X(Currency, CBFYZE_GLFY)                   \
    X(Currency, CBFYZE_CWFY)                   \
    X(Currency, CBFYZE_SJ)                     \
    X(Currency, CBFYZE_SS)                     \
    X(Currency, CBFYZE_QTZC)                   \
    X(Currency, LRZE)                          \
    X(Currency, NSTZZJE)                       \
    S(Currency, NSTZZJE_CGGDBZDXMJEHJ)         \
    X(Currency, NSTZZJE_ZGFLF)                 \
    X(Currency, NSTZZJE_ZGJYJF)                \
    X(Currency, NSTZZJE_GHJF)                  \
    X(Currency, NSTZZJE_LXZC)                  \
    X(Currency, NSTZZJE_YWZDF)                 \
    X(Currency, NSTZZJE_GGFHYWXCF)             \
    X(Currency, NSTZZJE_JYHGYSYJZ)             \
    X(Currency, NSTZZJE_ZFGJJ)                 \
    X(Currency, NSTZZJE_SHBXF)                 \
    X(Currency, NSTZZJE_ZJFY)                  \
    X(Currency, NSTZZJE_WXZCTX)                \
    X(Currency, NSTZZJE_ZCSS)                  \
    X(Currency, NSTZZJE_QT)                    \
    S(Currency, NSTZZJE_BYXKCDXMJEHJ)          \
    X(Currency, NSTZZJE_GRSDSSK)               \
    X(Currency, NSTZZJE_SSZNJ)                 \
    X(Currency, NSTZZJE_FJFKHBMSCWDSS)         \
    X(Currency, NSTZZJE_BFHKCGDDJZZC)          \
    X(Currency, NSTZZJE_ZZZC)                  \
    X(Currency, NSTZZJE_YYGRHJTDZC)            \
    X(Currency, NSTZZJE_YQDSCJYSRWGDQTZC)      \
    X(Currency, NSTZZJE_TZZGZXJZC)             \
    X(Currency, NSTZZJE_GJSWZJGDBZKCDZC)       \
    X(Currency, NSTZJSE)                       \
    X(Currency, NSTZHSD)                       \
    X(Currency, YQNDKS)

// QYLX 3 is a partnership. CBFYZE sums the seven cost items, NSTZZJE the
// two subtotals of the adjustment items.
struct INDSBQYItem : virtual IBusinessObject {
    KV_DECLARE_IID("{8C7C2133-F131-48B7-A982-22F01949CAF9}");
    KV_SCJY_NDSBQY_PROPERTIES(KV_SCJY_DECLARE_PROP, KV_SCJY_DECLARE_PROP)
    // Empties the period and sets every stored figure to 0; the subtotals
    // keep their values.
    virtual void Clear() = 0;
    virtual void CalcCBFYZE() = 0;
    // The two subtotals, then NSTZZJE.
    virtual void CalcNSTZZJE() = 0;
    // Every published property equal as text, letter case ignored.
    virtual bool Equals(INDSBQYItem* other) = 0;
    // 0, or -1 with the first negative adjustment item named in Msg.
    virtual int Verify(std::string& Msg) = 0;
};

// The stored investor values, in column order: the texts, then the
// figures (FPBL a percentage, SL a fraction; YBTSE negative is a refund).
#define KV_SCJY_NDSBTZZ_PROPERTIES(X) KV_SCJY_NDSBTZZ_TEXTS(X) KV_SCJY_NDSBTZZ_FIGURES(X)
#define KV_SCJY_NDSBTZZ_TEXTS(X) \
    X(std::string, NSRID)        \
    X(std::string, SKSSQQ)       \
    X(std::string, SKSSQZ)
#define KV_SCJY_NDSBTZZ_FIGURES(X) \
    X(Currency, FPBL)                 \
    X(Currency, YXKCDGRFYJQTKC)       \
    X(Currency, TZZJCFY)              \
    X(Currency, ZXKCHJ)               \
    X(Currency, ZXKC_JBYLAOBXF)       \
    X(Currency, ZXKC_JBYLBXF)         \
    X(Currency, ZXKC_SYBXF)           \
    X(Currency, ZXKC_ZFGJJ)           \
    X(Currency, ZXFJKCHJ)             \
    X(Currency, ZXFJKC_ZNJY)          \
    X(Currency, ZXFJKC_JXJY)          \
    X(Currency, ZXFJKC_DBYL)          \
    X(Currency, ZXFJKC_ZFDKLX)        \
    X(Currency, ZXFJKC_ZFZJ)          \
    X(Currency, ZXFJKC_SYLR)          \
    X(Currency, YFQDDQTKCHJ)          \
    X(Currency, YFQDDQTKC_SYJKBX)     \
    X(Currency, YFQDDQTKC_SYYLBX)     \
    X(Currency, YFQDDQTKC_QT)         \
    X(Currency, TZDK)                 \
    X(Currency, ZYKCDGRJZZC)          \
    X(Currency, YNSSDE)               \
    X(Currency, SL)                   \
    X(Currency, SSKCS)                \
    X(Currency, YNSE)                 \
    X(Currency, JMSE)                 \
    X(Currency, YYJSE)                \
    X(Currency, SJYJ)                 \
    X(Currency, SJYuJ)                \
    X(Currency, YBTSE)

// UPDATESTATUS: 0 as loaded, 1 to be written, 2 deleted, 3 new or reset.
// SBZT (1 not declared, 2 awaiting feedback, 4 declared) and SBLX (0
// normal, 1 correction) come from the declaration record; SFSYHNBMD marks
// an investor on the Hainan high-end talent list. None of the four is
// stored with the investor.
struct INDSBTZZItem : virtual IBusinessObject {
    KV_DECLARE_IID("{3B1E2EA2-E194-4CDB-8229-674AB5AE096E}");
    KV_SCJY_NDSBTZZ_PROPERTIES(KV_SCJY_DECLARE_PROP)
    virtual IPtr<IHDXXTZZItem> GetHDXXTZZItem() = 0;
    virtual IPtr<IJMSXItems> GetJMSXItems() = 0;
    virtual int32_t GetSBLX() = 0;
    virtual int32_t GetSBZT() = 0;
    virtual IPtr<ISYJKBXItems> GetSYJKBXItems() = 0;
    virtual IPtr<ISYYLBXItems> GetSYYLBXItems() = 0;
    virtual IPtr<IYJXXItem> GetYJXXItem() = 0;
    virtual void SetHDXXTZZItem(IHDXXTZZItem* item) = 0;
    virtual void SetJMSXItems(IJMSXItems* items) = 0;
    virtual void SetSBLX(int32_t value) = 0;
    virtual void SetSBZT(int32_t value) = 0;
    virtual void SetSYJKBXItems(ISYJKBXItems* items) = 0;
    virtual void SetSYYLBXItems(ISYYLBXItems* items) = 0;
    virtual void SetYJXXItem(IYJXXItem* item) = 0;
    virtual int32_t GetUPDATESTATUS() = 0;
    virtual void SetUPDATESTATUS(int32_t value) = 0;
    // A deep copy: the schedules are copied, never shared.
    virtual void Assign(IBusinessObject* source) = 0;
    // Declared or awaiting feedback: not recalculated.
    virtual bool SBLock() = 0;
    virtual IPtr<ISSXDItem> GetSSXDItem() = 0;
    virtual void SetSSXDItem(ISSXDItem* item) = 0;
    virtual IPtr<IARU_ZYKCDJZZCSummaryItem> GetZYKCDJZZCSummaryItem() = 0;
    virtual void SetZYKCDJZZCSummaryItem(IARU_ZYKCDJZZCSummaryItem* item) = 0;
    virtual bool GetSFSYHNBMD() = 0;
    virtual void SetSFSYHNBMD(bool value) = 0;
    virtual IPtr<ISCJYDeclareInfo> GetSCJYDeclareInfo() = 0;
    virtual void SetSCJYDeclareInfo(ISCJYDeclareInfo* info) = 0;
};

struct INDSBTZZItems : virtual IItems {
    KV_DECLARE_IID("{64AD1C73-1582-4919-B9C6-FEB588003404}");
    // nil outside the list.
    virtual IPtr<INDSBTZZItem> GetNDSBTZZItem(int index) = 0;
    virtual void SetNDSBTZZItem(int index, INDSBTZZItem* item) = 0;
    // The first record of exactly that NSRID (letter case counts), nil
    // when none.
    virtual IPtr<INDSBTZZItem> GetNDSBTZZItemByNSRID(const std::string& NSRID) = 0;
    // Deep copies of the source's records replace the list's.
    virtual void Assign(INDSBTZZItems* source) = 0;
};

}  // namespace kv
