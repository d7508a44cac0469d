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
