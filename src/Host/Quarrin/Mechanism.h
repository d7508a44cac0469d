// A named connection of the configuration: hands out queries and commands
// and keeps the nesting of transactions.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Connection.h"
#include "f_DBIntf.h"

namespace quarrin {

inline constexpr const char* kSQLiteType = "SQLITE";

class TDBMechanism final : public kv::TInterfacedObject, public virtual kv::IDBMechanism {
public:
    TDBMechanism(std::string name, std::string connectionString, std::string baseFolder);
    KV_INTERFACES(kv::TInterfacedObject, kv::IDBMechanism, kv::IDBObject)

    const std::string& Name() const { return name_; }

    std::string GetDBType() override { return kSQLiteType; }
    kv::IPtr<kv::IDBConnection> GetConnection() override { return conn_; }
    std::string GetConnectionString() override;
    void SetConnectionString(const std::string& text) override;
    kv::IPtr<kv::IDBQuery> NewQuery(int reserved = 0) override;
    kv::IPtr<kv::IDBCommand> NewCommand(int reserved = 0) override;
    bool TableExists(const std::string& table) override;
    bool FieldExists(const std::string& table, const std::string& field) override;
    bool BeginTrans() override;
    bool CommitTrans() override;
    bool RollbackTrans() override;
    int TransLevel() override;
    std::string GetLastError() override;
    bool AddCommitHook(kv::IDBCommitHook* hook) override;

private:
    // Runs the statements that end the current level.
    bool EndLevel(const std::string& outermost, const std::string& inner);
    // After the level ended: a commit hands the level's hooks to the level
    // around it (and runs them at the outermost), a rollback drops them.
    void SettleHooks(int endedLevel, bool committed);

    std::string name_;
    kv::IPtr<TDBConnection> conn_;
    // Levels opened here; the engine may have ended them (closed connection,
    // a failed COMMIT), so TransLevel checks with it.
    int level_ = 0;
    std::string lastError_;
    // Each hook with the level it was queued in, in the order queued.
    std::vector<std::pair<int, kv::IPtr<kv::IDBCommitHook>>> hooks_;
};

// "name" as an SQL identifier, whatever characters it holds.
std::string QuoteIdentifier(const std::string& name);

}  // namespace quarrin
