// The batch import of 1,000 deduction workbooks filled from the template
// (front page, a lease and a parent each), the reader and the import apart:
// the reader program over the list (seconds, its peak) beside openpyxl's
// read of the same cells; the record pairs turned into records and saved
// (seconds, peak) round by round beside the floor of the raw engine on the
// installation's own database doing the same reads and writes in one
// transaction; and the booking and result text of 100,000
// outcomes beside fwrite of the same lines. Each prints the ratio.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sqlcipher/sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "BesideFloor.h"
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
        bench::RemoveAtExit(d.string());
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
        out.write(path + "\0")  # the reader's list: each path ended by a NUL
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
for path in open(sys.argv[1]).read().split("\0"):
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

// The tables the import writes (the last, the persons' states, by INSERT
// OR REPLACE, one row a saved person), and the six main tables whose status
// it sets back for each saved person.
constexpr const char* kPersonStates = "ARU_ZXFJKC_ZRRXXB";
constexpr const char* kWrittenTables[] = {"ARU_ZXFJKC_ZFZJZCZB", "ARU_ZXFJKC_ZFZJZCMXB", "ARU_ZXFJKC_SYLRZB",
                                          "ARU_ZXFJKC_SYLRMXB",  "ARU_ZXFJKC_JTXXB",     "ARU_ZXFJKC_JTCYB",
                                          kPersonStates};
constexpr const char* kStatusTables[] = {"ARU_ZXFJKC_ZNJYZB",   "ARU_ZXFJKC_JXJYZB",   "ARU_ZXFJKC_SYLRZB",
                                         "ARU_ZXFJKC_ZFZJZCZB", "ARU_ZXFJKC_ZFDKZCZB", "ARU_ZXFJKC_YYZHZB"};
// Set before a copy's person and row ids, so that no copy meets the
// import's keys.
constexpr const char* kCopyMark = "F";

std::string ReadWhole(const std::string& file) {
    std::string bytes;
    if (std::FILE* in = std::fopen(file.c_str(), "rb")) {
        char buf[1 << 16];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;) bytes.append(buf, n);
        std::fclose(in);
    }
    return bytes;
}

// The floor: the import's essential reads and writes on the installation's
// own database at the layer's cipher settings. Each data file's two files
// are read with fread; then, in one transaction for them all, each of its
// persons' records is read by key and the rows the import stored for the
// person are written again as copies by statements prepared once (the
// person's state by INSERT OR REPLACE, as the import sets it), and the six
// status resets run.
class TImportFloor {
public:
    TImportFloor(bench::TRawDB& raw, std::vector<std::string> pairs) : raw_(raw), pairs_(std::move(pairs)) {
        for (const char* table : kWrittenTables) {
            auto rows = std::make_unique<bench::TStoredRows>(
                raw_, table, Format("KJYWRID = %d AND BSND = '2021' AND NSRID NOT LIKE '%s%%'", {kAgent, kCopyMark}));
            if (rows->ok()) {
                marked_.push_back(rows->Marked({"NSRID", "MXID"}));
                tables_.push_back(std::move(rows));
            }
        }
        std::map<std::string, std::vector<std::vector<size_t>>> byPerson;
        for (size_t t = 0; t < tables_.size(); ++t)
            for (size_t r = 0; r < tables_[t]->size(); ++r) {
                std::vector<std::vector<size_t>>& rows = byPerson[tables_[t]->Text(r, "NSRID")];
                rows.resize(tables_.size());
                rows[t].push_back(r);
            }
        for (auto& [nsrid, rows] : byPerson) persons_.push_back({kCopyMark + nsrid, std::move(rows)});
    }

    // Its failure, or nothing: the floor must write the records and the one
    // state of each person the import saved, and of no other.
    std::string Check(size_t saved) const {
        if (tables_.empty() || tables_.back()->Table() != kPersonStates || pairs_.empty() || persons_.empty())
            return "the floor found no stored rows or no persons' states";
        if (persons_.size() != saved)
            return Format("the floor found %d persons, the import saved %d", {int(persons_.size()), int(saved)});
        for (const TPerson& person : persons_) {
            const bool records = std::any_of(person.Rows.begin(), person.Rows.end() - 1,
                                             [](const std::vector<size_t>& rows) { return !rows.empty(); });
            if (!records || person.Rows.back().size() != 1)
                return "the floor's person " + person.Copy + " has no records or not one state";
        }
        return {};
    }

