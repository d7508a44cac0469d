#include "Statement.h"

namespace quarrin {
namespace {

struct TBinder {
    sqlite3_stmt* St;
    int Index;
    int operator()(std::monostate) const { return sqlite3_bind_null(St, Index); }
    int operator()(int64_t v) const { return sqlite3_bind_int64(St, Index, v); }
    int operator()(double v) const { return sqlite3_bind_double(St, Index, v); }
    // Read in place: a new value first ends the run.
    int operator()(const std::string& v) const {
        return sqlite3_bind_text(St, Index, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
    }
};

}  // namespace

TStatement::TStatement(kv::IPtr<TDBConnection> conn) : conn_(std::move(conn)) { conn_->Attach(this); }

TStatement::~TStatement() {
    ReleaseStatement();
    conn_->Detach(this);
}

void TStatement::SetSQL(const std::string& sql) {
    if (sql == sql_) {
        Reset();
        return;
    }
    ReleaseStatement();
    sql_ = sql;
    ClearParams();
}

void TStatement::SetNull(int index) {
    if (TParamValue* slot = Slot(index)) *slot = std::monostate();
}

void TStatement::SetInt(int index, int64_t v) {
    if (TParamValue* slot = Slot(index)) *slot = v;
}

void TStatement::SetFloat(int index, double v) {
    if (TParamValue* slot = Slot(index)) *slot = v;
}

void TStatement::SetText(int index, std::string_view v) {
    TParamValue* slot = Slot(index);
    if (!slot) return;
    // Rebinding row after row reuses the text's buffer.
    if (auto* text = std::get_if<std::string>(slot))
        text->assign(v);
    else
        *slot = std::string(v);
}

void TStatement::ClearParams() {
    if (row_) Reset();
    params_.clear();
    badIndex_ = kNoBadIndex;
}

TParamValue* TStatement::Slot(int index) {
    if (row_) Reset();
    if (index < 1) {
        if (badIndex_ == kNoBadIndex) badIndex_ = index;
        return nullptr;
    }
    if (params_.size() < static_cast<size_t>(index)) params_.resize(index);
    return &params_[index - 1];
}

int TStatement::ParamCount(std::string& error) { return Prepare(error) ? sqlite3_bind_parameter_count(stmt_) : 0; }

int TStatement::ParamIndex(const std::string& name, std::string& error) {
    return Prepare(error) ? sqlite3_bind_parameter_index(stmt_, name.c_str()) : 0;
}

bool TStatement::Run(std::string& error) {
    Reset();
    return conn_->MayRun(error) && Prepare(error) && Bind(error) && Step(error);
}

bool TStatement::Step(std::string& error) {
    row_ = false;
    if (!stmt_) return true;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        row_ = rc == SQLITE_ROW;
        return true;
    }
    error = EngineError(sqlite3_db_handle(stmt_));
    sqlite3_reset(stmt_);
    conn_->NoteFailure(rc, error);
    return false;
}

void TStatement::Reset() {
    row_ = false;
    if (stmt_) sqlite3_reset(stmt_);
}

void TStatement::ReleaseStatement() {
    row_ = false;
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
}

bool TStatement::Prepare(std::string& error) {
    if (stmt_) return true;
    if (sql_.empty()) {
        error = "no SQL statement";
        return false;
    }
    sqlite3* db = conn_->Handle(error);
    if (!db) return false;
    if (sqlite3_prepare_v2(db, sql_.data(), static_cast<int>(sql_.size()), &stmt_, nullptr) != SQLITE_OK) {
        error = EngineError(db);
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        return false;
    }
    if (!stmt_) {
        error = "no SQL statement";
        return false;
    }
    ++version_;
    return true;
}

bool TStatement::Bind(std::string& error) {
    if (badIndex_ != kNoBadIndex) {
        error = "parameter index " + std::to_string(badIndex_) + " out of range";
        return false;
    }
    sqlite3_clear_bindings(stmt_);
    for (size_t i = 0; i < params_.size(); ++i) {
        if (std::visit(TBinder{stmt_, static_cast<int>(i + 1)}, params_[i]) != SQLITE_OK) {
            error = "parameter index " + std::to_string(i + 1) + ": " + EngineError(sqlite3_db_handle(stmt_));
            return false;
        }
    }
    return true;
}

}  // namespace quarrin
