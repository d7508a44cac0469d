// The classified-income return of a month written into Excel for the user:
// the tax hall's layout (the template's five sheets filled over as many
// workbooks as their rows need, zipped) and the standard form (one workbook
// whose six prepared rows grow with the rows). Both read the month's income
// rows once, in the order of the table.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_CommonIntf.h"
#include "f_Currency.h"
#include "f_DBIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_HallWorkbooks.h"
#include "f_ReturnExcelExport.h"
#include "f_StandardWithholdingForm.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

namespace kv {

// One row of the hall's main sheet (an income row, or the merged rows of
// summary-declared persons and of the group pseudo-persons), and the totals
// of a workbook's rows.
struct TARU_FLSD_HallExcelHZData {
    Currency SR, MSSR, CCYZ, YXKCDSF, TZDK, QT, SQKCXMHJ, JCFY, ZYKCDJZE, YNSSDE, YNSE, JMSE, YINGKJSE, YKJSE, YBTSE;
    IPtr<INsrItem> Nsr;
    std::string SDXM;
    Currency JJBL, SL;
    std::string BZ;
    bool Detailed = true;

    void ClearHallSummary();
    // The fifteen amounts of the other added to these.
    void AddAmounts(const TARU_FLSD_HallExcelHZData& other);
};

// An income row as both layouts read it.
struct TFLSDExportRow {
    IPtr<INsrItem> Nsr;
    std::string NSRID, SDXM, BZ, JJBLText;
    Currency SRE, MSSD, CCYZ, YXKCSF, TZDK, QT, QTHJ, SQKCXMHJ, JCFY, ZYKCJZE, JJBL, YNSSDE, SL, YNSE, JMSE,
        YINGKJSE, YKJSE, YBTSE;
};

class TARU_FLSD_AbstractExportExcel : public TReturnExcelExport {
public:
    // 0, or -1 with the reason in GetLastError.
    virtual int ExportExcel(IARU_DeclareInfo* record, const std::string& fileName, IProgressView* progress,
                            const std::string& caption);

    // Emptied and made again by every export.
    static std::string ExportFolder();

protected:
    // Closes the query when it goes.
    struct TQueryClose {
        IDBQuery& Query;
        ~TQueryClose() { Query.Close(); }
    };
    // The statement's query, or nil with the database's reason logged under
    // the method.
    IPtr<IDBQuery> OpenQuery(const char* method, const std::string& sql);
    // The month's income rows with their persons, each handed to write; -1
    // with the reason on a failed statement or a row without a person.
    int ForEachRow(const char* method, const std::function<int(const TFLSDExportRow&)>& write);
    std::string Month() const { return FRecord->GetSDYF(); }

    IPtr<IARU_DeclareInfo> FRecord;
};

class TARU_FLSD_ExportHallExcel : public TARU_FLSD_AbstractExportExcel {
public:
    TARU_FLSD_ExportHallExcel();
    static std::string HallZipName(const std::string& agentName, const std::string& sdyf);
    // The income-item name of a code with ASCII brackets.
    static std::string HallItemName(const std::string& sdxm);

    // The sheets' rows in one workbook end before these rows.
    static constexpr int kMainFirst = 9, kMainEnd = 5009, kScheduleFirst = 3, kScheduleEnd = 5003,
                         kEquityFirst = 5, kEquityEnd = 5005, kTotalsRow = 8;

protected:
    int DoExportExcel() override;
    const char* ClassName() const override { return "TARU_FLSD_ExportHallExcel"; }

private:
    using TSheetCursor = hall::TSheetCursor;
    int DoExportMisc(IExcelCells& sheet);
    int DoExportFLSD(TSheetCursor& cursor);
    int DoExportSummaryData(IExcelCells& sheet);
    int DoExportJMSX(TSheetCursor& cursor, int method);
    int DoExportGRGDGQZR(TSheetCursor& cursor);
    int DoExportJZKCFB(TSheetCursor& cursor);
    static TARU_FLSD_HallExcelHZData LoadHallRow(const TFLSDExportRow& r);
    static TARU_FLSD_HallExcelHZData* FindHallSummary(std::vector<TARU_FLSD_HallExcelHZData>& merged,
                                                      const TARU_FLSD_HallExcelHZData& row);
    // The texts the main sheet's rows repeat, worked out once a code.
    class THallRowTexts;
    static void WriteHallRow(IExcelCells& sheet, int row, const TARU_FLSD_HallExcelHZData& r, THallRowTexts& texts);

    std::string FTemplatePath;
    std::unique_ptr<hall::THallWorkbooks> FBooks;
    TARU_FLSD_HallExcelHZData FTotals;
};

using TARU_FLSD_StandardExcelHZData = TStandardFormTotals;

class TARU_FLSD_ExportStandardExcel : public TARU_FLSD_AbstractExportExcel {
public:
    TARU_FLSD_ExportStandardExcel();

protected:
    int DoExportExcel() override;
    const char* ClassName() const override { return "TARU_FLSD_ExportStandardExcel"; }

private:
    int DoExportMisc(IExcelCells& sheet);
    int DoExportFLSD(IExcelCells& sheet);
    int DoExportSummaryData(IExcelCells& sheet);
    void WriteLine(IExcelCells& sheet, int row, const TFLSDExportRow& r);
    void AddToStandardTotals(const TFLSDExportRow& r);

    std::string FTemplatePath;
    TARU_FLSD_StandardExcelHZData FTotals;
    int FRow = kStandardFormFirstRow;
};

}  // namespace kv
