// The database interface to the local SQLite database. The engine sits in
// the database layer library, which exports NewDBService. Queries and
// commands report a failure by false and keep the engine's text in
// GetLastError; nothing here raises.
#pragma once

#include <cstdint>
#include <string>

#include "f_Currency.h"
#include "f_Interface.h"

namespace kv {

struct IDBObject : virtual IInterface {
    KV_DECLARE_IID("{55873A85-864C-407D-9755-0702B5FC0F38}");
};

struct IDBValue : virtual IDBObject {
    KV_DECLARE_IID("{70EDEDC9-EA37-4B76-8B7C-56780C0B186A}");
    virtual bool IsNull() = 0;
    virtual int AsInteger() = 0;
    virtual int64_t AsInt64() = 0;
    virtual double AsFloat() = 0;
    // Exact decimal reading of the stored value (text or number).
    virtual Currency AsCurrency() = 0;
    virtual std::string GetAsString() = 0;
    // Valid until the cursor moves.
    virtual const char* AsPChar() = 0;
};

struct IDBFields : virtual IDBObject {
    KV_DECLARE_IID("{19BDD1C2-3592-4000-BB5C-411DA8865852}");
    virtual int Count() = 0;
    virtual std::string FieldName(int index) = 0;
    // nullptr for an index out of range or an unknown name.
    virtual IPtr<IDBValue> GetField(int index) = 0;
    virtual IPtr<IDBValue> FieldByName(const std::string& name) = 0;
};

// Values bound to the "?" or ":name" parameters of a statement.
struct IDBParamList : virtual IDBObject {
    KV_DECLARE_IID("{8C6C1E57-2F0B-4F3C-9C5D-2E7E3A9B1D04}");
    virtual int Count() = 0;
    virtual void Clear() = 0;
    // Index is 1-based, as SQLite numbers parameters.
    virtual void SetNull(int index) = 0;
    virtual void SetInt(int index, int64_t v) = 0;
    virtual void SetFloat(int index, double v) = 0;
    virtual void SetText(int index, const std::string& v) = 0;
    // A parameter by name (":name"), 0 when the statement has none of that name.
    virtual int IndexOf(const std::string& name) = 0;
};

struct IDBQuery : virtual IDBObject {
    KV_DECLARE_IID("{4DF36505-4E53-421A-94BF-77D27B99BB95}");
    virtual std::string GetLastError() = 0;
    virtual IPtr<IDBFields> GetFields() = 0;
    virtual void SetSQL(const std::string& sql) = 0;
    virtual IPtr<IDBParamList> GetParams() = 0;
    virtual bool Open() = 0;
    virtual bool OpenSQL(const std::string& sql) = 0;
    virtual bool Eof() = 0;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual void Close() = 0;
};

struct IDBCommand : virtual IDBObject {
    KV_DECLARE_IID("{C0305802-2D12-4155-85E5-98FF2D4EC2B1}");
    virtual std::string GetLastError() = 0;
    // A statement set once is prepared once and run many times with
    // different parameters.
    virtual void SetSQL(const std::string& sql) = 0;
    virtual IPtr<IDBParamList> GetParams() = 0;
    virtual bool Execute() = 0;
    // One or more statements of text, run at once.
    virtual bool ExecuteSQL(const std::string& sql) = 0;
    virtual int64_t RowsAffected() = 0;
    virtual int64_t LastInsertRowID() = 0;
};

// The engine connection under a mechanism.
struct IDBConnection : virtual IDBObject {
    KV_DECLARE_IID("{3E4A1D62-8B77-4E0A-A1C9-6A5B0F2D9C13}");
    virtual bool SetConnected(bool connected) = 0;
    virtual bool Connected() = 0;
    // Re-enciphers the open database under a new key.
    virtual bool ChangeKey(const std::string& newKey) = 0;
    virtual std::string GetLastError() = 0;
};

// Work that may only be done once the rows it reports are committed, such as
// telling another process about them.
struct IDBCommitHook : virtual IInterface {
    KV_DECLARE_IID("{9E2B47C1-6A3D-4F58-8C0E-5D71B2A3F946}");
    // Runs once the outermost transaction has committed; must not raise.
    virtual void AfterCommit() = 0;
};

struct IDBMechanism : virtual IDBObject {
    KV_DECLARE_IID("{0A375635-B6CB-4859-8E08-AD839F88BF38}");
    virtual std::string GetDBType() = 0;
    virtual IPtr<IDBConnection> GetConnection() = 0;
    virtual std::string GetConnectionString() = 0;
    virtual void SetConnectionString(const std::string& text) = 0;
    virtual IPtr<IDBQuery> NewQuery(int reserved = 0) = 0;
    virtual IPtr<IDBCommand> NewCommand(int reserved = 0) = 0;
    virtual bool TableExists(const std::string& table) = 0;
    virtual bool FieldExists(const std::string& table, const std::string& field) = 0;
    // Nested: the outermost level is a transaction, inner levels savepoints;
    // a rollback undoes only its own level.
    virtual bool BeginTrans() = 0;
    virtual bool CommitTrans() = 0;
    virtual bool RollbackTrans() = 0;
    virtual int TransLevel() = 0;
    virtual std::string GetLastError() = 0;
    // Why the open transaction cannot commit (the engine ended it after a
    // write the disk refused), in words for the user; empty when it can.
    virtual std::string LostTransaction() { return {}; }
    // Queues the hook until the outermost transaction commits; a rollback of
    // the level it was queued in, or of an outer one, drops it. False, and
    // nothing queued, while no transaction is open.
    virtual bool AddCommitHook(IDBCommitHook* hook) = 0;
    // Closes the engine connection; reserved is nil. Later statements fail
    // until the connection is opened again.
    virtual bool CloseConnection(void* reserved = nullptr) {
        IPtr<IDBConnection> c = GetConnection();
        return c && c->SetConnected(false);
    }
};

// One level of a connection's nested transactions, begun when made (a
// savepoint inside a caller's transaction) and rolled back when it ends
// without a successful Commit.
class TDBTransaction {
public:
    explicit TDBTransaction(IDBMechanism* db) : db_(db), open_(db && db->BeginTrans()) {}
    ~TDBTransaction() {
        if (open_) db_->RollbackTrans();
    }
    TDBTransaction(const TDBTransaction&) = delete;
    TDBTransaction& operator=(const TDBTransaction&) = delete;

