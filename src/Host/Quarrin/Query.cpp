#include "Query.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "Guard.h"
#include "f_SysUtils.h"

namespace quarrin {
namespace {

// The decimal units / 10,000 without trailing zeros: "-12.5", "0.0005", "3".
std::string TenThousandthsText(int64_t units) {
    char buf[24];
    char* const end = buf + sizeof buf;
    char* p = end;
    uint64_t u = units < 0 ? 0 - uint64_t(units) : uint64_t(units);
    bool fraction = false;
    for (int place = 0; place < 4; ++place, u /= 10) {
        const char digit = char('0' + u % 10);
        if (fraction || digit != '0') *--p = digit, fraction = true;
    }
    if (fraction) *--p = '.';
    do *--p = char('0' + u % 10);
    while (u /= 10);
    if (units < 0) *--p = '-';
    return std::string(p, end);
}

// Fifteen significant digits: the decimal a floating column was given as.
// A value that is the nearest to a decimal of at most four places and
// fifteen digits, as money is, is written as that decimal straight away:
// the general conversion gives the same text, much more slowly.
std::string RealText(double v) {
    constexpr double kScale = 10000, kBelow = 1e11;
    if (v != 0 && std::fabs(v) < kBelow) {
        const int64_t units = std::llround(v * kScale);
        if (double(units) / kScale == v) return TenThousandthsText(units);
    }
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    return std::string(buf, r.ptr);
}

std::string ColumnText(sqlite3_stmt* st, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(st, column))) : std::string();
}

kv::Currency IntegerCurrency(int64_t v) {
    constexpr int64_t kLimit = std::numeric_limits<int64_t>::max() / kv::Currency::Scale;
    return v >= -kLimit && v <= kLimit ? kv::Currency(v) : kv::Currency();
}

kv::Currency TextCurrency(const std::string& text) {
    kv::Currency c;
    return kv::Currency::TryParse(kv::Trim(text), c) ? c : kv::Currency();
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// ---- TDBValue ---------------------------------------------------------------

TDBValue::TDBValue(std::shared_ptr<TStatement> stmt, int column)
    : stmt_(std::move(stmt)), column_(column), version_(stmt_->Version()) {}

sqlite3_stmt* TDBValue::Live() const {
    return stmt_->HasRow() && stmt_->Version() == version_ ? stmt_->Handle() : nullptr;
}

bool TDBValue::IsNull() { return Type(Live()) == SQLITE_NULL; }

int TDBValue::AsInteger() {
    sqlite3_stmt* st = Live();
    return st ? sqlite3_column_int(st, column_) : 0;
}

int64_t TDBValue::AsInt64() {
    sqlite3_stmt* st = Live();
    return st ? sqlite3_column_int64(st, column_) : 0;
}

double TDBValue::AsFloat() {
    sqlite3_stmt* st = Live();
    return st ? sqlite3_column_double(st, column_) : 0.0;
}

kv::Currency TDBValue::AsCurrency() {
    return Guarded(kv::Currency(), [&] {
        sqlite3_stmt* st = Live();
        switch (Type(st)) {
            case SQLITE_INTEGER: return IntegerCurrency(sqlite3_column_int64(st, column_));
            case SQLITE_FLOAT: return kv::Currency::FromDouble(sqlite3_column_double(st, column_));
            case SQLITE_TEXT: return TextCurrency(ColumnText(st, column_));
            default: return kv::Currency();
        }
    });
}

std::string TDBValue::GetAsString() {
    return Guarded(std::string(), [&] {
        sqlite3_stmt* st = Live();
        switch (Type(st)) {
            case SQLITE_NULL: return std::string();
            case SQLITE_FLOAT: return RealText(sqlite3_column_double(st, column_));
            default: return ColumnText(st, column_);
        }
    });
}

const char* TDBValue::AsPChar() {
    return Guarded(static_cast<const char*>(""), [&]() -> const char* {
        sqlite3_stmt* st = Live();
        switch (Type(st)) {
            case SQLITE_NULL: return "";
            case SQLITE_FLOAT: realText_ = RealText(sqlite3_column_double(st, column_)); return realText_.c_str();
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column_));
                return text ? text : "";
            }
        }
    });
}

