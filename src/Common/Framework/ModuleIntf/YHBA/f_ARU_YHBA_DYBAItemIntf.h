// The detail rows of the deferred-tax filings (DYBA): the row every kind
// shares (one person of one filing), the eight kinds, the list of rows and
// the list of imported Excel rows. A caller tells the kind of a row by
// asking for the kind's interface.
#pragma once

#include <cstdint>
#include <string>

#include "f_CommonIntf.h"
#include "f_TaxNsrIntf.h"

namespace kv {

// The kinds' own values in property order, X(type, name). Dates are day
// numbers, 0 when not filled; every CGBL is a percentage (100 is 100 %).
#define KV_DYBA_FSSGSGPQQ_PROPERTIES(X) \
    X(TDate, SYR) X(TDate, XQR) X(TDate, KCSR) X(Currency, QDCB) X(int32_t, GS) X(Currency, CGBL)
#define KV_DYBA_FSSGSGQJL_PROPERTIES(X) X(TDate, SYR) X(TDate, KCSR) X(int32_t, GS) X(Currency, CGBL)
#define KV_DYBA_FSSGSXZXGP_PROPERTIES(X) \
    X(TDate, SYR) X(TDate, JJR) X(TDate, KCSR) X(Currency, QDCB) X(int32_t, GS) X(Currency, CGBL)
#define KV_DYBA_SSGSGQJL_PROPERTIES(X) X(int32_t, RZSGYS) X(TDate, SYR) X(Currency, SYRSJ) X(int32_t, JLGPS)
#define KV_DYBA_SSGSXZXGP_PROPERTIES(X)                                                                 \
    X(int32_t, RZSGYS) X(TDate, GPDJR) X(Currency, GPDJRSJ) X(TDate, JJR) X(Currency, JJRSJ)              \
    X(Currency, SJCZZE) X(int32_t, BPCJJS) X(int32_t, ZGPS)
#define KV_DYBA_SSGSGPQQ_PROPERTIES(X) \
    X(int32_t, RZSGYS) X(TDate, XQR) X(Currency, XQRSJ) X(Currency, XQJ) X(int32_t, XQGS)
#define KV_DYBA_JSRG_PROPERTIES(X) X(std::string, LXDZ) X(std::string, LXDH) X(int32_t, GS) X(Currency, CGBL)
// The annual report: per incentive kind the shares transferred and left
// with their percentages, then the overall values, then the tax withheld.
#define KV_DYBA_NDBGB_PART(X, P) \
    X(int32_t, P##_ZRGS) X(Currency, P##_ZRCGBL) X(int32_t, P##_SYGS) X(Currency, P##_SYCGBL)
#define KV_DYBA_NDBGB_PROPERTIES(X)                                                                      \
    KV_DYBA_NDBGB_PART(X, GPQQ) KV_DYBA_NDBGB_PART(X, XZXGP) KV_DYBA_NDBGB_PART(X, GQJL)                  \
    KV_DYBA_NDBGB_PART(X, JSRG) KV_DYBA_NDBGB_PART(X, ZTQK) X(Currency, SE)

#ifndef KV_DYBA_DECL_GET
#define KV_DYBA_DECL_GET(T, N) virtual T Get##N() = 0;
#define KV_DYBA_DECL_SET(T, N) virtual void Set##N(const T& value) = 0;
#endif

// The key of a row's Tag that marks a row built by an Excel import, and its
// value: the checks then speak the import form of their messages.
inline constexpr const char* kDYBAImportDataKey = "ImportData";
inline constexpr const char* kDYBAImportDataYes = "Y";

struct IARU_YHBA_DYBAItem : virtual IBusinessObject {
    KV_DECLARE_IID("{74C5249D-AA0C-4DB4-81A3-E8011BACAC4D}");
    virtual int32_t GetKJYWRID() = 0;
    virtual std::string GetWYID() = 0;
    virtual std::string GetSDYF() = 0;
    // The attached person's values; empty without a person. ZZLX is the
    // name of the person's document type.
    virtual std::string GetGH() = 0;
    virtual std::string GetXM() = 0;
    virtual std::string GetZZLX() = 0;
    virtual std::string GetZZHM() = 0;
    virtual IPtr<INsrItem> GetNSR() = 0;
    virtual std::string GetBBLB() = 0;
    virtual std::string GetTag() = 0;
    virtual int32_t GetXH() = 0;
    virtual void SetKJYWRID(const int32_t& value) = 0;
    virtual void SetWYID(const std::string& value) = 0;
    virtual void SetSDYF(const std::string& value) = 0;
    virtual void SetNSR(INsrItem* value) = 0;
    virtual void SetBBLB(const std::string& value) = 0;
    virtual void SetTag(const std::string& value) = 0;
    virtual void SetXH(const int32_t& value) = 0;
    // The whole row: true, or false at the first failed rule with its
    // message and column (msg and field untouched when it passes).
    virtual bool Verify(std::string& msg, std::string& field) = 0;
    // The property's text (percentages with four decimals); empty when the
    // row has no such property.
    virtual void GetPropValue(const std::string& name, std::string& text) = 0;
    // Sets the property from text when the row has it (an empty text clears
    // a date); false with the reason when the text does not fit.
    virtual bool SetPropValue(const std::string& name, const std::string& text, TPropError* error = nullptr) = 0;
    // The field named in field, when the kind knows the name and the value
    // is empty: false with its message. Anything else: true, nothing changed.
    virtual bool EmptyVerify(std::string& msg, std::string& field) = 0;
    // The NSRID the row was loaded or last stored with (empty for a row
    // never stored): an update finds the stored row by it, also after the
    // row's person was changed.
    virtual std::string GetStoredNSRID() = 0;
    virtual void SetStoredNSRID(const std::string& value) = 0;
    using IBusinessObject::GetPropValue;
};

#define KV_DYBA_ROW_KIND(Intf, Guid, PROPS)      \
    struct Intf : virtual IARU_YHBA_DYBAItem {  \
        KV_DECLARE_IID(Guid);                    \
        PROPS(KV_DYBA_DECL_GET)                  \
        PROPS(KV_DYBA_DECL_SET)                  \
    };
KV_DYBA_ROW_KIND(IARU_YHBA_DYBAFSSGSGPQQItem, "{9ABE3EEE-C370-4E7A-8A73-193F3F6A65D7}", KV_DYBA_FSSGSGPQQ_PROPERTIES)
KV_DYBA_ROW_KIND(IARU_YHBA_DYBAFSSGSGQJLItem, "{493A697B-1DB3-4FE7-8FED-BB1BC5C04D89}", KV_DYBA_FSSGSGQJL_PROPERTIES)
KV_DYBA_ROW_KIND(IARU_YHBA_DYBAFSSGSXZXGPItem, "{253F7EEA-1693-4660-848F-3DAB7BF9D276}", KV_DYBA_FSSGSXZXGP_PROPERTIES)
KV_DYBA_ROW_KIND(IARU_YHBA_DYBASSGSGQJLItem, "{12C2365D-1B59-472A-AAF6-92C220C41594}", KV_DYBA_SSGSGQJL_PROPERTIES)
KV_DYBA_ROW_KIND(IARU_YHBA_DYBASSGSXZXGPItem, "{FEE1269F-356C-4632-9F1B-84B55DC3AF27}", KV_DYBA_SSGSXZXGP_PROPERTIES)
KV_DYBA_ROW_KIND(IARU_YHBA_DYBASSGSGPQQItem, "{33AAF709-6DDD-4E7E-BE9A-870869F5032B}", KV_DYBA_SSGSGPQQ_PROPERTIES)
KV_DYBA_ROW_KIND(IARU_YHBA_DYBAJSRGItem, "{3E777A26-037E-4B83-A886-4AED20490EDA}", KV_DYBA_JSRG_PROPERTIES)
#undef KV_DYBA_ROW_KIND

struct IARU_YHBA_DYBANDBGBItem : virtual IARU_YHBA_DYBAItem {
    KV_DECLARE_IID("{6843CF5F-8301-46A5-BEEC-7AD7C8FD02C4}");
    KV_DYBA_NDBGB_PROPERTIES(KV_DYBA_DECL_GET)
    KV_DYBA_NDBGB_PROPERTIES(KV_DYBA_DECL_SET)
    // The overall counts as the sums of the four kinds' counts (the overall
    // percentages are entered); 0, or -1 after an exception.
    virtual int CalcZTQK() = 0;
};

struct IARU_YHBA_DYBAItems : virtual IItems {
    KV_DECLARE_IID("{545FF14A-6FB6-416B-89A7-355D4C687683}");
    // nil outside the list or for an entry that is no row.
    virtual IPtr<IARU_YHBA_DYBAItem> GetDYBAItem(int index) = 0;
    virtual void SetDYBAItem(int index, IARU_YHBA_DYBAItem* row) = 0;
    virtual int AddDYBAItem(IARU_YHBA_DYBAItem* row) = 0;
    // Always a new list: with a person, the rows of the filing wyid whose
    // person has that person's NSRID, in list order; empty without one.
    virtual void FilterByNsr(const std::string& wyid, INsrItem* nsr, IPtr<IARU_YHBA_DYBAItems>& rows) = 0;
    // By first, ties by second (when given) and then by XH; the second key
    // runs in the direction of secondAsc when the first is ascending and
    // against it when descending, XH in the direction of secondAsc. 0, or
    // -1 with the order kept (an empty or unknown name, an empty list, a
    // value that does not convert).
    virtual int SortBy(const std::string& first, const std::string& second, bool firstAsc, bool secondAsc) = 0;
};

// One entry per accepted Excel row: the kind rows made of it.
struct IARU_YHBA_DYBAImportRows : virtual IItems {
    KV_DECLARE_IID("{24D28B46-C9AB-4804-851F-A49DCF44C976}");
    virtual IPtr<IARU_YHBA_DYBAItems> GetRows(int index) = 0;
    virtual void SetRows(int index, IARU_YHBA_DYBAItems* rows) = 0;
    virtual int AddRows(IARU_YHBA_DYBAItems* rows) = 0;
};

}  // namespace kv
