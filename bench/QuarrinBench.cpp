// Bulk writes and reads of a wide table through the database layer, each
// round beside the same work done directly on the engine with the layer's
// key and cipher settings (the floor).
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FloorSupport.h"
#include "Service.h"

namespace {

constexpr int kRows = 100000;
constexpr int kTexts = 8, kInts = 6, kReals = 6;
constexpr const char* kKey = "bench-key-0123456789";

// A staff-register-like row: identity texts, codes and amounts.
struct TRow {
    std::array<std::string, kTexts> Texts;
    std::array<int64_t, kInts> Ints;
    std::array<double, kReals> Reals;
};

const std::vector<TRow>& Rows() {
    static const std::vector<TRow> rows = [] {
        std::vector<TRow> out(kRows);
        for (int r = 0; r < kRows; ++r) {
            TRow& row = out[r];
            for (int i = 0; i < kTexts; ++i)
                row.Texts[i] = "11010519" + std::to_string(800000 + r) + "-张三-" + std::to_string(i);
            for (int i = 0; i < kInts; ++i) row.Ints[i] = int64_t(r) * kInts + i;
            for (int i = 0; i < kReals; ++i) row.Reals[i] = (r % 10000) * 1.25 + i * 0.01;
        }
        return out;
    }();
    return rows;
}

std::string Columns(const char* suffix) {
    std::string sql;
    for (int i = 0; i < kTexts + kInts + kReals; ++i) {
        if (i) sql += ", ";
        const char* kind = i < kTexts ? "t" : i < kTexts + kInts ? "i" : "r";
        sql += kind + std::to_string(i) + suffix;
    }
    return sql;
}

const std::string& CreateSQL() {
    static const std::string sql = [] {
        std::string cols;
        for (int i = 0; i < kTexts + kInts + kReals; ++i) {
            if (i) cols += ", ";
            const bool text = i < kTexts, integer = !text && i < kTexts + kInts;
            cols += std::string(text      ? "t"
                                : integer ? "i"
                                          : "r") +
                    std::to_string(i) +
                    (text      ? " TEXT"
                     : integer ? " INTEGER"
                               : " REAL");
        }
        return "CREATE TABLE IF NOT EXISTS staff(" + cols + ")";
    }();
    return sql;
}

const std::string& InsertSQL() {
    static const std::string sql = [] {
        std::string marks;
        for (int i = 0; i < kTexts + kInts + kReals; ++i) marks += i ? ", ?" : "?";
        return "INSERT INTO staff(" + Columns("") + ") VALUES(" + marks + ")";
    }();
    return sql;
}

class TScratch {
public:
    TScratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quarrin-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TScratch() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// ---- through the layer -------------------------------------------------------

kv::IPtr<kv::IDBMechanism> LayerDB(const std::string& file) {
    auto service = kv::New<quarrin::TDBService>();
    const std::string xml =
        "<DBCONFIG><DATABASES><DATABASE><NAME>ARUKHDMainCon</NAME><CONTYPE>SQLITE</CONTYPE>"
        "<LOCALDB>" +
        file +
        "</LOCALDB><CONSTR>Provider=wxsqlite3.dll;Data Source=%LOCALDB%;"
        "Username=;Password=" +
        std::string(kKey) + ";</CONSTR></DATABASE></DATABASES></DBCONFIG>";
    if (!service->LoadConfigText("", xml, 0, 0)) return nullptr;
    auto db = service->GetDBMechanism("ARUKHDMainCon");
    db->NewCommand()->ExecuteSQL(CreateSQL());
    return db;
}

bool LayerInsertAll(kv::IDBMechanism& db) {
    auto cmd = db.NewCommand();
    cmd->SetSQL(InsertSQL());
    auto params = cmd->GetParams();
    if (!db.BeginTrans()) return false;
    for (const TRow& row : Rows()) {
        int p = 1;
        for (const std::string& t : row.Texts) params->SetText(p++, t);
        for (int64_t v : row.Ints) params->SetInt(p++, v);
        for (double v : row.Reals) params->SetFloat(p++, v);
        if (!cmd->Execute()) return false;
    }
    return db.CommitTrans();
}


// ---- straight on the engine --------------------------------------------------

// At the layer's cipher settings: the same key, pages and cache.
std::unique_ptr<kv::bench::TRawDB> RawDB(const std::string& file) {
    auto db = std::make_unique<kv::bench::TRawDB>(file, kKey);
    db->Exec(CreateSQL());
    return db;
}

bool RawInsertAll(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, InsertSQL().c_str(), -1, &st, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const TRow& row : Rows()) {
        int p = 1;
        for (const std::string& t : row.Texts)
            sqlite3_bind_text(st, p++, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
        for (int64_t v : row.Ints) sqlite3_bind_int64(st, p++, v);
        for (double v : row.Reals) sqlite3_bind_double(st, p++, v);
        ok = ok && sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    return ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void RawScan(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM staff", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < kTexts; ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            benchmark::DoNotOptimize(std::string(text, sqlite3_column_bytes(st, i)));
        }
        for (int i = kTexts; i < kTexts + kInts; ++i) benchmark::DoNotOptimize(sqlite3_column_int64(st, i));
        for (int i = kTexts + kInts; i < kTexts + kInts + kReals; ++i)
            benchmark::DoNotOptimize(kv::Currency::FromDouble(sqlite3_column_double(st, i)));
    }
    sqlite3_finalize(st);
}

void LayerScan(kv::IDBMechanism& db) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (int i = 0; i < kTexts + kInts + kReals; ++i)
            out.push_back(std::string(i < kTexts ? "t" : i < kTexts + kInts ? "i" : "r") + std::to_string(i));
        return out;
    }();
    auto q = db.NewQuery();
    q->OpenSQL("SELECT * FROM staff");
    auto fields = q->GetFields();
    for (; !q->Eof(); q->Next()) {
        for (int i = 0; i < kTexts; ++i) benchmark::DoNotOptimize(fields->FieldByName(names[i])->GetAsString());
        for (int i = kTexts; i < kTexts + kInts; ++i) benchmark::DoNotOptimize(fields->FieldByName(names[i])->AsInt64());
        for (int i = kTexts + kInts; i < kTexts + kInts + kReals; ++i)
            benchmark::DoNotOptimize(fields->FieldByName(names[i])->AsCurrency());
    }
    q->Close();
}

