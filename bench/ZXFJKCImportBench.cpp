// The batch import of 1,000 deduction workbooks filled from the template
// (front page, a lease and a parent each), the reader and the import apart:
// the reader program over the list (seconds, its peak) beside openpyxl's
// read of the same cells; the record pairs turned into records and saved
// (seconds, peak) beside the floor of plain sqlite3 doing the same writes
// after an fread of the pairs; and the booking and result text of 100,000
// outcomes beside fwrite of the same lines. Each prints the ratio.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sqlcipher/sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "PythonPeer.h"
#include "YKYJBenchSupport.h"
#include "f_CodeDictIntf.h"
#include "f_ZXFJKC_ExcelPair.h"
#include "f_ZXFJKC_ImportMgr.h"
#include "f_ZXFJKC_SheetImport.h"

extern char** environ;

namespace {

using namespace kv;
namespace fs = std::filesystem;

constexpr int kWorkbooks = 1000;
constexpr int kAgent = 1000;

double Seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

fs::path Folder() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("kv_zximport_" + TGUID::NewGUID().ToString());
        fs::create_directories(d / "books");
        return d;
    }();
    return dir;
}

// The name of a dictionary's first code.
std::string FirstName(const IPtr<IBaseCodeDict>& dict) {
    std::string list = dict->GetCodeList();
    for (char& c : list)
        if (c == '\r' || c == '\n' || c == ';') c = ',';
    return dict->GetNameByCode(list.substr(0, list.find(','))).Text();
}

// A resident ID number of 1950-01-01 with its check digit.
std::string ParentId() {
    const std::string body = "11010119500101123";
    static const int w[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (int i = 0; i < 17; ++i) sum += (body[size_t(i)] - '0') * w[i];
    return body + "10X98765432"[sum % 11];
}

// The workbooks and their list, written once by openpyxl from the template.
std::string ListFile() {
    static const std::string list = [] {
        bench::UseAgentWithStaff(kAgent, kWorkbooks);
        const std::string templ = std::string(KV_BUILD_DIR) + "/data/Help/zy/专项附加扣除信息导入模版.xlsx";
        IPtr<ICodeDictService> d = GetCodeDictService();
        kvtest::RunPython(R"(
import sys, openpyxl
templ, folder, n, idname, relation = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[5]
wb = openpyxl.load_workbook(templ)
f = wb["首页"]; r = wb["住房租金支出"]; e = wb["赡养老人支出"]
with open(folder + "/Files1.txt", "w") as out:
    for i in range(1, n + 1):
        f["D1"] = "2021"; f["D2"] = idname; f["J2"] = "1101051980%08d" % i; f["D6"] = "无"
        r["C4"] = sys.argv[6]; r["D4"] = sys.argv[7]; r["E4"] = "房东"; r["J4"] = "2021-01"; r["K4"] = "2021-12"
        e["C2"] = "是"; e["B5"] = "父亲"; e["C5"] = idname; e["D5"] = sys.argv[8]; e["F5"] = relation; e["G5"] = "1950-01-01"
        path = "%s/books/员工 %d.xlsx" % (folder, i)
        wb.save(path)
        out.write(path + "\n")
)",
                          {templ, Folder().string(), std::to_string(kWorkbooks),
                           d->GetZZLXCodeDict()->GetNameByCode("201").Text(),
                           d->GetRelationShipCodeDict()->GetNameByCode(d->GetRelationShipCodeDict()->GetParentsCode()).Text(),
                           FirstName(d->GetZFZJDKJECodeDict()), FirstName(d->GetCZFLXCodeDict()),
                           ParentId()});
        return (Folder() / "Files1.txt").string();
    }();
    return list;
}

