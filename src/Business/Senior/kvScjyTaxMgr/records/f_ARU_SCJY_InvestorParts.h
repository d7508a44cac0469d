// What an investor record of either return owns besides its figures (its
// relief, health and pension rows, prepaid-tax, assessment and treaty
// records, donation summary and declaration record), and the steps both
// returns take alike on their investor records.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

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

struct TInvestorParts {
    // The relief, health and pension lists, the assessment, prepaid-tax
    // and treaty records are owed while Owed names them: empty (the
    // prepaid-tax record as made with an investor) for nearly every
    // investor, they are made when first asked for (GetReliefs …), and the
    // return's own loops read an owed part (nil here) as the part it
    // stands for (an owed treaty relieves nothing and stores no row).
    IPtr<IJMSXItems> Reliefs;
    IPtr<ISYJKBXItems> Health;
    IPtr<ISYYLBXItems> Pension;
    IPtr<IYJXXItem> Prepaid;
    IPtr<IHDXXTZZItem> Assessed;
    IPtr<ISSXDItem> Treaty;
    IPtr<IARU_ZYKCDJZZCSummaryItem> Donations;
    IPtr<ISCJYDeclareInfo> Declared;
    enum : uint8_t { kReliefsOwed = 1, kHealthOwed = 2, kPensionOwed = 4, kAssessedOwed = 8, kPrepaidOwed = 16,
                    kTreatyOwed = 32 };
    uint8_t Owed = 0;

    // The donation summary new from its service (none where it is
    // missing), the others owed; no declaration record.
    static TInvestorParts Made();
    // The parts of another record, as its getters give them.
    template <class Item>
    static TInvestorParts Of(Item& item, IPtr<ISCJYDeclareInfo> declared) {
        return {item.GetJMSXItems(), item.GetSYJKBXItems(),  item.GetSYYLBXItems(),          item.GetYJXXItem(),
                item.GetHDXXTZZItem(), item.GetSSXDItem(), item.GetZYKCDJZZCSummaryItem(), declared};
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
    // A part given is no longer owed (nil stays nil).
    void SetReliefs(IJMSXItems* items) { Give(Reliefs, items, kReliefsOwed); }
    void SetHealth(ISYJKBXItems* items) { Give(Health, items, kHealthOwed); }
    void SetPension(ISYYLBXItems* items) { Give(Pension, items, kPensionOwed); }
    void SetAssessed(IHDXXTZZItem* item) { Give(Assessed, item, kAssessedOwed); }
    void SetPrepaid(IYJXXItem* item) { Give(Prepaid, item, kPrepaidOwed); }
    void SetTreaty(ISSXDItem* item) { Give(Treaty, item, kTreatyOwed); }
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
};

// The parts of an investor record as its getters give them (the
// declaration record left out): the record's own when it is of the
// return's class Own, read in place without counting references, else
// held's, filled from the getters.
template <class Own, class Item>
const TInvestorParts& PartsOf(Item& item, TInvestorParts& held) {
    if (Own* own = ExactObject<Own>(&item)) return own->Parts();
    held = TInvestorParts::Of(item, nullptr);
    return held;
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
