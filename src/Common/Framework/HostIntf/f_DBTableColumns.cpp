#include "f_DBTableColumns.h"

namespace kv {

std::string EmptyQuerySQL(const std::string& table) { return "SELECT * FROM " + table + " WHERE 1=0 "; }

bool ReadTableColumns(IDBQuery& query, const std::string& table, std::string& columns) {
    columns.clear();
    if (!query.OpenSQL(EmptyQuerySQL(table))) return false;
    IPtr<IDBFields> fields = query.GetFields();
    for (int i = 0; fields && i < fields->Count(); ++i) columns += (i ? ", " : "") + fields->FieldName(i);
    query.Close();
    return !columns.empty();
}

}  // namespace kv
