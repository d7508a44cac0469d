#include "Command.h"

#include "Guard.h"

namespace quarrin {

TDBCommand::TDBCommand(kv::IPtr<TDBConnection> conn)
    : conn_(std::move(conn)), stmt_(std::make_shared<TStatement>(conn_)) {}

std::string TDBCommand::GetLastError() {
    return Guarded(std::string(), [&] { return lastError_; });
}

void TDBCommand::SetSQL(const std::string& sql) {
    Guarded(lastError_, false, [&] {
        stmt_->SetSQL(sql);
        return true;
    });
}

kv::IPtr<kv::IDBParamList> TDBCommand::GetParams() {
    return Guarded(lastError_, kv::IPtr<kv::IDBParamList>(), [&] {
        if (!params_) params_ = kv::New<TDBParamList>(stmt_);
        return kv::IPtr<kv::IDBParamList>(params_);
    });
}

bool TDBCommand::Execute() {
    return Counted([&](sqlite3*) { return RunPrepared(); });
}

bool TDBCommand::ExecuteSQL(const std::string& sql) {
    return Counted([&](sqlite3* db) { return RunText(db, sql); });
}

int64_t TDBCommand::LastInsertRowID() {
    std::string ignored;
    sqlite3* db = conn_->Connected() ? conn_->Handle(ignored) : nullptr;
    return db ? sqlite3_last_insert_rowid(db) : 0;
}

template <class F>
bool TDBCommand::Counted(F&& run) {
    return Guarded(lastError_, false, [&] {
        lastError_.clear();
        rowsAffected_ = 0;
        sqlite3* db = conn_->Handle(lastError_);
        if (!db) return false;
        const int before = sqlite3_total_changes(db);
        const bool ok = run(db);
        rowsAffected_ = sqlite3_total_changes(db) - before;
        return ok;
    });
}

bool TDBCommand::RunPrepared() {
    bool ok = stmt_->Run(lastError_);
    while (ok && stmt_->HasRow()) ok = stmt_->Step(lastError_);
    stmt_->Reset();
    return ok;
}

bool TDBCommand::RunText(sqlite3* db, const std::string& sql) {
    if (!conn_->MayRun(lastError_)) return false;
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        lastError_ = message ? message : EngineError(db);
        conn_->NoteFailure(rc, lastError_);
    }
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

}  // namespace quarrin
