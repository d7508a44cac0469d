// The engine connection: one SQLCipher handle, opened on first use from the
// connection string and keyed with its Password. Objects of the layer are
// used from one thread at a time, as the host's user-interface thread does.
#pragma once

#include <sqlcipher/sqlite3.h>

#include <string>
#include <vector>

#include "f_DBIntf.h"
#include "f_Interface.h"

namespace quarrin {

// Something that holds prepared statements of a connection; they must go
// before the handle closes.
class TStatementOwner {
public:
    virtual void ReleaseStatement() = 0;

protected:
    ~TStatementOwner() = default;
};

// The setting (an environment variable) that names the rounds of key
// derivation for every database the process keys; without it the engine's
// own count (PBKDF2-HMAC-SHA1, 64,000 rounds) holds, as in every
// installation. Test runs set it low: a test process keys its databases a
// few times, and the derivation was a fifth of its time.
inline constexpr const char* kKeyDerivationSetting = "KV_DB_KDF_ITER";
// The rounds a value of the setting names; 0 (the engine's own count) when
// it is missing or not a whole number from 1 to 100,000,000.
int KeyDerivationRounds(const char* setting);
// How many keys the layer derived from passphrases in this process (a raw
// key derives none).
int KeyDerivations();

class TDBConnection final : public kv::TInterfacedObject, public virtual kv::IDBConnection {
public:
    // A relative data source is taken within baseFolder.
    TDBConnection(std::string connectionString, std::string baseFolder);
    ~TDBConnection() override;
    KV_INTERFACES(kv::TInterfacedObject, kv::IDBConnection, kv::IDBObject)

    bool SetConnected(bool connected) override;
    bool Connected() override { return db_ != nullptr; }
    bool ChangeKey(const std::string& newKey) override;
    std::string GetLastError() override;

    // The open handle, connecting first when needed; nullptr with the reason.
    sqlite3* Handle(std::string& error);
    bool InTransaction() const { return db_ && !sqlite3_get_autocommit(db_); }
    // Runs statements without results; false with the engine's text.
    bool Exec(const char* sql, std::string& error);

    // The transaction levels the layer's caller holds open. A failed
    // statement after which the engine ended that transaction of its own,
    // or a write the disk refused (full, an I/O error: the transaction is
    // ended here), leaves it lost: until the caller ends its levels no
    // statement runs, so that nothing is kept by itself in autocommit and
    // the caller's work stands all or not at all.
    void SetTransactionLevel(int level);
    // The statement's failure (rc, the engine's text) may have ended the
    // transaction.
    void NoteFailure(int rc, const std::string& error);
    bool TransactionLost() const { return !lost_.empty() && level_ > 0 && !InTransaction(); }
    // Why, in words for the user.
    const std::string& LostText() const { return lost_; }
    // False with the lost text when no statement may run now.
    bool MayRun(std::string& error) const;

    // Takes effect at the next connect.
    void SetConnectionString(std::string text) { connectionString_ = std::move(text); }
    const std::string& ConnectionString() const { return connectionString_; }

    void Attach(TStatementOwner* owner) { owners_.push_back(owner); }
    void Detach(TStatementOwner* owner);

private:
    bool Open(std::string& error);
    void Close();
    std::string DataSourcePath() const;

    std::string connectionString_;
    std::string baseFolder_;
    sqlite3* db_ = nullptr;
    std::vector<TStatementOwner*> owners_;
    std::string lastError_;
    int level_ = 0;
    std::string lost_;
};

// The engine's text of the handle's last failure.
std::string EngineError(sqlite3* db);

// The engine's full check of an existing database file under its key
// ("PRAGMA integrity_check"), the file opened read-only: nothing is made,
// written or rolled back. True when the file is whole; otherwise false with
// what the engine found, or why it could not open the file, in problem.
bool CheckDatabaseFile(const std::string& path, const std::string& key, std::string& problem);

}  // namespace quarrin
