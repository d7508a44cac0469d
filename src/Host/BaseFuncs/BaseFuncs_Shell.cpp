// The common functions the main window shell uses: GUID texts and unique
// names, months, the exit backup's packing and database copies, and ending
// the installation's helper processes.
#include <dirent.h>
#include <dlfcn.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../Platform/Installation.h"
#include "BaseFuncs.h"
#include "RunState.h"
#include "f_BusinessIntf.h"
#include "f_DBIntf.h"
#include "f_VarConstIntf.h"

namespace kvhost {
namespace fs = std::filesystem;
namespace {

std::atomic<unsigned> g_uniqueSeq{0};

std::string XmlText(const std::string& s) {
    std::string r;
    for (char c : s) {
        switch (c) {
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            default: r += c;
        }
    }
    return r;
}

std::string SqlLiteral(const std::string& s) { return "'" + kv::StringReplace(s, "'", "''") + "'"; }

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && fs::equivalent(a, b, ec);
}

// The file of the main database when the hub has it open.
kv::IPtr<kv::IDBMechanism> MainDatabaseOf(const std::string& source) {
    try {
        kv::IPtr<kv::IDBMechanism> db = kv::GetGlobalDBMechanism();
        if (!db) return nullptr;
        kv::IPtr<kv::IDBQuery> q = db->NewQuery();
        if (!q->OpenSQL("PRAGMA database_list")) return nullptr;
        for (; !q->Eof(); q->Next())
            if (q->GetFields()->FieldByName("name")->GetAsString() == "main" &&
                SameFile(q->GetFields()->FieldByName("file")->GetAsString(), source))
                return db;
    } catch (const std::exception&) {
        // no hub in this process: the file is opened on its own
    }
    return nullptr;
}

// A connection of the database layer to source alone.
kv::IPtr<kv::IDBMechanism> OpenThroughLayer(const std::string& source) {
    auto installation = CurrentInstallation();
    if (!installation) throw kv::Exception("没有安装目录，找不到数据库组件。");
    const std::string library = installation->Root() + "libQuarrin.so";
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw kv::Exception(kv::Format("数据库组件[%s]无法加载。", {library}));
    auto proc = reinterpret_cast<kv::TNewDBServiceProc>(dlsym(handle, kv::kExportNewDBService));
    if (!proc) throw kv::Exception(kv::Format("数据库组件[%s]没有入口%s", {library, kv::kExportNewDBService}));
    kv::IPtr<kv::IDBService> service;
    proc(reinterpret_cast<kv::IDBService**>(service.out()));
    if (!service) throw kv::Exception("数据库组件无法创建服务。");
    const std::string xml = "<DBCONFIG><DATABASES><DATABASE><NAME>TransformSource</NAME><CONTYPE>SQLITE</CONTYPE>"
                            "<LOCALDB>" + XmlText(source) + "</LOCALDB></DATABASE></DATABASES></DBCONFIG>";
    if (!service->LoadConfigText(installation->Root(), xml, 0, 0)) throw kv::Exception(service->GetLastError());
    return service->GetDBMechanism("TransformSource");
}

// Whole path components: "<root>-old/…" is another folder.
bool IsInside(const fs::path& path, const fs::path& root) {
    fs::path folder = root.lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();
    const fs::path inside = path.lexically_normal().lexically_relative(folder);
    return !inside.empty() && *inside.begin() != "..";
}

bool IsOwnedProcess(const std::string& pid) {
    struct stat st {};
    return stat(("/proc/" + pid).c_str(), &st) == 0 && st.st_uid == getuid();
}

// The program's name first: it rules out nearly every process of the
// machine with one look, where the owner took another.
bool IsOwnedProcessOf(const std::string& pid, const std::string& programName, const fs::path& root) {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/" + pid + "/exe", ec);
    return !ec && exe.filename() == programName && IsOwnedProcess(pid) && IsInside(exe, root);
}

// Some argument after the program's own name is a path in the folder: the
// process works for that installation.
bool WorksInside(const std::string& pid, const fs::path& root) {
    std::ifstream in("/proc/" + pid + "/cmdline", std::ios::binary);
    const std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (size_t at = line.find('\0'); at != std::string::npos && at + 1 < line.size();) {
        const size_t end = line.find('\0', at + 1);
        const std::string arg = line.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
        std::error_code ec;
        if (!arg.empty() && arg.front() == '/' && IsInside(fs::weakly_canonical(arg, ec), root)) return true;
        at = end;
    }
    return false;
}

// This user's processes of the program file that work for the installation
// whose folder is root, ended.
int KillProgramFile(const std::string& program, const fs::path& root) {
    std::error_code ec;
    const fs::path file = fs::weakly_canonical(program, ec);
    if (ec || !fs::is_regular_file(file, ec)) return 0;
    int ended = 0;
    DIR* dir = opendir("/proc");
    if (!dir) return 0;
    while (dirent* entry = readdir(dir)) {
        const std::string pid = entry->d_name;
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
        if (std::stol(pid) == long(getpid()) || !IsOwnedProcess(pid)) continue;
        const fs::path exe = fs::read_symlink("/proc/" + pid + "/exe", ec);
        if (ec || exe != file || !WorksInside(pid, root)) continue;
        if (kill(pid_t(std::stol(pid)), SIGTERM) == 0) ++ended;
    }
    closedir(dir);
    return ended;
}

}  // namespace

