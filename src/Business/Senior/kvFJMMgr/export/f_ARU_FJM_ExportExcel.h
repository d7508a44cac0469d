// The non-resident return of a month written into Excel for the user: the
// tax hall's layout (the template's six sheets filled over as many
// workbooks as their rows need, zipped) and the standard form (one
// workbook whose prepared rows grow with the rows). Both read the month's
// income rows once per table in income-item order; the hall also takes the
// relief, treaty and equity-transfer lists as their managers hold them and
// the month's donations of the host.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "f_ARU_FJM_DeclareIntf.h"
#include "f_CodeDictIntf.h"
#include "f_CommonIntf.h"
#include "f_Currency.h"
#include "f_ExcelServiceIntf.h"
#include "f_HallWorkbooks.h"
#include "f_ReturnExcelExport.h"
#include "f_StandardWithholdingForm.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

namespace kv {

struct TARU_FJM_HallExcelHZData {
    Currency SR, FY, MSSR, CCYZ, YXKCDSF, QT, SQKCXMHJ, JCFY, ZYKCDJZE, YNSSDE, YNSE, JMSE, YKJSE, YBTSE;
};

using TARU_FJM_StandardExcelHZData = TStandardFormTotals;

// One income row as both layouts read it: the labour table's income
// already counted is in SRE, its other costs in QT, the treaty relief in
// JMSE, as the return files them.
struct TFJMExportRow {
    bool Labour = true;
    IPtr<INsrItem> Nsr;  // nil for an organisation's row
    std::string NSRID, SDXM, BZ;
    Currency SRE, FY, MSSD, CCYZ, YXKCSF, QT, SQKCXMHJ, JCFY, ZYKCDJZE, YNSSDE, SL, SSKCS, YNSE, JMSE, YKJSE, YBTSE;
    Currency LJSRE, LJQT, JJBL, XDSL;
    bool HasXDSL = false;  // a reduced rate other than -1
    bool FeeItem = false;   // labour, author's remuneration or royalties
};

class TARU_FJM_AbstractExportExcel : public TReturnExcelExport {
public:
    // 0, or -1 with the reason in GetLastError.
    virtual int ExportExcel(IFJMDeclareInfo* record, const std::string& fileName, IProgressView* progress,
                            const std::string& params);

    // Emptied and made again by every export.
    static std::string ExportFolder();

protected:
    // The month's rows of the labour (or the other-income) table in
    // income-item order, each handed to write; -1 with the reason on a
    // failed statement, an unknown person or a zero rate.
    int ForEachRow(const char* block, bool labour, const std::function<int(const TFJMExportRow&)>& write);
    std::string Month() const;

    IPtr<IFJMDeclareInfo> FRecord;
};

class TARU_FJM_ExportHallExcel : public TARU_FJM_AbstractExportExcel {
public:
    TARU_FJM_ExportHallExcel();
    static std::string MakeHallZipName(const std::string& agentName, const std::string& sdyf);

    // The sheets' rows in one workbook end before these rows.
    static constexpr int kMainEnd = 5009, kReliefEnd = 5003, kEquityEnd = 5005;

protected:
    int DoExportExcel() override;
    const char* ClassName() const override { return "TARU_FJM_ExportHallExcel"; }

private:
    using TSheetCursor = hall::TSheetCursor;
    int DoExportMisc(IExcelCells& sheet);
    int DoExportFJMLDSD(TSheetCursor& cursor);
    int DoExportFJMFLSD(TSheetCursor& cursor);
    int DoExportSummaryData(IExcelCells& sheet);
    int DoExportJMSX(TSheetCursor& cursor, int flag);
    int DoExportJMSXSSXD(TSheetCursor& cursor);
    int DoExportGRGDGQZR(TSheetCursor& cursor);
    int DoExportJZKCFB(TSheetCursor& cursor);
    int DoExportDetail(const char* block, bool labour, TSheetCursor& cursor);
    void WriteDetailRow(IExcelCells& sheet, int row, const TFJMExportRow& r);
    void AccumulateHallTotals(const TFJMExportRow& r);

    std::string FTemplatePath;
    std::unique_ptr<hall::THallWorkbooks> FBooks;
    TARU_FJM_HallExcelHZData FTotals;
};

class TARU_FJM_ExportStandardExcel : public TARU_FJM_AbstractExportExcel {
public:
    TARU_FJM_ExportStandardExcel();

    static constexpr int kFirstRow = 8, kTotalsRow = 14;

protected:
    int DoExportExcel() override;
    const char* ClassName() const override { return "TARU_FJM_ExportStandardExcel"; }

private:
    enum TBlock { bLabour, bEquityIncentive, bOther };
    int DoExportMisc(IExcelCells& sheet);
    // The rows of a block from FRow on, rows inserted first as they need.
    int DoExportBlock(const char* method, TBlock block, IExcelCells& sheet);
    void WriteRow(IExcelCells& sheet, int row, TBlock block, const TFJMExportRow& r);
    void AccumulateStandardTotals(const TFJMExportRow& r);
    int DoExportSummaryData(IExcelCells& sheet);

    std::string FTemplatePath;
    TARU_FJM_StandardExcelHZData FTotals;
    int FRow = kFirstRow;
};

namespace fjmexport {
// The cell texts of codes, shared with the other returns' hall exports.
using hall::AsciiBrackets;
using hall::CodeAndName;
using hall::Coded;
}  // namespace fjmexport

}  // namespace kv
