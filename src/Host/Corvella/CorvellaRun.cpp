#include "CorvellaRun.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "ReadBudget.h"
#include "Workbook.h"
#include "f_NamedEvent.h"
#include "f_ReaderExchange.h"
#include "f_RecordTable.h"

namespace corvella {
namespace fs = std::filesystem;
using namespace kvhost::excel;
using kv::TFieldKind;
using kv::TRecordField;
using kv::TRecordTableWriter;

namespace {

using kv::TWorkbookFormat;

TWorkbookFormat FormatOf(const std::string& path) {
    char head[4] = {};
    std::ifstream in(path, std::ios::binary);
    return in.read(head, 4) ? kv::WorkbookFormatOf(std::string_view(head, 4)) : TWorkbookFormat::Other;
}

// The template's workbooks are small; what passes these is no deduction
// workbook.
ReadLimits WorkbookLimits() {
    ReadLimits limits;
    limits.Cells = 2'000'000;
    limits.Bytes = kv::kReaderWorkbookBytes;
    limits.ChildSeconds = 30;
    return limits;
}

// A listed workbook opened as the regular file it must be, and read through
// its descriptor: the file read is the file checked.
class TListedFile {
public:
    explicit TListedFile(const std::string& path) : fd_(kv::OpenWorkbookFile(path)) {}
    ~TListedFile() {
        if (fd_ >= 0) close(fd_);
    }
    TListedFile(const TListedFile&) = delete;
    TListedFile& operator=(const TListedFile&) = delete;
    bool Open() const { return fd_ >= 0; }
    std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    int fd_ = -1;
};

bool ReadWorkbook(const TRunOptions& options, const std::string& path, Workbook& wb) {
    const TListedFile file(path);
    if (!file.Open()) return false;
    std::string fault;
    ReadBudget budget(WorkbookLimits());
    switch (FormatOf(file.Path())) {
        case TWorkbookFormat::Zip: return ReadXlsx(file.Path(), wb, fault, budget);
        // The child closes every descriptor it is not given: it opens the path.
        case TWorkbookFormat::Compound: return ReadXlsThrough(options.XlsChild, path, wb, fault, budget);
        default: return false;
    }
}

// This program's children: the office suite's leader and whatever of it was
// left (this program is the subreaper of what the suite starts).
std::vector<pid_t> Children() {
    std::vector<pid_t> found;
    const std::string self = std::to_string(getpid());
    std::error_code ec;
    for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string pid = it->path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(it->path() / "stat");
        std::string stat;
        std::getline(in, stat);
        // "pid (name) state ppid ...": the name may hold anything but ends at the last ')'.
        const size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(stat.substr(close + 1));
        std::string state, ppid;
        if (rest >> state >> ppid && ppid == self) found.push_back(pid_t(std::stol(pid)));
    }
    return found;
}

// Every child ended and reaped, the ones handed down to this program as
// their parents end included.
void EndChildren() {
    for (int round = 0; round < 100; ++round) {
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        const std::vector<pid_t> children = Children();
        if (children.empty()) return;
        for (pid_t child : children) kill(child, SIGKILL);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The office suite, ended with whatever it started on its time-out and on
// a stop, and after it ended; in this program's process group, which the
// client ends when it ends this program. True when it ended well within
// the seconds.
bool RunSuite(const std::vector<std::string>& args, int seconds, const std::atomic<int>& stop) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        // Its leader goes when this program is killed outright.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    bool ended = false;
    while (!(ended = waitpid(pid, &status, WNOHANG) == pid) && !stop && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    EndChildren();
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The suite's own folder in the work folder, which goes with the run: its
// profile and the copy it saves. Removed on every way out of the repair.
class TSuiteFolder {
public:
    explicit TSuiteFolder(const fs::path& work) {
        std::string pattern = (work / "office-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
    }
    ~TSuiteFolder() {
        std::error_code ec;
        if (!folder_.empty()) fs::remove_all(folder_, ec);
    }
    TSuiteFolder(const TSuiteFolder&) = delete;
    TSuiteFolder& operator=(const TSuiteFolder&) = delete;
    const std::string& Path() const { return folder_; }

private:
    std::string folder_;
};

// The workbook saved again by the office suite, and that copy read.
bool ReadResaved(const TRunOptions& options, const fs::path& work, const std::string& path, Workbook& wb,
                 const std::atomic<int>& stop) {
    if (!TListedFile(path).Open()) return false;
    const TSuiteFolder folder(work);
    if (folder.Path().empty()) return false;
    const std::string out = folder.Path() + "/out";
    std::error_code ec;
    fs::create_directories(out, ec);
    const std::vector<std::string> args = {options.Office,
                                           "-env:UserInstallation=file://" + folder.Path() + "/profile",
                                           "--headless",
                                           "--norestore",
                                           "--convert-to",
                                           "xlsx",
                                           "--outdir",
                                           out,
                                           path};
    if (!RunSuite(args, options.OfficeSeconds, stop)) return false;
    const std::string copy = (fs::path(out) / (fs::path(path).stem().string() + ".xlsx")).string();
    return ReadWorkbook(options, copy, wb);
}

bool ReadForRun(const TRunOptions& options, const fs::path& work, const std::string& path, Workbook& wb,
                const std::atomic<int>& stop) {
    return options.Repair ? ReadResaved(options, work, path, wb, stop) : ReadWorkbook(options, path, wb);
}

// Every text the pair would carry of the workbook is UTF-8, as the client
// reads the pair: a workbook with one that is not fails alone.
bool TextsAreUtf8(const std::string& path, const Workbook& wb) {
    if (!kv::IsStrictUtf8(path)) return false;
    for (size_t s = 0; s < wb.sheets.size() && s < size_t(kSheets); ++s) {
        const Sheet& sheet = *wb.sheets[s];
        if (!kv::IsStrictUtf8(sheet.name)) return false;
        for (size_t r = 0; r < sheet.rows.size() && r < size_t(kRows); ++r)
            for (const Cell& c : sheet.rows[r].cells)
                if (c.col < uint32_t(kTexts) && !kv::IsStrictUtf8(wb.Text(sheet, c))) return false;
    }
    return true;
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
    void Fail(const std::string& path) { failed_.push_back(path); }
    bool Empty() const { return books_.Count() == 0 && failed_.empty(); }

    // Each file is written aside and renamed into place when whole; the
    // companion before the data file the client looks for.
    bool Save(const fs::path& folder, const std::string& name, std::string& error) const {
        if (books_.Count() > 0) {
            if (!Place(folder, name + ".dae", books_.Bytes(), error)) return false;
            if (!Place(folder, name + ".dat", cells_.Bytes(), error)) return false;
        }
        return failed_.empty() || Place(folder, name + ".daf", kv::JoinPathList(failed_), error);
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
    std::vector<std::string> failed_;
};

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

int Run(const TRunOptions& options, const std::atomic<int>& stop) {
    std::vector<std::string> paths;
    std::string error;
    const bool listed = kv::LoadPathList(options.ListFile, paths, error);
    const fs::path work = fs::path(options.ListFile).parent_path();
    const fs::path temp = work / "Temp";
    std::error_code ec;
    fs::create_directories(temp, ec);
    if (!listed || ec) {
        std::fprintf(stderr, "Corvella: %s\n", listed ? ("无法创建目录" + temp.string()).c_str() : error.c_str());
        return 2;
    }
    const std::string list = fs::path(options.ListFile).stem().string();
    kv::TNamedEvent progress("aru_event_ui", work.string()), finished("aru_event_finishAll", work.string());
    for (size_t first = 0, part = 1; first < paths.size(); first += kPartSize, ++part) {
        TPart out;
        for (size_t i = first; i < paths.size() && i < first + kPartSize; ++i) {
            if (stop) break;
            Workbook wb;
            if (ReadForRun(options, work, paths[i], wb, stop) && TextsAreUtf8(paths[i], wb))
                out.Add(paths[i], wb);
            else if (!stop)
                out.Fail(paths[i]);
            Signal(progress);
        }
        if (!out.Empty() && !out.Save(temp, list + "_" + std::to_string(part), error))
            std::fprintf(stderr, "Corvella: %s\n", error.c_str());
        if (stop == SIGINT) {
            std::ofstream(work / (list + ".stp")) << "用户终止操作\n";
            return 0;
        }
        if (stop) return 0;
    }
    Signal(finished);
    return 0;
}

}  // namespace corvella
