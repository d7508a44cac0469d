// The statements the return modules save their income rows with, made
// from a manager's column list rather than written by hand: the INSERT,
// UPDATE and DELETE of a table, each parameter named ":" + the type letter
// of the column's field type + the record property it takes, and the
// parameter layouts that bind a record's values to a prepared statement.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "f_BusinessIntf.h"
#include "f_CommonIntf.h"
#include "f_DBIntf.h"

namespace kv {

// The type letter of a column's field type: 0, 4, 5 "s", 1 "i", 2 "f",
// 3 "m", 6 "d", 7 "t", 8 "c", 9 "b", 10 "a", 11 "o"; '\0' for any other.
char ParamTypeLetter(int fieldType);
// The parameter data-type code of a letter (any case): s 6, i 2, f 4, m 5,
// b 12, c 11, a 16, d 9, t 10, e 13, w 7, o 8; 0 for any other.
int ParamDataType(char letter);

// What the macros of a column default stand for.
struct TDefaultMacros {
    int32_t KJYWRID = 0;
    std::string KJYWRBM, SDYF, KJYF;
};
// A default that begins with "%" with each of "%KJYWRID%", "%KJYWRBM%",
// "%SDYF%", "%ZCYF%" (the income month as well) and "%KJYF%" replaced,
// letter case counting; any other value as it is.
std::string ExpandDefaultValue(const std::string& value, const TDefaultMacros& macros);

enum class TSaveKind { Insert = 0, Update = 1, Delete = 2 };

// One parameter of a generated statement: the record property it takes
// (the field name where the column names none) and its type letter.
struct TStatementParam {
    std::string Prop;
    char Letter = '\0';
    std::string Name() const { return ":" + std::string(Letter ? 1 : 0, Letter) + Prop; }
};

struct TColumnStatement {
    std::string SQL;
    std::vector<TStatementParam> Params;
};

// The three statements of a table over the column list in its order:
// columns without a field name are left out, and those tagged "BG" (they
// exist only in the backup twin) unless withBG. Auto-numbered columns
// (field type 10) are never inserted or assigned; key columns (FieldKey)
// name the row an UPDATE or DELETE writes.
class TColumnStatements {
public:
    // indexed: the table's indexed columns (IndexedColumns), for the
    // update in place.
    TColumnStatements(IColumnInfos* columns, std::string table, bool withBG,
                      const std::vector<std::string>& indexed = {});

    const TColumnStatement& Insert() const { return insert_; }
    // False when the layout leaves nothing to assign.
    bool HasUpdate() const { return !updateAssignments_.empty(); }
    const TColumnStatement& Update() const { return update_; }
    // The update of a stored row, found by its row id (kRowIdParam) and
    // its key, that holds the values of its indexed columns already: those
    // columns are compared (by IS, byte for byte) instead of assigned, so
    // the engine rewrites no index entry of the row. A row it leaves
    // untouched needs the full Update. False without key columns, when no
    // assigned column is indexed, or when nothing else is assigned.
    bool HasUpdateInPlace() const { return !inPlace_.SQL.empty(); }
    const TColumnStatement& UpdateInPlace() const { return inPlace_; }
    // The row id of the stored row of a record's key, for UpdateInPlace.
    const TColumnStatement& RowIdOfKey() const { return rowIdOfKey_; }
    static constexpr const char* kRowIdParam = ":kvRowId";
    const TColumnStatement& Delete() const { return delete_; }
    const TColumnStatement& Of(TSaveKind kind) const {
        return kind == TSaveKind::Insert ? insert_ : kind == TSaveKind::Update ? update_ : delete_;
    }

private:
    TColumnStatement insert_, update_, delete_, inPlace_, rowIdOfKey_;
    std::vector<TStatementParam> updateAssignments_;
};

// The columns of the table's indexes, each once; empty when the table has
// none or they cannot be read.
std::vector<std::string> IndexedColumns(IDBMechanism& db, const std::string& table);

// One bound parameter: the record's property (by its index in the record
// class's table), or the column's default when the record has none.
struct TSQLParam {
    int Index = 0;      // of the command's parameter list, from 1
    int PropIndex = -1;
    std::string Name;   // the property name
    int Kind = 0;       // the data-type code of the letter
    TVariant Value;     // the default, converted by the letter
};
using TSQLParams = std::vector<TSQLParam>;

// The parameter layouts of one save, one per kind, each worked out from
// the command and the first record bound with it and kept for the rest.
class TSaveParams {
public:
    TSaveParams(IColumnInfos* columns, TDefaultMacros macros) : columns_(columns), macros_(std::move(macros)) {}

    // Sets the command's parameters from the record: a property's value
    // converted by the letter (amounts as four-decimal money), else the
    // constant of the column's default.
    void Bind(TSaveKind kind, const TColumnStatement& statement, IBusinessObject& record, IDBParamList& params);
    // The same for the statements' UpdateInPlace (the row id bound apart)
    // and RowIdOfKey.
    void BindUpdateInPlace(const TColumnStatement& statement, IBusinessObject& record, IDBParamList& params);
    void BindRowIdOfKey(const TColumnStatement& statement, IBusinessObject& record, IDBParamList& params);
    // Forgets the layouts (a caller that works each record out afresh).
    void Clear();

private:
    void BindLayout(TSQLParams& layout, const TColumnStatement& statement, IBusinessObject& record,
                    IDBParamList& params);
    void Build(TSQLParams& layout, const TColumnStatement& statement, IBusinessObject& record, IDBParamList& params);
    TVariant DefaultOf(const std::string& prop, char letter);

    IPtr<IColumnInfos> columns_;
    TDefaultMacros macros_;
    std::array<TSQLParams, 3> layouts_;
    TSQLParams inPlace_, rowIdOfKey_;
};

}  // namespace kv