// ---- TDBFields --------------------------------------------------------------

size_t TNoCaseHash::operator()(std::string_view s) const noexcept {
    size_t h = 14695981039346656037ull;
    for (char c : s) h = (h ^ static_cast<unsigned char>(LowerAscii(c))) * 1099511628211ull;
    return h;
}

bool TNoCaseEqual::operator()(std::string_view a, std::string_view b) const noexcept { return kv::SameText(a, b); }

TDBFields::TDBFields(const std::shared_ptr<TStatement>& stmt) {
    sqlite3_stmt* st = stmt->Handle();
    if (!st) return;
    version_ = stmt->Version();
    const int count = sqlite3_column_count(st);
    names_.reserve(count);
    values_.reserve(count);
    for (int i = 0; i < count; ++i) {
        const char* name = sqlite3_column_name(st, i);
        names_.emplace_back(name ? name : "");
        values_.push_back(kv::New<TDBValue>(stmt, i));
        byName_.emplace(names_.back(), i);
    }
}

bool TDBFields::SameColumns(sqlite3_stmt* st) const {
    if (sqlite3_column_count(st) != static_cast<int>(names_.size())) return false;
    for (int i = 0; i < static_cast<int>(names_.size()); ++i) {
        const char* name = sqlite3_column_name(st, i);
        if (names_[i] != (name ? name : "")) return false;
    }
    return true;
}

std::string TDBFields::FieldName(int index) {
    return Guarded(std::string(), [&] { return index >= 0 && index < Count() ? names_[index] : std::string(); });
}

kv::IPtr<kv::IDBValue> TDBFields::GetField(int index) {
    if (index < 0 || index >= Count()) return nullptr;
    return values_[index];
}

kv::IPtr<kv::IDBValue> TDBFields::FieldByName(const std::string& name) {
    const auto it = byName_.find(std::string_view(name));
    if (it == byName_.end()) return nullptr;
    return values_[it->second];
}

// ---- TDBQuery ---------------------------------------------------------------

TDBQuery::TDBQuery(kv::IPtr<TDBConnection> conn) : stmt_(std::make_shared<TStatement>(std::move(conn))) {}

std::string TDBQuery::GetLastError() {
    return Guarded(std::string(), [&] { return lastError_; });
}

kv::IPtr<kv::IDBFields> TDBQuery::GetFields() {
    return Guarded(kv::IPtr<kv::IDBFields>(), [&] {
        if (!fields_) fields_ = kv::New<TDBFields>(stmt_);
        return kv::IPtr<kv::IDBFields>(fields_);
    });
}

void TDBQuery::SetSQL(const std::string& sql) {
    Guarded(lastError_, false, [&] {
        active_ = false;
        stmt_->SetSQL(sql);
        return true;
    });
}

kv::IPtr<kv::IDBParamList> TDBQuery::GetParams() {
    return Guarded(lastError_, kv::IPtr<kv::IDBParamList>(), [&] {
        if (!params_) params_ = kv::New<TDBParamList>(stmt_);
        return kv::IPtr<kv::IDBParamList>(params_);
    });
}

bool TDBQuery::Open() {
    return Guarded(lastError_, false, [&] {
        lastError_.clear();
        active_ = stmt_->Run(lastError_);
        SyncFields();
        return active_;
    });
}

bool TDBQuery::OpenSQL(const std::string& sql) {
    SetSQL(sql);
    return Open();
}

void TDBQuery::First() {
    if (active_) Open();
}

void TDBQuery::Next() {
    Guarded(lastError_, false, [&] {
        if (stmt_->HasRow() && !stmt_->Step(lastError_)) active_ = false;
        return true;
    });
}

void TDBQuery::Close() {
    active_ = false;
    stmt_->Reset();
}

void TDBQuery::SyncFields() {
    if (!fields_ || !stmt_->Handle() || fields_->Version() != stmt_->Version() || !fields_->SameColumns(stmt_->Handle()))
        fields_ = kv::New<TDBFields>(stmt_);
}

}  // namespace quarrin
