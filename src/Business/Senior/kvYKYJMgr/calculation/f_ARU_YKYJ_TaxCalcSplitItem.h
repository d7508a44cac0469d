// The share of one wage income item in a person's cumulative wage result,
// and the person's list of them.
#pragma once

#include <string>

#include "f_ARU_YKYJ_TaxCalcPublicImpl.h"

namespace kv {

class TYKYJSplitItem : public TYKYJCalcBase, public virtual IYKYJSplitItem {
    KV_BUSINESS_CLASS(TYKYJSplitItem, TYKYJCalcBase)
public:
    KV_INTERFACES(TYKYJCalcBase, IYKYJSplitItem)

    std::string GetSDXM() override { return FSDXM; }
    void SetSDXM(const std::string& value) override { FSDXM = value; }
#define KV_SPLIT_ITEM_AMOUNT_IMPL(N)                    \
    Currency Get##N() override { return F##N; }         \
    void Set##N(Currency value) override { F##N = value; }
    KV_SPLIT_ITEM_AMOUNTS(KV_SPLIT_ITEM_AMOUNT_IMPL)
#undef KV_SPLIT_ITEM_AMOUNT_IMPL
    uint32_t GetStatus() override { return FStatus; }
    void SetStatus(uint32_t value) override { FStatus = value; }

    std::string FSDXM;
#define KV_SPLIT_ITEM_AMOUNT_FIELD(N) Currency F##N;
    KV_SPLIT_ITEM_AMOUNTS(KV_SPLIT_ITEM_AMOUNT_FIELD)
#undef KV_SPLIT_ITEM_AMOUNT_FIELD
    Currency FZNJYZC, FZFDKLXZC, FZFZJZC, FSYLRZC;
    uint32_t FStatus = 0;
};

class TYKYJSplitItems : public TItems {
public:
    // nil outside the list or for an entry that is no split record.
    IPtr<IYKYJSplitItem> GetSplitItem(int index);
    // The first record of the code, letter case ignored; nil for none.
    IPtr<IYKYJSplitItem> FindBySDXM(const std::string& sdxm);
};

}  // namespace kv
