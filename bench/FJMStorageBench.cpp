// The FJM manager's storage over 100,000 pension rows of one month: saved
// as inserts, saved again (every row an update through the save filter),
// loaded, and deleted as a month; each in seconds and the peak memory of
// its own run, beside the floors of one prepared INSERT of the same rows in
// one transaction through the database layer and of one DELETE of them;
// the load round by round beside the month read on the raw engine.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "FJMBenchSupport.h"
#include "f_DBIntf.h"

namespace {

using namespace kv;

constexpr int kRows = 100000;
constexpr int kAgent = 700000;

using bench::PeakSinceReset;
using bench::ResetPeak;

IPtr<IARU_FJM_TaxItemManager> Manager() {
    static IPtr<IARU_FJM_TaxItemManager> manager = bench::PensionManagerWithStaff(kAgent, kRows);
    return manager;
}

// The month's pension records, one a person, calculated once.
IPtr<IARU_FJM_TaxItems> Records() {
    static IPtr<IARU_FJM_TaxItems> records = [] {
        IPtr<IARU_FJM_TaxItemManager> m = Manager();
        IPtr<IARU_FJM_TaxItems> list = m->NewTaxItems();
        for (int n = 1; n <= kRows; ++n) {
            IPtr<IARU_FJM_TaxItem> item;
            m->NewTaxItem(item, "");
            item->SetNSRID(Format("F%031d", {n}));
            item->SetSRE(Currency(1000 + n % 5000));
            item->CalcTax("");
            list->AddTaxItem(item.get());
        }
        return list;
    }();
    return records;
}

void Report(benchmark::State& state) {
    state.counters["rows"] = kRows;
    state.counters["peak_MB"] = PeakSinceReset();
}

void Save(benchmark::State& state, const char* check) {
    IPtr<IARU_FJM_TaxItemManager> m = Manager();
    IPtr<IARU_FJM_TaxItems> records = Records();
    ResetPeak();
    for (auto _ : state)
        if (m->SaveObjects(records.get(), "SAVETYPE=INSERT", nullptr) != 0)
            state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
    const std::string type = records->GetTaxItem(kRows - 1)->GetTagValue("SAVETYPE");
    if (type != check) state.SkipWithError(("the rows were saved as " + type).c_str());
    Report(state);
}

void BM_SaveAsInsert(benchmark::State& state) { Save(state, "INSERT"); }
BENCHMARK(BM_SaveAsInsert)->Unit(benchmark::kSecond)->Iterations(1);

void BM_SaveAgainAsUpdate(benchmark::State& state) { Save(state, "UPDATE"); }
BENCHMARK(BM_SaveAgainAsUpdate)->Unit(benchmark::kSecond)->Iterations(1);

// Rounds of the month's load and of its floor one after the other: the
// month's rows read on the raw engine, every column's text into plain rows.
void BM_Load(benchmark::State& state) {
    IPtr<IARU_FJM_TaxItemManager> m = Manager();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    const std::string month =
        Format("SELECT * FROM ARU_FJM_LDSDB WHERE KJYWRID = %d AND SDYF = '202103'", {kAgent});
    ResetPeak();
    bench::TRounds rounds;
    for (auto _ : state) {
        IPtr<IARU_FJM_TaxItems> loaded;
        rounds.Job.push_back(bench::Seconds([&] {
            if (m->LoadObjects(loaded, true, nullptr, nullptr, nullptr, false) != 0 || loaded->GetCount() != kRows)
                state.SkipWithError("the month's rows were not loaded");
        }));
        loaded = nullptr;
        size_t rows = 0;
        rounds.Floor.push_back(bench::Seconds([&] { rows = bench::ReadRowTexts(*raw, month); }));
        if (rows != size_t(kRows)) state.SkipWithError("the floor did not read the month");
    }
    Report(state);
    rounds.Report(state);
}
BENCHMARK(BM_Load)->Unit(benchmark::kSecond)->Iterations(3);

void BM_DeleteMonth(benchmark::State& state) {
    IPtr<IARU_FJM_TaxItemManager> m = Manager();
    ResetPeak();
    for (auto _ : state)
        if (m->SaveObjects(nullptr, "SAVETYPE=DELFFYF", nullptr) != 0)
            state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
    Report(state);
}
BENCHMARK(BM_DeleteMonth)->Unit(benchmark::kSecond)->Iterations(1);

// The same rows through one prepared INSERT in one transaction: the floor.
void BM_RawPreparedInsert(benchmark::State& state) {
    IPtr<IARU_FJM_TaxItems> records = Records();
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    ResetPeak();
    for (auto _ : state) {
        db->BeginTrans();
        IPtr<IDBCommand> command = db->NewCommand();
        command->SetSQL(
            "INSERT INTO ARU_FJM_LDSDB (KJYWRID,NSRID,QSRQ,ZZRQ,SDYF,SDXM,KJYF,SJLY,SRE,MSSD,JCFY,QT,SSKCS,GZNX,"
            "SQKCXMHJ,SREHS,SJJZE,JZLX,ZYKCDJZE,MSXMHJ,KCJJCXMHJ,YNSSDE,SL,YNSE,JMSE,YINGKJSE,YKJSE,YBTSE,BZ,WYID) "
            "VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20,?21,?22,?23,?24,?25,?26,"
            "?27,?28,?29,?30)");
        IPtr<IDBParamList> p = command->GetParams();
        for (int n = 0; n < kRows; ++n) {
            IPtr<IARU_FJM_TaxItem> r = records->GetTaxItem(n);
            p->SetInt(1, r->GetKJYWRID());
            p->SetText(2, r->GetNSRID());
            p->SetText(3, IsoDate(r->GetQSRQ()));
            p->SetText(4, IsoDate(r->GetZZRQ()));
            p->SetText(5, r->GetSDYF());
            p->SetText(6, r->GetSDXM());
            p->SetText(7, r->GetKJYF());
            p->SetInt(8, r->GetSJLY());
            const Currency money[] = {r->GetSRE(),      r->GetMSSD(),     r->GetJCFY(),   r->GetQT(),    r->GetSSKCS(),
                                      Currency(),        r->GetSQKCXMHJ(), r->GetSREHS(),  r->GetSJJZE()};
            for (int k = 0; k < 9; ++k) p->SetFloat(9 + k, money[k].Round(2).ToDouble());
            p->SetInt(18, r->GetJZLX());
            const Currency rest[] = {r->GetZYKCDJZE(), r->GetMSXMHJ(), r->GetKCJJCXMHJ(), r->GetYNSSDE(), r->GetSL(),
                                     r->GetYNSE(),     r->GetJMSE(),   r->GetYINGKJSE(),  r->GetYKJSE(),  r->GetYBTSE()};
            for (int k = 0; k < 10; ++k) p->SetFloat(19 + k, rest[k].Round(2).ToDouble());
            p->SetText(29, r->GetBZ());
            p->SetText(30, r->GetWYID());
            if (!command->Execute()) state.SkipWithError(command->GetLastError().c_str());
        }
        db->CommitTrans();
    }
    Report(state);
}
BENCHMARK(BM_RawPreparedInsert)->Unit(benchmark::kSecond)->Iterations(1);

// The rows of the floor above through one DELETE in one transaction: the
// floor of the month deletion.
void BM_RawDeleteMonth(benchmark::State& state) {
    IPtr<IDBMechanism> db = GetGlobalDBMechanism();
    ResetPeak();
    for (auto _ : state) {
        db->BeginTrans();
        IPtr<IDBCommand> command = db->NewCommand();
        if (!command->ExecuteSQL(
                Format("DELETE FROM ARU_FJM_LDSDB WHERE KJYWRID = %d AND SDYF = '202103'", {kAgent})))
            state.SkipWithError(command->GetLastError().c_str());
        db->CommitTrans();
    }
    Report(state);
}
BENCHMARK(BM_RawDeleteMonth)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
