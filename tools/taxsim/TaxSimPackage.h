// Reading a declaration package as the peer receives it: the Base64 text of
// a zip file, unpacked in memory. Entry names are checked before anything
// is read, and the sizes are bounded so that a hostile package cannot
// exhaust the simulator.
#pragma once

#include <map>
#include <string>

namespace taxsim {

bool IsValidUtf8(const std::string& text);

// Standard Base64 with padding; no white space or other characters.
bool Base64Decode(const std::string& text, std::string& bytes);

struct TPackageLimits {
    size_t MaxEntries = 32;
    // A main form of 100,000 detail rows is some 200 MiB of text.
    size_t MaxEntrySize = size_t(1) << 30;
    size_t MaxTotalSize = size_t(1) << 30;
};

// The files of the zip (name -> bytes; folder entries are skipped). False
// with a text for the user when the bytes are no zip, an entry is damaged,
// a name is empty, absolute, holds ".." or repeats, or a limit is passed.
bool UnzipPackage(const std::string& zip, std::map<std::string, std::string>& files, std::string& error,
                  const TPackageLimits& limits = {});

}  // namespace taxsim
