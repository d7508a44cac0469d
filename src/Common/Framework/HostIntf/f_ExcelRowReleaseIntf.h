// A worksheet read once, row by row, that gives each row's memory back
// when the row is read: an import of a sheet of a hundred thousand rows
// then does not hold the whole sheet beside its records to the end. The
// host's sheets offer it beside IExcelCells.
#pragma once

#include "f_ExcelServiceIntf.h"
#include "f_Interface.h"

namespace kv {

struct IExcelRowRelease : virtual IInterface {
    KV_DECLARE_IID("{1E99654D-92C7-4C8D-ADA9-C6C63AD7645C}");
    // The row is read and will not be asked for again: the memory of its
    // cells is given back. The row reads as empty after and still counts
    // in GetRowCount; a sheet saved after lacks its cells.
    virtual void ReleaseRow(int row) = 0;
};

// The rows of a sheet given back one by one where the sheet can, kept
// where it cannot.
class TReadRows {
public:
    explicit TReadRows(IExcelCells* cells) : release_(Supports<IExcelRowRelease>(cells)) {}
    void Release(int row) {
        if (release_) release_->ReleaseRow(row);
    }

private:
    IPtr<IExcelRowRelease> release_;
};

}  // namespace kv
