// A table of records in one file, written by one program and read by
// another: a name, typed fields found by name (64-bit integers and UTF-8
// texts) and records addressed 1 up to the count. The file carries its own
// length checks and a CRC-32 over every byte before it; a file that is cut,
// padded, damaged or holds a text that is no UTF-8 is refused as a whole,
// with the reason. The standard library and zlib only, so that the reader
// program and the fuzz target build it alone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

enum class TFieldKind : uint8_t { Integer = 1, Text = 2 };

struct TRecordField {
    std::string Name;
    TFieldKind Kind;
};

// Records are built in memory and written at once.
class TRecordTableWriter {
public:
    TRecordTableWriter(std::string table, std::vector<TRecordField> fields);
    // A new record with every integer 0 and every text empty.
    void Append();
    // Of the last record appended; a field of the other kind or out of
    // range is ignored.
    void SetInteger(size_t field, int64_t value);
    void SetText(size_t field, std::string_view text);
    size_t Count() const { return records_; }
    // The whole file's bytes.
    std::string Bytes() const;
    // Written to path (replaced); false with the reason.
    bool Save(const std::string& path, std::string& error) const;

private:
    std::string table_;
    std::vector<TRecordField> fields_;
    size_t records_ = 0;
    // per record per field: integers as values, texts by index into texts_
    std::vector<int64_t> cells_;
    std::vector<std::string> texts_;
};

class TRecordTable {
public:
    // The largest file read (the reader writes far smaller ones).
    static constexpr uint64_t kMaxFileBytes = uint64_t(512) << 20;

    bool Open(const std::string& path, std::string& error);
    bool Load(std::string_view bytes, std::string& error);

    const std::string& Name() const { return name_; }
    const std::vector<TRecordField>& Fields() const { return fields_; }
    // -1 when the table has no field of that name.
    int FieldIndex(std::string_view name) const;
    size_t Count() const { return count_; }
    // Record id 1..Count(); 0 or the empty text for an id, field or kind
    // that does not fit.
    int64_t Integer(size_t id, int field) const {
        if (!Holds(id, field, TFieldKind::Integer)) return 0;
        return int64_t(at_[(id - 1) * fields_.size() + size_t(field)]);
    }
    std::string_view Text(size_t id, int field) const {
        if (!Holds(id, field, TFieldKind::Text)) return {};
        const size_t cell = (id - 1) * fields_.size() + size_t(field);
        return std::string_view(bytes_.get() + at_[cell], len_[cell]);
    }

private:
    bool Parse(std::string& error);
    void Reset();
    bool Holds(size_t id, int field, TFieldKind kind) const {
        return id >= 1 && id <= count_ && field >= 0 && size_t(field) < fields_.size() && fields_[size_t(field)].Kind == kind;
    }

    // The file's bytes and the cells' arrays are written whole before they
    // are read: made without being cleared first.
    std::unique_ptr<char[]> bytes_;
    size_t size_ = 0;
    std::string name_;
    std::vector<TRecordField> fields_;
    size_t count_ = 0;
    // per record per field: an integer's value, or a text's offset in bytes_
    // with its length beside it
    std::unique_ptr<uint64_t[]> at_;
    std::unique_ptr<uint32_t[]> len_;
};

uint32_t Crc32(std::string_view bytes, uint32_t crc = 0);
// Well-formed UTF-8 only (no overlong forms, surrogates or code points past
// U+10FFFF): what a text field may hold.
bool IsStrictUtf8(std::string_view s);

}  // namespace kv
