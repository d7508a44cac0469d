// The tests' second office suite: LibreOffice headless (Debian's
// libreoffice-calc-nogui, which the test set-up of scripts/bootstrap
// installs; the product runs without it). One run of the suite converts
// several files; each test process keeps its own profile in a temporary
// folder, so that tests running side by side never share one. A test that
// needs the suite skips, saying why, where it is not installed.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "PythonPeer.h"

namespace kvtest {

inline constexpr const char* kOfficeProgram = "/usr/bin/soffice";

inline bool OfficeInstalled() { return ::access(kOfficeProgram, X_OK) == 0; }

#define KV_SKIP_WITHOUT_OFFICE()                                                                       \
    if (!kvtest::OfficeInstalled())                                                                    \
    GTEST_SKIP() << "LibreOffice is not installed (" << kvtest::kOfficeProgram                        \
                 << "): the test set-up installs it, scripts/bootstrap --tests (libreoffice-calc-nogui)"

// The filter that writes every sheet of a workbook as "<name>-<sheet>.csv":
// UTF-8, comma separated, cells as stored (not as their format shows them).
inline constexpr const char* kOfficeCsvAllSheets = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1";

namespace office_detail {

// This process's profile of the suite, removed when the process ends.
class TProfile {
public:
    static const std::string& Folder() {
        static TProfile profile;
        return profile.folder_;
    }
    ~TProfile() {
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }

private:
    TProfile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kv-office-XXXXXX").string();
        if (::mkdtemp(pattern.data())) folder_ = pattern;
    }
    std::string folder_;
};

}  // namespace office_detail

// One run of the suite converting the files into folder ("xlsx", "xls",
// "ods" or a filter such as kOfficeCsvAllSheets); false, with the suite's
// output as a failure of the test, when it did not end well in time.
inline bool OfficeConvert(const std::vector<std::string>& files, const std::string& format, const std::string& folder,
                          int seconds = 180) {
    namespace fs = std::filesystem;
    const std::string& profile = office_detail::TProfile::Folder();
    if (profile.empty()) {
        ADD_FAILURE() << "no folder for the office suite's profile";
        return false;
    }
    fs::create_directories(folder);
    std::vector<std::string> args = {kOfficeProgram, "-env:UserInstallation=file://" + profile + "/user",
                                     "--headless", "--norestore", "--nolockcheck", "--convert-to", format,
                                     "--outdir", folder};
    args.insert(args.end(), files.begin(), files.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string log = profile + "/convert.log";
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int in = ::open("/dev/null", O_RDONLY);
        if (out >= 0) ::dup2(out, STDOUT_FILENO), ::dup2(out, STDERR_FILENO);
        if (in >= 0) ::dup2(in, STDIN_FILENO);
        ::setpgid(0, 0);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (pid < 0) {
        ADD_FAILURE() << "the office suite could not be started";
        return false;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    bool late = false;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= until) {
            late = true;
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ostringstream said;
    said << std::ifstream(log).rdbuf();
    if (late || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "soffice --convert-to " << format << (late ? " took too long" : " failed") << ":\n"
                      << said.str();
        return false;
    }
    return true;
}

// The workbooks converted to CSV by one run of the suite into folder (their
// names' stems must differ), and every cell openpyxl reads in them beside
// the text LibreOffice wrote for it (formulas, which the suite writes as
// their results, left out; a percentage as the suite shows it): a failure
// of the test for each cell they read apart or sheet the suite did not
// write. The number of cells compared.
inline int ExpectOfficeReadsAsOpenpyxl(const std::vector<std::string>& workbooks, const std::string& folder) {
    if (!OfficeConvert(workbooks, kOfficeCsvAllSheets, folder)) return 0;
    int compared = 0;
    for (const std::string& book : workbooks) {
        std::istringstream out(RunPython(R"(
import sys, os, csv, datetime, openpyxl
book, folder = sys.argv[1:3]
stem = os.path.splitext(os.path.basename(book))[0]
def same(value, text):
    if text is None: return False
    if isinstance(value, bool): return text.upper() == str(value).upper()
    if isinstance(value, (int, float)):
        try: number = float(text[:-1]) / 100 if text.endswith("%") else float(text)
        except ValueError: return False
        return abs(number - value) <= 1e-9 * max(1.0, abs(value))
    if isinstance(value, (datetime.date, datetime.datetime)): return value.strftime("%Y") in text
    # A line break within a cell is written as "\n".
    return text == str(value).replace("\r\n", "\n")
compared, differences = 0, []
for ws in openpyxl.load_workbook(book).worksheets:
    path = os.path.join(folder, stem + "-" + ws.title + ".csv")
    if not os.path.exists(path):
        differences.append(ws.title + ": LibreOffice wrote no sheet")
        continue
    with open(path, encoding="utf-8", newline="") as f: rows = list(csv.reader(f))
    for row in ws.iter_rows():
        for c in row:
            v = c.value
            if v is None or (isinstance(v, str) and (v == "" or v.startswith("="))): continue
            r, k = c.row - 1, c.column - 1
            text = rows[r][k] if r < len(rows) and k < len(rows[r]) else None
            compared += 1
            if not same(v, text): differences.append("%s!%s: openpyxl %r, LibreOffice %r" % (ws.title, c.coordinate, v, text))
print(compared)
for d in differences: print(d.replace("\n", "\\n"))
)",
                                         {book, folder}));
        int cells = 0;
        out >> cells;
        compared += cells;
        for (std::string line; std::getline(out, line);)
            if (!line.empty()) ADD_FAILURE() << book << ": " << line;
    }
    return compared;
}

// The text LibreOffice wrote for a sheet of a workbook converted above.
inline std::string OfficeCsv(const std::string& folder, const std::string& workbook, const std::string& sheet) {
    std::ostringstream text;
    text << std::ifstream(std::filesystem::path(folder) /
                          (std::filesystem::path(workbook).stem().string() + "-" + sheet + ".csv"))
                .rdbuf();
    return text.str();
}

}  // namespace kvtest
