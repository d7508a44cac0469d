#include "DonationRecords.h"

namespace kvhost {
namespace {

using namespace kv;

class TDonation : public TInterfacedObject, public virtual IARU_ZYKCDJZZCItem {
public:
    KV_INTERFACES(TInterfacedObject, IARU_ZYKCDJZZCItem)
    std::string GetSDXM() override { return sdxm_; }
    std::string GetJZPZH() override { return jzpzh_; }
    std::string GetSZDWMC() override { return szdwmc_; }
    std::string GetSZDWNSRSBH() override { return szdwnsrsbh_; }
    std::string GetJZRQ() override { return jzrq_; }
    Currency GetJZJE() override { return jzje_; }
    int GetKCBL() override { return kcbl_; }
    Currency GetKCJE() override { return kcje_; }
    std::string GetBZ() override { return bz_; }
    void SetSDXM(const std::string& v) override { sdxm_ = v; }
    void SetJZPZH(const std::string& v) override { jzpzh_ = v; }
    void SetSZDWMC(const std::string& v) override { szdwmc_ = v; }
    void SetSZDWNSRSBH(const std::string& v) override { szdwnsrsbh_ = v; }
    void SetJZRQ(const std::string& v) override { jzrq_ = v; }
    void SetJZJE(Currency v) override { jzje_ = v; }
    void SetKCBL(int v) override { kcbl_ = v; }
    void SetKCJE(Currency v) override { kcje_ = v; }
    void SetBZ(const std::string& v) override { bz_ = v; }
    std::string GetSKSSQQ() override { return skssqq_; }
    std::string GetSKSSQZ() override { return skssqz_; }
    void SetSKSSQQ(const std::string& v) override { skssqq_ = v; }
    void SetSKSSQZ(const std::string& v) override { skssqz_ = v; }
    std::string GetFJXX() override { return fjxx_; }
    void SetFJXX(const std::string& v) override { fjxx_ = v; }

private:
    std::string sdxm_, jzpzh_, szdwmc_, szdwnsrsbh_, jzrq_, bz_, skssqq_, skssqz_, fjxx_;
    Currency jzje_, kcje_;
    int kcbl_ = 0;
};

class TDonations : public TItems, public virtual IARU_ZYKCDJZZCItems {
public:
    KV_INTERFACES(TItems, IARU_ZYKCDJZZCItems)
    IPtr<IARU_ZYKCDJZZCItem> GetDonation(int index) override { return Supports<IARU_ZYKCDJZZCItem>(GetItem(index)); }
};

class TDonationSummary : public TInterfacedObject, public virtual IARU_ZYKCDJZZCSummaryItem {
public:
    KV_INTERFACES(TInterfacedObject, IARU_ZYKCDJZZCSummaryItem)
    IPtr<INsrItem> GetNsrItem() override { return person_; }
    void SetNsrItem(INsrItem* person) override { person_ = person; }
    std::string GetSSQ() override { return ssq_; }
    void SetSSQ(const std::string& period) override { ssq_ = period; }
    IPtr<IARU_ZYKCDJZZCItems> GetItems() override { return items_; }
    std::string GetSKSSQQ() override { return skssqq_; }
    std::string GetSKSSQZ() override { return skssqz_; }
    void SetSKSSQQ(const std::string& v) override { skssqq_ = v; }
    void SetSKSSQZ(const std::string& v) override { skssqz_ = v; }
    void Assign(IARU_ZYKCDJZZCSummaryItem* source) override;
    void SetDeductionBase(Currency base) override { base_ = base; }
    Currency GetDeductionBase() override { return base_; }
    Currency GetDeductionLimit() override;
    Currency GetEntryLimit(int index) override;

private:
    // Donations of ratio code 1 deduct up to 30 % of the base (individual
    // income tax law implementing regulations, art. 19); code 2 in full.
    Currency ThirtyPercent() const { return (base_ * Currency::FromRaw(3000)).Round(2); }

    IPtr<INsrItem> person_;
    std::string ssq_, skssqq_, skssqz_;
    Currency base_;
    IPtr<IARU_ZYKCDJZZCItems> items_ = NewDonationItems();
};

void TDonationSummary::Assign(IARU_ZYKCDJZZCSummaryItem* source) {
    if (!source || source == this) return;
    person_ = source->GetNsrItem();
    ssq_ = source->GetSSQ();
    skssqq_ = source->GetSKSSQQ();
    skssqz_ = source->GetSKSSQZ();
    base_ = source->GetDeductionBase();
    items_->Clear();
    IPtr<IARU_ZYKCDJZZCItems> from = source->GetItems();
    for (int i = 0; from && i < from->GetCount(); ++i)
        if (IPtr<IARU_ZYKCDJZZCItem> d = from->GetDonation(i)) items_->Add(CopyOfDonation(*d).get());
}

Currency TDonationSummary::GetDeductionLimit() {
    Currency capped, full;
    for (int i = 0; i < items_->GetCount(); ++i)
        if (IPtr<IARU_ZYKCDJZZCItem> d = items_->GetDonation(i)) (d->GetKCBL() == 2 ? full : capped) += d->GetJZJE();
    return Min(capped, Max(ThirtyPercent(), Currency())) + full;
}

Currency TDonationSummary::GetEntryLimit(int index) {
    IPtr<IARU_ZYKCDJZZCItem> d = items_->GetDonation(index);
    if (!d) return {};
    return d->GetKCBL() == 2 ? d->GetJZJE() : Min(d->GetJZJE(), Max(ThirtyPercent(), Currency()));
}

class TDonationSummaries : public TItems, public virtual IARU_ZYKCDJZZCSummaryItems {
public:
    KV_INTERFACES(TItems, IARU_ZYKCDJZZCSummaryItems)
    IPtr<IARU_ZYKCDJZZCSummaryItem> GetSummary(int index) override {
        return Supports<IARU_ZYKCDJZZCSummaryItem>(GetItem(index));
    }
};

}  // namespace

IPtr<IARU_ZYKCDJZZCItem> NewDonationItem() { return New<TDonation>(); }
IPtr<IARU_ZYKCDJZZCItems> NewDonationItems() { return New<TDonations>(); }
IPtr<IARU_ZYKCDJZZCSummaryItem> NewDonationSummary() { return New<TDonationSummary>(); }
IPtr<IARU_ZYKCDJZZCSummaryItems> NewDonationSummaries() { return New<TDonationSummaries>(); }

IPtr<IARU_ZYKCDJZZCItem> CopyOfDonation(IARU_ZYKCDJZZCItem& d) {
    IPtr<IARU_ZYKCDJZZCItem> copy = NewDonationItem();
    copy->SetSDXM(d.GetSDXM());
    copy->SetJZPZH(d.GetJZPZH());
    copy->SetSZDWMC(d.GetSZDWMC());
    copy->SetSZDWNSRSBH(d.GetSZDWNSRSBH());
    copy->SetJZRQ(d.GetJZRQ());
    copy->SetJZJE(d.GetJZJE());
    copy->SetKCBL(d.GetKCBL());
    copy->SetKCJE(d.GetKCJE());
    copy->SetBZ(d.GetBZ());
    copy->SetSKSSQQ(d.GetSKSSQQ());
    copy->SetSKSSQZ(d.GetSKSSQZ());
    copy->SetFJXX(d.GetFJXX());
    return copy;
}

}  // namespace kvhost
