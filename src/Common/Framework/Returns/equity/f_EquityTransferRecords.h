// The records of the equity-transfer schedule that the classified-income and
// non-resident modules both compile: the detail row and its list, the
// separate transferor and transferee records and their lists, and the
// header and header list, whose identities each module adds with
// TGQZR_ItemOf, TGQZR_ItemsOf, TGQZR_TransferorsOf and TGQZR_TransfereesOf
// over its own interfaces.
#pragma once

#include <string>

#include "f_ARU_GQZRIntf.h"
#include "f_BusinessIntf.h"
#include "f_CommonIntf.h"

namespace kv {

// The checks of one Verify: "CHECK=ALL" collects every failed text, else
// the first failure ends the run. Each text ends in "。" and is appended
// as it is.
class TGQZRChecks {
public:
    TGQZRChecks(const std::string& params, std::string& message);
    // False when the run stops here.
    bool Check(bool failed, const char* text) {
        if (!failed) return true;
        message_ += text;
        return all_;
    }
    bool All() const { return all_; }

private:
    bool all_;
    std::string& message_;
};

// Every published property of a and b equal as text, ASCII case ignored.
bool SamePropsAsText(IBusinessObject& a, IBusinessObject& b);

namespace gqzr {

// The list's records whose GQZRWYID is the text, shared, in a new list.
template <class Impl, class List, class Item>
IPtr<List> Select(List& from, IPtr<Item> (List::*get)(int), const std::string& gqzrwyid) {
    IPtr<Impl> out = New<Impl>();
    for (int i = 0; i < from.GetCount(); ++i)
        if (IPtr<Item> r = (from.*get)(i); r && r->GetGQZRWYID() == gqzrwyid) out->Add(r.get());
    return out;
}

// The same list, or as many records pairwise equal in order.
template <class List, class Item>
bool SameLists(List& mine, List* other, IPtr<Item> (List::*get)(int)) {
    if (!other) return false;
    if (other == &mine) return true;
    if (other->GetCount() != mine.GetCount()) return false;
    for (int i = 0; i < mine.GetCount(); ++i) {
        IPtr<Item> a = (mine.*get)(i);
        if (!a || !a->IsEqual((other->*get)(i).get())) return false;
    }
    return true;
}

// Copies of the source's records in place of the list's; nil empties it.
template <class ItemImpl, class List, class Item>
void CopyList(List& mine, List* source, IPtr<Item> (List::*get)(int)) {
    if (source == &mine) return;
    mine.Clear();
    for (int i = 0; source && i < source->GetCount(); ++i) {
        IPtr<Item> from = (source->*get)(i);
        if (!from) continue;
        IPtr<ItemImpl> copy = New<ItemImpl>();
        copy->AssignFrom(from.get());
        mine.Add(static_cast<Item*>(copy.get()));
    }
}

}  // namespace gqzr

// The keys of a transferor or transferee record.
struct TGQZRKeys {
    int32_t KJYWRID = 0;
    std::string SDYF, NSRID, GQZRWYID;
};

#define KV_GQZR_KEYS_IMPL                                             \
    int32_t GetKJYWRID() override { return FKeys.KJYWRID; }           \
    void SetKJYWRID(int32_t v) override { FKeys.KJYWRID = v; }        \
    std::string GetSDYF() override { return FKeys.SDYF; }             \
    void SetSDYF(const std::string& v) override { FKeys.SDYF = v; }   \
    std::string GetNSRID() override { return FKeys.NSRID; }           \
    void SetNSRID(const std::string& v) override { FKeys.NSRID = v; } \
    std::string GetGQZRWYID() override { return FKeys.GQZRWYID; }     \
    void SetGQZRWYID(const std::string& v) override { FKeys.GQZRWYID = v; }
#define KV_GQZR_TEXT(Name)                               \
    std::string Get##Name() override { return F##Name; } \
    void Set##Name(const std::string& v) override { F##Name = v; }
#define KV_GQZR_AMOUNT(Name)                          \
    Currency Get##Name() override { return F##Name; } \
    void Set##Name(Currency v) override { F##Name = v; }
#define KV_GQZR_INT(Name)                            \
    int32_t Get##Name() override { return F##Name; } \
    void Set##Name(int32_t v) override { F##Name = v; }

// Publishes a record's field as the property of its name.
#define KV_GQZR_FIELD(Type, Name) \
    p.template Func<Type>(#Name, [](const C& c) { return c.F##Name; }, [](C& c, const Type& v) { c.F##Name = v; })
#define KV_GQZR_KEY_FIELDS                                                                        \
    p.template Func<int32_t>("KJYWRID", [](const C& c) { return c.FKeys.KJYWRID; },               \
                             [](C& c, const int32_t& v) { c.FKeys.KJYWRID = v; });                \
    p.template Func<std::string>("SDYF", [](const C& c) { return c.FKeys.SDYF; },                 \
                                 [](C& c, const std::string& v) { c.FKeys.SDYF = v; });           \
    p.template Func<std::string>("NSRID", [](const C& c) { return c.FKeys.NSRID; },               \
                                 [](C& c, const std::string& v) { c.FKeys.NSRID = v; });          \
    p.template Func<std::string>("GQZRWYID", [](const C& c) { return c.FKeys.GQZRWYID; },         \
                                 [](C& c, const std::string& v) { c.FKeys.GQZRWYID = v; });

// The transferor record's data and checks. Every return keeps the stamp
// tax; a module's class publishes the properties with Publish, the stamp
// tax among them where its identity carries it.
class TGQZR_TransferorCore : public TBusinessObject, public virtual IGQZR_TransferorItem {
public:
    KV_INTERFACES(TBusinessObject, IGQZR_TransferorItem)
    KV_GQZR_KEYS_IMPL
    KV_GQZR_TEXT(ZRHTBH)
    KV_GQZR_AMOUNT(GQZRFE)
    KV_GQZR_AMOUNT(ZRGQZQYZGFBZ)
    KV_GQZR_AMOUNT(GQZRHTXYJG)
    KV_GQZR_AMOUNT(GQYZ)
    KV_GQZR_AMOUNT(XGHLSF)
    bool GetSFFQDYNS() override { return FSFFQDYNS; }
    void SetSFFQDYNS(bool v) override { FSFFQDYNS = v; }
    KV_GQZR_TEXT(BABH)
    KV_GQZR_TEXT(BZ)
    // The share ratio reads with four decimals.
    std::string GetPropAsText(int index) override { return GetPropAsTextByName(GetPropName(index)); }
    std::string GetPropAsTextByName(const std::string& name) override;
    bool Verify(const std::string& params, std::string& message) override;
    bool IsEqual(IGQZR_TransferorItem* other) override;

protected:
    template <class C>
    static void Publish(TPropBuilder<C>& p, bool stampTax) {
        KV_GQZR_KEY_FIELDS
        KV_GQZR_FIELD(std::string, ZRHTBH);
        KV_GQZR_FIELD(Currency, GQZRFE);
        KV_GQZR_FIELD(Currency, ZRGQZQYZGFBZ);
        KV_GQZR_FIELD(Currency, GQZRHTXYJG);
        KV_GQZR_FIELD(Currency, GQYZ);
        KV_GQZR_FIELD(Currency, XGHLSF);
        if (stampTax) KV_GQZR_FIELD(Currency, YHS);
        KV_GQZR_FIELD(bool, SFFQDYNS);
        KV_GQZR_FIELD(std::string, BABH);
        KV_GQZR_FIELD(std::string, BZ);
    }

    TGQZRKeys FKeys;
    std::string FZRHTBH, FBABH, FBZ;
    Currency FGQZRFE, FZRGQZQYZGFBZ, FGQZRHTXYJG, FGQYZ, FXGHLSF, FYHS;
    bool FSFFQDYNS = false;
};

class TGQZR_TransfereeCore : public TBusinessObject, public virtual IGQZR_TransfereeItem {
public:
    KV_INTERFACES(TBusinessObject, IGQZR_TransfereeItem)
    KV_GQZR_KEYS_IMPL
    KV_GQZR_TEXT(ZRHTBH)
    KV_GQZR_INT(SRFLX)
    KV_GQZR_TEXT(KJYWRBM)
    KV_GQZR_TEXT(KJYWRMC)
    KV_GQZR_INT(YGQCRFGX)
    KV_GQZR_TEXT(BZ)
    bool Verify(const std::string& params, std::string& message) override;
    bool IsEqual(IGQZR_TransfereeItem* other) override;

protected:
    template <class C>
    static void Publish(TPropBuilder<C>& p, bool stampTax) {
        KV_GQZR_KEY_FIELDS
        KV_GQZR_FIELD(std::string, ZRHTBH);
        KV_GQZR_FIELD(int32_t, SRFLX);
        KV_GQZR_FIELD(std::string, KJYWRBM);
        KV_GQZR_FIELD(std::string, KJYWRMC);
        if (stampTax) KV_GQZR_FIELD(Currency, YHS);
        KV_GQZR_FIELD(int32_t, YGQCRFGX);
        KV_GQZR_FIELD(std::string, BZ);
    }

    TGQZRKeys FKeys;
    std::string FZRHTBH, FKJYWRBM, FKJYWRMC, FBZ;
    Currency FYHS;
    int32_t FSRFLX = 2, FYGQCRFGX = 1;
};

#undef KV_GQZR_KEYS_IMPL
#undef KV_GQZR_TEXT
#undef KV_GQZR_AMOUNT
#undef KV_GQZR_INT
#undef KV_GQZR_FIELD
#undef KV_GQZR_KEY_FIELDS

// A module's transferor list; ItemImpl makes the copies of Assign.
template <class I, class ItemImpl>
class TGQZR_TransferorsOf : public TItems, public virtual I {
public:
    KV_INTERFACES(TItems, I, IGQZR_TransferorItems)
    IPtr<IGQZR_TransferorItem> GetTransferor(int index) override {
        return Supports<IGQZR_TransferorItem>(GetItem(index));
    }
    IPtr<IGQZR_TransferorItems> SelectByGQZRWYID(const std::string& gqzrwyid) override {
        return gqzr::Select<TGQZR_TransferorsOf>(List(), &IGQZR_TransferorItems::GetTransferor, gqzrwyid);
    }
    bool IsEqual(IGQZR_TransferorItems* other) override {
        return gqzr::SameLists(List(), other, &IGQZR_TransferorItems::GetTransferor);
    }
    void Assign(IGQZR_TransferorItems* source) override {
        gqzr::CopyList<ItemImpl>(List(), source, &IGQZR_TransferorItems::GetTransferor);
    }

private:
    IGQZR_TransferorItems& List() { return *this; }
};

template <class I, class ItemImpl>
class TGQZR_TransfereesOf : public TItems, public virtual I {
public:
    KV_INTERFACES(TItems, I, IGQZR_TransfereeItems)
    IPtr<IGQZR_TransfereeItem> GetTransferee(int index) override {
        return Supports<IGQZR_TransfereeItem>(GetItem(index));
    }
    IPtr<IGQZR_TransfereeItems> SelectByGQZRWYID(const std::string& gqzrwyid) override {
        return gqzr::Select<TGQZR_TransfereesOf>(List(), &IGQZR_TransfereeItems::GetTransferee, gqzrwyid);
    }
    bool IsEqual(IGQZR_TransfereeItems* other) override {
        return gqzr::SameLists(List(), other, &IGQZR_TransfereeItems::GetTransferee);
    }
    void Assign(IGQZR_TransfereeItems* source) override {
        gqzr::CopyList<ItemImpl>(List(), source, &IGQZR_TransfereeItems::GetTransferee);
    }

private:
    IGQZR_TransfereeItems& List() { return *this; }
};

class TGQZR_MXItem : public TBusinessObject, public virtual IGQZR_MXItem {
    KV_BUSINESS_CLASS(TGQZR_MXItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IGQZR_MXItem)
    int32_t GetKJYWRID() override { return FKJYWRID; }
    std::string GetSDYF() override { return FSDYF; }
    std::string GetNSRID() override { return FNSRID; }
    std::string GetGQZRWYID() override { return FGQZRWYID; }
    std::string GetCRF_ZRHTBH() override { return FCRF_ZRHTBH; }
    Currency GetCRF_GQZRFE() override { return FCRF_GQZRFE; }
    Currency GetCRF_ZRGQZQYZGFBZ() override { return FCRF_ZRGQZQYZGFBZ; }
    Currency GetCRF_GQZRHTXYJG() override { return FCRF_GQZRHTXYJG; }
    Currency GetCRF_GQYZ() override { return FCRF_GQYZ; }
    Currency GetCRF_XGHLSF() override { return FCRF_XGHLSF; }
    bool GetCRF_SFFQDYNS() override { return FCRF_SFFQDYNS; }
    std::string GetCRF_BABH() override { return FCRF_BABH; }
    std::string GetCRF_BZ() override { return FCRF_BZ; }
    std::string GetSRF_KJYWRBM() override { return FSRF_KJYWRBM; }
    std::string GetSRF_KJYWRMC() override { return FSRF_KJYWRMC; }
    std::string GetSRF_BZ() override { return FSRF_BZ; }
    int32_t GetSRF_SRFLX() override { return FSRF_SRFLX; }
    int32_t GetSRF_YGQCRFGX() override { return FSRF_YGQCRFGX; }
    std::string GetSRF_SZSF() override { return FSRF_SZSF; }
    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }
    void SetSDYF(const std::string& v) override { FSDYF = v; }
    void SetNSRID(const std::string& v) override { FNSRID = v; }
    void SetGQZRWYID(const std::string& v) override { FGQZRWYID = v; }
    void SetCRF_ZRHTBH(const std::string& v) override { FCRF_ZRHTBH = v; }
    void SetCRF_GQZRFE(Currency v) override { FCRF_GQZRFE = v; }
    void SetCRF_ZRGQZQYZGFBZ(Currency v) override { FCRF_ZRGQZQYZGFBZ = v; }
    void SetCRF_GQZRHTXYJG(Currency v) override { FCRF_GQZRHTXYJG = v; }
    void SetCRF_GQYZ(Currency v) override { FCRF_GQYZ = v; }
    void SetCRF_XGHLSF(Currency v) override { FCRF_XGHLSF = v; }
    void SetCRF_SFFQDYNS(bool v) override { FCRF_SFFQDYNS = v; }
    void SetCRF_BABH(const std::string& v) override { FCRF_BABH = v; }
    void SetCRF_BZ(const std::string& v) override { FCRF_BZ = v; }
    void SetSRF_KJYWRBM(const std::string& v) override { FSRF_KJYWRBM = v; }
    void SetSRF_KJYWRMC(const std::string& v) override { FSRF_KJYWRMC = v; }
    void SetSRF_BZ(const std::string& v) override { FSRF_BZ = v; }
    void SetSRF_SRFLX(int32_t v) override { FSRF_SRFLX = v; }
    void SetSRF_YGQCRFGX(int32_t v) override { FSRF_YGQCRFGX = v; }
    void SetSRF_SZSF(const std::string& v) override { FSRF_SZSF = v; }
    // The share ratio reads with its four decimals, so that comparisons see them.
    std::string GetPropAsText(int index) override { return GetPropAsTextByName(GetPropName(index)); }
    std::string GetPropAsTextByName(const std::string& name) override;
    bool Verify(const std::string& params, std::string& message) override;
    bool IsEqual(IGQZR_MXItem* other) override;

private:
    int32_t FKJYWRID = 0;
    std::string FSDYF, FNSRID, FGQZRWYID, FCRF_ZRHTBH;
    Currency FCRF_GQZRFE, FCRF_ZRGQZQYZGFBZ, FCRF_GQZRHTXYJG, FCRF_GQYZ, FCRF_XGHLSF;
    bool FCRF_SFFQDYNS = false;
    std::string FCRF_BABH, FCRF_BZ;
    int32_t FSRF_SRFLX = 2;
    std::string FSRF_KJYWRBM, FSRF_KJYWRMC;
    int32_t FSRF_YGQCRFGX = 1;
    std::string FSRF_BZ, FSRF_SZSF;
};

class TGQZR_MXItems : public TItems, public virtual IGQZR_MXItems {
public:
    KV_INTERFACES(TItems, IGQZR_MXItems)
    IPtr<IGQZR_MXItem> GetMXItem(int index) override { return Supports<IGQZR_MXItem>(GetItem(index)); }
    int IndexOf(IGQZR_MXItem* row) override;
    IPtr<IGQZR_MXItems> SelectByGQZRWYID(const std::string& gqzrwyid) override;
    bool IsEqual(IGQZR_MXItems* other) override;
    void Assign(IGQZR_MXItems* source) override;
};

// The header's data and rules; a module's header class adds its identity
// and its empty transferor and transferee lists. A new header belongs to
// the current withholding agent.
class TGQZR_ItemCore : public TBusinessObject, public virtual IGQZR_ItemData {
    KV_BUSINESS_CLASS(TGQZR_ItemCore, TBusinessObject)
public:
    TGQZR_ItemCore();
    KV_INTERFACES(TBusinessObject, IGQZR_ItemData)
    int32_t GetKJYWRID() override { return FKJYWRID; }
    std::string GetSDYF() override { return FSDYF; }
    std::string GetNSRID() override { return Person(&INsrItem::GetNSRID); }
    std::string GetGQZRWYID() override { return FGQZRWYID; }
    IPtr<INsrItem> GetNsrItem() override { return FNsr; }
    std::string GetGH() override { return Person(&INsrItem::GetGH); }
    std::string GetXM() override { return Person(&INsrItem::GetXM); }
    std::string GetZZLX() override { return Person(&INsrItem::GetZZLX); }
    std::string GetZZHM() override { return Person(&INsrItem::GetZZHM); }
    std::string GetNSRSBH() override { return Person(&INsrItem::GetNSRSBH); }
    int32_t GetGQZRGRSDSSBLX() override { return FGQZRGRSDSSBLX; }
    std::string GetBTZQYKJYWRBM() override { return FBTZQYKJYWRBM; }
    std::string GetBTZQYMC() override { return FBTZQYMC; }
    std::string GetBTZQYDJXH() override { return FBTZQYDJXH; }
    Currency GetBTZQYZCZB() override { return FBTZQYZCZB; }
    TDateTime GetGQZRSJ() override { return FGQZRSJ; }
    Currency GetZRSQYZMJZCJE() override { return FZRSQYZMJZCJE; }
    Currency GetSSZB() override { return FSSZB; }
    Currency GetZBGJ() override { return FZBGJ; }
    Currency GetYYGJ() override { return FYYGJ; }
    Currency GetWFPLR() override { return FWFPLR; }
    Currency GetQTZCJE() override { return FQTZCJE; }
    Currency GetYYGDZCDQYZRSJZCGYJZ() override { return FYYGDZCDQYZRSJZCGYJZ; }
    int32_t GetTag() override { return FTag; }
    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }
    void SetSDYF(const std::string& v) override { FSDYF = v; }
    void SetNSRID(const std::string& v) override;
    void SetGQZRWYID(const std::string& v) override { FGQZRWYID = v; }
    void SetNsrItem(INsrItem* person) override { FNsr = person; }
    void SetGQZRGRSDSSBLX(int32_t v) override { FGQZRGRSDSSBLX = v; }
    void SetBTZQYKJYWRBM(const std::string& v) override { FBTZQYKJYWRBM = v; }
    void SetBTZQYMC(const std::string& v) override { FBTZQYMC = v; }
    void SetBTZQYDJXH(const std::string& v) override { FBTZQYDJXH = v; }
    void SetBTZQYZCZB(Currency v) override { FBTZQYZCZB = v; }
    void SetGQZRSJ(TDateTime v) override { FGQZRSJ = v; }
    void SetZRSQYZMJZCJE(Currency v) override { FZRSQYZMJZCJE = v; }
    void SetSSZB(Currency v) override { FSSZB = v; }
    void SetZBGJ(Currency v) override { FZBGJ = v; }
    void SetYYGJ(Currency v) override { FYYGJ = v; }
    void SetWFPLR(Currency v) override { FWFPLR = v; }
    void SetQTZCJE(Currency v) override { FQTZCJE = v; }
    void SetYYGDZCDQYZRSJZCGYJZ(Currency v) override { FYYGDZCDQYZRSJZCGYJZ = v; }
    void SetTag(int32_t v) override { FTag = v; }
    IPtr<IGQZR_MXItems> GetMXItems() override { return FMXItems; }
    void SetMXItems(IGQZR_MXItems* items) override;
    IPtr<IGQZR_TransferorItems> GetTransferors() override { return FTransferors; }
    void SetTransferors(IGQZR_TransferorItems* list) override { FTransferors = list; }
    IPtr<IGQZR_TransfereeItems> GetTransferees() override { return FTransferees; }
    void SetTransferees(IGQZR_TransfereeItems* list) override { FTransferees = list; }
    bool Verify(const std::string& params, std::string& message) override;
    bool IsEqual(IGQZR_ItemData* other) override;
    void Assign(IGQZR_ItemData* source) override;

private:
    std::string Person(std::string (INsrItem::*field)()) const { return FNsr ? ((*FNsr).*field)() : std::string(); }

