// The commercial health insurance rows of business-operation investors and
// their manager, a registered service.
#pragma once

#include "f_ARU_SCJY_Records.h"
#include "f_ARU_SCJY_SYJKBXIntf.h"

namespace kv::scjy {

class TSYJKBXItem : public TBusinessObject, public virtual ISYJKBXItem {
    KV_BUSINESS_CLASS(TSYJKBXItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, ISYJKBXItem)
    KV_SCJY_SYJKBX_PROPERTIES(KV_SCJY_RECORD_ACCESS)

private:
    KV_SCJY_SYJKBX_PROPERTIES(KV_SCJY_RECORD_FIELD)
};

class TSYJKBXItems : public TScjyItems<ISYJKBXItems, ISYJKBXItem, TSYJKBXItem> {
public:
    IPtr<ISYJKBXItem> GetSYJKBXItem(int index) override { return ItemAt(index); }
    void SetSYJKBXItem(int index, ISYJKBXItem* item) override { PutItem(index, item); }
    void Assign(ISYJKBXItems* source) override { AssignRows(source); }
    Currency GetTotalJZBQKCJE() override {
        return Total([](ISYJKBXItem& row) { return row.GetJZBQKCJE(); });
    }
};

class TSYJKBXManager : public TBusinessObject, public virtual ISYJKBXManager {
    KV_BUSINESS_CLASS(TSYJKBXManager, TBusinessObject)
public:
    TSYJKBXManager();
    KV_INTERFACES(TBusinessObject, ISYJKBXManager)
    KV_SERVICE_CLASS(TSYJKBXManager)

    IPtr<IErrorInfo> GetLastError() override { return FErrorInfo; }
    int LoadSYJKBXItems(const std::string& SKSSQQ, const std::string& SKSSQZ, int BBLB,
                        IPtr<ISYJKBXItems>& Items) override;
    int CheckSYJKBX(ISYJKBXItems* Items) override;
    int DeleteSYJKBX(const std::string& SKSSQQ, const std::string& SKSSQZ, int BBLB, const std::string& NSRID) override;
    int SaveSYJKBX(ISYJKBXItems* Items) override;
    IPtr<ISYJKBXItem> NewSYJKBXItem() override { return New<TSYJKBXItem>(); }
    IPtr<ISYJKBXItems> NewSYJKBXItems() override { return New<TSYJKBXItems>(); }

private:
    // The row's message, empty when the row passes.
    std::string CheckRow(ISYJKBXItem& row);
    // The name of another person of the agent whose stored rows use the
    // row's code; empty when none.
    std::string CheckFoundSYSBM(ISYJKBXItem& row);
    // The name of another investor of the open return of the row's kind
    // (prepayment or annual) whose health rows use the row's code; empty
    // when none.
    std::string CheckFoundSYSBMInReturn(ISYJKBXItem& row);

    IPtr<IErrorInfo> FErrorInfo;
};

}  // namespace kv::scjy
