#include "TaxSimPackage.h"

#include <unzip.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace taxsim {
namespace {

// A read-only stream over the zip's bytes for minizip.
struct TMemStream {
    const std::string* Data;
    size_t Pos = 0;
};

voidpf ZCALLBACK MemOpen(voidpf opaque, const void*, int mode) {
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
    return opaque;
}

uLong ZCALLBACK MemRead(voidpf, voidpf stream, void* buf, uLong size) {
    auto* s = static_cast<TMemStream*>(stream);
    const size_t n = std::min<size_t>(size, s->Data->size() - s->Pos);
    std::memcpy(buf, s->Data->data() + s->Pos, n);
    s->Pos += n;
    return uLong(n);
}

uLong ZCALLBACK MemWrite(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK MemTell(voidpf, voidpf stream) { return static_cast<TMemStream*>(stream)->Pos; }

long ZCALLBACK MemSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* s = static_cast<TMemStream*>(stream);
    ZPOS64_T base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
        case ZLIB_FILEFUNC_SEEK_CUR: base = s->Pos; break;
        case ZLIB_FILEFUNC_SEEK_END: base = s->Data->size(); break;
        default: return -1;
    }
    if (base > s->Data->size() || offset > s->Data->size() - base) return -1;
    s->Pos = size_t(base + offset);
    return 0;
}

int ZCALLBACK MemClose(voidpf, voidpf) { return 0; }
int ZCALLBACK MemError(voidpf, voidpf) { return 0; }

// An entry name as the user is told it (the answer is JSON, so UTF-8).
std::string Shown(const std::string& name) { return IsValidUtf8(name) ? name : "（非UTF-8编码的文件名）"; }

// Names as other programs write them may use backslashes.
bool SafeName(const std::string& raw) {
    std::string name = raw;
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.empty() || name[0] == '/' || (name.size() > 1 && name[1] == ':')) return false;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return name.find('\0') == std::string::npos;
}

int Base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

bool IsValidUtf8(const std::string& s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        const unsigned c = *p;
        int n = 0;
        unsigned min = 0;
        if (c < 0x80) {
            ++p;
            continue;
        }
        if ((c & 0xE0) == 0xC0) {
            n = 1, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3, min = 0x10000;
        } else {
            return false;
        }
        if (end - p <= n) return false;
        unsigned cp = c & (0x3F >> n);
        for (int i = 1; i <= n; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            cp = cp << 6 | (p[i] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        p += n + 1;
    }
    return true;
}

bool Base64Decode(const std::string& text, std::string& bytes) {
    bytes.clear();
    if (text.size() % 4 != 0) return false;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        std::array<int, 4> v{};
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const unsigned char c = static_cast<unsigned char>(text[i + k]);
            if (c == '=' && last && k >= 2) {
                ++pad;
                v[k] = 0;
                continue;
            }
            if (pad > 0) return false;  // data after padding
            v[k] = Base64Value(c);
            if (v[k] < 0) return false;
        }
        const unsigned n = unsigned(v[0]) << 18 | unsigned(v[1]) << 12 | unsigned(v[2]) << 6 | unsigned(v[3]);
        bytes.push_back(char(n >> 16));
        if (pad < 2) bytes.push_back(char(n >> 8 & 0xFF));
        if (pad < 1) bytes.push_back(char(n & 0xFF));
        // Bits a standard encoder leaves zero.
        if ((pad == 1 && (v[2] & 0x3)) || (pad == 2 && (v[1] & 0xF))) return false;
    }
    return true;
}

bool UnzipPackage(const std::string& zip, std::map<std::string, std::string>& files, std::string& error,
                  const TPackageLimits& limits) {
    files.clear();
    TMemStream stream{&zip};
    zlib_filefunc64_def io{MemOpen, MemRead, MemWrite, MemTell, MemSeek, MemClose, MemError, &stream};
    unzFile uf = zip.empty() ? nullptr : unzOpen2_64("package", &io);
    if (!uf) {
        error = "申报报文不是合法的压缩包。";
        return false;
    }
    bool ok = true;
    size_t total = 0;
    std::vector<char> buf(64 * 1024);
    int rc = unzGoToFirstFile(uf);
    for (; ok && rc == UNZ_OK; rc = unzGoToNextFile(uf)) {
        std::array<char, 1024> raw{};
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(uf, &info, raw.data(), raw.size() - 1, nullptr, 0, nullptr, 0) != UNZ_OK ||
            info.size_filename >= raw.size()) {
            error = "申报压缩包的目录已损坏。";
            ok = false;
            break;
        }
        const std::string name(raw.data(), std::min<size_t>(info.size_filename, std::strlen(raw.data())));
        if (name.size() != info.size_filename || !SafeName(name)) {
            error = "申报压缩包中的文件名不合法：" + Shown(name);
            ok = false;
            break;
        }
        if (name.back() == '/' || name.back() == '\\') continue;
        if (files.count(name)) {
            error = "申报压缩包中的文件重复：" + Shown(name);
            ok = false;
            break;
        }
        if (files.size() >= limits.MaxEntries) {
            error = "申报压缩包中的文件过多。";
            ok = false;
            break;
        }
        if (unzOpenCurrentFile(uf) != UNZ_OK) {
            error = "申报压缩包中的文件无法读取：" + Shown(name);
            ok = false;
            break;
        }
        std::string& content = files[name];
        for (;;) {
            const int n = unzReadCurrentFile(uf, buf.data(), unsigned(buf.size()));
            if (n < 0) {
                error = "申报压缩包中的文件已损坏：" + Shown(name);
                ok = false;
            }
            if (n <= 0) break;
            total += size_t(n);
            if (content.size() + size_t(n) > limits.MaxEntrySize || total > limits.MaxTotalSize) {
                error = "申报压缩包解压后过大。";
                ok = false;
                break;
            }
            content.append(buf.data(), size_t(n));
        }
        // A bad CRC shows only when the entry is closed.
        if (unzCloseCurrentFile(uf) != UNZ_OK && ok) {
            error = "申报压缩包中的文件已损坏：" + Shown(name);
            ok = false;
        }
    }
    if (ok && rc != UNZ_END_OF_LIST_OF_FILE) {
        error = "申报压缩包的目录已损坏。";
        ok = false;
    }
    unzClose(uf);
    if (!ok) files.clear();
    return ok;
}

}  // namespace taxsim
