// UnionPay payment of filed returns: the arrears line of a payment record,
// the payment record (one filed declaration with arrears), a list of each
// and the UnionPay payment service. The order of each interface's
// operations is part of the contract with the payment view.
#pragma once

#include <cstdint>
#include <string>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_CommonIntf.h"
#include "f_ServiceIntf.h"
#include "f_UIIntf.h"

namespace kv {

struct ITaxPayYLQsxxItem : virtual IBusinessObject {
    KV_DECLARE_IID("{87C1156D-9C4C-4994-9F61-35601C3246D7}");
    virtual std::string GetSBXH() const = 0;
    virtual std::string GetSKSSSWJGDM() const = 0;
    virtual std::string GetVERSION() const = 0;
    virtual std::string GetYBTSKXH() const = 0;
    virtual Currency GetYBTYE() const = 0;
    virtual Currency GetZNJ() const = 0;
    virtual std::string GetJKQX() const = 0;
    virtual std::string GetWYSBH() const = 0;
    virtual void SetWYSBH(const std::string& v) = 0;
    virtual void SetJKQX(const std::string& v) = 0;
    virtual void SetSBXH(const std::string& v) = 0;
    virtual void SetSKSSSWJGDM(const std::string& v) = 0;
    virtual void SetVERSION(const std::string& v) = 0;
    virtual void SetYBTSKXH(const std::string& v) = 0;
    virtual void SetYBTYE(Currency v) = 0;
    virtual void SetZNJ(Currency v) = 0;
    // "10" main tax, "20" late fee.
    virtual std::string GetSKZLDM() const = 0;
    // Of a late-fee line: the SBXH of the main-tax declaration.
    virtual std::string GetZSSBXH() const = 0;
    virtual void SetSKZLDM(const std::string& v) = 0;
    virtual void SetZSSBXH(const std::string& v) = 0;
};

struct ITaxPayYLQsxxItems : virtual IItems {
    KV_DECLARE_IID("{98494A19-568C-411E-82FA-D7B484904CF9}");
    using IItems::GetItem;
    using IItems::SetItem;
    // nil when the index is out of range.
    virtual void GetItem(int index, IPtr<ITaxPayYLQsxxItem>& item) = 0;
    virtual void SetItem(int index, ITaxPayYLQsxxItem* item) = 0;
};

struct ITaxPayYLJkxxItem : virtual IBusinessObject {
    KV_DECLARE_IID("{C4357DBD-ACA1-40FB-9162-89E79425C6A6}");
    virtual std::string GetBBLB() const = 0;
    virtual std::string GetJKFKXX() const = 0;
    virtual std::string GetJKSJ() const = 0;
    virtual int32_t GetJKZT() const = 0;
    virtual int32_t GetKJYWRID() const = 0;
    virtual IPtr<ITaxPayYLQsxxItems> GetQsxxItems() const = 0;
    virtual int32_t GetSBLX() const = 0;
    virtual std::string GetSBXH() const = 0;
    virtual std::string GetSDYF() const = 0;
    // The main-tax lines' (tax kind "10" or none) amounts due.
    virtual Currency GetYBTYE() const = 0;
    // The late-fee lines' amounts due and every other line's late fee.
    virtual Currency GetZNJ() const = 0;
    virtual std::string GetWYSBH() const = 0;
    virtual void SetWYSBH(const std::string& v) = 0;
    virtual void SetBBLB(const std::string& v) = 0;
    virtual void SetJKFKXX(const std::string& v) = 0;
    virtual void SetJKSJ(const std::string& v) = 0;
    virtual void SetJKZT(int32_t v) = 0;
    virtual void SetKJYWRID(int32_t v) = 0;
    virtual void SetQsxxItems(ITaxPayYLQsxxItems* v) = 0;
    virtual void SetSBLX(int32_t v) = 0;
    virtual void SetSBXH(const std::string& v) = 0;
    virtual void SetSDYF(const std::string& v) = 0;
};

struct ITaxPayYLJkxxItems : virtual IItems {
    KV_DECLARE_IID("{74D3A239-7A75-405E-86C9-30AED2EEA5BE}");
    using IItems::GetItem;
    using IItems::SetItem;
    // The first record of exactly this WYSBH, -1 when none.
    virtual int IndexOfWYSBH(const std::string& wysbh) = 0;
    virtual void GetItem(int index, IPtr<ITaxPayYLJkxxItem>& item) = 0;
    virtual void SetItem(int index, ITaxPayYLJkxxItem* item) = 0;
};

// Results: 0 done; PayTax 1 refused by the tax authority, DownLoadQsxx 1
// nothing to ask for; -1 failed with the reason in GetLastError. A nil
// list is replaced by a new one, a nil progress view by one that does
// nothing.
struct ITaxPayYLManager : virtual IBusinessObject {
    KV_DECLARE_IID("{C757F73E-7AD1-409E-9EAF-12DABE11490D}");
    virtual IPtr<IErrorInfo> GetLastError() = 0;
    virtual IPtr<ITaxPayYLQsxxItem> NewQsxxItem() = 0;
    virtual IPtr<ITaxPayYLQsxxItems> NewQsxxItems() = 0;
    // Of the current agent, with an empty line list.
    virtual IPtr<ITaxPayYLJkxxItem> NewJkxxItem() = 0;
    virtual IPtr<ITaxPayYLJkxxItems> NewJkxxItems() = 0;
    // The arrears of the month's filed, unpaid returns (NM001).
    virtual int DownLoadQsxx(IPtr<ITaxPayYLJkxxItems>& items, IProgressView* progress) = 0;
    // The content text with which the UnionPay page pays the record (NR010).
    virtual int PayTax(ITaxPayYLJkxxItem* item, std::string& content, IProgressView* progress) = 0;
    // The record and its lines in place of the agent's stored ones.
    virtual int SaveJkxx(ITaxPayYLJkxxItem* item) = 0;
    // The record's payment state (NM002), stored with its declaration's.
    virtual int FeedBack(ITaxPayYLJkxxItem* item, IProgressView* progress) = 0;
    // The agent's stored records of the month.
    virtual int LoadJkxx(IPtr<ITaxPayYLJkxxItems>& items, IProgressView* progress) = 0;
    // False, the reason in GetLastError, when the record's state forbids it.
    virtual bool CanPayTax(ITaxPayYLJkxxItem* item) = 0;
    virtual int LoadDeclareInfos(IPtr<IARU_DeclareInfos>& infos) = 0;
};

// nil when the module does not provide it (logged as "[TaxPayYLManager]").
inline IPtr<ITaxPayYLManager> TaxPayYLManager() {
    static ITaxPayYLManager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建银联缴款管理接口失败！", "[TaxPayYLManager]");
}

}  // namespace kv
