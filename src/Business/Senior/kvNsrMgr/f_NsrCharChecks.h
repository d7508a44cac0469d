// The character checks of names and texts that the field rules and the
// staff service share.
#pragma once

#include <string>

namespace kv {

bool NsrHasSpecialChar(const std::string& text);
// The first eleven special characters quoted, then "等".
std::string NsrSpecialCharHint();
// A character a Chinese name may not hold.
bool NsrCheckExistTSZF_JN(const std::string& text);
bool NsrCheckExistZYZF(const std::string& text);
// 0, or -1 with the message (left as passed when there is none).
int NsrCheckChineseXM(const std::string& name, std::string& message);

}  // namespace kv
