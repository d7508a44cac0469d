// What the declaration sub-table managers of the return modules share: the
// query and statement that fail with the sub-table's messages and log the
// SQL, a caught exception as error 1000001, and a list saved row by row in
// one transaction level.
#pragma once

#include <functional>
#include <string>

#include "f_CommonIntf.h"
#include "f_DBIntf.h"

namespace kv {

class TSubTableStore {
public:
    // name: the manager's log name ("ARU_YKYJ_SBCBManager").
    TSubTableStore(std::string name, IErrorInfo& error) : name_(std::move(name)), error_(error) {}

    // False with "数据查询出错。" and the SQL logged under the operation.
    bool Open(const std::string& sql, const char* operation, IPtr<IDBQuery>& query);
    // Runs the statement on the command (a new one of the main connection
    // when nil); false with "数据保存出错。" and the SQL logged.
    bool Execute(const std::string& sql, IDBCommand* command);
    // Error 1000001 "[name.operation]" and the text; -1.
    int Failed(const char* operation, const std::exception& e);
    // Saves rows 0 .. count - 1 in one level: 0, or -1 at the first failure
    // (and nothing kept). An empty list is -1.
    int SaveAll(int count, const std::function<int(int index, IDBCommand* command)>& save);

private:
    std::string name_;
    IErrorInfo& error_;
};

// The list of a module's sub-table rows: Row gives the agent, month and
// income item that name a row.
template <class Row, class ListIntf>
class TSubTableItems : public TItems, public virtual ListIntf {
public:
    KV_INTERFACES(TItems, ListIntf)
    IPtr<Row> GetSBCBItem(int index) override { return Supports<Row>(GetItem(index)); }
    void SetSBCBItem(int index, Row* row) override { SetItem(index, row); }
    // The first row of the same agent, month and item; -1.
    int IndexOf(Row* row) override {
        if (!row) return -1;
        for (int i = 0; i < GetCount(); ++i) {
            IPtr<Row> r = GetSBCBItem(i);
            if (r && r->GetKJYWRID() == row->GetKJYWRID() && r->GetSDYF() == row->GetSDYF() &&
                r->GetSDXM() == row->GetSDXM())
                return i;
        }
        return -1;
    }
};

}  // namespace kv
