// Statements run for their effect: one prepared statement run many times
// with new parameters, or text of one or more statements run at once.
#pragma once

#include <memory>
#include <string>

#include "ParamList.h"
#include "Statement.h"
#include "f_DBIntf.h"

namespace quarrin {

class TDBCommand final : public kv::TInterfacedObject, public virtual kv::IDBCommand {
public:
    explicit TDBCommand(kv::IPtr<TDBConnection> conn);
    KV_INTERFACES(kv::TInterfacedObject, kv::IDBCommand, kv::IDBObject)

    std::string GetLastError() override;
    void SetSQL(const std::string& sql) override;
    kv::IPtr<kv::IDBParamList> GetParams() override;
    bool Execute() override;
    bool ExecuteSQL(const std::string& sql) override;
    int64_t RowsAffected() override { return rowsAffected_; }
    int64_t LastInsertRowID() override;

private:
    // Runs one way of executing and counts the rows it changed.
    template <class F>
    bool Counted(F&& run);
    bool RunPrepared();
    bool RunText(sqlite3* db, const std::string& sql);

    kv::IPtr<TDBConnection> conn_;
    std::shared_ptr<TStatement> stmt_;
    kv::IPtr<TDBParamList> params_;
    int64_t rowsAffected_ = 0;
    std::string lastError_;
};

}  // namespace quarrin
