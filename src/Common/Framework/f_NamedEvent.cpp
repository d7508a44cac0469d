#include "f_NamedEvent.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "f_SysUtils.h"

namespace kv {
namespace {

bool ValidName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

// An exclusive lock of a file, released with the object.
class TFileLock {
public:
    explicit TFileLock(const std::string& file) : fd_(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~TFileLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_;
};

// The state goes into a temporary file first, so that the event file is
// always either the old or the new state.
bool WriteWhole(const std::string& file, const std::string& text) {
    const std::string temp = file + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        if (!out.flush()) return false;
    }
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

TNamedEvent::TNamedEvent(const std::string& name, const std::string& folder) : name_(name), folder_(folder) {
    if (!ValidName(name)) throw Exception("事件名称[" + name + "]不可用作文件名。");
    if (folder_.empty()) folder_ = ".";
    if (folder_.back() != '/') folder_ += '/';
    file_ = folder_ + name_ + ".event";
}

bool TNamedEvent::ReadState(TState& state) const {
    std::ifstream in(file_, std::ios::binary);
    if (!in) return false;
    int signalled = 0;
    uint64_t sequence = 0;
    if (!(in >> signalled >> sequence)) return false;
    state.Signalled = signalled == 1;
    state.Sequence = sequence;
    return true;
}

template <class F>
bool TNamedEvent::Change(F change) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    TFileLock lock(file_ + ".lock");
    if (!lock.Held()) return false;
    TState state;
    const bool existed = ReadState(state);
    if (!change(state, existed)) return true;
    return WriteWhole(file_, Format("%d %s\n", {state.Signalled ? 1 : 0, std::to_string(state.Sequence)}));
}

bool TNamedEvent::Create(bool signalled) {
    return Change([signalled](TState& s, bool existed) {
        if (existed) return false;
        s.Signalled = signalled;
        s.Sequence = signalled ? 1 : 0;
        return true;
    });
}

bool TNamedEvent::Exists() const {
    TState s;
    return ReadState(s);
}

bool TNamedEvent::Set() {
    return Change([](TState& s, bool) {
        s.Signalled = true;
        ++s.Sequence;
        return true;
    });
}

bool TNamedEvent::Reset() {
    return Change([](TState& s, bool existed) {
        if (existed && !s.Signalled) return false;
        s.Signalled = false;
        return true;
    });
}

bool TNamedEvent::IsSignalled() const {
    TState s;
    return ReadState(s) && s.Signalled;
}

uint64_t TNamedEvent::Sequence() const {
    TState s;
    return ReadState(s) ? s.Sequence : 0;
}

bool TNamedEvent::Wait(int timeoutMs) const {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // A folder that does not exist yet has no watch; the slices below still read the file.
    if (fd >= 0) ::inotify_add_watch(fd, folder_.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE);
    bool signalled = IsSignalled();
    while (!signalled) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        const int slice = int(std::min<long long>(left, 100));
        if (fd >= 0) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, slice) > 0) {
                char buffer[4096];
                while (::read(fd, buffer, sizeof buffer) > 0) {
                }
            }
        } else {
            ::usleep(useconds_t(slice) * 1000);
        }
        signalled = IsSignalled();
    }
    if (fd >= 0) ::close(fd);
    return signalled;
}

}  // namespace kv
