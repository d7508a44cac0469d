// The records of the labour kinds of the non-residents' return beyond the
// wages: the bonus of several months, the termination compensation, the
// equity incentive, and labour and author's remuneration.
#pragma once

#include <string>

#include "f_ARU_FJM_TaxItemIntf.h"

namespace kv {

// The bonus of several months of a person without domicile ("0104"),
// apportioned by days and pay, taxed spread over six months, once a year.
struct IARU_FJM_TaxItemWJRYSYJJ : virtual IARU_FJM_TaxItemWorkDays {
    KV_DECLARE_IID("{8F9421F7-0334-4ACB-98C9-4BAE53816D7F}");
    // 0 when the person has no other row of the item in the tax year, else
    // -1 with the message.
    virtual int CheckDataExist(std::string& message) = 0;
};

// The one-off compensation for terminating a labour contract ("0108").
struct IARU_FJM_TaxItemJCLDHTYCXBC : virtual IARU_FJM_TaxItem {
    KV_DECLARE_IID("{22E5ABC6-A17F-4C6F-8BA2-511FE0864CD5}");
    virtual Currency GetSJGZNXS() = 0;
    virtual void SetSJGZNXS(Currency v) = 0;
    // The choices of the years of work, a prompt and half years.
    virtual int GetSJGZNXSList(std::string& list, int& defaultIndex) = 0;
};

// Equity-incentive income ("0109"), taxed on the year so far spread over
// six months.
struct IARU_FJM_TaxItemGPQQXQSR : virtual IARU_FJM_TaxItemWorkDays {
    KV_DECLARE_IID("{E14FAAF9-A463-4F91-8D5E-47E221DD1D8A}");
    virtual Currency GetLJXQSR() = 0;
    virtual int32_t GetGDYFS() = 0;
    virtual Currency GetBCYNSSDE() = 0;
    virtual void SetBCYNSSDE(Currency v) = 0;
    virtual void SetLJXQSR(Currency v) = 0;
    virtual void SetGDYFS(int32_t v) = 0;
    virtual int GetGDYFSList(std::string& list, int& defaultIndex) = 0;
    virtual int32_t StrToGDYFS(const std::string& text) = 0;
    virtual void GDYFSToStr(int32_t months, std::string& text) = 0;
};

// Labour remuneration ("0401", "0402", "0403", "0499").
struct IARU_FJM_TaxItemLWBC : virtual IARU_FJM_TaxItem {
    KV_DECLARE_IID("{65D372F4-2476-4E0B-9383-17805D3B3E43}");
    virtual Currency GetFY() = 0;
    virtual void SetFY(Currency v) = 0;
    virtual Currency GetYXKCSF() = 0;
    virtual Currency GetZYCB() = 0;
    virtual void SetYXKCSF(Currency v) = 0;
    virtual void SetZYCB(Currency v) = 0;
};

// Author's remuneration ("0500").
struct IARU_FJM_TaxItemGCSD : virtual IARU_FJM_TaxItem {
    KV_DECLARE_IID("{DD0622EC-8346-4230-9105-3ADFC228DF96}");
    virtual Currency GetFY() = 0;
    virtual void SetFY(Currency v) = 0;
};

}  // namespace kv
