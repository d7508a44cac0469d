// The manager of the commercial health insurance schedule: the month's
// persons from the income rows' SYJKBX with their stored policies of
// ARU_YKYJ_SYJKBXMXB, the carry-over, the checks of a policy and of a
// person, and the import of the system's template (the _Import unit).
#pragma once

#include <memory>
#include <unordered_map>

#include "f_ARU_YKYJ_InsuranceMgr.h"
#include "f_ARU_YKYJ_SYJKBXItemImpl.h"

namespace kv {

struct TSYJKBXTypes {
    using ManagerIntf = IARU_YKYJ_SYJKBXManager;
    using Row = TARU_YKYJ_SYJKBXItem;
    using RowIntf = IARU_YKYJ_SYJKBXItem;
    using Rows = TARU_YKYJ_SYJKBXItems;
    using RowsIntf = IARU_YKYJ_SYJKBXItems;
    using Summary = TARU_YKYJ_SYJKBXSummaryItem;
    using SummaryIntf = IARU_YKYJ_SYJKBXSummaryItem;
    using Summaries = TARU_YKYJ_SYJKBXSummaryItems;
    using SummariesIntf = IARU_YKYJ_SYJKBXSummaryItems;
    using Condition = TARU_YKYJ_SYJKBXQueryCondition;
    using ConditionIntf = IARU_YKYJ_SYJKBXQueryCondition;
};

class TARU_YKYJ_SYJKBXManager : public TInsuranceManager<TARU_YKYJ_SYJKBXManager, TSYJKBXTypes> {
    KV_BUSINESS_CLASS(TARU_YKYJ_SYJKBXManager, TBusinessObject)
public:
    KV_SERVICE_CLASS(TARU_YKYJ_SYJKBXManager)
    using Base = TInsuranceManager<TARU_YKYJ_SYJKBXManager, TSYJKBXTypes>;
    friend Base;

    int Init(const std::string& sdyf, int reserved, bool autoFill) override;
    int VerifyObject(IARU_YKYJ_SYJKBXItem* item, std::string& message, std::string& fieldName,
                     bool checkSYSBM) override;
    int VerifyObject(IARU_YKYJ_SYJKBXSummaryItem* summary, std::string& fieldName, bool checkSYSBM) override;
    int ImportObjectsFromFile(const std::string& fileName, IPtr<IARU_YKYJ_SYJKBXSummaryItems>& summaries,
                              IProgressView* progress) override;
    int ExportObjectsToFile(const std::string& fileName, IARU_YKYJ_SYJKBXItems* items,
                            IProgressView* progress) override {
        return ExportForm(fileName, items, progress);
    }
    bool CheckSYJKBXExist() override { return CheckExist("CheckSYJKBXExist"); }

private:
    static const TInsuranceTexts& Texts();
    bool LoadSummaries(const std::string& sdyf);
    // A stored row's columns, found once a query.
    struct TStoredColumns {
        explicit TStoredColumns(IDBFields& f);
        TFieldColumn SYSBM, SDYF, QSRQ, ZZRQ, NDBF, YDBF, BQKCJE, BDSXRQ, LSID, BZ, SJLY;
        int32_t KJYWRID;
    };
    IPtr<TARU_YKYJ_SYJKBXItem> RowFromStore(const TStoredColumns& c, INsrItem* person);
    void MoveIntoMonth(IARU_YKYJ_SYJKBXItem& row, const std::string& sdyf);
    // A person's save replaces the rows of the month the schedule holds, the
    // month its rows are moved into (the declared month before any load).
    std::string ClearedMonth(IARU_YKYJ_SYJKBXSummaryItem&) { return FSdyf.empty() ? YKYJDeclareSDYF() : FSdyf; }
    bool DeleteRows(IARU_YKYJ_SYJKBXSummaryItem& summary, TScheduleStatements& statements, const char* method);
    bool InsertRow(IARU_YKYJ_SYJKBXItem& row, IARU_YKYJ_SYJKBXSummaryItem* summary, TScheduleStatements& statements,
                   const char* method);
    int CheckSummary(IARU_YKYJ_SYJKBXSummaryItem& s) {
        std::string field;
        return VerifyObject(&s, field, false);
    }
    int CheckCarried(IARU_YKYJ_SYJKBXSummaryItem& s) {
        std::string field;
        return VerifyObject(&s, field, true);
    }
    void PrepareZero(TARU_YKYJ_SYJKBXSummaryItem&, IARU_YKYJ_SYJKBXItem&) {}
    // The month's codes read once for the checks of the carried policies.
    bool BeginCarryChecks();
    void EndCarryChecks() { FCodes.reset(); }
    void WriteListRow(IExcelCells& sheet, int row, IARU_YKYJ_SYJKBXItem& item);
    void WriteFormHead(IExcelCells& sheet, IARU_YKYJ_SYJKBXItem& first);
    void WriteFormRow(IExcelCells& sheet, int row, IARU_YKYJ_SYJKBXItem& item);
    // The name of another person of the month with this code; empty when none.
    std::string CheckFoundSYSBH(const std::string& nsrid, const std::string& sysbm, const std::string& sdyf);
    // The person of the first stored policy of each code in the month.
    std::string OwnerOfCode(const std::string& sysbm, const std::string& sdyf, bool& failed);

    std::unique_ptr<std::unordered_map<std::string, std::string>> FCodes;
    std::string FCodesMonth;
    // The days of the month the carried rows were last moved into.
    struct TMonthDays {
        std::string Sdyf;
        TDateTime First, Last;
    } FMovedInto;
};

}  // namespace kv
