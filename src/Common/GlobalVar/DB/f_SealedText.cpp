#include "f_SealedText.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kv {
namespace {

class TMemoryFile {
public:
    TMemoryFile() : fd_(memfd_create("kv-unsealed", MFD_CLOEXEC)) {}
    ~TMemoryFile() {
        if (fd_ >= 0) close(fd_);
    }
    TMemoryFile(const TMemoryFile&) = delete;
    TMemoryFile& operator=(const TMemoryFile&) = delete;

    bool Valid() const { return fd_ >= 0; }
    std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

    bool Read(std::string& text) const {
        struct stat st {};
        if (fstat(fd_, &st) != 0) return false;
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

private:
    int fd_;
};

}  // namespace

bool UnsealToText(IBaseFuncs* funcs, const std::string& source, const std::string& keyText, std::string& text) {
    text.clear();
    TMemoryFile target;
    if (!funcs || !target.Valid()) return false;
    if (!funcs->UnsealFile(source, target.Path(), keyText)) return false;
    return target.Read(text);
}

}  // namespace kv
