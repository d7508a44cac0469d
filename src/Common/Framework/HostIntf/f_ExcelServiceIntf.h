// The host's Excel service: one current workbook per process. Open reads a
// workbook (.xlsx or .xls, told apart by content); the cells are changed in
// place and SaveAs writes an .xlsx, keeping the formatting of an opened
// template. Close discards the workbook; an empty one is current after it.
// Columns and rows count from 0.
#pragma once

#include <cstdint>
#include <string>

#include "f_Currency.h"
#include "f_Interface.h"

namespace kv {

struct IExcelCell : virtual IInterface {
    KV_DECLARE_IID("{1B6E4D0A-6C1F-4E8B-9F0D-3A2C7E5B9D41}");
    virtual std::string GetText() = 0;
    virtual void SetText(const std::string& text) = 0;
};

// One worksheet. Texts are read as shown: numbers in their shortest decimal
// form, cells with a date format as "yyyy-MM-dd".
struct IExcelCells : virtual IInterface {
    KV_DECLARE_IID("{7D0E2B55-93A4-4C1D-8E61-5F0B2C9A7E13}");
    virtual std::string GetName() = 0;
    // One past the last row (column) that holds a cell.
    virtual int GetRowCount() = 0;
    virtual int GetColCount() = 0;
    virtual std::string GetCellText(int col, int row) = 0;
    virtual IPtr<IExcelCell> GetCell(int col, int row) = 0;
    // Every cell of the row empty after trimming.
    virtual bool IsEmptyRow(int row) = 0;
    virtual void SetCellText(int col, int row, const std::string& text) = 0;
    virtual void SetCellNumber(int col, int row, double value) = 0;
    virtual void SetCellInteger(int col, int row, int64_t value) = 0;
    virtual void SetCellBool(int col, int row, bool value) = 0;
    // The amount's own decimal digits, not a floating-point value.
    virtual void SetCellCurrency(int col, int row, Currency value) = 0;
};

struct IExcelWorkbook : virtual IInterface {
    KV_DECLARE_IID("{C4A19F73-2E58-4B07-A6D2-81E3F05C6B9A}");
    virtual int GetSheetCount() = 0;
    // nil when there is no worksheet of that index.
    virtual IPtr<IExcelCells> GetSheet(int index) = 0;
    // The first worksheet.
    virtual IPtr<IExcelCells> GetCells() = 0;
    // Fits the width of a column of the first worksheet to its texts, unless
    // the workbook gives that column a width already.
    virtual void AutoFitColumn(int col) = 0;
};

struct IExcelService : virtual IInterface {
    KV_DECLARE_IID("{580C2705-B3F5-4ACA-9D8E-9A870658781E}");
    virtual void Close() = 0;
    // False with the reason in GetLastErrorText; the current workbook is then
    // an empty one.
    virtual bool Open(const std::string& fileName) = 0;
    virtual std::string GetLastErrorText() = 0;
    virtual IPtr<IExcelWorkbook> GetWorkbook() = 0;
    // Written to a temporary file beside the target and renamed over it: a
    // failed save leaves the old file as it was.
    virtual bool SaveAs(const std::string& fileName) = 0;
};

// The host's instance "Default"; raises "创建Excel管理组件接口失败！".
IPtr<IExcelService> GetExcelService();

}  // namespace kv
