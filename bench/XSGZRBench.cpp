// The restricted-share transfer rows of 100,000 persons: SaveObjects of the
// new rows and LoadObjects of every row ("option=all"), in seconds and peak
// memory, round by round beside the floors on the raw engine: one prepared
// INSERT run for each row with the month's totals read once after them,
// and one plain SELECT read to its end; and the
// month's return of those rows written and packaged, beside the same rows
// and persons read raw and the return's bytes written with fwrite.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ManagerBenchSupport.h"
#include "f_ARU_FLSD_XSGMgrImpl.h"
#include "f_ARU_XSGZR_DeclareImpl.h"
#include "f_ARU_XSGZR_ReportFileGenerator.h"
#include "f_SubAppInfoIntf.h"
#include "f_DBIntf.h"
#include "f_VarConstIntf.h"

namespace {

using namespace kv;

constexpr int kRows = 100000;

IPtr<IARU_FLSD_XSGMgr> Manager() {
    static IPtr<IARU_FLSD_XSGMgr> manager = bench::InitializedManagerOfSize(kRows, [] { return ARU_FLSD_XSGMgr(); });
    return manager;
}

// One new row of each person, its tax worked out, made once.
IPtr<IARU_FLSD_XSGItems> NewRows() {
    static IPtr<IARU_FLSD_XSGItems> rows = [] {
        IPtr<IARU_FLSD_XSGMgr> m = Manager();
        IPtr<INsrItems> staff = GetTaxNsrManager()->GetNsrItems();
        IPtr<IARU_FLSD_XSGItems> list = m->NewTaxItems();
        for (int i = 0; i < staff->GetCount(); ++i) {
            IPtr<IARU_FLSD_XSGItem> item;
            if (m->NewTaxItem(item) != 0) throw Exception(m->GetLastError()->GetErrorMsg());
            item->SetNsr(staff->GetNsrItem(i).get());
            item->SetZQZH(Format("A%09d", {i}));
            item->SetGPMC("测试股份");
            item->SetGPDM("600000");
            item->SetZRGS(1000 + i % 5000);
            item->SetMGJSJG(12.345678);
            item->SetXSGYZ(Currency::FromRaw(12345678));
            item->SetHLSF(Currency(30));
            item->CalcTax_HS();
            list->AddTaxItem(item.get());
        }
        return list;
    }();
    return rows;
}

void ClearRows() {
    GetGlobalDBMechanism()->NewCommand()->ExecuteSQL(
        Format("DELETE FROM ARU_FLSD_XSGZRSDB WHERE KJYWRID = %d", {kRows}));
}

void Report(benchmark::State& state) { bench::ReportRows(state, kRows); }

// The 42 columns of a row as the save binds them, taken from the records
// before any round, so that the floor runs no code of the project.
const std::vector<std::string> kColumns = {
    "KJYWRID", "WYID",  "NSRID",  "GH",     "XM",     "ZZLX",   "ZZLXMC", "ZZHM",      "GJ",     "GZDW",   "QSRQ",
    "ZZRQ",    "SDYF",  "SDXM",   "SDZM",   "KJYF",   "GXBZ",   "SJLY",   "ZQZH",      "GPMC",   "GPDM",   "MGJSJG",
    "ZRGS",    "XSGYZ", "SRE_CJ", "SRE",    "HLSF",   "YZSFHJ", "YNSSDE", "SL",        "SSKCS",  "YNSE",   "JMSE",
    "MSSD",    "KCJJCXMHJ", "YSBSRE", "CBYNSE", "SJYNSE", "SFDY", "MSXMHJ", "BZ",     "XZCS"};

struct TPlainValue {
    enum { Int, Real, Text } Kind;
    int64_t I = 0;
    double R = 0;
    std::string T;
};
using TPlainRow = std::vector<TPlainValue>;

std::vector<TPlainRow> PlainRows() {
    IPtr<IARU_FLSD_XSGItems> rows = NewRows();
    std::vector<TPlainRow> out;
    out.reserve(size_t(rows->GetCount()));
    for (int r = 0; r < rows->GetCount(); ++r) {
        IPtr<IARU_FLSD_XSGItem> item = rows->GetTaxItem(r);
        TPlainRow& row = out.emplace_back();
        const auto i = [&](int64_t v) { row.push_back({TPlainValue::Int, v, 0, {}}); };
        const auto f = [&](double v) { row.push_back({TPlainValue::Real, 0, v, {}}); };
        const auto t = [&](const std::string& v) { row.push_back({TPlainValue::Text, 0, 0, v}); };
        i(item->GetKJYWRID());
        for (const std::string& text : {item->GetWYID(), item->GetNSRID(), item->GetGH(), item->GetXM(), item->GetZZLX(),
                                        item->GetZZLXMC(), item->GetZZHM(), item->GetGJ(), item->GetGZDW()})
            t(text);
        t(IsoDate(item->GetQSRQ()));
        t(IsoDate(item->GetZZRQ()));
        for (const std::string& text : {item->GetSDYF(), item->GetSDXM(), item->GetSDZM(), item->GetKJYF()}) t(text);
        i(item->GetGXBZ());
        i(item->GetSJLY());
        t(item->GetZQZH());
        t(item->GetGPMC());
        t(item->GetGPDM());
        f(item->GetMGJSJG());
        i(item->GetZRGS());
        for (Currency c : {item->GetXSGYZ(), item->GetSRE_CJ(), item->GetSRE(), item->GetHLSF(), item->GetYZSFHJ(),
                           item->GetYNSSDE(), item->GetSL(), item->GetSSKCS(), item->GetYNSE(), item->GetJMSE(),
                           item->GetMSSD(), item->GetKCJJCXMHJ(), item->GetYSBSRE(), item->GetCBYNSE(),
                           item->GetSJYNSE()})
            f(c.ToDouble());
        i(item->GetSFDY());
        f(item->GetMSXMHJ().ToDouble());
        t(item->GetBZ());
        i(item->GetXZCS());
    }
    return out;
}

// The floor of the save: the same 42 columns on the raw engine, one
// prepared INSERT run for each row with its values bound, and the month's
// totals the save must store after its rows (persons, rows and sums) read
// once by one aggregate statement, in one transaction.
double InsertFloor(bench::TRawDB& raw, const std::vector<TPlainRow>& rows) {
    std::string fields, values;
    for (const std::string& c : kColumns) {
        fields += (fields.empty() ? "" : ", ") + c;
        values += (values.empty() ? "?" : ", ?");
    }
    return bench::Seconds([&] {
        raw.Exec("BEGIN IMMEDIATE");
        bench::TRawDB::TStatement st = raw.Prepare("INSERT INTO ARU_FLSD_XSGZRSDB (" + fields + ") VALUES (" + values + ")");
        for (const TPlainRow& row : rows) {
            for (size_t k = 0; k < row.size(); ++k) {
                const TPlainValue& v = row[k];
                const int at = int(k) + 1;
                if (v.Kind == TPlainValue::Int) sqlite3_bind_int64(*st, at, v.I);
                else if (v.Kind == TPlainValue::Real) sqlite3_bind_double(*st, at, v.R);
                else sqlite3_bind_text(*st, at, v.T.data(), int(v.T.size()), SQLITE_STATIC);
            }
            if (sqlite3_step(*st) != SQLITE_DONE) std::fprintf(stderr, "floor insert: %s\n", raw.Error().c_str());
            sqlite3_reset(*st);
        }
        {
            bench::TRawDB::TStatement totals = raw.Prepare(
                Format("SELECT count(DISTINCT NSRID), count(1), sum(SRE), sum(YNSE), sum(SJYNSE) FROM "
                       "ARU_FLSD_XSGZRSDB WHERE KJYWRID = %d AND SDYF = '%s'",
                       {kRows, rows.front()[12].T}));
            while (sqlite3_step(*totals) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int(*totals, 0));
        }
        raw.Exec("COMMIT");
    });
}

// The floor of the load: the agent's rows read on the raw engine to the
// end, every column's text into a plain row.
double SelectFloor(bench::TRawDB& raw) {
    return bench::Seconds([&] {
        std::vector<std::vector<std::string>> rows;
        rows.reserve(kRows);
        bench::TRawDB::TStatement st = raw.Prepare(Format("SELECT * FROM ARU_FLSD_XSGZRSDB WHERE KJYWRID = %d", {kRows}));
        const int columns = sqlite3_column_count(*st);
        while (sqlite3_step(*st) == SQLITE_ROW) {
            std::vector<std::string>& row = rows.emplace_back(size_t(columns));
            for (int c = 0; c < columns; ++c)
                if (const unsigned char* text = sqlite3_column_text(*st, c))
                    row[size_t(c)].assign(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(*st, c)));
        }
        benchmark::DoNotOptimize(rows.data());
    });
}