// Runs the reader over the list; its peak resident megabytes.
double RunReader() {
    std::string program = std::string(KV_CORVELLA_DIR) + "/Corvella", list = ListFile();
    fs::remove_all(Folder() / "Temp");
    char* argv[] = {program.data(), list.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_Reader1000Workbooks(benchmark::State& state) {
    ListFile();
    double peak = 0, seconds = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        peak = RunReader();
        seconds = Seconds(started);
    }
    state.counters["workbooks"] = kWorkbooks;
    state.counters["reader_peak_MB"] = peak;
    const std::string out = kvtest::RunPython(R"(
import sys, time, resource, json, openpyxl
t = time.time()
for path in open(sys.argv[1]).read().split("\n"):
    if not path: continue
    wb = openpyxl.load_workbook(path, read_only=True)
    for ws in wb.worksheets[:10]:
        for row in ws.iter_rows(max_row=21, max_col=20, values_only=True):
            pass
print(json.dumps({"seconds": time.time() - t, "peak_mb": resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0}))
)",
                                              {ListFile()});
    const nlohmann::json j = nlohmann::json::parse(out, nullptr, false);
    if (!j.is_discarded()) {
        state.counters["openpyxl_s"] = j["seconds"].get<double>();
        state.counters["openpyxl_peak_MB"] = j["peak_mb"].get<double>();
        // The reader's whole run (its process included) beside openpyxl's read.
        state.counters["job_s"] = seconds;
        state.counters["floor_s"] = j["seconds"].get<double>();
        state.counters["ratio"] = seconds / j["seconds"].get<double>();
    }
}
BENCHMARK(BM_Reader1000Workbooks)->Unit(benchmark::kSecond)->Iterations(1);

// The floor: the pairs read with fread and, in plain sqlite3 with prepared
// statements in one transaction, a main record and a row of each person's
// two kinds written and the six status resets run.
double Floor(const std::vector<std::string>& pairs) {
    const auto started = std::chrono::steady_clock::now();
    std::string bytes;
    for (const std::string& p : pairs)
        for (const std::string& f : {p, p.substr(0, p.size() - 4) + ".dae"}) {
            std::FILE* in = std::fopen(f.c_str(), "rb");
            char buf[1 << 16];
            for (size_t n; in && (n = std::fread(buf, 1, sizeof buf, in)) > 0;) bytes.append(buf, n);
            if (in) std::fclose(in);
        }
    const std::string file = (Folder() / "floor.db").string();
    fs::remove(file);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE ZB (KJYWRID INT, BSND TEXT, NSRID TEXT, SBBZ INT, PRIMARY KEY (KJYWRID, BSND, NSRID));"
                 "CREATE TABLE MX (KJYWRID INT, BSND TEXT, NSRID TEXT, MXID TEXT, A TEXT, B TEXT, C TEXT, D TEXT);"
                 "BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *zb = nullptr, *mx = nullptr, *reset = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO ZB VALUES (?, '2021', ?, 0)", -1, &zb, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO MX VALUES (?, '2021', ?, ?, 'a', 'b', '2021-01-01', '2021-12-31')", -1, &mx, nullptr);
    sqlite3_prepare_v2(db, "UPDATE ZB SET SBBZ = 0 WHERE KJYWRID = ? AND BSND = '2021' AND NSRID = ?", -1, &reset, nullptr);
    for (int i = 1; i <= kWorkbooks; ++i) {
        const std::string nsrid = Format("N%.31d", {i});
        for (int kind = 0; kind < 2; ++kind) {
            for (sqlite3_stmt* s : {zb, mx}) {
                sqlite3_bind_int(s, 1, kAgent + kind);
                sqlite3_bind_text(s, 2, nsrid.c_str(), -1, SQLITE_TRANSIENT);
                if (s == mx) sqlite3_bind_text(s, 3, (nsrid + char('0' + kind)).c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_step(s);
                sqlite3_reset(s);
            }
        }
        for (int table = 0; table < 6; ++table) {
            sqlite3_bind_int(reset, 1, kAgent);
            sqlite3_bind_text(reset, 2, nsrid.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(reset);
            sqlite3_reset(reset);
        }
    }
    for (sqlite3_stmt* s : {zb, mx, reset}) sqlite3_finalize(s);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    benchmark::DoNotOptimize(bytes.data());
    return Seconds(started);
}

void BM_Import1000Workbooks(benchmark::State& state) {
    ListFile();
    if (!fs::exists(Folder() / "Temp")) RunReader();
    const std::vector<std::string> pairs = FindFilesByExt((Folder() / "Temp").string(), ".dat");
    bench::UseAgentWithStaff(kAgent, kWorkbooks);
    bench::LoadStaff();
    GetGlobalSystemBusinessInfo()->SetSDYF("202103");
    int imported = 0;
    double seconds = 0;
    const bench::TPeakMeter memory;
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* table : {"ARU_ZXFJKC_ZFZJZCZB", "ARU_ZXFJKC_ZFZJZCMXB", "ARU_ZXFJKC_SYLRZB", "ARU_ZXFJKC_SYLRMXB"})
            bench::Installation().Exec(std::string("DELETE FROM ") + table);
        state.ResumeTiming();
        const auto started = std::chrono::steady_clock::now();
        TSheetImporter importer;
        importer.SetDeductionYear("2021");
        imported = 0;
        for (const std::string& pair : pairs) {
            std::vector<TMyExcel> books;
            std::string error;
            if (!GetMyExcelListFromFile(pair, books, error)) state.SkipWithError(error.c_str());
            for (const TMyExcel& b : books) imported += importer.ImportWorkbook(b).Outcome == TImportOutcome::Imported;
            if (!importer.BatchSaveSheetData(error)) state.SkipWithError(error.c_str());
        }
        seconds = Seconds(started);
    }
    const double floor = Floor(pairs);
    state.counters["imported"] = imported;
    state.counters["peak_MB"] = memory.Peak();
    state.counters["grown_MB"] = memory.Grown();
    state.counters["job_s"] = seconds;
    state.counters["floor_s"] = floor;
    state.counters["ratio"] = floor > 0 ? seconds / floor : 0;
}
BENCHMARK(BM_Import1000Workbooks)->Unit(benchmark::kSecond)->Iterations(1);

