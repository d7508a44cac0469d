// What an investor record of either return owns besides its figures (its
// relief, health and pension rows, prepaid-tax, assessment and treaty
// records, donation summary and declaration record), and the steps both
// returns take alike on their investor records.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "f_ARU_SCJY_DeclareSideIntf.h"
#include "f_ARU_SCJY_JMXXIntf.h"
#include "f_ARU_SCJY_SYJKBXIntf.h"
#include "f_ARU_SCJY_SYYLBXIntf.h"
#include "f_ARU_SCJY_TaxCommonIntf.h"
#include "f_ARU_SCJY_YJSBItemIntf.h"
#include "f_ARU_ScheduleIntf.h"
#include "f_ExactObject.h"
#include "f_TaxNsrIntf.h"

namespace kv::scjy {

// A donation summary's period, kept once for the process (a handful of
// periods serve every investor); nil for an empty one.
using TKeptPeriod = std::pair<std::string, std::string>;
const TKeptPeriod* KeptPeriod(const std::string& SKSSQQ, const std::string& SKSSQZ);

struct TInvestorParts {
    // The relief, health and pension lists, the assessment, prepaid-tax
    // and treaty records and the donation summary are owed while Owed
    // names them: empty (the prepaid-tax record as made with an investor)
    // for nearly every investor, they are made when first asked for
    // (GetReliefs …), and the return's own loops read an owed part (nil
    // here) as the part it stands for (an owed treaty relieves nothing and
    // stores no row). The five the tax reads lie first.
    IPtr<IJMSXItems> Reliefs;
    IPtr<ISSXDItem> Treaty;
    IPtr<IYJXXItem> Prepaid;
    IPtr<IARU_ZYKCDJZZCSummaryItem> Donations;
    // An owed donation summary holds no donations and no month; what it
    // holds else is here, the deduction base the tax writes, the person
    // and period a load or save named (none for a new one). Made, the
    // summary holds them and these are not read.
    Currency DonationBase;
    enum : uint8_t { kReliefsOwed = 1, kHealthOwed = 2, kPensionOwed = 4, kAssessedOwed = 8, kPrepaidOwed = 16,
                    kTreatyOwed = 32, kDonationsOwed = 64 };
    uint8_t Owed = 0;
    IPtr<ISYJKBXItems> Health;
    IPtr<ISYYLBXItems> Pension;
    IPtr<IHDXXTZZItem> Assessed;
    IPtr<ISCJYDeclareInfo> Declared;
    IPtr<INsrItem> Donor;
    const TKeptPeriod* DonationPeriod = nullptr;

    // The bytes the tax reads from the start: the five above.
    static size_t HotBytes();

