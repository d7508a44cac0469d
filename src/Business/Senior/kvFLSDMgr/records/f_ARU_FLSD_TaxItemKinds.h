// The four income kinds of the classified-income return: interest,
// dividends and bonuses (LGH), property lease (CCZL), property transfer
// (CCZRSD) and incidental income (ORSD). Each kind's manager makes rows of
// its own class only; the income items the rules name come from the
// income-item dictionary.
#pragma once

#include "f_ARU_FLSD_TaxItemImpl.h"

namespace kv {

class TARU_FLSD_TaxItemLGH : public TARU_FLSD_TaxItem, public virtual IARU_FLSD_TaxItemLGH {
    KV_BUSINESS_CLASS(TARU_FLSD_TaxItemLGH, TARU_FLSD_TaxItem)
public:
    TARU_FLSD_TaxItemLGH();
    KV_INTERFACES(TARU_FLSD_TaxItem, IARU_FLSD_TaxItemLGH)

    int32_t GetCGYFS() override { return FCGYFS; }
    bool GetNCXYS() override { return FNCXYS; }
    void SetCGYFS(int32_t v) override { FCGYFS = v; }
    void SetNCXYS(bool v) override { FNCXYS = v; }
    int GetCGYFSList(std::string& list, int& defaultIndex) override;
    int32_t TextToCGYFS(const std::string& text) override { return kv::TextToCGYFS(text); }
    std::string CGYFSToText(int32_t months) override { return kv::CGYFSToText(months); }
    Currency GetJJBL() override { return FJJBL; }
    void SetJJBL(const Currency& v) override { FJJBL = v; }
    int GetJJBLList(std::string& list, int& defaultIndex) override;

    // A new income item resets the ratio to 100.
    void SetSDXM(const std::string& v) override;
    int Verify_HS(IARU_FLSD_CalcRun& calc, std::string& fieldName, const std::string& params) override final;
    int CalcTax_HS(IARU_FLSD_CalcRun& calc) override final;
    KV_FLSD_KIND_RUNS
    int GetSLList(std::string& rates, int& defaultIndex) override;
    void ResetValues() override;

private:
    int32_t FCGYFS = 0;
    bool FNCXYS = false;
    Currency FJJBL;
};

class TARU_FLSD_TaxItemCCZL : public TARU_FLSD_TaxItem, public virtual IARU_FLSD_TaxItemCCZL {
    KV_BUSINESS_CLASS(TARU_FLSD_TaxItemCCZL, TARU_FLSD_TaxItem)
public:
    TARU_FLSD_TaxItemCCZL();
    KV_INTERFACES(TARU_FLSD_TaxItem, IARU_FLSD_TaxItemCCZL)

    Currency GetYXKCSF() override { return FYXKCSF; }
    Currency GetJCFY() override { return FJCFY; }
    void SetYXKCSF(const Currency& v) override { FYXKCSF = v; }
    void SetJCFY(const Currency& v) override { FJCFY = v; }

    int Verify_HS(IARU_FLSD_CalcRun& calc, std::string& fieldName, const std::string& params) override final;
    int CalcTax_HS(IARU_FLSD_CalcRun& calc) override final;
    KV_FLSD_KIND_RUNS
    int GetSLList(std::string& rates, int& defaultIndex) override;
    // The expense deduction stays until the next calculation.
    void ResetValues() override;

private:
    Currency FYXKCSF, FJCFY;
};

class TARU_FLSD_TaxItemCCZRSD : public TARU_FLSD_TaxItem, public virtual IARU_FLSD_TaxItemCCZRSD {
    KV_BUSINESS_CLASS(TARU_FLSD_TaxItemCCZRSD, TARU_FLSD_TaxItem)
public:
    KV_INTERFACES(TARU_FLSD_TaxItem, IARU_FLSD_TaxItemCCZRSD)

    Currency GetYXKCSF() override { return FYXKCSF; }
    Currency GetCCYZ() override { return FCCYZ; }
    int32_t GetSFTGCCYZPZ() override { return FSFTGCCYZPZ; }
    Currency GetTZDK() override { return FTZDK; }
    void SetYXKCSF(const Currency& v) override { FYXKCSF = v; }
    void SetCCYZ(const Currency& v) override { FCCYZ = v; }
    void SetSFTGCCYZPZ(int32_t v) override { FSFTGCCYZPZ = v; }
    void SetTZDK(const Currency& v) override { FTZDK = v; }

    int Verify_HS(IARU_FLSD_CalcRun& calc, std::string& fieldName, const std::string& params) override final;
    int CalcTax_HS(IARU_FLSD_CalcRun& calc) override final;
    KV_FLSD_KIND_RUNS
    // Without proof of the original value nothing may be deducted and the
    // rate is one of the levies on the proceeds.
    int AdjustDependentFields() override;
    int GetSLList(std::string& rates, int& defaultIndex) override;
    void ResetValues() override;

private:
    Currency FCCYZ, FYXKCSF;
    int32_t FSFTGCCYZPZ = 0;
    Currency FTZDK;
};

class TARU_FLSD_TaxItemORSD : public TARU_FLSD_TaxItem, public virtual IARU_FLSD_TaxItemORSD {
    KV_BUSINESS_CLASS(TARU_FLSD_TaxItemORSD, TARU_FLSD_TaxItem)
public:
    KV_INTERFACES(TARU_FLSD_TaxItem, IARU_FLSD_TaxItemORSD)

    int Verify_HS(IARU_FLSD_CalcRun& calc, std::string& fieldName, const std::string& params) override final;
    int CalcTax_HS(IARU_FLSD_CalcRun& calc) override final;
    KV_FLSD_KIND_RUNS
    int GetSLList(std::string& rates, int& defaultIndex) override;
};

// A kind past the slot would be made by the general allocator, apart from the
// other rows.
static_assert(sizeof(TARU_FLSD_TaxItemLGH) <= TARU_FLSD_TaxItem::kRowSlot);
static_assert(sizeof(TARU_FLSD_TaxItemCCZL) <= TARU_FLSD_TaxItem::kRowSlot);
static_assert(sizeof(TARU_FLSD_TaxItemCCZRSD) <= TARU_FLSD_TaxItem::kRowSlot);
static_assert(sizeof(TARU_FLSD_TaxItemORSD) <= TARU_FLSD_TaxItem::kRowSlot);

}  // namespace kv
