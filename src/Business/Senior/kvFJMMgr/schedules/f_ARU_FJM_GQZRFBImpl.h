// The records of the equity-transfer schedule: the detail row, the
// separate transferor and transferee records, the header with its person
// link and rows, and their lists; the checks, comparison
// and copies every module's equity-transfer schedule follows.
#pragma once

#include <string>

#include "f_ARU_FJM_GQZRIntf.h"
#include "f_BusinessIntf.h"

namespace kv {

// The keys of a record of the schedule.
struct TGQZRKeys {
    int32_t KJYWRID = 0;
    std::string SDYF, NSRID, GQZRWYID;
};

// The keys' accessors over FKeys.
#define KV_GQZR_KEYS_IMPL                                                 \
    int32_t GetKJYWRID() override { return FKeys.KJYWRID; }                \
    void SetKJYWRID(int32_t v) override { FKeys.KJYWRID = v; }             \
    std::string GetSDYF() override { return FKeys.SDYF; }                  \
    void SetSDYF(const std::string& v) override { FKeys.SDYF = v; }        \
    std::string GetNSRID() override { return FKeys.NSRID; }                \
    void SetNSRID(const std::string& v) override { FKeys.NSRID = v; }      \
    std::string GetGQZRWYID() override { return FKeys.GQZRWYID; }          \
    void SetGQZRWYID(const std::string& v) override { FKeys.GQZRWYID = v; }

class TFJM_GQZR_MXItem : public TBusinessObject, public virtual IFJM_GQZR_MXItem {
    KV_BUSINESS_CLASS(TFJM_GQZR_MXItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IFJM_GQZR_MXItem)
    KV_GQZR_KEYS_IMPL
#define KV_TEXT(Name)                                     \
    std::string Get##Name() override { return F##Name; }  \
    void Set##Name(const std::string& v) override { F##Name = v; }
#define KV_AMOUNT(Name)                                \
    Currency Get##Name() override { return F##Name; }  \
    void Set##Name(Currency v) override { F##Name = v; }
#define KV_INT(Name)                                  \
    int32_t Get##Name() override { return F##Name; }  \
    void Set##Name(int32_t v) override { F##Name = v; }
    KV_FJM_GQZR_MX_TEXTS(KV_TEXT)
    KV_FJM_GQZR_MX_AMOUNTS(KV_AMOUNT)
    KV_FJM_GQZR_MX_INTS(KV_INT)
    bool GetCRF_SFFQDYNS() override { return FCRF_SFFQDYNS; }
    void SetCRF_SFFQDYNS(bool v) override { FCRF_SFFQDYNS = v; }
    std::string GetSRF_SZSF() override { return FSRF_SZSF; }
    void SetSRF_SZSF(const std::string& v) override { FSRF_SZSF = v; }
    // The share ratio reads with its four decimals, so that comparisons see them.
    std::string GetPropAsText(int index) override { return GetPropAsTextByName(GetPropName(index)); }
    std::string GetPropAsTextByName(const std::string& name) override;
    bool Verify(const std::string& params, std::string& message) override;
    bool IsEqual(IFJM_GQZR_MXItem* other) override;

private:
    TGQZRKeys FKeys;
#define KV_TEXT_FIELD(Name) std::string F##Name;
#define KV_AMOUNT_FIELD(Name) Currency F##Name;
    KV_FJM_GQZR_MX_TEXTS(KV_TEXT_FIELD)
    KV_FJM_GQZR_MX_AMOUNTS(KV_AMOUNT_FIELD)
    // A new transferee is an organisation related to the transferor as family.
    int32_t FSRF_SRFLX = 2, FSRF_YGQCRFGX = 1;
    bool FCRF_SFFQDYNS = false;
    std::string FSRF_SZSF;
};

class TFJM_GQZR_MXItems : public TItems, public virtual IFJM_GQZR_MXItems {
public:
    KV_INTERFACES(TItems, IFJM_GQZR_MXItems)
    IPtr<IFJM_GQZR_MXItem> GetMXItem(int index) override { return Supports<IFJM_GQZR_MXItem>(GetItem(index)); }
    void SetMXItem(int index, IFJM_GQZR_MXItem* row) override { SetItem(index, row); }
    int IndexOf(IFJM_GQZR_MXItem* row) override;
    IPtr<IFJM_GQZR_MXItems> SelectByGQZRWYID(const std::string& gqzrwyid) override;
    bool IsEqual(IFJM_GQZR_MXItems* other) override;
    void Assign(IFJM_GQZR_MXItems* source) override;
};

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

class TFJM_GQZR_Item : public TBusinessObject, public virtual IFJM_GQZR_Item {
    KV_BUSINESS_CLASS(TFJM_GQZR_Item, TBusinessObject)
public:
    TFJM_GQZR_Item();
    KV_INTERFACES(TBusinessObject, IFJM_GQZR_Item)
    int32_t GetKJYWRID() override { return FKeys.KJYWRID; }
    void SetKJYWRID(int32_t v) override { FKeys.KJYWRID = v; }
    std::string GetSDYF() override { return FKeys.SDYF; }
    void SetSDYF(const std::string& v) override { FKeys.SDYF = v; }
    std::string GetNSRID() override { return PersonText(&INsrItem::GetNSRID); }
    void SetNSRID(const std::string& v) override { LinkPerson(v); }
    std::string GetGQZRWYID() override { return FKeys.GQZRWYID; }
    void SetGQZRWYID(const std::string& v) override { FKeys.GQZRWYID = v; }
    IPtr<INsrItem> GetNsrItem() override { return FNsr; }
    void SetNsrItem(INsrItem* person) override { FNsr = person; }
    std::string GetGH() override { return PersonText(&INsrItem::GetGH); }
    std::string GetXM() override { return PersonText(&INsrItem::GetXM); }
    std::string GetZZLX() override { return PersonText(&INsrItem::GetZZLX); }
    std::string GetZZHM() override { return PersonText(&INsrItem::GetZZHM); }
    std::string GetNSRSBH() override { return PersonText(&INsrItem::GetNSRSBH); }
    KV_INT(GQZRGRSDSSBLX)
    KV_INT(Tag)
    KV_FJM_GQZR_TEXTS(KV_TEXT)
    KV_FJM_GQZR_AMOUNTS(KV_AMOUNT)
    TDateTime GetGQZRSJ() override { return FGQZRSJ; }
    void SetGQZRSJ(TDateTime v) override { FGQZRSJ = v; }
    IPtr<IFJM_GQZR_MXItems> GetMXItems() override { return FMXItems; }
    void SetMXItems(IFJM_GQZR_MXItems* rows) override;
    IPtr<IFJM_GQZR_TRANSFEROR_Items> GetTransferors() override { return FTransferors; }
    void SetTransferors(IFJM_GQZR_TRANSFEROR_Items* list) override { FTransferors = list; }
    IPtr<IFJM_GQZR_TRANSFEREE_Items> GetTransferees() override { return FTransferees; }
    void SetTransferees(IFJM_GQZR_TRANSFEREE_Items* list) override { FTransferees = list; }
    bool Verify(const std::string& params, std::string& message) override;
    IPtr<IFJM_GQZR_Item> Clone() override;
    bool IsEqual(IFJM_GQZR_Item* other) override;
    void Assign(IFJM_GQZR_Item* source) override;

private:
    std::string PersonText(std::string (INsrItem::*get)()) const {
        return FNsr ? (FNsr.get()->*get)() : std::string();
    }
    std::string PersonId() const { return PersonText(&INsrItem::GetNSRID); }
    void LinkPerson(const std::string& nsrid);
    bool VerifyRows(bool all, const std::string& params, std::string& rowText);

