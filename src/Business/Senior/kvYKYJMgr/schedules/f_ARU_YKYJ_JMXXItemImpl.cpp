#include "f_ARU_YKYJ_JMXXItemImpl.h"

namespace kv {

KV_PUBLISH(TARU_YKYJ_JMItem) {
    using C = TARU_YKYJ_JMItem;
    p.Prop("KJYWRID", &C::FKJYWRID);
    p.Prop("NSRID", &C::FNSRID);
    p.Prop("SDYF", &C::FSDYF);
    p.Prop("SDXM", &C::FSDXM);
    p.Prop("JMSX", &C::FJMSX);
    p.Prop("JMXZ", &C::FJMXZ);
    p.Prop("JMJE", &C::FJMJE);
    p.Prop("SJLY", &C::FSJLY);
    p.Prop("JMFS", &C::FJMFS);
    p.Prop("Tag", &C::FTag);
}

bool TARU_YKYJ_JMItem::TryAssignFrom(IBusinessObject* source, TPropError* error) {
    if (!inherited::TryAssignFrom(source, error)) return false;
    if (IPtr<IARU_YKYJ_JMItem> line = Supports<IARU_YKYJ_JMItem>(source)) FNsrItem = line->GetNsrItem();
    return true;
}

void TARU_YKYJ_JMItems::AssignFrom(IARU_YKYJ_JMItems* source) {
    Clear();
    for (int i = 0; source && i < source->GetCount(); ++i) {
        IPtr<IARU_YKYJ_JMItem> line = source->GetJMItem(i);
        if (!line) continue;
        IPtr<TARU_YKYJ_JMItem> copy = New<TARU_YKYJ_JMItem>();
        copy->AssignFrom(line.get());
        Add(static_cast<IARU_YKYJ_JMItem*>(copy.get()));
    }
}

KV_PUBLISH(TARU_YKYJ_JMSummary) {
    using C = TARU_YKYJ_JMSummary;
    p.Prop("KJYWRID", &C::FKJYWRID);
    p.Prop("NSRID", &C::FNSRID);
    p.Prop("SDYF", &C::FSDYF);
    p.Prop("SDXM", &C::FSDXM);
    p.Prop("JMJE", &C::FJMJE);
    p.Prop("JMFS", &C::FJMFS);
}

TARU_YKYJ_JMSummary::TARU_YKYJ_JMSummary() : FItems(New<TARU_YKYJ_JMItems>()) {}

TARU_YKYJ_JMSummary::~TARU_YKYJ_JMSummary() {
    if (FItems) FItems->Clear();
}

Currency TARU_YKYJ_JMSummary::GetDetailTotal() {
    Currency total;
    for (int i = 0; i < FItems->GetCount(); ++i)
        if (IPtr<IARU_YKYJ_JMItem> line = FItems->GetJMItem(i)) total += line->GetJMJE();
    return total;
}

int TARU_YKYJ_JMSummary::GetFillState() {
    if (FItems->GetCount() == 0) return kFillNone;
    return FJMJE == GetDetailTotal() ? kFillComplete : kFillPartial;
}

void TARU_YKYJ_JMSummary::SetJMItems(IARU_YKYJ_JMItems* items) {
    FItems = items ? IPtr<IARU_YKYJ_JMItems>(items) : IPtr<IARU_YKYJ_JMItems>(New<TARU_YKYJ_JMItems>());
}

bool TARU_YKYJ_JMSummary::TryAssignFrom(IBusinessObject* source, TPropError* error) {
    if (!inherited::TryAssignFrom(source, error)) return false;
    if (IPtr<IARU_YKYJ_JMSummary> summary = Supports<IARU_YKYJ_JMSummary>(source)) {
        FNsrItem = summary->GetNsrItem();
        IPtr<IARU_YKYJ_JMItems> from = summary->GetJMItems();
        if (static_cast<IARU_YKYJ_JMSummary*>(this) == summary.get()) return true;
        // Copies in a list of its own, also when the two shared one.
        if (from.get() == FItems.get()) SetJMItems(nullptr);
        FItems->AssignFrom(from.get());
    }
    return true;
}

int TARU_YKYJ_JMSummarys::GetFillState() {
    return ListFillState(GetCount(), [&](int i) {
        IPtr<IARU_YKYJ_JMSummary> s = GetSummary(i);
        return s ? s->GetFillState() : kFillNone;
    });
}

int TARU_YKYJ_JMSummarys::GetFilledCount() {
    int filled = 0;
    for (int i = 0; i < GetCount(); ++i)
        if (IPtr<IARU_YKYJ_JMSummary> s = GetSummary(i); s && s->GetJMItems()->GetCount() > 0) ++filled;
    return filled;
}

Currency TARU_YKYJ_JMSummarys::GetDetailTotal() {
    Currency total;
    for (int i = 0; i < GetCount(); ++i)
        if (IPtr<IARU_YKYJ_JMSummary> s = GetSummary(i)) total += s->GetDetailTotal();
    return total;
}

IPtr<IARU_YKYJ_JMSummary> TARU_YKYJ_JMSummarys::FindSummary(const std::string& nsrid, const std::string& sdxm,
                                                           int32_t jmfs) {
    for (int i = 0; i < GetCount(); ++i) {
        IPtr<IARU_YKYJ_JMSummary> s = GetSummary(i);
        if (s && s->GetNSRID() == nsrid && s->GetSDXM() == sdxm && s->GetJMFS() == jmfs) return s;
    }
    return nullptr;
}

KV_PUBLISH(TARU_YKYJ_JMQueryCondition) {
    using C = TARU_YKYJ_JMQueryCondition;
    p.Prop("KJYWRID", &C::FKJYWRID);
    p.Prop("SDYF", &C::FSDYF);
    p.Prop("JMDM", &C::FJMDM);
    p.Prop("JMFS", &C::FJMFS);
    p.Prop("TXZT", &C::FTXZT);
}

void TARU_YKYJ_JMQueryCondition::Reset() {
    inherited::Reset();
    FKJYWRID = 0;
    FSDYF.clear();
    FJMDM.clear();
    FJMFS = 0;
    FTXZT = 0;
}

void ForEachJMLine(IARU_YKYJ_JMSummarys* list,
                   const std::function<void(IARU_YKYJ_JMSummary&, IARU_YKYJ_JMItem&, INsrItem*)>& visit) {
    for (int i = 0; list && i < list->GetCount(); ++i) {
        IPtr<IARU_YKYJ_JMSummary> summary = list->GetSummary(i);
        IPtr<IARU_YKYJ_JMItems> lines = summary ? summary->GetJMItems() : nullptr;
        for (int k = 0; lines && k < lines->GetCount(); ++k) {
            IPtr<IARU_YKYJ_JMItem> line = lines->GetJMItem(k);
            if (!line) continue;
            IPtr<INsrItem> person = line->GetNsrItem();
            visit(*summary, *line, person ? person.get() : summary->GetNsrItem().get());
        }
    }
}

}  // namespace kv
