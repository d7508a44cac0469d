// The incidental-income rows of 100,000 persons through their income-item
// manager: SaveObjects of the new rows, the paged load of the first page
// and the month's totals, in seconds and peak memory; the save round by
// round beside its floor, one prepared INSERT of the same columns run for
// each row on the raw engine.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ManagerBenchSupport.h"
#include "f_ARU_FLSD_MgrImpl.h"
#include "f_DBIntf.h"
#include "f_VarConstIntf.h"

namespace {

using namespace kv;

constexpr int kRows = 100000;

IPtr<TARU_FLSD_TaxItemManagerORSD> Manager() {
    static IPtr<TARU_FLSD_TaxItemManagerORSD> manager =
        bench::InitializedManagerOfSize(kRows, [] { return New<TARU_FLSD_TaxItemManagerORSD>(); });
    return manager;
}

// One new row of each person, its tax worked out, made once.
IPtr<IARU_FLSD_TaxItems> NewRows() {
    static IPtr<IARU_FLSD_TaxItems> rows = [] {
        IPtr<TARU_FLSD_TaxItemManagerORSD> m = Manager();
        IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
        IPtr<IARU_FLSD_TaxItems> list = m->NewTaxItems();
        for (int i = 0; i < staff->GetCount(); ++i) {
            IPtr<IARU_FLSD_TaxItem> item;
            if (m->NewTaxItem(item) != 0) throw Exception(m->GetLastError()->GetErrorMsg());
            item->SetNsr(staff->GetNsrItem(i).get());
            item->SetSRE(Currency::FromRaw(12345678 + i));
            item->CalcTax("");
            list->AddTaxItem(item.get());
        }
        return list;
    }();
    return rows;
}

void ClearRows() {
    GetGlobalDBMechanism()->NewCommand()->ExecuteSQL(Format("DELETE FROM ARU_FLSD_MXB WHERE KJYWRID = %d", {kRows}));
}

void EnsureStored() {
    bench::EnsureAgentRows("ARU_FLSD_MXB", kRows, [] {
        ClearRows();
        Manager()->SaveObjects(NewRows().get(), "SAVETYPE=INSERT;", nullptr);
    });
}

void Report(benchmark::State& state) { bench::ReportRows(state, kRows); }

// The floor of the save: the layout's columns on the raw engine, one
// prepared INSERT run for each row with each property's text (taken from
// the records before any round) bound, in one transaction.
struct TPlainRows {
    std::string Insert;
    std::vector<std::vector<std::string>> Rows;
};

const TPlainRows& PlainRows() {
    static const TPlainRows plain = [] {
        IPtr<IColumnInfos> columns = Manager()->GetColunms();
        IPtr<IARU_FLSD_TaxItems> rows = NewRows();
        IPtr<IARU_FLSD_TaxItem> first = rows->GetTaxItem(0);
        std::string fields, values;
        std::vector<int> props;
        for (int c = 0; c < columns->Count(); ++c) {
            IPtr<IColumnInfo> column = columns->GetItem(c);
            fields += (fields.empty() ? "" : ", ") + column->GetFieldName();
            values += values.empty() ? "?" : ", ?";
            props.push_back(first->IndexOfProp(column->GetPropName()));
        }
        TPlainRows out{"INSERT INTO ARU_FLSD_MXB (" + fields + ") VALUES (" + values + ")", {}};
        for (int r = 0; r < rows->GetCount(); ++r) {
            IPtr<IARU_FLSD_TaxItem> item = rows->GetTaxItem(r);
            std::vector<std::string>& row = out.Rows.emplace_back();
            for (int prop : props) row.push_back(item->GetPropAsText(prop));
        }
        return out;
    }();
    return plain;
}

double InsertFloor(bench::TRawDB& raw, const TPlainRows& plain) {
    return bench::Seconds([&] {
        raw.Exec("BEGIN IMMEDIATE");
        bench::TRawDB::TStatement st = raw.Prepare(plain.Insert);
        for (const std::vector<std::string>& row : plain.Rows) {
            for (size_t k = 0; k < row.size(); ++k)
                sqlite3_bind_text(*st, int(k) + 1, row[k].data(), int(row[k].size()), SQLITE_STATIC);
            if (sqlite3_step(*st) != SQLITE_DONE) std::fprintf(stderr, "floor insert: %s\n", raw.Error().c_str());
            sqlite3_reset(*st);
        }
        raw.Exec("COMMIT");
    });
}

// Rounds of the save and of its floor one after the other, each into an
// emptied month.
void BM_SaveObjects(benchmark::State& state) {
    IPtr<TARU_FLSD_TaxItemManagerORSD> m = Manager();
    IPtr<IARU_FLSD_TaxItems> rows = NewRows();
    const TPlainRows& plain = PlainRows();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    bench::TRounds rounds;
    for (auto _ : state) {
        ClearRows();
        rounds.Job.push_back(bench::Seconds([&] {
            if (m->SaveObjects(rows.get(), "SAVETYPE=INSERT;", nullptr) != 0)
                state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
        }));
        ClearRows();
        rounds.Floor.push_back(InsertFloor(*raw, plain));
    }
    Report(state);
    rounds.Report(state);
}
BENCHMARK(BM_SaveObjects)->Unit(benchmark::kSecond)->Iterations(3);

// The first page as the views show it: the query opened and counted, the
// page's rows made; beside the floor of the month's rows counted and summed
// (the list's two totals) and the page's rows read on the raw engine into
// plain rows.
void BM_LoadFirstPage(benchmark::State& state) {
    IPtr<TARU_FLSD_TaxItemManagerORSD> m = Manager();
    EnsureStored();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    int pageRows = 0;
    bench::TRounds rounds;
    for (auto _ : state) {
        std::string why;
        rounds.Job.push_back(bench::Seconds([&] {
            IPtr<IARU_FLSD_TaxItems> items = m->GetTaxItems();
            if (m->LoadObjects(items, true, nullptr, nullptr, m->GetQueryCondition().get(), false) != 0) {
                why = m->GetLastError()->GetErrorMsg();
                return;
            }
            m->GetPageInfo()->SetPageIndex(1);
            pageRows = m->GetPageTaxItems()->GetCount();
            if (items->GetCount() != kRows || pageRows == 0) why = "the first page was not made";
        }));
        if (!why.empty()) return state.SkipWithError(why.c_str());
        rounds.Floor.push_back(bench::Seconds([&] {
            const std::string agent = " FROM ARU_FLSD_MXB WHERE KJYWRID = " + std::to_string(kRows);
            benchmark::DoNotOptimize(bench::ReadRowTexts(*raw, "SELECT count(*), sum(SREHS), sum(YBTSE)" + agent) +
                                     bench::ReadRowTexts(*raw, "SELECT *" + agent + " LIMIT " + std::to_string(pageRows)));
        }));
    }
    Report(state);
    rounds.Report(state);
}
BENCHMARK(BM_LoadFirstPage)->Unit(benchmark::kSecond)->Iterations(3);

// The six totals of the month, each from the table; beside the floor of the
// same figures in one pass on the raw engine.
void BM_MonthTotals(benchmark::State& state) {
    IPtr<TARU_FLSD_TaxItemManagerORSD> m = Manager();
    EnsureStored();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    bench::TRounds rounds;
    for (auto _ : state) {
        rounds.Job.push_back(bench::Seconds([&] {
            m->ClearQuery();
            benchmark::DoNotOptimize(m->GetSumRS());
            benchmark::DoNotOptimize(m->GetSumSRE());
            benchmark::DoNotOptimize(m->GetSumYNSE());
            benchmark::DoNotOptimize(m->GetSumYINGKJSE());
            benchmark::DoNotOptimize(m->GetSumYKJSE());
            benchmark::DoNotOptimize(m->GetSumYBTSE());
        }));
        rounds.Floor.push_back(bench::Seconds([&] {
            benchmark::DoNotOptimize(bench::ReadRowTexts(
                *raw, "SELECT count(DISTINCT NSRID), sum(SREHS), sum(YNSE), sum(YINGKJSE), sum(YKJSE), sum(YBTSE) FROM "
                      "ARU_FLSD_MXB WHERE KJYWRID = " + std::to_string(kRows)));
        }));
    }
    Report(state);
    rounds.Report(state);
}
BENCHMARK(BM_MonthTotals)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
