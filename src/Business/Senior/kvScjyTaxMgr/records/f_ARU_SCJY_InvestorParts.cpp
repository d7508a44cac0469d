#include "f_ARU_SCJY_InvestorParts.h"

#include "f_ARU_SCJY_TaxCommonImpl.h"

namespace kv::scjy {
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

TInvestorParts TInvestorParts::Made() {
    TInvestorParts parts;
    parts.Owed = kReliefsOwed | kHealthOwed | kPensionOwed | kAssessedOwed | kPrepaidOwed | kTreatyOwed;
    if (IPtr<IARU_ScheduleManager> schedules = ARU_ScheduleManager())
        parts.Donations = schedules->NewZYKCDJZZCSummaryItem();
    return parts;
}

IPtr<IJMSXItems> TInvestorParts::GetReliefs() { return Take(Reliefs, Owed, kReliefsOwed, NewReliefs); }
IPtr<ISYJKBXItems> TInvestorParts::GetHealth() { return Take(Health, Owed, kHealthOwed, NewHealth); }
IPtr<ISYYLBXItems> TInvestorParts::GetPension() { return Take(Pension, Owed, kPensionOwed, NewPension); }
IPtr<IHDXXTZZItem> TInvestorParts::GetAssessed() { return Take(Assessed, Owed, kAssessedOwed, NewAssessed); }
IPtr<IYJXXItem> TInvestorParts::GetPrepaid() { return Take(Prepaid, Owed, kPrepaidOwed, NewPrepaid); }
IPtr<ISSXDItem> TInvestorParts::GetTreaty() { return Take(Treaty, Owed, kTreatyOwed, NewTreaty); }

void TInvestorParts::CopyFrom(const TInvestorParts& source) {
    CopyList(Reliefs, Owed, kReliefsOwed, source.Reliefs, source.Owed & kReliefsOwed, NewReliefs);
    CopyList(Health, Owed, kHealthOwed, source.Health, source.Owed & kHealthOwed, NewHealth);
    CopyList(Pension, Owed, kPensionOwed, source.Pension, source.Owed & kPensionOwed, NewPension);
    CopyRecord(Prepaid, Owed, kPrepaidOwed, source.Prepaid, source.Owed & kPrepaidOwed, NewPrepaid);
    CopyRecord(Assessed, Owed, kAssessedOwed, source.Assessed, source.Owed & kAssessedOwed, NewAssessed);
    CopyRecord(Treaty, Owed, kTreatyOwed, source.Treaty, source.Owed & kTreatyOwed, NewTreaty);
    if (Donations && source.Donations) Donations->Assign(source.Donations.get());
    if (!source.Declared) {
        Declared = nullptr;
        return;
    }
    if (!Declared)
        if (IPtr<ISCJYDecFeedManager> declarations = SCJYDecFeedManager()) Declared = declarations->NewDeclareInfo();
    if (Declared) Declared->Assign(source.Declared.get());
}

}  // namespace kv::scjy
