#include "f_fastParseEx.h"

#include <cstring>
#include <fstream>

#include "f_Cal_CRC.h"
#include "f_SysUtils.h"

namespace kv {
namespace {

constexpr size_t kSlotModulus = 1000;
// Far beyond the answers of the services; keeps hostile input off the stack.
constexpr int kMaxDepth = 64;
const char kCRLF[] = "\r\n";

uint16_t SlotOf(uint16_t hash) { return static_cast<uint16_t>(hash % kSlotModulus); }

std::string NameLines(const std::vector<std::string_view>& names) {
    std::string text;
    for (const std::string_view n : names) (text += n) += kCRLF;
    return text;
}

}  // namespace

// ---- Scanner ----------------------------------------------------------------

// One pass over a text for one document; nested documents get their own.
class TFastParseJsonEx::TScanner {
public:
    TScanner(TFastParseJsonEx& doc, const std::shared_ptr<std::string>& text, size_t from, int depth)
        : doc_(doc), text_(text), buf_(text->data()), len_(text->size()), first_(from), depth_(depth),
          hash_(doc.seed_) {}

    size_t Run() {
        for (pos_ = first_; pos_ < len_; ++pos_) {
            Dispatch(static_cast<uint8_t>(buf_[pos_]));
            if (stop_) return pos_;
        }
        return len_;
    }

private:
    enum Mode { Between, Quoted, Unquoted };

    void Dispatch(uint8_t b) {
        switch (b) {
            case '"': OnQuote(); break;
            case ':': OnColon(); break;
            case ',': OnComma(); break;
            case '{': OnOpenBrace(); break;
            case '}': OnCloseBrace(); break;
            case '[': OnOpenBracket(); break;
            case ']': OnCloseBracket(); break;
            case '\\': OnBackslash(); break;
            default: Default(b);
        }
    }

    bool InMultiByteChar() const { return lead_ && !doc_.utf8_; }

    void Default(uint8_t b) {
        if (mode_ == Between) return;
        if (lead_)
            lead_ = false;
        else if (b > 0x80)
            lead_ = nonAscii_ = true;
        // The key is kept as well as hashed, to be checked against the column.
        if (expectKey_ && doc_.indexed_) UpdateCRC16(hash_, b, true);
        if (mode_ == Unquoted && b == ' ') return;
        buf_[out_++] = static_cast<char>(b);
    }

    void StartToken(Mode mode) {
        mode_ = mode;
        tokenStart_ = out_ = pos_ + 1;
    }

    void OnQuote() {
        if (mode_ == Between || (mode_ == Unquoted && tokenStart_ == pos_))
            StartToken(Quoted);
        else if (InMultiByteChar())
            Default('"');
        else
            FinishToken();
    }

    void OnColon() {
        if (mode_ != Between) return Default(':');
        expectKey_ = false;
        StartToken(Unquoted);
    }

    void OnComma() {
        if (mode_ == Unquoted)
            FinishToken();
        else
            Default(',');
    }

    void OnOpenBrace() {
        if (expectKey_ || pos_ == first_) {
            if (mode_ == Between)
                StartRow();
            else
                Default('{');
        } else if (mode_ == Unquoted) {
            ReadNested(Kind::Object, pos_);
        } else {
            Default('{');
        }
    }

    void OnCloseBrace() {
        if (mode_ == Unquoted) FinishToken();
        if (mode_ == Quoted) return Default('}');
        EndRecord();
        if (doc_.kind_ == Kind::Object) stop_ = true;
    }

    void OnOpenBracket() {
        if (pos_ == first_) return;
        if (mode_ == Quoted) return Default('[');
        if (expectKey_)
            Reset();
        else
            ReadNested(Kind::Array, pos_ + 1);
    }

    void OnCloseBracket() {
        if (mode_ == Quoted) return Default(']');
        if (mode_ == Unquoted) FinishToken();
        if (doc_.kind_ == Kind::Array) stop_ = true;
    }

    void OnBackslash() {
        if (InMultiByteChar()) return Default('\\');
        const uint8_t next = pos_ + 1 < len_ ? static_cast<uint8_t>(buf_[pos_ + 1]) : 0;
        if (next == 'u') {
            if (pos_ + 5 < len_ && std::memcmp(buf_ + pos_ + 2, "0000", 4) == 0) {
                Default(0);
                pos_ += 5;
            } else {
                Default('\\');
            }
            return;
        }
        Default(Unescaped(next));
        ++pos_;
    }

    static uint8_t Unescaped(uint8_t c) {
        switch (c) {
            case 'b': return 8;
            case 'f': return 12;
            case 'n': return 10;
            case 'r': return 13;
            case 't': return 9;
            default: return c;
        }
    }

    void FinishToken() {
        buf_[out_] = '\0';
        const std::string_view token(buf_ + tokenStart_, out_ - tokenStart_);
        if (!expectKey_)
            FinishValue(token);
        else if (!doc_.indexed_)
            AddName(token);
        else
            key_ = token;
        Reset();
    }

