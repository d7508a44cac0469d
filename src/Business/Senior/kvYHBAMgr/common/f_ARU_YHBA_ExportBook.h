// The workbook of a filing's export: a copy of the kind's template from the
// installation's templates folder, opened in the host's Excel service and
// saved under the name the clerk chose.
#pragma once

#include <string>

#include "f_CommonIntf.h"
#include "f_ExcelServiceIntf.h"

namespace kv {

// The template's first sheet; nil with the error (code 1) when the file is
// missing or cannot be read.
IPtr<IExcelCells> OpenYHBAExportTemplate(IExcelService& excel, const char* templateName, IErrorInfo& error);

// Saves the workbook as an .xlsx of the name and closes it; false with the
// error (code 1) and the Excel service's reason.
bool SaveYHBAExport(IExcelService& excel, const std::string& fileName, IErrorInfo& error);

}  // namespace kv
