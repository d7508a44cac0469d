// The income query condition every return's managers narrow their rows
// with: the staff criteria of IQueryCondition and the row criteria below
// (a text not set when empty, a date at the empty date, an amount at -1),
// the interface a return's own derives from (Self is that interface, Date
// the type its dates publish as) and the record that implements it. A
// return's record names where the current month comes from and resets its
// own criteria.
#pragma once

#include <string>

#include "f_BusinessIntf.h"
#include "f_CommonIntf.h"
#include "f_SysUtils.h"

namespace kv {

template <class Self, class Date = TDateTime>
struct IIncomeQueryColumns : virtual IQueryCondition {
    virtual std::string GetSDXM() = 0;
    virtual Date GetQSRQ() = 0;
    virtual Date GetZZRQ() = 0;
    virtual std::string GetNSRID() = 0;
    virtual std::string GetSDYF_Q() = 0;
    virtual std::string GetSDYF_Z() = 0;
    virtual Currency GetSRE_Q() = 0;
    virtual Currency GetSRE_Z() = 0;
    virtual void SetSDXM(const std::string& v) = 0;
    virtual void SetQSRQ(Date v) = 0;
    virtual void SetZZRQ(Date v) = 0;
    virtual void SetNSRID(const std::string& v) = 0;
    virtual void SetSDYF_Q(const std::string& v) = 0;
    virtual void SetSDYF_Z(const std::string& v) = 0;
    virtual void SetSRE_Q(Currency v) = 0;
    virtual void SetSRE_Z(Currency v) = 0;
    // The staff criteria and the row criteria back to "not set", both
    // months to the current income month; SDXM is emptied only when
    // clearSDXM.
    virtual void ResetCondition(bool clearSDXM) = 0;
};

// With the tax range, as the non-residents' and the classified-income
// conditions have it.
template <class Self, class Date = TDateTime>
struct ITaxRangeColumns : IIncomeQueryColumns<Self, Date> {
    virtual Currency GetSE_Q() = 0;
    virtual Currency GetSE_Z() = 0;
    virtual void SetSE_Q(Currency v) = 0;
    virtual void SetSE_Z(Currency v) = 0;
};

template <class Intf, class Date = TDateTime>
class TIncomeQueryCondition : public TQueryCondition, public virtual Intf {
public:
    std::string GetSDXM() override { return FSDXM; }
    Date GetQSRQ() override { return FQSRQ; }
    Date GetZZRQ() override { return FZZRQ; }
    std::string GetNSRID() override { return FNSRID; }
    std::string GetSDYF_Q() override { return FSDYF_Q; }
    std::string GetSDYF_Z() override { return FSDYF_Z; }
    Currency GetSRE_Q() override { return FSRE_Q; }
    Currency GetSRE_Z() override { return FSRE_Z; }
    void SetSDXM(const std::string& v) override { FSDXM = v; }
    void SetQSRQ(Date v) override { FQSRQ = v; }
    void SetZZRQ(Date v) override { FZZRQ = v; }
    void SetNSRID(const std::string& v) override { FNSRID = v; }
    void SetSDYF_Q(const std::string& v) override { FSDYF_Q = v; }
    void SetSDYF_Z(const std::string& v) override { FSDYF_Z = v; }
    void SetSRE_Q(Currency v) override { FSRE_Q = v; }
    void SetSRE_Z(Currency v) override { FSRE_Z = v; }
    void Reset() override { ResetCondition(true); }
    void ResetCondition(bool clearSDXM) override {
        TQueryCondition::Reset();
        if (clearSDXM) FSDXM.clear();
        FQSRQ = FZZRQ = Date(kEmptyDate);
        FNSRID.clear();
        ResetMonths(FSDYF_Q, FSDYF_Z);
        FSRE_Q = FSRE_Z = Currency(-1);
        ResetOwn();
    }

protected:
    // Both months to the current income month (each return asks its own
    // source); a month that cannot be had leaves them as they were.
    virtual void ResetMonths(std::string& from, std::string& to) = 0;
    // The return's own criteria back to "not set".
    virtual void ResetOwn() {}

    template <class Self>
    static void PublishColumns(TPropBuilder<Self>& p) {
        using B = TIncomeQueryCondition;
        p.Prop("SDXM", static_cast<std::string Self::*>(&B::FSDXM));
        p.Prop("QSRQ", static_cast<Date Self::*>(&B::FQSRQ));
        p.Prop("ZZRQ", static_cast<Date Self::*>(&B::FZZRQ));
        p.Prop("SDYF_Q", static_cast<std::string Self::*>(&B::FSDYF_Q));
        p.Prop("SDYF_Z", static_cast<std::string Self::*>(&B::FSDYF_Z));
        p.Prop("NSRID", static_cast<std::string Self::*>(&B::FNSRID));
        p.Prop("SRE_Q", static_cast<Currency Self::*>(&B::FSRE_Q));
        p.Prop("SRE_Z", static_cast<Currency Self::*>(&B::FSRE_Z));
    }

    std::string FSDXM, FNSRID, FSDYF_Q, FSDYF_Z;
    Date FQSRQ{kEmptyDate}, FZZRQ{kEmptyDate};
    Currency FSRE_Q{-1}, FSRE_Z{-1};
};

// The condition with the tax range.
template <class Intf, class Date = TDateTime>
class TTaxRangeQueryCondition : public TIncomeQueryCondition<Intf, Date> {
public:
    Currency GetSE_Q() override { return FSE_Q; }
    Currency GetSE_Z() override { return FSE_Z; }
    void SetSE_Q(Currency v) override { FSE_Q = v; }
    void SetSE_Z(Currency v) override { FSE_Z = v; }

protected:
    void ResetOwn() override { FSE_Q = FSE_Z = Currency(-1); }

    template <class Self>
    static void PublishColumns(TPropBuilder<Self>& p) {
        using B = TTaxRangeQueryCondition;
        TIncomeQueryCondition<Intf, Date>::PublishColumns(p);
        p.Prop("SE_Q", static_cast<Currency Self::*>(&B::FSE_Q));
        p.Prop("SE_Z", static_cast<Currency Self::*>(&B::FSE_Z));
    }

    Currency FSE_Q{-1}, FSE_Z{-1};
};

}  // namespace kv