    void FinishValue(std::string_view token) {
        char* text = buf_ + tokenStart_;
        if (token == "null") *text = '\0';
        StoreValue(TValue{text, nullptr}, nonAscii_, false);
    }

    void AddName(std::string_view name) {
        if (doc_.names_.size() == kMaxFields) {
            auto names = doc_.names_;
            names.push_back(name);
            Fail(NameLines(names));
        }
        doc_.names_.push_back(name);
    }

    void StoreValue(TValue value, bool nonAscii, bool nested) {
        if (!doc_.indexed_) {
            doc_.pending_.push_back({std::move(value), nonAscii, nested});
        } else {
            const int field = FieldOfKey();
            if (doc_.rowOpen_) SetValue(field, std::move(value), nonAscii, nested);
        }
        hash_ = doc_.seed_;
        key_ = {};
    }

    // The slot alone would put a key the first record lacks into whichever
    // column shares its hash.
    int FieldOfKey() const {
        const int field = doc_.slots_[SlotOf(hash_)] - 1;
        if (field < 0 || !SameText(doc_.names_[field], key_))
            Fail("GetFieldIdx找不到目标字段！i=" + IntToStr(static_cast<int64_t>(pos_)));
        return field;
    }

    void SetValue(int field, TValue value, bool nonAscii, bool nested) {
        doc_.values_[doc_.rows_.size() * doc_.names_.size() + field] = std::move(value);
        const uint32_t bit = uint32_t(1) << field;
        if (nonAscii) doc_.current_.NonAscii |= bit;
        if (nested) doc_.current_.Nested |= bit;
    }

    void ReadNested(Kind kind, size_t from) {
        if (depth_ >= kMaxDepth) Fail("嵌套层数超过" + IntToStr(kMaxDepth));
        auto inner = IPtr<TFastParseJsonEx>::Adopt(new TFastParseJsonEx(kind));
        inner->utf8_ = doc_.utf8_;
        inner->texts_.push_back(text_);
        pos_ = TScanner(*inner, text_, from, depth_ + 1).Run();
        TValue value;
        if (!inner->rows_.empty()) value.Sub = std::move(inner);
        StoreValue(std::move(value), false, true);
        Reset();
    }

    void StartRow() {
        if (!doc_.indexed_) return;
        const size_t width = doc_.names_.size();
        const size_t base = doc_.rows_.size() * width;
        doc_.values_.resize(base + width);
        std::fill(doc_.values_.begin() + base, doc_.values_.end(), TValue{});
        doc_.current_ = {};
        doc_.rowOpen_ = true;
    }

    void EndRecord() {
        if (!doc_.indexed_) {
            BuildIndex();
            hash_ = doc_.seed_;
        } else if (doc_.rowOpen_) {
            doc_.rows_.push_back(doc_.current_);
            doc_.rowOpen_ = false;
        }
    }

    bool TrySeed(uint16_t seed) {
        doc_.slots_.fill(0);
        for (size_t i = 0; i < doc_.names_.size(); ++i) {
            uint8_t& slot = doc_.slots_[SlotOf(CRC16OfText(seed, doc_.names_[i], true))];
            if (slot != 0) return false;
            slot = static_cast<uint8_t>(i + 1);
        }
        return true;
    }

    void BuildIndex() {
        uint16_t seed = 0;
        while (seed < 256 && !TrySeed(seed)) ++seed;
        if (seed == 256) {
            doc_.slots_.fill(0);
            Fail("字段名无法建立索引" + std::string(kCRLF) + NameLines(doc_.names_));
        }
        doc_.seed_ = seed;
        doc_.indexed_ = true;
        doc_.current_ = {};
        doc_.values_.assign(doc_.names_.size(), TValue{});
        const size_t n = std::min(doc_.pending_.size(), doc_.names_.size());
        for (size_t k = 0; k < n; ++k) {
            TPending& p = doc_.pending_[k];
            SetValue(static_cast<int>(k), std::move(p.Value), p.NonAscii, p.Nested);
        }
        doc_.pending_.clear();
        doc_.rows_.push_back(doc_.current_);
    }

    void Reset() {
        mode_ = Between;
        expectKey_ = true;
        nonAscii_ = lead_ = false;
    }

    [[noreturn]] void Fail(const std::string& detail) const {
        throw Exception("解析出现异常[" + IntToStr(static_cast<int64_t>(pos_)) + "]：" + kCRLF + detail);
    }