    // False when the level could not be begun; the reason is the connection's.
    bool Began() const { return open_; }
    // False, and the level rolled back, when the commit fails.
    bool Commit() {
        if (!open_) return false;
        open_ = false;
        if (db_->CommitTrans()) return true;
        db_->RollbackTrans();
        return false;
    }
    void Rollback() {
        if (open_) db_->RollbackTrans();
        open_ = false;
    }
    // Why the level can no longer commit; empty when it can.
    std::string Lost() const { return open_ ? db_->LostTransaction() : std::string(); }

private:
    IDBMechanism* db_;
    bool open_;
};

struct IDBService : virtual IDBObject {
    KV_DECLARE_IID("{3447FD57-8ED5-4A50-9801-8E67A0CF7277}");
    // nullptr when no connection has that name.
    virtual IPtr<IDBMechanism> GetDBMechanism(const std::string& name) = 0;
    virtual bool LoadConfigFile(const std::string& appFolder, const std::string& fileName, bool flag1,
                                bool flag2) = 0;
    virtual bool LoadConfigText(const std::string& appFolder, const std::string& xml, int flag1, int flag2) = 0;
    virtual std::string GetLastError() = 0;
};

extern "C" {
// The export of the database layer library.
typedef void (*TNewDBServiceProc)(IDBService** out);
}
inline constexpr const char* kExportNewDBService = "NewDBService";

}  // namespace kv
