// The column assignment of an Excel import: for each column the import
// offers, the workbook column the clerk chose for it. Made by the caller
// (the assignment dialog) and read by the managers' imports.
#pragma once

#include <string>
#include <vector>

#include "f_Interface.h"

namespace kv {

struct IExcelColumnInfoRec : virtual IInterface {
    KV_DECLARE_IID("{6A3E0F8D-21C4-4B7A-9E55-0D8C3B1F7A62}");
    // The property of the managed column.
    virtual std::string GetPropName() = 0;
    // The heading of the assigned workbook column, trimmed.
    virtual std::string GetFileCaption() = 0;
    // The assigned workbook column (from 0); -1 when none.
    virtual int GetColIndex() = 0;
    // The managed column's own caption (may carry "*").
    virtual std::string GetCaption() = 0;
    virtual void SetPropName(const std::string& v) = 0;
    virtual void SetFileCaption(const std::string& v) = 0;
    virtual void SetColIndex(int v) = 0;
    virtual void SetCaption(const std::string& v) = 0;
    // 1 when the managed column must be imported, else 0.
    virtual int GetIsMust() = 0;
    // The trimmed cell of the assigned column in the dialog's sample row.
    virtual std::string GetSampleText() = 0;
    virtual void SetIsMust(int v) = 0;
    virtual void SetSampleText(const std::string& v) = 0;
};

struct IExcelColumnInfoRecs : virtual IInterface {
    KV_DECLARE_IID("{B51D7C2E-8F03-4A69-A1D4-6E2F9C0B5843}");
    virtual int Count() = 0;
    // nil outside 0..Count()-1.
    virtual IPtr<IExcelColumnInfoRec> GetItem(int index) = 0;
    virtual int Add(IExcelColumnInfoRec* rec) = 0;
    virtual void Clear() = 0;
};

IPtr<IExcelColumnInfoRec> NewExcelColumnInfoRec(const std::string& propName, const std::string& caption,
                                                const std::string& fileCaption, int colIndex);
IPtr<IExcelColumnInfoRecs> NewExcelColumnInfoRecs();

}  // namespace kv
