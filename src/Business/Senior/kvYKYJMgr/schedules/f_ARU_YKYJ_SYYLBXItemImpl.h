// The records of the tax-deferred pension insurance schedule: the account
// row with its check, the sortable row list, the person's summary, the
// summary list and the query condition.
#pragma once

#include "f_ARU_YKYJ_InsuranceRecords.h"
#include "f_ARU_YKYJ_SYYLBXIntf.h"

namespace kv {

class TARU_YKYJ_SYYLBXItem : public TInsuranceRow<IARU_YKYJ_SYYLBXItem> {
    KV_BUSINESS_CLASS(TARU_YKYJ_SYYLBXItem, TBusinessObject)
public:
    // The current agent and month; both deduction months start as the month.
    TARU_YKYJ_SYYLBXItem();
    Currency GetBQKCJE() override { return FBQKCJE; }
    std::string GetBSJYM() override { return FBSJYM; }
    int32_t GetKJYWRID() override { return FKJYWRID; }
    Currency GetNDBF() override { return FNDBF; }
    std::string GetSBKCYF_Q() override { return FSBKCYF_Q; }
    std::string GetSBKCYF_Z() override { return FSBKCYF_Z; }
    int32_t GetSJLY() override { return FSJLY; }
    std::string GetSYYLZHBH() override { return FSYYLZHBH; }
    Currency GetYDBF() override { return FYDBF; }
    std::string GetSDYF() override { return FSDYF; }
    void SetSDYF(const std::string& v) override { FSDYF = v; }
    void SetBQKCJE(Currency v) override { FBQKCJE = v; }
    void SetBSJYM(const std::string& v) override { FBSJYM = v; }
    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }
    void SetNDBF(Currency v) override { FNDBF = v; }
    void SetSBKCYF_Q(const std::string& v) override { FSBKCYF_Q = v; }
    void SetSBKCYF_Z(const std::string& v) override { FSBKCYF_Z = v; }
    void SetSJLY(int32_t v) override { FSJLY = v; }
    void SetSYYLZHBH(const std::string& v) override { FSYYLZHBH = v; }
    void SetYDBF(Currency v) override { FYDBF = v; }
    int Verify(std::string& fieldName, std::string& message, const std::string& flags) override;

private:
    int32_t FKJYWRID = 0;
    std::string FSDYF, FSYYLZHBH, FSBKCYF_Q, FSBKCYF_Z, FBSJYM;
    Currency FNDBF, FYDBF, FBQKCJE;
    int32_t FSJLY = 0;
};

class TARU_YKYJ_SYYLBXItems
    : public TInsuranceRows<IARU_YKYJ_SYYLBXItem, TARU_YKYJ_SYYLBXItem, IARU_YKYJ_SYYLBXItems, TSortItems> {
public:
    IPtr<IARU_YKYJ_SYYLBXItem> GetSYYLBXItem(int index) override { return Row_(index); }
    void SetSYYLBXItem(int index, IARU_YKYJ_SYYLBXItem* item) override { SetItem(index, item); }
};

class TARU_YKYJ_SYYLBXSummaryItem : public TInsuranceSummary<IARU_YKYJ_SYYLBXSummaryItem, IARU_YKYJ_SYYLBXItem,
                                                             IARU_YKYJ_SYYLBXItems, TARU_YKYJ_SYYLBXItems> {
    KV_BUSINESS_CLASS(TARU_YKYJ_SYYLBXSummaryItem, TBusinessObject)
public:
    TARU_YKYJ_SYYLBXSummaryItem();
    Currency GetBXHJ() override { return FBXHJ; }
    int32_t GetKJYWRID() override { return FKJYWRID; }
    Currency GetSRE() override { return FSRE; }
    std::string GetSDYF() override { return FSDYF; }
    void SetSDYF(const std::string& v) override { FSDYF = v; }
    void SetBXHJ(Currency v) override { FBXHJ = v; }
    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }
    void SetSRE(Currency v) override { FSRE = v; }

private:
    int32_t FKJYWRID = 0;
    std::string FSDYF;
    Currency FBXHJ, FSRE;
};

class TARU_YKYJ_SYYLBXSummaryItems
    : public TInsuranceSummaries<IARU_YKYJ_SYYLBXSummaryItems, IARU_YKYJ_SYYLBXSummaryItem> {
public:
    IPtr<IARU_YKYJ_SYYLBXSummaryItem> GetSYYLBXSummaryItem(int index) override { return Summary(index); }
    void SetSYYLBXSummaryItem(int index, IARU_YKYJ_SYYLBXSummaryItem* s) override { SetItem(index, s); }
};

class TARU_YKYJ_SYYLBXQueryCondition : public TQueryCondition, public virtual IARU_YKYJ_SYYLBXQueryCondition {
    KV_BUSINESS_CLASS(TARU_YKYJ_SYYLBXQueryCondition, TQueryCondition)
public:
    KV_INTERFACES(TQueryCondition, IARU_YKYJ_SYYLBXQueryCondition)
    std::string GetSDYF() override { return FSDYF; }
    int32_t GetKJYWRID() override { return FKJYWRID; }
    void SetSDYF(const std::string& v) override { FSDYF = v; }
    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }

private:
    int32_t FKJYWRID = 0;
    std::string FSDYF;
};

// "【申报扣除月份】..." when the month text is not "yyyy-mm"; empty when it is.
std::string CheckSBKCYF(const std::string& month);

}  // namespace kv
