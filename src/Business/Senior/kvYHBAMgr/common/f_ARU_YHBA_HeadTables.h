// The database steps of a filing kind whose heads and their rows are kept
// in tables tied by the head's WYSBH. A failed step is logged with its SQL
// under "[<manager>.<method>]" and reported as (1000002, kDBOperationFailed).
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "f_CommonIntf.h"
#include "f_DBIntf.h"
#include "f_UIIntf.h"

namespace kv {

// A stored text, blank for NULL.
std::string YHBAStoredText(IDBFields& fields, const char* name);

class TYHBAHeadTables {
public:
    TYHBAHeadTables(IErrorInfo& error, const char* manager) : error_(error), manager_(manager) {}

    // Opens a query of the loading; false after the report.
    bool Open(IDBQuery& query, const std::string& sql) const;
    // Runs a statement of the saving; false after the report.
    bool Execute(IDBCommand& command, const std::string& sql) const;
    // Replaces a head in one transaction: each delete (its %q the WYSBH),
    // then, unless the params say SAVETYPE=DELETE, store. 0, or -1 with
    // nothing changed.
    int Replace(const std::string& wysbh, std::initializer_list<const char*> deletes, const std::string& params,
                const std::function<bool(IDBCommand&)>& store) const;
    // Deletes the stored head (save given SAVETYPE=DELETE), then gives it
    // its new number: 0, or -1 when the delete failed and nothing moved.
    int DeleteThenRenumber(const std::function<int(const std::string& params)>& save,
                           const std::function<void()>& renumber) const;
    // Runs the saves of several heads as one transaction: the result of
    // save, or -1 with everything rolled back.
    int InTransaction(const std::function<int()>& save) const;
    // Loads the rows of each of count read heads under the progress
    // "正在加载数据[i/n]"; false at the first that fails.
    static bool LoadEach(IProgressView& view, int count, const std::function<bool(int index)>& load);

private:
    void Failed() const;

    IErrorInfo& error_;
    const char* manager_;
};

}  // namespace kv
