// The records of the business-operation payment module and their lists.
// A payable record holds its investor's agreements and its arrears items
// as lists of its own; a copy shares their entries.
#pragma once

#include <string>

#include "f_ARU_SCJY_TaxPayItemIntf.h"
#include "f_BusinessIntf.h"

namespace kv {

#define KV_SCJY_IMPL_ACCESS(T, N)                      \
    T Get##N() override { return F##N; }               \
    void Set##N(const T& value) override { F##N = value; }
#define KV_SCJY_IMPL_FIELD(T, N) T F##N{};
#define KV_SCJY_IMPL_TEXT_ACCESS(N) KV_SCJY_IMPL_ACCESS(std::string, N)
#define KV_SCJY_IMPL_TEXT_FIELD(N) std::string F##N;

class TSCJYSFXYItem : public TBusinessObject, public virtual ISCJYSFXYItem {
    KV_BUSINESS_CLASS(TSCJYSFXYItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, ISCJYSFXYItem)
    KV_SCJY_SFXY_FIELDS(KV_SCJY_IMPL_TEXT_ACCESS)
private:
    KV_SCJY_SFXY_FIELDS(KV_SCJY_IMPL_TEXT_FIELD)
};

class TSCJYQSXXItem : public TBusinessObject, public virtual ISCJYQSXXItem {
    KV_BUSINESS_CLASS(TSCJYQSXXItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, ISCJYQSXXItem)
    KV_SCJY_QSXX_FIRST(KV_SCJY_IMPL_ACCESS)
    KV_SCJY_IMPL_ACCESS(std::string, SKZLDM)
    KV_SCJY_IMPL_ACCESS(std::string, ZSSBXH)
    KV_SCJY_QSXX_LATER(KV_SCJY_IMPL_TEXT_ACCESS)
private:
    KV_SCJY_QSXX_FIRST(KV_SCJY_IMPL_FIELD)
    std::string FSKZLDM, FZSSBXH;
    KV_SCJY_QSXX_LATER(KV_SCJY_IMPL_TEXT_FIELD)
};

class TSCJYYQJSTXItem : public TBusinessObject, public virtual ISCJYYQJSTXItem {
    KV_BUSINESS_CLASS(TSCJYYQJSTXItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, ISCJYYQJSTXItem)
    KV_SCJY_YQJSTX_FIELDS(KV_SCJY_IMPL_ACCESS)
private:
    KV_SCJY_YQJSTX_FIELDS(KV_SCJY_IMPL_FIELD)
};

class TSCJYTaxPayItem : public TBusinessObject, public virtual ISCJYTaxPayItem {
    KV_BUSINESS_CLASS(TSCJYTaxPayItem, TBusinessObject)
public:
    TSCJYTaxPayItem();
    KV_INTERFACES(TBusinessObject, ISCJYTaxPayItem)
    KV_SCJY_TAXPAY_FIRST(KV_SCJY_IMPL_ACCESS)
    std::string GetXMStr() override;
    KV_SCJY_IMPL_ACCESS(TDateTime, DYSJ)
    KV_SCJY_IMPL_ACCESS(std::string, DZSPHM)
    KV_SCJY_IMPL_ACCESS(std::string, EWMXX)
    KV_SCJY_IMPL_ACCESS(std::string, SXSJ)
    KV_SCJY_IMPL_ACCESS(int32_t, SXDJS)
    KV_SCJY_IMPL_ACCESS(int32_t, BeginTickCount)
    bool IsEWMXXInvalid() override;
    void ClearEWMXX() override;
    KV_SCJY_IMPL_ACCESS(std::string, SFCF)
    KV_SCJY_IMPL_ACCESS(std::string, TQJKYY)
    KV_SCJY_IMPL_ACCESS(IPtr<ISCJYYQJSTXItem>, SCJYYQJSTXItem)
    KV_SCJY_IMPL_ACCESS(std::string, BZ)
    KV_SCJY_IMPL_ACCESS(std::string, BXSYY)

    // The published properties, then a new investor record copied from the
    // source's, and lists of their own holding the source's agreements and
    // arrears items.
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override;

