// What the deduction import and its reader program share beside the record
// tables: the lists of workbook paths they hand each other (the reader's
// list file, its list of the workbooks it could not read), each path ended
// by a NUL byte, so that no name (line breaks and all) can split an entry
// or join two; and the limits both hold one workbook to.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// The largest workbook the import reads, copies or repairs: a deduction
// workbook is a few dozen kilobytes.
inline constexpr uint64_t kReaderWorkbookBytes = uint64_t(64) << 20;
// The longest the office suite may take over one workbook of the repair run.
inline constexpr int kRepairWorkbookSeconds = 120;

// A listed workbook opened for reading as the regular file it must be: an
// absolute path, no link followed, no FIFO or device waited on, at most the
// workbook cap; -1 when it is none (the caller closes the descriptor).
int OpenWorkbookFile(const std::string& path);

enum class TWorkbookFormat { Zip, Compound, Other };
// By the file's first bytes: a zip package (.xlsx) or a compound document (.xls).
TWorkbookFormat WorkbookFormatOf(std::string_view head);

std::string JoinPathList(const std::vector<std::string>& paths);
// False when the bytes do not end with a NUL (a list cut short); empty
// entries are passed over.
bool SplitPathList(std::string_view bytes, std::vector<std::string>& paths);
// Written aside and renamed into place; false with the reason.
bool SavePathList(const std::string& file, const std::vector<std::string>& paths, std::string& error);
bool LoadPathList(const std::string& file, std::vector<std::string>& paths, std::string& error);

}  // namespace kv
