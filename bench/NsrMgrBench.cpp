// The staff service over a large register: the initial load of 100,000
// stored persons and a filter over them, in time per person. Beside the
// load its floor: the same rows read by one query, without paging, into the
// same records with their indexes (floor_ms, ratio).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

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

void PerPerson(benchmark::State& state) {
    state.counters["per_person"] =
        benchmark::Counter(double(kPersons), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Seconds to read every stored person by one query into records.
double LoadFloor() {
    std::string sql;
    TNsrDAO& dao = GetNsrDAO();
    if (dao.GetLoadNsrSQL(0, false, kAgent, sql) != 0) return 0;
    sql.erase(sql.rfind(" LIMIT "));
    IPtr<TNsrItems> items = New<TNsrItems>();
    IPtr<IProgressView> progress = ProgressViewOrDefault(nullptr);
    const auto start = std::chrono::steady_clock::now();
    items->Reserve(kPersons);
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql) || dao.ReadNsrRows(query.get(), *items, *progress) != kPersons) return 0;
    return Seconds(start);
}

void BM_InitStoredPersons(benchmark::State& state) {
    Installation();
    double load = 0;
    int runs = 0;
    for (auto _ : state) {
        IPtr<TTaxNsrManager> m = New<TTaxNsrManager>();
        const auto start = std::chrono::steady_clock::now();
        if (m->Init(nullptr, nullptr) != 0 || m->GetNsrItems()->GetCount() != kPersons) {
            state.SkipWithError("Init failed");
            break;
        }
        load += Seconds(start);
        ++runs;
        state.PauseTiming();
        m = nullptr;  // the register is freed outside the timed part
        state.ResumeTiming();
    }
    PerPerson(state);
    double floor = 0;
    for (int i = 0; i < runs; ++i) floor += LoadFloor();
    if (runs > 0 && floor > 0) {
        state.counters["floor_ms"] = floor * 1000 / runs;
        state.counters["ratio"] = load / floor;
    }
}
BENCHMARK(BM_InitStoredPersons)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FilterStoredPersons(benchmark::State& state) {
    Installation();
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
    for (auto _ : state) {
        if (m->LoadObjects(found.get(), true, c.get(), nullptr) != 0) {
            state.SkipWithError("LoadObjects failed");
            break;
        }
        benchmark::DoNotOptimize(found->GetCount());
    }
    state.counters["found"] = double(found->GetCount());
    PerPerson(state);
}
BENCHMARK(BM_FilterStoredPersons)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
