// The reliefs of business-operation investors: relief rows, the tax-treaty
// relief record and their manager, a registered service.
#pragma once

#include <array>
#include <memory>

#include "f_ARU_SCJY_JMXXIntf.h"
#include "f_ARU_SCJY_Records.h"
#include "f_ARU_SCJY_TaxCommonImpl.h"

namespace kv::scjy {

// The half levy of individual businesses and the Hainan relief of
// high-end and scarce talent, as relief rows name them.
inline constexpr const char* kHalfLevyItem = "SXA031901222";
inline constexpr const char* kHalfLevyNature = "0005049901";
inline constexpr const char* kHainanItem = "SXA031901196";
inline constexpr const char* kHainanNature = "0005039901";

// ReliefTotal with the service and the rows there.
Currency ReliefRowsAndTreaty(IJMSXManager& manager, IJMSXItems& reliefs, Currency treatyJmse, Currency YNSSDE);
// The investor's relief: the half-levy row worked out from the taxable
// income first, then every row and the treaty record's amount. manager:
// the relief service (JMSXManager(), fetched once for many investors); nil,
// like reliefs nil or without rows, counts the treaty's amount alone.
// Inline: nearly every investor has no relief rows, and the tax asks each.
inline Currency ReliefTotal(IJMSXManager* manager, IJMSXItems* reliefs, ISSXDItem* treaty, Currency YNSSDE) {
    const Currency treatyJmse = treaty ? treaty->GetJMSE() : Currency();
    if (!manager || !reliefs) return treatyJmse;
    return ReliefRowsAndTreaty(*manager, *reliefs, treatyJmse, YNSSDE);
}
// The relief the schedules claim: every row, and the treaty record's
// amount unless it is marked for deletion.
Currency ClaimedRelief(IJMSXItems* reliefs, ISSXDItem* treaty);
// True when the half levy is claimed among the rows, not due in the
// period, or would relieve nothing.
bool HalfLevyClaimedOrNotDue(IJMSXItems* reliefs, ISSXDItem* treaty, const std::string& SKSSQQ,
                             const std::string& SKSSQZ, Currency YNSSDE);

class TJMSXItem : public TBusinessObject, public virtual IJMSXItem {
    KV_BUSINESS_CLASS(TJMSXItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IJMSXItem)
    KV_SCJY_JMSX_PROPERTIES(KV_SCJY_RECORD_ACCESS)

private:
    KV_SCJY_JMSX_PROPERTIES(KV_SCJY_RECORD_FIELD)
};

class TJMSXItems : public TScjyItems<IJMSXItems, IJMSXItem, TJMSXItem> {
public:
    IPtr<IJMSXItem> GetJMSXItem(int index) override { return ItemAt(index); }
    void SetJMSXItem(int index, IJMSXItem* item) override { PutItem(index, item); }
    void Assign(IJMSXItems* source) override;
    IPtr<IJMSXItem> FindJMSXItem(const std::string& JMSXDM, const std::string& JMXZDM) override;
    Currency GetTotalJMSE() override {
        return Total([](IJMSXItem& row) { return row.GetJMSE(); });
    }
};

class TSSXDItem : public TBusinessObject, public virtual ISSXDItem {
    KV_BUSINESS_CLASS(TSSXDItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, ISSXDItem)
#define KV_SCJY_SSXD_TEXT_ACCESS(N)                        \
    std::string Get##N() override { return Text(k##N); } \
    void Set##N(const std::string& value) override { SetText(k##N, value); }
    KV_SCJY_RECORD_ACCESS(int32_t, KJYWRID)
    KV_SCJY_SSXD_TEXT_ACCESS(NSRID)
    KV_SCJY_SSXD_TEXT_ACCESS(SKSSQQ)
    KV_SCJY_SSXD_TEXT_ACCESS(SKSSQZ)
    KV_SCJY_RECORD_ACCESS(int32_t, BBLB)
    KV_SCJY_RECORD_ACCESS(Currency, JMSE)
    KV_SCJY_RECORD_ACCESS(Currency, SRE)
    KV_SCJY_RECORD_ACCESS(int32_t, UPDATESTATUS)
    KV_SCJY_SSXD_TEXTS(KV_SCJY_SSXD_TEXT_ACCESS)
#undef KV_SCJY_SSXD_TEXT_ACCESS
    std::string GetXDGJDM() override;
    std::string GetSSXDMCJTK() override;
    void SetSSXDMCJTK(const std::string& value) override { SetText(kSSXDMCJTK, value); }
    IPtr<INsrItem> GetNsrItem() override;
    void SetNsrItem(INsrItem* person) override {
        FNsrItem = person;
        FNewPersonOwed = false;
    }
    // The record is to hold a new staff record (none of the register's),
    // made when first asked for: most investors' own treaty records never
    // are.
    void OweNewPerson() { FNewPersonOwed = !FNsrItem; }
    // Takes the source's staff record besides the properties.
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override;

private:
    enum TTextIndex : int {
#define KV_SCJY_SSXD_TEXT_INDEX(N) k##N,
        KV_SCJY_SSXD_TEXTS(KV_SCJY_SSXD_TEXT_INDEX)
#undef KV_SCJY_SSXD_TEXT_INDEX
        kNSRID,
        kSKSSQQ,
        kSKSSQZ,
        kSSXDMCJTK,
        kTextCount
    };
    using TTexts = std::array<std::string, kTextCount>;
    // The stored text, empty while none was written.
    const std::string& Text(int index) const;
    void SetText(int index, const std::string& value);

