#include "Connection.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

#include "ConnectionString.h"
#include "Guard.h"

namespace quarrin {
namespace {

constexpr int kBusyTimeoutMs = 5000;

// The database holds the staff and their wages: the file is the owner's
// only, and the engine gives its journals the file's mode.
void OwnerOnly(const std::string& path) {
    struct stat st;
    if (path == ":memory:" || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    if ((st.st_mode & 077) != 0) ::chmod(path.c_str(), st.st_mode & 0700);
}

// Reading the schema is what touches the file: with a wrong key it fails.
constexpr const char* kKeyProbe = "SELECT count(*) FROM sqlite_master";

std::string FirstText(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    std::string value;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && st && sqlite3_step(st) == SQLITE_ROW)
        if (const unsigned char* t = sqlite3_column_text(st, 0)) value = reinterpret_cast<const char*>(t);
    sqlite3_finalize(st);
    return value;
}

void SetKeyDerivationRounds();

// The engine derives a database's key from its passphrase and the salt at
// the head of the file on every open (PBKDF2-HMAC-SHA1, tens of
// milliseconds on purpose), and the client opens its database again after
// each check and each switch of company. So the process derives a
// passphrase's key under a file's salt once, as the engine does, keeps it
// in memory only, and keys every open with it and the salt (the engine's
// raw form x'<key><salt>'). The file is the same either way: a file made so
// opens by its passphrase and the other way round.
constexpr size_t kSaltLen = 16, kDerivedKeyLen = 32;
using TSalt = std::array<unsigned char, kSaltLen>;
using TDerivedKey = std::array<unsigned char, kDerivedKeyLen>;
using TDigest = std::array<unsigned char, SHA256_DIGEST_LENGTH>;

class TDerivedKeys {
public:
    static TDerivedKeys& Instance() {
        static TDerivedKeys keys;
        return keys;
    }
    ~TDerivedKeys() { OPENSSL_cleanse(entries_.data(), sizeof entries_); }

    bool Get(const std::string& passphrase, const TSalt& salt, int rounds, TDerivedKey& key) {
        TDigest id;
        SHA256(reinterpret_cast<const unsigned char*>(passphrase.data()), passphrase.size(), id.data());
        std::lock_guard<std::mutex> g(mu_);
        for (size_t i = 0; i < used_; ++i)
            if (const TEntry& e = entries_[i]; e.Id == id && e.Salt == salt && e.Rounds == rounds) {
                key = e.Key;
                return true;
            }
        ++derivations_;
        if (PKCS5_PBKDF2_HMAC_SHA1(passphrase.data(), int(passphrase.size()), salt.data(), int(salt.size()), rounds,
                                   int(key.size()), key.data()) != 1)
            return false;
        TEntry& e = entries_[used_ < kKept ? used_++ : (next_++ % kKept)];
        e.Id = id;
        e.Salt = salt;
        e.Key = key;
        e.Rounds = rounds;
        return true;
    }

