#include "f_ARU_SCJY_InvestorParts.h"

#include <cstddef>
#include <mutex>
#include <set>

#include "f_ARU_SCJY_TaxCommonImpl.h"

namespace kv::scjy {

const TKeptPeriod* KeptPeriod(const std::string& SKSSQQ, const std::string& SKSSQZ) {
    if (SKSSQQ.empty() && SKSSQZ.empty()) return nullptr;
    // A save or load names one period for all its investors: the last one
    // found answers without the lock.
    thread_local const TKeptPeriod* last = nullptr;
    if (last && last->first == SKSSQQ && last->second == SKSSQZ) return last;
    static std::mutex guard;
    static auto* kept = new std::set<TKeptPeriod>;  // never freed: records may outlive statics
    std::lock_guard<std::mutex> lock(guard);
    return last = &*kept->emplace(SKSSQQ, SKSSQZ).first;
}

namespace {

IPtr<IJMSXItems> NewReliefs() {
    IPtr<IJMSXManager> reliefs = JMSXManager();
    return reliefs ? reliefs->NewJMSXItems() : nullptr;
}
IPtr<ISYJKBXItems> NewHealth() {
    IPtr<ISYJKBXManager> health = SYJKBXManager();
    return health ? health->NewSYJKBXItems() : nullptr;
}
IPtr<ISYYLBXItems> NewPension() {
    IPtr<ISYYLBXManager> pension = SYYLBXManager();
    return pension ? pension->NewSYYLBXItems() : nullptr;
}
IPtr<IHDXXTZZItem> NewAssessed() {
    IPtr<IHDXXManager> assessment = HDXXManager();
    return assessment ? assessment->NewHDXXTZZItem() : nullptr;
}
IPtr<ISSXDItem> NewTreaty() {
    IPtr<IJMSXManager> reliefs = JMSXManager();
    return reliefs ? reliefs->NewSSXDItem() : nullptr;
}
IPtr<IYJXXItem> NewPrepaid() {
    IPtr<TYJXXItem> prepaid = New<TYJXXItem>();
    prepaid->SetUPDATESTATUS(2);
    return prepaid;
}

// The part, made by make when the owed bit is set.
template <class T, class Make>
IPtr<T> Take(IPtr<T>& part, uint8_t& owed, uint8_t bit, Make make) {
    if (owed & bit) {
        owed &= uint8_t(~bit);
        part = make();
    }
    return part;
}

// A record part copied: an owed source reads as a new record (make's); an
// owed own record stays owed for a source that is one.
template <class T, class Make>
void CopyRecord(IPtr<T>& to, uint8_t& owed, uint8_t bit, const IPtr<T>& from, bool fromOwed, Make make) {
    if (fromOwed) {
        if (!(owed & bit) && to)
            if (IPtr<T> fresh = make()) to->AssignFrom(fresh.get());
    } else if (from) {
        if (IPtr<T> own = Take(to, owed, bit, make)) own->AssignFrom(from.get());
    }
}

// A list part copied: the source's rows (none when it is owed or nil)
// replace the own list's; an owed own list is made only for rows.
template <class T, class Make>
void CopyList(IPtr<T>& to, uint8_t& owed, uint8_t bit, const IPtr<T>& from, bool fromOwed, Make make) {
    T* rows = fromOwed ? nullptr : from.get();
    if ((owed & bit) && !(rows && rows->GetCount() > 0)) return;
    if (IPtr<T> list = Take(to, owed, bit, make)) list->Assign(rows);
}

}  // namespace

size_t TInvestorParts::HotBytes() { return offsetof(TInvestorParts, Health); }

TInvestorParts TInvestorParts::Made() {
    TInvestorParts parts;
    parts.Owed = kReliefsOwed | kHealthOwed | kPensionOwed | kAssessedOwed | kPrepaidOwed | kTreatyOwed;
    if (ARU_ScheduleManager()) parts.Owed |= kDonationsOwed;
    return parts;
}

IPtr<IJMSXItems> TInvestorParts::GetReliefs() { return Take(Reliefs, Owed, kReliefsOwed, NewReliefs); }
IPtr<ISYJKBXItems> TInvestorParts::GetHealth() { return Take(Health, Owed, kHealthOwed, NewHealth); }
IPtr<ISYYLBXItems> TInvestorParts::GetPension() { return Take(Pension, Owed, kPensionOwed, NewPension); }
IPtr<IHDXXTZZItem> TInvestorParts::GetAssessed() { return Take(Assessed, Owed, kAssessedOwed, NewAssessed); }
IPtr<IYJXXItem> TInvestorParts::GetPrepaid() { return Take(Prepaid, Owed, kPrepaidOwed, NewPrepaid); }
IPtr<ISSXDItem> TInvestorParts::GetTreaty() { return Take(Treaty, Owed, kTreatyOwed, NewTreaty); }

IPtr<IARU_ZYKCDJZZCSummaryItem> TInvestorParts::OwedDonations() const {
    IPtr<IARU_ScheduleManager> schedules = ARU_ScheduleManager();
    IPtr<IARU_ZYKCDJZZCSummaryItem> summary = schedules ? schedules->NewZYKCDJZZCSummaryItem() : nullptr;
    if (!summary) return nullptr;
    if (Donor) summary->SetNsrItem(Donor.get());
    if (DonationPeriod) {
        summary->SetSKSSQQ(DonationPeriod->first);
        summary->SetSKSSQZ(DonationPeriod->second);
    }
    summary->SetDeductionBase(DonationBase);
    return summary;
}

IPtr<IARU_ZYKCDJZZCSummaryItem> TInvestorParts::GetDonations() {
    if (Owed & kDonationsOwed) SetDonations(OwedDonations().get());
    return Donations;
}

void TInvestorParts::SetDonations(IARU_ZYKCDJZZCSummaryItem* item) {
    Give(Donations, item, kDonationsOwed);
    Donor = nullptr;
    DonationPeriod = nullptr;
    DonationBase = Currency();
}

bool TInvestorParts::OweDonationsAs(IARU_ZYKCDJZZCSummaryItem& summary) {
    IPtr<IARU_ZYKCDJZZCItems> donations = summary.GetItems();
    if ((donations && donations->GetCount() > 0) || !summary.GetSSQ().empty()) return false;
    IPtr<INsrItem> donor = summary.GetNsrItem();
    const TKeptPeriod* period = KeptPeriod(summary.GetSKSSQQ(), summary.GetSKSSQZ());
    const Currency base = summary.GetDeductionBase();
    SetDonations(nullptr);
    Owed |= kDonationsOwed;
    Donor = std::move(donor);
    DonationPeriod = period;
    DonationBase = base;
    return true;
}

// As the summary's Assign: an owed own summary takes an owed source's
// values, or stays owed as an empty source; a made one assigns.
void TInvestorParts::CopyDonations(const TInvestorParts& source) {
    if (source.Owed & kDonationsOwed) {
        if (Owed & kDonationsOwed) {
            Donor = source.Donor;
            DonationPeriod = source.DonationPeriod;
            DonationBase = source.DonationBase;
        } else if (Donations) {
            if (IPtr<IARU_ZYKCDJZZCSummaryItem> from = source.OwedDonations()) Donations->Assign(from.get());
        }
    } else if (source.Donations && !TakenOwed(*source.Donations)) {
        if (IPtr<IARU_ZYKCDJZZCSummaryItem> own = GetDonations()) own->Assign(source.Donations.get());
    }
}

void TInvestorParts::CopyFrom(const TInvestorParts& source) {
    CopyList(Reliefs, Owed, kReliefsOwed, source.Reliefs, source.Owed & kReliefsOwed, NewReliefs);
    CopyList(Health, Owed, kHealthOwed, source.Health, source.Owed & kHealthOwed, NewHealth);
    CopyList(Pension, Owed, kPensionOwed, source.Pension, source.Owed & kPensionOwed, NewPension);
    CopyRecord(Prepaid, Owed, kPrepaidOwed, source.Prepaid, source.Owed & kPrepaidOwed, NewPrepaid);
    CopyRecord(Assessed, Owed, kAssessedOwed, source.Assessed, source.Owed & kAssessedOwed, NewAssessed);
    CopyRecord(Treaty, Owed, kTreatyOwed, source.Treaty, source.Owed & kTreatyOwed, NewTreaty);
    CopyDonations(source);
    if (!source.Declared) {
        Declared = nullptr;
        return;
    }
    if (!Declared)
        if (IPtr<ISCJYDecFeedManager> declarations = SCJYDecFeedManager()) Declared = declarations->NewDeclareInfo();
    if (Declared) Declared->Assign(source.Declared.get());
}

}  // namespace kv::scjy
