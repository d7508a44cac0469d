// The special-deduction list of 100,000 persons with a row of every kind:
// the person manager's LoadData (its count and first page) and the last
// page, in seconds and memory (the resident peak, and how far each
// measurement rose above the prepared installation), beside the floor of
// one plain SELECT of the last page's persons read to its end. The list
// view's logic over the same persons: its first load, a turn to the second
// page of 10,000 and a header sort of that page, each beside the plain
// SELECT of as many persons and the ratio.
#include <benchmark/benchmark.h>

#include "YKYJBenchSupport.h"
#include "f_ARU_ZXFJKC_Intf.h"
#include "f_DBIntf.h"
#include "f_VarConstIntf.h"
#include "f_ZXFJKCMgrLogic.h"

#include <chrono>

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

void BM_LoadDataFirstPage(benchmark::State& state) {
    const bench::TPeakMeter memory = Start();
    IPtr<IARU_ZXFJKC_ZrrXXManager> m = Manager();
    IPtr<IARU_ZXFJKC_ZRRXXQueryCondition> condition = Year(*m);
    int rows = 0;
    for (auto _ : state) {
        IPtr<IARU_ZXFJKC_ZRRXXItems> list;
        if (m->LoadData(list, condition.get(), nullptr) != 0)
            state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
        else rows = list->GetCount();
    }
    Report(state, rows, memory);
}
BENCHMARK(BM_LoadDataFirstPage)->Unit(benchmark::kSecond)->Iterations(3);

void BM_LoadDataLastPage(benchmark::State& state) {
    const bench::TPeakMeter memory = Start();
    IPtr<IARU_ZXFJKC_ZrrXXManager> m = Manager();
    IPtr<IARU_ZXFJKC_ZRRXXQueryCondition> condition = Year(*m);
    IPtr<IARU_ZXFJKC_ZRRXXItems> list;
    if (m->LoadData(list, condition.get(), nullptr) != 0) {
        state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
        return;
    }
    IPtr<IPageInfo> pages = m->GetPageInfo();
    pages->SetPageSize(kPageSize);
    for (auto _ : state) {
        state.PauseTiming();
        pages->GotoPage(1);
        state.ResumeTiming();
        pages->GotoPage(pages->GetPageCount());
    }
    if (list->GetCount() != kPageSize) state.SkipWithError("the last page is not full");
    Report(state, list->GetCount(), memory);
}
BENCHMARK(BM_LoadDataLastPage)->Unit(benchmark::kSecond)->Iterations(3);

// The floor: the last page's persons with their staff fields, one plain
// SELECT read to its end, no item counts and no records made.
void BM_FloorPlainSelect(benchmark::State& state) {
    const bench::TPeakMeter memory = Start();
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    const std::string sql = Format(
        "SELECT Z.NSRID, Z.SBBZ, Z.GXSJ, N.GH, N.XM, N.ZZLX, N.ZZHM FROM ARU_ZXFJKC_ZRRXXB Z JOIN ARU_NSRJCXXZB N "
        "ON N.KJYWRID = Z.KJYWRID AND N.NSRID = Z.NSRID WHERE Z.KJYWRID = %d AND Z.BSND = '2021' "
        "ORDER BY N.GH, Z.NSRID LIMIT %d OFFSET %d",
        {kPersons, kPageSize, kPersons - kPageSize});
    int rows = 0;
    for (auto _ : state) {
        IPtr<IDBQuery> q = db->NewQuery();
        if (!q->OpenSQL(sql)) {
            state.SkipWithError(q->GetLastError().c_str());
            break;
        }
        rows = 0;
        for (IPtr<IDBFields> f = q->GetFields(); !q->Eof(); q->Next(), ++rows)
            benchmark::DoNotOptimize(f->GetField(0)->GetAsString());
    }
    Report(state, rows, memory);
}
BENCHMARK(BM_FloorPlainSelect)->Unit(benchmark::kSecond)->Iterations(3);

// The plain SELECT of a page of persons, read to its end: seconds.
double FloorSeconds(int pageSize, int offset) {
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    const std::string sql = Format(
        "SELECT Z.NSRID, Z.SBBZ, Z.GXSJ, N.GH, N.XM, N.ZZLX, N.ZZHM FROM ARU_ZXFJKC_ZRRXXB Z JOIN ARU_NSRJCXXZB N "
        "ON N.KJYWRID = Z.KJYWRID AND N.NSRID = Z.NSRID WHERE Z.KJYWRID = %d AND Z.BSND = '2021' "
        "ORDER BY N.GH, Z.NSRID LIMIT %d OFFSET %d",
        {kPersons, pageSize, offset});
    const auto start = std::chrono::steady_clock::now();
    IPtr<IDBQuery> q = db->NewQuery();
    if (q->OpenSQL(sql))
        for (IPtr<IDBFields> f = q->GetFields(); !q->Eof(); q->Next())
            benchmark::DoNotOptimize(f->GetField(0)->GetAsString());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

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
    if (!logic || logic->PageRows().size() != size_t(kPageSize)) state.SkipWithError("the first page is not full");
    else ReportView(state, *logic, memory, seconds, FloorSeconds(kPageSize, 0));
}
BENCHMARK(BM_ViewFirstPage)->Unit(benchmark::kSecond)->Iterations(3);

void BM_ViewPageTurnAt10000(benchmark::State& state) {
    const bench::TPeakMeter memory = Start();
    std::unique_ptr<TZXFJKCMgrLogic> logic = ViewLogic();
    logic->TimerFired();
    logic->PageSizeLeft("10000");
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        logic->ShowGridData(true, false);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        logic->NextPage();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (logic->PageRows().size() != 10000u || logic->PageLabel() != "2/10") state.SkipWithError("not on page 2 of 10");
    else ReportView(state, *logic, memory, seconds, FloorSeconds(10000, 10000));
}
BENCHMARK(BM_ViewPageTurnAt10000)->Unit(benchmark::kSecond)->Iterations(3);

void BM_ViewPageSortAt10000(benchmark::State& state) {
    const bench::TPeakMeter memory = Start();
    std::unique_ptr<TZXFJKCMgrLogic> logic = ViewLogic();
    logic->TimerFired();
    logic->PageSizeLeft("10000");
    double seconds = 0;
    bool ascending = false;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        logic->Sort("ZZHM", ascending = !ascending);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (logic->PageRows().size() != 10000u) state.SkipWithError("the page is not full");
    else ReportView(state, *logic, memory, seconds, FloorSeconds(10000, 0));
}
BENCHMARK(BM_ViewPageSortAt10000)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
