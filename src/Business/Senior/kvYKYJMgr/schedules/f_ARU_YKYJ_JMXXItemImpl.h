// The records of the tax-reduction schedule: the line, the per-person
// summary with the lines it owns, their lists and the summaries' query
// condition.
#pragma once

#include <functional>

#include "f_ARU_YKYJ_JMXXIntf.h"
#include "f_BusinessIntf.h"
#include "f_ReliefRecords.h"

namespace kv {

class TARU_YKYJ_JMItem : public relief::TLineRecord<IARU_YKYJ_JMItem, &IARU_YKYJ_JMItem::GetNsrItem> {
    KV_BUSINESS_CLASS(TARU_YKYJ_JMItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_YKYJ_JMItem)
    IPtr<INsrItem> GetNsrItem() override { return FNsr; }
    void SetNsrItem(INsrItem* person) override { FNsr = person; }
};

class TARU_YKYJ_JMItems : public relief::TLineList<IARU_YKYJ_JMItems, IARU_YKYJ_JMItem> {
public:
    KV_INTERFACES(TItems, IARU_YKYJ_JMItems)
    // Clears the list first: a list given itself is left empty.
    void AssignFrom(IARU_YKYJ_JMItems* source) override;
};

class TARU_YKYJ_JMSummary
    : public relief::TSummaryRecord<IARU_YKYJ_JMSummary, &IARU_YKYJ_JMSummary::GetNsrItem, IARU_YKYJ_JMItems,
                                    IARU_YKYJ_JMItem, TARU_YKYJ_JMItems, TARU_YKYJ_JMItem> {
    KV_BUSINESS_CLASS(TARU_YKYJ_JMSummary, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_YKYJ_JMSummary)
    IPtr<INsrItem> GetNsrItem() override { return IPtr<INsrItem>(Person()); }
    void SetNsrItem(INsrItem* person) override { SetPerson(person); }
    Currency GetDetailTotal() override { return LinesTotal(); }
    int GetFillState() override { return FillState(); }
};

class TARU_YKYJ_JMSummarys
    : public relief::TSummaryList<IARU_YKYJ_JMSummarys, IARU_YKYJ_JMItem, IARU_YKYJ_JMSummary, TARU_YKYJ_JMSummary> {
public:
    KV_INTERFACES(TItems, IARU_YKYJ_JMSummarys)
    int GetFillState() override { return State(); }
    Currency GetDetailTotal() override { return AllLinesTotal(); }
};

class TARU_YKYJ_JMQueryCondition : public relief::TConditionRecord<IARU_YKYJ_JMQueryCondition> {
    KV_BUSINESS_CLASS(TARU_YKYJ_JMQueryCondition, TQueryCondition)
public:
    TARU_YKYJ_JMQueryCondition() { Reset(); }
    KV_INTERFACES(TQueryCondition, IARU_YKYJ_JMQueryCondition)
    void Reset() override {
        inherited::Reset();
        ClearFields();
    }
};

// The state of a list of n summaries from the states of its members (nil
// members count as without lines): kFillEmptyList for none, kFillNone or
// kFillComplete when every member is so, kFillPartial otherwise.
template <class StateOf>
int ListFillState(int n, StateOf&& stateOf) {
    if (n == 0) return kFillEmptyList;
    int none = 0, complete = 0;
    for (int i = 0; i < n; ++i) {
        const int state = stateOf(i);
        none += state == kFillNone;
        complete += state == kFillComplete;
    }
    if (none == n) return kFillNone;
    return complete == n ? kFillComplete : kFillPartial;
}

// Every line of the summaries (nil for none) with its person: the line's
// staff record, else the summary's.
void ForEachJMLine(IARU_YKYJ_JMSummarys* list,
                   const std::function<void(IARU_YKYJ_JMSummary&, IARU_YKYJ_JMItem&, INsrItem*)>& visit);

}  // namespace kv
