// Zip archives of the exchanged files (minizip), the bracket of network
// operations and the stamps of unique file names.
#include <sys/stat.h>
#include <unzip.h>
#include <zip.h>

#include <algorithm>
#include <ctime>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "BaseFuncs.h"
#include "f_BusinessIntf.h"

namespace kvhost {
namespace {

namespace fs = std::filesystem;

std::atomic<int> g_netDepth{0};
std::atomic<unsigned> g_stampSeq{0};

constexpr size_t kChunk = 64 * 1024;
// An entry larger than this is refused instead of filling the disk.
constexpr uint64_t kMaxEntrySize = uint64_t(1) << 31;
// The caps of an archive unpacked without caps of its caller's.
constexpr int kDefaultMaxEntries = 1000;
constexpr int64_t kDefaultMaxBytes = int64_t(1) << 31;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> r;
    for (const std::string& l : kv::SplitString(kv::StringReplace(text, "\r\n", "\n"), '\n'))
        if (!kv::Trim(l).empty()) r.push_back(kv::Trim(l));
    return r;
}

// The entry carries the file's modification time, in local time as zip
// readers show it.
zip_fileinfo EntryInfo(const std::string& path) {
    zip_fileinfo info{};
    struct stat st{};
    std::tm t{};
    const time_t now = time(nullptr);
    const time_t when = ::stat(path.c_str(), &st) == 0 ? st.st_mtime : now;
    if (!localtime_r(&when, &t) || t.tm_year < 80) localtime_r(&now, &t);
    info.tmz_date.tm_sec = unsigned(t.tm_sec);
    info.tmz_date.tm_min = unsigned(t.tm_min);
    info.tmz_date.tm_hour = unsigned(t.tm_hour);
    info.tmz_date.tm_mday = unsigned(t.tm_mday);
    info.tmz_date.tm_mon = unsigned(t.tm_mon);
    info.tmz_date.tm_year = unsigned(t.tm_year + 1900);
    return info;
}

// A name beyond ASCII is marked as UTF-8, or readers take it for their
// own code page and show it garbled.
uLong NameFlags(const std::string& name) {
    constexpr uLong kUtf8Names = 1 << 11;
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return (unsigned char)c < 0x80; });
    return ascii ? 0 : kUtf8Names;
}

// The fastest deflate: the archives are tax documents of many megabytes,
// for which the default level takes three times as long for a file about a
// fifth smaller.
constexpr int kZipLevel = Z_BEST_SPEED;

bool AddToZip(zipFile zf, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::string name = fs::path(path).filename().string();
    zip_fileinfo info = EntryInfo(path);
    if (zipOpenNewFileInZip4_64(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                kZipLevel, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                0, NameFlags(name), 0) != ZIP_OK)
        return false;
    std::vector<char> buf(kChunk);
    bool ok = true;
    while (ok && in) {
        in.read(buf.data(), std::streamsize(buf.size()));
        const std::streamsize n = in.gcount();
        if (n > 0) ok = zipWriteInFileInZip(zf, buf.data(), unsigned(n)) == ZIP_OK;
    }
    ok = ok && !in.bad();
    return zipCloseFileInZip(zf) == ZIP_OK && ok;
}

// Names as written by other programs may use backslashes.
bool SafeEntryName(std::string& name) {
    name = kv::StringReplace(name, "\\", "/");
    if (name.empty() || name[0] == '/' || (name.size() > 1 && name[1] == ':')) return false;
    for (const std::string& part : kv::SplitString(name, '/'))
        if (part == "..") return false;
    return true;
}

// Writes the current entry; budget is what the archive may still unpack,
// over tells that the entry went beyond it (or beyond the entry cap).
bool ExtractCurrent(unzFile uf, const fs::path& target, uint64_t& budget, bool& over) {
    if (unzOpenCurrentFile(uf) != UNZ_OK) return false;
    std::FILE* out = kv::CreateOwnerOnlyFile(target.string());
    std::vector<char> buf(kChunk);
    uint64_t total = 0;
    bool ok = out != nullptr;
    while (ok) {
        const int n = unzReadCurrentFile(uf, buf.data(), unsigned(buf.size()));
        if (n < 0) ok = false;
        if (n <= 0) break;
        total += uint64_t(n);
        over = total > kMaxEntrySize || uint64_t(n) > budget;
        ok = !over && std::fwrite(buf.data(), 1, size_t(n), out) == size_t(n);
        if (ok) budget -= uint64_t(n);
    }
    if (out && std::fclose(out) != 0) ok = false;
    // A bad CRC shows only when the entry is closed.
    const bool closed = unzCloseCurrentFile(uf) == UNZ_OK;
    return ok && closed;
}

}  // namespace