    int Derivations() const { return derivations_.load(); }

private:
    struct TEntry {
        TDigest Id;
        TSalt Salt;
        TDerivedKey Key;
        int Rounds;
    };
    // Fixed slots, so no copy of a key is left behind in freed memory.
    static constexpr size_t kKept = 8;
    std::mutex mu_;
    std::array<TEntry, kKept> entries_{};
    size_t used_ = 0, next_ = 0;
    std::atomic<int> derivations_{0};
};

// The salt the engine takes for the file: its first bytes, or a fresh one
// for a file that is not there yet or shorter than a salt.
bool SaltOf(const std::string& path, TSalt& salt) {
    size_t got = 0;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        got = std::fread(salt.data(), 1, salt.size(), f);
        std::fclose(f);
    }
    return got == salt.size() || RAND_bytes(salt.data(), int(salt.size())) == 1;
}

// The raw form of the key for the file, or empty where the engine should
// derive it itself (an in-memory database, an engine of another major
// version, whose derivation may differ, or rounds it does not report) or
// where the key is a raw one already, which the engine takes as it stands.
std::string RawKeyFor(sqlite3* db, const std::string& path, const std::string& cipherVersion,
                      const std::string& passphrase) {
    if (path.empty() || path == ":memory:" || cipherVersion.rfind("3.", 0) != 0 || kv::IsRawDatabaseKey(passphrase))
        return {};
    const int rounds = std::atoi(FirstText(db, "PRAGMA cipher_default_kdf_iter").c_str());
    TSalt salt;
    TDerivedKey key;
    if (rounds < 1 || !SaltOf(path, salt) || !TDerivedKeys::Instance().Get(passphrase, salt, rounds, key)) return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string raw;
    raw.reserve(3 + 2 * (key.size() + salt.size()));  // filled in place: no copy left in freed memory
    raw = "x'";
    for (const unsigned char* part : {key.data(), salt.data()})
        for (size_t i = 0, n = part == key.data() ? key.size() : salt.size(); i < n; ++i)
            raw += kHex[part[i] >> 4], raw += kHex[part[i] & 0xF];
    raw += '\'';
    OPENSSL_cleanse(key.data(), key.size());
    return raw;
}

// A key given to an engine without the cipher would leave the data in clear.
bool ApplyKey(sqlite3* db, const std::string& path, const std::string& key, std::string& error) {
    if (key.empty()) return true;
    SetKeyDerivationRounds();
    const std::string version = FirstText(db, "PRAGMA cipher_version");
    if (version.empty()) {
        error = "the database engine cannot encipher databases";
        return false;
    }
    std::string raw = RawKeyFor(db, path, version, key);
    const std::string& given = raw.empty() ? key : raw;
    const int rc = sqlite3_key_v2(db, nullptr, given.data(), static_cast<int>(given.size()));
    OPENSSL_cleanse(raw.data(), raw.size());
    if (rc != SQLITE_OK) {
        error = EngineError(db);
        return false;
    }
    return true;
}

// Every page is read once at open: a damaged file is then left as it is,
// neither read into the client nor written, until it is restored.
bool Intact(sqlite3* db, std::string& error) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
    std::string first;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            first = t ? reinterpret_cast<const char*>(t) : "";
        }
    }
    sqlite3_finalize(st);
    if (first == "ok") return true;
    const int code = sqlite3_errcode(db) & 0xFF;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        error = "the database file is in use by another process: " + EngineError(db);
    else
        error = "the database file is damaged (" + (first.empty() ? EngineError(db) : first) + ")";
    return false;
}

// The key-derivation rounds this process keys its databases with, set for
// the whole engine when the process makes its first connection of the
// layer (or keys a database), so that its connections, the databases they
// attach and re-key and any handle the process opens itself afterwards all
// derive alike (a file made under one count opens only under the same).
void SetKeyDerivationRounds() {
    static std::once_flag once;
    std::call_once(once, [] {
        const int rounds = KeyDerivationRounds(std::getenv(kKeyDerivationSetting));
        if (rounds == 0) return;
        sqlite3* db = nullptr;
        const std::string pragma = "PRAGMA cipher_default_kdf_iter = " + std::to_string(rounds);
        if (sqlite3_open(":memory:", &db) == SQLITE_OK) sqlite3_exec(db, pragma.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
    });
}

}  // namespace

int KeyDerivations() { return TDerivedKeys::Instance().Derivations(); }

int KeyDerivationRounds(const char* setting) {
    if (!setting || !*setting) return 0;
    char* end = nullptr;
    errno = 0;
    const long rounds = std::strtol(setting, &end, 10);
    if (errno != 0 || *end != '\0' || rounds < 1 || rounds > 100'000'000) return 0;
    return static_cast<int>(rounds);
}

