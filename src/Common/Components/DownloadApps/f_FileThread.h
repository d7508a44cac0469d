// Unpacking of a ZIP, RAR or 7z archive on a worker thread while the caller
// keeps its window alive. Every entry must stay inside the destination: an
// archive with an absolute entry, a ".." step, or a link that leads out is
// refused whole before anything is written.
#pragma once

#include <functional>
#include <string>

namespace kv::download {

// Percent done (0..100) and the caller's value.
using TUnzipProgress = std::function<void(int percent, intptr_t value)>;
// The unpack routine: archive, destination, out message; true on success.
using TUnzipRoutine = std::function<bool(const std::string& archive, const std::string& destination,
                                         std::string& message)>;

// The built-in routine (libarchive).
bool ExtractCompressFile(const std::string& archive, const std::string& destination, std::string& message);

bool UnzipWithThread(const std::string& archive, const std::string& destination, std::string& message,
                     TUnzipProgress progress = nullptr, intptr_t progressValue = 0, TUnzipRoutine routine = nullptr);

}  // namespace kv::download
