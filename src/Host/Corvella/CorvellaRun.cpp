#include "CorvellaRun.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ReadBudget.h"
#include "Workbook.h"
#include "f_NamedEvent.h"
#include "f_RecordTable.h"

namespace corvella {
namespace fs = std::filesystem;
using namespace kvhost::excel;
using kv::TFieldKind;
using kv::TRecordField;
using kv::TRecordTableWriter;

namespace {

enum class TFormat { Zip, Compound, Other };

TFormat FormatOf(const std::string& path) {
    char head[4] = {};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(head, 4)) return TFormat::Other;
    if (head[0] == 'P' && head[1] == 'K' && head[2] == 3 && head[3] == 4) return TFormat::Zip;
    if ((unsigned char)head[0] == 0xD0 && (unsigned char)head[1] == 0xCF && (unsigned char)head[2] == 0x11 &&
        (unsigned char)head[3] == 0xE0)
        return TFormat::Compound;
    return TFormat::Other;
}

// The template's workbooks are small; what passes these is no deduction
// workbook.
ReadLimits WorkbookLimits() {
    ReadLimits limits;
    limits.Cells = 2'000'000;
    limits.Bytes = uint64_t(64) << 20;
    limits.ChildSeconds = 30;
    return limits;
}

bool ReadWorkbook(const TRunOptions& options, const std::string& path, Workbook& wb) {
    std::string fault;
    ReadBudget budget(WorkbookLimits());
    switch (FormatOf(path)) {
        case TFormat::Zip: return ReadXlsx(path, wb, fault, budget);
        case TFormat::Compound: return ReadXlsThrough(options.XlsChild, path, wb, fault, budget);
        default: return false;
    }
}

// Runs the program with the arguments, no shell, within the seconds given.
bool RunProgram(const std::vector<std::string>& args, int seconds) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        setpgid(0, 0);
        execv(argv[0], argv.data());
        _exit(127);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= until) {
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The workbook saved again by the office suite in a private folder; the
// copy's path, empty when the suite could not save it.
std::string Resaved(const TRunOptions& options, const std::string& path, std::string& privateFolder) {
    std::string pattern = (fs::temp_directory_path() / "corvella-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    privateFolder = pattern;
    const std::string out = privateFolder + "/out";
    fs::create_directories(out);
    const std::vector<std::string> args = {options.Office,
                                           "-env:UserInstallation=file://" + privateFolder + "/profile",
                                           "--headless",
                                           "--norestore",
                                           "--convert-to",
                                           "xlsx",
                                           "--outdir",
                                           out,
                                           path};
    if (!RunProgram(args, options.OfficeSeconds)) return {};
    const fs::path copy = fs::path(out) / (fs::path(path).stem().string() + ".xlsx");
    std::error_code ec;
    return fs::is_regular_file(copy, ec) ? copy.string() : std::string();
}

bool ReadForRun(const TRunOptions& options, const std::string& path, Workbook& wb) {
    if (!options.Repair) return ReadWorkbook(options, path, wb);
    std::string folder;
    const std::string copy = Resaved(options, path, folder);
    const bool read = !copy.empty() && ReadWorkbook(options, copy, wb);
    std::error_code ec;
    if (!folder.empty()) fs::remove_all(folder, ec);
    return read;
}

std::vector<TRecordField> CellFields() {
    std::vector<TRecordField> fields = {{"MyID", TFieldKind::Integer},
                                        {"ExcelID", TFieldKind::Integer},
                                        {"SheetID", TFieldKind::Integer},
                                        {"MyRowID", TFieldKind::Integer}};
    for (int i = 1; i <= kTexts; ++i) fields.push_back({"Text" + std::to_string(i), TFieldKind::Text});
    return fields;
}

std::vector<TRecordField> BookFields() {
    std::vector<TRecordField> fields = {{"ExcelID", TFieldKind::Integer},
                                        {"SheetCount", TFieldKind::Integer},
                                        {"ExcelFileName", TFieldKind::Text}};
    for (int i = 1; i <= kSheets; ++i) fields.push_back({"SheetName" + std::to_string(i), TFieldKind::Text});
    return fields;
}

// What one part of the list leaves behind.
class TPart {
public:
    TPart() : cells_("SheetData", CellFields()), books_("Excel", BookFields()) {}

    void Add(const std::string& path, const Workbook& wb) {
        const int64_t index = int64_t(books_.Count());
        books_.Append();
        books_.SetInteger(0, index);
        books_.SetInteger(1, int64_t(wb.sheets.size()));
        books_.SetText(2, path);
        for (size_t s = 0; s < wb.sheets.size() && s < size_t(kSheets); ++s) {
            const Sheet& sheet = *wb.sheets[s];
            books_.SetText(3 + s, sheet.name);
            for (size_t r = 0; r < sheet.rows.size() && r < size_t(kRows); ++r) AddRow(wb, sheet, index, s, r);
        }
    }
    void Fail(const std::string& path) { failed_ += path + "\n"; }
    bool Empty() const { return books_.Count() == 0 && failed_.empty(); }

    // Each file is written aside and renamed into place when whole; the
    // companion before the data file the client looks for.
    bool Save(const fs::path& folder, const std::string& name, std::string& error) const {
        if (books_.Count() > 0) {
            if (!Place(folder, name + ".dae", books_.Bytes(), error)) return false;
            if (!Place(folder, name + ".dat", cells_.Bytes(), error)) return false;
        }
        return failed_.empty() || Place(folder, name + ".daf", failed_, error);
    }

private:
    void AddRow(const Workbook& wb, const Sheet& sheet, int64_t book, size_t s, size_t r) {
        const Row& row = sheet.rows[r];
        bool any = false;
        for (const Cell& c : row.cells) any = any || (c.col < uint32_t(kTexts) && c.len > 0) || c.kind == CellKind::Shared;
        if (!any) return;
        cells_.Append();
        cells_.SetInteger(0, int64_t(cells_.Count()));
        cells_.SetInteger(1, book);
        cells_.SetInteger(2, int64_t(s));
        cells_.SetInteger(3, int64_t(r));
        for (const Cell& c : row.cells)
            if (c.col < uint32_t(kTexts)) cells_.SetText(4 + c.col, wb.Text(sheet, c));
    }

    static bool Place(const fs::path& folder, const std::string& name, const std::string& bytes, std::string& error) {
        const fs::path aside = folder / (name + ".part");
        {
            std::ofstream out(aside, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), std::streamsize(bytes.size()));
            if (!out.flush()) {
                error = "无法写入" + aside.string();
                return false;
            }
        }
        std::error_code ec;
        fs::rename(aside, folder / name, ec);
        if (ec) error = "无法写入" + (folder / name).string();
        return !ec;
    }

    TRecordTableWriter cells_, books_;
    std::string failed_;
};

std::vector<std::string> ReadList(const std::string& file, bool& ok) {
    std::vector<std::string> paths;
    std::ifstream in(file, std::ios::binary);
    ok = bool(in);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) paths.push_back(line);
    }
    return paths;
}