std::string TBaseFuncs::NewGuidText() { return kv::TGUID::NewGUID().ToString(); }

std::string TBaseFuncs::NewUniqueName(const std::string& prefix) {
    try {
        return prefix + kv::FormatDateTime("yyyymmddhhnnsszzz", kv::Now()) +
               kv::Format("%d_%u", {int(getpid()), unsigned(++g_uniqueSeq)});
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.NewUniqueName", e);
        return {};
    }
}

bool TBaseFuncs::PackFiles(const std::string& fileList, const std::string& archive) {
    try {
        return ZipFiles(fileList, archive);  // an owner-only archive
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.PackFiles", e);
        return false;
    }
}

bool TBaseFuncs::TransformFile(const std::string& source, const std::string& destination) {
    std::error_code ec;
    // The destination is cleared on failure, but never when it is the source.
    const bool mayRemove = !destination.empty() && !SameFile(source, destination);
    try {
        if (!mayRemove) throw kv::Exception(kv::Format("数据库文件[%s]的副本位置无效。", {source}));
        if (!fs::is_regular_file(source, ec)) throw kv::Exception(kv::Format("数据库文件[%s]不存在。", {source}));
        if (source.find(';') != std::string::npos) throw kv::Exception(kv::Format("数据库文件名[%s]含有分号。", {source}));
        fs::create_directories(fs::path(destination).parent_path(), ec);
        fs::remove(destination, ec);
        // The engine writes into the empty owner-only file (and gives its
        // journal the same mode).
        if (!kv::MakeOwnerOnlyFile(destination))
            throw kv::Exception(kv::Format("无法创建数据库文件[%s]的副本。", {source}));
        kv::IPtr<kv::IDBMechanism> db = MainDatabaseOf(source);
        if (!db) db = OpenThroughLayer(source);
        // The copy is attached without a key of its own: the engine gives it
        // the source's key, so an enciphered database stays enciphered.
        kv::IPtr<kv::IDBCommand> command = db->NewCommand();
        bool ok = command->ExecuteSQL("ATTACH DATABASE " + SqlLiteral(destination) + " AS kvcopy");
        const std::string attachError = ok ? std::string() : command->GetLastError();
        ok = ok && command->ExecuteSQL("SELECT sqlcipher_export('kvcopy')");
        const std::string why = attachError.empty() ? command->GetLastError() : attachError;
        if (attachError.empty()) command->ExecuteSQL("DETACH DATABASE kvcopy");
        if (!ok) throw kv::Exception(kv::Format("复制数据库[%s]失败：%s", {source, why}));
        return true;
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.TransformFile", e);
        if (mayRemove) fs::remove(destination, ec);
        return false;
    }
}

int TBaseFuncs::KillProcess(const std::string& programName) {
    try {
        auto installation = CurrentInstallation();
        if (!installation) return 0;
        const fs::path root = fs::weakly_canonical(installation->Root());
        if (!programName.empty() && programName.front() == '/') return KillProgramFile(programName, root);
        if (programName.empty() || programName.find('/') != std::string::npos) return 0;
        int ended = 0;
        DIR* dir = opendir("/proc");
        if (!dir) return 0;
        while (dirent* entry = readdir(dir)) {
            const std::string pid = entry->d_name;
            if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
            if (std::stol(pid) == long(getpid()) || !IsOwnedProcessOf(pid, programName, root)) continue;
            if (kill(pid_t(std::stol(pid)), SIGTERM) == 0) ++ended;
        }
        closedir(dir);
        return ended;
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.KillProcess", e);
        return 0;
    }
}

bool TBaseFuncs::IsValidMonth(const std::string& month) {
    if (month.size() != 6 || month.find_first_not_of("0123456789") != std::string::npos) return false;
    const int year = std::stoi(month.substr(0, 4)), m = std::stoi(month.substr(4));
    return year >= 1900 && m >= 1 && m <= 12;
}

std::string TBaseFuncs::MapCurrentMonth(const std::string& month) {
    try {
        return IsValidMonth(month) ? month : DateToMonthText(kv::Now());
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.MapCurrentMonth", e);
        return {};
    }
}

kv::IPtr<kv::IRunState> TBaseFuncs::RunState() { return ProcessRunState(); }

// The check character of a unified social credit code (GB 32100-2015).
static bool CreditCodeChecks(const std::string& code) {
    static const std::string alphabet = "0123456789ABCDEFGHJKLMNPQRTUWXY";
    static const int weights[17] = {1, 3, 9, 27, 19, 26, 16, 17, 20, 29, 25, 13, 8, 24, 10, 30, 28};
    int sum = 0;
    for (size_t i = 0; i < 17; ++i) {
        const size_t v = alphabet.find(code[i]);
        if (v == std::string::npos) return false;
        sum += int(v) * weights[i];
    }
    const int check = (31 - sum % 31) % 31;
    return code[17] == alphabet[size_t(check)];
}

bool TBaseFuncs::CheckNSRSBH(const std::string& text) {
    const size_t n = text.size();
    if (n != 15 && n != 17 && n != 18 && n != 20) return false;
    for (unsigned char c : text)
        if (!std::isdigit(c) && !std::isupper(c)) return false;
    return n != 18 || CreditCodeChecks(text);
}

bool TBaseFuncs::CheckBMBH(const std::string& text) {
    return !text.empty() && text.size() <= 3 && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace kvhost