    TGQZRKeys FKeys;
    IPtr<INsrItem> FNsr;
    int32_t FGQZRGRSDSSBLX = 0, FTag = 0;
    KV_FJM_GQZR_TEXTS(KV_TEXT_FIELD)
    KV_FJM_GQZR_AMOUNTS(KV_AMOUNT_FIELD)
    TDateTime FGQZRSJ;
    IPtr<IFJM_GQZR_MXItems> FMXItems;
    IPtr<IFJM_GQZR_TRANSFEROR_Items> FTransferors;
    IPtr<IFJM_GQZR_TRANSFEREE_Items> FTransferees;
};
#undef KV_TEXT
#undef KV_AMOUNT
#undef KV_INT
#undef KV_TEXT_FIELD
#undef KV_AMOUNT_FIELD
#undef KV_GQZR_KEYS_IMPL

class TFJM_GQZR_Items : public TItems, public virtual IFJM_GQZR_Items {
public:
    // ISortIntf answers a sorter over this list with SortValue as values.
    int QueryInterface(const TGUID& iid, void** out) override;
    IPtr<IFJM_GQZR_Item> GetGQZRItem(int index) override { return Supports<IFJM_GQZR_Item>(GetItem(index)); }
    void SetGQZRItem(int index, IFJM_GQZR_Item* item) override { SetItem(index, item); }
    int32_t GetFillState() override;
    IPtr<IFJM_GQZR_Item> FindByGQZRWYID(const std::string& gqzrwyid) override;
    int IndexOfGQZRWYID(const std::string& gqzrwyid) override;
    int GetPersonCount() override;

private:
    // The text a view's column sorts a header by: the person's staff
    // number, name, document type name or number, the enterprise's name.
    static void SortValue(void* self, IInterface* item, const std::string& propName, TVariant& value,
                          TBusinessPropKind& kind);
};

}  // namespace kv
