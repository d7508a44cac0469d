// What every benchmark prints beside its figure: the floor, the same
// essential reads and writes done at the engine's limit (sqlite3 at the
// database layer's cipher settings, or fwrite), never through the
// project's own code, and the ratio of the two, on the benchmark's line.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "f_ConnectionText.h"
#include "f_DBIntf.h"

namespace kv::bench {

using TClock = std::chrono::steady_clock;

inline double SecondsSince(TClock::time_point start) {
    return std::chrono::duration<double>(TClock::now() - start).count();
}

template <class F>
double Seconds(F&& work) {
    const TClock::time_point start = TClock::now();
    work();
    return SecondsSince(start);
}

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// job_s, floor_s and ratio on the benchmark's line.
inline void ReportAgainstFloor(benchmark::State& state, double job, double floor) {
    state.counters["job_s"] = job;
    state.counters["floor_s"] = floor;
    state.counters["ratio"] = floor > 0 ? job / floor : 0;
}

// The medians of rounds that time the job and its floor one after the
// other, so that both meet the same load of the machine.
struct TRounds {
    std::vector<double> Job, Floor;
    void Report(benchmark::State& state) const { ReportAgainstFloor(state, Median(Job), Median(Floor)); }
};

// A connection of the raw engine at the database layer's settings: the
// key, enciphered pages of 4 KiB and a cache of 8 MiB.
class TRawDB {
public:
    TRawDB(const std::string& path, const std::string& key) {
        ok_ = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
              sqlite3_key_v2(db_, nullptr, key.data(), int(key.size())) == SQLITE_OK &&
              Exec("PRAGMA cipher_page_size = 4096") && Exec("PRAGMA cache_size = -8192") &&
              Exec("SELECT count(*) FROM sqlite_master");
        sqlite3_busy_timeout(db_, 5000);
    }
    ~TRawDB() { sqlite3_close_v2(db_); }
    TRawDB(const TRawDB&) = delete;
    TRawDB& operator=(const TRawDB&) = delete;

    explicit operator bool() const { return ok_; }
    sqlite3* Handle() const { return db_; }
    bool Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
    std::string Error() const { return db_ ? sqlite3_errmsg(db_) : "no database"; }

    // A prepared statement, finalized with its holder.
    class TStatement {
    public:
        TStatement(sqlite3* db, const std::string& sql) { sqlite3_prepare_v2(db, sql.c_str(), -1, &st_, nullptr); }
        ~TStatement() { sqlite3_finalize(st_); }
        TStatement(const TStatement&) = delete;
        TStatement& operator=(const TStatement&) = delete;
        sqlite3_stmt* operator*() const { return st_; }
        explicit operator bool() const { return st_ != nullptr; }

    private:
        sqlite3_stmt* st_ = nullptr;
    };
    TStatement Prepare(const std::string& sql) const { return TStatement(db_, sql); }

private:
    sqlite3* db_ = nullptr;
    bool ok_ = false;
};

// Every row of a prepared (and bound) statement read to its end, each
// column's text into a plain row; the number of rows.
inline size_t ReadRowTexts(TRawDB::TStatement& st) {
    std::vector<std::vector<std::string>> rows;
    const int columns = sqlite3_column_count(*st);
    while (sqlite3_step(*st) == SQLITE_ROW) {
        std::vector<std::string>& row = rows.emplace_back(size_t(columns));
        for (int c = 0; c < columns; ++c)
            if (const unsigned char* text = sqlite3_column_text(*st, c))
                row[size_t(c)].assign(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(*st, c)));
    }
    return rows.size();
}

// Every row of a statement read to its end, as above.
inline size_t ReadRowTexts(TRawDB& db, const std::string& sql) {
    TRawDB::TStatement st = db.Prepare(sql);
    return st ? ReadRowTexts(st) : 0;
}

// The bytes the rows of a statement hold as the engine returns them: each
// text's or blob's own bytes, 8 for a number, nothing for a null; the floor
// of a job's memory for the rows it keeps.
inline size_t RowBytes(TRawDB& db, const std::string& sql) {
    TRawDB::TStatement st = db.Prepare(sql);
    if (!st) return 0;
    const int columns = sqlite3_column_count(*st);
    size_t bytes = 0;
    while (sqlite3_step(*st) == SQLITE_ROW)
        for (int c = 0; c < columns; ++c) {
            const int type = sqlite3_column_type(*st, c);
            if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) bytes += 8;
            else if (type != SQLITE_NULL) bytes += size_t(sqlite3_column_bytes(*st, c));
        }
    return bytes;
}

// A scratch installation's folder removed when the program ends, as a
// test's installation removes its own: the installation object itself is
// kept to the end of the process, since the services it started outlive
// every benchmark, so its destructor never runs.
inline void RemoveAtExit(const std::string& folder) {
    static std::vector<std::string> folders;
    if (folders.empty())
        std::atexit([] {
            std::error_code ec;
            for (const std::string& f : folders) std::filesystem::remove_all(f, ec);
        });
    folders.push_back(folder);
}

// A scratch database of the raw engine (plain pages) holding the table its
// two statements make and fill; the file goes with its holder.
class TScratchTable {
public:
    TScratchTable(const std::string& name, const std::string& create, const std::string& fill)
        : file_((std::filesystem::temp_directory_path() / name).string()) {
        std::filesystem::remove(file_);
        db_ = std::make_unique<TRawDB>(file_, "");
        db_->Exec(create);
        db_->Exec(fill);
    }
    ~TScratchTable() {
        db_.reset();
        std::filesystem::remove(file_);
    }
    TRawDB& Db() { return *db_; }

private:
    std::string file_;
    std::unique_ptr<TRawDB> db_;
};

// The file of a connection of the layer opened on the raw engine, with the
// connection's key.
inline std::unique_ptr<TRawDB> RawConnection(IDBMechanism& db) {
    std::string file;
    IPtr<IDBQuery> q = db.NewQuery();
    if (q->OpenSQL("PRAGMA database_list"))
        for (IPtr<IDBFields> f = q->GetFields(); !q->Eof(); q->Next())
            if (f->FieldByName("name")->GetAsString() == "main") file = f->FieldByName("file")->GetAsString();
    q->Close();
    return std::make_unique<TRawDB>(file, ConnectionValue(db.GetConnectionString(), "Password"));
}

}  // namespace kv::bench
