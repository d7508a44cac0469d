// The special-deduction list of 100,000 persons with a row of every kind:
// the person manager's LoadData (its count and first page) and the last
// page, in seconds and memory (the resident peak, and how far each
// measurement rose above the prepared installation), round by round beside
// the floors on the raw engine: the count and the first page's SELECT, the
// last page's SELECT by key (each with the item counts the list shows),
// read to their end. The list view's logic over the same persons: its
// first load (beside the first load's floor), a turn to the second page of
// 10,000 (beside that page read by key) and a header sort of that page
// (beside the same page's persons held as plain records, ordered so), and
// the ratio.
#include <benchmark/benchmark.h>

#include <memory>

#include "PlainRows.h"
#include "YKYJBenchSupport.h"
#include "f_ARU_ZXFJKC_Intf.h"
#include "f_DBIntf.h"
#include "f_VarConstIntf.h"
#include "f_ZXFJKCMgrLogic.h"

namespace {

using namespace kv;

constexpr int kPersons = 100000;
constexpr int kPageSize = 1000;

// Every person with deductions of 2021, one row of each kind.
IPtr<IARU_ZXFJKC_ZrrXXManager> Manager() {
    static IPtr<IARU_ZXFJKC_ZrrXXManager> manager = [] {
        bench::UseAgentOfSize(kPersons);
        test::TTestInstallation& i = bench::Installation();
        if (i.Count("ARU_ZXFJKC_ZRRXXB", Format("KJYWRID = %d", {kPersons})) == 0) {
            i.Exec(bench::Series(kPersons) +
                   Format("INSERT INTO ARU_ZXFJKC_ZRRXXB (KJYWRID, BSND, NSRID, SBBZ, GXSJ) SELECT %d, '2021', "
                          "printf('N%%031d', i), i %% 4, '2021-03-01 10:00:00' FROM s",
                          {kPersons}));
            for (const char* table : {"ARU_ZXFJKC_ZNJYMXB", "ARU_ZXFJKC_JXJYMXB", "ARU_ZXFJKC_ZFDKZCMXB",
                                      "ARU_ZXFJKC_ZFZJZCMXB", "ARU_ZXFJKC_SYLRMXB", "ARU_ZXFJKC_YYZHMXB"})
                i.Exec(bench::Series(kPersons) +
                       Format("INSERT INTO %s (KJYWRID, BSND, NSRID, MXID, MXLX, XH, SJLY, CZBZ) SELECT %d, '2021', "
                              "printf('N%%031d', i), printf('%s%%d', i), 0, 1, '1', 0 FROM s",
                              {table, kPersons, table}));
        }
        IPtr<IARU_ZXFJKC_ZrrXXManager> m = GetZXFJKCZrrXXManager();
        if (!m) throw Exception("创建纳税人专项附加扣除管理接口失败！");
        return m;
    }();
    return manager;
}

// Each measurement's own memory, from after the installation was prepared.
bench::TPeakMeter Start() {
    Manager();
    return {};
}

void Report(benchmark::State& state, int rows, const bench::TPeakMeter& memory) {
    state.counters["persons"] = kPersons;
    state.counters["page_rows"] = rows;
    state.counters["peak_MB"] = memory.Peak();
    state.counters["grown_MB"] = memory.Grown();
}

IPtr<IARU_ZXFJKC_ZRRXXQueryCondition> Year(IARU_ZXFJKC_ZrrXXManager& m) {
    IPtr<IARU_ZXFJKC_ZRRXXQueryCondition> condition = m.NewQueryCondition();
    condition->SetKCND("2021");
    return condition;
}

// The item count of each kind the list shows beside a person of the page P.
std::string ItemCounts() {
    std::string sql;
    for (const char* table : {"ARU_ZXFJKC_ZNJYMXB", "ARU_ZXFJKC_JXJYMXB", "ARU_ZXFJKC_ZFDKZCMXB", "ARU_ZXFJKC_ZFZJZCMXB",
                              "ARU_ZXFJKC_SYLRMXB", "ARU_ZXFJKC_YYZHMXB"})
        sql += Format(", (SELECT COUNT(*) FROM %s M WHERE M.KJYWRID = P.KJYWRID AND M.BSND = P.BSND AND M.NSRID = "
                      "P.NSRID AND IFNULL(M.CZBZ, 0) <> 2)",
                      {table});
    return sql;
}

// A page of the list's persons with their staff fields in the list's order,
// then the item counts of the page's persons only.
std::string PageSQL(int pageSize, int offset) {
    return "SELECT P.*" + ItemCounts() +
           Format(" FROM (SELECT Z.KJYWRID, Z.BSND, Z.NSRID, Z.SBBZ, Z.GXSJ, N.GH, N.XM, N.ZZLX, N.ZZHM FROM "
                  "ARU_ZXFJKC_ZRRXXB Z JOIN ARU_NSRJCXXZB N ON N.KJYWRID = Z.KJYWRID AND N.NSRID = Z.NSRID "
                  "WHERE Z.KJYWRID = %d AND Z.BSND = '2021' ORDER BY N.GH, Z.NSRID LIMIT %d OFFSET %d) P",
                  {kPersons, pageSize, offset});
}
std::string PageSQL(int offset) { return PageSQL(kPageSize, offset); }

// A page of pageSize persons read by key: those after the sort key (staff
// number, NSRID) of the row before the page, found before the rounds.
struct TKeyedPage {
    std::string Sql, GH, NsrId;
    TKeyedPage(bench::TRawDB& raw, int pageSize, int offset) {
        bench::TRawDB::TStatement before = raw.Prepare(Format(
            "SELECT N.GH, Z.NSRID FROM ARU_ZXFJKC_ZRRXXB Z JOIN ARU_NSRJCXXZB N ON N.KJYWRID = Z.KJYWRID AND N.NSRID = "
            "Z.NSRID WHERE Z.KJYWRID = %d AND Z.BSND = '2021' ORDER BY N.GH, Z.NSRID LIMIT 1 OFFSET %d",
            {kPersons, offset - 1}));
        if (before && sqlite3_step(*before) == SQLITE_ROW) {
            GH = reinterpret_cast<const char*>(sqlite3_column_text(*before, 0));
            NsrId = reinterpret_cast<const char*>(sqlite3_column_text(*before, 1));
        }
        Sql = "SELECT P.*" + ItemCounts() +
              Format(" FROM (SELECT Z.KJYWRID, Z.BSND, Z.NSRID, Z.SBBZ, Z.GXSJ, N.GH, N.XM, N.ZZLX, N.ZZHM FROM "
                     "ARU_ZXFJKC_ZRRXXB Z JOIN ARU_NSRJCXXZB N ON N.KJYWRID = Z.KJYWRID AND N.NSRID = Z.NSRID "
                     "WHERE Z.KJYWRID = %d AND Z.BSND = '2021' AND (N.GH, Z.NSRID) > (?, ?) ORDER BY N.GH, Z.NSRID "
                     "LIMIT %d) P",
                     {kPersons, pageSize});
    }
    // The page's rows read to their end; their number.
    size_t Read(bench::TRawDB& raw) const {
        bench::TRawDB::TStatement st = raw.Prepare(Sql);
        if (!st) return 0;
        sqlite3_bind_text(*st, 1, GH.data(), int(GH.size()), SQLITE_STATIC);
        sqlite3_bind_text(*st, 2, NsrId.data(), int(NsrId.size()), SQLITE_STATIC);
        return bench::ReadRowTexts(st);
    }
};

// The floor of the first load: the year's count of the persons in the
// states shown (every state, as the list starts) and the first page read on
// the raw engine, no item counts and no records made.
double FirstPageFloor(bench::TRawDB& raw) {
    const std::string count = Format("SELECT COUNT(*) FROM ARU_ZXFJKC_ZRRXXB Z JOIN ARU_NSRJCXXZB N ON N.KJYWRID = "
                                     "Z.KJYWRID AND N.NSRID = Z.NSRID WHERE Z.KJYWRID = %d AND Z.BSND = '2021' "
                                     "AND IFNULL(Z.SBBZ, 0) IN (0, 1, 2, 3, 5)",
                                     {kPersons});
    return bench::Seconds([&] { benchmark::DoNotOptimize(bench::ReadRowTexts(raw, count) + bench::ReadRowTexts(raw, PageSQL(0))); });
}


// Rounds of the first load and of its floor one after the other.
void BM_LoadDataFirstPage(benchmark::State& state) {
    const bench::TPeakMeter memory = Start();
    IPtr<IARU_ZXFJKC_ZrrXXManager> m = Manager();
    IPtr<IARU_ZXFJKC_ZRRXXQueryCondition> condition = Year(*m);
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    bench::TRounds rounds;
    int rows = 0;
    for (auto _ : state) {
        IPtr<IARU_ZXFJKC_ZRRXXItems> list;
        rounds.Job.push_back(bench::Seconds([&] {
            if (m->LoadData(list, condition.get(), nullptr) != 0)
                state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
            else rows = list->GetCount();
        }));
        rounds.Floor.push_back(FirstPageFloor(*raw));
    }
    Report(state, rows, memory);
    rounds.Report(state);
}
BENCHMARK(BM_LoadDataFirstPage)->Unit(benchmark::kSecond)->Iterations(3);

// Rounds of the last page and of its floor one after the other.
void BM_LoadDataLastPage(benchmark::State& state) {
    const bench::TPeakMeter memory = Start();
    IPtr<IARU_ZXFJKC_ZrrXXManager> m = Manager();
    IPtr<IARU_ZXFJKC_ZRRXXQueryCondition> condition = Year(*m);
    IPtr<IARU_ZXFJKC_ZRRXXItems> list;
    if (m->LoadData(list, condition.get(), nullptr) != 0) {
        state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
        return;
    }
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    IPtr<IPageInfo> pages = m->GetPageInfo();
    pages->SetPageSize(kPageSize);
    // The floor: the last page's persons read by key.
    const TKeyedPage last(*raw, kPageSize, kPersons - kPageSize);
    bench::TRounds rounds;
    size_t floorRows = 0;
    for (auto _ : state) {
        pages->GotoPage(1);
        rounds.Job.push_back(bench::Seconds([&] { pages->GotoPage(pages->GetPageCount()); }));
        rounds.Floor.push_back(bench::Seconds([&] { floorRows = last.Read(*raw); }));
    }
    if (floorRows != size_t(kPageSize)) state.SkipWithError("the floor's last page is not full");
    if (list->GetCount() != kPageSize) state.SkipWithError("the last page is not full");
    Report(state, list->GetCount(), memory);
    rounds.Report(state);
}
BENCHMARK(BM_LoadDataLastPage)->Unit(benchmark::kSecond)->Iterations(3);

std::unique_ptr<TZXFJKCMgrLogic> ViewLogic() {
    TZXFJKCMgrHost host = TZXFJKCMgrHost::Default();
    host.IncomeMonth = [] { return std::string("202103"); };
    host.AnnualTips = [](const std::string&) { return false; };
    auto logic = std::make_unique<TZXFJKCMgrLogic>(Manager(), host);
    logic->InitForm();
    return logic;
}

void ReportView(benchmark::State& state, const TZXFJKCMgrLogic& logic, const bench::TPeakMeter& memory, double seconds,
                double floor) {
    Report(state, int(logic.PageRows().size()), memory);
    state.counters["floor_s"] = floor;
    state.counters["ratio"] = floor > 0 ? seconds / floor : 0;
}

void BM_ViewFirstPage(benchmark::State& state) {
    const bench::TPeakMeter memory = Start();
    std::unique_ptr<TZXFJKCMgrLogic> logic;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        logic = ViewLogic();
        logic->PageSizeLeft("1000");
        logic->TimerFired();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // The first load counts the year's persons for the pager, as the
    // manager's first load does: the floor counts them too.
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    if (!logic || logic->PageRows().size() != size_t(kPageSize)) state.SkipWithError("the first page is not full");
    else ReportView(state, *logic, memory, seconds, FirstPageFloor(*raw));
}
BENCHMARK(BM_ViewFirstPage)->Unit(benchmark::kSecond)->Iterations(3);

// Page 2 of 10,000 from page 1, round by round beside page 2 read by key
// (after the last row of page 1).
void BM_ViewPageTurnAt10000(benchmark::State& state) {
    const bench::TPeakMeter memory = Start();
    std::unique_ptr<TZXFJKCMgrLogic> logic = ViewLogic();
    logic->TimerFired();
    logic->PageSizeLeft("10000");
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    const TKeyedPage second(*raw, 10000, 10000);
    size_t floorRows = 0;
    bench::TRounds rounds;
    for (auto _ : state) {
        logic->ShowGridData(true, false);
        rounds.Job.push_back(bench::Seconds([&] { logic->NextPage(); }));
        rounds.Floor.push_back(bench::Seconds([&] { floorRows = second.Read(*raw); }));
    }
    if (logic->PageRows().size() != 10000u || logic->PageLabel() != "2/10" || floorRows != 10000u)
        return state.SkipWithError("not on page 2 of 10");
    Report(state, int(logic->PageRows().size()), memory);
    rounds.Report(state);
}
BENCHMARK(BM_ViewPageTurnAt10000)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

// A header sort of the page of 10,000 shown (the page alone is ordered),
// round by round beside the same page's persons held as plain records,
// stably ordered by the document number.
void BM_ViewPageSortAt10000(benchmark::State& state) {
    const bench::TPeakMeter memory = Start();
    std::unique_ptr<TZXFJKCMgrLogic> logic = ViewLogic();
    logic->TimerFired();
    logic->PageSizeLeft("10000");
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    const bench::TPlainRows page = bench::ReadPlainRows(*raw, PageSQL(10000, 0));
    bench::TPlainList shown = page.All();
    const size_t zzhm = page.Column("ZZHM");
    bool ascending = false, plainAscending = false;
    bench::TRounds rounds;
    for (auto _ : state) {
        rounds.Job.push_back(bench::Seconds([&] { logic->Sort("ZZHM", ascending = !ascending); }));
        rounds.Floor.push_back(bench::Seconds([&] { bench::PlainSort(shown, zzhm, plainAscending = !plainAscending); }));
    }
    if (logic->PageRows().size() != 10000u || shown.size() != 10000u) return state.SkipWithError("the page is not full");
    Report(state, int(logic->PageRows().size()), memory);
    rounds.Report(state);
}
BENCHMARK(BM_ViewPageSortAt10000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
