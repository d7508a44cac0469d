// What every workbook import of records does alike: the workbook opened
// afresh, its rows read once and in order with the progress moving, and
// the line each sheet row keeps in the import's list of row ids.
#pragma once

#include <string>
#include <vector>

#include "f_CommonIntf.h"
#include "f_ExcelRowReleaseIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_UIIntf.h"

namespace kv {

// The workbook's cells, or nil with the service's reason (or a plain one)
// in error.
inline IPtr<IExcelCells> OpenImportWorkbook(IExcelService& excel, const std::string& fileName, IErrorInfo& error) {
    excel.Close();
    if (!excel.Open(fileName)) {
        const std::string why = excel.GetLastErrorText();
        error.SetError(1, why.empty() ? "读取文件出错。" : why);
        return nullptr;
    }
    return excel.GetWorkbook()->GetCells();
}

// Each row read in order. A first import hands its cells, and each row's
// memory is given back once the next is read; an import again keeps them.
template <class ReadRow>
void ReadRowsOnce(IExcelCells* cells, const std::vector<int>& rows, IProgressView& progress, ReadRow readRow) {
    progress.SetMax(int(rows.size()));
    progress.SetPosition(0);
    TReadRows read(cells);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) read.Release(rows[i - 1]);
        progress.SetPosition(int(i) + 1);
        progress.ProcessMessages();
        readRow(rows[i]);
    }
}

// The line of a sheet row in the list of row ids, the list grown to it.
inline std::string& RowLine(std::vector<std::string>& lines, int row) {
    if (size_t(row) >= lines.size()) lines.resize(size_t(row) + 1);
    return lines[size_t(row)];
}

}  // namespace kv
