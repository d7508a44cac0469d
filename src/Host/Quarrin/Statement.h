// One SQL statement of a connection: prepared on first use, kept prepared
// across runs with new parameters, and prepared again after the connection
// has been closed and reopened.
#pragma once

#include <sqlcipher/sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Connection.h"

namespace quarrin {

// Unset parameters are NULL, as the engine takes them.
using TParamValue = std::variant<std::monostate, int64_t, double, std::string>;

class TStatement final : public TStatementOwner {
public:
    explicit TStatement(kv::IPtr<TDBConnection> conn);
    ~TStatement();
    TStatement(const TStatement&) = delete;
    TStatement& operator=(const TStatement&) = delete;

    // A new text drops the prepared statement and the parameters.
    void SetSQL(const std::string& sql);

    // index is 1-based. A new value takes effect at the next run and ends
    // the current one, since the engine reads the bound values in place.
    void SetNull(int index);
    void SetInt(int index, int64_t v);
    void SetFloat(int index, double v);
    void SetText(int index, std::string_view v);
    void ClearParams();
    // Numbering of the prepared statement; 0 when it cannot be prepared.
    int ParamCount(std::string& error);
    int ParamIndex(const std::string& name, std::string& error);

    // Prepares when needed, binds the parameters and steps to the first row.
    bool Run(std::string& error);
    bool Step(std::string& error);
    // Ends the current run; the statement stays prepared.
    void Reset();

    bool HasRow() const { return row_; }
    sqlite3_stmt* Handle() const { return stmt_; }
    // Changes with every preparation: a column layout belongs to one.
    uint64_t Version() const { return version_; }
    TDBConnection& Connection() const { return *conn_; }

    void ReleaseStatement() override;

private:
    // The value of a parameter, nullptr for an index below 1.
    TParamValue* Slot(int index);
    bool Prepare(std::string& error);
    bool Bind(std::string& error);

    kv::IPtr<TDBConnection> conn_;
    std::string sql_;
    sqlite3_stmt* stmt_ = nullptr;
    std::vector<TParamValue> params_;
    // The first index below 1 that was set, reported at the next run.
    static constexpr int kNoBadIndex = 1;
    int badIndex_ = kNoBadIndex;
    bool row_ = false;
    uint64_t version_ = 0;
};

}  // namespace quarrin