    // The time text the QR-code expiry is compared with; tests set it.
    static std::string (*NowText)();

private:
    KV_SCJY_TAXPAY_FIRST(KV_SCJY_IMPL_FIELD)
    TDateTime FDYSJ;
    std::string FDZSPHM, FEWMXX, FSXSJ;
    int32_t FSXDJS = 0, FBeginTickCount = 0;
    std::string FSFCF, FTQJKYY;
    IPtr<ISCJYYQJSTXItem> FSCJYYQJSTXItem;
    std::string FBZ, FBXSYY;
};

class TSCJYJKJLCXItem : public TBusinessObject, public virtual ISCJYJKJLCXItem {
    KV_BUSINESS_CLASS(TSCJYJKJLCXItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, ISCJYJKJLCXItem)
    KV_SCJY_JKJLCX_FIELDS(KV_SCJY_IMPL_ACCESS)
    KV_SCJY_IMPL_ACCESS(std::string, WSZMXX)
    KV_SCJY_IMPL_ACCESS(std::string, XM)
private:
    KV_SCJY_JKJLCX_FIELDS(KV_SCJY_IMPL_FIELD)
    std::string FWSZMXX, FXM;
};

class TSCJYTaxPayJSPZItem : public TBusinessObject, public virtual ISCJYTaxPayJSPZItem {
    KV_BUSINESS_CLASS(TSCJYTaxPayJSPZItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, ISCJYTaxPayJSPZItem)
    KV_SCJY_IMPL_ACCESS(std::string, DZSPHM)
    KV_SCJY_IMPL_ACCESS(std::string, SPXJQX)
    KV_SCJY_IMPL_ACCESS(Currency, SJZJE)
    KV_SCJY_IMPL_ACCESS(std::string, KJRQ)
    KV_SCJY_IMPL_ACCESS(std::string, JKRQ)
    KV_SCJY_IMPL_ACCESS(std::string, JKZT)
    KV_SCJY_IMPL_ACCESS(std::string, YZPZZLDM)
    std::string GetBBLBMC() override;
    KV_SCJY_IMPL_ACCESS(std::string, NSRDAH)
    KV_SCJY_IMPL_ACCESS(std::string, XM)
private:
    std::string FDZSPHM, FSPXJQX;
    Currency FSJZJE;
    std::string FKJRQ, FJKRQ, FJKZT, FYZPZZLDM, FNSRDAH, FXM;
};

// ---- lists ----

// Typed access to the entries of one record kind.
template <class ListIntf, class ItemIntf>
class TSCJYItems : public TItems, public virtual ListIntf {
public:
    KV_INTERFACES(TItems, ListIntf)
    IPtr<ItemIntf> GetItems(int index) override { return Supports<ItemIntf>(TItems::GetItem(index)); }
    // Overrides where the list interface offers it (the arrears list does not).
    void SetItems(int index, ItemIntf* item) { TItems::SetItem(index, item); }

protected:
    template <class Test>
    IPtr<ItemIntf> FirstWhere(Test&& test) {
        for (int i = 0; i < GetCount(); ++i)
            if (IPtr<ItemIntf> item = GetItems(i); item && test(*item)) return item;
        return nullptr;
    }
};

class TSCJYTaxPayItems : public TSCJYItems<ISCJYTaxPayItems, ISCJYTaxPayItem> {
public:
    IPtr<ISCJYTaxPayItem> NewItem() override;
    IPtr<ISCJYTaxPayItem> FindItem(const std::string& key) override;
};

class TSCJYSFXYItems : public TSCJYItems<ISCJYSFXYItems, ISCJYSFXYItem> {
public:
    IPtr<ISCJYSFXYItem> NewItem() override;
    IPtr<ISCJYSFXYItem> FindItem(const std::string& key) override;
};

class TSCJYQSXXItems : public TSCJYItems<ISCJYQSXXItems, ISCJYQSXXItem> {
public:
    int32_t GetQueryState() override { return FQueryState; }
    Currency GetTotalDue() override;
    Currency GetTotalLateFee() override;
    IPtr<ISCJYQSXXItem> NewItem() override;
    void SetQueryState(int32_t value) override { FQueryState = value; }
    void SetTotalDue(Currency value) override;
    void SetTotalLateFee(Currency value) override;
    std::string GetExtraText() override { return FExtraText; }
    void SetExtraText(const std::string& value) override { FExtraText = value; }

private:
    int32_t FQueryState = 0;
    Currency FTotalDue, FTotalLateFee;
    bool FDueComputed = false, FLateFeeComputed = false;
    std::string FExtraText;
};

// Also sorted (ISortIntf) by the end of the tax period, as text.
class TSCJYJKJLCXItems : public TSCJYItems<ISCJYJKJLCXItems, ISCJYJKJLCXItem> {
public:
    int QueryInterface(const TGUID& iid, void** out) override;
    IPtr<ISCJYJKJLCXItem> FindItem(const std::string& key) override;
    static void GetDataFunc(void* self, IInterface* item, const std::string& propName, TVariant& value,
                            TBusinessPropKind& kind);
};

using TSCJYTaxPayJSPZItems = TSCJYItems<ISCJYTaxPayJSPZItems, ISCJYTaxPayJSPZItem>;

// The text of a payment state; empty outside 0..6.
std::string SCJYPayStateName(int32_t state);

}  // namespace kv
