// The lists of the payment records and the batch query condition.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "f_CommonIntf.h"
#include "f_TaxPayG3Records.h"

namespace kv {

// The records of a list whose GetItem gives them by interface, nil ones left out.
template <class Item, class List>
std::vector<IPtr<Item>> Entries(List& items) {
    std::vector<IPtr<Item>> out;
    for (int i = 0; i < items.GetCount(); ++i) {
        IPtr<Item> entry;
        items.GetItem(i, entry);
        if (entry) out.push_back(entry);
    }
    return out;
}


// What every list of one record kind does; each list's interface takes the
// operations it names (the others stay plain members).
template <class ListIntf, class ItemIntf, class ItemClass>
class TTaxPayItems : public TItems, public virtual ListIntf {
public:
    KV_INTERFACES(TItems, ListIntf)
    using TItems::Add;
    using TItems::GetItem;
    using TItems::SetItem;

    int IndexOf(ItemIntf* item) {
        IInterface* wanted = item;
        for (int i = 0; i < GetCount(); ++i)
            if (List().Get(i) == wanted) return i;
        return -1;
    }
    int Remove(ItemIntf* item) {
        const int i = IndexOf(item);
        if (i >= 0) Delete(i);
        return i;
    }
    int AddNew(IPtr<ItemIntf>& item) {
        NewItem(item);
        return Add(item.get());
    }
    int Add(ItemIntf* item) { return TItems::Add(item); }
    void NewItem(IPtr<ItemIntf>& item) { item = IPtr<ItemIntf>(New<ItemClass>()); }
    void GetItem(int index, IPtr<ItemIntf>& item) { item = Supports<ItemIntf>(TItems::GetItem(index)); }
    void SetItem(int index, ItemIntf* item) { TItems::SetItem(index, item); }

protected:
    // The first entry that the test accepts, -1 when none.
    int IndexWhere(const std::function<bool(ItemIntf&)>& test) {
        for (int i = 0; i < GetCount(); ++i) {
            IPtr<ItemIntf> item = Supports<ItemIntf>(TItems::GetItem(i));
            if (item && test(*item)) return i;
        }
        return -1;
    }
};

class TTaxPayG3PCItems : public TTaxPayItems<ITaxPayG3PCItems, ITaxPayG3PCItem, TTaxPayG3PCItem> {
public:
    int IndexOfWYSBH(const std::string& wysbh) override {
        return IndexWhere([&](ITaxPayG3PCItem& b) { return b.GetWYSBH() == wysbh; });
    }
    int IndexOfYZPZXH(const std::string& yzpzxh) override {
        return IndexWhere([&](ITaxPayG3PCItem& b) { return b.GetYZPZXH() == yzpzxh; });
    }
};

class TTaxPayG3ZSPMItems : public TTaxPayItems<ITaxPayG3ZSPMItems, ITaxPayG3ZSPMItem, TTaxPayG3ZSPMItem> {
public:
    int IndexOfYZPZMXXH(int32_t yzpzmxxh) override {
        return IndexWhere([&](ITaxPayG3ZSPMItem& z) { return z.GetYZPZMXXH() == yzpzmxxh; });
    }
};

class TTaxPayG3XYItems : public TTaxPayItems<ITaxPayG3XYItems, ITaxPayG3XYItem, TTaxPayG3XYItem> {
public:
    int IndexOfSFXYH(const std::string& sfxyh) override {
        return IndexWhere([&](ITaxPayG3XYItem& x) { return x.GetSFXYH() == sfxyh; });
    }
    int IndexOfJKZH(const std::string& jkzh) override {
        return IndexWhere([&](ITaxPayG3XYItem& x) { return x.GetJKZH() == jkzh; });
    }
    std::string GetJKZHByJKZHMC(const std::string& jkzhmc) override {
        IPtr<ITaxPayG3XYItem> x;
        GetItem(IndexWhere([&](ITaxPayG3XYItem& a) { return a.GetJKZHMC() == jkzhmc; }), x);
        return x ? x->GetJKZH() : std::string();
    }
};

class TTaxPayG3YHXXItems : public TTaxPayItems<ITaxPayG3YHXXItems, ITaxPayG3YHXXItem, TTaxPayG3YHXXItem> {
public:
    void FindByFKRZH(const std::string& fkrzh, IPtr<ITaxPayG3YHXXItem>& item) override {
        GetItem(IndexWhere([&](ITaxPayG3YHXXItem& y) { return y.GetFKRZH() == fkrzh; }), item);
    }
};

using TTaxPayYHDJKPZItems = TTaxPayItems<ITaxPayYHDJKPZItems, ITaxPayYHDJKPZItem, TTaxPayYHDJKPZItem>;
using TTaxPayJSPZItems = TTaxPayItems<ITaxPayJSPZItems, ITaxPayJSPZItem, TTaxPayJSPZItem>;

class TTaxPayG3PCQueryCondition : public TBusinessObject, public virtual ITaxPayG3PCQueryCondition {
    KV_BUSINESS_CLASS(TTaxPayG3PCQueryCondition, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, ITaxPayG3PCQueryCondition)

    int32_t GetJKZT() const override { return FJKZT; }
    std::string GetSDYF_Q() const override { return FSDYF_Q; }
    std::string GetSDYF_Z() const override { return FSDYF_Z; }
    TDate GetRQ_Q() const override { return FRQ_Q; }
    TDate GetRQ_Z() const override { return FRQ_Z; }
    void SetJKZT(int32_t v) override { FJKZT = v; }
    void SetRQ_Q(TDate v) override { FRQ_Q = v; }
    void SetRQ_Z(TDate v) override { FRQ_Z = v; }
    void SetSDYF_Q(const std::string& v) override { FSDYF_Q = v; }
    void SetSDYF_Z(const std::string& v) override { FSDYF_Z = v; }
    void Reset() override;
    std::string GetSKJNFS() const override { return FSKJNFS; }
    void SetSKJNFS(const std::string& v) override { FSKJNFS = v; }

private:
    int32_t FJKZT = 0;
    std::string FSDYF_Q, FSDYF_Z;
    TDate FRQ_Q, FRQ_Z;
    std::string FSKJNFS;
};

}  // namespace kv
