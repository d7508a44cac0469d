// The main form of a return for 100,000 persons with a wage row each, from
// the stored calculation results to the sealed query files: seconds and
// peak memory, beside its pipeline floor (floor_s, ratio). The floor is what
// every way of making those files must do: the same rows (the split rows
// joined to their wage rows) read by one query and every column written as
// text with fwrite (floor_rows_s), then the form's own bytes zipped, the zip
// sealed under the data-file key and the form sealed under the query-file
// key by the host's zip and seal routines (floor_pack_s). The form's bytes
// are taken, not the floor's text, because the document's markup is five
// times the size of its values and the zip and the seal cost by the byte.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "YKYJBenchSupport.h"
#include "f_ARU_DeclareInfoIntf.h"
#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_ARU_YKYJ_ReportFileGenerator.h"
#include "f_BaseFuncsIntf.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace {

using namespace kv;

// The agent's calculated month: the wage split rows the main form reads.
void Prepare(int persons) {
    bench::CalculatedWages(persons);
    bench::LoadStaff();
    std::filesystem::create_directories(GetGlobalSubAppInfo()->GetTempPath());
    std::filesystem::create_directories(GetGlobalSubAppInfo()->GetQueryDataPath());
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Seconds to read the agent's split rows of the month with their wage rows
// and write every column of them as text.
double RowsFloor(int persons) {
    const std::string path = GetGlobalSubAppInfo()->GetTempPath() + "floor.txt";
    const auto start = std::chrono::steady_clock::now();
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(Format("SELECT * FROM ARU_YKYJ_GZXJFCB A JOIN ARU_YKYJ_GZXJB B ON A.KJYWRID = B.KJYWRID AND "
                               "A.SDYF = B.SDYF AND A.NSRID = B.NSRID AND A.SDXM = B.SDXM WHERE A.KJYWRID = %d AND "
                               "A.SDYF = '202103'",
                               {persons})))
        return 0;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    IPtr<IDBFields> fields = query->GetFields();
    std::string line;
    for (; !query->Eof(); query->Next()) {
        line.clear();
        for (int i = 0; i < fields->Count(); ++i) line += fields->GetField(i)->GetAsString() + "|";
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), f);
    }
    std::fclose(f);
    const double seconds = Seconds(start);
    std::filesystem::remove(path);
    return seconds;
}

// Seconds to zip the form's document, seal the zip and seal the document,
// as the query files are made; the document is the form's own, unsealed
// from the query copy the form wrote.
double PackFloor(IARU_DeclareInfo* record) {
    const std::string temp = GetGlobalSubAppInfo()->GetTempPath();
    const std::string form = temp + kMainFormFileName, zip = temp + "floor.zip";
    const std::string sealedZip = temp + "floor.zip.dat", sealedForm = temp + "floor.xml.dat";
    IPtr<IBaseFuncs> funcs = GetBaseFuncs();
    if (!funcs->UnsealFile(MakeQueryFileName(record), form, GetGlobalQueryFileKey())) return 0;
    const auto start = std::chrono::steady_clock::now();
    const bool done = funcs->ZipFiles(form, zip) &&
                      funcs->CommonEncryptFile(zip, sealedZip, GetGlobalVars()->GetDataFileKey(), 1) &&
                      funcs->SealFile(form, sealedForm, 0, GetGlobalQueryFileKey());
    const double seconds = Seconds(start);
    for (const std::string& file : {form, zip, sealedZip, sealedForm}) std::filesystem::remove(file);
    return done ? seconds : 0;
}

void BM_MainForm(benchmark::State& state) {
    const int persons = int(state.range(0));
    Prepare(persons);
    IPtr<TYKYJDeclareInfo> record = New<TYKYJDeclareInfo>();
    record->SetKJYWRID(persons);
    record->SetSDYF("202103");
    record->SetSBCS(1);
    record->SetWYSBH("SB0701_BENCH");
    record->SetSBLSH("BENCH");
    double form = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TReportFileGenerator generator;
        std::string queryFile;
        if (!generator.GenerateQueryFile(record.get(), queryFile)) {
            state.SkipWithError(generator.GetLastError()->GetErrorMsg().c_str());
            break;
        }
        if (generator.DetailRowCount() != persons) state.SkipWithError("not every person has a row");
        form = Seconds(start);
    }
    state.counters["persons_per_s"] =
        benchmark::Counter(double(persons), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = bench::PeakMegabytes();
    const double rows = RowsFloor(persons), pack = PackFloor(record.get());
    const double floor = rows > 0 && pack > 0 ? rows + pack : 0;
    state.counters["floor_rows_s"] = rows;
    state.counters["floor_pack_s"] = pack;
    state.counters["floor_s"] = floor;
    state.counters["ratio"] = floor > 0 ? form / floor : 0;
}
BENCHMARK(BM_MainForm)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
