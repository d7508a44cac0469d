// The staff service over a large register: the initial load of 100,000
// stored persons and a filter over them, in time per person. Beside the
// load, round by round, its floor: the same rows read by one query on the
// raw engine into plain records indexed by person id (floor_s, ratio);
// beside the filter, the same condition over those plain records held.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "FloorSupport.h"
#include "TestInstallation.h"
#include "f_NsrDAO.h"
#include "f_NsrMgrImpl.h"

namespace {

using namespace kv;

constexpr int kPersons = 100000;
constexpr int kAgent = 7;

// One installation for the whole program, its staff table filled once.
test::TTestInstallation& Installation() {
    static auto* install = [] {
        auto* i = new test::TTestInstallation();
        bench::RemoveAtExit(i->Root());
        i->InitHub();
        i->Hub()->GetKjywrInfo()->SetKJYWRID(kAgent);
        i->Exec(Format(
            "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %d) "
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, NSRSBH, GH, XM, GJ, XB, CSNY, LXDH, DZYX, ZW, "
            "GRTZE, GRTZBL, GXSJ, KHYH, KHYH_SHENG, YHZH, SFBMD, RZSGLX, RZSGRQ, LZRQ, SBZT, RZZT, NSRZT, SFCJ, SFGL, "
            "SFLS, SBFS, SFKCJCFY, YHZH_YZZT, LXDZ_XXDZ) "
            "SELECT %d, printf('%%032d', i), '201', printf('1101051980%%08d', i), '', printf('%%06d', i), "
            "'张' || char(19968 + i %% 20000) || char(20013 + i %% 7), '156', 1 + i %% 2, '1980-01-01', "
            "printf('138%%08d', i), '', 3, '0.00', '0.0000', printf('2024-01-01 %%02d:%%02d:%%02d', i %% 24, i %% 60, i %% 60), "
            "'102', '11', printf('622200%%010d', i), '0', 10, '2020-01-01', CASE WHEN i %% 10 = 0 THEN '2023-06-30' ELSE '' END, "
            "i %% 4, i %% 5, CASE WHEN i %% 10 = 0 THEN 1 ELSE 0 END, '0', '0', '0', 1, 1, 0, '某市某路' || i || '号' FROM s",
            {kPersons, kAgent}));
        GetNsrDAO().RefreshDBObjects();
        return i;
    }();
    return *install;
}

// The installation's database on the raw engine, with the layer's key and settings.
std::unique_ptr<bench::TRawDB> RawDatabase() { return bench::RawConnection(*Installation().DB()); }

void PerPerson(benchmark::State& state) {
    state.counters["per_person"] =
        benchmark::Counter(double(kPersons), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A person as the floor keeps one: every column's text.
struct TPlainPerson {
    std::vector<std::string> Columns;
};

// The floor of a load: every stored person read on the raw engine by one
// query, each column's text into a plain record, and the records indexed
// by person id, as the register is.
double LoadFloor(bench::TRawDB& raw) {
    std::string sql;
    if (GetNsrDAO().GetLoadNsrSQL(0, false, kAgent, sql) != 0) return 0;
    sql.erase(sql.rfind(" LIMIT "));
    return bench::Seconds([&] {
        std::vector<TPlainPerson> persons;
        persons.reserve(kPersons);
        std::unordered_map<std::string, size_t> byId;
        byId.reserve(kPersons);
        bench::TRawDB::TStatement st = raw.Prepare(sql);
        const int columns = sqlite3_column_count(*st);
        while (sqlite3_step(*st) == SQLITE_ROW) {
            TPlainPerson& p = persons.emplace_back();
            p.Columns.resize(size_t(columns));
            for (int c = 0; c < columns; ++c)
                if (const unsigned char* text = sqlite3_column_text(*st, c))
                    p.Columns[size_t(c)].assign(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(*st, c)));
            byId.emplace(p.Columns[1], persons.size() - 1);
        }
        benchmark::DoNotOptimize(byId.size());
    });
}

// Rounds of the load and of its floor one after the other.
void BM_InitStoredPersons(benchmark::State& state) {
    Installation();
    std::unique_ptr<bench::TRawDB> raw = RawDatabase();
    if (!*raw) {
        state.SkipWithError(raw->Error().c_str());
        return;
    }
    bench::TRounds rounds;
    for (auto _ : state) {
        IPtr<TTaxNsrManager> m = New<TTaxNsrManager>();
        rounds.Job.push_back(bench::Seconds([&] {
            if (m->Init(nullptr, nullptr) != 0 || m->GetNsrItems()->GetCount() != kPersons) state.SkipWithError("Init failed");
        }));
        state.PauseTiming();
        m = nullptr;  // the register is freed outside the timed part
        rounds.Floor.push_back(LoadFloor(*raw));
        state.ResumeTiming();
    }
    PerPerson(state);
    rounds.Report(state);
}
BENCHMARK(BM_InitStoredPersons)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every stored person as the load's floor holds them, untimed, with the
// places of the columns the filter reads.
struct TPlainRegister {
    std::vector<TPlainPerson> Persons;
    size_t XM = 0, NSRZT = 0, SBZT = 0;
};

bool ReadPlainRegister(bench::TRawDB& raw, TPlainRegister& r) {
    std::string sql;
    if (GetNsrDAO().GetLoadNsrSQL(0, false, kAgent, sql) != 0) return false;
    sql.erase(sql.rfind(" LIMIT "));
    bench::TRawDB::TStatement st = raw.Prepare(sql);
    if (!st) return false;
    const int columns = sqlite3_column_count(*st);
    int found = 0;
    for (int c = 0; c < columns; ++c) {
        const std::string name = sqlite3_column_name(*st, c);
        for (auto [column, place] : {std::pair{"XM", &r.XM}, {"NSRZT", &r.NSRZT}, {"SBZT", &r.SBZT}})
            if (name == column) *place = size_t(c), ++found;
    }
    while (sqlite3_step(*st) == SQLITE_ROW) {
        TPlainPerson& p = r.Persons.emplace_back();
        p.Columns.resize(size_t(columns));
        for (int c = 0; c < columns; ++c)
            if (const unsigned char* text = sqlite3_column_text(*st, c))
                p.Columns[size_t(c)].assign(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(*st, c)));
    }
    return found == 3 && r.Persons.size() == kPersons;
}

// The floor of the filter: the same condition over the plain records held,
// the persons that meet it listed; the states first, as the filter tests them.
size_t FilterFloor(const TPlainRegister& r) {
    std::vector<const TPlainPerson*> found;
    for (const TPlainPerson& p : r.Persons)
        if (p.Columns[r.SBZT] == "2" && p.Columns[r.NSRZT] == "0" && p.Columns[r.XM].find("张") != std::string::npos)
            found.push_back(&p);
    return found.size();
}

// Rounds of the filter and of its floor one after the other.
void BM_FilterStoredPersons(benchmark::State& state) {
    Installation();
    std::unique_ptr<bench::TRawDB> raw = RawDatabase();
    TPlainRegister plain;
    if (!*raw || !ReadPlainRegister(*raw, plain)) return state.SkipWithError("the floor's register was not read");
    IPtr<TTaxNsrManager> m = New<TTaxNsrManager>();
    if (m->Init(nullptr, nullptr) != 0) {
        state.SkipWithError("Init failed");
        return;
    }
    IPtr<INsrQueryCondition> c = m->NewQueryCondition();
    c->SetXM("张");
    c->SetNSRZT(0);
    c->SetSBZT("2");
    IPtr<INsrItems> found = m->NewNsrItems();
    size_t floorFound = 0;
    bench::TRounds rounds;
    for (auto _ : state) {
        int result = 0;
        rounds.Job.push_back(bench::Seconds([&] { result = m->LoadObjects(found.get(), true, c.get(), nullptr); }));
        if (result != 0) {
            state.SkipWithError("LoadObjects failed");
            break;
        }
        benchmark::DoNotOptimize(found->GetCount());
        rounds.Floor.push_back(bench::Seconds([&] { floorFound = FilterFloor(plain); }));
    }
    if (floorFound != size_t(found->GetCount())) return state.SkipWithError("the floor found other persons");
    state.counters["found"] = double(found->GetCount());
    PerPerson(state);
    rounds.Report(state);
}
BENCHMARK(BM_FilterStoredPersons)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
