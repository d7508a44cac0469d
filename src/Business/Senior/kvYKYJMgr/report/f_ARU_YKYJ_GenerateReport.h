// The declaration form of one month's YKYJ return as an Excel workbook: the
// form template's sheet "个人所得税扣缴申报表" filled with the header lines,
// one row per calculated record (person and income item) of every income
// kind, the summary-declared items and the total row, and saved under the
// caller's path. It reads the calculated return and the staff register and
// changes no stored data. One generator writes one form.
#pragma once

#include <array>
#include <string>

#include "f_ARU_YKYJ_DeclareIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_UIIntf.h"

namespace kv {

struct TFormKind;

class TARU_YKYJ_GenerateReport {
public:
    TARU_YKYJ_GenerateReport();

    // Writes the form of the record's month to fileName (a full path): 0,
    // or -1 with the reason in GetLastError and nothing written there.
    int GenerateReport(IARU_DeclareInfo* declareInfo, const std::string& fileName, IProgressView* progress);
    // The same object for the generator's whole life.
    IPtr<IErrorInfo> GetLastError() { return FError; }

    // The form template of the installation.
    static std::string TemplateFile();

    // The form's columns A to AO, counted from 0.
    static constexpr int kColumnCount = 41;

private:
    int DoGenerateReport(IYKYJDeclareInfo* record, const std::string& fileName, IProgressView* progress);
    int DoExportMisc(IExcelCells& sheet);
    // The rows of one income kind (or of the summary-declared items) from
    // the row cursor on, which moves past them.
    int DoExportKind(const TFormKind& kind, IExcelCells& sheet, int& row, IProgressView& progress);
    int DoExportHJXM(IExcelCells& sheet, int& row, IProgressView& progress);

    // Rows inserted below the rows written so far for count more records.
    bool MakeRoom(IExcelCells& sheet, int row, int count, bool belowFirstRow);
    void StepProgress(IProgressView& progress, bool first);
    int Failed(const std::string& operation, const std::exception& e);
    std::string KindSQL(const TFormKind& kind);

    IPtr<IErrorInfo> FError;
    // The running totals by form column.
    std::array<Currency, kColumnCount> FTotals{};
    IPtr<IYKYJDeclareInfo> FRecord;
};

}  // namespace kv
