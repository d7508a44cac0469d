// The tables of the local database. Every table the modules use is one row
// of the definition table; opening the database creates the missing tables
// and adds missing columns to tables an earlier version created. Nothing is
// ever dropped or rebuilt, so the rows of an older database stay.
//
// A module that adds tables adds their rows here (with the backup twin of a
// table that its amendments write), with the keys its INSERT OR REPLACE
// statements rely on.
#pragma once

#include <string>
#include <vector>

#include "f_DBIntf.h"

namespace kv {

enum class TFieldType { Integer, Text, Money, Real, DateTime };

struct TFieldDef {
    const char* Name;
    TFieldType Type;
};

struct TTableDef {
    const char* Name;
    std::vector<TFieldDef> Fields;
    // A single integer column becomes the row key; an empty key leaves the
    // engine's row number.
    std::vector<const char*> PrimaryKey;
    std::vector<std::vector<const char*>> UniqueKeys;
    // Plain indexes, for the lookups of large tables.
    std::vector<std::vector<const char*>> Indexes = {};
    // The integer row key is never given again, not even after the row
    // with the highest key was deleted.
    bool AutoIncrement = false;
};

const std::vector<TTableDef>& SchemaTables();

std::string CreateTableSQL(const TTableDef& table);

// The statements that bring the database up to the definitions, in order;
// empty when nothing is missing. False with the reason when the database
// cannot be read.
bool SchemaChanges(IDBMechanism* db, const std::vector<TTableDef>& tables, std::vector<std::string>& sql,
                   std::string& error);

// Runs the changes in one transaction; false with the reason, and nothing
// changed, when one fails.
bool EnsureSchema(IDBMechanism* db, const std::vector<TTableDef>& tables, std::string& error);
inline bool EnsureSchema(IDBMechanism* db, std::string& error) { return EnsureSchema(db, SchemaTables(), error); }

}  // namespace kv
