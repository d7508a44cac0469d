// An equity-award instalment filing of 100,000 detail rows: the rows saved
// through the detail service (one transaction, the head recounted), loaded
// back with their persons and the head recounted alone, in seconds and
// peak memory, beside the floor of the same INSERTs run straight on the
// database layer.
#include <benchmark/benchmark.h>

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

void BM_InsertThroughTheService(benchmark::State& state) {
    IPtr<IARU_YHBA_FQBAManager> service = Service();
    for (auto _ : state) {
        state.PauseTiming();
        ClearRows();
        IPtr<IARU_YHBA_FQBAItems> rows = Rows(*service);
        state.ResumeTiming();
        if (service->SaveObjects(kFQBA_GQJL, rows.get(), kSaveTypeInsert, nullptr) != 0) {
            state.SkipWithError(service->GetLastError()->GetErrorMsg().c_str());
            break;
        }
        std::filesystem::remove(service->GetLastError()->GetErrorMsg());
    }
    Report(state);
}
BENCHMARK(BM_InsertThroughTheService)->Unit(benchmark::kSecond)->Iterations(2);

void BM_LoadThroughTheService(benchmark::State& state) {
    IPtr<IARU_YHBA_FQBAManager> service = Service();
    for (auto _ : state) {
        IPtr<IARU_YHBA_FQBAQueryCondition> condition;
        service->NewQueryCondition(condition);
        condition->SetBALB(kFQBA_GQJL);
        condition->SetWYSBH(kWysbh);
        IPtr<IARU_YHBA_FQBAItems> rows;
        if (service->LoadObjects(rows, condition.get(), nullptr) != 0 || rows->GetCount() != kRows) {
            state.SkipWithError("the rows were not loaded");
            break;
        }
    }
    Report(state);
}
BENCHMARK(BM_LoadThroughTheService)->Unit(benchmark::kSecond)->Iterations(2);

void BM_RecountTheHead(benchmark::State& state) {
    Service();
    IPtr<IARU_YHBA_FQBADeclareInfoMgr> filings = ARU_YHBA_FQBADeclareInfoMgr();
    IPtr<IARU_YHBA_FQBAGQJLDeclareMgr> heads;
    filings->GetGQJLDeclareMgr(heads);
    IPtr<IARU_YHBA_FQBADeclareInfos> month;
    heads->LoadObjects(month, "202103", nullptr);
    IPtr<IARU_YHBA_FQBADeclareInfo> head = month ? month->FindByWYSBH(kWysbh) : nullptr;
    for (auto _ : state) {
        if (!head || heads->UpdateStatus(head.get()) != 0 || head->GetNSRC() != kRows) {
            state.SkipWithError("the head was not recounted");
            break;
        }
    }
    Report(state);
}
BENCHMARK(BM_RecountTheHead)->Unit(benchmark::kSecond)->Iterations(2);

// The floor: the same statements straight on one command in one transaction.
void BM_FloorInsertsOnTheDatabase(benchmark::State& state) {
    IPtr<IARU_YHBA_FQBAManager> service = Service();
    for (auto _ : state) {
        state.PauseTiming();
        ClearRows();
        state.ResumeTiming();
        IPtr<IDBMechanism> db = GetGlobalDBMechanism();
        TDBTransaction transaction(db.get());
        IPtr<IDBCommand> command = db->NewCommand();
        char nsrid[40];
        for (int i = 0; i < kRows; ++i) {
            std::snprintf(nsrid, sizeof nsrid, "N%031d", i % kRows + 1);
            command->ExecuteSQL(FormatSQL(
                "INSERT INTO ARU_FQBA_GQJLMXB (KJYWRID, WYSBH, SDYF, WYID, NSRID, GQJLSJ, CGFS, CGBL, JSJG, YNSSDE, "
                "JXJNSE_1, JXJNSJ_1) VALUES (%d, %q, %q, %q, %q, %q, %d, %s, %f, %f, %f, %q)",
                {kRows, kWysbh, "202103", Format("R%d", {i}), std::string(nsrid), "2021-06-30 00:00:00", 0, "0.5",
                 Currency(), Currency::FromDouble(800), Currency::FromDouble(800), "2021-12-01 00:00:00"}));
        }
        transaction.Commit();
    }
    ClearRows();
    Report(state);
}
BENCHMARK(BM_FloorInsertsOnTheDatabase)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
