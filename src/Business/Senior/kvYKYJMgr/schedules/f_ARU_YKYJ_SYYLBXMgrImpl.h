// The manager of the tax-deferred pension insurance schedule: the month's
// persons from the income rows' SYYLBX with the income that carries it,
// their stored accounts of ARU_YKYJ_SYYLBXMXB, the carry-over, the checks
// with the monthly cap, and the import of the system's template (the
// _Import unit).
#pragma once

#include "f_ARU_YKYJ_InsuranceMgr.h"
#include "f_ARU_YKYJ_SYYLBXItemImpl.h"

namespace kv {

struct TSYYLBXTypes {
    using ManagerIntf = IARU_YKYJ_SYYLBXManager;
    using Row = TARU_YKYJ_SYYLBXItem;
    using RowIntf = IARU_YKYJ_SYYLBXItem;
    using Rows = TARU_YKYJ_SYYLBXItems;
    using RowsIntf = IARU_YKYJ_SYYLBXItems;
    using Summary = TARU_YKYJ_SYYLBXSummaryItem;
    using SummaryIntf = IARU_YKYJ_SYYLBXSummaryItem;
    using Summaries = TARU_YKYJ_SYYLBXSummaryItems;
    using SummariesIntf = IARU_YKYJ_SYYLBXSummaryItems;
    using Condition = TARU_YKYJ_SYYLBXQueryCondition;
    using ConditionIntf = IARU_YKYJ_SYYLBXQueryCondition;
};

class TARU_YKYJ_SYYLBXManager : public TInsuranceManager<TARU_YKYJ_SYYLBXManager, TSYYLBXTypes> {
    KV_BUSINESS_CLASS(TARU_YKYJ_SYYLBXManager, TBusinessObject)
public:
    KV_SERVICE_CLASS(TARU_YKYJ_SYYLBXManager)
    using Base = TInsuranceManager<TARU_YKYJ_SYYLBXManager, TSYYLBXTypes>;
    friend Base;
    using Base::ExportObjects;

    int Init(const std::string& sdyf, bool autoFill) override { return DoInit(sdyf, autoFill); }
    int VerifyObject(IARU_YKYJ_SYYLBXSummaryItem* summary, std::string& fieldName, const std::string& source) override;
    int VerifySyylbxSx(IARU_YKYJ_SYYLBXSummaryItems* list, IProgressView* progress) override;
    Currency GetSyylbxSx(bool flat, Currency income, Currency monthlyPremiums, Currency annualPremiums) override;
    int ExportObjects(const std::string& fileName, IARU_YKYJ_SYYLBXItems* items, IProgressView* progress) override {
        return ExportForm(fileName, items, progress);
    }
    int ImportObjectsFromFile(const std::string& fileName, IPtr<IARU_YKYJ_SYYLBXSummaryItems>& summaries,
                              IProgressView* progress) override;
    bool CheckSYYLBXExist() override { return CheckExist("CheckSYYLBXExist"); }

private:
    static const TInsuranceTexts& Texts();
    bool LoadSummaries(const std::string& sdyf);
    // A stored row's columns, found once a query.
    struct TStoredColumns {
        explicit TStoredColumns(IDBFields& f);
        TFieldColumn SDYF, SYYLZHBH, SBKCYF_Q, SBKCYF_Z, BSJYM, NDBF, YDBF, BQKCJE, SJLY;
        int32_t KJYWRID;
    };
    IPtr<TARU_YKYJ_SYYLBXItem> RowFromStore(const TStoredColumns& c, INsrItem* person);
    void MoveIntoMonth(IARU_YKYJ_SYYLBXItem& row, const std::string& sdyf);
    // A person's save replaces the rows of the summary's month.
    std::string ClearedMonth(IARU_YKYJ_SYYLBXSummaryItem& s) { return s.GetSDYF(); }
    bool DeleteRows(IARU_YKYJ_SYYLBXSummaryItem& summary, TScheduleStatements& statements, const char* method);
    bool InsertRow(IARU_YKYJ_SYYLBXItem& row, IARU_YKYJ_SYYLBXSummaryItem* summary, TScheduleStatements& statements,
                   const char* method);
    int CheckSummary(IARU_YKYJ_SYYLBXSummaryItem& s) {
        std::string field;
        return VerifyObject(&s, field, "");
    }
    int CheckCarried(IARU_YKYJ_SYYLBXSummaryItem& s) { return CheckSummary(s); }
    bool BeginCarryChecks() { return true; }
    void EndCarryChecks() {}
    void PrepareZero(TARU_YKYJ_SYYLBXSummaryItem& s, IARU_YKYJ_SYYLBXItem& row) { s.SetSDYF(row.GetSDYF()); }
    void WriteListRow(IExcelCells& sheet, int row, IARU_YKYJ_SYYLBXItem& item);
    void WriteFormHead(IExcelCells& sheet, IARU_YKYJ_SYYLBXItem& first);
    void WriteFormRow(IExcelCells& sheet, int row, IARU_YKYJ_SYYLBXItem& item);
    // The summary's cap warning; empty when within it.
    std::string CapWarning(IARU_YKYJ_SYYLBXSummaryItem& summary);
};

// "yyyymm" as "yyyy-mm"; other texts as they are.
std::string HyphenMonth(const std::string& month);

}  // namespace kv
