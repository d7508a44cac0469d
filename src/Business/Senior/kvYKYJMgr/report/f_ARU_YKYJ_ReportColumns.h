// A row of a TaxML list filled from the current record of a query: each
// element names its source in a short rule text, compiled once per query
// against the query's columns.
//   "#"        running number
//   "=text"    the text itself ("=" an empty element)
//   "COL"      the column's amount, empty when the column is null
//   "COL*"     the column's amount, 0 when the column is null
//   "T:COL"    the column's text through the host's TaxML text
//   "I:COL"    the column's text as stored
//   "RATE"     the rate column SL as a fraction
//   anything else in square brackets: a rule of the row writer itself
#pragma once

#include <string>
#include <vector>

#include "f_TaxMLWriter.h"
#include "f_DBIntf.h"

namespace kv {

enum class TSourceKind { Seq, Literal, Amount, AmountOrZero, Markup, Text, Rate, Special };

struct TElementSource {
    const char* Element = nullptr;
    TTaxMLTag Tag;            // the element's tags
    TSourceKind Kind = TSourceKind::Literal;
    std::string Arg;          // literal text, or the special rule
    IPtr<IDBValue> Column;    // the column read
    int Total = -1;           // index of the total the element adds to
};

// The sources of one row, in element order, for the query's columns; raises
// when a rule names a column the query does not have. Totals are taken only
// where withTotals is set.
std::vector<TElementSource> CompileRow(const std::vector<std::pair<const char*, const char*>>& rules, IDBFields* fields,
                                       bool withTotals);

// Running totals a row adds its amounts to, or none.
using TTotalsRef = Currency*;

// An amount element (empty when asked), added to its total.
void WriteAmount(TTaxMLWriter& file, const TElementSource& s, Currency v, bool empty, TTotalsRef totals);
// Every kind but Special, which the row writer handles itself.
void WriteSource(TTaxMLWriter& file, const TElementSource& s, int seq, TTotalsRef totals);
// The position of the first element of the kind; -1 when none.
int IndexOfKind(const std::vector<TElementSource>& row, TSourceKind kind);

// The column's value as an amount; 0 for null.
inline Currency ColumnAmount(IDBValue* v) { return v ? v->AsCurrency() : Currency(); }

}  // namespace kv
