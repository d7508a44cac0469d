// Paging of staff lists: the system's paging object seen as staff lists.
#pragma once

#include "f_TaxNsrIntf.h"

namespace kv {

class TNsrPageInfo : public TBusinessObject, public virtual INsrPageInfo {
public:
    TNsrPageInfo();
    KV_INTERFACES(TBusinessObject, IPageInfo, INsrPageInfo)

    IPtr<IErrorInfo> GetErrorInfo() override { return inner_ ? inner_->GetErrorInfo() : nullptr; }
    int GetRecordCount() override { return inner_ ? inner_->GetRecordCount() : 0; }
    int GetPageCount() override { return inner_ ? inner_->GetPageCount() : 0; }
    int GetPageSize() override { return inner_ ? inner_->GetPageSize() : 0; }
    int GetPageIndex() override { return inner_ ? inner_->GetPageIndex() : 0; }
    IPtr<IItems> GetSource() override { return inner_ ? inner_->GetSource() : nullptr; }
    IPtr<IItems> GetPageItems() override { return inner_ ? inner_->GetPageItems() : nullptr; }
    void SetPageIndex(int index) override {
        if (inner_) inner_->SetPageIndex(index);
    }
    void SetPageSize(int size) override {
        if (inner_) inner_->SetPageSize(size);
    }
    int Init(IItems* source, IItems* pageItems, int pageSize) override {
        return inner_ ? inner_->Init(source, pageItems, pageSize) : -1;
    }
    bool NextPage() override { return inner_ && inner_->NextPage(); }
    bool PriorPage() override { return inner_ && inner_->PriorPage(); }
    void GotoPage(int index) override {
        if (inner_) inner_->GotoPage(index);
    }
    bool IsLastPage() override { return !inner_ || inner_->IsLastPage(); }
    bool IsFirstPage() override { return !inner_ || inner_->IsFirstPage(); }
    void RebuildPage() override {
        if (inner_) inner_->RebuildPage();
    }
    int InitNew(IItems* source, int pageSize) override { return Init(source, nullptr, pageSize); }
    // The staff pages take neither a fixed count nor a range.
    void SetRecordCount(int) override {}
    void SetRange(int, int) override {}
    void GetRange(int&, int&) override {}

    IPtr<INsrItems> GetNsrSourceItems() override { return Supports<INsrItems>(GetSource()); }
    IPtr<INsrItems> GetNsrPageItems() override { return Supports<INsrItems>(GetPageItems()); }

private:
    IPtr<IPageInfo> inner_;
};

}  // namespace kv
