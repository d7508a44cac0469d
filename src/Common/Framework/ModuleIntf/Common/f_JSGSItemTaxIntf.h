// The tax of one income item in one month, resolved by the formula
// dictionary once for the many amounts a large return's rows are taxed on.
#pragma once

#include <string>

#include "f_CodeDictIntf.h"

namespace kv {

struct IJSGSItemTax : virtual IInterface {
    KV_DECLARE_IID("{C1BE2DF2-7CC0-4E25-BACA-A861FC319B20}");
    // What the dictionary's GetSeSlSskcs gives for the item and the month
    // on the amount, without user parameters: the same figures, results and
    // error info. A dictionary reloaded since is read anew.
    virtual int GetSeSlSskcs(Currency& tax, Currency amount, Currency& rate, Currency& quickDeduction) = 0;
};

// Offered by the formula dictionary beside IJSGSCodeDict.
struct IJSGSItemTaxes : virtual IInterface {
    KV_DECLARE_IID("{808C61F2-389B-4171-8C72-462FFCF9A484}");
    // month: yyyymm, not empty.
    virtual IPtr<IJSGSItemTax> GetItemTax(const std::string& itemCode, const std::string& month) = 0;
};

}  // namespace kv
