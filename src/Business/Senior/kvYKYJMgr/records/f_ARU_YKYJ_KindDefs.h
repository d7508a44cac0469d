// The income kinds as data: per kind its income items, caption, tables,
// column file, record class, and the columns of its table with the record
// property behind each, from which the row statements are built.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_YKYJ_TaxItemImpl.h"

namespace kv {

enum class TColKind { Int, Text, Date, Money };

struct TKindColumn {
    const char* Name;
    // The record property, dotted for a part ("BQQTKC.NJ").
    const char* Prop;
    TColKind Kind;
};

// Which columns identify a stored row for an update or a delete.
enum class TRowKey {
    Full,      // KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM
    Short,     // KJYWRID, NSRID, SDYF, SDXM
    FullWYID,  // the full key and WYID
    WYID,      // WYID alone
};

// Whom a kind lets have rows, beyond the base rule of every manager.
enum class TNsrRule {
    Base,
    // the base rule with the month test reversed: interns are refused only
    // before 202007 (author's remuneration, royalties)
    InternBefore202007,
    // no employees or interns once the income month is current (labour)
    NoEmployeeOrIntern,
    // employees only once the income month is current
    Employee,
    // no interns once the income month is current (annuity, pension)
    NotIntern,
};

// Where the withheld-tax total of a kind comes from.
enum class TYKJSESource { None, Result, Detail };

using TRecordTest = bool (*)(IARU_YKYJ_TaxItem*);
template <class I>
bool IsRecordOf(IARU_YKYJ_TaxItem* item) {
    return item && Supports<I>(item);
}

struct TKindDef {
    const char* Code;  // GZXJ, LWBC, ...
    const char* SDXM;  // the manager's income-item code
    std::vector<const char*> Items;
    const char* Caption;
    const char* Table;
    const char* BGTable;
    const char* ColumnFile;
    bool SingleRowPerPerson;
    TTaxItemClass RecordClass;
    std::vector<TKindColumn> Columns;
    TRowKey UpdateKey;
    TRowKey DeleteKey;
    // The update that leaves the cumulative special deductions (wages).
    std::vector<const char*> FilteredColumns;

    // The record interface of the kind and the refusals of a record of
    // another kind by the row statement and by the single save.
    TRecordTest IsRecord = nullptr;
    const char* SaveSQLRefusal = "";
    const char* SaveObjectRefusal = "";
    TNsrRule NsrRule = TNsrRule::Base;
    // What NotIntern refuses with, the type's name in %s.
    const char* InternRefusal = "";
    // Wages store a new row id with every insert.
    bool NewWYIDPerInsert = false;
    // A single record is saved as a list of one (row loop, summary row).
    bool SaveObjectAsList = false;
    // The method name the row statement's failures are logged under.
    const char* SaveSQLMethod = "DoGetSaveSQL";
    // The name of the kind's import template under "Help/zy/" where it is
    // not the caption.
    const char* TemplateName = nullptr;

    // The totals over the calculated results: the result table, whether
    // its rows are matched by WYID too, whether the income total reads the
    // result table alone, the income summed, where withheld tax comes from.
    const char* ResultTable = "";
    bool ResultByWYID = false;
    bool IncomeFromResult = false;
    const char* TotalIncome = "B.SRE";
    // Wages: the income total reads the results of one row per person,
    // without the kind's item filter.
    const char* PersonResultTable = "";
    TYKJSESource YKJSE = TYKJSESource::None;
    // The sums of the kind's summary row of the declaration sub-table.
    const char* SummaryIncome = "SRE";
    const char* SummaryDeduction = "KCJJCHJ";

    // "TARU_YKYJ_TaxItemManager" and the code: the name of traces and logs.
    std::string ClassName() const { return std::string("TARU_YKYJ_TaxItemManager") + Code; }

    // " AND SDXM=" and the code, or " AND SDXM IN (...)" for several items.
    std::string ExtraWhereSQL() const;
    bool Handles(const std::string& sdxm) const;
};

const TKindDef& KindGZXJ();
const TKindDef& KindLWBC();
const TKindDef& KindAccumulateLWBC();
const TKindDef& KindGCSD();
const TKindDef& KindTXQSYFSD();
const TKindDef& KindQNJ();
const TKindDef& KindNJLQ();
const TKindDef& KindGQJL();
const TKindDef& KindJCLDHTYCXBC();
const TKindDef& KindTQTX();
const TKindDef& KindYQFZRSR();
const TKindDef& KindDWDJXZGSF();
const TKindDef& KindNTBC();
const TKindDef& KindSSDYXSYYLJ();
// Every kind, for checks over all of them.
std::vector<const TKindDef*> AllKinds();

}  // namespace kv