// Rounds of the layer's insert and of the raw engine's, one after the other.
void BM_Insert(benchmark::State& state) {
    TScratch scratch;
    auto layer = LayerDB(scratch.File("layer.db"));
    auto raw = RawDB(scratch.File("raw.db"));
    kv::bench::TRounds rounds;
    for (auto _ : state) {
        layer->NewCommand()->ExecuteSQL("DELETE FROM staff");
        raw->Exec("DELETE FROM staff");
        rounds.Job.push_back(kv::bench::Seconds([&] {
            if (!LayerInsertAll(*layer)) state.SkipWithError("insert failed");
        }));
        rounds.Floor.push_back(kv::bench::Seconds([&] {
            if (!RawInsertAll(raw->Handle())) state.SkipWithError(raw->Error().c_str());
        }));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    rounds.Report(state);
}

void BM_Scan(benchmark::State& state) {
    TScratch scratch;
    auto layer = LayerDB(scratch.File("layer.db"));
    auto raw = RawDB(scratch.File("raw.db"));
    LayerInsertAll(*layer);
    RawInsertAll(raw->Handle());
    kv::bench::TRounds rounds;
    for (auto _ : state) {
        rounds.Job.push_back(kv::bench::Seconds([&] { LayerScan(*layer); }));
        rounds.Floor.push_back(kv::bench::Seconds([&] { RawScan(raw->Handle()); }));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    rounds.Report(state);
}

}  // namespace

BENCHMARK(BM_Insert)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Scan)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

BENCHMARK_MAIN();
