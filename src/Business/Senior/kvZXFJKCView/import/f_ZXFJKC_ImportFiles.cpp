#include "f_ZXFJKC_ImportFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "f_ReaderExchange.h"
#include "f_RecordTable.h"

namespace kv {
namespace fs = std::filesystem;

namespace {

bool HasControl(std::string_view s) {
    for (const unsigned char c : s)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

// No "." or ".." step: the path names the file it spells.
bool PlainSteps(const fs::path& p) {
    for (const fs::path& step : p)
        if (step == "." || step == "..") return false;
    return true;
}

// At most the workbook cap: a file that grows past it while copied fails.
bool CopyBytes(int from, int to) {
    char buf[1 << 16];
    for (uint64_t total = 0;;) {
        const ssize_t n = ::read(from, buf, sizeof buf);
        if (n == 0) return true;
        if (n < 0 || (total += uint64_t(n)) > kReaderWorkbookBytes) return false;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(to, buf + done, size_t(n - done));
            if (w <= 0) return false;
            done += w;
        }
    }
}

}  // namespace

std::string RefusalOf(const std::string& file, const std::string& folder) {
    if (HasControl(file)) return "文件名含有换行符等控制字符，不能导入";
    if (!IsStrictUtf8(file)) return "文件名不是UTF-8编码，不能导入";
    const fs::path path(file);
    if (!path.is_absolute() || !PlainSteps(path) || path.parent_path() != fs::path(folder))
        return "文件不在所选文件夹中，不能导入";
    // One that cannot be reached is the reader's to fail.
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) return {};
    if (S_ISLNK(st.st_mode)) return "文件是快捷方式（符号链接），不能导入";
    if (!S_ISREG(st.st_mode)) return "不是普通文件，不能导入";
    return {};
}

std::string ShownFileName(std::string_view file) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string shown;
    for (size_t i = 0; i < file.size();) {
        const unsigned char c = static_cast<unsigned char>(file[i]);
        // A well-formed character is kept whole.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n > 1 && (i + n > file.size() || !IsStrictUtf8(file.substr(i, n)))) n = 0;
        if (n == 1 && c == '\n') shown += "\\n";
        else if (n == 1 && c == '\r') shown += "\\r";
        else if (n == 1 && c == '\t') shown += "\\t";
        else if (n == 0 || (n == 1 && (c < 0x20 || c == 0x7F))) shown.append("\\x").append(1, kHex[c >> 4]).append(1, kHex[c & 15]);
        else shown.append(file.substr(i, n));
        i += n == 0 ? 1 : n;
    }
    return shown;
}

bool CopyWorkbook(const std::string& file, const std::string& folder) {
    const int from = OpenWorkbookFile(file);
    if (from < 0) return false;
    char head[4] = {};
    bool copied = false;
    if (::pread(from, head, 4, 0) == 4 && WorkbookFormatOf(std::string_view(head, 4)) != TWorkbookFormat::Other) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        const std::string target = (fs::path(folder) / fs::path(file).filename()).string();
        const int to = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (to >= 0) {
            copied = CopyBytes(from, to);
            copied = ::close(to) == 0 && copied;
            if (!copied) fs::remove(target, ec);
        }
    }
    ::close(from);
    return copied;
}

}  // namespace kv
