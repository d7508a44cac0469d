#include "f_RecordTable.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>

namespace kv {
namespace {

constexpr char kMagic[8] = {'K', 'V', 'R', 'T', 'B', 'L', '0', '1'};
constexpr uint32_t kMaxFields = 1024;
constexpr uint32_t kMaxNameBytes = 256;

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

void PutU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

void PutText(std::string& out, std::string_view s) {
    PutU32(out, uint32_t(s.size()));
    out.append(s);
}


// Reads the file's fields in order; every read checks what is left.
class TCursor {
public:
    TCursor(std::string_view bytes) : bytes_(bytes) {}
    size_t At() const { return at_; }
    size_t Left() const { return bytes_.size() - at_; }
    bool U8(uint8_t& v) {
        if (Left() < 1) return false;
        v = uint8_t(bytes_[at_++]);
        return true;
    }
    bool U32(uint32_t& v) {
        if (Left() < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(bytes_[at_ + i])) << (8 * i);
        at_ += 4;
        return true;
    }
    bool U64(uint64_t& v) {
        if (Left() < 8) return false;
        v = 0;
        for (int i = 0; i < 8; ++i) v |= uint64_t(uint8_t(bytes_[at_ + i])) << (8 * i);
        at_ += 8;
        return true;
    }
    // A text's place; false when it runs past the end.
    bool Text(size_t& offset, uint32_t& length) {
        if (!U32(length) || Left() < length) return false;
        offset = at_;
        at_ += length;
        return true;
    }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

}  // namespace

bool IsStrictUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        // Plain ASCII, most of a table's texts, eight bytes a step.
        for (uint64_t word; i + 8 <= s.size(); i += 8) {
            std::memcpy(&word, s.data() + i, 8);
            if (word & 0x8080808080808080ull) break;
        }
        if (i >= s.size()) break;
        const unsigned char c = (unsigned char)s[i];
        // A character of three bytes (the Chinese texts) checked at once: a
        // lead of E1 to EC or EE to EF takes any two continuations; E0 and ED
        // go the general way, for their overlong forms and surrogates.
        if (c >= 0xE1 && c <= 0xEF && c != 0xED && i + 2 < s.size() &&
            ((unsigned char)s[i + 1] & 0xC0) == 0x80 && ((unsigned char)s[i + 2] & 0xC0) == 0x80) {
            i += 3;
            continue;
        }
        size_t n;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + n >= s.size()) return false;
        for (size_t k = 1; k <= n; ++k) {
            const unsigned char d = (unsigned char)s[i + k];
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        static constexpr uint32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

uint32_t Crc32(std::string_view bytes, uint32_t crc) {
    // zlib's: the standard CRC-32, several bytes a step (a pair's file is
    // megabytes).
    return uint32_t(crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

// ---- writer -------------------------------------------------------------

TRecordTableWriter::TRecordTableWriter(std::string table, std::vector<TRecordField> fields)
    : table_(std::move(table)), fields_(std::move(fields)) {}

void TRecordTableWriter::Append() {
    ++records_;
    for (const TRecordField& f : fields_) {
        if (f.Kind == TFieldKind::Text) {
            cells_.push_back(int64_t(texts_.size()));
            texts_.emplace_back();
        } else {
            cells_.push_back(0);
        }
    }
}

void TRecordTableWriter::SetInteger(size_t field, int64_t value) {
    if (records_ == 0 || field >= fields_.size() || fields_[field].Kind != TFieldKind::Integer) return;
    cells_[(records_ - 1) * fields_.size() + field] = value;
}

void TRecordTableWriter::SetText(size_t field, std::string_view text) {
    if (records_ == 0 || field >= fields_.size() || fields_[field].Kind != TFieldKind::Text) return;
    texts_[size_t(cells_[(records_ - 1) * fields_.size() + field])] = std::string(text);
}

std::string TRecordTableWriter::Bytes() const {
    std::string out(kMagic, sizeof kMagic);
    PutText(out, table_);
    PutU32(out, uint32_t(fields_.size()));
    for (const TRecordField& f : fields_) {
        out.push_back(char(f.Kind));
        PutText(out, f.Name);
    }
    PutU32(out, uint32_t(records_));
    for (size_t i = 0; i < cells_.size(); ++i) {
        const TRecordField& f = fields_[i % fields_.size()];
        if (f.Kind == TFieldKind::Integer)
            PutU64(out, uint64_t(cells_[i]));
        else
            PutText(out, texts_[size_t(cells_[i])]);
    }
    PutU32(out, Crc32(out));
    return out;
}

bool TRecordTableWriter::Save(const std::string& path, std::string& error) const {
    const std::string bytes = Bytes();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "无法写入文件" + path;
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        error = "写入文件" + path + "失败";
        std::remove(path.c_str());
        return false;
    }
    return true;
}

// ---- reader -------------------------------------------------------------

bool TRecordTable::Open(const std::string& path, std::string& error) {
    Reset();
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) {
        error = "无法打开文件" + path;
        return false;
    }
    const long size = std::fseek(in, 0, SEEK_END) == 0 ? std::ftell(in) : -1;
    if (size < 0 || uint64_t(size) > kMaxFileBytes) {
        std::fclose(in);
        error = "文件" + path + "过大或无法读取";
        return false;
    }
    std::rewind(in);
    bytes_ = std::make_unique_for_overwrite<char[]>(size_t(size));
    size_ = size_t(size);
    const bool read = std::fread(bytes_.get(), 1, size_, in) == size_;
    std::fclose(in);
    if (!read) {
        Reset();
        error = "读取文件" + path + "失败";
        return false;
    }
    if (Parse(error)) return true;
    Reset();
    return false;
}

bool TRecordTable::Load(std::string_view bytes, std::string& error) {
    Reset();
    bytes_ = std::make_unique_for_overwrite<char[]>(bytes.size());
    size_ = bytes.size();
    std::memcpy(bytes_.get(), bytes.data(), size_);
    if (Parse(error)) return true;
    Reset();
    return false;
}

void TRecordTable::Reset() {
    bytes_.reset();
    size_ = 0;
    name_.clear();
    fields_.clear();
    at_.reset();
    len_.reset();
    count_ = 0;
}

bool TRecordTable::Parse(std::string& error) {
    const std::string_view all(bytes_.get(), size_);
    if (all.size() < sizeof kMagic + 4 || all.substr(0, sizeof kMagic) != std::string_view(kMagic, sizeof kMagic)) {
        error = "不是记录表文件";
        return false;
    }
    const std::string_view body = all.substr(0, all.size() - 4);
    TCursor tail(all.substr(all.size() - 4));
    uint32_t crc = 0;
    tail.U32(crc);
    if (Crc32(body) != crc) {
        error = "记录表文件已损坏（校验不符）";
        return false;
    }
    TCursor c(body);
    for (size_t i = 0; i < sizeof kMagic; ++i) {
        uint8_t skip;
        c.U8(skip);
    }
    const auto cut = [&error] {
        error = "记录表文件不完整";
        return false;
    };
    size_t off;
    uint32_t len;
    if (!c.Text(off, len)) return cut();
    if (len > kMaxNameBytes || !IsStrictUtf8(body.substr(off, len))) {
        error = "记录表名称无效";
        return false;
    }
    name_.assign(body.substr(off, len));
    uint32_t fieldCount = 0;
    if (!c.U32(fieldCount)) return cut();
    if (fieldCount == 0 || fieldCount > kMaxFields) {
        error = "记录表字段数无效";
        return false;
    }
    for (uint32_t i = 0; i < fieldCount; ++i) {
        uint8_t kind = 0;
        if (!c.U8(kind) || !c.Text(off, len)) return cut();
        const std::string_view name = body.substr(off, len);
        if ((kind != uint8_t(TFieldKind::Integer) && kind != uint8_t(TFieldKind::Text)) || name.empty() ||
            len > kMaxNameBytes || !IsStrictUtf8(name)) {
            error = "记录表字段定义无效";
            return false;
        }
        if (FieldIndex(name) >= 0) {
            error = "记录表字段重复：" + std::string(name);
            return false;
        }
        fields_.push_back({std::string(name), TFieldKind(kind)});
    }
    uint32_t records = 0;
    if (!c.U32(records)) return cut();
    // Each cell takes at least four bytes: a count past what is left is a
    // lie, refused before anything is reserved for it.
    if (uint64_t(records) * fieldCount * 4 > c.Left()) return cut();
    const size_t cells = size_t(records) * fieldCount;
    at_ = std::make_unique_for_overwrite<uint64_t[]>(cells);
    len_ = std::make_unique_for_overwrite<uint32_t[]>(cells);
    std::vector<uint8_t> text(fieldCount);
    for (uint32_t f = 0; f < fieldCount; ++f) text[f] = fields_[f].Kind == TFieldKind::Text;
    for (size_t cell = 0; cell < cells;)
        for (uint32_t f = 0; f < fieldCount; ++f, ++cell) {
            if (!text[f]) {
                if (!c.U64(at_[cell])) return cut();
                len_[cell] = 0;
                continue;
            }
            if (!c.Text(off, len)) return cut();
            if (len > 0 && !IsStrictUtf8(body.substr(off, len))) {
                error = "记录表文本不是UTF-8编码";
                return false;
            }
            at_[cell] = off;
            len_[cell] = len;
        }
    if (c.Left() != 0) {
        error = "记录表文件末尾有多余内容";
        return false;
    }
    count_ = records;
    return true;
}

int TRecordTable::FieldIndex(std::string_view name) const {
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].Name == name) return int(i);
    return -1;
}

}  // namespace kv
