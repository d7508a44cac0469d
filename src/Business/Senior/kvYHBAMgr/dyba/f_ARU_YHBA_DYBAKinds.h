// The deferred-tax filing kinds as they are stored: per head kind its head
// table, its row kinds (each with its detail table, column-description
// name and own columns), the order its rows are loaded in and the date
// form of its statements; and how a record's values become SQL literals.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_YHBA_DYBADeclareInfoIntf.h"
#include "f_ARU_YHBA_DYBAItemIntf.h"
#include "f_ARU_YHBA_FilingKinds.h"
#include "f_CodeDictIntf.h"

namespace kv {

struct TDYBARowKind {
    // The row-kind code, from the dictionary "递延纳税数据类型".
    std::string (IDYBASJLBCodeDict::*Code)();
    const char* Table;
    const char* ColumnInfoName;
    // The kind's columns after the common ones (XH, KJYWRID, WYID, SDYF,
    // NSRID), in the order of the row's properties.
    std::vector<std::string> Columns;
};

struct TDYBAHeadKind {
    // The head-kind code, from the dictionary "递延纳税申报类型".
    std::string (IDYBASBLBCodeDict::*Code)();
    TYHBAFilingKind Filing;
    const char* HeadTable;
    // The row kinds as the kind lists them, and as it loads them.
    std::vector<const TDYBARowKind*> Rows;
    std::vector<const TDYBARowKind*> LoadOrder;
    // How the kind's statements write dates.
    const char* DateFormat;
    // The head's own columns after the common ones.
    std::vector<std::string> HeadColumns;
};

// The four kinds in the order "DYBA01" to "DYBA04".
const std::vector<TDYBAHeadKind>& DYBAHeadKinds();
std::string HeadKindCode(const TDYBAHeadKind& kind);
std::string RowKindCode(const TDYBARowKind& kind);
// nullptr for a code of no kind.
const TDYBAHeadKind* DYBAHeadKind(const std::string& balb);
const TDYBARowKind* DYBARowKind(const std::string& bblb);
// The head kind that serves the row kind; nullptr for another code.
const TDYBAHeadKind* DYBAHeadKindOfRow(const std::string& bblb);

// Empty for a code of no kind.
std::string GetDetailTableName(const std::string& bblb);
std::string GetHeadTableName(const std::string& balb);

// The columns of the kind's head table in the order the head save writes
// them: the agent, numbers, months and contact, the kind's own, then the
// filing date, counts and marks (BALB is the kind's and not stored).
std::vector<std::string> DYBAHeadColumns(const TDYBAHeadKind& kind);

// The value of the record's property as an SQL literal: integers in
// decimal, amounts as their shortest decimal text, dates in dateFormat and
// texts quoted (embedded quotes doubled). Raises for a name the record has
// not.
std::string SQLLiteralOf(IBusinessObject& record, const std::string& name, const char* dateFormat);
// "A, B, C" and the literals "v1, v2, v3" or "A = v1, B = v2" of the columns.
std::string JoinColumns(const std::vector<std::string>& columns);
std::string SQLValuesOf(IBusinessObject& record, const std::vector<std::string>& columns, const char* dateFormat);
std::string SQLAssignmentsOf(IBusinessObject& record, const std::vector<std::string>& columns,
                             const char* dateFormat);

}  // namespace kv
