// The statements of the schedule managers on the main connection: a failure
// sets the manager's error (code 1 with the message) and logs the statement
// under "[Class.method]"; an exception becomes code 1000001. And the readers
// of a result row's columns.
#pragma once

#include <string>

#include "f_BusinessIntf.h"
#include "f_DBIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

struct TScheduleSQL {
    IErrorInfo& Error;
    const char* Class;

    std::string Bracketed(const char* method) const { return std::string("[") + Class + "." + method + "]"; }

    // After the log text (the message when none) the statement and the reason.
    bool Run(const std::string& sql, const char* method, const char* message, const char* logText = nullptr) {
        IPtr<IDBCommand> command = GetGlobalDBMechanism()->NewCommand();
        if (command->ExecuteSQL(sql)) return true;
        Error.SetError(1, message);
        LogError(Bracketed(method) + (logText ? logText : message) + sql + " " + command->GetLastError());
        return false;
    }
    bool Open(const std::string& sql, const char* method, const char* message, IPtr<IDBQuery>& query,
              const char* logText = nullptr) {
        query = GetGlobalDBMechanism()->NewQuery();
        if (query->OpenSQL(sql)) return true;
        Error.SetError(1, message);
        LogError(Bracketed(method) + (logText ? logText : message) + sql + " " + query->GetLastError());
        return false;
    }
    // Logs the exception and records it after "[Class.method]"; -1.
    int Failed(const char* method, const std::exception& e) {
        LogMethodError((std::string(Class) + "." + method).c_str(), e);
        Error.SetError(1000001, Bracketed(method) + e.what());
        return -1;
    }
};

inline std::string FieldText(IDBFields& f, const char* name) {
    IPtr<IDBValue> v = f.FieldByName(name);
    return v && !v->IsNull() ? v->GetAsString() : std::string();
}

inline int32_t FieldInt(IDBFields& f, const char* name) {
    IPtr<IDBValue> v = f.FieldByName(name);
    return v && !v->IsNull() ? v->AsInteger() : 0;
}

inline Currency FieldMoney(IDBFields& f, const char* name) {
    IPtr<IDBValue> v = f.FieldByName(name);
    return v && !v->IsNull() ? v->AsCurrency() : Currency();
}

// A column of an open statement, found by name once: it reads the row the
// statement stands on, as FieldText, FieldInt and FieldMoney do; Sum reads
// an aggregate, which comes back as a floating value. A NULL reads as the
// engine gives it (an empty text, 0, none), so it is not asked first: one
// call a value, each taking the engine's lock.
class TFieldColumn {
public:
    TFieldColumn(IDBFields& f, const char* name) : value_(f.FieldByName(name)) {}
    std::string Text() const { return value_ ? value_->GetAsString() : std::string(); }
    int32_t Int() const { return value_ ? value_->AsInteger() : 0; }
    Currency Money() const { return value_ ? value_->AsCurrency() : Currency(); }
    Currency Sum() const { return value_ ? Currency::FromDouble(value_->AsFloat()) : Currency(); }

private:
    IPtr<IDBValue> value_;
};

}  // namespace kv
