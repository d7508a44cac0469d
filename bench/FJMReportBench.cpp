// The main document of a non-resident return of 100,000 income rows, half
// in each income table, from the stored rows to the written file: seconds
// and peak memory, beside its floor: the same rows read by the same ordered
// statements on the raw engine, a document of the same size written with
// fwrite, zipped and sealed as the job's files are.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "FJMBenchSupport.h"
#include "SealFloor.h"
#include "f_ARU_FJM_DeclareImpl.h"
#include "f_ARU_FJM_GenerateDeclareFile.h"
#include "f_SubAppInfoIntf.h"

namespace {

using namespace kv;

constexpr int kRows = 100000;
constexpr int kAgent = 710000;

// The agent's month: a person for each row pair, a row in each table.
void Prepare() {
    static const bool prepared = [] {
        test::TTestInstallation& i = bench::Installation();
        i.Hub()->GetKjywrInfo()->SetKJYWRID(kAgent);
        GetGlobalSystemBusinessInfo()->SetSDYF("202103");
        const int persons = kRows / 2;
        i.Exec(bench::Series(persons) +
               Format("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, ZRRDZDAH) SELECT %d, "
                      "printf('F%%031d', i), '208', printf('E%%08d', i), 'Person ' || i, '840', 10, 0, 'A' || i FROM s",
                      {kAgent}));
        bench::StoreFjmIncomeRows(kAgent, persons);
        bench::LoadStaff();
        std::filesystem::create_directories(GetGlobalSubAppInfo()->GetTempPath());
        std::filesystem::create_directories(GetGlobalSubAppInfo()->GetQueryDataPath());
        return true;
    }();
    (void)prepared;
}

IPtr<TFJMDeclareInfo> Record() {
    IPtr<TFJMDeclareInfo> record = New<TFJMDeclareInfo>();
    record->SetKJYWRID(kAgent);
    record->SetSDYF("202103");
    record->SetSBCS(1);
    record->SetWYSBH("SB0703_BENCH");
    record->SetSBLSH("BENCH");
    return record;
}

// The floor of one document: the month's rows of both tables read on the
// raw engine by the same ordered statements, every column as text, a
// document of the same size written with fwrite, a row's bytes at a time
// (a row's texts repeated to its average size), and the files the job
// makes of it: the document sealed as the query file, and its zip, written
// and sealed as the kept copy and as the query data file.
double FloorSeconds(bench::TRawDB& raw, const std::string& folder, size_t documentBytes) {
    int rows = 0;
    const double seconds = bench::Seconds([&] {
        std::FILE* f = bench::OpenForWriting(folder + "floor.xml");
        bench::TDeflatedFloor zip;
        bench::TSealedFloorFile sealed(folder + "floor.query");
        const size_t rowBytes = documentBytes / kRows;
        std::string row;
        for (size_t t = 0; t < TReportFileGenerator::kDetailTableCount; ++t) {
            bench::TRawDB::TStatement st = raw.Prepare(TReportFileGenerator::DetailSQL(t));
            if (!st) return;
            sqlite3_bind_int(*st, 1, kAgent);
            sqlite3_bind_text(*st, 2, "202103", -1, SQLITE_STATIC);
            const int columns = sqlite3_column_count(*st);
            while (sqlite3_step(*st) == SQLITE_ROW) {
                row.clear();
                for (int c = 0; c < columns; ++c) {
                    const unsigned char* text = sqlite3_column_text(*st, c);
                    if (text) row.append(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(*st, c)));
                }
                bench::PadToSize(row, rowBytes);
                std::fwrite(row.data(), 1, row.size(), f);
                zip.Add(row);
                sealed.Write(row);
                ++rows;
            }
        }
        std::fclose(f);
        bench::WriteZipAndSealedCopies(zip.Finish(), folder + "floor.zip", {folder + "floor.copy", folder + "floor.dat"});
    });
    for (const char* name : {"floor.xml", "floor.query", "floor.zip", "floor.copy", "floor.dat"})
        std::filesystem::remove(folder + name);
    if (rows != kRows) std::fprintf(stderr, "the floor read %d rows: %s\n", rows, raw.Error().c_str());
    return seconds;
}

// Rounds of the document and of its floor one after the other.
void BM_MainDocument(benchmark::State& state) {
    Prepare();
    IPtr<TFJMDeclareInfo> record = Record();
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    if (!*raw) {
        state.SkipWithError(raw->Error().c_str());
        return;
    }
    const std::string document = GetGlobalSubAppInfo()->GetTempPath() + kFJMMainDocument;
    bench::TRounds rounds;
    for (auto _ : state) {
        TReportFileGenerator generator;
        std::string queryFile;
        rounds.Job.push_back(bench::Seconds([&] {
            if (!generator.GenerateQueryFile(record.get(), queryFile))
                state.SkipWithError(generator.GetLastError()->GetErrorMsg().c_str());
        }));
        if (generator.DetailRowCount() != kRows) state.SkipWithError("not every income row has a row");
        state.PauseTiming();
        const std::string written = std::filesystem::exists(document) ? document : queryFile;
        rounds.Floor.push_back(
            FloorSeconds(*raw, GetGlobalSubAppInfo()->GetTempPath(), std::filesystem::file_size(written)));
        state.ResumeTiming();
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = bench::PeakMegabytes();
    rounds.Report(state);
}
BENCHMARK(BM_MainDocument)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
