// The equity-transfer schedule of the non-residents' return: the shared
// records (f_ARU_GQZRIntf.h) under the return's identities, the detail row
// and its list sharing theirs, and the separate transferor and transferee
// records only this return publishes.
#pragma once

#include <string>

#include "f_ARU_GQZRIntf.h"
#include "f_BusinessIntf.h"
#include "f_CommonIntf.h"
#include "f_TaxNsrIntf.h"

namespace kv {

// The keys every record of the schedule carries; GQZRWYID is the WYID of
// the income row the header belongs to.
#define KV_FJM_GQZR_KEY_OPS                          \
    virtual int32_t GetKJYWRID() = 0;                \
    virtual void SetKJYWRID(int32_t v) = 0;          \
    virtual std::string GetSDYF() = 0;               \
    virtual void SetSDYF(const std::string& v) = 0;  \
    virtual std::string GetNSRID() = 0;              \
    virtual void SetNSRID(const std::string& v) = 0; \
    virtual std::string GetGQZRWYID() = 0;           \
    virtual void SetGQZRWYID(const std::string& v) = 0;

#define KV_FJM_GQZR_TEXT_OPS(Name)       \
    virtual std::string Get##Name() = 0; \
    virtual void Set##Name(const std::string& v) = 0;
#define KV_FJM_GQZR_AMOUNT_OPS(Name)  \
    virtual Currency Get##Name() = 0; \
    virtual void Set##Name(Currency v) = 0;
#define KV_FJM_GQZR_INT_OPS(Name)    \
    virtual int32_t Get##Name() = 0; \
    virtual void Set##Name(int32_t v) = 0;

using IFJM_GQZR_MXItem = IGQZR_MXItem;
using IFJM_GQZR_MXItems = IGQZR_MXItems;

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

// The header; GetGQZRItems of the return's manager lists these.
struct IFJM_GQZR_Item : virtual IGQZR_ItemData {
    KV_DECLARE_IID("{CB213E66-3F26-4AD0-A074-F6DEDD217917}");
    // Empty lists of the header's own; never filled, stored or copied.
    virtual IPtr<IFJM_GQZR_TRANSFEROR_Items> GetTransferors() = 0;
    virtual void SetTransferors(IFJM_GQZR_TRANSFEROR_Items* list) = 0;
    virtual IPtr<IFJM_GQZR_TRANSFEREE_Items> GetTransferees() = 0;
    virtual void SetTransferees(IFJM_GQZR_TRANSFEREE_Items* list) = 0;
    virtual IPtr<IFJM_GQZR_Item> Clone() = 0;
};

// The header list; it answers ISortIntf by the persons' and enterprises'
// values.
struct IFJM_GQZR_Items : virtual IGQZR_ItemsData {
    KV_DECLARE_IID("{154D8065-5AEE-4139-9642-B002CBF4244C}");
};

#undef KV_FJM_GQZR_TEXT_OPS
#undef KV_FJM_GQZR_AMOUNT_OPS
#undef KV_FJM_GQZR_INT_OPS

}  // namespace kv
