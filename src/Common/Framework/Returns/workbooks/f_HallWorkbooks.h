// The workbooks of a return exported in the tax hall's import layout: copies
// of one template numbered 0, 1, … in a work folder, one of them open at a
// time. A sheet holds a fixed number of rows in each workbook; a sheet that
// is full goes on in the same sheet of the next workbook, which is made from
// the template when it does not exist yet. The main sheet of every
// workbook carries its own head and the totals of its own rows: the return
// writes them through the two hooks. At the end every workbook made is
// zipped.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "f_ARU_GQZRIntf.h"
#include "f_ARU_ScheduleIntf.h"
#include "f_CodeDictIntf.h"
#include "f_CommonIntf.h"
#include "f_ExcelServiceIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

namespace kv::hall {

// The sheet being filled: its name, its rows in one workbook (from
// FirstRow up to, not including, EndRow), the sheet of the open workbook
// and the row to write next.
struct TSheetCursor {
    TSheetCursor(std::string name, int firstRow, int endRow)
        : Name(std::move(name)), FirstRow(firstRow), EndRow(endRow), Row(firstRow) {}
    std::string Name;
    int FirstRow, EndRow;
    IPtr<IExcelCells> Sheet;
    int Row;
};

class THallWorkbooks {
public:
    // The workbooks are folder + stem + (index, none for 0) + ".xlsx"; the
    // failures name the class in traceClass.
    THallWorkbooks(IExcelService& excel, IErrorInfo& error, std::string templatePath, std::string folder, std::string stem,
                   std::string mainSheet, std::string traceClass);

    // Leaving a workbook whose main sheet was being filled: its totals.
    std::function<void(IExcelCells& mainSheet)> WriteTotals;
    // A workbook made for the main sheet: its head.
    std::function<void(IExcelCells& mainSheet)> WriteHead;

    std::string PathOf(int index) const;
    // The workbook of the index open for the sheet of that name (made from
    // the template when new); the open one first gets its totals when the
    // main sheet is being filled, and is saved.
    bool Open(int index, const std::string& sheetName);
    // Workbook 0 open and the cursor at the sheet's first row.
    bool Begin(TSheetCursor& cursor);
    // Before a row is written: the next workbook when the sheet is full.
    bool NextRow(TSheetCursor& cursor);
    // The open workbook saved under its own path.
    bool Save();
    // Every workbook made into the zip file.
    bool Zip(const std::string& zipPath);
    // Zipped, and the zip copied to the target (replacing a file there).
    bool Deliver(const std::string& zipPath, const std::string& target);

    IExcelService& Excel() { return *excel_; }
    const std::vector<std::string>& Files() const { return files_; }
    int OpenIndex() const { return open_; }

private:
    bool FindSheet(TSheetCursor& cursor);

    IErrorInfo& error_;
    IPtr<IExcelService> excel_;
    std::string template_, folder_, stem_, main_, trace_;
    int open_ = -1;
    std::vector<std::string> files_;
};

// The first sheet of the name, nil when the workbook has none.
IPtr<IExcelCells> SheetNamed(IExcelWorkbook& book, const std::string& name);

// The head of a main sheet: in row 2 the agent's code and name and the
// first and last day of the month ("yyyy-mm-dd"), in row 3 the declaration
// by department ("是" with the department's code and name, or "否"), at the
// columns given.
void WriteAgentHeader(IExcelCells& sheet, const std::string& sdyf, const int (&agentCols)[4], const int (&deptCols)[3]);

// Columns 6 to 14 of a row of the donation sheet: the additional
// information, the donee's taxpayer code and name, the voucher, the date,
// the amount, the deduction ratio ("0.3" for code 1, "1" for code 2, the
// template's cell for another) and the deduction, the remark.
void WriteDonationCells(IExcelCells& sheet, int row, IARU_ZYKCDJZZCItem& donation);

// "code|name" of a code of the dictionary.
std::string CodeAndName(const std::string& code, IBaseCodeDict& dict);
// "__code__name__", the hall's form of a coded choice.
std::string Coded(const std::string& code, const std::string& name);
// Full-width brackets made ASCII ones.
std::string AsciiBrackets(std::string text);

// Columns 1 to 4 of a person's row: the name, "type|name" of the document,
// its number and "country|name".
void WritePersonCells(IExcelCells& sheet, int row, INsrItem& person);

// Columns 1 to 31 of a row of the equity-transfer sheet: one detail of a
// transfer; person is the transferor's staff record (nil: no country),
// provinceName the name of the transferee's province (empty: the cell
// stays empty).
void WriteEquityTransferRow(IExcelCells& sheet, int row, IGQZR_ItemData& transfer, IGQZR_MXItem& detail,
                            INsrItem* person, const std::string& provinceName);
// Every detail of every transfer of the list written as a row of the
// equity-transfer sheet from the cursor on; provinceName names a
// transferee's province code (asked only for a code). False with the
// reason when the next workbook cannot be opened.
bool WriteEquityTransferSheet(THallWorkbooks& books, TSheetCursor& cursor, IGQZR_ItemsData* transfers,
                              const std::function<std::string(const std::string&)>& provinceName,
                              IProgressView& progress);

// Every donation of a person declared in detail written as a row of the
// donation sheet from the cursor on: the person (columns 1 to 4, by
// personCells; WritePersonCells when none is given), the item (itemName of
// its code) and the donation's own cells. False with the reason when the
// next workbook cannot be opened.
using TPersonCells = std::function<void(IExcelCells& sheet, int row, INsrItem& person)>;
bool WriteDonationSheet(THallWorkbooks& books, TSheetCursor& cursor, IARU_ZYKCDJZZCSummaryItems* groups,
                        const std::function<std::string(const std::string&)>& itemName, IProgressView& progress,
                        const TPersonCells& personCells = {});

// The donations the host's schedules keep for the month (asked with the
// return's two kinds) written as the donation sheet, as WriteDonationSheet
// does. False with the schedules' reason in error; raises when there is no
// schedule service.
bool ExportDonationSheet(THallWorkbooks& books, TSheetCursor& cursor, IErrorInfo& error, int loadKind,
                         const std::string& sdyf, int scheduleKind,
                         const std::function<std::string(const std::string&)>& itemName, IProgressView& progress,
                         const TPersonCells& personCells = {});

// The work folder of an export emptied (through the host) and made again;
// raises when either fails.
void ResetExportFolder(const std::string& folder);

// One export of a return at a time: the returns share the work folder, and
// an export started from a message that another's progress lets through
// would empty it under the first. Refused (with the reason) while one runs.
class TExportTurn {
public:
    explicit TExportTurn(IErrorInfo& error);
    ~TExportTurn();
    TExportTurn(const TExportTurn&) = delete;
    TExportTurn& operator=(const TExportTurn&) = delete;
    bool Granted() const { return granted_; }

private:
    bool granted_ = false;
};

}  // namespace kv::hall
