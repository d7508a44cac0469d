// Opens a file sealed by the host's file cipher into memory. The cipher only
// writes files; an anonymous memory file takes the plain text, so it never
// lies on a disk.
#pragma once

#include <string>

#include "f_BaseFuncsIntf.h"

namespace kv {

// False when the key is wrong, the file was changed or cannot be read.
bool UnsealToText(IBaseFuncs* funcs, const std::string& source, const std::string& keyText, std::string& text);

}  // namespace kv
