// The records of the commercial health insurance schedule: the policy row
// with its check, the row list, the person's summary, the summary list and
// the query condition.
#pragma once

#include "f_ARU_YKYJ_InsuranceRecords.h"
#include "f_ARU_YKYJ_SYJKBXIntf.h"

namespace kv {

class TARU_YKYJ_SYJKBXItem : public TInsuranceRow<IARU_YKYJ_SYJKBXItem> {
    KV_BUSINESS_CLASS(TARU_YKYJ_SYJKBXItem, TBusinessObject)
public:
    // The current agent and the declaration manager's month with its days.
    TARU_YKYJ_SYJKBXItem();
    // A row to be filled from the store, which gives the agent, the month
    // and its days.
    struct TFromStore {};
    explicit TARU_YKYJ_SYJKBXItem(TFromStore) {}
    Currency GetBQKCJE() override { return FBQKCJE; }
    std::string GetBZ() override { return FBZ; }
    Currency GetNDBF() override { return FNDBF; }
    TDateTime GetQSRQ() override { return FQSRQ; }
    std::string GetSDYF() override { return FSDYF; }
    std::string GetSYSBM() override { return FSYSBM; }
    Currency GetYDBF() override { return FYDBF; }
    TDateTime GetZZRQ() override { return FZZRQ; }
    std::string GetLSID() override { return FLSID; }
    int32_t GetKJYWRID() override { return FKJYWRID; }
    int32_t GetSJLY() override { return FSJLY; }
    TDateTime GetBDSXRQ() override { return FBDSXRQ; }
    void SetBQKCJE(Currency v) override { FBQKCJE = v; }
    void SetBZ(const std::string& v) override { FBZ = v; }
    void SetNDBF(Currency v) override { FNDBF = v; }
    void SetQSRQ(TDateTime v) override { FQSRQ = v; }
    void SetSDYF(const std::string& v) override { FSDYF = v; }
    void SetSYSBM(const std::string& v) override { FSYSBM = v; }
    void SetYDBF(Currency v) override { FYDBF = v; }
    void SetZZRQ(TDateTime v) override { FZZRQ = v; }
    void SetLSID(const std::string& v) override { FLSID = v; }
    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }
    void SetSJLY(int32_t v) override { FSJLY = v; }
    void SetBDSXRQ(TDateTime v) override { FBDSXRQ = v; }
    int Verify(std::string& fieldName, std::string& message, const std::string& flags) override;

private:
    int32_t FKJYWRID = 0;
    std::string FSYSBM, FSDYF;
    TDateTime FQSRQ, FZZRQ;
    Currency FNDBF, FYDBF, FBQKCJE;
    TDateTime FBDSXRQ;
    std::string FLSID, FBZ;
    int32_t FSJLY = 0;
};

class TARU_YKYJ_SYJKBXItems
    : public TInsuranceRows<IARU_YKYJ_SYJKBXItem, TARU_YKYJ_SYJKBXItem, IARU_YKYJ_SYJKBXItems, TItems> {
public:
    IPtr<IARU_YKYJ_SYJKBXItem> GetSYJKBXItem(int index) override { return Row_(index); }
    void SetSYJKBXItem(int index, IARU_YKYJ_SYJKBXItem* item) override { SetItem(index, item); }
};

class TARU_YKYJ_SYJKBXSummaryItem : public TInsuranceSummary<IARU_YKYJ_SYJKBXSummaryItem, IARU_YKYJ_SYJKBXItem,
                                                             IARU_YKYJ_SYJKBXItems, TARU_YKYJ_SYJKBXItems> {
    KV_BUSINESS_CLASS(TARU_YKYJ_SYJKBXSummaryItem, TBusinessObject)
public:
    TARU_YKYJ_SYJKBXSummaryItem();
    Currency GetBXHJ() override { return FBXHJ; }
    int32_t GetKJYWRID() override { return FKJYWRID; }
    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }
    void SetBXHJ(Currency v) override { FBXHJ = v; }

private:
    Currency FBXHJ;
    int32_t FKJYWRID = 0;
};

class TARU_YKYJ_SYJKBXSummaryItems
    : public TInsuranceSummaries<IARU_YKYJ_SYJKBXSummaryItems, IARU_YKYJ_SYJKBXSummaryItem> {
public:
    IPtr<IARU_YKYJ_SYJKBXSummaryItem> GetSYJKBXSummaryItem(int index) override { return Summary(index); }
    void SetSYJKBXSummaryItem(int index, IARU_YKYJ_SYJKBXSummaryItem* s) override { SetItem(index, s); }
};

class TARU_YKYJ_SYJKBXQueryCondition : public TQueryCondition, public virtual IARU_YKYJ_SYJKBXQueryCondition {
    KV_BUSINESS_CLASS(TARU_YKYJ_SYJKBXQueryCondition, TQueryCondition)
public:
    KV_INTERFACES(TQueryCondition, IARU_YKYJ_SYJKBXQueryCondition)
    std::string GetSDYF() override { return FSDYF; }
    void SetSDYF(const std::string& v) override { FSDYF = v; }

private:
    std::string FSDYF;
};

// The forbidden characters of a policy code, quoted and listed as the
// message shows them.
bool HasSYSBMSpecialChar(const std::string& code);
// An amount of a policy above 0 and within the return's fields; otherwise
// false with the field and the message naming the title.
bool CheckPolicyAmount(Currency value, const char* field, const char* title, std::string& fieldName,
                       std::string& message);
std::string SYSBMSpecialCharText();

}  // namespace kv