    // The floor's round; its failure, or nothing.
    std::string Run() {
        using TStatement = bench::TRawDB::TStatement;
        std::vector<std::unique_ptr<TStatement>> reads, inserts, resets;
        for (const auto& table : tables_) {
            // The import sets a person's state without reading it.
            if (table->Table() != kPersonStates)
                reads.push_back(std::make_unique<TStatement>(
                    raw_.Handle(), "SELECT * FROM " + table->Table() + " WHERE KJYWRID = ? AND BSND = '2021' AND NSRID = ?"));
            inserts.push_back(std::make_unique<TStatement>(
                raw_.Handle(), table->InsertSQL(table->Table() == kPersonStates ? "INSERT OR REPLACE" : "INSERT")));
        }
        for (const char* table : kStatusTables)
            resets.push_back(std::make_unique<TStatement>(
                raw_.Handle(),
                std::string("UPDATE ") + table + " SET SBBZ = 0 WHERE KJYWRID = ? AND BSND = '2021' AND NSRID = ?"));
        for (const auto* list : {&reads, &inserts, &resets})
            for (const auto& st : *list)
                if (!*st) return raw_.Error();
        // A failing write leaves nothing written.
        const auto failed = [&] {
            const std::string why = raw_.Error();
            raw_.Exec("ROLLBACK");
            return why;
        };
        size_t bytes = 0;
        if (!raw_.Exec("BEGIN")) return raw_.Error();
        for (size_t p = 0; p < pairs_.size(); ++p) {
            const std::string& pair = pairs_[p];
            bytes += ReadWhole(pair).size() + ReadWhole(pair.substr(0, pair.size() - 4) + ".dae").size();
            for (size_t k = p * persons_.size() / pairs_.size(); k < (p + 1) * persons_.size() / pairs_.size(); ++k) {
                const TPerson& person = persons_[k];
                for (const auto& st : reads) {
                    sqlite3_bind_int(**st, 1, kAgent);
                    sqlite3_bind_text(**st, 2, person.Copy.data(), int(person.Copy.size()), SQLITE_STATIC);
                    while (sqlite3_step(**st) == SQLITE_ROW) {
                    }
                    sqlite3_reset(**st);
                }
                for (size_t t = 0; t < tables_.size(); ++t)
                    for (size_t r : person.Rows[t])
                        if (!tables_[t]->InsertCopy(**inserts[t], r, marked_[t], kCopyMark)) return failed();
                for (const auto& st : resets) {
                    sqlite3_bind_int(**st, 1, kAgent);
                    sqlite3_bind_text(**st, 2, person.Copy.data(), int(person.Copy.size()), SQLITE_STATIC);
                    if (sqlite3_step(**st) != SQLITE_DONE || sqlite3_reset(**st) != SQLITE_OK) return failed();
                }
            }
        }
        if (!raw_.Exec("COMMIT")) return failed();
        benchmark::DoNotOptimize(bytes);
        return {};
    }

    void DeleteCopies() {
        for (const auto& table : tables_) table->Delete(Format("NSRID LIKE '%s%%'", {kCopyMark}));
    }

private:
    struct TPerson {
        std::string Copy;                      // the copies' person id
        std::vector<std::vector<size_t>> Rows;  // the person's rows of each table
    };
    bench::TRawDB& raw_;
    std::vector<std::string> pairs_;
    std::vector<std::unique_ptr<bench::TStoredRows>> tables_;
    std::vector<std::vector<bool>> marked_;
    std::vector<TPerson> persons_;
};