void BM_Booking100000Outcomes(benchmark::State& state) {
    constexpr int kOutcomes = 100000;
    const TWorkbookResult kinds[] = {{TImportOutcome::Imported, "", false},
                                     {TImportOutcome::Partly, "\r\n【子女教育支出】页签:【明细行1】的【关系】未填写，请检查\r\n", false},
                                     {TImportOutcome::Failed, "Excel文件不是标准模板文件，导入失败。\r\n", false},
                                     {TImportOutcome::NoData, "\r\nExcel文件中无可导数据。\r\n", false}};
    std::vector<std::string> files;
    for (int i = 0; i < kOutcomes; ++i) files.push_back(Format("/home/clerk/专项附加扣除/员工%.6d.xlsx", {i}));
    size_t bytes = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        TImportTally tally;
        tally.Total = kOutcomes;
        for (int i = 0; i < kOutcomes; ++i) BookOutcome(tally, files[size_t(i)], kinds[i % 4]);
        const std::string text = ResultText(tally, "");
        bytes = text.size();
        seconds = Seconds(started);
        benchmark::DoNotOptimize(text.data());
    }
    // The floor: the same entries written line by line with fwrite.
    const auto started = std::chrono::steady_clock::now();
    std::FILE* out = std::fopen((Folder() / "floor.txt").string().c_str(), "wb");
    for (int i = 0; i < kOutcomes; ++i) {
        const std::string& f = files[size_t(i)];
        std::fwrite(f.data(), 1, f.size(), out);
        std::fwrite(kinds[i % 4].Message.data(), 1, kinds[i % 4].Message.size(), out);
    }
    std::fclose(out);
    const double floor = Seconds(started);
    state.counters["outcomes"] = kOutcomes;
    state.counters["text_MB"] = double(bytes) / (1 << 20);
    state.counters["job_s"] = seconds;
    state.counters["floor_s"] = floor;
    state.counters["ratio"] = floor > 0 ? seconds / floor : 0;
}
BENCHMARK(BM_Booking100000Outcomes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
