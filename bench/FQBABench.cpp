// An equity-award instalment filing of 100,000 detail rows: the rows saved
// through the detail service (one transaction, the head recounted), loaded
// back with their persons and the head recounted alone, in seconds and
// peak memory, round by round beside floors on the raw engine: the stored
// rows written again by one prepared INSERT in one transaction, the rows
// with their persons read into plain rows, the head's count and sums.
#include <benchmark/benchmark.h>

#include "BesideFloor.h"
#include "YKYJBenchSupport.h"
#include "f_ARU_YHBA_FQBADeclareInfoIntf.h"
#include "f_ARU_YHBA_FQBAMgrIntf.h"
#include "f_ARU_YHBA_SaveProtocol.h"
#include "f_DBIntf.h"

#include <cstdio>
#include <filesystem>

namespace {

using namespace kv;

constexpr int kRows = 100000;
constexpr const char* kWysbh = "BENCH-GQJL";

IPtr<IARU_YHBA_FQBAManager> Service() {
    static IPtr<IARU_YHBA_FQBAManager> service = [] {
        bench::UseAgentOfSize(kRows);
        bench::LoadStaff();
        bench::Installation().Exec(Format("INSERT OR REPLACE INTO ARU_FQBA_GQJLSBB (KJYWRID, WYSBH, SDYF) VALUES "
                                          "(%d, '%s', '202103')",
                                          {kRows, kWysbh}));
        return ARU_YHBA_FQBAManager();
    }();
    return service;
}

IPtr<IARU_YHBA_FQBAItems> Rows(IARU_YHBA_FQBAManager& service) {
    IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
    IPtr<IARU_YHBA_FQBAItems> rows;
    service.NewItems(rows);
    for (int i = 0; i < kRows; ++i) {
        IPtr<IARU_YHBA_FQBAItem> row;
        service.NewItem(kFQBA_GQJL, row);
        row->SetKJYWRID(kRows);
        row->SetWYSBH(kWysbh);
        row->SetSDYF("202103");
        row->SetNSR(staff->GetNsrItem(i % staff->GetCount()).get());
        row->SetYNSSDE(Currency::FromDouble(800));
        IPtr<IARU_YHBA_FQBAGQJLItem> k = Supports<IARU_YHBA_FQBAGQJLItem>(row);
        k->SetCGBL(Currency::FromDouble(0.5));
        k->SetJXJNSE_1(Currency::FromDouble(800));
        k->SetJXJNSJ_1(EncodeDate(2021, 12, 1));
        rows->AddFQBAItem(row.get());
    }
    return rows;
}

void ClearRows() { bench::Installation().Exec("DELETE FROM ARU_FQBA_GQJLMXB"); }

void Report(benchmark::State& state) {
    state.counters["rows"] = kRows;
    state.counters["peak_MB"] = bench::PeakMegabytes();
}

std::string FilingRows() { return Format("KJYWRID = %d AND WYSBH = '%s'", {kRows, kWysbh}); }

void BM_InsertThroughTheService(benchmark::State& state) {
    IPtr<IARU_YHBA_FQBAManager> service = Service();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    bench::TRounds rounds;
    for (auto _ : state) {
        ClearRows();
        IPtr<IARU_YHBA_FQBAItems> rows = Rows(*service);
        int result = 0;
        rounds.Job.push_back(
            bench::Seconds([&] { result = service->SaveObjects(kFQBA_GQJL, rows.get(), kSaveTypeInsert, nullptr); }));
        if (result != 0) return state.SkipWithError(service->GetLastError()->GetErrorMsg().c_str());
        std::filesystem::remove(service->GetLastError()->GetErrorMsg());
        // The floor: the rows just stored, inserted again as copies.
        bench::TStoredRows stored(*raw, "ARU_FQBA_GQJLMXB", FilingRows());
        bool ok = false;
        rounds.Floor.push_back(bench::Seconds([&] { ok = stored.ok() && stored.InsertCopies({"WYSBH", "WYID"}, "F"); }));
        stored.Delete(Format("WYSBH = 'F%s'", {kWysbh}));
        if (!ok || stored.size() != size_t(kRows)) return state.SkipWithError("the floor did not insert the rows");
    }
    Report(state);
    rounds.Report(state);
}
BENCHMARK(BM_InsertThroughTheService)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

void BM_LoadThroughTheService(benchmark::State& state) {
    IPtr<IARU_YHBA_FQBAManager> service = Service();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    const std::string withPersons =
        "SELECT d.*, n.* FROM ARU_FQBA_GQJLMXB d JOIN ARU_NSRJCXXZB n ON n.KJYWRID = d.KJYWRID AND n.NSRID = d.NSRID "
        "WHERE d.KJYWRID = " + std::to_string(kRows) + " AND d.WYSBH = '" + kWysbh + "'";
    bench::TimeBesideFloor(
        state,
        [&]() -> std::string {
            IPtr<IARU_YHBA_FQBAQueryCondition> condition;
            service->NewQueryCondition(condition);
            condition->SetBALB(kFQBA_GQJL);
            condition->SetWYSBH(kWysbh);
            IPtr<IARU_YHBA_FQBAItems> rows;
            if (service->LoadObjects(rows, condition.get(), nullptr) != 0 || rows->GetCount() != kRows)
                return "the rows were not loaded";
            return {};
        },
        [&] { benchmark::DoNotOptimize(bench::ReadRowTexts(*raw, withPersons)); });
    Report(state);
}
BENCHMARK(BM_LoadThroughTheService)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

void BM_RecountTheHead(benchmark::State& state) {
    Service();
    IPtr<IARU_YHBA_FQBADeclareInfoMgr> filings = ARU_YHBA_FQBADeclareInfoMgr();
    IPtr<IARU_YHBA_FQBAGQJLDeclareMgr> heads;
    filings->GetGQJLDeclareMgr(heads);
    IPtr<IARU_YHBA_FQBADeclareInfos> month;
    heads->LoadObjects(month, "202103", nullptr);
    IPtr<IARU_YHBA_FQBADeclareInfo> head = month ? month->FindByWYSBH(kWysbh) : nullptr;
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    // The floor: the filing's persons counted and its figures summed.
    const std::string recount = "SELECT count(DISTINCT NSRID), sum(YNSSDE), sum(JXJNSE_1) FROM ARU_FQBA_GQJLMXB WHERE " +
                                FilingRows();
    bench::TimeBesideFloor(
        state,
        [&]() -> std::string {
            if (!head || heads->UpdateStatus(head.get()) != 0 || head->GetNSRC() != kRows)
                return "the head was not recounted";
            return {};
        },
        [&] { benchmark::DoNotOptimize(bench::ReadRowTexts(*raw, recount)); });
    Report(state);
}
BENCHMARK(BM_RecountTheHead)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
