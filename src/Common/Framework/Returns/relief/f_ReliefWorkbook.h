// What the relief-schedule workbooks of the returns share, whatever the
// return's own records: the import sheet's header check, the checks of one
// imported row against the staff register and the code dictionaries, the
// entries of the import report, the retelling of the quota message, and the
// code-list rows of the template. A return gives its few texts as data.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "f_Currency.h"
#include "f_ExcelServiceIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_UIIntf.h"

namespace kv::relief {

inline constexpr int kSheetColumns = 8;

// A return's import sheet: its headers (each header cell equal to its
// text after trimming, or only containing it) and the texts of the amount
// column's checks.
struct TImportSheet {
    const char* Headers[kSheetColumns];
    bool HeadersContained;
    const char* AmountField;  // in "【%s】项为空…"
    const char* NotNumber;    // the amount is no number
    const char* Negative;     // the amount is below 0
    // Income items whose reliefs the system makes (a code prefix), with
    // the refusal; nil for none.
    const char* SystemMadeItems;
    const char* SystemMadeText;
    // An income item's name the sheet may give for another; nil for none.
    const char* ItemAlias = nullptr;
    const char* ItemAliasOf = nullptr;
};

// The template whose every column is required ("*姓名" …), its amount
// named "减免税额"; a return adds its income items and alias.
inline constexpr TImportSheet kRequiredColumnsSheet{
    {"*姓名", "*证件类型", "*证件号码", "*所得项目", "*减免方式", "*减免事项", "*减免性质", "*减免税额（免税收入）"},
    false,
    "减免税额",
    "【减免税额】必须是数字。",
    "【减免税额】不能小于零。",
    nullptr,
    nullptr};

// The first sheet of a filled import template, opened in the Excel service;
// nil with the reason (code 1) in error when the file is missing or
// unreadable, or its sheet is not the template (the workbook then closed).
IPtr<IExcelCells> OpenImportSheet(const std::string& fileName, const TImportSheet& sheet, IErrorInfo& error);

// One sheet row read and checked: Check gives the first failing check's
// text, empty when the row is good and the fields below are set.
class TImportRow {
public:
    explicit TImportRow(const TImportSheet& sheet) : sheet_(sheet) {}
    std::string Check(IExcelCells& cells, int row);

    IPtr<INsrItem> Person;
    std::string Item, Matter, Nature;
    int32_t Method = 0;  // JMFS: 0 reduction, 1 exemption
    Currency Amount;     // rounded to cents

private:
    std::string CheckPerson(const std::string& name, const std::string& type, const std::string& number);
    std::string CheckItem(const std::string& text);
    std::string CheckMethod(const std::string& text);
    std::string CheckReduction(const std::string& matter, const std::string& nature);
    std::string CheckAmount(const std::string& text);

    const TImportSheet& sheet_;
};

// Reads the rows below the header: each non-empty one counts in read, is
// checked, and when good goes to addLine with its sheet row (from 1); a
// failing check, or what addLine raises, becomes an entry "行:N ". The
// progress shows the row in percent of the rows, or the row itself.
void ReadImportRows(IExcelCells& cells, const TImportSheet& sheet, IProgressView& progress, bool percent,
                    std::string& entries, int& read,
                    const std::function<void(const TImportRow& row, int sheetRow)>& addLine);

// The tag of a line read from a sheet row: the row under "RowId".
std::string RowTag(int sheetRow);
// The sheet row a line's tag keeps; empty for none.
std::string RowOfTag(const std::string& tag);

std::string JoinRows(const std::vector<std::string>& rows);

// The sheet rows of the lines (Line answers GetTag), comma-separated.
template <class Line>
std::string RowsOf(IItems& lines) {
    std::vector<std::string> rows;
    for (int i = 0; i < lines.GetCount(); ++i)
        if (IPtr<Line> line = Supports<Line>(lines.GetItem(i))) rows.push_back(RowOfTag(line->GetTag()));
    return JoinRows(rows);
}

// The lines of one import by person, income item, relief method, matter
// and nature: a line that repeats an earlier one is refused with an entry
// that names both rows.
class TRepeatedLines {
public:
    template <class Line>
    bool Repeats(Line& line, const std::string& row, std::string& entries) {
        return Repeats(Key(line.GetNSRID(), line.GetSDXM(), line.GetJMFS(), line.GetJMSX(), line.GetJMXZ()), row,
                       entries);
    }

private:
    static std::string Key(const std::string& nsrid, const std::string& sdxm, int32_t jmfs, const std::string& jmsx,
                           const std::string& jmxz);
    bool Repeats(const std::string& key, const std::string& row, std::string& entries);
    std::unordered_map<std::string, std::string> firstRow_;
};

// "减免税额" for JMFS 0, "免税收入" for any other.
std::string MethodText(int32_t jmfs);

// An entry of the report: a line break, the label, the text, a line break.
void AddEntry(std::string& entries, const std::string& label, const std::string& text);

// The quota check's message ("…上限[6000.00]元") retold for the rows: from
// "上限[" up to its last character.
std::string QuotaEntry(const std::string& message, const std::string& rows);

// The code-list rows of one relief method from firstRow (method, item name,
// matter code and name, nature code and name), one row inserted after each,
// for the income items (code, name) in the month's period; the next row.
// An item without reliefs gets no row, and is told to noReliefs (code,
// name) when given, else to the debug log under traceTag.
int WriteCodeRows(IExcelCells& sheet, const std::vector<std::pair<std::string, std::string>>& items, int32_t jmfs,
                  int firstRow, const std::string& sdyf, const char* traceTag,
                  const std::function<void(const std::string& code, const std::string& name)>& noReliefs = {});

}  // namespace kv::relief
