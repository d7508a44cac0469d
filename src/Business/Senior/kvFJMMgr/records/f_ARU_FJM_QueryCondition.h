// The income query condition of the FJM managers: the staff criteria of the
// shared condition and the income item, periods, months, person and
// amount ranges.
#pragma once

#include "f_ARU_FJM_TaxItemIntf.h"
#include "f_BusinessIntf.h"

namespace kv {

class TARU_FJM_TaxQueryCondition : public TQueryCondition, public virtual IARU_FJM_TaxQueryCondition {
    KV_BUSINESS_CLASS(TARU_FJM_TaxQueryCondition, TQueryCondition)
public:
    TARU_FJM_TaxQueryCondition();
    KV_INTERFACES(TQueryCondition, IARU_FJM_TaxQueryCondition)

    std::string GetSDXM() override { return FSDXM; }
    TDateTime GetQSRQ() override { return FQSRQ; }
    TDateTime GetZZRQ() override { return FZZRQ; }
    std::string GetNSRID() override { return FNSRID; }
    std::string GetSDYF_Q() override { return FSDYF_Q; }
    std::string GetSDYF_Z() override { return FSDYF_Z; }
    Currency GetSRE_Q() override { return FSRE_Q; }
    Currency GetSRE_Z() override { return FSRE_Z; }
    Currency GetSE_Q() override { return FSE_Q; }
    Currency GetSE_Z() override { return FSE_Z; }
    void SetSDXM(const std::string& v) override { FSDXM = v; }
    void SetQSRQ(TDateTime v) override { FQSRQ = v; }
    void SetZZRQ(TDateTime v) override { FZZRQ = v; }
    void SetNSRID(const std::string& v) override { FNSRID = v; }
    void SetSDYF_Q(const std::string& v) override { FSDYF_Q = v; }
    void SetSDYF_Z(const std::string& v) override { FSDYF_Z = v; }
    void SetSRE_Q(Currency v) override { FSRE_Q = v; }
    void SetSRE_Z(Currency v) override { FSRE_Z = v; }
    void SetSE_Q(Currency v) override { FSE_Q = v; }
    void SetSE_Z(Currency v) override { FSE_Z = v; }
    void ResetCondition(bool clearSDXM) override;
    // The shared reset, then the FJM criteria with the income item cleared.
    void Reset() override;

private:
    std::string FSDXM;
    TDateTime FQSRQ{kEmptyDate}, FZZRQ{kEmptyDate};
    std::string FSDYF_Q, FSDYF_Z, FNSRID;
    Currency FSRE_Q = Currency(-1), FSRE_Z = Currency(-1), FSE_Q = Currency(-1), FSE_Z = Currency(-1);
};

}  // namespace kv
