// The prepayment return's records: enterprise part, investor part with
// its owned schedules, the investor list and the deferred-payment record.
#pragma once

#include "f_ARU_SCJY_InvestorParts.h"
#include "f_ARU_SCJY_Records.h"
#include "f_ARU_SCJY_YJSBItemIntf.h"

namespace kv::scjy {

class TYJSBQYItem : public TBusinessObject, public virtual IYJSBQYItem {
    KV_BUSINESS_CLASS(TYJSBQYItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IYJSBQYItem)
    KV_SCJY_YJSBQY_PROPERTIES(KV_SCJY_RECORD_ACCESS)
    bool Equals(IYJSBQYItem* other) override;

private:
    KV_SCJY_YJSBQY_PROPERTIES(KV_SCJY_RECORD_FIELD)
};

class TYJSBTZZItem final : public TBusinessObject, public virtual IYJSBTZZItem {
    KV_BUSINESS_CLASS(TYJSBTZZItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IYJSBTZZItem)
    KV_SCJY_YJSBTZZ_PROPERTIES(KV_SCJY_RECORD_ACCESS)
    IPtr<IJMSXItems> GetJMSXItems() override { return FParts.GetReliefs(); }
    IPtr<ISYJKBXItems> GetSYJKBXItems() override { return FParts.GetHealth(); }
    IPtr<ISYYLBXItems> GetSYYLBXItems() override { return FParts.GetPension(); }
    void SetJMSXItems(IJMSXItems* items) override { FParts.SetReliefs(items); }
    void SetSYJKBXItems(ISYJKBXItems* items) override { FParts.SetHealth(items); }
    void SetSYYLBXItems(ISYYLBXItems* items) override { FParts.SetPension(items); }
    IPtr<IYJXXItem> GetYJXXItem() override { return FParts.GetPrepaid(); }
    void SetYJXXItem(IYJXXItem* item) override { FParts.SetPrepaid(item); }
    int32_t GetSBLX() override { return FSBLX; }
    int32_t GetSBZT() override { return FSBZT; }
    void SetSBLX(int32_t value) override { FSBLX = value; }
    void SetSBZT(int32_t value) override { FSBZT = value; }
    IPtr<IHDXXTZZItem> GetHDXXTZZItem() override { return FParts.GetAssessed(); }
    void SetHDXXTZZItem(IHDXXTZZItem* item) override { FParts.SetAssessed(item); }
    void Assign(IBusinessObject* source) override;
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override;
    Currency GetZXKCHJ() override { return FJBYLAOBXF + FJBYLBXF + FSYBXF + FZFGJJ; }
    Currency GetYFQDDQTKCHJ() override { return FSYJKBX + FSYYLBX + FQTKC; }
    int32_t GetUPDATESTATUS() override { return FUPDATESTATUS; }
    void SetUPDATESTATUS(int32_t value) override { FUPDATESTATUS = value; }
    bool SBLock() override { return FSBZT == 2 || FSBZT == 4; }
    Currency GetZYKCDGRJZZC() override { return FZYKCDGRJZZC; }
    void SetZYKCDGRJZZC(const Currency& value) override { FZYKCDGRJZZC = value; }
    IPtr<ISSXDItem> GetSSXDItem() override { return FParts.GetTreaty(); }
    void SetSSXDItem(ISSXDItem* item) override { FParts.SetTreaty(item); }
    IPtr<IARU_ZYKCDJZZCSummaryItem> GetZYKCDJZZCSummaryItem() override { return FParts.GetDonations(); }
    void SetZYKCDJZZCSummaryItem(IARU_ZYKCDJZZCSummaryItem* item) override { FParts.SetDonations(item); }
    IPtr<ISCJYDeclareInfo> GetDeclareInfo() override { return FParts.Declared; }
    // What the record owns, for the return's own loops.
    const scjy::TInvestorParts& Parts() const { return FParts; }
    scjy::TInvestorParts& Parts() { return FParts; }
    void SetDeclareInfo(ISCJYDeclareInfo* info) override { FParts.Declared = info; }

    // The bytes from the record's start that the tax reads: the period,
    // the figures and the parts it reads, before the other parts and the
    // person, which lie last (stored and published first all the same).
    static long HotBytes();
    // SKSSQQ and SKSSQZ read in place.
    const std::string& PeriodFrom() const { return FSKSSQQ; }
    const std::string& PeriodTo() const { return FSKSSQZ; }

private:
    KV_SCJY_YJSBTZZ_VALUES(KV_SCJY_RECORD_FIELD)
    int32_t FSBZT = 1, FSBLX = 0, FUPDATESTATUS = 3;
    Currency FZYKCDGRJZZC;
    scjy::TInvestorParts FParts = scjy::TInvestorParts::Made();
    KV_SCJY_YJSBTZZ_PERSON(KV_SCJY_RECORD_FIELD)
};

class TYJSBTZZItems : public TScjyItems<IYJSBTZZItems, IYJSBTZZItem, TYJSBTZZItem> {
public:
    IPtr<IYJSBTZZItem> GetYJSBTZZItem(int index) override { return ItemAt(index); }
    void SetYJSBTZZItem(int index, IYJSBTZZItem* item) override { PutItem(index, item); }
    IPtr<IYJSBTZZItem> FindByNSRID(const std::string& NSRID) override;
};

class TYQJNInfo : public TBusinessObject, public virtual IYQJNInfo {
    KV_BUSINESS_CLASS(TYQJNInfo, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IYQJNInfo)
    KV_SCJY_YQJN_PROPERTIES(KV_SCJY_RECORD_ACCESS)

private:
    KV_SCJY_YQJN_PROPERTIES(KV_SCJY_RECORD_FIELD)
};

}  // namespace kv::scjy
