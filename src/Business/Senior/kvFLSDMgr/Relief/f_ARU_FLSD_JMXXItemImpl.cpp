#include "f_ARU_FLSD_JMXXItemImpl.h"

#include "f_ReliefScheduleRules.h"

namespace kv {

KV_PUBLISH(TARU_FLSD_JMItem) {
    using C = TARU_FLSD_JMItem;
    p.Prop("KJYWRID", &C::FKJYWRID);
    p.Prop("Nsr", &C::FNsr);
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

bool TARU_FLSD_JMItem::TryAssignFrom(IBusinessObject* source, TPropError* error) {
    if (!inherited::TryAssignFrom(source, error)) return false;
    if (IPtr<IARU_FLSD_JMItem> line = Supports<IARU_FLSD_JMItem>(source)) FNsr = line->GetNsr();
    return true;
}

KV_PUBLISH(TARU_FLSD_JMSummary) {
    using C = TARU_FLSD_JMSummary;
    p.Prop("KJYWRID", &C::FKJYWRID);
    p.Prop("Nsr", &C::FNsr);
    p.Prop("NSRID", &C::FNSRID);
    p.Prop("SDYF", &C::FSDYF);
    p.Prop("SDXM", &C::FSDXM);
    p.Prop("JMItems", &C::FItems);
    p.Prop("JMJE", &C::FJMJE);
    p.Prop("TotalJMSEByJMItems", &C::LinesTotal);
    p.Prop("JMFS", &C::FJMFS);
    p.Prop("TXZT", &C::FillState);
}

TARU_FLSD_JMSummary::TARU_FLSD_JMSummary() : FItems(New<TARU_FLSD_JMItems>()) {}

TARU_FLSD_JMSummary::~TARU_FLSD_JMSummary() {
    if (FItems) FItems->Clear();
}

Currency TARU_FLSD_JMSummary::LinesTotal() const { return relief::LinesTotal<IARU_FLSD_JMItem>(*FItems); }

int32_t TARU_FLSD_JMSummary::FillState() const { return relief::SummaryState<IARU_FLSD_JMItem>(*FItems, FJMJE); }

Currency TARU_FLSD_JMSummary::GetTotalJMSEByJMItems() { return LinesTotal(); }

int32_t TARU_FLSD_JMSummary::GetTXZT() { return FillState(); }

void TARU_FLSD_JMSummary::SetJMItems(IARU_FLSD_JMItems* items) {
    FItems = items ? IPtr<IARU_FLSD_JMItems>(items) : IPtr<IARU_FLSD_JMItems>(New<TARU_FLSD_JMItems>());
}

bool TARU_FLSD_JMSummary::TryAssignFrom(IBusinessObject* source, TPropError* error) {
    if (!inherited::TryAssignFrom(source, error)) return false;
    IPtr<IARU_FLSD_JMSummary> summary = Supports<IARU_FLSD_JMSummary>(source);
    if (!summary || summary.get() == static_cast<IARU_FLSD_JMSummary*>(this)) return true;
    FNsr = summary->GetNsr();
    IPtr<IARU_FLSD_JMItems> from = summary->GetJMItems();
    // Copies in a list of its own, also when the two shared one.
    if (from.get() == FItems.get()) SetJMItems(nullptr);
    relief::CopyEntries<IARU_FLSD_JMItem>(*FItems, from.get(), [] { return IPtr<IARU_FLSD_JMItem>(New<TARU_FLSD_JMItem>()); });
    return true;
}

int32_t TARU_FLSD_JMSummarys::GetTXZT() { return relief::ListState<IARU_FLSD_JMItem, IARU_FLSD_JMSummary>(*this); }

int TARU_FLSD_JMSummarys::GetFilledCount() { return relief::FilledCount<IARU_FLSD_JMSummary>(*this); }

Currency TARU_FLSD_JMSummarys::GetTotalJMSE() {
    return relief::ListLinesTotal<IARU_FLSD_JMItem, IARU_FLSD_JMSummary>(*this);
}

IPtr<IARU_FLSD_JMSummary> TARU_FLSD_JMSummarys::FindSummary(const std::string& nsrid, const std::string& sdxm,
                                                           int32_t jmfs) {
    return relief::FindSummary<IARU_FLSD_JMSummary>(*this, nsrid, sdxm, jmfs);
}

void TARU_FLSD_JMSummarys::Assign(IARU_FLSD_JMSummarys* source) {
    relief::CopyEntries<IARU_FLSD_JMSummary>(*this, source,
                                             [] { return IPtr<IARU_FLSD_JMSummary>(New<TARU_FLSD_JMSummary>()); });
}

KV_PUBLISH(TARU_FLSD_JMQueryCondition) {
    using C = TARU_FLSD_JMQueryCondition;
    p.Prop("KJYWRID", &C::FKJYWRID);
    p.Prop("SDYF", &C::FSDYF);
    p.Prop("JMDM", &C::FJMDM);
    p.Prop("JMFS", &C::FJMFS);
    p.Prop("TXZT", &C::FTXZT);
}

void TARU_FLSD_JMQueryCondition::Reset() {
    inherited::Reset();
    FKJYWRID = 0;
    FSDYF.clear();
    FJMDM.clear();
    FJMFS = 0;
    FTXZT = 0;
}

}  // namespace kv
