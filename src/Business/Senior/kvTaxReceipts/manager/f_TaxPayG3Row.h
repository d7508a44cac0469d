// The values of the current row of a query, read by column name.
#pragma once

#include <string>

#include "f_BusinessIntf.h"
#include "f_DBIntf.h"

namespace kv {

// The values of the current row of a query by column name; an absent or
// empty column reads as the empty value.
class TStoredRow {
public:
    explicit TStoredRow(IDBQuery& query) : fields_(query.GetFields()) {}
    std::string Text(const char* name) const {
        IPtr<IDBValue> v = fields_->FieldByName(name);
        return v && !v->IsNull() ? v->GetAsString() : std::string();
    }
    Currency Money(const char* name) const {
        IPtr<IDBValue> v = fields_->FieldByName(name);
        return v && !v->IsNull() ? v->AsCurrency() : Currency();
    }
    int32_t Int(const char* name) const {
        IPtr<IDBValue> v = fields_->FieldByName(name);
        return v && !v->IsNull() ? v->AsInteger() : 0;
    }
    // Stored as "yyyy-mm-dd"; a text that is no date reads as 0.
    TDate Date(const char* name) const { return TDate(StrToDateTimeDefEx(Text(name), TDateTime())); }

private:
    IPtr<IDBFields> fields_;
};

}  // namespace kv
