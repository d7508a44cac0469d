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

}  // namespace kv
