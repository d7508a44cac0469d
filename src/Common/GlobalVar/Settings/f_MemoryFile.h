// A file that lives only in memory, with a path the host's file functions
// can open: deciphered settings never touch a disk.
#pragma once

#include <string>

namespace kv {

class TMemoryFile {
public:
    TMemoryFile();
    ~TMemoryFile();
    TMemoryFile(const TMemoryFile&) = delete;
    TMemoryFile& operator=(const TMemoryFile&) = delete;

    bool Valid() const { return fd_ >= 0; }
    std::string Path() const;
    // The whole content; false when it cannot be read.
    bool Read(std::string& text) const;
    bool Write(const std::string& text);

private:
    int fd_;
};

}  // namespace kv