    // Every part owed (the donation summary only where its service is
    // there, else none); no declaration record.
    static TInvestorParts Made();
    // The parts of another record, as its getters give them.
    template <class Item>
    static TInvestorParts Of(Item& item, IPtr<ISCJYDeclareInfo> declared) {
        TInvestorParts parts;
        parts.Reliefs = item.GetJMSXItems();
        parts.Treaty = item.GetSSXDItem();
        parts.Prepaid = item.GetYJXXItem();
        parts.Donations = item.GetZYKCDJZZCSummaryItem();
        parts.Health = item.GetSYJKBXItems();
        parts.Pension = item.GetSYYLBXItems();
        parts.Assessed = item.GetHDXXTZZItem();
        parts.Declared = std::move(declared);
        return parts;
    }
    // The parts of another record, its own when it is of class Own (owed
    // ones left owed), else as its getters give them.
    template <class Own, class Item>
    static TInvestorParts OfSource(Item& item, IPtr<ISCJYDeclareInfo> declared) {
        if (Own* own = ExactObject<Own>(&item)) {
            TInvestorParts parts = own->Parts();
            parts.Declared = declared;
            return parts;
        }
        return Of(item, declared);
    }
    // The cold parts, made when owed.
    IPtr<IJMSXItems> GetReliefs();
    IPtr<ISYJKBXItems> GetHealth();
    IPtr<ISYYLBXItems> GetPension();
    IPtr<IHDXXTZZItem> GetAssessed();
    // Made as with an investor: UPDATESTATUS 2.
    IPtr<IYJXXItem> GetPrepaid();
    IPtr<ISSXDItem> GetTreaty();
    IPtr<IARU_ZYKCDJZZCSummaryItem> GetDonations();
    // A part given is no longer owed (nil stays nil).
    void SetReliefs(IJMSXItems* items) { Give(Reliefs, items, kReliefsOwed); }
    void SetHealth(ISYJKBXItems* items) { Give(Health, items, kHealthOwed); }
    void SetPension(ISYYLBXItems* items) { Give(Pension, items, kPensionOwed); }
    void SetAssessed(IHDXXTZZItem* item) { Give(Assessed, item, kAssessedOwed); }
    void SetPrepaid(IYJXXItem* item) { Give(Prepaid, item, kPrepaidOwed); }
    void SetTreaty(ISSXDItem* item) { Give(Treaty, item, kTreatyOwed); }
    void SetDonations(IARU_ZYKCDJZZCSummaryItem* item);
    // The summary's deduction base, kept here while it is owed.
    void SetDonationBase(Currency base) {
        if (Owed & kDonationsOwed) DonationBase = base;
        else if (Donations) Donations->SetDeductionBase(base);
    }
    // A new summary holding what an owed one stands for (nil where the
    // service is missing); the record keeps owing it.
    IPtr<IARU_ZYKCDJZZCSummaryItem> OwedDonations() const;
    // The summary is owed as one holding what summary holds, when that has
    // no donations and no month (else false and nothing changes): as Set,
    // with Taken as the own summary's Assign, which an unowed one takes.
    bool OweDonationsAs(IARU_ZYKCDJZZCSummaryItem& summary);
    bool TakenOwed(IARU_ZYKCDJZZCSummaryItem& summary) {
        return (Owed & kDonationsOwed) && OweDonationsAs(summary);
    }
    // Each own part becomes a copy of the source's (an owed part of either
    // read as the empty part it stands for); the declaration record
    // follows the source's, none when it has none.
    void CopyFrom(const TInvestorParts& source);
    // Asks the processor for the parts a tax reads (the relief rows, the
    // treaty, prepaid-tax and donation records) ahead of their use.
    void Prefetch() const {
        for (const void* part : {static_cast<const void*>(Reliefs.get()), static_cast<const void*>(Treaty.get()),
                                 static_cast<const void*>(Prepaid.get()), static_cast<const void*>(Donations.get())})
            if (part) PrefetchBefore(part, 192);
    }

private:
    template <class T>
    void Give(IPtr<T>& part, T* value, uint8_t owed) {
        part = value;
        Owed &= uint8_t(~owed);
    }
    void CopyDonations(const TInvestorParts& source);
};

// The donation summary a load or an assessment gives an investor record:
// assigned to the record's own (kept owed when it can be), else given.
template <class Own, class Item>
void TakeDonations(Item& item, IARU_ZYKCDJZZCSummaryItem* summary) {
    if (!summary) return;
    if (Own* own = ExactObject<Own>(&item); own && own->Parts().TakenOwed(*summary)) return;
    if (IPtr<IARU_ZYKCDJZZCSummaryItem> mine = item.GetZYKCDJZZCSummaryItem()) mine->Assign(summary);
    else item.SetZYKCDJZZCSummaryItem(summary);
}

// The same as the record's summary in place of the one it had.
template <class Own, class Item>
void GiveDonations(Item& item, IARU_ZYKCDJZZCSummaryItem* summary) {
    if (Own* own = ExactObject<Own>(&item); own && summary && own->Parts().OweDonationsAs(*summary)) return;
    item.SetZYKCDJZZCSummaryItem(summary);
}

// The parts of an investor record as its getters give them (the
// declaration record left out): the record's own when it is of the
// return's class Own, read in place without counting references, else
// held's, filled from the getters (made only then: the tax asks for the
// parts of every investor, nearly all of its own class).
template <class Own, class Item>
TInvestorParts& PartsOf(Item& item, std::unique_ptr<TInvestorParts>& held) {
    if (Own* own = ExactObject<Own>(&item)) return own->Parts();
    held = std::make_unique<TInvestorParts>(TInvestorParts::Of(item, nullptr));
    return *held;
}

// Fills a new investor record from its assessment record: the person the
// staff register knows by the record's document, the period, the assessed
// share, undeclared and new (UPDATESTATUS 3); donations gets the person's
// donation schedule of the return's kind. False when the register does
// not know the person (the record untouched) or the schedule cannot be
// read. The assessment record is the caller's to attach.
template <class Item>
bool FillFromAssessment(Item& item, IHDXXTZZItem& assessed, const std::string& SKSSQQ, const std::string& SKSSQZ,
                        int donationKind, IPtr<IARU_ZYKCDJZZCSummaryItem>& donations) {
    IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
    IPtr<INsrItem> person = staff ? staff->FindNsrItem(assessed.GetZZLX(), assessed.GetZZHM()) : nullptr;
    if (!person) return false;
    item.SetNSRID(person->GetNSRID());
    item.SetSKSSQQ(SKSSQQ);
    item.SetSKSSQZ(SKSSQZ);
    item.SetFPBL(assessed.GetFPBL());
    item.SetSBLX(0);
    item.SetSBZT(1);
    item.SetUPDATESTATUS(3);
    IPtr<IARU_ScheduleManager> schedules = ARU_ScheduleManager();
    return schedules &&
           schedules->LoadZYKCDJZZCSummaryItem(donations, donationKind, person->GetNSRID(), SKSSQQ, SKSSQZ, 0) == 0;
}

// A partnership's investors of list take their shares of the latest filled
// prepayment period (a person's first row counting); the others keep
// theirs.
template <class Item>
void TakeShares(IYJSBTZZItems& latest, IItems& list) {
    std::unordered_map<std::string, Currency> shares;
    for (int i = latest.GetCount() - 1; i >= 0; --i)
        if (IPtr<IYJSBTZZItem> row = latest.GetYJSBTZZItem(i)) shares[row->GetNSRID()] = row->GetFPBL();
    for (int i = 0; i < list.GetCount(); ++i)
        if (IPtr<Item> item = Supports<Item>(list.GetItem(i)))
            if (const auto found = shares.find(item->GetNSRID()); found != shares.end()) item->SetFPBL(found->second);
}

}  // namespace kv::scjy
