// Reads the long lists of flat records in the tax authority's answers without
// building a tree: the first record fixes the columns, later records find
// their columns through a hash of the key computed while the key is scanned,
// and the values stay in the received text, decoded in place.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "f_Interface.h"

namespace kv {

struct IFastJson;

struct IFastJsonRow : virtual IInterface {
    KV_DECLARE_IID("{FC776FC1-7E4B-4060-887A-973820F8ED11}");
    virtual IPtr<IFastJson> GetObject() = 0;
    virtual int GetFieldCount() = 0;
    // Empty for a field holding a nested document or nothing.
    virtual const char* GetRawValue(int index) = 0;
    // UTF-8; bytes of a document parsed as 8-bit text are converted from GBK.
    virtual std::string GetText(int index) = 0;
    virtual IPtr<IFastJson> GetSubDocument(int index) = 0;
    virtual bool IsSubDocument(int index) = 0;
};

// Called once per written row.
using TProgressStep = std::function<void()>;

struct IFastJson : virtual IInterface {
    KV_DECLARE_IID("{4D31FE77-409A-4359-A692-490B8E1FF6EC}");
    virtual int GetRowCount() = 0;
    virtual int GetFieldCount() = 0;
    // Each name followed by CR LF.
    virtual std::string GetFieldNames() = 0;
    // The document has one cursor: every GetRow moves it for all holders.
    virtual IPtr<IFastJsonRow> GetRow(int index) = 0;
    // Raises when the name is not a column.
    virtual int IndexOfField(std::string_view name) = 0;
    virtual std::string_view GetFieldName(int index) = 0;
    virtual void SaveToCsvFile(const std::string& fileName, const TProgressStep& step = {}) = 0;
    // Cuts the listed fields of the rows added since the last call to 7 bytes.
    virtual void CutFields(std::span<const int> fields) = 0;
    // Takes the text over (move it in to avoid a copy) and appends its rows,
    // keeping the columns of the first call. Returns where the scan stopped.
    virtual size_t Parse(std::string text, bool utf8) = 0;
    // Of the first row; nil when there is none.
    virtual IPtr<IFastJson> GetSubDocument(std::string_view name) = 0;
};

class TFastParseJsonEx;

// The document's row cursor. It lives inside the document and shares its
// reference count, so a held row keeps the document alive.
class TJsonRowData final : public virtual IFastJsonRow {
public:
    explicit TJsonRowData(TFastParseJsonEx& doc) : doc_(doc) {}

    int QueryInterface(const TGUID& iid, void** out) override;
    int AddRef() override;
    int Release() override;

    IPtr<IFastJson> GetObject() override;
    int GetFieldCount() override;
    const char* GetRawValue(int index) override;
    std::string GetText(int index) override;
    IPtr<IFastJson> GetSubDocument(int index) override;
    bool IsSubDocument(int index) override;

private:
    friend class TFastParseJsonEx;
    TFastParseJsonEx& doc_;
    size_t row_ = 0;
};

class TFastParseJsonEx : public TInterfacedObject, public virtual IFastJson {
public:
    static constexpr int kMaxFields = 32;

    TFastParseJsonEx() : TFastParseJsonEx(Kind::Document) {}

    KV_INTERFACES(TInterfacedObject, IFastJson)

    int GetRowCount() override { return static_cast<int>(rows_.size()); }
    int GetFieldCount() override { return static_cast<int>(names_.size()); }
    std::string GetFieldNames() override;
    IPtr<IFastJsonRow> GetRow(int index) override;
    int IndexOfField(std::string_view name) override;
    std::string_view GetFieldName(int index) override;
    void SaveToCsvFile(const std::string& fileName, const TProgressStep& step = {}) override;
    void CutFields(std::span<const int> fields) override;
    size_t Parse(std::string text, bool utf8) override;
    IPtr<IFastJson> GetSubDocument(std::string_view name) override;

private:
    friend class TJsonRowData;
    class TScanner;

    // A nested array stops at its "]", a nested object at its "}".
    enum class Kind { Document, Array, Object };

    struct TValue {
        char* Text = nullptr;
        IPtr<TFastParseJsonEx> Sub;
    };
    struct TMarks {
        uint32_t NonAscii = 0;
        uint32_t Nested = 0;
    };
    struct TPending {
        TValue Value;
        bool NonAscii = false;
        bool Nested = false;
    };

    explicit TFastParseJsonEx(Kind kind) : kind_(kind), cursor_(*this) {}

    // -1 when the name is not a column.
    int FindField(std::string_view name) const;
    const TValue& ValueAt(size_t row, int field) const { return values_[row * names_.size() + field]; }
    void CheckField(int index) const;

    // The texts are shared with the nested documents, which point into them.
    std::vector<std::shared_ptr<std::string>> texts_;
    std::vector<std::string_view> names_;
    // Entry s: the index plus one of the field whose name hashes to s.
    std::array<uint8_t, 1000> slots_{};
    uint16_t seed_ = 0;
    bool indexed_ = false;
    std::vector<TMarks> rows_;
    // Field values row by row; the slot after the last row is the record
    // being read.
    std::vector<TValue> values_;
    TMarks current_;
    bool rowOpen_ = false;
    std::vector<TPending> pending_;
    Kind kind_;
    bool utf8_ = true;
    size_t cutRows_ = 0;
    TJsonRowData cursor_;
};

// A new document after Parse.
IPtr<IFastJson> ParseFastJson(std::string text, bool utf8 = true);

}  // namespace kv
