// The main form of a return for 100,000 persons with a wage row each, from
// the stored calculation results to the written file: seconds and peak
// memory.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>

#include "TestInstallation.h"
#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_ARU_YKYJ_ReportFileGenerator.h"
#include "f_SubAppInfoIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace {

using namespace kv;

test::TTestInstallation& Installation() {
    static auto* install = [] {
        auto* i = new test::TTestInstallation({}, "STARTTYPE=1;SDYF=202103");
        i->InitHub();
        return i;
    }();
    return *install;
}

void Prepare(int persons) {
    test::TTestInstallation& i = Installation();
    i.Hub()->GetKjywrInfo()->SetKJYWRID(persons);
    i.Hub()->GetKjywrInfo()->SetKJYWRBM(Format("AGENT%d", {persons}));
    const std::string series =
        Format("WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %d) ", {persons});
    i.Exec(series + Format("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, GH, XM, GJ, RZSGLX, RZSGRQ, NSRZT, "
                           "SBZT, SFKCJCFY) SELECT %d, printf('N%%031d', i), '201', printf('1101051980%%08d', i), "
                           "printf('%%06d', i), '张' || char(19968 + i %% 20000), '156', 10, '2018-01-01', 0, 2, 1 "
                           "FROM s",
                           {persons}));
    i.Exec(series + Format("INSERT INTO ARU_YKYJ_GZXJB (KJYWRID, NSRID, QSRQ, ZZRQ, SDYF, SDXM, KJYF, SRE, BQZXKCHJ, "
                           "ZNJYZC, BQZXFJKCHJ, ZXFJKCHJLJ, JCFY, WYID) SELECT %d, printf('N%%031d', i), '2021-03-01', "
                           "'2021-03-31', '202103', '0101', '202103', 6000 + (i %% 100) * 1000 + 0.37, 1200.55, 2000, "
                           "2000, 6000, 5000, printf('W%%031d', i) FROM s",
                           {persons}));
    i.Exec(series + Format("INSERT INTO ARU_YKYJ_GZXJFCB (KJYWRID, SDYF, NSRID, SDXM, SRE, MSSR, JCFY, ZXKC, YNSSDE, SL, "
                           "SSKCS, YNSE, YINGKJSE, YKJSE, YBTSE) SELECT %d, '202103', printf('N%%031d', i), '0101', "
                           "3 * (6000 + (i %% 100) * 1000), 0, 15000, 3601.65, 3000 + i %% 100 * 10, 3, 0, 90.25, 90.25, "
                           "0, 90.25 FROM s",
                           {persons}));
    GetTaxNsrManager()->ReSet();
    GetTaxNsrManager()->Init(nullptr, nullptr);
    std::filesystem::create_directories(GetGlobalSubAppInfo()->GetTempPath());
    std::filesystem::create_directories(GetGlobalSubAppInfo()->GetQueryDataPath());
}

double PeakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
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
    for (auto _ : state) {
        TReportFileGenerator generator;
        std::string queryFile;
        if (!generator.GenerateQueryFile(record.get(), queryFile)) {
            state.SkipWithError(generator.GetLastError()->GetErrorMsg().c_str());
            break;
        }
        if (generator.DetailRowCount() != persons) state.SkipWithError("not every person has a row");
    }
    state.counters["persons_per_s"] =
        benchmark::Counter(double(persons), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_MainForm)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
