// JSON that comes from outside (answers of the services, server-issued
// tables, files other programs write) is parsed with a nesting limit: the
// library copies and prints a tree recursively, so a hostile answer nested
// tens of thousands deep would end the process. A text that nests deeper is
// refused before any tree of it exists.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace kv {

inline constexpr int kMaxJsonDepth = 512;

// The parsed value; a discarded value (is_discarded()) when the text is no
// JSON or nests deeper than kMaxJsonDepth, with the reason in error.
nlohmann::json ParseJsonLimited(std::string_view text, std::string* error = nullptr);

// A member of an answer object as text: a string as it is, a number or a
// Boolean as JSON writes it; empty for a missing or null member, another
// kind of value, or when the value is no object.
std::string JsonText(const nlohmann::json& object, const char* key);

}  // namespace kv
