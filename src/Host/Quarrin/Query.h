// Queries and their result rows. Fields and values read the current row of
// the statement straight from the engine; a value whose statement has moved
// past its rows, or has been prepared again, reads as NULL.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ParamList.h"
#include "Statement.h"
#include "f_DBIntf.h"

namespace quarrin {

class TDBValue final : public kv::TInterfacedObject, public virtual kv::IDBValue {
public:
    TDBValue(std::shared_ptr<TStatement> stmt, int column);
    KV_INTERFACES(kv::TInterfacedObject, kv::IDBValue, kv::IDBObject)

    bool IsNull() override;
    int AsInteger() override;
    int64_t AsInt64() override;
    double AsFloat() override;
    kv::Currency AsCurrency() override;
    std::string GetAsString() override;
    const char* AsPChar() override;

private:
    // The statement while it stands on a row of this value's preparation.
    sqlite3_stmt* Live() const;
    int Type(sqlite3_stmt* st) const { return st ? sqlite3_column_type(st, column_) : SQLITE_NULL; }

    std::shared_ptr<TStatement> stmt_;
    int column_;
    uint64_t version_;
    std::string realText_;  // AsPChar of a floating value
};

struct TNoCaseHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept;
};
struct TNoCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept;
};

// The columns of one preparation of a statement.
class TDBFields final : public kv::TInterfacedObject, public virtual kv::IDBFields {
public:
    explicit TDBFields(const std::shared_ptr<TStatement>& stmt);
    KV_INTERFACES(kv::TInterfacedObject, kv::IDBFields, kv::IDBObject)

    int Count() override { return static_cast<int>(values_.size()); }
    std::string FieldName(int index) override;
    kv::IPtr<kv::IDBValue> GetField(int index) override;
    kv::IPtr<kv::IDBValue> FieldByName(const std::string& name) override;

    uint64_t Version() const { return version_; }
    // The engine prepares a statement again by itself after the schema
    // changed (a column added): its columns then differ from these.
    bool SameColumns(sqlite3_stmt* st) const;

private:
    uint64_t version_ = 0;
    std::vector<std::string> names_;
    std::vector<kv::IPtr<TDBValue>> values_;
    // The first column of each name.
    std::unordered_map<std::string, int, TNoCaseHash, TNoCaseEqual> byName_;
};

class TDBQuery final : public kv::TInterfacedObject, public virtual kv::IDBQuery {
public:
    explicit TDBQuery(kv::IPtr<TDBConnection> conn);
    KV_INTERFACES(kv::TInterfacedObject, kv::IDBQuery, kv::IDBObject)

    std::string GetLastError() override;
    kv::IPtr<kv::IDBFields> GetFields() override;
    void SetSQL(const std::string& sql) override;
    kv::IPtr<kv::IDBParamList> GetParams() override;
    bool Open() override;
    bool OpenSQL(const std::string& sql) override;
    bool Eof() override { return !stmt_->HasRow(); }
    void First() override;
    void Next() override;
    void Close() override;

private:
    void SyncFields();

    std::shared_ptr<TStatement> stmt_;
    kv::IPtr<TDBFields> fields_;
    kv::IPtr<TDBParamList> params_;
    bool active_ = false;
    std::string lastError_;
};

}  // namespace quarrin
