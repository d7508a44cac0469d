// The rows of the return's insurance schedules (commercial health
// insurance, tax-deferred pension insurance), their per-person summaries
// and the summary lists the schedule managers give. The reduction schedule
// has records of its own (f_ARU_YKYJ_JMXXItemImpl).
#pragma once

#include "f_ARU_YKYJ_ScheduleIntf.h"
#include "f_BusinessIntf.h"

namespace kv {

// The person of a schedule row: kept with the row, not a column.
template <class Intf>
class TScheduleRow : public TBusinessObject, public virtual Intf {
public:
    KV_INTERFACES(TBusinessObject, Intf)
    IPtr<INsrItem> GetNsrItem() override { return FNsrItem; }
    void SetNsrItem(INsrItem* person) override { FNsrItem = person; }

private:
    IPtr<INsrItem> FNsrItem;
};

class TARU_YKYJ_SYJKBXItem : public TScheduleRow<IARU_YKYJ_SYJKBXItem> {
    KV_BUSINESS_CLASS(TARU_YKYJ_SYJKBXItem, TBusinessObject)
public:
    std::string GetSYSBM() override { return FSYSBM; }
    Currency GetNDBF() override { return FNDBF; }
    Currency GetYDBF() override { return FYDBF; }
    Currency GetBQKCJE() override { return FBQKCJE; }
    TDateTime GetBDSXRQ() override { return FBDSXRQ; }
    void SetSYSBM(const std::string& v) override { FSYSBM = v; }
    void SetNDBF(Currency v) override { FNDBF = v; }
    void SetYDBF(Currency v) override { FYDBF = v; }
    void SetBQKCJE(Currency v) override { FBQKCJE = v; }
    void SetBDSXRQ(TDateTime v) override { FBDSXRQ = v; }

private:
    std::string FSYSBM;
    Currency FNDBF, FYDBF, FBQKCJE;
    TDateTime FBDSXRQ;
};

class TARU_YKYJ_SYYLBXItem : public TScheduleRow<IARU_YKYJ_SYYLBXItem> {
    KV_BUSINESS_CLASS(TARU_YKYJ_SYYLBXItem, TBusinessObject)
public:
    std::string GetSYYLZHBH() override { return FSYYLZHBH; }
    std::string GetSBKCYF_Q() override { return FSBKCYF_Q; }
    std::string GetSBKCYF_Z() override { return FSBKCYF_Z; }
    std::string GetBSJYM() override { return FBSJYM; }
    Currency GetNDBF() override { return FNDBF; }
    Currency GetYDBF() override { return FYDBF; }
    Currency GetBQKCJE() override { return FBQKCJE; }
    void SetSYYLZHBH(const std::string& v) override { FSYYLZHBH = v; }
    void SetSBKCYF_Q(const std::string& v) override { FSBKCYF_Q = v; }
    void SetSBKCYF_Z(const std::string& v) override { FSBKCYF_Z = v; }
    void SetBSJYM(const std::string& v) override { FBSJYM = v; }
    void SetNDBF(Currency v) override { FNDBF = v; }
    void SetYDBF(Currency v) override { FYDBF = v; }
    void SetBQKCJE(Currency v) override { FBQKCJE = v; }

private:
    std::string FSYYLZHBH, FSBKCYF_Q, FSBKCYF_Z, FBSJYM;
    Currency FNDBF, FYDBF, FBQKCJE;
};

class TARU_YKYJ_ScheduleSummary : public TInterfacedObject, public virtual IARU_YKYJ_ScheduleSummary {
public:
    KV_INTERFACES(TInterfacedObject, IARU_YKYJ_ScheduleSummary)
    IPtr<INsrItem> GetNsrItem() override { return FNsrItem; }
    void SetNsrItem(INsrItem* person) override { FNsrItem = person; }
    IPtr<IItems> GetItems() override { return FItems; }

private:
    IPtr<INsrItem> FNsrItem;
    IPtr<IItems> FItems = New<TItems>();
};

class TARU_YKYJ_ScheduleSummarys : public TItems, public virtual IARU_YKYJ_ScheduleSummarys {
public:
    KV_INTERFACES(TItems, IARU_YKYJ_ScheduleSummarys)
    IPtr<IARU_YKYJ_ScheduleSummary> GetSummary(int index) override {
        return Supports<IARU_YKYJ_ScheduleSummary>(GetItem(index));
    }
};

inline IPtr<IARU_YKYJ_ScheduleSummarys> NewScheduleSummarys() { return New<TARU_YKYJ_ScheduleSummarys>(); }

}  // namespace kv
