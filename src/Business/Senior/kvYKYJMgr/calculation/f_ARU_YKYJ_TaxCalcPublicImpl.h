// The calculation-side records: the shared base (agent, month, person), the
// calculation record with its check before every calculation, the record
// list with sort values, filter and paging, and the filter criteria.
#pragma once

#include <string>

#include "f_ARU_YKYJ_TaxCalcPublicIntf.h"
#include "f_BusinessIntf.h"

namespace kv {

class TYKYJCalcBase : public TBusinessObject, public virtual IYKYJCalcBase {
    KV_BUSINESS_CLASS(TYKYJCalcBase, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IYKYJCalcBase)

    int32_t GetKJYWRID() override { return FKJYWRID; }
    std::string GetSDYF() override { return FSDYF; }
    IPtr<INsrItem> GetNsrItem() override { return FNsr; }
    std::string GetNSRID() override { return FNsr ? FNsr->GetNSRID() : std::string(); }
    std::string GetXM() override { return FNsr ? FNsr->GetXM() : std::string(); }
    std::string GetZZLX() override { return FNsr ? FNsr->GetZZLX() : std::string(); }
    std::string GetZZHM() override { return FNsr ? FNsr->GetZZHM() : std::string(); }
    void SetKJYWRID(int32_t value) override { FKJYWRID = value; }
    void SetSDYF(const std::string& value) override { FSDYF = value; }
    void SetNsrItem(INsrItem* value) override { FNsr = value; }
    void SetNSRID(const std::string& value) override;
    void AssignCalcBase(IYKYJCalcBase* source) override;

    // The person's identity as the messages of the engine name it: name,
    // the document type's name and the document number.
    std::string IdentityName() const;
    std::string IdentityTypeName() const;

    int32_t FKJYWRID = 0;
    std::string FSDYF;
    IPtr<INsrItem> FNsr;
};

class TYKYJCalcItem : public TYKYJCalcBase, public virtual IYKYJCalcItem {
    KV_BUSINESS_CLASS(TYKYJCalcItem, TYKYJCalcBase)
public:
    KV_INTERFACES(TYKYJCalcBase, IYKYJCalcItem)
    TYKYJCalcItem();

    std::string GetSDXM() override { return FSDXM; }
    std::string GetSDZM() override { return FSDZM; }
    void SetSDZM(const std::string& value) override { FSDZM = value; }
#define KV_CALC_ITEM_AMOUNT_IMPL(N)                     \
    Currency Get##N() override { return F##N; }         \
    void Set##N(Currency value) override { F##N = value; }
    KV_CALC_ITEM_AMOUNTS(KV_CALC_ITEM_AMOUNT_IMPL)
#undef KV_CALC_ITEM_AMOUNT_IMPL
    uint32_t GetStatus() override { return FStatus; }
    void SetStatus(uint32_t value) override { FStatus = value; }
    uint32_t GetFTYFS() override { return FFTYFS; }
    void SetFTYFS(uint32_t value) override { FFTYFS = value; }
    IPtr<IErrorInfo> GetLastError() override;
    int CalcTax(const std::string& params) override { return DoCalcTax(params); }
    std::string GetWYID() override { return FWYID; }
    void SetWYID(const std::string& value) override { FWYID = value; }

    // True when the record may be calculated; else the reason in LastError.
    virtual bool CheckData();
    virtual bool CalcJCFY() { return false; }
    virtual bool CalcSLSSKCS() { return false; }
    // A record of this class itself cannot calculate.
    virtual int DoCalcTax(const std::string&) { return -1; }

    void SetError(int code, const std::string& msg) { GetLastError()->SetError(code, msg); }

    std::string FSDXM, FSDZM, FWYID;
#define KV_CALC_ITEM_AMOUNT_FIELD(N) Currency F##N;
    KV_CALC_ITEM_AMOUNTS(KV_CALC_ITEM_AMOUNT_FIELD)
#undef KV_CALC_ITEM_AMOUNT_FIELD
    uint32_t FStatus = 0, FFTYFS = 0;

private:
    // Made on first use: most records of a run never fail.
    IPtr<IErrorInfo> FLastError;
};

class TYKYJCalcItems : public TItems, public virtual IYKYJCalcItems {
public:
    // ISortIntf answers a sorter over this list with GetDataFunc as values.
    int QueryInterface(const TGUID& iid, void** out) override;

    IPtr<IYKYJCalcItem> GetCalcItem(int index) override;
    IPtr<IYKYJCalcItems> Filte(IYKYJCalcFilter* filter) override;
    IPtr<IYKYJCalcItems> PageItems(uint32_t pageSize, uint32_t pageIndex) override;

    // The value of an item's property for sorting.
    static void GetDataFunc(void* self, IInterface* item, const std::string& propName, TVariant& value,
                            TBusinessPropKind& kind);
};

class TYKYJCalcFilter : public TInterfacedObject, public virtual IYKYJCalcFilter {
public:
    std::string GetXM() override { return FXM; }
    std::string GetZZLX() override { return FZZLX; }
    std::string GetZZHM() override { return FZZHM; }
    std::string GetGH() override { return FGH; }
    void SetXM(const std::string& value) override { FXM = value; }
    void SetZZLX(const std::string& value) override { FZZLX = value; }
    void SetZZHM(const std::string& value) override { FZZHM = value; }
    void SetGH(const std::string& value) override { FGH = value; }
    void Reset() override { FXM.clear(), FZZLX.clear(), FZZHM.clear(), FGH.clear(); }

private:
    std::string FXM, FZZLX, FZZHM, FGH;
};

}  // namespace kv
