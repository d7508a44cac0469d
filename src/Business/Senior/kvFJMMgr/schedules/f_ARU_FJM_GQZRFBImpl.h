// The non-residents' records of the equity-transfer schedule: the shared
// detail row, header and lists (f_EquityTransferRecords.h) under the
// return's identities, with the header's empty transferor and transferee
// lists and its copy, the header list's sorter, and the separate
// transferor and transferee records.
#pragma once

#include <string>

#include "f_ARU_FJM_GQZRIntf.h"
#include "f_BusinessIntf.h"
#include "f_EquityTransferRecords.h"

namespace kv {

// The keys of a record of the schedule.
struct TGQZRKeys {
    int32_t KJYWRID = 0;
    std::string SDYF, NSRID, GQZRWYID;
};

// The keys' accessors over FKeys.
#define KV_GQZR_KEYS_IMPL                                             \
    int32_t GetKJYWRID() override { return FKeys.KJYWRID; }           \
    void SetKJYWRID(int32_t v) override { FKeys.KJYWRID = v; }        \
    std::string GetSDYF() override { return FKeys.SDYF; }             \
    void SetSDYF(const std::string& v) override { FKeys.SDYF = v; }   \
    std::string GetNSRID() override { return FKeys.NSRID; }           \
    void SetNSRID(const std::string& v) override { FKeys.NSRID = v; } \
    std::string GetGQZRWYID() override { return FKeys.GQZRWYID; }     \
    void SetGQZRWYID(const std::string& v) override { FKeys.GQZRWYID = v; }

#define KV_TEXT(Name)                                    \
    std::string Get##Name() override { return F##Name; } \
    void Set##Name(const std::string& v) override { F##Name = v; }
#define KV_AMOUNT(Name)                               \
    Currency Get##Name() override { return F##Name; } \
    void Set##Name(Currency v) override { F##Name = v; }
#define KV_INT(Name)                                 \
    int32_t Get##Name() override { return F##Name; } \
    void Set##Name(int32_t v) override { F##Name = v; }
#define KV_AMOUNT_FIELD(Name) Currency F##Name;

using TFJM_GQZR_MXItem = TGQZR_MXItem;
using TFJM_GQZR_MXItems = TGQZR_MXItems;

class TFJM_GQZR_TRANSFEROR_Item : public TBusinessObject, public virtual IFJM_GQZR_TRANSFEROR_Item {
    KV_BUSINESS_CLASS(TFJM_GQZR_TRANSFEROR_Item, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IFJM_GQZR_TRANSFEROR_Item)
    KV_GQZR_KEYS_IMPL
    KV_TEXT(ZRHTBH)
    KV_FJM_GQZR_TRANSFEROR_AMOUNTS(KV_AMOUNT)
    bool GetSFFQDYNS() override { return FSFFQDYNS; }
    void SetSFFQDYNS(bool v) override { FSFFQDYNS = v; }
    KV_TEXT(BABH)
    KV_TEXT(BZ)
    // The share ratio reads with four decimals.
    std::string GetPropAsText(int index) override { return GetPropAsTextByName(GetPropName(index)); }
    std::string GetPropAsTextByName(const std::string& name) override;
    bool Verify(const std::string& params, std::string& message) override;
    bool IsEqual(IFJM_GQZR_TRANSFEROR_Item* other) override;

private:
    TGQZRKeys FKeys;
    std::string FZRHTBH, FBABH, FBZ;
    KV_FJM_GQZR_TRANSFEROR_AMOUNTS(KV_AMOUNT_FIELD)
    bool FSFFQDYNS = false;
};

class TFJM_GQZR_TRANSFEREE_Item : public TBusinessObject, public virtual IFJM_GQZR_TRANSFEREE_Item {
    KV_BUSINESS_CLASS(TFJM_GQZR_TRANSFEREE_Item, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IFJM_GQZR_TRANSFEREE_Item)
    KV_GQZR_KEYS_IMPL
    KV_TEXT(ZRHTBH)
    KV_INT(SRFLX)
    KV_TEXT(KJYWRBM)
    KV_TEXT(KJYWRMC)
    KV_AMOUNT(YHS)
    KV_INT(YGQCRFGX)
    KV_TEXT(BZ)
    bool Verify(const std::string& params, std::string& message) override;
    bool IsEqual(IFJM_GQZR_TRANSFEREE_Item* other) override;

private:
    TGQZRKeys FKeys;
    std::string FZRHTBH, FKJYWRBM, FKJYWRMC, FBZ;
    Currency FYHS;
    int32_t FSRFLX = 2, FYGQCRFGX = 1;
};

class TFJM_GQZR_TRANSFEROR_Items : public TItems, public virtual IFJM_GQZR_TRANSFEROR_Items {
public:
    KV_INTERFACES(TItems, IFJM_GQZR_TRANSFEROR_Items)
    IPtr<IFJM_GQZR_TRANSFEROR_Item> GetTransferor(int index) override {
        return Supports<IFJM_GQZR_TRANSFEROR_Item>(GetItem(index));
    }
    IPtr<IFJM_GQZR_TRANSFEROR_Items> SelectByGQZRWYID(const std::string& gqzrwyid) override;
    bool IsEqual(IFJM_GQZR_TRANSFEROR_Items* other) override;
    void Assign(IFJM_GQZR_TRANSFEROR_Items* source) override;
};

class TFJM_GQZR_TRANSFEREE_Items : public TItems, public virtual IFJM_GQZR_TRANSFEREE_Items {
public:
    KV_INTERFACES(TItems, IFJM_GQZR_TRANSFEREE_Items)
    IPtr<IFJM_GQZR_TRANSFEREE_Item> GetTransferee(int index) override {
        return Supports<IFJM_GQZR_TRANSFEREE_Item>(GetItem(index));
    }
    IPtr<IFJM_GQZR_TRANSFEREE_Items> SelectByGQZRWYID(const std::string& gqzrwyid) override;
    bool IsEqual(IFJM_GQZR_TRANSFEREE_Items* other) override;
    void Assign(IFJM_GQZR_TRANSFEREE_Items* source) override;
};

class TFJM_GQZR_Item : public TGQZR_ItemCore, public virtual IFJM_GQZR_Item {
public:
    // A new header belongs to the current withholding agent.
    TFJM_GQZR_Item();
    KV_INTERFACES(TGQZR_ItemCore, IFJM_GQZR_Item)
    IPtr<IFJM_GQZR_TRANSFEROR_Items> GetTransferors() override { return FTransferors; }
    void SetTransferors(IFJM_GQZR_TRANSFEROR_Items* list) override { FTransferors = list; }
    IPtr<IFJM_GQZR_TRANSFEREE_Items> GetTransferees() override { return FTransferees; }
    void SetTransferees(IFJM_GQZR_TRANSFEREE_Items* list) override { FTransferees = list; }
    IPtr<IFJM_GQZR_Item> Clone() override;

private:
    IPtr<IFJM_GQZR_TRANSFEROR_Items> FTransferors;
    IPtr<IFJM_GQZR_TRANSFEREE_Items> FTransferees;
};
#undef KV_TEXT
#undef KV_AMOUNT
#undef KV_INT
#undef KV_AMOUNT_FIELD
#undef KV_GQZR_KEYS_IMPL

class TFJM_GQZR_Items : public TGQZR_ItemsCore, public virtual IFJM_GQZR_Items {
public:
    // ISortIntf answers a sorter over this list with SortValue as values.
    int QueryInterface(const TGUID& iid, void** out) override;

private:
    // The text a view's column sorts a header by: the person's staff
    // number, name, document type name or number, the enterprise's name.
    static void SortValue(void* self, IInterface* item, const std::string& propName, TVariant& value,
                          TBusinessPropKind& kind);
};

}  // namespace kv