std::unique_ptr<bench::TRawDB> Raw(benchmark::State& state) {
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    if (!*raw) state.SkipWithError(raw->Error().c_str());
    return raw;
}

// Rounds of the save and of its floor one after the other, each into an
// emptied table.
void BM_SaveObjects(benchmark::State& state) {
    IPtr<IARU_FLSD_XSGMgr> m = Manager();
    IPtr<IARU_FLSD_XSGItems> rows = NewRows();
    const std::vector<TPlainRow> plain = PlainRows();
    std::unique_ptr<bench::TRawDB> raw = Raw(state);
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

void BM_LoadObjectsAll(benchmark::State& state) {
    IPtr<IARU_FLSD_XSGMgr> m = Manager();
    bench::EnsureAgentRows("ARU_FLSD_XSGZRSDB", kRows, [&] {
        ClearRows();
        m->SaveObjects(NewRows().get(), "SAVETYPE=INSERT;", nullptr);
    });
    std::unique_ptr<bench::TRawDB> raw = Raw(state);
    bench::TRounds rounds;
    for (auto _ : state) {
        IPtr<IARU_FLSD_XSGItems> rows;
        rounds.Job.push_back(bench::Seconds([&] {
            if (m->LoadObjects(nullptr, rows, nullptr, nullptr, "option=all;", false, true) != 0)
                state.SkipWithError(m->GetLastError()->GetErrorMsg().c_str());
        }));
        if (rows && rows->GetCount() != kRows) state.SkipWithError("not every row was loaded");
        rows = nullptr;
        rounds.Floor.push_back(SelectFloor(*raw));
    }
    Report(state);
    rounds.Report(state);
}
BENCHMARK(BM_LoadObjectsAll)->Unit(benchmark::kSecond)->Iterations(3);

// The rows of the month stored once, and the month's declaration record
// totalled from them (SYBZ 1: the return alone, no certificate request).
IPtr<IARU_XSGZR_DeclareInfo> ReturnRecord() {
    IPtr<IARU_FLSD_XSGMgr> m = Manager();
    bench::EnsureAgentRows("ARU_FLSD_XSGZRSDB", kRows, [&] {
        ClearRows();
        if (m->SaveObjects(NewRows().get(), "SAVETYPE=INSERT;", nullptr) != 0)
            throw Exception(m->GetLastError()->GetErrorMsg());
    });
    std::filesystem::create_directories(GetGlobalSubAppInfo()->GetTempPath());
    std::filesystem::create_directories(GetGlobalSubAppInfo()->GetQueryDataPath());
    IPtr<IARU_DeclareManager> declarations = GetXSGZRDeclareManager();
    declarations->ReSet();
    IPtr<IARU_DeclareInfo> record = declarations->GetDeclareInfo();
    if (!record) throw Exception(declarations->GetLastError()->GetErrorMsg());
    record->SetSYBZ(1);
    return Supports<IARU_XSGZR_DeclareInfo>(record);
}

// The floor of the return: the month's rows and their persons read on the
// raw engine, every column as text, and the return's bytes written with
// fwrite a row at a time.
double ReturnFloor(bench::TRawDB& raw, uintmax_t returnBytes) {
    const std::string path = GetGlobalSubAppInfo()->GetTempPath() + "/raw_return.xml";
    return bench::Seconds([&] {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        const size_t rowBytes = size_t(returnBytes / kRows);
        bench::TRawDB::TStatement st = raw.Prepare(Format(
            "SELECT X.*, N.XM, N.ZZLX, N.ZZHM, N.GJ FROM ARU_FLSD_XSGZRSDB X JOIN ARU_NSRJCXXZB N ON N.KJYWRID = "
            "X.KJYWRID AND N.NSRID = X.NSRID WHERE X.KJYWRID = %d ORDER BY X.ROWID",
            {kRows}));
        const int columns = sqlite3_column_count(*st);
        std::string row;
        while (sqlite3_step(*st) == SQLITE_ROW) {
            row.clear();
            for (int c = 0; c < columns; ++c)
                if (const unsigned char* text = sqlite3_column_text(*st, c))
                    row.append(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(*st, c)));
            if (row.size() < rowBytes) row.append(rowBytes - row.size(), 'x');
            std::fwrite(row.data(), 1, row.size(), f);
        }
        std::fclose(f);
        std::filesystem::remove(path);
    });
}

