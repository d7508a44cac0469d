#include "f_ARU_FLSD_JZXXImpl.h"

#include "f_ARU_FLSD_Public.h"
#include "f_ReliefScheduleRules.h"
#include "f_SysUtils.h"

namespace kv {

KV_PUBLISH(TARU_FLSD_JZXXItem) {
    using C = TARU_FLSD_JZXXItem;
    p.Prop("KJYWRID", &C::FKJYWRID);
    p.Prop("Nsr", &C::FNsr);
    p.Func<std::string>(
        "NSRID", [](const C& c) { return c.FNSRID; }, [](C& c, const std::string& v) { c.SetNSRID(v); });
    p.Prop("SDYF", &C::FSDYF);
    p.Prop("JZLX", &C::FJZLX);
    p.Prop("XMMC", &C::FXMMC);
    p.Prop("SJZDWMC", &C::FSJZDWMC);
    p.Prop("SJZDWKJYWRBM", &C::FSJZDWKJYWRBM);
    p.Prop("SJLY", &C::FSJLY);
    p.Prop("JZPZH", &C::FJZPZH);
    p.Prop("JZJE", &C::FJZJE);
}

void TARU_FLSD_JZXXItem::SetNSRID(const std::string& v) {
    if (v == FNSRID) return;
    FNSRID = v;
    FNsr = FLSDPublic().GetNsrItem(v);
}

bool TARU_FLSD_JZXXItem::TryAssignFrom(IBusinessObject* source, TPropError* error) {
    if (!inherited::TryAssignFrom(source, error)) return false;
    if (IPtr<IARU_FLSD_JZXXItem> row = Supports<IARU_FLSD_JZXXItem>(source)) FNsr = row->GetNsr();
    return true;
}

void TARU_FLSD_JZXXItems::Assign(IARU_FLSD_JZXXItems* source) {
    relief::CopyEntries<IARU_FLSD_JZXXItem>(*this, source,
                                            [] { return IPtr<IARU_FLSD_JZXXItem>(New<TARU_FLSD_JZXXItem>()); });
}

KV_PUBLISH(TARU_FLSD_JZXXSummery) {
    using C = TARU_FLSD_JZXXSummery;
    p.Prop("KJYWRID", &C::FKJYWRID);
    p.Prop("Nsr", &C::FNsr);
    p.Prop("SDYF", &C::FSDYF);
    p.Prop("ZYKCJZEHZ", &C::FZYKCJZEHZ);
    p.Prop("SJJZJEHZ", &C::FSJJZJEHZ);
    p.Prop("TotalJZJEByJZXXItems", &C::RowsTotal);
    p.ReadOnly("JZXXItems", &C::FItems);
    p.Prop("TXZT", &C::FillState);
    p.Prop("JZLXHZ", &C::FJZLXHZ);
}

TARU_FLSD_JZXXSummery::TARU_FLSD_JZXXSummery() : FItems(New<TARU_FLSD_JZXXItems>()) {}

TARU_FLSD_JZXXSummery::~TARU_FLSD_JZXXSummery() {
    if (FItems) FItems->Clear();
}

std::string TARU_FLSD_JZXXSummery::GetNSRID() {
    if (!FNSRID.empty() || !FNsr) return FNSRID;
    return FNsr->GetNSRID();
}

void TARU_FLSD_JZXXSummery::SetNsr(INsrItem* person) {
    FNsr = person;
    if (person) FNSRID = person->GetNSRID();
}

Currency TARU_FLSD_JZXXSummery::RowsTotal() const {
    Currency total;
    for (int i = 0; i < FItems->GetCount(); ++i)
        if (IPtr<IARU_FLSD_JZXXItem> row = FItems->GetJZXXItem(i)) total += row->GetJZJE();
    return total;
}

int32_t TARU_FLSD_JZXXSummery::FillState() const {
    if (FItems->GetCount() == 0) return relief::kNotFilled;
    return RowsTotal() == FZYKCJZEHZ ? relief::kFilled : relief::kPartial;
}

void TARU_FLSD_JZXXSummery::SetJZXXItems(IARU_FLSD_JZXXItems* items) {
    FItems = items ? IPtr<IARU_FLSD_JZXXItems>(items) : IPtr<IARU_FLSD_JZXXItems>(New<TARU_FLSD_JZXXItems>());
}

bool TARU_FLSD_JZXXSummery::TryAssignFrom(IBusinessObject* source, TPropError* error) {
    if (!inherited::TryAssignFrom(source, error)) return false;
    IPtr<IARU_FLSD_JZXXSummery> summary = Supports<IARU_FLSD_JZXXSummery>(source);
    if (!summary || summary.get() == static_cast<IARU_FLSD_JZXXSummery*>(this)) return true;
    FNsr = summary->GetNsr();
    FNSRID = summary->GetNSRID();
    IPtr<IARU_FLSD_JZXXItems> from = summary->GetJZXXItems();
    // Copies in a list of its own, also when the two shared one.
    if (from.get() == FItems.get()) SetJZXXItems(nullptr);
    FItems->Assign(from.get());
    return true;
}

int32_t TARU_FLSD_JZXXSummerys::GetTXZT() {
    bool unfinished = false, filled = false;
    for (int i = 0; i < GetCount(); ++i) {
        IPtr<IARU_FLSD_JZXXSummery> s = GetJZXXSummery(i);
        const int32_t state = s ? s->GetTXZT() : relief::kNotFilled;
        unfinished = unfinished || state == relief::kNotFilled || state == relief::kPartial;
        filled = filled || state == relief::kFilled || state == relief::kPartial;
    }
    if (unfinished && filled) return relief::kPartial;
    return filled ? relief::kFilled : relief::kNotFilled;
}

int TARU_FLSD_JZXXSummerys::GetFilledCount() {
    int filled = 0;
    for (int i = 0; i < GetCount(); ++i)
        if (IPtr<IARU_FLSD_JZXXSummery> s = GetJZXXSummery(i); s && s->GetTXZT() == relief::kFilled) ++filled;
    return filled;
}

void TARU_FLSD_JZXXSummerys::Assign(IARU_FLSD_JZXXSummerys* source) {
    relief::CopyEntries<IARU_FLSD_JZXXSummery>(
        *this, source, [] { return IPtr<IARU_FLSD_JZXXSummery>(New<TARU_FLSD_JZXXSummery>()); });
}

// A summary without a staff record is found by its own NSRID.
IPtr<IARU_FLSD_JZXXSummery> TARU_FLSD_JZXXSummerys::FindByNSRID(const std::string& nsrid) {
    for (int i = 0; i < GetCount(); ++i)
        if (IPtr<IARU_FLSD_JZXXSummery> s = GetJZXXSummery(i); s && SameText(s->GetNSRID(), nsrid)) return s;
    return nullptr;
}

KV_PUBLISH(TARU_FLSD_JZXXQueryCondition) {
    using C = TARU_FLSD_JZXXQueryCondition;
    p.Prop("KJYWRID", &C::FKJYWRID);
    p.Prop("SDYF", &C::FSDYF);
    p.Prop("TXZT", &C::FTXZT);
}

}  // namespace kv
