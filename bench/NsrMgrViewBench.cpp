// The staff list view's logic over 100,000 stored persons: the first load
// to the first page, a page turn at 10,000 a page, a name search, a tab
// switch and a header sort on page 1, in seconds with the peak memory,
// round by round beside their floors (the first load beside its rows read
// on the raw engine into plain rows, the rest beside the same operation on
// the rows held as plain records); and the started view's memory beside the
// bytes its rows hold.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "BesideFloor.h"
#include "PlainRows.h"
#include "TestInstallation.h"
#include "YKYJBenchSupport.h"
#include "f_NsrDAO.h"
#include "f_NsrMgrImpl.h"
#include "f_NsrMgrViewLogic.h"
#include "f_SubAppInfoIntf.h"

namespace {

using namespace kv;

constexpr int kPersons = 100000;
constexpr int kAgent = 7;

// One installation, 100,000 persons of which every tenth a foreigner.
test::TTestInstallation& Installation() {
    static auto* install = [] {
        auto* i = new test::TTestInstallation();
        bench::RemoveAtExit(i->Root());
        i->InitHub();
        i->Hub()->GetKjywrInfo()->SetKJYWRID(kAgent);
        i->Exec(Format(
            "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %d) "
            "INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, GH, XM, GJ, XB, CSNY, LXDH, GXSJ, SFBMD, RZSGLX, "
            "RZSGRQ, SBZT, RZZT, NSRZT, SFCJ, SFGL, SFLS, SBFS, SFKCJCFY, GRTZE) "
            "SELECT %d, printf('%%032d', i), CASE WHEN i %% 10 = 0 THEN '208' ELSE '201' END, "
            "printf('1101051980%%08d', i), printf('%%06d', i), '张' || char(19968 + i %% 20000) || char(20013 + i %% 7), "
            "CASE WHEN i %% 10 = 0 THEN '840' ELSE '156' END, 1 + i %% 2, '1980-01-01', printf('138%%08d', i), "
            "'2024-01-01 00:00:00', '0', 10, '2020-01-01', i %% 4, i %% 5, 0, '0', '0', '0', 1, 1, '0' FROM s",
            {kPersons, kAgent}));
        GetNsrDAO().RefreshDBObjects();
        GetGlobalSubAppInfo()->WriteUserIniValue("SysConfig", "PageSize", "10000");
        return i;
    }();
    return *install;
}

TNsrViewHost QuietHost() {
    TNsrViewHost h = TNsrViewHost::Default();
    h.LoginKind = [] { return 1; };
    return h;
}

// A started view over a fresh staff service, its first page shown.
std::unique_ptr<TNsrMgrViewLogic> Started() {
    auto logic = std::make_unique<TNsrMgrViewLogic>(IPtr<ITaxNsrManager>(New<TTaxNsrManager>().get()), QuietHost());
    if (!logic->InitForm().empty()) return nullptr;
    logic->LoadData(false);
    return logic;
}

void Report(benchmark::State& state, const TNsrMgrViewLogic& logic) {
    state.counters["rows"] = double(logic.PageRows().size());
    state.counters["peak_MB"] = bench::PeakMegabytes();
}

// The floor of a first load: every stored person read on the raw engine,
// each column's text into a plain record, the records indexed by person id,
// as the register is.
void PlainRegister(bench::TRawDB& raw) {
    std::string sql;
    if (GetNsrDAO().GetLoadNsrSQL(0, false, kAgent, sql) != 0) return;
    sql.erase(sql.rfind(" LIMIT "));
    std::vector<std::vector<std::string>> persons;
    persons.reserve(kPersons);
    std::unordered_map<std::string, size_t> byId;
    byId.reserve(kPersons);
    bench::TRawDB::TStatement st = raw.Prepare(sql);
    const int columns = sqlite3_column_count(*st);
    while (sqlite3_step(*st) == SQLITE_ROW) {
        std::vector<std::string>& p = persons.emplace_back(size_t(columns));
        for (int c = 0; c < columns; ++c)
            if (const unsigned char* text = sqlite3_column_text(*st, c))
                p[size_t(c)].assign(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(*st, c)));
        byId.emplace(p[1], persons.size() - 1);
    }
    benchmark::DoNotOptimize(byId.size());
}

