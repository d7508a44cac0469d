#include "f_MemoryFile.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kv {

TMemoryFile::TMemoryFile() : fd_(memfd_create("kv-settings", MFD_CLOEXEC)) {}

TMemoryFile::~TMemoryFile() {
    if (fd_ >= 0) close(fd_);
}

std::string TMemoryFile::Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

bool TMemoryFile::Read(std::string& text) const {
    struct stat st {};
    if (fd_ < 0 || fstat(fd_, &st) != 0) return false;
    text.resize(size_t(st.st_size));
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = pread(fd_, text.data() + done, text.size() - done, off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

bool TMemoryFile::Write(const std::string& text) {
    if (fd_ < 0 || ftruncate(fd_, 0) != 0) return false;
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = pwrite(fd_, text.data() + done, text.size() - done, off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace kv