    int32_t FKJYWRID = 0;
    std::string FSDYF, FGQZRWYID;
    IPtr<INsrItem> FNsr;
    int32_t FGQZRGRSDSSBLX = 0;
    std::string FBTZQYKJYWRBM, FBTZQYMC, FBTZQYDJXH;
    Currency FBTZQYZCZB;
    TDateTime FGQZRSJ;
    Currency FZRSQYZMJZCJE, FSSZB, FZBGJ, FYYGJ, FWFPLR, FQTZCJE, FYYGDZCDQYZRSJZCGYJZ;
    int32_t FTag = 0;
    IPtr<IGQZR_MXItems> FMXItems;
    IPtr<IGQZR_TransferorItems> FTransferors;
    IPtr<IGQZR_TransfereeItems> FTransferees;
};

class TGQZR_ItemsCore : public TItems, public virtual IGQZR_ItemsData {
public:
    // ISortIntf answers a sorter over this list with SortValue as values.
    int QueryInterface(const TGUID& iid, void** out) override;
    IPtr<IGQZR_ItemData> GetGQZRItem(int index) override { return Supports<IGQZR_ItemData>(GetItem(index)); }
    IPtr<IGQZR_ItemData> FindByGQZRWYID(const std::string& gqzrwyid) override;
    int IndexOfGQZRWYID(const std::string& gqzrwyid) override;
    int GetFillState() override;
    int GetPersonCount() override;

private:
    // The text a view's column sorts a header by: the person's staff
    // number, name, document type name or number, the enterprise's name;
    // empty without a person.
    static void SortValue(void* self, IInterface* item, const std::string& propName, TVariant& value,
                          TBusinessPropKind& kind);
};

// A module's header and header list: the shared data under its identity,
// the header with empty lists of the module's transferors and transferees.
template <class I, class Transferors, class Transferees>
class TGQZR_ItemOf : public TGQZR_ItemCore, public virtual I {
public:
    TGQZR_ItemOf() {
        SetTransferors(New<Transferors>().get());
        SetTransferees(New<Transferees>().get());
    }
    KV_INTERFACES(TGQZR_ItemCore, I)
    IPtr<I> Clone() override {
        IPtr<TGQZR_ItemOf> copy = New<TGQZR_ItemOf>();
        copy->Assign(this);
        return copy;
    }
};

template <class I>
class TGQZR_ItemsOf : public TGQZR_ItemsCore, public virtual I {
public:
    KV_INTERFACES(TGQZR_ItemsCore, I)
};

}  // namespace kv
