// The streams of the HTTP client's stream forms: one in memory, one over a
// file, so that a large answer goes to disk piece by piece.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

#include "HttpClientIntf.h"
#include "f_BusinessIntf.h"

namespace kv::download {
namespace {

class TMemoryStream : public TInterfacedObject, public virtual IHttpStream {
public:
    KV_INTERFACES(TInterfacedObject, IHttpStream)

    int64_t GetSize() override { return int64_t(bytes_.size()); }
    bool SetSize(int64_t size) override {
        if (size < 0) return Failed("流大小无效");
        bytes_.resize(size_t(size));
        pos_ = std::min(pos_, bytes_.size());
        return true;
    }
    int64_t GetPosition() override { return int64_t(pos_); }
    bool Seek(int64_t position) override {
        if (position < 0 || position > GetSize()) return Failed("流位置无效");
        pos_ = size_t(position);
        return true;
    }
    bool Write(const char* data, size_t size) override {
        if (pos_ + size > bytes_.size()) bytes_.resize(pos_ + size);
        std::memcpy(bytes_.data() + pos_, data, size);
        pos_ += size;
        return true;
    }
    size_t Read(char* data, size_t size) override {
        const size_t n = std::min(size, bytes_.size() - pos_);
        std::memcpy(data, bytes_.data() + pos_, n);
        pos_ += n;
        return n;
    }
    std::string GetLastError() override { return lastError_; }

private:
    bool Failed(const char* why) {
        lastError_ = why;
        return false;
    }

    std::string bytes_;
    size_t pos_ = 0;
    std::string lastError_;
};

class TFileStream : public TInterfacedObject, public virtual IHttpStream {
public:
    KV_INTERFACES(TInterfacedObject, IHttpStream)

    explicit TFileStream(int fd) : fd_(fd) {}
    ~TFileStream() override { ::close(fd_); }

    int64_t GetSize() override {
        const off_t here = ::lseek(fd_, 0, SEEK_CUR), end = ::lseek(fd_, 0, SEEK_END);
        ::lseek(fd_, here, SEEK_SET);
        return int64_t(end);
    }
    bool SetSize(int64_t size) override {
        if (::ftruncate(fd_, off_t(size)) != 0) return Failed();
        if (GetPosition() > size) ::lseek(fd_, off_t(size), SEEK_SET);
        return true;
    }
    int64_t GetPosition() override { return int64_t(::lseek(fd_, 0, SEEK_CUR)); }
    bool Seek(int64_t position) override { return ::lseek(fd_, off_t(position), SEEK_SET) >= 0 || Failed(); }
    bool Write(const char* data, size_t size) override {
        while (size > 0) {
            const ssize_t n = ::write(fd_, data, size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return Failed();
            data += n;
            size -= size_t(n);
        }
        return true;
    }
    size_t Read(char* data, size_t size) override {
        size_t done = 0;
        while (done < size) {
            const ssize_t n = ::read(fd_, data + done, size - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                if (n < 0) Failed();
                break;
            }
            done += size_t(n);
        }
        return done;
    }
    std::string GetLastError() override { return lastError_; }

private:
    bool Failed() {
        lastError_ = std::strerror(errno);
        return false;
    }

    int fd_;
    std::string lastError_;
};

}  // namespace

IPtr<IHttpStream> NewMemoryStream() { return New<TMemoryStream>(); }

IPtr<IHttpStream> NewFileStream(const std::string& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    return New<TFileStream>(fd);
}

}  // namespace kv::download
