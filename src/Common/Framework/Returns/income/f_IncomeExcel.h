// What the income managers' Excel imports and exports share, whatever their
// record: the findings and cell records of an imported row (JSON texts), the
// key columns of a column assignment, the template check, the header row and
// the rows to read, the row list, number cells and their rounding, a cell
// written into its record with the clerk's words for a refusal, the writer of an export and of an error export, and the download of a kind's
// import template.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "f_CommonIntf.h"
#include "f_ExcelColumnIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_UIIntf.h"

namespace kv {

// ---- findings ("RowId", "ErrorMsg", "PropName", "Type") and cell records ----

// "RowId" of the first finding (a number or a decimal text); -1 when none.
int FirstFindingRow(const std::string& errorMsg);
// "1、<m1>;2、<m2>;" of the findings' texts.
std::string NumberedFindings(const std::string& errorMsg);
// The "Value" entries of a row's cell records, in order.
std::vector<std::string> CellRecordValues(const std::string& excelContent);
// The "RowId" of a row's first cell record (the sheet row from 0); -1.
int CellRecordRow(const std::string& excelContent);
// The cell records of one row: every assigned column, an empty value for a
// column the workbook lacks.
std::string CellRecordsOfRow(IExcelCells& cells, int row, IExcelColumnInfoRecs& columns);

// A record's cell records, kept as the row's cell texts and written out as
// the text CellRecordsOfRow makes only when asked for: an import keeps one a
// row, and the texts alone are a third of the records' text. A text set
// from outside is kept as it is.
class TRowCells {
public:
    // The keys of the records: the income managers' ("RowId", "ColId",
    // "Value"), or the staff service's ("rowId", "colId", "value").
    enum class TKeys : char { Income = 'C', Staff = 'S' };
    TRowCells() = default;
    // A row's records, none yet.
    TRowCells(TKeys keys, int row);
    // The next record; the income keys' records are every column in turn,
    // so their col is the count of those before.
    void Add(int col, const std::string& text);
    // After the row's last cell: the room the adding left over is given
    // back, as a record keeps its cells as long as it lives.
    void ShrinkToFit() { data_.ShrinkToFit(); }
    static TRowCells OfRow(IExcelCells& cells, int row, IExcelColumnInfoRecs& columns);
    void SetText(const std::string& text);
    std::string Text() const { return TextOf(Bytes()); }
    // CellRecordRow of the text.
    int Row() const { return RowOf(Bytes()); }

    // The cells in their own form, for an owner that keeps them among its
    // other bytes; Text and Row read that form where it is kept.
    std::string_view Bytes() const { return data_.View(); }
    static std::string TextOf(std::string_view bytes);
    static int RowOf(std::string_view bytes);

private:
    // Bytes in one block of their own, their count and room first; none
    // while empty: a record keeps them in the room of a pointer.
    class TBytes {
    public:
        TBytes() = default;
        TBytes(const TBytes& other) { Append(other.View()); }
        TBytes(TBytes&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
        TBytes& operator=(TBytes other) noexcept {
            std::swap(block_, other.block_);
            return *this;
        }
        ~TBytes() { Clear(); }
        std::string_view View() const;
        bool empty() const { return View().empty(); }
        // Room for at least n bytes more; the block grows by half again.
        void Reserve(size_t n);
        void Append(std::string_view bytes);
        void Append(char c) { Append(std::string_view(&c, 1)); }
        void ShrinkToFit();
        void Clear();

    private:
        struct THead {
            uint32_t Size, Room;
        };
        void Resize(size_t room);
        THead* block_ = nullptr;
    };

