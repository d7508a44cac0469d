// The records of the relief schedule: the line, the summary of one person,
// income item and relief method with the lines it owns, their lists and the
// summaries' query condition. Sums, fill states, the search and the copies
// follow the relief schedule rules every return shares.
#pragma once

#include "f_ARU_FLSD_JMXXIntf.h"
#include "f_BusinessIntf.h"
#include "f_ReliefRecords.h"

namespace kv {

class TARU_FLSD_JMItem : public relief::TLineRecord<IARU_FLSD_JMItem, &IARU_FLSD_JMItem::GetNsr> {
    KV_BUSINESS_CLASS(TARU_FLSD_JMItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_FLSD_JMItem)
    IPtr<INsrItem> GetNsr() override { return FNsr; }
    void SetNsr(INsrItem* person) override { FNsr = person; }
    void Assign(IARU_FLSD_JMItem* source) override { AssignFrom(source); }
};

class TARU_FLSD_JMItems : public relief::TLineList<IARU_FLSD_JMItems, IARU_FLSD_JMItem> {
public:
    KV_INTERFACES(TItems, IARU_FLSD_JMItems)
};

class TARU_FLSD_JMSummary
    : public relief::TSummaryRecord<IARU_FLSD_JMSummary, &IARU_FLSD_JMSummary::GetNsr, IARU_FLSD_JMItems,
                                    IARU_FLSD_JMItem, TARU_FLSD_JMItems, TARU_FLSD_JMItem> {
    KV_BUSINESS_CLASS(TARU_FLSD_JMSummary, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_FLSD_JMSummary)
    IPtr<INsrItem> GetNsr() override { return IPtr<INsrItem>(Person()); }
    void SetNsr(INsrItem* person) override { SetPerson(person); }
    Currency GetTotalJMSEByJMItems() override { return LinesTotal(); }
    int32_t GetTXZT() override { return FillState(); }
    void Assign(IARU_FLSD_JMSummary* source) override { AssignFrom(source); }
};

class TARU_FLSD_JMSummarys
    : public relief::TSummaryList<IARU_FLSD_JMSummarys, IARU_FLSD_JMItem, IARU_FLSD_JMSummary, TARU_FLSD_JMSummary> {
public:
    KV_INTERFACES(TItems, IARU_FLSD_JMSummarys)
    int32_t GetTXZT() override { return State(); }
    Currency GetTotalJMSE() override { return AllLinesTotal(); }
    void Assign(IARU_FLSD_JMSummarys* source) override { CopyFrom(source); }
};

class TARU_FLSD_JMQueryCondition : public relief::TConditionRecord<IARU_FLSD_JMQueryCondition> {
    KV_BUSINESS_CLASS(TARU_FLSD_JMQueryCondition, TQueryCondition)
public:
    TARU_FLSD_JMQueryCondition() { Reset(); }
    KV_INTERFACES(TQueryCondition, IARU_FLSD_JMQueryCondition)
    void Reset() override {
        inherited::Reset();
        ClearFields();
    }
};

}  // namespace kv
