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

}  // namespace kv
