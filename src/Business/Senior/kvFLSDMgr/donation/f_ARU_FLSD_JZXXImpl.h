// The donation schedule: the donation row, the summary of one person and
// month with the rows it owns, their lists, the query condition and the
// manager that builds the month from the income rows' deductible donations
// and the stored rows of ARU_FLSD_JZMXB, checks and stores a person's rows.
// The records live in this unit's .cpp, the manager in _Mgr.cpp.
#pragma once

#include <string>

#include "f_ARU_FLSD_JZXXIntf.h"
#include "f_ARU_FLSD_MgrImpl.h"
#include "f_BusinessIntf.h"
#include "f_DBIntf.h"

namespace kv {

class TARU_FLSD_JZXXItem : public TBusinessObject, public virtual IARU_FLSD_JZXXItem {
    KV_BUSINESS_CLASS(TARU_FLSD_JZXXItem, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_FLSD_JZXXItem)
    int32_t GetKJYWRID() override { return FKJYWRID; }
    IPtr<INsrItem> GetNsr() override { return FNsr; }
    std::string GetNSRID() override { return FNSRID; }
    std::string GetSDYF() override { return FSDYF; }
    int32_t GetJZLX() override { return FJZLX; }
    std::string GetXMMC() override { return FXMMC; }
    std::string GetSJZDWMC() override { return FSJZDWMC; }
    std::string GetSJZDWKJYWRBM() override { return FSJZDWKJYWRBM; }
    Currency GetJZJE() override { return FJZJE; }
    std::string GetJZPZH() override { return FJZPZH; }
    int32_t GetSJLY() override { return FSJLY; }
    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }
    void SetNsr(INsrItem* person) override { FNsr = person; }
    void SetNSRID(const std::string& v) override;
    void SetSDYF(const std::string& v) override { FSDYF = v; }
    void SetJZLX(int32_t v) override { FJZLX = v; }
    void SetXMMC(const std::string& v) override { FXMMC = v; }
    void SetSJZDWMC(const std::string& v) override { FSJZDWMC = v; }
    void SetSJZDWKJYWRBM(const std::string& v) override { FSJZDWKJYWRBM = v; }
    void SetJZJE(Currency v) override { FJZJE = v; }
    void SetJZPZH(const std::string& v) override { FJZPZH = v; }
    void SetSJLY(int32_t v) override { FSJLY = v; }
    void Assign(IARU_FLSD_JZXXItem* source) override { AssignFrom(source); }
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override;

private:
    int32_t FKJYWRID = 0;
    IPtr<INsrItem> FNsr;
    std::string FNSRID, FSDYF;
    int32_t FJZLX = 0;
    std::string FXMMC, FSJZDWMC, FSJZDWKJYWRBM, FJZPZH;
    Currency FJZJE;
    int32_t FSJLY = 0;
};

class TARU_FLSD_JZXXItems : public TItems, public virtual IARU_FLSD_JZXXItems {
public:
    KV_INTERFACES(TItems, IARU_FLSD_JZXXItems)
    IPtr<IARU_FLSD_JZXXItem> GetJZXXItem(int index) override { return Supports<IARU_FLSD_JZXXItem>(GetItem(index)); }
    void SetJZXXItem(int index, IARU_FLSD_JZXXItem* item) override { SetItem(index, item); }
    void Assign(IARU_FLSD_JZXXItems* source) override;
};

class TARU_FLSD_JZXXSummery : public TBusinessObject, public virtual IARU_FLSD_JZXXSummery {
    KV_BUSINESS_CLASS(TARU_FLSD_JZXXSummery, TBusinessObject)
public:
    // JZLXHZ while no income row was seen.
    static constexpr int32_t kNoIncome = -999;

    TARU_FLSD_JZXXSummery();
    ~TARU_FLSD_JZXXSummery() override;
    KV_INTERFACES(TBusinessObject, IARU_FLSD_JZXXSummery)
    int32_t GetKJYWRID() override { return FKJYWRID; }
    IPtr<INsrItem> GetNsr() override { return FNsr; }
    std::string GetNSRID() override;
    std::string GetSDYF() override { return FSDYF; }
    Currency GetZYKCJZEHZ() override { return FZYKCJZEHZ; }
    Currency GetTotalJZJEByJZXXItems() override { return RowsTotal(); }
    IPtr<IARU_FLSD_JZXXItems> GetJZXXItems() override { return FItems; }
    int32_t GetTXZT() override { return FillState(); }
    int32_t GetJZLXHZ() override { return FJZLXHZ; }
    Currency GetSJJZJEHZ() override { return FSJJZJEHZ; }
    void SetSJJZJEHZ(Currency v) override { FSJJZJEHZ = v; }
    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }
    void SetNsr(INsrItem* person) override;
    void SetNSRID(const std::string& v) override { FNSRID = v; }
    void SetSDYF(const std::string& v) override { FSDYF = v; }
    void SetZYKCJZEHZ(Currency v) override { FZYKCJZEHZ = v; }
    void SetJZXXItems(IARU_FLSD_JZXXItems* items) override;
    void SetJZLXHZ(int32_t v) override { FJZLXHZ = v; }
    void Assign(IARU_FLSD_JZXXSummery* source) override { AssignFrom(source); }
    // The written properties, the staff record, and copies of the rows.
    bool TryAssignFrom(IBusinessObject* source, TPropError* error) override;

private:
    Currency RowsTotal() const;
    int32_t FillState() const;

    int32_t FKJYWRID = 0;
    IPtr<INsrItem> FNsr;
    std::string FNSRID, FSDYF;
    Currency FZYKCJZEHZ, FSJJZJEHZ;
    IPtr<IARU_FLSD_JZXXItems> FItems;
    int32_t FJZLXHZ = kNoIncome;
};