    TFastParseJsonEx& doc_;
    const std::shared_ptr<std::string>& text_;
    char* buf_;
    size_t len_;
    size_t first_;
    int depth_;
    size_t pos_ = 0;
    Mode mode_ = Between;
    size_t tokenStart_ = 0;
    size_t out_ = 0;
    bool expectKey_ = true;
    bool nonAscii_ = false;
    bool lead_ = false;
    uint16_t hash_;
    bool stop_ = false;
    // The key of a later record, checked when its value is stored.
    std::string_view key_;
};

// ---- Document ---------------------------------------------------------------

size_t TFastParseJsonEx::Parse(std::string text, bool utf8) {
    texts_.push_back(std::make_shared<std::string>(std::move(text)));
    utf8_ = utf8;
    rowOpen_ = false;
    return TScanner(*this, texts_.back(), 0, 0).Run();
}

std::string TFastParseJsonEx::GetFieldNames() { return NameLines(names_); }

int TFastParseJsonEx::FindField(std::string_view name) const {
    if (!indexed_) return -1;
    const int field = slots_[SlotOf(CRC16OfText(seed_, name, true))] - 1;
    return field >= 0 && SameText(names_[field], name) ? field : -1;
}

int TFastParseJsonEx::IndexOfField(std::string_view name) {
    const int field = FindField(name);
    if (field < 0) throw Exception("GetFieldIdx找不到目标字段！i=-1");
    return field;
}

void TFastParseJsonEx::CheckField(int index) const {
    if (index < 0 || index >= static_cast<int>(names_.size()))
        throw ERangeError(Format("字段序号越界：%d", {index}));
}

std::string_view TFastParseJsonEx::GetFieldName(int index) {
    CheckField(index);
    return names_[index];
}

IPtr<IFastJsonRow> TFastParseJsonEx::GetRow(int index) {
    if (index < 0 || index >= GetRowCount()) throw ERangeError(Format("行序号越界：%d", {index}));
    cursor_.row_ = static_cast<size_t>(index);
    return IPtr<IFastJsonRow>(&cursor_);
}

IPtr<IFastJson> TFastParseJsonEx::GetSubDocument(std::string_view name) {
    const int field = FindField(name);
    if (field < 0 || rows_.empty()) return nullptr;
    return ValueAt(0, field).Sub;
}

void TFastParseJsonEx::CutFields(std::span<const int> fields) {
    for (const int f : fields) CheckField(f);
    for (size_t r = cutRows_; r < rows_.size(); ++r) {
        for (const int f : fields) {
            char* text = values_[r * names_.size() + f].Text;
            if (text && strnlen(text, 8) > 7) text[7] = '\0';
        }
    }
    cutRows_ = rows_.size();
}

void TFastParseJsonEx::SaveToCsvFile(const std::string& fileName, const TProgressStep& step) {
    std::string out;
    for (size_t f = 0; f < names_.size(); ++f) (f ? out += ',' : out) += names_[f];
    out += kCRLF;
    for (size_t r = 0; r < rows_.size(); ++r) {
        for (size_t f = 0; f < names_.size(); ++f) {
            if (f) out += ',';
            const TValue& v = ValueAt(r, static_cast<int>(f));
            if (!v.Text) continue;
            // A document read as 8-bit text already holds code-page bytes.
            if (utf8_ && (rows_[r].NonAscii >> f & 1))
                out += Utf8ToGbk(v.Text);
            else
                out += v.Text;
        }
        out += kCRLF;
        if (step) step();
    }
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    if (!file.write(out.data(), static_cast<std::streamsize>(out.size())) || !file.flush())
        throw EFileError("写入文件失败：" + fileName);
}

// ---- Row cursor -------------------------------------------------------------

int TJsonRowData::QueryInterface(const TGUID& iid, void** out) {
    if (iid == IFastJsonRow::IID || iid == IInterface::IID) {
        *out = static_cast<IFastJsonRow*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

int TJsonRowData::AddRef() { return doc_.AddRef(); }
int TJsonRowData::Release() { return doc_.Release(); }

IPtr<IFastJson> TJsonRowData::GetObject() { return IPtr<IFastJson>(&doc_); }

int TJsonRowData::GetFieldCount() { return doc_.GetFieldCount(); }

const char* TJsonRowData::GetRawValue(int index) {
    doc_.CheckField(index);
    const char* text = doc_.ValueAt(row_, index).Text;
    return text ? text : "";
}

std::string TJsonRowData::GetText(int index) {
    const char* raw = GetRawValue(index);
    if (!doc_.utf8_ && (doc_.rows_[row_].NonAscii >> index & 1)) return GbkToUtf8(raw);
    return raw;
}

IPtr<IFastJson> TJsonRowData::GetSubDocument(int index) {
    doc_.CheckField(index);
    return doc_.ValueAt(row_, index).Sub;
}

bool TJsonRowData::IsSubDocument(int index) {
    doc_.CheckField(index);
    return doc_.rows_[row_].Nested >> index & 1;
}

IPtr<IFastJson> ParseFastJson(std::string text, bool utf8) {
    auto doc = New<TFastParseJsonEx>();
    doc->Parse(std::move(text), utf8);
    return doc;
}

}  // namespace kv