void TBaseFuncs::BeginNetOperation() { ++g_netDepth; }
void TBaseFuncs::EndNetOperation() {
    int d = g_netDepth.load();
    while (d > 0 && !g_netDepth.compare_exchange_weak(d, d - 1)) {
    }
}
int TBaseFuncs::NetOperationDepth() { return g_netDepth.load(); }

std::string TBaseFuncs::FileStamp() {
    try {
        return kv::FormatDateTime("yyyymmddhhnnsszzz", kv::Now()) + kv::Format("%.4d", {int(++g_stampSeq % 10000)});
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.FileStamp", e);
        return {};
    }
}

std::string TBaseFuncs::NewTimeStamp() {
    try {
        return kv::FormatDateTime("yyyymmddhhnnsszzz", kv::Now());
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.NewTimeStamp", e);
        return {};
    }
}

bool TBaseFuncs::ZipFiles(const std::string& fileList, const std::string& zipFileName) {
    try {
        const std::vector<std::string> files = Lines(fileList);
        if (files.empty() || zipFileName.empty()) return false;
        std::error_code ec;
        fs::create_directories(fs::path(zipFileName).parent_path(), ec);
        // The packages hold the returns: the owner's only.
        if (!kv::MakeOwnerOnlyFile(zipFileName)) return false;
        zipFile zf = zipOpen64(zipFileName.c_str(), APPEND_STATUS_CREATE);
        if (!zf) return false;
        bool ok = true;
        for (const std::string& f : files) ok = ok && AddToZip(zf, f);
        ok = zipClose(zf, nullptr) == ZIP_OK && ok;
        if (!ok) fs::remove(zipFileName, ec);
        return ok;
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.ZipFiles", e);
        return false;
    }
}

bool TBaseFuncs::UnzipFile(const std::string& zipFileName, const std::string& folder, std::string& fileList) {
    return UnzipFileCapped(zipFileName, folder, fileList, kDefaultMaxEntries, kDefaultMaxBytes);
}

bool TBaseFuncs::UnzipFileCapped(const std::string& zipFileName, const std::string& folder, std::string& fileList,
                                 int maxEntries, int64_t maxBytes) {
    fileList.clear();
    std::vector<fs::path> written;
    const auto dropWritten = [&written] {
        std::error_code ec;
        for (const fs::path& p : written) fs::remove(p, ec);
    };
    try {
        unzFile uf = unzOpen64(zipFileName.c_str());
        if (!uf) return false;
        std::error_code ec;
        const fs::path root = fs::absolute(folder).lexically_normal();
        kv::ForceOwnerOnlyFolders(root.string());
        unz_global_info64 global{};
        bool ok = unzGetGlobalInfo64(uf, &global) == UNZ_OK;
        if (ok && global.number_entry > uint64_t(std::max(0, maxEntries))) {
            kv::LogError(kv::Format("[TBaseFuncs.UnzipFile]压缩包[%s]的文件数%s超过上限%d。",
                                    {zipFileName, std::to_string(global.number_entry), maxEntries}));
            ok = false;
        }
        uint64_t budget = uint64_t(std::max<int64_t>(0, maxBytes));
        int entries = 0;
        std::string list;
        for (int rc = ok ? unzGoToFirstFile(uf) : UNZ_END_OF_LIST_OF_FILE; ok && rc == UNZ_OK;
             rc = unzGoToNextFile(uf)) {
            // The central directory may understate its count.
            if (++entries > maxEntries) {
                kv::LogError("[TBaseFuncs.UnzipFile]压缩包的文件数超过上限：" + zipFileName);
                ok = false;
                break;
            }
            char raw[1024] = {};
            unz_file_info64 info{};
            if (unzGetCurrentFileInfo64(uf, &info, raw, sizeof raw - 1, nullptr, 0, nullptr, 0) != UNZ_OK) {
                ok = false;
                break;
            }
            std::string name = raw;
            if (!SafeEntryName(name)) {
                kv::LogError("[TBaseFuncs.UnzipFile]压缩包中的文件名不合法：" + name);
                ok = false;
                break;
            }
            const fs::path target = (root / name).lexically_normal();
            if (name.back() == '/') {
                kv::ForceOwnerOnlyFolders(target.string());
                continue;
            }
            kv::ForceOwnerOnlyFolders(target.parent_path().string());
            written.push_back(target);
            bool over = false;
            ok = ExtractCurrent(uf, target, budget, over);
            if (over)
                kv::LogError("[TBaseFuncs.UnzipFile]压缩包解压后的大小超过上限：" + zipFileName);
            if (ok) list += target.string() + "\r\n";
        }
        unzClose(uf);
        if (!ok) dropWritten();
        if (ok) fileList = list;
        return ok;
    } catch (const std::exception& e) {
        dropWritten();
        kv::LogMethodError("TBaseFuncs.UnzipFile", e);
        return false;
    }
}

}  // namespace kvhost
