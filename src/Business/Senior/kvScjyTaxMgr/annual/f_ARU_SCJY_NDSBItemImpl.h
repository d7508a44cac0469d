// The annual return's records: the enterprise record, the investor record
// with its owned schedules, and the investor list.
#pragma once

#include <array>

#include "f_ARU_SCJY_NDSBItemIntf.h"
#include "f_ARU_SCJY_InvestorParts.h"
#include "f_ARU_SCJY_Records.h"

namespace kv::scjy {

class TNDSBQYItem : public TBusinessObject, public virtual INDSBQYItem {
    KV_BUSINESS_CLASS(TNDSBQYItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, INDSBQYItem)
    KV_SCJY_NDSBQY_PROPERTIES(KV_SCJY_RECORD_ACCESS, KV_SCJY_RECORD_ACCESS)
    void Clear() override;
    void CalcCBFYZE() override;
    void CalcNSTZZJE() override;
    bool Equals(INDSBQYItem* other) override;
    int Verify(std::string& Msg) override;

private:
    KV_SCJY_NDSBQY_PROPERTIES(KV_SCJY_RECORD_FIELD, KV_SCJY_RECORD_FIELD)
};

// One item of the tax-adjustment increase with the name messages give it.
struct TAdjustment {
    Currency (INDSBQYItem::*Get)();
    const char* Caption;
};
// The thirteen items over the prescribed standards, then the nine that are
// not deductible, in column order.
const std::array<TAdjustment, 22>& Adjustments();
inline constexpr size_t kOverStandardItems = 13;

class TNDSBTZZItem final : public TBusinessObject, public virtual INDSBTZZItem {
    KV_BUSINESS_CLASS(TNDSBTZZItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, INDSBTZZItem)
    KV_SCJY_NDSBTZZ_PROPERTIES(KV_SCJY_RECORD_ACCESS)
    IPtr<IHDXXTZZItem> GetHDXXTZZItem() override { return FParts.GetAssessed(); }
    IPtr<IJMSXItems> GetJMSXItems() override { return FParts.GetReliefs(); }
    int32_t GetSBLX() override { return FSBLX; }
    int32_t GetSBZT() override { return FSBZT; }
    IPtr<ISYJKBXItems> GetSYJKBXItems() override { return FParts.GetHealth(); }
    IPtr<ISYYLBXItems> GetSYYLBXItems() override { return FParts.GetPension(); }
    IPtr<IYJXXItem> GetYJXXItem() override { return FParts.GetPrepaid(); }
    void SetHDXXTZZItem(IHDXXTZZItem* item) override { FParts.SetAssessed(item); }
    void SetJMSXItems(IJMSXItems* items) override { FParts.SetReliefs(items); }
    void SetSBLX(int32_t value) override { FSBLX = value; }
    void SetSBZT(int32_t value) override { FSBZT = value; }
    void SetSYJKBXItems(ISYJKBXItems* items) override { FParts.SetHealth(items); }
    void SetSYYLBXItems(ISYYLBXItems* items) override { FParts.SetPension(items); }
    void SetYJXXItem(IYJXXItem* item) override { FParts.SetPrepaid(item); }
    int32_t GetUPDATESTATUS() override { return FUPDATESTATUS; }
    void SetUPDATESTATUS(int32_t value) override { FUPDATESTATUS = value; }
    void Assign(IBusinessObject* source) override;
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override;
    bool SBLock() override { return FSBZT == 2 || FSBZT == 4; }
    IPtr<ISSXDItem> GetSSXDItem() override { return FParts.GetTreaty(); }
    void SetSSXDItem(ISSXDItem* item) override { FParts.SetTreaty(item); }
    IPtr<IARU_ZYKCDJZZCSummaryItem> GetZYKCDJZZCSummaryItem() override { return FParts.GetDonations(); }
    void SetZYKCDJZZCSummaryItem(IARU_ZYKCDJZZCSummaryItem* item) override { FParts.SetDonations(item); }
    bool GetSFSYHNBMD() override { return FSFSYHNBMD; }
    void SetSFSYHNBMD(bool value) override { FSFSYHNBMD = value; }
    IPtr<ISCJYDeclareInfo> GetSCJYDeclareInfo() override { return FParts.Declared; }
    // What the record owns, for the return's own loops.
    const scjy::TInvestorParts& Parts() const { return FParts; }
    scjy::TInvestorParts& Parts() { return FParts; }
    void SetSCJYDeclareInfo(ISCJYDeclareInfo* info) override { FParts.Declared = info; }

    // The bytes from the record's start that the tax reads: the figures and
    // the parts it reads, before the other parts and the texts, which lie
    // last (stored and published first all the same).
    static long HotBytes();

private:
    KV_SCJY_NDSBTZZ_FIGURES(KV_SCJY_RECORD_FIELD)
    int32_t FSBZT = 0, FSBLX = 0, FUPDATESTATUS = 3;
    bool FSFSYHNBMD = false;
    scjy::TInvestorParts FParts = scjy::TInvestorParts::Made();
    KV_SCJY_NDSBTZZ_TEXTS(KV_SCJY_RECORD_FIELD)
};

class TNDSBTZZItems : public TScjyItems<INDSBTZZItems, INDSBTZZItem, TNDSBTZZItem> {
public:
    IPtr<INDSBTZZItem> GetNDSBTZZItem(int index) override { return ItemAt(index); }
    void SetNDSBTZZItem(int index, INDSBTZZItem* item) override { PutItem(index, item); }
    IPtr<INDSBTZZItem> GetNDSBTZZItemByNSRID(const std::string& NSRID) override;
    void Assign(INDSBTZZItems* source) override;
};

}  // namespace kv::scjy
