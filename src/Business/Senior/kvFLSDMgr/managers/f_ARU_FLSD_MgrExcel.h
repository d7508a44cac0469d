// What the income-item manager's Excel imports share: the value a cell
// gives a column, the header fingerprint of the kind's template, the role
// columns of a template's header row, the findings' texts and the import
// report.
#pragma once

#include <cstdint>
#include <string>

#include "f_CommonIntf.h"
#include "f_ExcelServiceIntf.h"

namespace kv {

// The text a column takes from a trimmed cell: amounts rounded to two
// decimals (an empty cell 0), the ratio JJBL only for the items that carry
// one (100.00 when empty), else the text. False for an amount that is no
// number.
bool FLSDCellValue(IColumnInfo& column, const std::string& sdxm, const std::string& text, std::string& value);

// A 32-bit multiplicative hash of the header row's joined texts in GBK.
uint32_t FLSDHeaderFingerprint(const std::string& header);

// The findings' texts of a row, one after another.
std::string FLSDFindingTexts(const std::string& errorMsg);

// The columns of a template's header row with a role; -1 when none.
struct TTemplateRoles {
    int ZZLX = -1, ZZHM = -1, SDXM = -1;
    void Take(int column, const std::string& caption);
};

// The workbook of an import, closed (the file released) on every way out.
class TImportWorkbook {
public:
    TImportWorkbook();
    ~TImportWorkbook();
    TImportWorkbook(const TImportWorkbook&) = delete;
    TImportWorkbook& operator=(const TImportWorkbook&) = delete;
    // The file's active sheet; nil with the reason under the code.
    IPtr<IExcelCells> Open(const std::string& fileName, int code, IErrorInfo& error);

private:
    IPtr<IExcelService> FExcel;
};

// The template import's report: the problem entries by row.
class TImportReport {
public:
    void Add(const std::string& label, const std::string& message);
    // The header, the summary of rows read and kept, the problems.
    std::string Text(const std::string& caption, int read, int kept) const;

private:
    std::string FProblems;
};

}  // namespace kv