std::string EngineError(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

TDBConnection::TDBConnection(std::string connectionString, std::string baseFolder)
    : connectionString_(std::move(connectionString)), baseFolder_(std::move(baseFolder)) {
    SetKeyDerivationRounds();
}

TDBConnection::~TDBConnection() { Close(); }

bool TDBConnection::SetConnected(bool connected) {
    return Guarded(lastError_, false, [&] {
        lastError_.clear();
        if (!connected) {
            Close();
            return true;
        }
        return db_ || Open(lastError_);
    });
}

bool TDBConnection::ChangeKey(const std::string& newKey) {
    return Guarded(lastError_, false, [&] {
        lastError_.clear();
        sqlite3* db = Handle(lastError_);
        if (!db) return false;
        const std::string oldKey = ConnectionValue(connectionString_, kPasswordKey);
        if (oldKey.empty() != newKey.empty()) {
            // The engine answers success here yet leaves the file as it was.
            lastError_ = oldKey.empty() ? "a plain database cannot be enciphered by re-keying"
                                        : "an enciphered database cannot be deciphered by re-keying";
            return false;
        }
        if (newKey.empty()) return true;
        if (sqlite3_rekey_v2(db, nullptr, newKey.data(), static_cast<int>(newKey.size())) != SQLITE_OK) {
            lastError_ = EngineError(db);
            return false;
        }
        connectionString_ = WithConnectionValue(connectionString_, kPasswordKey, newKey);
        return true;
    });
}

std::string TDBConnection::GetLastError() {
    return Guarded(std::string(), [&] { return lastError_; });
}

sqlite3* TDBConnection::Handle(std::string& error) {
    if (!db_ && !Open(lastError_)) {
        error = lastError_;
        return nullptr;
    }
    return db_;
}

bool TDBConnection::Exec(const char* sql, std::string& error) {
    if (!MayRun(error)) return false;
    sqlite3* db = Handle(error);
    if (!db) return false;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    error = EngineError(db);
    NoteFailure(rc, error);
    return false;
}

void TDBConnection::SetTransactionLevel(int level) {
    level_ = level;
    if (level_ == 0) lost_.clear();
}

void TDBConnection::NoteFailure(int rc, const std::string& error) {
    if (level_ == 0 || !lost_.empty()) return;
    // A write the disk refused leaves no part of the transaction: the
    // engine may have kept it, undoing the statement alone.
    const int primary = rc & 0xff;
    const bool writeFailed = primary == SQLITE_FULL || primary == SQLITE_IOERR;
    if (InTransaction()) {
        if (!writeFailed) return;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    lost_ = primary == SQLITE_FULL ? "磁盘空间不足，本次修改均未保存，请清理磁盘空间后重试（" + error + "）。"
                                   : "数据库写入失败，本次修改均未保存（" + error + "）。";
}

bool TDBConnection::MayRun(std::string& error) const {
    if (!TransactionLost()) return true;
    error = lost_;
    return false;
}

void TDBConnection::Detach(TStatementOwner* owner) {
    const auto it = std::find(owners_.begin(), owners_.end(), owner);
    if (it != owners_.end()) {
        *it = owners_.back();
        owners_.pop_back();
    }
}

std::string TDBConnection::DataSourcePath() const {
    const std::string source = ConnectionValue(connectionString_, kDataSourceKey);
    const std::filesystem::path path(source);
    if (source.empty() || source == ":memory:" || baseFolder_.empty() || path.is_absolute()) return source;
    return (std::filesystem::path(baseFolder_) / path).string();
}

namespace {

// Enciphered pages of 4 KiB, and a cache that holds a month's run: the
// engine's defaults (1 KiB pages) spend half of a large run enciphering.
constexpr int kPageSize = 4096;
constexpr int kLegacyPageSize = 1024;
constexpr const char* kCacheSize = "PRAGMA cache_size = -8192";  // 8 MiB
// A commit appends its pages to the write-ahead log and syncs that once,
// where the rollback journal made, synced and deleted a journal and synced
// the file as well (a save of a few rows paid more for its commit than for
// its rows); every commit is still synced before it returns, so nothing
// committed is lost to a crash or a power cut.
constexpr const char* kJournal = "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL";

// The database opened with the key at a cipher page size; nil with the
// reason when the key or the size do not open it.
sqlite3* OpenKeyed(const std::string& path, const std::string& key, int pageSize, std::string& error,
                   int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    bool ok = rc == SQLITE_OK;
    if (!ok) error = EngineError(db);
    ok = ok && ApplyKey(db, path, key, error);
    if (ok && !key.empty()) {
        const std::string pragma = "PRAGMA cipher_page_size = " + std::to_string(pageSize);
        if (sqlite3_exec(db, pragma.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) error = EngineError(db), ok = false;
    }
    if (ok) sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (ok && sqlite3_exec(db, kKeyProbe, nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = EngineError(db);
        ok = false;
    }
    if (ok) return db;
    sqlite3_close(db);
    return nullptr;
}

bool ExecBound(sqlite3* db, const char* sql, const std::vector<std::string>& values) {
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && st;
    for (size_t i = 0; ok && i < values.size(); ++i)
        ok = sqlite3_bind_text(st, int(i) + 1, values[i].data(), int(values[i].size()), SQLITE_TRANSIENT) == SQLITE_OK;
    if (ok) {
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
        ok = rc == SQLITE_DONE;
    }
    sqlite3_finalize(st);
    return ok;
}

std::string FirstColumn(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    std::string value;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && st && sqlite3_step(st) == SQLITE_ROW)
        if (const unsigned char* t = sqlite3_column_text(st, 0)) value = reinterpret_cast<const char*>(t);
    sqlite3_finalize(st);
    return value;
}

// Every table's row count, "name=count;" in name order.
std::string RowCounts(sqlite3* db) {
    std::vector<std::string> tables;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &st,
                           nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    std::string counts;
    for (const std::string& t : tables) {
        std::string quoted = "\"";
        for (char c : t) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        counts += t + "=" + FirstColumn(db, "SELECT count(*) FROM " + quoted + "\"") + ";";
    }
    return counts;
}

// A database at the legacy page size copied into a new file at the
// current one, checked (every page, every table's rows), then put in the
// old file's place by one rename. False, with the old file untouched, when
// any step fails; db is closed on success.
bool ConvertLegacy(sqlite3*& db, const std::string& path, const std::string& key) {
    namespace fs = std::filesystem;
    const std::string copy = path + ".convert~";
    std::error_code ec;
    fs::remove(copy, ec);
    const std::string counts = RowCounts(db), version = FirstColumn(db, "PRAGMA user_version");
    bool ok = ExecBound(db, "ATTACH DATABASE ? AS converted KEY ?", {copy, key});
    if (ok) {
        ok = ExecBound(db, ("PRAGMA converted.cipher_page_size = " + std::to_string(kPageSize)).c_str(), {}) &&
             ExecBound(db, "SELECT sqlcipher_export('converted')", {}) &&
             ExecBound(db, ("PRAGMA converted.user_version = " + std::to_string(std::atoi(version.c_str()))).c_str(),
                       {});
        ok = ExecBound(db, "DETACH DATABASE converted", {}) && ok;
    }
    if (ok) {
        std::string error;
        sqlite3* check = OpenKeyed(copy, key, kPageSize, error);
        ok = check && Intact(check, error) && RowCounts(check) == counts;
        if (check) sqlite3_close(check);
    }
    if (ok) {
        sqlite3_close(db);
        db = nullptr;
        fs::rename(copy, path, ec);
        if (!ec) return true;
    }
    fs::remove(copy, ec);
    return false;
}

}  // namespace

bool CheckDatabaseFile(const std::string& path, const std::string& key, std::string& problem) {
    return Guarded(problem, false, [&] {
        SetKeyDerivationRounds();
        std::string legacyError;
        sqlite3* db = OpenKeyed(path, key, kPageSize, problem, SQLITE_OPEN_READONLY);
        if (!db && !key.empty()) db = OpenKeyed(path, key, kLegacyPageSize, legacyError, SQLITE_OPEN_READONLY);
        if (!db) return false;
        sqlite3_stmt* st = nullptr;
        std::string found;
        int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
        while (rc == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            if (const unsigned char* t = sqlite3_column_text(st, 0))
                found += (found.empty() ? "" : "; ") + std::string(reinterpret_cast<const char*>(t));
        if (found.empty()) found = EngineError(db);
        sqlite3_finalize(st);
        sqlite3_close(db);
        if (found == "ok") return true;
        problem = found;
        return false;
    });
}

bool TDBConnection::Open(std::string& error) {
    const std::string path = DataSourcePath();
    if (path.empty()) {
        error = "the connection string names no data source";
        return false;
    }
    const std::string key = ConnectionValue(connectionString_, kPasswordKey);
    std::error_code ec;
    const bool existed = std::filesystem::file_size(path, ec) > 0 && !ec;
    sqlite3* db = OpenKeyed(path, key, kPageSize, error);
    if (!db && existed && !key.empty()) {
        // A database made at the engine's old page size: converted when it
        // can be, else used as it is.
        std::string legacyError;
        if ((db = OpenKeyed(path, key, kLegacyPageSize, legacyError)) && Intact(db, legacyError) &&
            ConvertLegacy(db, path, key))
            db = OpenKeyed(path, key, kPageSize, error);
        else if (!db)
            return false;  // the first reason stands: wrong key or not a database
    }
    if (!db || !Intact(db, error)) {
        if (db) sqlite3_close(db);
        return false;
    }
    sqlite3_exec(db, kCacheSize, nullptr, nullptr, nullptr);
    if (path != ":memory:") sqlite3_exec(db, kJournal, nullptr, nullptr, nullptr);
    OwnerOnly(path);
    db_ = db;
    return true;
}

void TDBConnection::Close() {
    lost_.clear();
    if (!db_) return;
    for (TStatementOwner* owner : owners_) owner->ReleaseStatement();
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

}  // namespace quarrin
