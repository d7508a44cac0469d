// Tolerant date parsing, the SQL text formatter and whole-file text helpers.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "f_BusinessIntf.h"

namespace kv {

const TFormatSettings& ModuleFormatSettings() {
    static const TFormatSettings fs{'-', ':', "yyyy-m-d", "yyyy-mm-dd", "hh:nn:ss", "", ""};
    return fs;
}

namespace {

// Separators and Chinese date words become "-", digits, ":" and blanks stay,
// and only the first two "-" survive.
std::string NormaliseDate(const std::string& text) {
    std::string s;
    if (AnsiLength(text) == 8 && text.find_first_of("-/.") == std::string::npos) {
        // Split by characters: a text of 8 ANSI bytes may hold wide characters.
        const std::vector<char32_t> cps = Utf8Decode(text);
        auto part = [&](size_t from, size_t n) {
            std::string r;
            for (size_t k = from; k < from + n && k < cps.size(); ++k) r += Utf8Encode(cps[k]);
            return r;
        };
        s = part(0, 4) + "-" + part(4, 2) + "-" + part(6, 2);
    } else {
        // One pass: the words and separators never overlap, so replacing them
        // in turn comes to the same text.
        const std::string trimmed = Trim(text);
        const std::string_view t = trimmed;
        s.reserve(t.size());
        for (size_t i = 0; i < t.size(); ++i) {
            const std::string_view rest = t.substr(i);
            if (rest[0] == '.' || rest[0] == '/') {
                s += '-';
            } else if (rest.starts_with("年") || rest.starts_with("月")) {
                s += '-';
                i += std::string_view("年").size() - 1;
            } else if (rest.starts_with("日")) {
                i += std::string_view("日").size() - 1;
            } else {
                s += rest[0];
            }
        }
    }
    std::string out;
    int dashes = 0;
    for (char c : s) {
        if ((c >= '0' && c <= '9') || c == ':' || c == ' ') {
            out += c;
        } else if (c == '-' && dashes < 2) {
            out += c;
            ++dashes;
        }
    }
    return out;
}

}  // namespace

// A date as the database stores it, "yyyy-mm-dd" or "yyyy-mm-dd hh:nn:ss":
// every way of StrToDateTimeEx reads it as that day and time, so it is read
// at once.
bool TryReadStoredDate(const std::string& text, TDateTime& out) {
    const bool stamp = text.size() == 19;
    if ((text.size() != 10 && !stamp) || text[4] != '-' || text[7] != '-') return false;
    if (stamp && (text[10] != ' ' || text[13] != ':' || text[16] != ':')) return false;
    int parts[6] = {0, 0, 0, 0, 0, 0};
    const int from[6] = {0, 5, 8, 11, 14, 17}, length[6] = {4, 2, 2, 2, 2, 2};
    for (int k = 0; k < (stamp ? 6 : 3); ++k)
        for (int i = from[k]; i < from[k] + length[k]; ++i) {
            if (text[size_t(i)] < '0' || text[size_t(i)] > '9') return false;
            parts[k] = parts[k] * 10 + (text[size_t(i)] - '0');
        }
    TDateTime date, time;
    if (!TryEncodeDate(parts[0], parts[1], parts[2], date) || !TryEncodeTime(parts[3], parts[4], parts[5], 0, time))
        return false;
    out = TDateTime(date.Value >= 0 ? date.Value + time.Value : date.Value - time.Value);
    return true;
}

TDateTime StrToDateTimeEx(const std::string& text) {
    TDateTime dt;
    if (TryReadStoredDate(text, dt)) return dt;
    if (TryStrToDateTime(text, dt, UserFormatSettings())) return dt;
    const std::string norm = NormaliseDate(text);
    if (TryStrToDateTime(norm, dt, ModuleFormatSettings())) return dt;
    if (TryStrToDateTime(norm, dt, UserFormatSettings())) return dt;
    LogError(Format("%s转为日期失败，当前日期格式：%s", {norm, UserFormatSettings().ShortDateFormat}));
    throw EConvertError(Format("'%s' is not a valid date and time", {norm}));
}

TDate StrToDateEx(const std::string& text) { return TDate(StrToDateTimeEx(text)); }
TTime StrToTimeEx(const std::string& text) { return TTime(StrToDateTimeEx(text)); }

TDateTime StrToDateTimeDefEx(const std::string& text, TDateTime def) {
    if (text.empty()) return def;
    TDateTime dt;
    if (TryStrToDateTime(text, dt, UserFormatSettings())) return dt;
    // A stored date's text is its own normal form and reads in the module's
    // format as that day and time.
    if (TryReadStoredDate(text, dt)) return dt;
    return TryStrToDateTime(NormaliseDate(text), dt, ModuleFormatSettings()) ? dt : def;
}

std::string QuotedWith(std::string_view text, std::string_view quote) {
    std::string r;
    r.reserve(text.size() + 2 * quote.size());
    r += quote;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!quote.empty() && text.compare(i, quote.size(), quote) == 0) {
            (r += quote) += quote;
            i += quote.size() - 1;
            continue;
        }
        r += text[i];
    }
    r += quote;
    return r;
}

