// Values the business-operation payment module and its views share: the
// integer arrays of the payment condition, held by reference count so that
// the condition and its caller share one array.
#pragma once

#include <initializer_list>
#include <vector>

#include "f_Interface.h"

namespace kv {

struct IIntArray : virtual IInterface {
    KV_DECLARE_IID("{A6E3B0D1-4C27-4F9A-8E15-2B7D9C63F048}");
    virtual int GetCount() = 0;
    // 0 outside the array.
    virtual int GetValue(int index) = 0;
    virtual void Add(int value) = 0;
    virtual void Clear() = 0;
    virtual bool Contains(int value) = 0;
};

// Lives in the module that made it; the others hold it only by interface.
class TIntArray : public TInterfacedObject, public virtual IIntArray {
public:
    KV_INTERFACES(TInterfacedObject, IIntArray)
    int GetCount() override { return int(values_.size()); }
    int GetValue(int index) override {
        return index >= 0 && index < GetCount() ? values_[size_t(index)] : 0;
    }
    void Add(int value) override { values_.push_back(value); }
    void Clear() override { values_.clear(); }
    bool Contains(int value) override {
        for (int v : values_)
            if (v == value) return true;
        return false;
    }

private:
    std::vector<int> values_;
};

using IntArray = IPtr<IIntArray>;

inline IntArray MakeIntArray(std::initializer_list<int> values) {
    IPtr<TIntArray> a = New<TIntArray>();
    for (int v : values) a->Add(v);
    return IntArray(a);
}

}  // namespace kv