// What the started view holds at its peak (its register, the tab's lists,
// the first page), measured from a trimmed heap, against the floor: the
// bytes the register's load returns (a text's own bytes, 8 for a number);
// the register's load alone beside them, and the bytes a person of each.
void BM_ViewMemory(benchmark::State& state) {
    Installation();
    std::unique_ptr<bench::TRawDB> raw = bench::RawConnection(*Installation().DB());
    std::string sql;
    if (GetNsrDAO().GetLoadNsrSQL(0, false, kAgent, sql) != 0) return state.SkipWithError("no load statement");
    sql.erase(sql.rfind(" LIMIT "));
    const double floor = double(bench::RowBytes(*raw, sql)) / (1024.0 * 1024.0);
    double view = 0, staff = 0;
    size_t rows = 0;
    for (auto _ : state) {
        staff = bench::GrownMegabytes([&] {
            if (New<TTaxNsrManager>()->Init(nullptr, nullptr) != 0) state.SkipWithError("the register did not load");
        });
        view = bench::GrownMegabytes([&] {
            std::unique_ptr<TNsrMgrViewLogic> logic = Started();
            rows = logic ? logic->PageRows().size() : 0;
        });
    }
    if (rows == 0) state.SkipWithError("start failed");
    state.counters["rows"] = double(rows);
    state.counters["register_MB"] = staff;
    state.counters["bytes_per_person"] = view * 1024 * 1024 / kPersons;
    state.counters["row_bytes_per_person"] = floor * 1024 * 1024 / kPersons;
    bench::ReportMemoryAgainstFloor(state, view, floor);
}
BENCHMARK(BM_ViewMemory)->Unit(benchmark::kSecond)->Iterations(1);

// The floors' register: every stored person as a plain record, read once
// before the rounds (the view works on its register in memory), and the
// domestic tab's persons listed as the view's first load left them.
struct TPlainRegister {
    bench::TPlainRows Persons;
    size_t XM = 0, ZZLX = 0, GJ = 0;
    bench::TPlainList Domestic;

    explicit TPlainRegister(bench::TRawDB& raw)
        : Persons(bench::ReadPlainRows(raw, Format("SELECT * FROM ARU_NSRJCXXZB WHERE KJYWRID = %d", {kAgent}))),
          XM(Persons.Column("XM")),
          ZZLX(Persons.Column("ZZLX")),
          GJ(Persons.Column("GJ")),
          Domestic(Tab(false)) {}

    // A person of the foreign tab: a document other than the resident
    // card, the other personal document only with a nationality not China.
    bool Foreign(const bench::TPlainRow& p) const { return p[ZZLX] != "201" && (p[ZZLX] != "299" || p[GJ] != "156"); }
    // The query's matches on one tab, the matches on both, the first page.
    bench::TPlainList Tab(bool foreign) const {
        bench::TPlainList tab = Persons.Where([&](const bench::TPlainRow& p) { return Foreign(p) == foreign; });
        benchmark::DoNotOptimize(Persons.All().size());
        bench::PlainPage(tab, 0, 10000);
        return tab;
    }
};

// Rounds of job (its failure, or nothing) over a started view beside floor
// over the plain register.
template <class Job, class Floor>
void TimeOverStarted(benchmark::State& state, Job job, Floor floor) {
    Installation();
    auto logic = Started();
    if (!logic) return state.SkipWithError("start failed");
    std::unique_ptr<bench::TRawDB> raw = bench::RawConnection(*Installation().DB());
    TPlainRegister plain(*raw);
    if (plain.Persons.size() != size_t(kPersons)) return state.SkipWithError("the floor's register is short");
    bench::TimeBesideFloor(state, [&] { return job(*logic); }, [&] { floor(plain); });
    Report(state, *logic);
}

