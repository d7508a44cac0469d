// The records of one prepayment return of business-operation income: the
// enterprise part of an agent and period, the investor parts with the
// schedules each owns, their list, and the deferred-payment record.
#pragma once

#include <string>

#include "f_ARU_SCJY_DeclareSideIntf.h"
#include "f_ARU_SCJY_JMXXIntf.h"
#include "f_ARU_SCJY_SYJKBXIntf.h"
#include "f_ARU_SCJY_SYYLBXIntf.h"
#include "f_ARU_SCJY_TaxCommonIntf.h"
#include "f_ARU_ScheduleIntf.h"

namespace kv {

// In column order; YSSDL a fraction, YYNSSDE per month.
#define KV_SCJY_YJSBQY_PROPERTIES(X) \
    X(std::string, SKSSQQ)           \
    X(std::string, SKSSQZ)           \
    X(int32_t, QYLX)                 \
    X(std::string, NSQXDM)           \
    X(int32_t, JSBS)                 \
    X(Currency, YSSDL)               \
    X(Currency, YYNSSDE)             \
    X(int32_t, SBFS)                 \
    X(Currency, SRZE)                \
    X(Currency, CBFYZE)              \
    X(Currency, LRZE)                \
    X(Currency, YQNDKS)              \
    X(Currency, BTZDWJYSD)

struct IYJSBQYItem : virtual IBusinessObject {
    KV_DECLARE_IID("{332BFA76-B181-482A-B488-8D81C6E6E95F}");
    KV_SCJY_YJSBQY_PROPERTIES(KV_SCJY_DECLARE_PROP)
    // Every published property equal as text, letter case ignored.
    virtual bool Equals(IYJSBQYItem* other) = 0;
};

// The stored investor values, in column order: the person, then the
// period and the figures (FPBL a percentage, SL a fraction).
#define KV_SCJY_YJSBTZZ_PROPERTIES(X) KV_SCJY_YJSBTZZ_PERSON(X) KV_SCJY_YJSBTZZ_VALUES(X)
#define KV_SCJY_YJSBTZZ_PERSON(X) X(std::string, NSRID)
#define KV_SCJY_YJSBTZZ_VALUES(X)     \
    X(std::string, SKSSQQ)            \
    X(std::string, SKSSQZ)            \
    X(Currency, SNYYNSSDE)            \
    X(Currency, FPBL)                 \
    X(Currency, YNSSDE)               \
    X(Currency, YNSE)                 \
    X(Currency, SL)                   \
    X(Currency, SSKCS)                \
    X(Currency, YYJSE)                \
    X(Currency, SJYJ)                 \
    X(Currency, SJYuJ)                \
    X(Currency, TZZJCFY)              \
    X(Currency, JMSE)                 \
    X(Currency, SYJKBX)               \
    X(Currency, SYYLBX)               \
    X(Currency, JBYLAOBXF)            \
    X(Currency, JBYLBXF)              \
    X(Currency, SYBXF)                \
    X(Currency, ZFGJJ)                \
    X(Currency, QTKC)                 \
    X(Currency, YBTSE)

// UPDATESTATUS: 0 as loaded, 1 to be written, 2 deleted, 3 new or reset.
// SBZT (1 not declared, 2 awaiting feedback, 4 declared) and SBLX (0
// normal, 1 correction) come from the declaration record.
struct IYJSBTZZItem : virtual IBusinessObject {
    KV_DECLARE_IID("{1A94F425-BB52-4DC8-92DF-04ED8B960614}");
    KV_SCJY_YJSBTZZ_PROPERTIES(KV_SCJY_DECLARE_PROP)
    virtual IPtr<IJMSXItems> GetJMSXItems() = 0;
    virtual IPtr<ISYJKBXItems> GetSYJKBXItems() = 0;
    virtual IPtr<ISYYLBXItems> GetSYYLBXItems() = 0;
    virtual void SetJMSXItems(IJMSXItems* items) = 0;
    virtual void SetSYJKBXItems(ISYJKBXItems* items) = 0;
    virtual void SetSYYLBXItems(ISYYLBXItems* items) = 0;
    virtual IPtr<IYJXXItem> GetYJXXItem() = 0;
    virtual void SetYJXXItem(IYJXXItem* item) = 0;
    virtual int32_t GetSBLX() = 0;
    virtual int32_t GetSBZT() = 0;
    virtual void SetSBLX(int32_t value) = 0;
    virtual void SetSBZT(int32_t value) = 0;
    virtual IPtr<IHDXXTZZItem> GetHDXXTZZItem() = 0;
    virtual void SetHDXXTZZItem(IHDXXTZZItem* item) = 0;
    // A deep copy: the schedules are copied, never shared.
    virtual void Assign(IBusinessObject* source) = 0;
    // JBYLAOBXF + JBYLBXF + SYBXF + ZFGJJ.
    virtual Currency GetZXKCHJ() = 0;
    // SYJKBX + SYYLBX + QTKC.
    virtual Currency GetYFQDDQTKCHJ() = 0;
    virtual int32_t GetUPDATESTATUS() = 0;
    virtual void SetUPDATESTATUS(int32_t value) = 0;
    // Declared or awaiting feedback: not recalculated.
    virtual bool SBLock() = 0;
    virtual Currency GetZYKCDGRJZZC() = 0;
    virtual void SetZYKCDGRJZZC(const Currency& value) = 0;
    virtual IPtr<ISSXDItem> GetSSXDItem() = 0;
    virtual void SetSSXDItem(ISSXDItem* item) = 0;
    virtual IPtr<IARU_ZYKCDJZZCSummaryItem> GetZYKCDJZZCSummaryItem() = 0;
    virtual void SetZYKCDJZZCSummaryItem(IARU_ZYKCDJZZCSummaryItem* item) = 0;
    virtual IPtr<ISCJYDeclareInfo> GetDeclareInfo() = 0;
    virtual void SetDeclareInfo(ISCJYDeclareInfo* info) = 0;
};

struct IYJSBTZZItems : virtual IItems {
    KV_DECLARE_IID("{FCCD9C04-061E-4F57-A7AA-5C00AD21E1AB}");
    virtual IPtr<IYJSBTZZItem> GetYJSBTZZItem(int index) = 0;
    virtual void SetYJSBTZZItem(int index, IYJSBTZZItem* item) = 0;
    // The first record of exactly that NSRID, nil when none.
    virtual IPtr<IYJSBTZZItem> FindByNSRID(const std::string& NSRID) = 0;
};

#define KV_SCJY_YQJN_PROPERTIES(X) \
    X(Currency, HJBL)              \
    X(std::string, JKQX)           \
    X(std::string, QYHXLXDM)       \
    X(bool, SFSCSB)                \
    X(std::string, YQJKQX)

// The deferred-payment answer of a period; not stored.
struct IYQJNInfo : virtual IBusinessObject {
    KV_DECLARE_IID("{AFE862C4-9D4B-4923-8738-91F1E02CB5E3}");
    KV_SCJY_YQJN_PROPERTIES(KV_SCJY_DECLARE_PROP)
};

}  // namespace kv
