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
#include "f_SysUtils.h"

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
    // The cell's number (a date as its serial day number), or its text when
    // that reads as a number; false for anything else.
    virtual bool GetCellNumber(int col, int row, double& value) = 0;
    // The day as a date cell shown "yyyy-mm-dd" (keeping the cell's other
    // formatting); a day Excel cannot count from 1900 is written as text.
    virtual void SetCellDate(int col, int row, TDateTime value) = 0;
    // The number shown with that many decimals (format 4: "0.0000"),
    // keeping the cell's other formatting; a workbook made here, not opened
    // from a file, shows it in the general format.
    virtual void SetCellNumberFormat(int col, int row, double value, int decimals) = 0;
    // Inserts count rows before row, as Excel does: the rows below, their
    // merged ranges and the sheet's other cell references move down, a
    // merged range over the place grows, and the new rows take the height
    // and cell formats of the row above (of the row itself for row 0).
    // False, and nothing changed, when rows would pass the sheet's end.
    virtual bool InsertRows(int row, int count) = 0;
    // InsertRows with the new rows taking the height and cell formats of
    // formatRow (counted before the insert) in place of the row above: rows
    // put in at the top of a block of prepared rows look like those rows.
    // False, nothing changed, also for a negative formatRow.
    virtual bool InsertRowsLike(int row, int count, int formatRow) = 0;
    // Removes the rows first to last (both included), as Excel does: the
    // rows below, their merged ranges and references move up, a merged
    // range over the place shrinks, one wholly inside goes. False, and
    // nothing changed, for a negative first or last before first.
    virtual bool DeleteRows(int first, int last) = 0;
    // Merges the range (corners in any order); ranges it overlaps are
    // replaced. False for cells outside the sheet.
    virtual bool MergeCells(int col1, int row1, int col2, int row2) = 0;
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
    // The sheet the workbook opens on (the first of an .xls or a new one).
    virtual int GetActiveSheetIndex() = 0;
    virtual IPtr<IExcelCells> GetActiveSheet() = 0;
    // Makes the sheet the one the workbook opens on; false outside the list.
    virtual bool SelectSheet(int index) = 0;
    // Removes the sheet; false outside the list or for the only sheet. A
    // sheet handed out before stays readable but is no longer saved.
    virtual bool DeleteSheet(int index) = 0;
    // Empty outside the list.
    virtual std::string GetSheetName(int index) = 0;
};

// The worksheets of the current workbook, as the workbook holds them when
// asked: indexes count from 0 and close up after a deletion.
struct IExcelSheets : virtual IInterface {
    KV_DECLARE_IID("{3F8A2D61-7B0C-4E95-A1D4-6C2E9B07F5A8}");
    virtual int GetCount() = 0;
    // nil outside the list.
    virtual IPtr<IExcelCells> GetSheet(int index) = 0;
    // The first sheet of that name (compared exactly); nil when none.
    virtual IPtr<IExcelCells> GetSheetByName(const std::string& name) = 0;
    // Removes the sheet; false outside the list or for the only sheet.
    virtual bool DeleteSheet(int index) = 0;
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
    // Called before a template is opened: the workbook of an earlier caller
    // and the last error text are dropped.
    virtual void PrepareWorkbook() = 0;
    // The sheets of the current workbook.
    virtual IPtr<IExcelSheets> GetSheets() = 0;
};

// Workbooks are written as .xlsx: a name ending ".xls" (any case) gets the
// new extension, a name without extension gets it added.
inline std::string XlsxFileName(const std::string& name) {
    const size_t slash = name.find_last_of("/\\");
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name + ".xlsx";
    std::string ext = name.substr(dot);
    for (char& c : ext) c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return ext == ".xls" ? name.substr(0, dot) + ".xlsx" : name;
}

// The host's instance "Default"; raises "创建Excel管理组件接口失败！".
IPtr<IExcelService> GetExcelService();

}  // namespace kv
