#include "f_ReaderExchange.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace kv {
namespace {
// A thousand paths of at most 4096 bytes each, with room to spare.
constexpr uint64_t kLargestList = uint64_t(16) << 20;
}  // namespace

int OpenWorkbookFile(const std::string& path) {
    if (path.empty() || path.front() != '/') return -1;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && uint64_t(st.st_size) <= kReaderWorkbookBytes)
        return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

TWorkbookFormat WorkbookFormatOf(std::string_view head) {
    if (head.size() < 4) return TWorkbookFormat::Other;
    if (head.substr(0, 4) == std::string_view("PK\x03\x04", 4)) return TWorkbookFormat::Zip;
    if (head.substr(0, 4) == std::string_view("\xD0\xCF\x11\xE0", 4)) return TWorkbookFormat::Compound;
    return TWorkbookFormat::Other;
}

std::string JoinPathList(const std::vector<std::string>& paths) {
    std::string bytes;
    for (const std::string& p : paths) bytes.append(p).push_back('\0');
    return bytes;
}

bool SplitPathList(std::string_view bytes, std::vector<std::string>& paths) {
    paths.clear();
    if (!bytes.empty() && bytes.back() != '\0') return false;
    for (size_t at = 0; at < bytes.size();) {
        const size_t end = bytes.find('\0', at);
        if (end > at) paths.emplace_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    return true;
}

bool SavePathList(const std::string& file, const std::vector<std::string>& paths, std::string& error) {
    const std::string aside = file + ".part", bytes = JoinPathList(paths);
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out.flush()) {
            error = "无法写入文件列表" + aside;
            return false;
        }
    }
    if (std::rename(aside.c_str(), file.c_str()) == 0) return true;
    std::remove(aside.c_str());
    error = "无法写入文件列表" + file;
    return false;
}

bool LoadPathList(const std::string& file, std::vector<std::string>& paths, std::string& error) {
    paths.clear();
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
    if (size < 0 || uint64_t(size) > kLargestList) {
        error = size < 0 ? "无法读取文件列表" + file : "文件列表过大：" + file;
        return false;
    }
    std::string bytes(size_t(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size)) {
        error = "无法读取文件列表" + file;
        return false;
    }
    if (SplitPathList(bytes, paths)) return true;
    error = "文件列表不完整：" + file;
    return false;
}

}  // namespace kv