void Signal(kv::TNamedEvent& event) {
    if (!event.Create(false) || !event.Set()) std::fprintf(stderr, "Corvella: 无法发出事件%s\n", event.FileName().c_str());
}

}  // namespace

bool ParseArguments(const std::vector<std::string>& args, TRunOptions& options, std::string& error) {
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "DealFail=1")
            options.Repair = true;
        else if (options.ListFile.empty())
            options.ListFile = args[i];
        else {
            error = "用法：Corvella <文件列表> [DealFail=1]";
            return false;
        }
    }
    if (options.ListFile.empty()) error = "用法：Corvella <文件列表> [DealFail=1]";
    return !options.ListFile.empty();
}

int Run(const TRunOptions& options, const std::atomic<bool>& stop) {
    bool listed = false;
    const std::vector<std::string> paths = ReadList(options.ListFile, listed);
    const fs::path work = fs::path(options.ListFile).parent_path();
    const fs::path temp = work / "Temp";
    std::error_code ec;
    fs::create_directories(temp, ec);
    if (!listed || ec) {
        std::fprintf(stderr, "Corvella: 无法读取文件列表%s\n", options.ListFile.c_str());
        return 2;
    }
    const std::string list = fs::path(options.ListFile).stem().string();
    kv::TNamedEvent progress("aru_event_ui", work.string()), finished("aru_event_finishAll", work.string());
    for (size_t first = 0, part = 1; first < paths.size(); first += kPartSize, ++part) {
        TPart out;
        for (size_t i = first; i < paths.size() && i < first + kPartSize; ++i) {
            if (stop) break;
            Workbook wb;
            if (ReadForRun(options, paths[i], wb))
                out.Add(paths[i], wb);
            else
                out.Fail(paths[i]);
            Signal(progress);
        }
        std::string error;
        if (!out.Empty() && !out.Save(temp, list + "_" + std::to_string(part), error))
            std::fprintf(stderr, "Corvella: %s\n", error.c_str());
        if (stop) {
            std::ofstream(work / (list + ".stp")) << "用户终止操作\n";
            return 0;
        }
    }
    Signal(finished);
    return 0;
}

}  // namespace corvella
