#include "f_FileThread.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>

#include "Archive.h"
#include "f_SyncTaskUtils.h"
#include "f_SysUtils.h"

namespace fs = std::filesystem;

namespace kv::download {
namespace {

constexpr int kUnzipWaitStepMs = 20;

// The unit-wide progress target of the running unpacking.
std::mutex g_progressMu;
TUnzipProgress g_progress;
intptr_t g_progressValue = 0;

void ReportProgress(int64_t done, int64_t total) {
    std::lock_guard<std::mutex> g(g_progressMu);
    if (!g_progress) return;
    if (total <= 0) total = 100;
    g_progress(int(std::min<int64_t>(100, done * 100 / total)), g_progressValue);
}

struct TArchiveReader {
    archive* a = Archive().read_new();
    ~TArchiveReader() { Archive().read_free(a); }
};
struct TArchiveWriter {
    archive* a = Archive().write_disk_new();
    ~TArchiveWriter() { Archive().write_free(a); }
};

// The library's account of the last failure, or the fallback when it gave none.
std::string ErrorOf(archive* a, const std::string& fallback) {
    const char* text = Archive().error_string(a);
    return text ? text : fallback;
}

bool Open(TArchiveReader& r, const std::string& file, const std::string& kind) {
    if (kind == "zip") Archive().read_support_format_zip(r.a);
    else if (kind == "rar") {
        Archive().read_support_format_rar(r.a);
        Archive().read_support_format_rar5(r.a);
    } else Archive().read_support_format_7zip(r.a);
    Archive().read_support_filter_all(r.a);
    return Archive().read_open_filename(r.a, file.c_str(), 64 * 1024) == ARCHIVE_OK;
}

// True when the relative path stays below the destination.
bool Contained(const fs::path& relative) {
    if (relative.empty() || relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return false;
    for (const fs::path& step : relative)
        if (step == "..") return false;
    return true;
}

// A link's target, taken from the folder of the link, stays below the
// destination.
bool LinkContained(const fs::path& entry, const std::string& target) {
    const fs::path t(target);
    if (t.is_absolute()) return false;
    const fs::path resolved = (entry.parent_path() / t).lexically_normal();
    return !resolved.empty() && *resolved.begin() != ".." && Contained(resolved);
}

// The first unsafe entry, or empty; total gets the sum of the sizes.
std::string FindUnsafeEntry(const std::string& file, const std::string& kind, int64_t& total, std::string& error) {
    TArchiveReader r;
    if (!Open(r, file, kind)) {
        error = ErrorOf(r.a, "无法打开压缩文件");
        return {};
    }
    archive_entry* e = nullptr;
    int rc;
    while ((rc = Archive().read_next_header(r.a, &e)) == ARCHIVE_OK) {
        const char* name = Archive().entry_pathname(e);
        const std::string path = name ? name : "";
        if (!Contained(fs::path(path))) return path;
        if (const char* link = Archive().entry_symlink(e); link && !LinkContained(fs::path(path), link)) return path;
        if (const char* hard = Archive().entry_hardlink(e); hard && !Contained(fs::path(hard))) return path;
        total += Archive().entry_size(e);
        Archive().read_data_skip(r.a);
    }
    if (rc != ARCHIVE_EOF) error = ErrorOf(r.a, "压缩文件已损坏");
    return {};
}

std::string ArchiveKind(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    char head[2] = {};
    in.read(head, 2);
    const std::string h(head, size_t(in.gcount()));
    if (h == "PK") return "zip";
    if (h == "Ra") return "rar";
    if (h == "7z") return "7z";
    return {};
}

bool Extract(const std::string& file, const std::string& kind, const fs::path& dest, int64_t total, std::string& error) {
    TArchiveReader r;
    TArchiveWriter w;
    if (!Open(r, file, kind)) {
        error = ErrorOf(r.a, "无法打开压缩文件");
        return false;
    }
    // The entries were checked to be relative; they are written below dest,
    // never through a link.
    Archive().write_disk_set_options(w.a, ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                              ARCHIVE_EXTRACT_SECURE_NODOTDOT);
    archive_entry* e = nullptr;
    int64_t done = 0;
    ReportProgress(0, total);
    int rc;
    while ((rc = Archive().read_next_header(r.a, &e)) == ARCHIVE_OK) {
        const std::string path = Archive().entry_pathname(e);
        Archive().entry_set_pathname(e, (dest / path).c_str());
        if (const char* hard = Archive().entry_hardlink(e)) Archive().entry_set_hardlink(e, (dest / hard).c_str());
        if (Archive().write_header(w.a, e) != ARCHIVE_OK) {
            error = ErrorOf(w.a, path);
            return false;
        }
        const void* buf = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        int d;
        while ((d = Archive().read_data_block(r.a, &buf, &size, &offset)) == ARCHIVE_OK)
            if (Archive().write_data_block(w.a, buf, size, offset) != ARCHIVE_OK) {
                error = ErrorOf(w.a, path);
                return false;
            }
        if (d != ARCHIVE_EOF) {
            error = ErrorOf(r.a, path);
            return false;
        }
        Archive().write_finish_entry(w.a);
        done += Archive().entry_size(e);
        ReportProgress(done, total);
    }
    if (rc != ARCHIVE_EOF) {
        error = ErrorOf(r.a, "压缩文件已损坏");
        return false;
    }
    return true;
}

}  // namespace

bool ExtractCompressFile(const std::string& archive, const std::string& destination, std::string& message) {
    try {
        std::error_code ec;
        if (!fs::is_regular_file(archive, ec)) {
            message = Format("源文件不存在[%s]！", {archive});
            return false;
        }
        const std::string kind = ArchiveKind(archive);
        if (kind.empty()) {
            message = Format("ExtractCompressFile Failed. 未知的压缩文件类型[%s]", {archive});
            return false;
        }
        if (!EnsureArchive()) {
            message = "ForgeUnZipFile Err + 解压组件初始化失败";
            return false;
        }
        int64_t total = 0;
        std::string error;
        const std::string unsafe = FindUnsafeEntry(archive, kind, total, error);
        if (!unsafe.empty()) {
            message = Format("ForgeUnZipFile Err + 压缩文件中的路径[%s]指向解压目录之外，已拒绝解压", {unsafe});
            return false;
        }
        if (!error.empty()) {
            message = "ForgeUnZipFile Err + " + error;
            return false;
        }
        fs::create_directories(destination, ec);
        if (!Extract(archive, kind, fs::absolute(destination), total, error)) {
            message = "ForgeUnZipFile Err + " + error;
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        message = std::string("ForgeUnZipFile Err + ") + e.what();
        return false;
    }
}

bool UnzipWithThread(const std::string& archive, const std::string& destination, std::string& message,
                     TUnzipProgress progress, intptr_t progressValue, TUnzipRoutine routine) {
    std::atomic<bool> done{false};
    bool result = false;
    std::string text;
    std::thread worker([&] {
        {
            std::lock_guard<std::mutex> g(g_progressMu);
            g_progress = progress;
            g_progressValue = progressValue;
        }
        const TUnzipRoutine run = routine ? routine : TUnzipRoutine(&ExtractCompressFile);
        try {
            result = run(archive, destination, text);
        } catch (const std::exception& e) {
            text = std::string("ForgeUnZipFile Err + ") + e.what();
            result = false;
        }
        {
            std::lock_guard<std::mutex> g(g_progressMu);
            g_progress = nullptr;
        }
        done = true;
    });
    while (!done) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kUnzipWaitStepMs));
        ProcessPendingEvents();
    }
    worker.join();
    message = text;
    return result;
}

}  // namespace kv::download
