#include "Mechanism.h"

#include "Command.h"
#include "Guard.h"
#include "Query.h"
#include "Statement.h"
#include "f_SysUtils.h"

namespace quarrin {
namespace {

std::string SavepointName(int level) { return "kv_level_" + std::to_string(level); }

// Texts kept a kind of statement; past it, the ones no caller holds go. Texts
// that carry their values (never the same twice) would otherwise pile up.
constexpr size_t kKeptTexts = 256;

}  // namespace

std::string QuoteIdentifier(const std::string& name) { return "\"" + kv::StringReplace(name, "\"", "\"\"") + "\""; }

TDBMechanism::TDBMechanism(std::string name, std::string connectionString, std::string baseFolder)
    : name_(std::move(name)), conn_(kv::New<TDBConnection>(std::move(connectionString), std::move(baseFolder))) {}

std::string TDBMechanism::GetConnectionString() {
    return Guarded(std::string(), [&] { return conn_->ConnectionString(); });
}

void TDBMechanism::SetConnectionString(const std::string& text) {
    Guarded(lastError_, false, [&] {
        conn_->SetConnectionString(text);
        return true;
    });
}

kv::IPtr<kv::IDBQuery> TDBMechanism::NewQuery(int) {
    return Guarded(lastError_, kv::IPtr<kv::IDBQuery>(),
                   [&] { return kv::IPtr<kv::IDBQuery>(kv::New<TDBQuery>(conn_)); });
}

kv::IPtr<kv::IDBCommand> TDBMechanism::NewCommand(int) {
    return Guarded(lastError_, kv::IPtr<kv::IDBCommand>(),
                   [&] { return kv::IPtr<kv::IDBCommand>(kv::New<TDBCommand>(conn_)); });
}

template <class T>
kv::IPtr<T> TDBMechanism::Kept(std::unordered_map<std::string, kv::IPtr<T>>& kept, const std::string& sql) {
    if (const auto found = kept.find(sql); found != kept.end())
        return found->second->RefCount() > 1 ? kv::New<T>(conn_) : found->second;
    if (kept.size() >= kKeptTexts) std::erase_if(kept, [](const auto& entry) { return entry.second->RefCount() == 1; });
    return kept.emplace(sql, kv::New<T>(conn_)).first->second;
}

kv::IPtr<kv::IDBQuery> TDBMechanism::KeptQuery(const std::string& sql) {
    return Guarded(lastError_, kv::IPtr<kv::IDBQuery>(), [&] {
        kv::IPtr<TDBQuery> query = Kept(keptQueries_, sql);
        query->SetSQL(sql);  // the same text again only ends the last run
        return kv::IPtr<kv::IDBQuery>(query);
    });
}

kv::IPtr<kv::IDBCommand> TDBMechanism::KeptCommand(const std::string& sql) {
    return Guarded(lastError_, kv::IPtr<kv::IDBCommand>(), [&] {
        kv::IPtr<TDBCommand> command = Kept(keptCommands_, sql);
        command->SetSQL(sql);
        return kv::IPtr<kv::IDBCommand>(command);
    });
}

bool TDBMechanism::TableExists(const std::string& table) {
    return Guarded(lastError_, false, [&] {
        lastError_.clear();
        TStatement st(conn_);
        st.SetSQL("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE");
        st.SetText(1, table);
        return st.Run(lastError_) && st.HasRow();
    });
}

bool TDBMechanism::FieldExists(const std::string& table, const std::string& field) {
    return Guarded(lastError_, false, [&] {
        lastError_.clear();
        TStatement st(conn_);
        st.SetSQL("PRAGMA table_info(" + QuoteIdentifier(table) + ")");
        constexpr int kNameColumn = 1;
        for (bool ok = st.Run(lastError_); ok && st.HasRow(); ok = st.Step(lastError_)) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st.Handle(), kNameColumn));
            if (name && kv::SameText(name, field)) return true;
        }
        return false;
    });
}

bool TDBMechanism::BeginTrans() {
    return Guarded(lastError_, false, [&] {
        lastError_.clear();
        const int level = TransLevel() + 1;
        const std::string sql = level == 1 ? "BEGIN IMMEDIATE" : "SAVEPOINT " + SavepointName(level);
        if (!conn_->Exec(sql.c_str(), lastError_)) return false;
        level_ = level;
        conn_->SetTransactionLevel(level_);
        return true;
    });
}

bool TDBMechanism::CommitTrans() {
    return Guarded(lastError_, false, [&] {
        const int level = TransLevel();
        const std::string savepoint = SavepointName(level);
        if (!EndLevel("COMMIT", "RELEASE SAVEPOINT " + savepoint)) return false;
        SettleHooks(level, true);
        return true;
    });
}

bool TDBMechanism::RollbackTrans() {
    return Guarded(lastError_, false, [&] {
        const int level = TransLevel();
        const std::string savepoint = SavepointName(level);
        if (!EndLevel("ROLLBACK", "ROLLBACK TO SAVEPOINT " + savepoint + "; RELEASE SAVEPOINT " + savepoint))
            return false;
        SettleHooks(level, false);
        return true;
    });
}

int TDBMechanism::TransLevel() {
    if (level_ > 0 && !conn_->InTransaction()) {
        // The engine ended the transaction without a commit of ours: after a
        // failed statement the caller's levels stay open (and lost) until it
        // ends them, else (a closed connection) they are gone.
        hooks_.clear();
        if (!conn_->TransactionLost()) {
            level_ = 0;
            conn_->SetTransactionLevel(0);
        }
    }
    return level_;
}

bool TDBMechanism::AddCommitHook(kv::IDBCommitHook* hook) {
    return Guarded(lastError_, false, [&] {
        const int level = TransLevel();
        if (!hook || level == 0) return false;
        hooks_.emplace_back(level, kv::IPtr<kv::IDBCommitHook>(hook));
        return true;
    });
}

void TDBMechanism::SettleHooks(int endedLevel, bool committed) {
    if (!committed) {
        std::erase_if(hooks_, [&](const auto& h) { return h.first >= endedLevel; });
        return;
    }
    if (endedLevel > 1) {
        for (auto& h : hooks_)
            if (h.first >= endedLevel) h.first = endedLevel - 1;
        return;
    }
    // A hook may open a transaction of its own; it queues on a fresh list.
    auto due = std::exchange(hooks_, {});
    for (const auto& h : due)
        Guarded(false, [&] {
            h.second->AfterCommit();
            return true;
        });
}

std::string TDBMechanism::LostTransaction() {
    return Guarded(std::string(), [&] { return conn_->TransactionLost() ? conn_->LostText() : std::string(); });
}

std::string TDBMechanism::GetLastError() {
    return Guarded(std::string(), [&] { return lastError_; });
}

bool TDBMechanism::EndLevel(const std::string& outermost, const std::string& inner) {
    lastError_.clear();
    const int level = TransLevel();
    if (level == 0) {
        lastError_ = "no transaction is active";
        return false;
    }
    if (conn_->TransactionLost()) {
        // Nothing of the lost transaction is left to undo; it cannot commit.
        if (outermost == "COMMIT") {
            lastError_ = conn_->LostText();
            return false;
        }
        level_ = level - 1;
        conn_->SetTransactionLevel(level_);
        return true;
    }
    if (!conn_->Exec((level == 1 ? outermost : inner).c_str(), lastError_)) {
        TransLevel();
        return false;
    }
    level_ = level - 1;
    conn_->SetTransactionLevel(level_);
    return true;
}

}  // namespace quarrin
