// The verification findings of an income record, kept in its ErrorMsg as a
// JSON array of {"PropName", "RowId", "ErrorMsg", "Type"} objects.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace kv {

// The entries of ErrorMsg; a text that is no JSON array starts a new one.
inline nlohmann::json ReadFindings(const std::string& text) {
    if (text.empty()) return nlohmann::json::array();
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    return doc.is_array() ? doc : nlohmann::json::array();
}

// The entries as ErrorMsg keeps them; a name with invalid UTF-8 is written
// with replacement characters rather than failing the record.
inline std::string WriteFindings(const nlohmann::json& entries) {
    return entries.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Adds a finding of one property to ErrorMsg, its members in the order
// PropName, RowId, ErrorMsg, Type: an error takes over the text of the
// property's earlier finding (its type and row stay), a hint is added only
// when the property has none.
inline void AddFinding(std::string& errorMsg, const std::string& propName, const std::string& msg, bool isHint,
                       const std::string& rowId) {
    nlohmann::ordered_json list = nlohmann::ordered_json::parse(errorMsg, nullptr, false);
    if (errorMsg.empty() || !list.is_array()) list = nlohmann::ordered_json::array();
    for (nlohmann::ordered_json& e : list) {
        if (!e.is_object() || e.value("PropName", std::string()) != propName) continue;
        if (isHint) return;
        e["ErrorMsg"] = msg;
        errorMsg = list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    list.push_back({{"PropName", propName}, {"RowId", rowId}, {"ErrorMsg", msg}, {"Type", isHint ? "Hint" : "Error"}});
    errorMsg = list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The text of the first finding; empty when there is none.
inline std::string FirstFindingText(const std::string& errorMsg) {
    const nlohmann::json list = ReadFindings(errorMsg);
    if (list.empty() || !list[0].is_object()) return {};
    return list[0].value("ErrorMsg", std::string());
}

}  // namespace kv
