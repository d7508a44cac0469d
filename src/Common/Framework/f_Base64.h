// Standard Base64 (with padding, no line breaks) of a byte string, and back.
#pragma once

#include <string>

namespace kv {

std::string EncodeBase64(const std::string& bytes);
// The same written at the end of out, without a text of its own.
void AppendBase64(const std::string& bytes, std::string& out);
// False, and bytes empty, for a text that is not Base64.
bool DecodeBase64(const std::string& text, std::string& bytes);

}  // namespace kv
