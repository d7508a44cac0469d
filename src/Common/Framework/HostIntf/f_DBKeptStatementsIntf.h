// Statements a connection keeps prepared for texts run again and again, a
// record at a time; asked of a mechanism with Supports (a mechanism without
// it hands out new statements only).
#pragma once

#include <string>

#include "f_DBIntf.h"

namespace kv {

// A text's query or command is made once and handed out again, reset,
// whenever no caller still holds it; a caller asking while it is held gets
// one of its own. The values bound by the last run stay: bind every
// parameter. Close a query before letting it go: one left on a row keeps
// its read of the database until it is handed out again. A closed
// connection drops them with its other statements; the next run prepares
// them again.
struct IDBKeptStatements : virtual IDBObject {
    KV_DECLARE_IID("{440A53A0-CBB3-4630-94E3-DC6C81AD9CB1}");
    virtual IPtr<IDBQuery> KeptQuery(const std::string& sql) = 0;
    virtual IPtr<IDBCommand> KeptCommand(const std::string& sql) = 0;
};

}  // namespace kv