std::string QuotedSQLName(std::string_view name) { return QuotedWith(name, "\""); }

std::string QuotedSQL(std::string_view text) {
    std::string r;
    r.reserve(text.size() + 2);
    r += '\'';
    for (char c : text) {
        if (c == '\'') r += '\'';
        r += c;
    }
    r += '\'';
    return r;
}

std::string SQLParamMarks(size_t count) {
    std::string marks;
    marks.reserve(count * 3);
    for (size_t i = 0; i < count; ++i) marks += i ? ", ?" : "?";
    return marks;
}

std::string FormatSQL(std::string_view fmt, TVarRecs args, std::string_view quoteTag) {
    std::string out;
    out.reserve(fmt.size() + 32);
    const TVarRec* argv = args.begin();
    const size_t argc = args.size();
    size_t next = 0;
    size_t i = 0;
    while (i < fmt.size()) {
        if (fmt[i] != '%') {
            const size_t p = fmt.find('%', i);
            const size_t end = p == std::string_view::npos ? fmt.size() : p;
            out.append(fmt.substr(i, end - i));
            i = end;
            continue;
        }
        if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        if (!quoteTag.empty() && SameText(fmt.substr(i, quoteTag.size()), quoteTag)) {
            if (next >= argc || argv[next].kind() != TVarRec::Kind::Str)
                throw EFormatError("Format '" + std::string(fmt) + "' invalid or incompatible with argument");
            out += QuotedSQL(argv[next++].s());
            i += quoteTag.size();
            continue;
        }
        // One ordinary specifier: up to and including its conversion letter.
        size_t j = i + 1;
        while (j < fmt.size() && !std::isalpha(static_cast<unsigned char>(fmt[j]))) ++j;
        if (j >= fmt.size()) throw EFormatError("Format '" + std::string(fmt) + "' invalid or incompatible with argument");
        const std::string_view spec = fmt.substr(i, j - i + 1);
        if (spec.find_first_of("*:") != std::string_view::npos)
            throw EFormatError("Format '" + std::string(fmt) + "' uses an unsupported specifier");
        if (next >= argc) throw EFormatError("Format '" + std::string(fmt) + "' invalid or incompatible with argument");
        out += Format(spec, {argv[next++]});
        i = j + 1;
    }
    return out;
}

// A new file is the owner's only: most of what the client writes holds
// names, ID numbers, wages or keys.
std::FILE* CreateOwnerOnlyFile(const std::string& fileName) {
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    std::FILE* f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!f && fd >= 0) ::close(fd);
    return f;
}

void SaveStringToFile(const std::string& text, const std::string& fileName) {
    std::FILE* f = CreateOwnerOnlyFile(fileName);
    if (!f) throw EFileError(Format("无法创建文件[%s]", {fileName}));
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Buffered bytes fail only when flushed, so the close counts too.
    if (std::fclose(f) != 0 || !written) throw EFileError(Format("写入文件[%s]失败", {fileName}));
}

// Emptying a file on opening would tell the file system a file is being
// replaced, and it would write the new bytes out to the disk at the close.
// The file is cut to the text's length, should anything else lie in it.
void SaveStringToNewFile(const std::string& text, const std::string& fileName) {
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_CLOEXEC);
    std::FILE* f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!f) {
        if (fd >= 0) ::close(fd);
        throw EFileError(Format("无法创建文件[%s]", {fileName}));
    }
    struct stat st {};
    const off_t size = off_t(text.size());
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
                         ::fstat(fd, &st) == 0 && (st.st_size == size || ::ftruncate(fd, size) == 0);
    if (std::fclose(f) != 0 || !written) throw EFileError(Format("写入文件[%s]失败", {fileName}));
}

bool MakeOwnerOnlyFile(const std::string& fileName) {
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool ok = ::fchmod(fd, 0600) == 0;
    return ::close(fd) == 0 && ok;
}

void AppendStringToFile(const std::string& text, const std::string& fileName) {
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) throw EFileError(Format("无法创建文件[%s]", {fileName}));
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    if (::close(fd) != 0 || done != text.size()) throw EFileError(Format("写入文件[%s]失败", {fileName}));
}

bool ForceOwnerOnlyFolders(const std::string& folder) {
    if (folder.empty()) return false;
    std::string prefix;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = folder.find('/', pos + 1);
        prefix = folder.substr(0, pos);
        if (prefix.empty() || prefix == "/") continue;
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat st;
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string LoadStringFromFile(const std::string& fileName) {
    std::FILE* f = std::fopen(fileName.c_str(), "rb");
    if (!f) throw EFileError(Format("无法打开文件[%s]", {fileName}));
    std::string text;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    // A directory opens but fails on the first read.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) throw EFileError(Format("读取文件[%s]失败", {fileName}));
    return text;
}

}  // namespace kv
