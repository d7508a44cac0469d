// The income items a summary record may declare: the group that names the
// taxable-income formula and the rates with their quick deductions, which
// the record's calculation and the manager's rate lists both read.
#pragma once

#include <cstddef>
#include <string>

namespace kv {

enum class TSummaryGroup { Cumulative, Period, EarlyRetirement };

struct TSummaryRate {
    int Rate;
    int QuickDeduction;
};

struct TSummaryRates {
    const TSummaryRate* Rows;
    size_t Count;
    const TSummaryRate* begin() const { return Rows; }
    const TSummaryRate* end() const { return Rows + Count; }
};

struct TSummaryItem {
    const char* Code;
    TSummaryGroup Group;
    TSummaryRates Rates;
};

// nullptr for an item outside the table.
const TSummaryItem* FindSummaryItem(const std::string& sdxm);

}  // namespace kv
