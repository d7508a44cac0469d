#include "f_HdTfSxfRows.h"

#include <ctime>

#include "f_DKDJCompanyManagerIntf.h"
#include "f_JsonLimit.h"

namespace kv {

bool Blank(const std::string& text) { return text.empty() || SameText(text, "null"); }

std::string Field(const nlohmann::json& row, const char* key) {
    const std::string text = JsonText(row, key);
    return SameText(text, "null") ? std::string() : text;
}

TDateTime LocalTime(const nlohmann::json& row, const char* key) {
    const auto it = row.is_object() ? row.find(key) : row.end();
    if (it == row.end() || !it->is_number()) return kSmallestDate;
    const int64_t ms = it->get<int64_t>();
    const int64_t whole = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    std::time_t seconds = std::time_t(whole);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return kSmallestDate;
    return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec, int(ms - whole * 1000));
}

std::string PastYear() {
    const std::string today = GetDKDJCompanyManager()->GetCurrentDateText();
    const int year = today.size() >= 4 ? StrToIntDef(today.substr(0, 4), 0) : 0;
    if (year < 1001) throw Exception("无法取得当前日期。");
    return std::to_string(year - 1);
}

void TSubItemRows::Add(const std::string& item, Currency amount) {
    const auto [it, added] = index_.try_emplace(item, sums_.size());
    if (added) sums_.emplace_back(item, amount);
    else sums_[it->second].second += amount;
}

TVoucherKinds::TCounted TVoucherKinds::Add(const std::string& kind, const std::string& voucher) {
    const auto [it, newKind] = index_.try_emplace(UpperCase(kind), vouchers_.size());
    if (newKind) vouchers_.emplace_back();
    const bool newVoucher = vouchers_[it->second].insert(UpperCase(voucher)).second;
    return {it->second, newKind, newVoucher};
}

nlohmann::json TSubItemRows::Rows() const {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& [item, sum] : sums_)
        rows.push_back({{"zspmmc", item}, {"zsNd", year_ + "年"}, {"dzsphm", "--"}, {"sjtje", sum.ToString(2)}});
    return rows;
}

}  // namespace kv
