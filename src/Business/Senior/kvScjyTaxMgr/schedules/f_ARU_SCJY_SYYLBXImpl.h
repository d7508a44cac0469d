// The tax-deferred pension insurance rows of business-operation investors
// and their manager, a registered service.
#pragma once

#include "f_ARU_SCJY_Records.h"
#include "f_ARU_SCJY_SYYLBXIntf.h"

namespace kv::scjy {

class TSYYLBXItem : public TBusinessObject, public virtual ISYYLBXItem {
    KV_BUSINESS_CLASS(TSYYLBXItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, ISYYLBXItem)
    KV_SCJY_SYYLBX_PROPERTIES(KV_SCJY_RECORD_ACCESS)

private:
    KV_SCJY_SYYLBX_PROPERTIES(KV_SCJY_RECORD_FIELD)
};

class TSYYLBXItems : public TScjyItems<ISYYLBXItems, ISYYLBXItem, TSYYLBXItem> {
public:
    IPtr<ISYYLBXItem> GetSYYLBXItem(int index) override { return ItemAt(index); }
    void SetSYYLBXItem(int index, ISYYLBXItem* item) override { PutItem(index, item); }
    void Assign(ISYYLBXItems* source) override { AssignRows(source); }
    Currency GetTotalBQKCJE() override {
        return Total([](ISYYLBXItem& row) { return row.GetBQKCJE(); });
    }
};

class TSYYLBXManager : public TBusinessObject, public virtual ISYYLBXManager {
    KV_BUSINESS_CLASS(TSYYLBXManager, TBusinessObject)
public:
    TSYYLBXManager();
    KV_INTERFACES(TBusinessObject, ISYYLBXManager)
    KV_SERVICE_CLASS(TSYYLBXManager)

    IPtr<IErrorInfo> GetLastError() override { return FErrorInfo; }
    int LoadSYYLBXItems(const std::string& SKSSQQ, const std::string& SKSSQZ, int BBLB,
                        IPtr<ISYYLBXItems>& Items) override;
    int CheckSYYLBX(IInterface* Investor, const std::string& PeriodDate, Currency Income, Currency FPBL,
                    ISYYLBXItems* Items) override;
    int DeleteSYYLBX(const std::string& SKSSQQ, const std::string& SKSSQZ, int BBLB, const std::string& NSRID) override;
    int SaveSYYLBX(ISYYLBXItems* Items) override;
    IPtr<ISYYLBXItem> NewSYYLBXItem() override { return New<TSYYLBXItem>(); }
    IPtr<ISYYLBXItems> NewSYYLBXItems() override { return New<TSYYLBXItems>(); }

    // The row's message; empty when the row passes.
    static std::string DoCheckSYYLBX(ISYYLBXItem& row);

private:
    IPtr<IErrorInfo> FErrorInfo;
};

}  // namespace kv::scjy
