// The equity-transfer schedule of the non-residents' return: one header per
// equity-transfer income row (the invested enterprise and its net assets)
// with its detail rows (one transferor part and one transferee each).
#pragma once

#include <string>

#include "f_BusinessIntf.h"
#include "f_CommonIntf.h"
#include "f_TaxNsrIntf.h"

namespace kv {

// The keys every record of the schedule carries; GQZRWYID is the WYID of
// the income row the header belongs to.
#define KV_FJM_GQZR_KEY_OPS                                     \
    virtual int32_t GetKJYWRID() = 0;                           \
    virtual void SetKJYWRID(int32_t v) = 0;                     \
    virtual std::string GetSDYF() = 0;                          \
    virtual void SetSDYF(const std::string& v) = 0;             \
    virtual std::string GetNSRID() = 0;                         \
    virtual void SetNSRID(const std::string& v) = 0;            \
    virtual std::string GetGQZRWYID() = 0;                      \
    virtual void SetGQZRWYID(const std::string& v) = 0;

// The detail row's texts, amounts and whole numbers, in published order.
#define KV_FJM_GQZR_MX_TEXTS(X) X(CRF_ZRHTBH) X(CRF_BABH) X(CRF_BZ) X(SRF_KJYWRBM) X(SRF_KJYWRMC) X(SRF_BZ)
#define KV_FJM_GQZR_MX_AMOUNTS(X) X(CRF_GQZRFE) X(CRF_ZRGQZQYZGFBZ) X(CRF_GQZRHTXYJG) X(CRF_GQYZ) X(CRF_XGHLSF)
#define KV_FJM_GQZR_MX_INTS(X) X(SRF_SRFLX) X(SRF_YGQCRFGX)

// The header's stored texts and amounts besides the keys.
#define KV_FJM_GQZR_TEXTS(X) X(BTZQYKJYWRBM) X(BTZQYMC) X(BTZQYDJXH)
#define KV_FJM_GQZR_AMOUNTS(X) \
    X(BTZQYZCZB) X(ZRSQYZMJZCJE) X(SSZB) X(ZBGJ) X(YYGJ) X(WFPLR) X(QTZCJE) X(YYGDZCDQYZRSJZCGYJZ)

#define KV_FJM_GQZR_TEXT_OPS(Name)          \
    virtual std::string Get##Name() = 0;    \
    virtual void Set##Name(const std::string& v) = 0;
#define KV_FJM_GQZR_AMOUNT_OPS(Name)        \
    virtual Currency Get##Name() = 0;       \
    virtual void Set##Name(Currency v) = 0;
#define KV_FJM_GQZR_INT_OPS(Name)           \
    virtual int32_t Get##Name() = 0;        \
    virtual void Set##Name(int32_t v) = 0;

// Verify: params is a parameter text whose key CHECK chooses the mode
// ("ALL" collects every failed check); message receives the texts.

struct IFJM_GQZR_MXItem : virtual IBusinessObject {
    KV_DECLARE_IID("{63CB652E-43A3-479F-AC23-F4703EEA4FEA}");
    KV_FJM_GQZR_KEY_OPS
    KV_FJM_GQZR_MX_TEXTS(KV_FJM_GQZR_TEXT_OPS)
    KV_FJM_GQZR_MX_AMOUNTS(KV_FJM_GQZR_AMOUNT_OPS)
    KV_FJM_GQZR_MX_INTS(KV_FJM_GQZR_INT_OPS)
    virtual bool GetCRF_SFFQDYNS() = 0;
    virtual void SetCRF_SFFQDYNS(bool v) = 0;
    // The transferee's province; required for an organisation.
    virtual std::string GetSRF_SZSF() = 0;
    virtual void SetSRF_SZSF(const std::string& v) = 0;
    virtual bool Verify(const std::string& params, std::string& message) = 0;
    // The published properties as text, ASCII letter case ignored.
    virtual bool IsEqual(IFJM_GQZR_MXItem* other) = 0;
};

struct IFJM_GQZR_MXItems : virtual IItems {
    KV_DECLARE_IID("{0224C96D-E73F-436C-8BF8-5679FE09D604}");
    // nil outside the list.
    virtual IPtr<IFJM_GQZR_MXItem> GetMXItem(int index) = 0;
    virtual void SetMXItem(int index, IFJM_GQZR_MXItem* row) = 0;
    // The position of the very row, -1 when absent.
    virtual int IndexOf(IFJM_GQZR_MXItem* row) = 0;
    // A new list sharing the rows whose GQZRWYID is the text, exactly.
    virtual IPtr<IFJM_GQZR_MXItems> SelectByGQZRWYID(const std::string& gqzrwyid) = 0;
    virtual bool IsEqual(IFJM_GQZR_MXItems* other) = 0;
    // Copies of the source's rows in place of this list's; nil empties it.
    virtual void Assign(IFJM_GQZR_MXItems* source) = 0;
};

// The separate transferor and transferee records the published interfaces
// carry; the detail row holds both sides, and nothing fills or stores these.
#define KV_FJM_GQZR_TRANSFEROR_AMOUNTS(X) X(GQZRFE) X(ZRGQZQYZGFBZ) X(GQZRHTXYJG) X(GQYZ) X(XGHLSF) X(YHS)

struct IFJM_GQZR_TRANSFEROR_Item : virtual IBusinessObject {
    KV_DECLARE_IID("{C506C214-30F6-4A61-80D3-6F0FF5C27578}");
    KV_FJM_GQZR_KEY_OPS
    KV_FJM_GQZR_TEXT_OPS(ZRHTBH)
    KV_FJM_GQZR_TRANSFEROR_AMOUNTS(KV_FJM_GQZR_AMOUNT_OPS)
    virtual bool GetSFFQDYNS() = 0;
    virtual void SetSFFQDYNS(bool v) = 0;
    KV_FJM_GQZR_TEXT_OPS(BABH)
    KV_FJM_GQZR_TEXT_OPS(BZ)
    virtual bool Verify(const std::string& params, std::string& message) = 0;
    virtual bool IsEqual(IFJM_GQZR_TRANSFEROR_Item* other) = 0;
};

struct IFJM_GQZR_TRANSFEREE_Item : virtual IBusinessObject {
    KV_DECLARE_IID("{54642D0C-AEE0-4816-B98C-C27E54736287}");
    KV_FJM_GQZR_KEY_OPS
    KV_FJM_GQZR_TEXT_OPS(ZRHTBH)
    KV_FJM_GQZR_INT_OPS(SRFLX)
    KV_FJM_GQZR_TEXT_OPS(KJYWRBM)
    KV_FJM_GQZR_TEXT_OPS(KJYWRMC)
    KV_FJM_GQZR_AMOUNT_OPS(YHS)
    KV_FJM_GQZR_INT_OPS(YGQCRFGX)
    KV_FJM_GQZR_TEXT_OPS(BZ)
    virtual bool Verify(const std::string& params, std::string& message) = 0;
    virtual bool IsEqual(IFJM_GQZR_TRANSFEREE_Item* other) = 0;
};

struct IFJM_GQZR_TRANSFEROR_Items : virtual IItems {
    KV_DECLARE_IID("{FFC58063-375A-4D12-95D3-1FC9DB1C94EB}");
    virtual IPtr<IFJM_GQZR_TRANSFEROR_Item> GetTransferor(int index) = 0;
    virtual IPtr<IFJM_GQZR_TRANSFEROR_Items> SelectByGQZRWYID(const std::string& gqzrwyid) = 0;
    virtual bool IsEqual(IFJM_GQZR_TRANSFEROR_Items* other) = 0;
    virtual void Assign(IFJM_GQZR_TRANSFEROR_Items* source) = 0;
};

struct IFJM_GQZR_TRANSFEREE_Items : virtual IItems {
    KV_DECLARE_IID("{6B4A08E3-2FD0-4A0A-94D2-A505633C7D08}");
    virtual IPtr<IFJM_GQZR_TRANSFEREE_Item> GetTransferee(int index) = 0;
    virtual IPtr<IFJM_GQZR_TRANSFEREE_Items> SelectByGQZRWYID(const std::string& gqzrwyid) = 0;
    virtual bool IsEqual(IFJM_GQZR_TRANSFEREE_Items* other) = 0;
    virtual void Assign(IFJM_GQZR_TRANSFEREE_Items* source) = 0;
};

struct IFJM_GQZR_Item : virtual IBusinessObject {
    KV_DECLARE_IID("{CB213E66-3F26-4AD0-A074-F6DEDD217917}");
    // Writing NSRID links the staff record of the loaded staff list (none
    // when absent); NSRID and the person's fields read from that record.
    KV_FJM_GQZR_KEY_OPS
    virtual IPtr<INsrItem> GetNsrItem() = 0;
    virtual void SetNsrItem(INsrItem* person) = 0;
    virtual std::string GetGH() = 0;
    virtual std::string GetXM() = 0;
    virtual std::string GetZZLX() = 0;
    virtual std::string GetZZHM() = 0;
    virtual std::string GetNSRSBH() = 0;
    // 0 the withholding agent declares, 1 the invested enterprise.
    KV_FJM_GQZR_INT_OPS(GQZRGRSDSSBLX)
    KV_FJM_GQZR_TEXTS(KV_FJM_GQZR_TEXT_OPS)
    KV_FJM_GQZR_AMOUNTS(KV_FJM_GQZR_AMOUNT_OPS)
    virtual TDateTime GetGQZRSJ() = 0;
    virtual void SetGQZRSJ(TDateTime v) = 0;
    // Set by the manager while loading: the income row's place, -1 none.
    KV_FJM_GQZR_INT_OPS(Tag)
    virtual IPtr<IFJM_GQZR_MXItems> GetMXItems() = 0;
    virtual void SetMXItems(IFJM_GQZR_MXItems* rows) = 0;
    // Empty lists of the header's own; never filled, stored or copied.
    virtual IPtr<IFJM_GQZR_TRANSFEROR_Items> GetTransferors() = 0;
    virtual void SetTransferors(IFJM_GQZR_TRANSFEROR_Items* list) = 0;
    virtual IPtr<IFJM_GQZR_TRANSFEREE_Items> GetTransferees() = 0;
    virtual void SetTransferees(IFJM_GQZR_TRANSFEREE_Items* list) = 0;
    virtual bool Verify(const std::string& params, std::string& message) = 0;
    virtual IPtr<IFJM_GQZR_Item> Clone() = 0;
    // The properties, then the detail rows.
    virtual bool IsEqual(IFJM_GQZR_Item* other) = 0;
    // The properties and copies of the source's detail rows.
    virtual void Assign(IFJM_GQZR_Item* source) = 0;
};

struct IFJM_GQZR_Items : virtual IItems {
    KV_DECLARE_IID("{154D8065-5AEE-4139-9642-B002CBF4244C}");
    virtual IPtr<IFJM_GQZR_Item> GetGQZRItem(int index) = 0;
    virtual void SetGQZRItem(int index, IFJM_GQZR_Item* item) = 0;
    // 4 empty, 1 no header has rows, 2 every header has, 3 some have.
    virtual int32_t GetFillState() = 0;
    virtual IPtr<IFJM_GQZR_Item> FindByGQZRWYID(const std::string& gqzrwyid) = 0;
    virtual int IndexOfGQZRWYID(const std::string& gqzrwyid) = 0;
    // The distinct persons of the headers.
    virtual int GetPersonCount() = 0;
};

#undef KV_FJM_GQZR_TEXT_OPS
#undef KV_FJM_GQZR_AMOUNT_OPS
#undef KV_FJM_GQZR_INT_OPS

}  // namespace kv
