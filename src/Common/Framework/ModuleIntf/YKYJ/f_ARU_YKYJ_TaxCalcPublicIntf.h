// The calculation records of the YKYJ tax engine as other modules see them:
// the part every calculation-side record shares (agent, month, person), the
// calculation record with its amounts and results, its list with filter and
// paging, and the per-item share of a wage result.
#pragma once

#include <string>

#include "f_BusinessIntf.h"
#include "f_CommonIntf.h"
#include "f_Currency.h"
#include "f_TaxNsrIntf.h"

namespace kv {

struct IYKYJCalcBase : virtual IBusinessObject {
    KV_DECLARE_IID("{E66B851C-CAD9-4D43-AFA9-C35426A7DA28}");
    virtual int32_t GetKJYWRID() = 0;
    virtual std::string GetSDYF() = 0;
    virtual IPtr<INsrItem> GetNsrItem() = 0;
    // The attached person's; empty without one.
    virtual std::string GetNSRID() = 0;
    virtual std::string GetXM() = 0;
    virtual std::string GetZZLX() = 0;
    virtual std::string GetZZHM() = 0;
    virtual void SetKJYWRID(int32_t value) = 0;
    virtual void SetSDYF(const std::string& value) = 0;
    virtual void SetNsrItem(INsrItem* value) = 0;
    // Attaches the person of that NSRID from the staff service's loaded
    // list; an unknown NSRID detaches.
    virtual void SetNSRID(const std::string& value) = 0;
    // Every published property of the source, then its person.
    virtual void AssignCalcBase(IYKYJCalcBase* source) = 0;
};

// The money fields of a calculation record that callers read and write.
#define KV_CALC_ITEM_AMOUNTS(X) \
    X(SRE) X(MSSR) X(JCFY) X(ZXKC) X(QTKC) X(ZXFJKC) X(KCXMHJ) X(YNSSDE) X(SL) X(SSKCS) X(YNSE) X(JMSE) \
    X(YINGKJSE) X(YKJSE) X(YBTSE) X(ZYKCDJZE) X(NJ) X(FY) X(YGZXJSDYJCFYECE) X(DYGZ) X(DYGZJCFY) X(SREHJ) X(LJSRE)

struct IYKYJCalcItem : virtual IYKYJCalcBase {
    KV_DECLARE_IID("{42FEBCFA-2708-4B4D-AF35-93FB6664C597}");
    // Fixed by the calculator of the income item.
    virtual std::string GetSDXM() = 0;
    virtual std::string GetSDZM() = 0;
    virtual void SetSDZM(const std::string& value) = 0;
#define KV_CALC_ITEM_AMOUNT_DECL(N)      \
    virtual Currency Get##N() = 0;        \
    virtual void Set##N(Currency value) = 0;
    KV_CALC_ITEM_AMOUNTS(KV_CALC_ITEM_AMOUNT_DECL)
#undef KV_CALC_ITEM_AMOUNT_DECL
    // 1 = to be calculated.
    virtual uint32_t GetStatus() = 0;
    virtual void SetStatus(uint32_t value) = 0;
    virtual uint32_t GetFTYFS() = 0;
    virtual void SetFTYFS(uint32_t value) = 0;
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    // 0 calculated, -1 not (the reason in GetLastError, or in the tax-formula
    // dictionary's error information when it refused).
    virtual int CalcTax(const std::string& params) = 0;
    virtual std::string GetWYID() = 0;
    virtual void SetWYID(const std::string& value) = 0;
};

// Criteria of a record list's filter: texts contained in the name, staff
// number and document number, the document type equal.
struct IYKYJCalcFilter : virtual IInterface {
    virtual std::string GetXM() = 0;
    virtual std::string GetZZLX() = 0;
    virtual std::string GetZZHM() = 0;
    virtual std::string GetGH() = 0;
    virtual void SetXM(const std::string& value) = 0;
    virtual void SetZZLX(const std::string& value) = 0;
    virtual void SetZZHM(const std::string& value) = 0;
    virtual void SetGH(const std::string& value) = 0;
    virtual void Reset() = 0;
};

// A list of calculation records; queried for ISortIntf it sorts by a
// property name (the person's texts, the income item's name, or a number).
struct IYKYJCalcItems : virtual IItems {
    // nil outside the list or for an entry that is no calculation record.
    virtual IPtr<IYKYJCalcItem> GetCalcItem(int index) = 0;
    // A new list of the matching records (the same objects); nil for nil.
    virtual IPtr<IYKYJCalcItems> Filte(IYKYJCalcFilter* filter) = 0;
    // Pages numbered from 1 (0 counts as 1); the list itself when one page
    // holds all; nil past the last page.
    virtual IPtr<IYKYJCalcItems> PageItems(uint32_t pageSize, uint32_t pageIndex) = 0;
};

// One wage income item's share of a person's cumulative wage result.
#define KV_SPLIT_ITEM_AMOUNTS(X) \
    X(SRE) X(MSSR) X(JCFY) X(ZXKC) X(ZXFJKC) X(QTKC) X(YNSSDE) X(SL) X(SSKCS) X(YNSE) X(JMSE) X(YINGKJSE) \
    X(YKJSE) X(YBTSE) X(JXJYZC) X(ZYKCDJZE)

struct IYKYJSplitItem : virtual IYKYJCalcBase {
    KV_DECLARE_IID("{E898B809-D6B9-41CD-9C2C-C62A7AEDC627}");
    virtual std::string GetSDXM() = 0;
    virtual void SetSDXM(const std::string& value) = 0;
#define KV_SPLIT_ITEM_AMOUNT_DECL(N)     \
    virtual Currency Get##N() = 0;        \
    virtual void Set##N(Currency value) = 0;
    KV_SPLIT_ITEM_AMOUNTS(KV_SPLIT_ITEM_AMOUNT_DECL)
#undef KV_SPLIT_ITEM_AMOUNT_DECL
    // 0 made from a wage row of the month, 1 only from the earlier months.
    virtual uint32_t GetStatus() = 0;
    virtual void SetStatus(uint32_t value) = 0;
};

}  // namespace kv
