// What the tests of the income-record modules share: a money value from
// its text, and a row's findings (the JSON array that f_TaxItemFindings.h
// writes into ErrorMsg) read back as plain fields.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "f_Currency.h"

namespace kv::test {

inline Currency Money(const std::string& text) {
    Currency c;
    EXPECT_TRUE(Currency::TryParse(text, c)) << text;
    return c;
}

struct TRowFinding {
    std::string Prop, Msg, Type, RowId;
};

// Any row with GetErrorMsg() holding the findings array.
template <class Row>
std::vector<TRowFinding> FindingsOf(Row& row) {
    std::vector<TRowFinding> out;
    if (row.GetErrorMsg().empty()) return out;
    for (const auto& e : nlohmann::json::parse(row.GetErrorMsg()))
        out.push_back({e["PropName"], e["ErrorMsg"], e["Type"], e["RowId"]});
    return out;
}

}  // namespace kv::test
