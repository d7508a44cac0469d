// The in-memory data set a report prints from: fields defined first, then
// records appended one by one (Append, the Set calls, Post). Values are
// kept as the report shows them: a decimal field with its places, a
// floating-point field in its shortest form.
#pragma once

#include <string>

#include "f_Currency.h"
#include "f_Interface.h"

namespace kv {

// The field types the data set takes.
enum TPrintFieldType : int { kPrintFieldText = 1, kPrintFieldFloat = 6, kPrintFieldDecimal = 8 };

struct IPrintDataSet : virtual IInterface {
    KV_DECLARE_IID("{6F2B8C41-0D7E-4A93-B5C6-8E1F3A7D2C05}");
    // size: the length of a text field, the places of a decimal one. False
    // for an empty or repeated name, another type, or after Open.
    virtual bool AddField(const std::string& name, int type, int size) = 0;
    virtual int GetFieldCount() = 0;
    // Empty (0) outside the list.
    virtual std::string GetFieldName(int index) = 0;
    virtual int GetFieldType(int index) = 0;
    virtual int GetFieldSize(int index) = 0;
    virtual int IndexOfField(const std::string& name) = 0;
    // Fixes the fields; records can be appended from then on.
    virtual bool Open() = 0;
    virtual bool IsOpen() = 0;
    // A new record at the end, every field empty, being edited until Post.
    virtual bool Append() = 0;
    // Into the record being edited; false for no such field or no record.
    // A text longer than its field is cut at the field's length (in
    // characters).
    virtual bool SetText(const std::string& field, const std::string& value) = 0;
    virtual bool SetFloat(const std::string& field, double value) = 0;
    virtual bool SetCurrency(const std::string& field, Currency value) = 0;
    virtual bool Post() = 0;
    virtual int GetRecordCount() = 0;
    // The value as the report shows it; empty outside the records or fields.
    virtual std::string GetText(int record, const std::string& field) = 0;
};

}  // namespace kv
