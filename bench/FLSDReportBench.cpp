// The classified-income return of 100,000 income rows as a filing writes
// it: the main document from the stored rows, the relief report and the
// package: seconds and peak memory, round by round beside its floor: the
// same rows read on the raw engine, the main document's bytes written in
// rows of its average size, zipped and sealed as the job's files are
// (floor_s, ratio).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "SealFloor.h"
#include "YKYJBenchSupport.h"
#include "f_ARU_FLSD_DeclareInfoImpl.h"
#include "f_ARU_FLSD_GenerateDeclareFile.h"
#include "f_SubAppInfoIntf.h"

namespace {

using namespace kv;

constexpr int kRows = 100000;
constexpr int kAgent = 720000;

// The agent's month: 50,000 persons with two interest rows each.
void Prepare() {
    static const bool prepared = [] {
        test::TTestInstallation& i = bench::Installation();
        i.Hub()->GetKjywrInfo()->SetKJYWRID(kAgent);
        GetGlobalSystemBusinessInfo()->SetSDYF("202103");
        GetGlobalSystemBusinessInfo()->SetKJYF("202104");
        const int persons = kRows / 2;
        i.Exec(bench::Series(persons) +
               Format("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, ZRRDZDAH) SELECT %d, "
                      "printf('L%%031d', i), '201', printf('1101011990%%08d', i), '张' || i, '156', 10, 0, 'A' || i "
                      "FROM s",
                      {kAgent}));
        i.Exec(bench::Series(kRows) +
               Format("INSERT INTO ARU_FLSD_MXB (KJYWRID, WYID, NSRID, SDYF, SDXM, KJYF, SRE, SL, YNSSDE, YNSE, "
                      "YINGKJSE, YBTSE, BZ) SELECT %d, 'W' || i, printf('L%%031d', (i + 1) / 2), '202103', '0801', "
                      "'202103', 1000 + i %% 5000, 20, 1000, 200, 200, 200, 'R' || i FROM s",
                      {kAgent}));
        bench::LoadStaff();
        std::filesystem::create_directories(GetGlobalSubAppInfo()->GetTempPath());
        return true;
    }();
    (void)prepared;
}

std::string MainDocument() { return GetGlobalSubAppInfo()->GetTempPath() + kFLSDMainDocument; }

// The floor of a filing: the month's rows read on the raw engine in stored
// order along the index the pages use, every column as text, the main
// document's bytes written with fwrite a row at a time (a row's texts
// repeated to its average size), and the files the job makes of it: the
// document sealed as the query file, its zip written and sealed as the kept
// copy, and the package, the zip of the documents (of the main document
// here: the relief report of a month without relief is a few bytes).
double Floor(bench::TRawDB& raw, uintmax_t documentBytes) {
    const std::string folder = GetGlobalSubAppInfo()->GetTempPath();
    int rows = 0;
    const double seconds = bench::Seconds([&] {
        std::FILE* f = bench::OpenForWriting(folder + "floor.xml");
        bench::TDeflatedFloor copy, package;
        bench::TSealedFloorFile sealed(folder + "floor.query");
        const size_t rowBytes = size_t(documentBytes / kRows);
        bench::TRawDB::TStatement st =
            raw.Prepare("SELECT ROWID AS RID, * FROM ARU_FLSD_MXB WHERE KJYWRID = ? AND SDYF = ? ORDER BY ROWID");
        sqlite3_bind_int(*st, 1, kAgent);
        sqlite3_bind_text(*st, 2, "202103", -1, SQLITE_STATIC);
        const int columns = sqlite3_column_count(*st);
        std::string row;
        while (sqlite3_step(*st) == SQLITE_ROW) {
            row.clear();
            for (int c = 0; c < columns; ++c)
                if (const unsigned char* text = sqlite3_column_text(*st, c))
                    row.append(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(*st, c)));
            bench::PadToSize(row, rowBytes);
            std::fwrite(row.data(), 1, row.size(), f);
            copy.Add(row);
            package.Add(row);
            sealed.Write(row);
            ++rows;
        }
        std::fclose(f);
        bench::WriteZipAndSealedCopies(copy.Finish(), folder + "floor.zip", {folder + "floor.copy"});
        bench::WriteZipAndSealedCopies(package.Finish(), folder + "floor.package.zip", {});
    });
    for (const char* name : {"floor.xml", "floor.query", "floor.zip", "floor.copy", "floor.package.zip"})
        std::filesystem::remove(folder + name);
    if (rows != kRows) std::fprintf(stderr, "the floor read %d rows: %s\n", rows, raw.Error().c_str());
    return seconds;
}

// Rounds of the filing and of its floor one after the other.
void BM_FilingPackage(benchmark::State& state) {
    Prepare();
    IPtr<IARU_DeclareInfo> record = New<TARU_FLSD_DeclareInfo>(true);
    record->SetSDYF("202103");
    record->SetWYSBH("SB0702_BENCH");
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    bench::TRounds rounds;
    for (auto _ : state) {
        TReportFileGenerator generator;
        IPtr<IStringList> files = GetListService()->NewStringList();
        std::string totals;
        rounds.Job.push_back(bench::Seconds([&] {
            if (!generator.GenerateReportFile(record.get(), files.get(), totals, nullptr))
                state.SkipWithError(generator.GetLastError()->GetErrorMsg().c_str());
        }));
        if (generator.DetailRowCount() != kRows) state.SkipWithError("not every income row has a row");
        state.PauseTiming();
        rounds.Floor.push_back(Floor(*raw, std::filesystem::file_size(MainDocument())));
        state.ResumeTiming();
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["document_MB"] = double(std::filesystem::file_size(MainDocument())) / (1 << 20);
    state.counters["peak_MB"] = bench::PeakMegabytes();
    rounds.Report(state);
}
BENCHMARK(BM_FilingPackage)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
