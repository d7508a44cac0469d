// The instalment-filing detail rows: the row every kind shares (agent,
// filing, month, row id, the person, the tax amount, the kind code), the
// three kinds with their checks, the list of rows and the condition rows
// are loaded by. A new row holds 0 everywhere; the kind managers set the
// defaults of rows they hand out.
#pragma once

#include <string>

#include "f_ARU_YHBA_FQBAMgrIntf.h"
#include "f_ARU_YHBA_Fields.h"
#include "f_BusinessIntf.h"

namespace kv {

class TARU_YHBA_FQBAItem : public TBusinessObject, public virtual IARU_YHBA_FQBAItem {
    KV_BUSINESS_CLASS(TARU_YHBA_FQBAItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_YHBA_FQBAItem)

    int32_t GetKJYWRID() override { return FKJYWRID; }
    std::string GetWYSBH() override { return FWYSBH; }
    std::string GetSDYF() override { return FSDYF; }
    std::string GetWYID() override { return FWYID; }
    IPtr<INsrItem> GetNSR() override { return FNSR; }
    Currency GetYNSSDE() override { return FYNSSDE; }
    int32_t GetFQBALB() override { return FFQBALB; }
    void SetKJYWRID(const int32_t& value) override { FKJYWRID = value; }
    void SetWYSBH(const std::string& value) override { FWYSBH = value; }
    void SetSDYF(const std::string& value) override { FSDYF = value; }
    void SetWYID(const std::string& value) override { FWYID = value; }
    void SetNSR(INsrItem* value) override { FNSR = value; }
    void SetYNSSDE(const Currency& value) override { FYNSSDE = value; }
    void SetFQBALB(const int32_t& value) override { FFQBALB = value; }

    // The rule of every kind: a person attached.
    bool Verify(bool check, std::string& msg, std::string& field) override;
    // CGBL with four decimals ("#0.0000").
    std::string GetPropAsTextByName(const std::string& name) override;

private:
    int32_t FKJYWRID = 0;
    std::string FWYSBH, FSDYF, FWYID;
    IPtr<INsrItem> FNSR;
    Currency FYNSSDE;
    int32_t FFQBALB = 0;
};

#define KV_FQBA_ROW_CLASS(Class, Intf, PROPS)                                   \
    class Class : public TARU_YHBA_FQBAItem, public virtual Intf {              \
        KV_BUSINESS_CLASS(Class, TARU_YHBA_FQBAItem)                            \
    public:                                                                     \
        KV_INTERFACES(TARU_YHBA_FQBAItem, Intf)                                 \
        PROPS(KV_YHBA_ACCESS)                                                   \
        bool Verify(bool check, std::string& msg, std::string& field) override; \
    private:                                                                    \
        PROPS(KV_YHBA_FIELD)                                                    \
    };
KV_FQBA_ROW_CLASS(TARU_YHBA_FQBAGPQQItem, IARU_YHBA_FQBAGPQQItem, KV_FQBA_GPQQ_PROPERTIES)
KV_FQBA_ROW_CLASS(TARU_YHBA_FQBAGQJLItem, IARU_YHBA_FQBAGQJLItem, KV_FQBA_GQJL_PROPERTIES)
KV_FQBA_ROW_CLASS(TARU_YHBA_FQBAZZGBItem, IARU_YHBA_FQBAZZGBItem, KV_FQBA_ZZGB_PROPERTIES)
#undef KV_FQBA_ROW_CLASS

class TARU_YHBA_FQBAItems : public TItems, public virtual IARU_YHBA_FQBAItems {
public:
    KV_INTERFACES(TItems, IARU_YHBA_FQBAItems)

    IPtr<IARU_YHBA_FQBAItem> GetFQBAItem(int index) override { return Supports<IARU_YHBA_FQBAItem>(GetItem(index)); }
    void SetFQBAItem(int index, IARU_YHBA_FQBAItem* row) override { SetItem(index, row); }
    int AddFQBAItem(IARU_YHBA_FQBAItem* row) override { return Add(row); }
};

class TARU_YHBA_FQBAQueryCondition : public TBusinessObject, public virtual IARU_YHBA_FQBAQueryCondition {
    KV_BUSINESS_CLASS(TARU_YHBA_FQBAQueryCondition, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_YHBA_FQBAQueryCondition)

    std::string GetWYSBH() override { return FWYSBH; }
    std::string GetSDYF() override { return FSDYF; }
    int32_t GetBALB() override { return FBALB; }
    void SetWYSBH(const std::string& value) override { FWYSBH = value; }
    void SetSDYF(const std::string& value) override { FSDYF = value; }
    void SetBALB(const int32_t& value) override { FBALB = value; }
    void Reset() override { FWYSBH.clear(), FSDYF.clear(); }

private:
    std::string FWYSBH, FSDYF;
    int32_t FBALB = 0;
};

// A new row of the kind code (1 to 3), its FQBALB set; nil for another code.
IPtr<IARU_YHBA_FQBAItem> NewFQBAItem(int32_t kind);

}  // namespace kv
