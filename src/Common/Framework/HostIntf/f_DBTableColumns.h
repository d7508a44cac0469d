// The column list of a table, read from a query that returns no row: the
// copies between a table and its backup twin name the table's columns on
// both sides, so a twin that lacks one of them fails instead of losing it.
#pragma once

#include <string>

#include "f_DBIntf.h"

namespace kv {

// "SELECT * FROM <table> WHERE 1=0 ", the statement the list is read with.
std::string EmptyQuerySQL(const std::string& table);

// The table's column names in its column order, joined with ", ". False
// when the query fails (the query's error then tells why); the table name
// is the caller's constant, never outside input.
bool ReadTableColumns(IDBQuery& query, const std::string& table, std::string& columns);

}  // namespace kv
