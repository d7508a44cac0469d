// A person's deductions of a year in the layout of the deduction import
// workbook: the front page with the year, the taxpayer and the spouse, and
// one sheet per kind, so an exported workbook can be imported again.
#pragma once

#include <string>

#include "DeductionRecords.h"
#include "f_ExcelServiceIntf.h"

namespace kvhost::deduction {

inline constexpr const char* kImportTemplate = "Help/zy/专项附加扣除信息导入模版.xlsx";

// What the front page shows of the taxpayer, as the staff register holds it.
struct TStandardHead {
    std::string Year, GH, XM, ZZLX, ZZHM;
};

// Fills the open template's sheets with the person's record; false with
// the reason when a sheet of the layout is missing.
bool FillStandardWorkbook(IExcelSheets& sheets, const TStandardHead& head, TPersonRecord& person, std::string& error);

// The person's workbook name: "<name>_<ID number>.xlsx", with the
// characters a file name cannot hold replaced.
std::string StandardWorkbookName(const TStandardHead& head);

}  // namespace kvhost::deduction
