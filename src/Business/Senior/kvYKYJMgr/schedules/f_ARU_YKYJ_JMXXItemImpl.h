// The records of the tax-reduction schedule: the line, the per-person
// summary with the lines it owns, their lists and the summaries' query
// condition.
#pragma once

#include <functional>

#include "f_ARU_YKYJ_JMXXIntf.h"
#include "f_BusinessIntf.h"

namespace kv {

class TARU_YKYJ_JMItem : public TBusinessObject, public virtual IARU_YKYJ_JMItem {
    KV_BUSINESS_CLASS(TARU_YKYJ_JMItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_YKYJ_JMItem)
    int32_t GetKJYWRID() override { return FKJYWRID; }
    IPtr<INsrItem> GetNsrItem() override { return FNsrItem; }
    std::string GetNSRID() override { return FNSRID; }
    std::string GetSDYF() override { return FSDYF; }
    std::string GetSDXM() override { return FSDXM; }
    std::string GetJMSX() override { return FJMSX; }
    std::string GetJMXZ() override { return FJMXZ; }
    Currency GetJMJE() override { return FJMJE; }
    int32_t GetSJLY() override { return FSJLY; }
    int32_t GetJMFS() override { return FJMFS; }
    void SetSJLY(int32_t v) override { FSJLY = v; }
    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }
    void SetNsrItem(INsrItem* person) override { FNsrItem = person; }
    void SetNSRID(const std::string& v) override { FNSRID = v; }
    void SetSDYF(const std::string& v) override { FSDYF = v; }
    void SetSDXM(const std::string& v) override { FSDXM = v; }
    void SetJMSX(const std::string& v) override { FJMSX = v; }
    void SetJMXZ(const std::string& v) override { FJMXZ = v; }
    void SetJMJE(Currency v) override { FJMJE = v; }
    void SetJMFS(int32_t v) override { FJMFS = v; }
    std::string GetTag() override { return FTag; }
    void SetTag(const std::string& v) override { FTag = v; }
    // The published properties, then the source's staff record.
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override;

private:
    int32_t FKJYWRID = 0;
    std::string FNSRID, FSDYF, FSDXM, FJMSX, FJMXZ;
    Currency FJMJE;
    int32_t FSJLY = 0, FJMFS = 0;
    std::string FTag;
    IPtr<INsrItem> FNsrItem;
};

class TARU_YKYJ_JMItems : public TItems, public virtual IARU_YKYJ_JMItems {
public:
    KV_INTERFACES(TItems, IARU_YKYJ_JMItems)
    IPtr<IARU_YKYJ_JMItem> GetJMItem(int index) override { return Supports<IARU_YKYJ_JMItem>(GetItem(index)); }
    void SetJMItem(int index, IARU_YKYJ_JMItem* item) override { SetItem(index, item); }
    void AssignFrom(IARU_YKYJ_JMItems* source) override;
};

class TARU_YKYJ_JMSummary : public TBusinessObject, public virtual IARU_YKYJ_JMSummary {
    KV_BUSINESS_CLASS(TARU_YKYJ_JMSummary, TBusinessObject)
public:
    TARU_YKYJ_JMSummary();
    ~TARU_YKYJ_JMSummary() override;
    KV_INTERFACES(TBusinessObject, IARU_YKYJ_JMSummary)
    int32_t GetKJYWRID() override { return FKJYWRID; }
    IPtr<INsrItem> GetNsrItem() override { return FNsrItem; }
    std::string GetNSRID() override { return FNSRID; }
    std::string GetSDYF() override { return FSDYF; }
    std::string GetSDXM() override { return FSDXM; }
    IPtr<IARU_YKYJ_JMItems> GetJMItems() override { return FItems; }
    Currency GetDetailTotal() override;
    int32_t GetJMFS() override { return FJMFS; }
    int GetFillState() override;
    Currency GetJMJE() override { return FJMJE; }
    void SetJMFS(int32_t v) override { FJMFS = v; }
    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }
    void SetNsrItem(INsrItem* person) override { FNsrItem = person; }
    void SetNSRID(const std::string& v) override { FNSRID = v; }
    void SetSDYF(const std::string& v) override { FSDYF = v; }
    void SetSDXM(const std::string& v) override { FSDXM = v; }
    void SetJMJE(Currency v) override { FJMJE = v; }
    // nil leaves the summary an empty list of its own.
    void SetJMItems(IARU_YKYJ_JMItems* items) override;
    // The published properties, the staff record, and copies of the lines.
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override;

private:
    int32_t FKJYWRID = 0;
    std::string FNSRID, FSDYF, FSDXM;
    Currency FJMJE;
    int32_t FJMFS = 0;
    IPtr<INsrItem> FNsrItem;
    IPtr<IARU_YKYJ_JMItems> FItems;
};

class TARU_YKYJ_JMSummarys : public TItems, public virtual IARU_YKYJ_JMSummarys {
public:
    KV_INTERFACES(TItems, IARU_YKYJ_JMSummarys)
    IPtr<IARU_YKYJ_JMSummary> GetSummary(int index) override {
        return Supports<IARU_YKYJ_JMSummary>(GetItem(index));
    }
    int GetFillState() override;
    int GetFilledCount() override;
    Currency GetDetailTotal() override;
    void SetSummary(int index, IARU_YKYJ_JMSummary* summary) override { SetItem(index, summary); }
    IPtr<IARU_YKYJ_JMSummary> FindSummary(const std::string& nsrid, const std::string& sdxm, int32_t jmfs) override;
};

class TARU_YKYJ_JMQueryCondition : public TQueryCondition, public virtual IARU_YKYJ_JMQueryCondition {
    KV_BUSINESS_CLASS(TARU_YKYJ_JMQueryCondition, TQueryCondition)
public:
    TARU_YKYJ_JMQueryCondition() { Reset(); }
    KV_INTERFACES(TQueryCondition, IARU_YKYJ_JMQueryCondition)
    std::string GetJMDM() override { return FJMDM; }
    std::string GetSDYF() override { return FSDYF; }
    int32_t GetKJYWRID() override { return FKJYWRID; }
    int32_t GetJMFS() override { return FJMFS; }
    int32_t GetTXZT() override { return FTXZT; }
    void SetSDYF(const std::string& v) override { FSDYF = v; }
    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }
    void SetJMDM(const std::string& v) override { FJMDM = v; }
    void SetJMFS(int32_t v) override { FJMFS = v; }
    void SetTXZT(int32_t v) override { FTXZT = v; }
    void Reset() override;

private:
    int32_t FKJYWRID = 0;
    std::string FSDYF, FJMDM;
    int32_t FJMFS = 0, FTXZT = 0;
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