    // Empty for an empty text; else a form letter, then a text as set, or
    // the row and each cell's column, length and characters.
    TBytes data_;
};

// ---- the column assignment ----

std::string WithoutStars(const std::string& caption);

// The workbook columns of identity type, document number and income item,
// found by the managed column's caption, with their headings.
struct TImportKeyColumns {
    int ZZLX = -1, ZZHM = -1, SDXM = -1;
    std::string ZZLXHead, ZZHMHead, SDXMHead;
};
TImportKeyColumns FindImportKeyColumns(IExcelColumnInfoRecs& columns);

// Every importable required column of the kind is assigned (by property).
bool RequiredColumnsAssigned(IColumnInfos& kindColumns, IExcelColumnInfoRecs& columns);

// "|" and each assigned column's property followed by "|", for the columns
// whose caption is one of the kind's.
std::string AssignedPropList(IColumnInfos& kindColumns, IExcelColumnInfoRecs& columns);

// ---- rows ----

// The row list: one line a sheet row, the record's NSRID or empty.
std::vector<std::string> SplitRowList(const std::string& text);
std::string JoinRowList(const std::vector<std::string>& lines);

// A first import: lines gets one empty line per sheet row; the rows to read
// are those after the header row (the first non-empty row with a cell that
// holds one of heads) with at least one non-blank cell.
std::vector<int> SheetRowsToImport(IExcelCells& cells, const std::vector<std::string>& heads,
                                   std::vector<std::string>& lines, IProgressView& progress);

// ---- number cells ----

// Decimals of an imported amount: 4 for the share-price columns of the
// equity-incentive kind, 2 otherwise.
int ImportAmountDecimals(bool equityIncentive, const std::string& prop);
// The cell's number rounded (halves away from zero) as its shortest text;
// false for a text that is no number.
bool RoundedNumberText(const std::string& text, int decimals, std::string& rounded);
// A text's amount, 0 for a text that is no number.
Currency AmountOrZero(const std::string& text);

// ---- a cell written into its record ----

// Writes a cell's text into item's property of column. parse, the manager's
// own text rules, is asked first (true when it stored the text), except for
// a date column, which takes "yyyy-mm-dd" and "yyyymmdd". False when the
// property does not take the text, with the clerk's words in refusal: a date
// asks for its form with the first day of the month sdyf ("yyyymm") as the
// example, a number out of range names its column, another conversion is
// "数据格式不正确"; any other refusal keeps its own text. Exceptions of
// parse reach the caller (a rule's own refusal, such as an unknown
// identity type).
template <class Parse>
bool SetImportedCell(IBusinessObject& item, IColumnInfo& column, const std::string& text, const std::string& sdyf,
                     Parse&& parse, std::string& refusal);

// The plain property write behind SetImportedCell (no text rule took the
// cell).
bool StoreImportedCell(IBusinessObject& item, IColumnInfo& column, const std::string& text, const std::string& sdyf,
                       std::string& refusal);

template <class Parse>
bool SetImportedCell(IBusinessObject& item, IColumnInfo& column, const std::string& text, const std::string& sdyf,
                     Parse&& parse, std::string& refusal) {
    if (!item.HasProp(column.GetPropName())) return true;
    if (column.GetColumnType() != 6 && parse()) return true;
    return StoreImportedCell(item, column, text, sdyf, refusal);
}

// ---- exports ----

// 0 when the description names records and an Excel workbook; else -1 with
// the reason as error 1.
int CheckExportInfo(IExportInfo* info, IErrorInfo& error);

struct TExportColumn {
    std::string Caption;
    int Index;     // into the kind's columns; -1 when the kind lacks it
    bool Numeric;  // written as a number
};
// With the kind's own columns those with the export flag; with the caller's
// columns the visible ones, matched to the kind's by property.
std::vector<TExportColumn> ExportColumnsOf(IColumnInfos& kindColumns, IColumnInfos* callerColumns);

// One sheet of an export: the headings in row 0, one row per record from
// row 1. With Findings column 0 is "错误详情" and the other columns follow.
struct TExportSheet {
    std::vector<std::string> Headers;
    std::vector<bool> Numeric;  // by header; numeric cells take the text's amount (0 when none)
    bool Findings = false;
    int Rows = 0;
    // The texts of row r (from 0): the findings' cell and one per header;
    // false leaves the row empty.
    std::function<bool(int r, std::string& findings, std::vector<std::string>& cells)> Row;
};
// A sheet of the columns' captions and number flags over rows records.
TExportSheet ExportSheetOf(const std::vector<TExportColumn>& columns, int rows);
// Writes the sheet into a new workbook and saves it under the file's .xlsx
// name: 0 with "成功导出%d条信息。" as error 1, or -1 with the failure.
int WriteExportSheet(const TExportSheet& sheet, const std::string& fileName, IProgressView& progress,
                     IErrorInfo& error);

// The export of a description's records of type Record with the kind's or
// the caller's columns, each cell the manager's text of the record's column.
template <class Record>
int ExportRecords(IExportInfo* info, IColumnInfos& kindColumns, IColumnInfos* callerColumns,
                  const std::function<std::string(Record&, int)>& textOf, IProgressView& progress,
                  IErrorInfo& error) {
    if (CheckExportInfo(info, error) != 0) return -1;
    const std::vector<TExportColumn> out = ExportColumnsOf(kindColumns, callerColumns);
    IPtr<IItems> records = info->GetItems();
    TExportSheet sheet = ExportSheetOf(out, records->GetCount());
    sheet.Row = [&](int r, std::string&, std::vector<std::string>& cells) {
        IPtr<Record> item = Supports<Record>(records->GetItem(r));
        if (!item) return false;
        for (size_t j = 0; j < out.size(); ++j)
            if (out[j].Index >= 0) cells[j] = textOf(*item, out[j].Index);
        return true;
    };
    return WriteExportSheet(sheet, info->GetFileName(), progress, error);
}

// The export of the records an import refused: their numbered findings,
// then the cells they were read from under the assignment's headings.
template <class Record>
int ExportRefusedRecords(IExportInfo* info, IExcelColumnInfoRecs* columns, IProgressView& progress,
                         IErrorInfo& error) {
    if (CheckExportInfo(info, error) != 0) return -1;
    if (!columns) throw Exception("导出参数不完整。");
    IPtr<IItems> records = info->GetItems();
    TExportSheet sheet;
    sheet.Findings = true;
    for (int k = 0; k < columns->Count(); ++k) sheet.Headers.push_back(columns->GetItem(k)->GetFileCaption());
    sheet.Rows = records->GetCount();
    sheet.Row = [&](int r, std::string& findings, std::vector<std::string>& cells) {
        IPtr<Record> item = Supports<Record>(records->GetItem(r));
        if (!item) return false;
        findings = NumberedFindings(item->GetErrorMsg());
        const std::vector<std::string> values = CellRecordValues(item->GetExcelContent());
        for (size_t j = 0; j < values.size() && j < cells.size(); ++j) cells[j] = values[j];
        return true;
    };
    return WriteExportSheet(sheet, info->GetFileName(), progress, error);
}

// ---- the import template ----

enum class TTemplateDownload { Missing, Cancelled, Refused, Done };
// Offers the save dialog with the proposed name (".xlsx"), moves an existing
// file of the chosen name aside (a numbered ".bak" name beside it) and
// copies the template there; the UI service tells the clerk every outcome
// but a missing template and a cancelled dialog.
TTemplateDownload DownloadTemplate(const std::string& templateFile, const std::string& proposedName);

}  // namespace kv
