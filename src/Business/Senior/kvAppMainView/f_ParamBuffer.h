// The parameter buffer of the shell's host entries: a caller-owned UTF-8
// text of key=value items and the buffer's capacity (terminator included).
// An entry reads the text, changes it and writes it back; a result that
// does not fit is logged and the caller's text left as it was.
#pragma once

#include <cstdint>
#include <string>

#include "f_ShellEntriesIntf.h"

namespace kv::appmain {

// The text up to its terminator (never past the capacity); "" for nil.
std::string ReadParamBuffer(const TParamBuffer* buffer);
// False, logged under the entry's name, when the text and its terminator
// do not fit.
bool WriteParamBuffer(TParamBuffer* buffer, const std::string& text, const char* entry);

}  // namespace kv::appmain
