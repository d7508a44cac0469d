// The files of a batch import as the run takes them: which of the listed
// files may go to the reader (each regular file directly in the chosen
// folder, its name a plain UTF-8 text), how a file's path shows as one line
// of the result, and the copy of an unreadable workbook kept for the repair.
#pragma once

#include <string>
#include <string_view>

namespace kv {

// Why the listed file cannot be imported from folder, the chosen one: its
// name holds a control character or is no UTF-8 text, it is not directly
// in the folder, it is a link or not a regular file; empty when it may go to
// the reader (which fails one it cannot reach).
std::string RefusalOf(const std::string& file, const std::string& folder);
// The path as one line of the result: control characters and bytes that
// are no UTF-8 as "\n", "\r", "\t" or "\xHH".
std::string ShownFileName(std::string_view file);
// The workbook copied into folder under its own name: only a regular file
// (no link followed) that begins as a workbook does (.xlsx or .xls) and is
// within the workbook cap; false when it is none or cannot be copied.
bool CopyWorkbook(const std::string& file, const std::string& folder);

}  // namespace kv
