// The main document of a non-resident return of 10,000 and 100,000 income
// rows, half in each income table, from the stored rows to the written file
// (the smaller one shows the document's fixed cost): seconds
// and peak memory, beside its floor: the same rows read by the same ordered
// statements on the raw engine, a document of the same size written with
// fwrite, zipped and sealed as the job's files are.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string_view>
#include <unordered_map>

#include "FJMBenchSupport.h"
#include "SealFloor.h"
#include "f_ARU_FJM_DeclareImpl.h"
#include "f_ARU_FJM_GenerateDeclareFile.h"
#include "f_SubAppInfoIntf.h"

namespace {

using namespace kv;

// Each size's rows belong to an agent of their own.
int32_t AgentOf(int rows) { return 700000 + rows / 10; }

// The agent's month: a person for each row pair, a row in each table; the
// agent's register loaded, as the job finds it.
void Prepare(int rows) {
    static std::set<int> prepared;
    test::TTestInstallation& i = bench::Installation();
    const int32_t agent = AgentOf(rows);
    i.Hub()->GetKjywrInfo()->SetKJYWRID(agent);
    GetGlobalSystemBusinessInfo()->SetSDYF("202103");
    if (prepared.insert(rows).second) {
        const int persons = rows / 2;
        i.Exec(bench::Series(persons) +
               Format("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT, ZRRDZDAH) SELECT %d, "
                      "printf('F%%031d', i), '208', printf('E%%08d', i), 'Person ' || i, '840', 10, 0, 'A' || i FROM s",
                      {agent}));
        bench::StoreFjmIncomeRows(agent, persons, IntToStr(agent) + "_");
        std::filesystem::create_directories(GetGlobalSubAppInfo()->GetTempPath());
        std::filesystem::create_directories(GetGlobalSubAppInfo()->GetQueryDataPath());
    }
    bench::LoadStaff();
}

IPtr<TFJMDeclareInfo> Record(int32_t agent) {
    IPtr<TFJMDeclareInfo> record = New<TFJMDeclareInfo>();
    record->SetKJYWRID(agent);
    record->SetSDYF("202103");
    record->SetSBCS(1);
    record->SetWYSBH("SB0703_BENCH");
    record->SetSBLSH("BENCH");
    return record;
}

// A person's texts the document writes beside each of the person's rows.
struct TPlainPerson {
    std::string Name, DocType, DocNumber, Country;
};
using TPlainRegister = std::unordered_map<std::string, TPlainPerson>;

// The agent's persons by their identifier, read on the raw engine before
// the rounds, as the job finds them in the register loaded before its own.
TPlainRegister PlainRegister(bench::TRawDB& raw, int32_t agent) {
    TPlainRegister persons;
    bench::TRawDB::TStatement st = raw.Prepare("SELECT NSRID, XM, ZZLX, ZZHM, GJ FROM ARU_NSRJCXXZB WHERE KJYWRID = ?");
    if (!st) return persons;
    sqlite3_bind_int(*st, 1, agent);
    const auto text = [&st](int c) {
        const unsigned char* t = sqlite3_column_text(*st, c);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    while (sqlite3_step(*st) == SQLITE_ROW) persons.emplace(text(0), TPlainPerson{text(1), text(2), text(3), text(4)});
    return persons;
}

// The floor of one document: the month's rows of both tables read on the
// raw engine by the same ordered statements, every column as text, each
// row's person found by identifier and its texts added, a document of the
// same size written with fwrite, a row's bytes at a time (a row's texts
// repeated to its average size), and the files the job makes of it: the
// document sealed as the query file, and its zip, written and sealed as the
// kept copy and as the query data file.
double FloorSeconds(bench::TRawDB& raw, int32_t agent, int expectedRows, const TPlainRegister& persons,
                    const std::string& folder, size_t documentBytes) {
    int rows = 0, unmatched = 0;
    const double seconds = bench::Seconds([&] {
        std::FILE* f = bench::OpenForWriting(folder + "floor.xml");
        bench::TDeflatedFloor zip;
        bench::TSealedFloorFile sealed(folder + "floor.query");
        const size_t rowBytes = documentBytes / size_t(expectedRows);
        std::string row;
        for (size_t t = 0; t < TReportFileGenerator::kDetailTableCount; ++t) {
            bench::TRawDB::TStatement st = raw.Prepare(TReportFileGenerator::DetailSQL(t));
            if (!st) return;
            sqlite3_bind_int(*st, 1, agent);
            sqlite3_bind_text(*st, 2, "202103", -1, SQLITE_STATIC);
            const int columns = sqlite3_column_count(*st);
            int nsrid = -1;
            for (int c = 0; c < columns && nsrid < 0; ++c)
                if (std::string_view(sqlite3_column_name(*st, c)) == "NSRID") nsrid = c;
            while (sqlite3_step(*st) == SQLITE_ROW) {
                row.clear();
                for (int c = 0; c < columns; ++c) {
                    const unsigned char* text = sqlite3_column_text(*st, c);
                    if (text) row.append(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(*st, c)));
                }
                const unsigned char* id = nsrid < 0 ? nullptr : sqlite3_column_text(*st, nsrid);
                const auto person = id ? persons.find(reinterpret_cast<const char*>(id)) : persons.end();
                if (person == persons.end()) {
                    ++unmatched;
                } else {
                    const TPlainPerson& p = person->second;
                    row.append(p.Name).append(p.DocType).append(p.DocNumber).append(p.Country);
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
    if (rows != expectedRows) std::fprintf(stderr, "the floor read %d rows: %s\n", rows, raw.Error().c_str());
    if (unmatched) std::fprintf(stderr, "the floor found no person for %d rows\n", unmatched);
    return seconds;
}

// Rounds of the document and of its floor one after the other.
void BM_MainDocument(benchmark::State& state) {
    const int rowCount = int(state.range(0));
    const int32_t agent = AgentOf(rowCount);
    Prepare(rowCount);
    IPtr<TFJMDeclareInfo> record = Record(agent);
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    if (!*raw) {
        state.SkipWithError(raw->Error().c_str());
        return;
    }
    const std::string document = GetGlobalSubAppInfo()->GetTempPath() + kFJMMainDocument;
    const TPlainRegister persons = PlainRegister(*raw, agent);
    bench::TRounds rounds;
    for (auto _ : state) {
        TReportFileGenerator generator;
        std::string queryFile;
        rounds.Job.push_back(bench::Seconds([&] {
            if (!generator.GenerateQueryFile(record.get(), queryFile))
                state.SkipWithError(generator.GetLastError()->GetErrorMsg().c_str());
        }));
        if (generator.DetailRowCount() != rowCount) state.SkipWithError("not every income row has a row");
        state.PauseTiming();
        const std::string written = std::filesystem::exists(document) ? document : queryFile;
        rounds.Floor.push_back(
            FloorSeconds(*raw, agent, rowCount, persons, GetGlobalSubAppInfo()->GetTempPath(),
                         std::filesystem::file_size(written)));
        state.ResumeTiming();
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(rowCount), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = bench::PeakMegabytes();
    rounds.Report(state);
}
BENCHMARK(BM_MainDocument)->Arg(10000)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