    int32_t FKJYWRID = 0, FBBLB = 0, FUPDATESTATUS = 0;
    Currency FJMSE, FSRE;
    // The record's texts, its key's too, held apart and made with the
    // first one that is not empty: every investor owns a treaty record,
    // and few claim the relief.
    std::unique_ptr<TTexts> FTexts;
    IPtr<INsrItem> FNsrItem;
    bool FNewPersonOwed = false;
};

class TJMSXManager : public TBusinessObject, public virtual IJMSXManager {
    KV_BUSINESS_CLASS(TJMSXManager, TBusinessObject)
public:
    TJMSXManager();
    KV_INTERFACES(TBusinessObject, IJMSXManager)
    KV_SERVICE_CLASS(TJMSXManager)

    IPtr<IErrorInfo> GetLastError() override { return FErrorInfo; }
    int LoadJMSXItems(const std::string& SKSSQQ, const std::string& SKSSQZ, int BBLB, IPtr<IJMSXItems>& Items) override;
    int CheckJMSX(IJMSXItems* Items) override;
    int DeleteJMSX(const std::string& SKSSQQ, const std::string& SKSSQZ, int BBLB, const std::string& NSRID) override;
    int SaveJMSX(IJMSXItems* Items) override;
    IPtr<IJMSXItem> NewJMSXItem() override { return New<TJMSXItem>(); }
    IPtr<IJMSXItems> NewJMSXItems() override { return New<TJMSXItems>(); }
    IPtr<ISSXDItem> NewSSXDItem() override;
    int SaveSSXD(ISSXDItem* Item) override;
    int LoadSSXDItem(const std::string& NSRID, const std::string& SKSSQQ, const std::string& SKSSQZ, int BBLB,
                     IPtr<ISSXDItem>& Item) override;
    int DeleteSSXD(const std::string& SKSSQQ, const std::string& SKSSQZ, int BBLB, const std::string& NSRID) override;
    int CalcGtgshGbzs(IJMSXItems* Items, Currency YNSSDE, Currency OtherJMSE) override;
    bool CanCalcGtgshGbzs(const std::string& SKSSQQ, const std::string& SKSSQZ) override;

    // The part of the taxable income whose tax is halved, by tax year.
    static Currency HalfLevyCap(int year);

private:
    int CheckWarning(IJMSXItems* Items);

    IPtr<IErrorInfo> FErrorInfo;
    IPtr<ISLXXManager> FSLXXManager;
};

}  // namespace kv::scjy
