// The host's text-file service: a table of texts saved as a UTF-8 file, the
// cells of a row separated by tabs, rows ended by CR LF. Columns and rows
// count from 0.
#pragma once

#include <string>

#include "f_Interface.h"

namespace kv {

struct ITextTable : virtual IInterface {
    KV_DECLARE_IID("{3F8A6C21-D5B7-4E09-9C4E-7B1D20A6E5F8}");
    virtual int GetRowCount() = 0;
    virtual int GetColCount() = 0;
    virtual std::string GetCellText(int col, int row) = 0;
    virtual void SetCellText(int col, int row, const std::string& text) = 0;
};

struct ITextService : virtual IInterface {
    KV_DECLARE_IID("{95BC65E1-024A-480A-B40D-EAF20780236E}");
    // Empties the table.
    virtual void Reset() = 0;
    virtual IPtr<ITextTable> GetTable() = 0;
    // Through a temporary file renamed over the target; false when it
    // cannot be written (the old file stays).
    virtual bool SaveToFile(const std::string& fileName) = 0;
};

}  // namespace kv
