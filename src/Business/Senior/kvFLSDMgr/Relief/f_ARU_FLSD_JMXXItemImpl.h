// The records of the relief schedule: the line, the summary of one person,
// income item and relief method with the lines it owns, their lists and the
// summaries' query condition. Sums, fill states, the search and the copies
// follow the relief schedule rules every return shares.
#pragma once

#include "f_ARU_FLSD_JMXXIntf.h"
#include "f_BusinessIntf.h"

namespace kv {

class TARU_FLSD_JMItem : public TBusinessObject, public virtual IARU_FLSD_JMItem {
    KV_BUSINESS_CLASS(TARU_FLSD_JMItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_FLSD_JMItem)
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
    void Assign(IARU_FLSD_JMItem* source) override { AssignFrom(source); }
    // The published properties, then the source's staff record.
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override;

private:
    int32_t FKJYWRID = 0;
    IPtr<INsrItem> FNsr;
    std::string FNSRID, FSDYF, FSDXM, FJMSX, FJMXZ;
    Currency FJMJE;
    int32_t FSJLY = 0, FJMFS = 0;
    std::string FTag;
};

class TARU_FLSD_JMItems : public TItems, public virtual IARU_FLSD_JMItems {
public:
    KV_INTERFACES(TItems, IARU_FLSD_JMItems)
    IPtr<IARU_FLSD_JMItem> GetJMItem(int index) override { return Supports<IARU_FLSD_JMItem>(GetItem(index)); }
    void SetJMItem(int index, IARU_FLSD_JMItem* item) override { SetItem(index, item); }
};

class TARU_FLSD_JMSummary : public TBusinessObject, public virtual IARU_FLSD_JMSummary {
    KV_BUSINESS_CLASS(TARU_FLSD_JMSummary, TBusinessObject)
public:
    TARU_FLSD_JMSummary();
    ~TARU_FLSD_JMSummary() override;
    KV_INTERFACES(TBusinessObject, IARU_FLSD_JMSummary)
    int32_t GetKJYWRID() override { return FKJYWRID; }
    IPtr<INsrItem> GetNsr() override { return FNsr; }
    std::string GetNSRID() override { return FNSRID; }
    std::string GetSDYF() override { return FSDYF; }
    std::string GetSDXM() override { return FSDXM; }
    IPtr<IARU_FLSD_JMItems> GetJMItems() override { return FItems; }
    Currency GetTotalJMSEByJMItems() override;
    int32_t GetJMFS() override { return FJMFS; }
    int32_t GetTXZT() override;
    Currency GetJMJE() override { return FJMJE; }
    void SetJMFS(int32_t v) override { FJMFS = v; }
    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }
    void SetNsr(INsrItem* person) override { FNsr = person; }
    void SetNSRID(const std::string& v) override { FNSRID = v; }
    void SetSDYF(const std::string& v) override { FSDYF = v; }
    void SetSDXM(const std::string& v) override { FSDXM = v; }
    void SetJMJE(Currency v) override { FJMJE = v; }
    void SetJMItems(IARU_FLSD_JMItems* items) override;
    void Assign(IARU_FLSD_JMSummary* source) override { AssignFrom(source); }
    // The published properties, the staff record, and copies of the lines.
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override;

private:
    // The published read-only values.
    Currency LinesTotal() const;
    int32_t FillState() const;

    int32_t FKJYWRID = 0;
    IPtr<INsrItem> FNsr;
    std::string FNSRID, FSDYF, FSDXM;
    IPtr<IARU_FLSD_JMItems> FItems;
    Currency FJMJE;
    int32_t FJMFS = 0;
};

class TARU_FLSD_JMSummarys : public TItems, public virtual IARU_FLSD_JMSummarys {
public:
    KV_INTERFACES(TItems, IARU_FLSD_JMSummarys)
    IPtr<IARU_FLSD_JMSummary> GetSummary(int index) override {
        return Supports<IARU_FLSD_JMSummary>(GetItem(index));
    }
    int32_t GetTXZT() override;
    int GetFilledCount() override;
    Currency GetTotalJMSE() override;
    void SetSummary(int index, IARU_FLSD_JMSummary* summary) override { SetItem(index, summary); }
    IPtr<IARU_FLSD_JMSummary> FindSummary(const std::string& nsrid, const std::string& sdxm, int32_t jmfs) override;
    void Assign(IARU_FLSD_JMSummarys* source) override;
};

class TARU_FLSD_JMQueryCondition : public TQueryCondition, public virtual IARU_FLSD_JMQueryCondition {
    KV_BUSINESS_CLASS(TARU_FLSD_JMQueryCondition, TQueryCondition)
public:
    TARU_FLSD_JMQueryCondition() { Reset(); }
    KV_INTERFACES(TQueryCondition, IARU_FLSD_JMQueryCondition)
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

}  // namespace kv
