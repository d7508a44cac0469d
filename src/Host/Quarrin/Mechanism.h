// A named connection of the configuration: hands out queries and commands
// and keeps the nesting of transactions.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Command.h"
#include "Connection.h"
#include "Query.h"
#include "f_DBIntf.h"
#include "f_DBKeptStatementsIntf.h"

namespace quarrin {

inline constexpr const char* kSQLiteType = "SQLITE";

class TDBMechanism final : public kv::TInterfacedObject,
                           public virtual kv::IDBMechanism,
                           public virtual kv::IDBKeptStatements {
public:
    TDBMechanism(std::string name, std::string connectionString, std::string baseFolder);
    KV_INTERFACES(kv::TInterfacedObject, kv::IDBMechanism, kv::IDBKeptStatements, kv::IDBObject)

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
    std::string LostTransaction() override;
    bool AddCommitHook(kv::IDBCommitHook* hook) override;

    kv::IPtr<kv::IDBQuery> KeptQuery(const std::string& sql) override;
    kv::IPtr<kv::IDBCommand> KeptCommand(const std::string& sql) override;

private:
    // The kept statement of the text when no caller holds it, else a new one
    // (its text set by the caller).
    template <class T>
    kv::IPtr<T> Kept(std::unordered_map<std::string, kv::IPtr<T>>& kept, const std::string& sql);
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
    std::unordered_map<std::string, kv::IPtr<TDBQuery>> keptQueries_;
    std::unordered_map<std::string, kv::IPtr<TDBCommand>> keptCommands_;
};

// "name" as an SQL identifier, whatever characters it holds.
std::string QuoteIdentifier(const std::string& name);

}  // namespace quarrin
