// The report on held equity investments: its query condition, reports and
// list, and the manager, a registered service that queries (NR020) and
// submits (NR021) the reports.
#pragma once

#include "f_ARU_SCJY_CYQYXTZQKBGIntf.h"
#include "f_ARU_SCJY_Records.h"

namespace kv::scjy {

// A text field with its getter and setter.
#define KV_SCJY_TEXT_FIELD(N)                                       \
public:                                                             \
    std::string Get##N() override { return F##N; }                 \
    void Set##N(const std::string& value) override { F##N = value; } \
                                                                    \
private:                                                            \
    std::string F##N;

class TCYQYXTZQKBGQueryCondition : public TBusinessObject, public virtual ICYQYXTZQKBGQueryCondition {
    KV_BUSINESS_CLASS(TCYQYXTZQKBGQueryCondition, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, ICYQYXTZQKBGQueryCondition)
    KV_SCJY_TEXT_FIELD(BGRQQ)
    KV_SCJY_TEXT_FIELD(BGRQZ)
};

class TCYQYXTZQKBGItem : public TBusinessObject, public virtual ICYQYXTZQKBGItem {
    KV_BUSINESS_CLASS(TCYQYXTZQKBGItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, ICYQYXTZQKBGItem)
    KV_SCJY_TEXT_FIELD(QYXTZXXXH)
    KV_SCJY_TEXT_FIELD(SFCYQYXTZ)
    KV_SCJY_TEXT_FIELD(XGRQ)
    KV_SCJY_TEXT_FIELD(YXQQ)
    KV_SCJY_TEXT_FIELD(YXQZ)
};

#undef KV_SCJY_TEXT_FIELD

class TCYQYXTZQKBGItems : public TScjyItems<ICYQYXTZQKBGItems, ICYQYXTZQKBGItem, TCYQYXTZQKBGItem> {
public:
    IPtr<ICYQYXTZQKBGItem> GetCYQYXTZQKBGItem(int index) override { return ItemAt(index); }
    void SetCYQYXTZQKBGItem(int index, ICYQYXTZQKBGItem* item) override { PutItem(index, item); }
};

class TCYQYXTZQKBGManager : public TBusinessObject, public virtual ICYQYXTZQKBGManager {
    KV_BUSINESS_CLASS(TCYQYXTZQKBGManager, TBusinessObject)
public:
    TCYQYXTZQKBGManager();
    KV_INTERFACES(TBusinessObject, ICYQYXTZQKBGManager)
    KV_SERVICE_CLASS(TCYQYXTZQKBGManager)

    IPtr<IErrorInfo> GetLastError() override { return FErrorInfo; }
    int QueryQyxtzxx(IPtr<ICYQYXTZQKBGItems>& Items, ICYQYXTZQKBGQueryCondition* Condition,
                     IProgressView* Progress) override;
    int SaveQyxtzxx(ICYQYXTZQKBGItem* Item, IProgressView* Progress) override;
    IPtr<ICYQYXTZQKBGQueryCondition> NewCYQYXTZQKBGQueryCondition() override {
        return New<TCYQYXTZQKBGQueryCondition>();
    }
    IPtr<ICYQYXTZQKBGItem> NewCYQYXTZQKBGItem() override { return New<TCYQYXTZQKBGItem>(); }

private:
    IPtr<IErrorInfo> FErrorInfo;
};

}  // namespace kv::scjy
