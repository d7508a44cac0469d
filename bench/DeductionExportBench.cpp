// The list-style export of the special deductions of 100,000 persons, one
// child each: from the stored rows to the saved workbook, seconds and
// memory (the resident peak and how far the export rose above what was
// resident before); round by round beside openpyxl's write-only write of
// the same rows (in its own process), the floor of a spreadsheet library. Also
// the check before the submission of the same persons, which reads and
// checks every record, beside the same reads on the raw engine.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BesideFloor.h"
#include "PythonPeer.h"
#include "YKYJBenchSupport.h"
#include "f_ARU_ZXFJKC_Intf.h"
#include "f_SubAppInfoIntf.h"
#include "f_VarConstIntf.h"

namespace {

using namespace kv;

constexpr int kPersons = 100000;
constexpr int kAgent = 580000;

void Prepare() {
    static const bool prepared = [] {
        test::TTestInstallation& i = bench::Installation();
        i.Hub()->GetKjywrInfo()->SetKJYWRID(kAgent);
        i.Exec(bench::Series(kPersons) +
               Format("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, GH, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT) SELECT %d, "
                      "printf('D%%031d', i), printf('G%%06d', i), '208', printf('E%%08d', i), 'Person ' || i, '840', "
                      "10, 0 FROM s",
                      {kAgent}));
        i.Exec(bench::Series(kPersons) +
               Format("INSERT INTO ARU_ZXFJKC_ZRRXXB (KJYWRID, BSND, NSRID, SBBZ) SELECT %d, '2023', "
                      "printf('D%%031d', i), 2 FROM s",
                      {kAgent}));
        i.Exec(bench::Series(kPersons) +
               Format("INSERT INTO ARU_ZXFJKC_ZNJYMXB (KJYWRID, BSND, NSRID, MXID, MXLX, XH, ZNXM, KCYXQQ, KCYXQZ, "
                      "SJLY, CZBZ) SELECT %d, '2023', printf('D%%031d', i), 'M' || i, 0, 1, 'Child ' || i, "
                      "'2023-01-01', '2023-12-31', '1', 0 FROM s",
                      {kAgent}));
        return true;
    }();
    (void)prepared;
}

// A row of the list as openpyxl writes it: 11 texts of the person i.
constexpr const char* kOpenpyxlRow =
    "[\"G%06d\" % i, \"Person %d\" % i, \"外国护照\", \"E%08d\" % i, \"2023\", \"子女教育\", \"Child %d\" % i, "
    "\"2023-01-01\", \"2023-12-31\", \"扣缴义务人\", \"报送成功\"]";

IPtr<IExportInfo> Everyone(IARU_ZXFJKC_ZrrXXManager& persons) {
    IPtr<IARU_ZXFJKC_ZRRXXItems> list = persons.NewItems();
    for (int i = 1; i <= kPersons; ++i) {
        IPtr<IARU_ZXFJKC_ZRRXXItem> person = persons.NewItem();
        person->SetKCND("2023");
        IPtr<INsrItem> nsr = GetTaxNsrManager()->NewNsrItem();
        nsr->SetNSRID(Format("D%.31d", {i}));
        person->SetNsrItem(nsr.get());
        list->Add(person.get());
    }
    IPtr<IExportInfo> info = CreateExportInfo();
    info->SetItems(list.get());
    info->SetFileType(2);
    return info;
}

void BM_ListExport(benchmark::State& state) {
    Prepare();
    IPtr<IARU_ZXFJKC_ZrrXXManager> persons = GetZXFJKCZrrXXManager();
    IPtr<IExportInfo> info = Everyone(*persons);
    const std::string file = GetGlobalSubAppInfo()->GetTempPath() + "list.xlsx";
    std::filesystem::create_directories(GetGlobalSubAppInfo()->GetTempPath());
    info->SetFileName(file);
    const bench::TPeakMeter memory;
    bench::TRounds rounds;
    for (auto _ : state) {
        int result = 0;
        rounds.Job.push_back(bench::Seconds([&] { result = persons->ExportItems(info.get(), nullptr, 0); }));
        if (result != 0) return state.SkipWithError(persons->GetLastError()->GetErrorMsg().c_str());
        rounds.Floor.push_back(bench::OpenpyxlWriteOnly(kPersons, kOpenpyxlRow));
        if (rounds.Floor.back() <= 0) return state.SkipWithError("openpyxl is not available");
    }
    rounds.Report(state);
    state.counters["rows"] = kPersons;
    state.counters["file_MB"] = double(std::filesystem::file_size(file)) / (1024.0 * 1024.0);
    state.counters["peak_MB"] = memory.Peak();
    state.counters["grown_MB"] = memory.Grown();
}
BENCHMARK(BM_ListExport)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

// The floor of the check: what it reads, on the raw engine into plain
// rows: the staff's facts, every kind's main records and rows of the year
// (the rows in the order they are checked), the families and the persons'
// list states.
size_t CheckFloor(bench::TRawDB& raw) {
    const std::string where = Format(" WHERE KJYWRID = %d AND BSND = '2023'", {kAgent});
    size_t rows = bench::ReadRowTexts(raw, Format("SELECT NSRID, ZRRDZDAH, RZZT, XM, ZZHM FROM ARU_NSRJCXXZB WHERE "
                                                  "KJYWRID = %d",
                                                  {kAgent}));
    for (const char* kind : {"ZNJY", "JXJY", "ZFDKZC", "ZFZJZC", "SYLR", "YYZH", "DBYL"}) {
        rows += bench::ReadRowTexts(raw, std::string("SELECT * FROM ARU_ZXFJKC_") + kind + "ZB" + where);
        rows += bench::ReadRowTexts(raw, std::string("SELECT * FROM ARU_ZXFJKC_") + kind + "MXB" + where +
                                             " ORDER BY NSRID, MXLX, XH");
    }
    rows += bench::ReadRowTexts(raw, "SELECT NSRID, YWPO FROM ARU_ZXFJKC_JTXXB" + where);
    rows += bench::ReadRowTexts(raw, "SELECT * FROM ARU_ZXFJKC_JTCYB" + where + " ORDER BY NSRID, CYXH");
    rows += bench::ReadRowTexts(raw, "SELECT NSRID, SBBZ, GXSJ, FKXX FROM ARU_ZXFJKC_ZRRXXB" + where);
    return rows;
}

// Rounds of the check and of its floor one after the other.
void BM_CheckBeforeSubmit(benchmark::State& state) {
    Prepare();
    bench::Installation().Exec("UPDATE ARU_NSRJCXXZB SET ZRRDZDAH = '1' || substr(NSRID, 2)");
    // Children in order, so every person passes.
    bench::Installation().Exec(
        "UPDATE ARU_ZXFJKC_ZNJYMXB SET GX = '1', ZNZZLX = '208', ZNZZHM = 'C' || MXID, ZNCSNY = '2012-05-01', "
        "ZNGJDQ = '840', SJYJD = '20', SJYRQQ = '2018-09-01', JDGJDQ = '840', JDXX = 'School', FPBL = 50");
    bench::Installation().Exec(
        "INSERT OR IGNORE INTO ARU_ZXFJKC_ZNJYZB (KJYWRID, NSRID, BSND, SBBZ, SJLY) SELECT KJYWRID, NSRID, BSND, 0, "
        "'1' FROM ARU_ZXFJKC_ZRRXXB");
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    IPtr<IARU_ZXFJKC_ZrrXXManager> persons = GetZXFJKCZrrXXManager();
    IPtr<IItems> list = Everyone(*persons)->GetItems();
    int passed = 0;
    size_t floorRows = 0;
    bench::TRounds rounds;
    const bench::TPeakMeter memory;
    for (auto _ : state) {
        IPtr<IARU_ZXFJKC_ZRRXXItems> toSubmit;
        int result = 0;
        // Answering no: nothing is sent.
        rounds.Job.push_back(bench::Seconds([&] {
            result = persons->CheckBeforeSubmit(Supports<IARU_ZXFJKC_ZRRXXItems>(list).get(), toSubmit, nullptr,
                                                nullptr, [](bool, int) { return false; });
        }));
        if (result != 3) {
            const std::string error = persons->GetLastError()->GetErrorMsg();
            if (persons->GetLastError()->GetErrorCode() == 2) std::filesystem::remove(error);
            state.SkipWithError(error.c_str());
            break;
        }
        passed = toSubmit->GetCount();
        rounds.Floor.push_back(bench::Seconds([&] { floorRows = CheckFloor(*raw); }));
    }
    bench::Installation().Exec("UPDATE ARU_NSRJCXXZB SET ZRRDZDAH = ''");
    state.counters["passed"] = passed;
    state.counters["floor_rows"] = double(floorRows);
    state.counters["persons_per_s"] =
        benchmark::Counter(double(kPersons), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = memory.Peak();
    state.counters["grown_MB"] = memory.Grown();
    rounds.Report(state);
}
BENCHMARK(BM_CheckBeforeSubmit)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
