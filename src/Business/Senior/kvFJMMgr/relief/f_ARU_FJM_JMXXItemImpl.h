// The records of the relief and tax-treaty schedules: the line, the summary
// with the lines it owns, the treaty record, their lists and the summaries'
// query condition. Sums, fill states, the search and the copies of lines
// and summaries follow the relief schedule rules every return shares.
#pragma once

#include <vector>

#include "f_ARU_FJM_JMXXIntf.h"
#include "f_BusinessIntf.h"
#include "f_ReliefRecords.h"

namespace kv {

class TARU_FJM_JMItem : public relief::TLineRecord<IARU_FJM_JMItem, &IARU_FJM_JMItem::GetNsr> {
    KV_BUSINESS_CLASS(TARU_FJM_JMItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_FJM_JMItem)
    IPtr<INsrItem> GetNsr() override { return FNsr; }
    void SetNsr(INsrItem* person) override { FNsr = person; }
    void Assign(IARU_FJM_JMItem* source) override { AssignFrom(source); }
};

class TARU_FJM_JMItems : public relief::TLineList<IARU_FJM_JMItems, IARU_FJM_JMItem> {
public:
    KV_INTERFACES(TItems, IARU_FJM_JMItems)
    void Assign(IARU_FJM_JMItems* source) override;
};

class TARU_FJM_JMSummary
    : public relief::TSummaryRecord<IARU_FJM_JMSummary, &IARU_FJM_JMSummary::GetNsr, IARU_FJM_JMItems,
                                    IARU_FJM_JMItem, TARU_FJM_JMItems, TARU_FJM_JMItem> {
    KV_BUSINESS_CLASS(TARU_FJM_JMSummary, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_FJM_JMSummary)
    IPtr<INsrItem> GetNsr() override { return IPtr<INsrItem>(Person()); }
    void SetNsr(INsrItem* person) override { SetPerson(person); }
    Currency GetMXJMJE() override { return LinesTotal(); }
    int32_t GetTXZT() override { return FillState(); }
    void Assign(IARU_FJM_JMSummary* source) override { AssignFrom(source); }
};

class TARU_FJM_JMSummarys
    : public relief::TSummaryList<IARU_FJM_JMSummarys, IARU_FJM_JMItem, IARU_FJM_JMSummary, TARU_FJM_JMSummary> {
public:
    KV_INTERFACES(TItems, IARU_FJM_JMSummarys)
    int32_t GetTXZT() override { return State(); }
    Currency GetMXJMJE() override { return AllLinesTotal(); }
    void Assign(IARU_FJM_JMSummarys* source) override { CopyFrom(source); }
};

class TARU_FJM_SSXDItem : public TBusinessObject, public virtual IARU_FJM_SSXDItem {
    KV_BUSINESS_CLASS(TARU_FJM_SSXDItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_FJM_SSXDItem)
    int32_t GetKJYWRID() override { return FKJYWRID; }
    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }
    IPtr<INsrItem> GetNsr() override { return FNsr; }
    void SetNsr(INsrItem* person) override { FNsr = person; }
#define KV_FJM_SSXD_TEXT_IMPL(Name)                               \
    std::string Get##Name() override { return F##Name; }          \
    void Set##Name(const std::string& v) override { F##Name = v; }
    KV_FJM_SSXD_TEXTS(KV_FJM_SSXD_TEXT_IMPL)
#undef KV_FJM_SSXD_TEXT_IMPL
    std::string GetXDGJDM() override { return Country(); }
    std::string GetSSXDMCJTK() override { return TreatyName(); }
    void SetSSXDMCJTK(const std::string& v) override { FSSXDMCJTK = v; }
    Currency GetJMSE() override { return FJMSE; }
    void SetJMSE(Currency v) override { FJMSE = v; }
    Currency GetSRE() override { return FSRE; }
    void SetSRE(Currency v) override { FSRE = v; }
    int32_t GetTXZT() override { return FillState(); }
    void Assign(IARU_FJM_SSXDItem* source) override { AssignFrom(source); }
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override;

private:
    // The published read-only values.
    std::string Country() const;
    std::string TreatyName() const;
    int32_t FillState() const { return !FXDNR.empty() && !FSSXDDM.empty() ? 2 : 1; }

    int32_t FKJYWRID = 0;
    IPtr<INsrItem> FNsr;
#define KV_FJM_SSXD_TEXT_FIELD(Name) std::string F##Name;
    KV_FJM_SSXD_TEXTS(KV_FJM_SSXD_TEXT_FIELD)
#undef KV_FJM_SSXD_TEXT_FIELD
    std::string FSSXDMCJTK;
    Currency FJMSE, FSRE;
};

class TARU_FJM_SSXDItems : public TInterfacedObject, public virtual IARU_FJM_SSXDItems {
public:
    KV_INTERFACES(TInterfacedObject, IARU_FJM_SSXDItems)
    IPtr<IARU_FJM_SSXDItem> GetItem(int index) override { return FItems.at(Checked(index)); }
    void SetItem(int index, IARU_FJM_SSXDItem* item) override { FItems.at(Checked(index)) = item; }
    int Add(IARU_FJM_SSXDItem* item) override;
    void AddItems(IARU_FJM_SSXDItems* items) override;
    void Insert(IARU_FJM_SSXDItem* item, int index) override;
    int IndexOf(IARU_FJM_SSXDItem* item) override;
    void Delete(int index) override { FItems.erase(FItems.begin() + static_cast<long>(Checked(index))); }
    void Remove(IARU_FJM_SSXDItem* item) override;
    void Clear() override { FItems.clear(); }
    int GetCount() override { return static_cast<int>(FItems.size()); }
    void SumTreatyJMSE(const std::string& xdnr, const std::string& gj, const std::string& ssxdmcjtk, int& count,
                       Currency& total) override;
    void SumTreatyJMSEByCodes(const std::string& xdnr, const std::string& ssxddm, const std::string& ssxdtk,
                              const std::string& ssxdjmsxdm, const std::string& ssxdjmxzdm, int& count,
                              Currency& total) override;
    int32_t GetTXZT() override;

private:
    // The index, or the list's index error.
    size_t Checked(int index) const;
    template <class Match>
    void Sum(Match&& match, int& count, Currency& total);

    std::vector<IPtr<IARU_FJM_SSXDItem>> FItems;
};

// Reset leaves the criteria as they are.
class TARU_FJM_JMQueryCondition : public relief::TConditionRecord<IARU_FJM_JMQueryCondition> {
    KV_BUSINESS_CLASS(TARU_FJM_JMQueryCondition, TQueryCondition)
public:
    KV_INTERFACES(TQueryCondition, IARU_FJM_JMQueryCondition)
};

}  // namespace kv