class TARU_FLSD_JZXXSummerys : public TItems, public virtual IARU_FLSD_JZXXSummerys {
public:
    KV_INTERFACES(TItems, IARU_FLSD_JZXXSummerys)
    IPtr<IARU_FLSD_JZXXSummery> GetJZXXSummery(int index) override {
        return Supports<IARU_FLSD_JZXXSummery>(GetItem(index));
    }
    int32_t GetTXZT() override;
    int GetFilledCount() override;
    void SetJZXXSummery(int index, IARU_FLSD_JZXXSummery* summary) override { SetItem(index, summary); }
    void Assign(IARU_FLSD_JZXXSummerys* source) override;
    IPtr<IARU_FLSD_JZXXSummery> FindByNSRID(const std::string& nsrid) override;
};

class TARU_FLSD_JZXXQueryCondition : public TARU_FLSD_TaxQueryCondition,
                                     public virtual IARU_FLSD_JZXXQueryCondition {
    KV_BUSINESS_CLASS(TARU_FLSD_JZXXQueryCondition, TARU_FLSD_TaxQueryCondition)
public:
    KV_INTERFACES(TARU_FLSD_TaxQueryCondition, IARU_FLSD_JZXXQueryCondition)
    std::string GetSDYF() override { return FSDYF; }
    int32_t GetKJYWRID() override { return FKJYWRID; }
    int32_t GetTXZT() override { return FTXZT; }
    void SetSDYF(const std::string& v) override { FSDYF = v; }
    void SetKJYWRID(int32_t v) override { FKJYWRID = v; }
    void SetTXZT(int32_t v) override { FTXZT = v; }

private:
    int32_t FKJYWRID = 0;
    std::string FSDYF;
    int32_t FTXZT = 0;
};

class TARU_FLSD_JZXXManager : public TBusinessObject, public virtual IARU_FLSD_JZXXManager {
    KV_BUSINESS_CLASS(TARU_FLSD_JZXXManager, TBusinessObject)
public:
    TARU_FLSD_JZXXManager();
    KV_INTERFACES(TBusinessObject, IARU_FLSD_JZXXManager)
    KV_SERVICE_CLASS(TARU_FLSD_JZXXManager)

    IPtr<IErrorInfo> GetLastError() override { return FError; }
    IPtr<IARU_FLSD_JZXXSummerys> GetJZXXSummerys() override { return FSummerys; }
    IPtr<IARU_FLSD_JZXXSummerys> GetUseLessJZXXSummerys() override { return FUseLess; }
    bool IsValid() override { return Verify() == 0; }
    int Init(const std::string& sdyf, const std::string& options) override;
    IPtr<IARU_FLSD_JZXXItem> NewJZXXItem() override;
    IPtr<IARU_FLSD_JZXXItems> NewJZXXItems() override;
    IPtr<IARU_FLSD_JZXXSummery> NewJZXXSummery() override;
    IPtr<IARU_FLSD_JZXXSummerys> NewJZXXSummerys() override;
    IPtr<IARU_FLSD_JZXXQueryCondition> NewQueryCondition() override;
    int LoadObjects(IARU_FLSD_JZXXQueryCondition* condition, IARU_FLSD_JZXXSummerys* list,
                    IProgressView* progress) override;
    int DeleteUseLessData(const std::string& sdyf) override;
    int SaveObject(IARU_FLSD_JZXXSummery* summary, const std::string& option) override;
    int SaveObjects(IARU_FLSD_JZXXSummerys* list, const std::string& option, IProgressView* progress) override;
    int Verify() override;
    int VerifyJZXXSummary(IARU_FLSD_JZXXSummery* summary) override;
    int ImportFromFile(const std::string& fileName, IProgressView* progress) override;
    int ExportToFile(const std::string& fileName, IProgressView* progress) override;
    int ExportObjects(IARU_FLSD_JZXXSummerys* list, IProgressView* progress, IInterface* info) override;

    // The month's summaries of the condition's agent and month, built anew
    // into the list.
    int DoLoadObjects(IARU_FLSD_JZXXQueryCondition* condition, IARU_FLSD_JZXXSummerys* summerys);
    // The income query and the donation query of the condition.
    void DoBuildQuerySQL(IARU_FLSD_JZXXQueryCondition* condition, std::string& incomeSQL, std::string& donationSQL);
    int DoSaveObject(IARU_FLSD_JZXXSummery* summary);

private:
    // The summary of the NSRID in the list, made (with JZLXHZ -999) when
    // there is none.
    IPtr<IARU_FLSD_JZXXSummery> SummeryOf(IARU_FLSD_JZXXSummerys& list, const std::string& nsrid,
                                          IARU_FLSD_JZXXQueryCondition& condition);
    // The first field the editor's layout asks for that the row leaves
    // empty, as its caption; empty when every one is filled. False with the
    // reason in the last error when the layout cannot be read.
    bool MissingField(IColumnInfos& layout, IARU_FLSD_JZXXItem& row, std::string& caption);
    int Reserved();
    // Logs "[TARU_FLSD_JZXXManager.method]" and the message, and records it
    // without the brackets as code 1000001; -1.
    int Failed(const char* method, const std::exception& e);
    // A failed statement as code 1000002 with the SQL logged.
    bool Execute(IDBCommand& command, const std::string& sql, const char* method);
    bool Open(IDBQuery& query, const std::string& sql, const char* method);

    bool FInitialized = false;
    int32_t FKJYWRID = 0;
    std::string FSDYF;
    IPtr<IErrorInfo> FError;
    IPtr<IARU_FLSD_JZXXSummerys> FSummerys, FUseLess;
};

}  // namespace kv
