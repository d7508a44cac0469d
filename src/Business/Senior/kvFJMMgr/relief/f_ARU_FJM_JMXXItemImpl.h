// The records of the relief and tax-treaty schedules: the line, the summary
// with the lines it owns, the treaty record, their lists and the summaries'
// query condition. Sums, fill states, the search and the copies of lines
// and summaries follow the relief schedule rules every return shares.
#pragma once

#include <vector>

#include "f_ARU_FJM_JMXXIntf.h"
#include "f_BusinessIntf.h"

namespace kv {

class TARU_FJM_JMItem : public TBusinessObject, public virtual IARU_FJM_JMItem {
    KV_BUSINESS_CLASS(TARU_FJM_JMItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_FJM_JMItem)
    int32_t GetKJYWRID() override { return FKJYWRID; }
    IPtr<INsrItem> GetNsr() override { return FNsr; }
    std::string GetNSRID() override { return FNSRID; }
    std::string GetSDYF() override { return FSDYF; }
    std::string GetSDXM() override { return FSDXM; }
    std::string GetJMSX() override { return FJMSX; }
    std::string GetJMXZ() override { return FJMXZ; }
    Currency GetJMJE() override { return FJMJE; }
    int32_t GetSJLY() override { return FSJLY; }
    int32_t GetJMFS() override { return FJMFS; }
    std::string GetTag() override { return FTag; }
    void SetTag(const std::string& v) override { FTag = v; }
    void SetSJLY(int32_t v) override { FSJLY = v; }
    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }
    void SetNsr(INsrItem* person) override { FNsr = person; }
    void SetNSRID(const std::string& v) override { FNSRID = v; }
    void SetSDYF(const std::string& v) override { FSDYF = v; }
    void SetSDXM(const std::string& v) override { FSDXM = v; }
    void SetJMSX(const std::string& v) override { FJMSX = v; }
    void SetJMXZ(const std::string& v) override { FJMXZ = v; }
    void SetJMJE(Currency v) override { FJMJE = v; }
    void SetJMFS(int32_t v) override { FJMFS = v; }
    void Assign(IARU_FJM_JMItem* source) override { AssignFrom(source); }
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override;

private:
    int32_t FKJYWRID = 0;
    IPtr<INsrItem> FNsr;
    std::string FNSRID, FSDYF, FSDXM, FJMSX, FJMXZ;
    Currency FJMJE;
    int32_t FSJLY = 0, FJMFS = 0;
    std::string FTag;
};

class TARU_FJM_JMItems : public TItems, public virtual IARU_FJM_JMItems {
public:
    KV_INTERFACES(TItems, IARU_FJM_JMItems)
    IPtr<IARU_FJM_JMItem> GetJMItem(int index) override { return Supports<IARU_FJM_JMItem>(GetItem(index)); }
    void SetJMItem(int index, IARU_FJM_JMItem* item) override { SetItem(index, item); }
    void Assign(IARU_FJM_JMItems* source) override;
};

class TARU_FJM_JMSummary : public TBusinessObject, public virtual IARU_FJM_JMSummary {
    KV_BUSINESS_CLASS(TARU_FJM_JMSummary, TBusinessObject)
public:
    TARU_FJM_JMSummary();
    ~TARU_FJM_JMSummary() override;
    KV_INTERFACES(TBusinessObject, IARU_FJM_JMSummary)
    int32_t GetKJYWRID() override { return FKJYWRID; }
    IPtr<INsrItem> GetNsr() override { return FNsr; }
    std::string GetNSRID() override { return FNSRID; }
    std::string GetSDYF() override { return FSDYF; }
    std::string GetSDXM() override { return FSDXM; }
    IPtr<IARU_FJM_JMItems> GetJMItems() override { return FItems; }
    Currency GetMXJMJE() override { return LinesTotal(); }
    int32_t GetJMFS() override { return FJMFS; }
    int32_t GetTXZT() override { return FillState(); }
    Currency GetJMJE() override { return FJMJE; }
    void SetJMFS(int32_t v) override { FJMFS = v; }
    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }
    void SetNsr(INsrItem* person) override { FNsr = person; }
    void SetNSRID(const std::string& v) override { FNSRID = v; }
    void SetSDYF(const std::string& v) override { FSDYF = v; }
    void SetSDXM(const std::string& v) override { FSDXM = v; }
    void SetJMJE(Currency v) override { FJMJE = v; }
    void SetJMItems(IARU_FJM_JMItems* items) override;
    void Assign(IARU_FJM_JMSummary* source) override { AssignFrom(source); }
    // The published properties, the staff record, and copies of the lines.
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override;

private:
    Currency LinesTotal() const;
    int32_t FillState() const;

    int32_t FKJYWRID = 0;
    IPtr<INsrItem> FNsr;
    std::string FNSRID, FSDYF, FSDXM;
    IPtr<IARU_FJM_JMItems> FItems;
    Currency FJMJE;
    int32_t FJMFS = 0;
};

class TARU_FJM_JMSummarys : public TItems, public virtual IARU_FJM_JMSummarys {
public:
    KV_INTERFACES(TItems, IARU_FJM_JMSummarys)
    IPtr<IARU_FJM_JMSummary> GetSummary(int index) override { return Supports<IARU_FJM_JMSummary>(GetItem(index)); }
    int32_t GetTXZT() override;
    int GetFilledCount() override;
    Currency GetMXJMJE() override;
    void SetSummary(int index, IARU_FJM_JMSummary* summary) override { SetItem(index, summary); }
    IPtr<IARU_FJM_JMSummary> FindSummary(const std::string& nsrid, const std::string& sdxm, int32_t jmfs) override;
    void Assign(IARU_FJM_JMSummarys* source) override;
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

class TARU_FJM_JMQueryCondition : public TQueryCondition, public virtual IARU_FJM_JMQueryCondition {
    KV_BUSINESS_CLASS(TARU_FJM_JMQueryCondition, TQueryCondition)
public:
    KV_INTERFACES(TQueryCondition, IARU_FJM_JMQueryCondition)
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

private:
    int32_t FKJYWRID = 0;
    std::string FSDYF, FJMDM;
    int32_t FJMFS = 0, FTXZT = 0;
};

}  // namespace kv