// Rounds of the import and of its floor one after the other.
void BM_Import1000Workbooks(benchmark::State& state) {
    ListFile();
    if (!fs::exists(Folder() / "Temp")) RunReader();
    const std::vector<std::string> pairs = FindFilesByExt((Folder() / "Temp").string(), ".dat");
    bench::UseAgentWithStaff(kAgent, kWorkbooks);
    bench::LoadStaff();
    GetGlobalSystemBusinessInfo()->SetSDYF("202103");
    std::unique_ptr<bench::TRawDB> raw = bench::RawDatabase();
    if (!*raw) return state.SkipWithError(raw->Error().c_str());
    std::unique_ptr<TImportFloor> floor;
    int imported = 0;
    bench::TRounds rounds;
    const bench::TPeakMeter memory;
    for (auto _ : state) {
        if (floor) floor->DeleteCopies();
        for (const char* table : {"ARU_ZXFJKC_ZFZJZCZB", "ARU_ZXFJKC_ZFZJZCMXB", "ARU_ZXFJKC_SYLRZB", "ARU_ZXFJKC_SYLRMXB"})
            bench::Installation().Exec(std::string("DELETE FROM ") + table);
        std::string error;
        rounds.Job.push_back(bench::Seconds([&] {
            // As a pass of the run takes the pairs it finds: each read
            // just before it is imported, all saved together.
            TSheetImporter importer;
            importer.SetDeductionYear("2021");
            imported = 0;
            std::vector<TSheetImporter::TDataFile> files(pairs.size());
            importer.ImportDataFiles(files, [&](size_t f, std::vector<TMyExcel>& books) {
                return GetMyExcelListFromFile(pairs[f], books, error);
            });
            for (const TSheetImporter::TDataFile& file : files) {
                if (!file.Saved) {
                    if (file.Read) error = file.Message;
                    return;
                }
                for (const TWorkbookResult& r : file.Results) imported += r.Outcome == TImportOutcome::Imported;
            }
            error.clear();
        }));
        if (!error.empty()) return state.SkipWithError(error.c_str());
        if (imported != kWorkbooks)
            return state.SkipWithError(Format("%d of the %d workbooks imported", {imported, kWorkbooks}).c_str());
        if (!floor) {
            floor = std::make_unique<TImportFloor>(*raw, pairs);
            if (const std::string why = floor->Check(size_t(imported)); !why.empty())
                return state.SkipWithError(why.c_str());
        }
        rounds.Floor.push_back(bench::Seconds([&] { error = floor->Run(); }));
        if (!error.empty()) return state.SkipWithError(error.c_str());
    }
    floor->DeleteCopies();
    state.counters["imported"] = imported;
    state.counters["peak_MB"] = memory.Peak();
    state.counters["grown_MB"] = memory.Grown();
    rounds.Report(state);
}
BENCHMARK(BM_Import1000Workbooks)->Unit(benchmark::kSecond)->Iterations(3);

void BM_Booking100000Outcomes(benchmark::State& state) {
    constexpr int kOutcomes = 100000;
    const TWorkbookResult kinds[] = {{TImportOutcome::Imported, "", false},
                                     {TImportOutcome::Partly, "\r\n【子女教育支出】页签:【明细行1】的【关系】未填写，请检查\r\n", false},
                                     {TImportOutcome::Failed, "Excel文件不是标准模板文件，导入失败。\r\n", false},
                                     {TImportOutcome::NoData, "\r\nExcel文件中无可导数据。\r\n", false}};
    std::vector<std::string> files;
    for (int i = 0; i < kOutcomes; ++i) files.push_back(Format("/home/clerk/专项附加扣除/员工%.6d.xlsx", {i}));
    size_t bytes = 0;
    // Rounds of the booking and of its floor, the same entries written
    // line by line with fwrite, one after the other.
    bench::TRounds rounds;
    for (auto _ : state) {
        rounds.Job.push_back(bench::Seconds([&] {
            TImportTally tally;
            tally.Total = kOutcomes;
            for (int i = 0; i < kOutcomes; ++i) BookOutcome(tally, files[size_t(i)], kinds[i % 4]);
            const std::string text = ResultText(tally, "");
            bytes = text.size();
            benchmark::DoNotOptimize(text.data());
        }));
        rounds.Floor.push_back(bench::Seconds([&] {
            std::FILE* out = std::fopen((Folder() / "floor.txt").string().c_str(), "wb");
            for (int i = 0; i < kOutcomes; ++i) {
                const std::string& f = files[size_t(i)];
                std::fwrite(f.data(), 1, f.size(), out);
                std::fwrite(kinds[i % 4].Message.data(), 1, kinds[i % 4].Message.size(), out);
            }
            std::fclose(out);
        }));
    }
    state.counters["outcomes"] = kOutcomes;
    state.counters["text_MB"] = double(bytes) / (1 << 20);
    rounds.Report(state);
}
BENCHMARK(BM_Booking100000Outcomes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