void BM_FirstLoadToFirstPage(benchmark::State& state) {
    Installation();
    std::unique_ptr<bench::TRawDB> raw = bench::RawConnection(*Installation().DB());
    std::unique_ptr<TNsrMgrViewLogic> logic;
    bench::TimeBesideFloor(
        state,
        [&]() -> std::string {
            logic.reset();  // one view alive at the peak
            logic = Started();
            return logic ? "" : "start failed";
        },
        [&] { PlainRegister(*raw); });
    if (logic) Report(state, *logic);
}
BENCHMARK(BM_FirstLoadToFirstPage)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

// The floor: the second page of the tab's plain list and the first again,
// each listed into one kept list of the page's rows as the view lists its
// page (the grid reads only the rows it draws).
void BM_PageTurn(benchmark::State& state) {
    bench::TPlainList page;
    const auto list = [&page](const bench::TPlainList& tab, size_t index) {
        const auto first = tab.begin() + std::ptrdiff_t(std::min(tab.size(), index * 10000));
        page.assign(first, first + std::ptrdiff_t(std::min<size_t>(10000, size_t(tab.end() - first))));
        benchmark::DoNotOptimize(page.data());
    };
    TimeOverStarted(
        state,
        [](TNsrMgrViewLogic& logic) {
            logic.NextPage();
            logic.PriorPage();
            return logic.PageRows().size() == 10000 ? "" : "the page is not full";
        },
        [&](TPlainRegister& plain) {
            list(plain.Domestic, 1);
            list(plain.Domestic, 0);
        });
}
BENCHMARK(BM_PageTurn)->Unit(benchmark::kMillisecond)->Iterations(200)->UseRealTime();

// The floor: the plain persons whose name holds the text, on the tab and on
// both, and the tab's first page.
void BM_NameSearch(benchmark::State& state) {
    // "张丁…" are the persons 1, 20001, 40001, …: domestic, so on the first tab.
    const std::string name = "张丁";
    size_t found = 0;
    TimeOverStarted(
        state,
        [&](TNsrMgrViewLogic& logic) {
            logic.Search().XM = name;
            logic.LoadData(false);
            return logic.PageRows().size() == 5 ? "" : "the search found other persons";
        },
        [&](TPlainRegister& plain) {
            bench::TPlainList tab, both;
            for (const bench::TPlainRow& p : plain.Persons.Rows)
                if (p[plain.XM].find(name) != std::string::npos) {
                    both.push_back(&p);
                    if (!plain.Foreign(p)) tab.push_back(&p);
                }
            bench::PlainPage(tab, 0, 10000);
            found = tab.size();
        });
    if (found != 5) state.SkipWithError("the floor found other persons");
}
BENCHMARK(BM_NameSearch)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The floor: each tab's persons picked from the plain register, its first page.
void BM_TabSwitch(benchmark::State& state) {
    TimeOverStarted(
        state,
        [](TNsrMgrViewLogic& logic) {
            logic.SwitchTab(true);
            if (logic.PageRows().size() != size_t(kPersons / 10)) return "the foreign tab is short";
            logic.SwitchTab(false);
            return logic.PageRows().size() == 10000 ? "" : "the domestic tab's page is not full";
        },
        [](TPlainRegister& plain) {
            plain.Tab(true);
            plain.Tab(false);
        });
}
BENCHMARK(BM_TabSwitch)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The floor: the tab's plain list ordered by name (page 1 orders the whole
// result), its first page.
void BM_HeaderSortOnPageOne(benchmark::State& state) {
    bool ascending = true, plainAscending = true;
    TimeOverStarted(
        state,
        [&](TNsrMgrViewLogic& logic) {
            logic.HeaderClick("XM", ascending = !ascending);
            return logic.PageRows().size() == 10000 ? "" : "the page is not full";
        },
        [&](TPlainRegister& plain) {
            bench::PlainSort(plain.Domestic, plain.XM, plainAscending = !plainAscending, false);
            bench::PlainPage(plain.Domestic, 0, 10000);
        });
}
BENCHMARK(BM_HeaderSortOnPageOne)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
