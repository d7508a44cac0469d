// How the fee refund reads the members of the statements and their
// reconciliation rows, shared by the service and its workbooks.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "f_Currency.h"
#include "f_SysUtils.h"

namespace kv {

// What a date the statements did not give holds: 0100-01-01.
inline constexpr TDateTime kSmallestDate(-657434.0);

// Empty or the text "null".
bool Blank(const std::string& text);
// A member as text, "null" and absence alike empty.
std::string Field(const nlohmann::json& row, const char* key);
// Milliseconds since 1970-01-01 UTC as the machine's local date and time;
// kSmallestDate for a member that is no number.
TDateTime LocalTime(const nlohmann::json& row, const char* key);
// The year before the current one by the company manager's date
// ("yyyy"); raises when it gives none.
std::string PastYear();

// The application form's rows: one per levy sub-item ("zspmmc"), in the
// order first seen, with the sum of its amounts and the year ("yyyy").
class TSubItemRows {
public:
    explicit TSubItemRows(std::string year) : year_(std::move(year)) {}
    void Add(const std::string& item, Currency amount);
    // {"zspmmc", "zsNd", "dzsphm" "--", "sjtje"} per sub-item.
    nlohmann::json Rows() const;

private:
    std::string year_;
    std::vector<std::pair<std::string, Currency>> sums_;
    std::unordered_map<std::string, size_t> index_;
};

// The statement's voucher kinds ("ypzzlDm") in the order first seen, each
// with its distinct vouchers ("hideDzsphm"); both are told apart in any case.
class TVoucherKinds {
public:
    struct TCounted {
        size_t Kind;
        bool NewKind, NewVoucher;
    };
    TCounted Add(const std::string& kind, const std::string& voucher);
    int VoucherCount(size_t kind) const { return int(vouchers_[kind].size()); }

private:
    std::unordered_map<std::string, size_t> index_;
    std::vector<std::unordered_set<std::string>> vouchers_;
};

}  // namespace kv
