// The row statements of an income kind, built once from the columns of its
// table: an INSERT of every column, an UPDATE and a DELETE by key columns,
// each with numbered parameters so that a save prepares it once and binds
// every record's values from the record's property table; and the reading
// of a stored row's fields into a record by column name.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "f_BusinessIntf.h"
#include "f_DBIntf.h"

namespace kv {

enum class TIncomeColumnKind { Int, Text, Date, Money };

// A column of an income table and the record property behind it, dotted for
// a property of one of the record's parts ("BQQTKC.NJ"). Without a property
// the column is written as 0 (or the empty text) and never read back.
struct TIncomeColumn {
    const char* Name;
    const char* Prop;
    TIncomeColumnKind Kind;
};

// Whether an insert stores a new row id in the column WYID: never, when the
// record has none, or always.
enum class TNewRowId { Never, WhenEmpty, Always };

struct TIncomeStatementDef {
    std::string Table;
    std::vector<TIncomeColumn> Columns;
    // The columns that name the stored row of an update and of a delete.
    std::vector<const char*> UpdateKey, DeleteKey;
    TNewRowId NewRowId = TNewRowId::WhenEmpty;
};

class TIncomeRowStatements;

// One statement: SQL with the parameters ?1, ?2, … and the columns whose
// values fill them, in order.
class TIncomeRowStatement {
public:
    const std::string& SQL() const { return sql_; }
    void Bind(IDBParamList& params, TBusinessObject& record) const;

private:
    friend class TIncomeRowStatements;
    const TIncomeRowStatements* owner_ = nullptr;
    std::string sql_;
    std::vector<int> columns_;
    TNewRowId newRowId_ = TNewRowId::Never;
};

class TIncomeRowStatements {
public:
    // prototype: a record of the kind; its property table (and its parts')
    // names the properties of the columns.
    TIncomeRowStatements(const TIncomeStatementDef& def, TBusinessObject& prototype);
    TIncomeRowStatements(const TIncomeRowStatements&) = delete;
    TIncomeRowStatements& operator=(const TIncomeRowStatements&) = delete;

    const TIncomeRowStatement& Insert() const { return insert_; }
    const TIncomeRowStatement& Update() const { return update_; }
    const TIncomeRowStatement& Delete() const { return delete_; }
    // The statement of "INSERT", "UPDATE" or "DELETE"; nil for another text.
    const TIncomeRowStatement* ForSaveType(const std::string& saveType) const;
    // Stores a loaded value into the property of the column; false when no
    // column has that name or its property cannot be written. NULL leaves
    // the property as it is.
    bool LoadField(const std::string& column, IDBValue* value, TBusinessObject& record) const;
    // The same by the column's number from FieldOf, found once for all the
    // rows of a statement; -1 for a name no column has.
    int FieldOf(const std::string& column) const;
    bool LoadField(int field, IDBValue* value, TBusinessObject& record) const;

private:
    friend class TIncomeRowStatement;
    struct TAccess {
        const TIncomeColumn* Column = nullptr;
        const TPropInfo* Part = nullptr;  // the part property of a dotted name
        const TPropInfo* Prop = nullptr;
        bool Writable = false;  // a property a load may set
        bool RowId = false;     // the WYID column
    };
    // The object that holds the column's property: the record or its part.
    static TBusinessObject* Holder(const TAccess& a, TBusinessObject& record, IPtr<IBusinessObject>& hold);
    int IndexOf(const char* name) const;
    std::string KeyClause(const std::vector<const char*>& key, TIncomeRowStatement& st) const;
    void BindColumn(IDBParamList& params, int index, const TAccess& a, TBusinessObject& record,
                    TNewRowId newRowId) const;

    std::vector<TIncomeColumn> columns_;
    std::vector<TAccess> access_;
    std::unordered_map<std::string, int> byName_;
    TIncomeRowStatement insert_, update_, delete_;
};

}  // namespace kv