// The return of the month's 100,000 rows from the stored rows to the zipped
// package: the income rows with their staff details, the escaping writer,
// the exact totals and the zip; round by round beside its floor.
void BM_XsgzrReturn(benchmark::State& state) {
    IPtr<IARU_XSGZR_DeclareInfo> record = ReturnRecord();
    std::unique_ptr<bench::TRawDB> raw = Raw(state);
    bench::TRounds rounds;
    size_t bytes = 0;
    for (auto _ : state) {
        TReportFileGenerator generator;
        IPtr<IStringList> files = GetListService()->NewStringList();
        rounds.Job.push_back(bench::Seconds([&] {
            if (!generator.GenerateReportFile(record.get(), files.get(), nullptr))
                state.SkipWithError(generator.GetLastError()->GetErrorMsg().c_str());
        }));
        if (generator.ReportFiles().empty()) break;
        bytes = std::filesystem::file_size(generator.ReportFiles().front());
        rounds.Floor.push_back(ReturnFloor(*raw, bytes));
    }
    state.counters["rows"] = kRows;
    state.counters["return_MB"] = double(bytes) / (1024.0 * 1024.0);
    state.counters["rows_per_s"] = benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = bench::PeakMegabytes();
    rounds.Report(state);
}
BENCHMARK(BM_XsgzrReturn)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
