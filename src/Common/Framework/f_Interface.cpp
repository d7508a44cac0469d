#include "f_Interface.h"

#include <pthread.h>
#include <sys/random.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace kv {

std::string TGUID::ToString() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out(38, '-');
    size_t at = 0;
    const auto put = [&](uint64_t value, int digits) {
        for (int i = digits - 1; i >= 0; --i) out[at + size_t(digits - 1 - i)] = kDigits[(value >> (4 * i)) & 0xF];
        at += size_t(digits);
    };
    out[at++] = '{';
    put(D1, 8);
    ++at;
    put(D2, 4);
    ++at;
    put(D3, 4);
    ++at;
    put(D4[0], 2);
    put(D4[1], 2);
    ++at;
    for (int i = 2; i < 8; ++i) put(D4[i], 2);
    out[at] = '}';
    return out;
}

bool TGUID::TryParse(const std::string& text, TGUID& out) {
    if (text.size() != 38 || !Valid(text.c_str())) return false;
    out = TGUID(text.c_str());
    return true;
}

namespace {

// Counts the forks of this process: a child's pools are stale from birth.
std::atomic<unsigned> g_forks{0};

unsigned Forks() {
    static const bool registered = [] {
        ::pthread_atfork(nullptr, nullptr, [] { g_forks.fetch_add(1, std::memory_order_relaxed); });
        return true;
    }();
    (void)registered;
    return g_forks.load(std::memory_order_relaxed);
}

// Bytes of the kernel's cryptographic source, drawn a block at a time for
// each thread: a record list of 100,000 rows makes as many identifiers, and
// a system call apiece cost more than the rest of making them. A forked
// child draws a block of its own, never its parent's rest.
class TRandomPool {
public:
    void Take(uint8_t* out, size_t n) {
        if (const unsigned forks = Forks(); forks != forks_ || used_ + n > sizeof block_) Refill(forks);
        std::memcpy(out, block_ + used_, n);
        std::memset(block_ + used_, 0, n);
        used_ += n;
    }

private:
    void Refill(unsigned forks) {
        for (size_t got = 0; got < sizeof block_;) {
            const ssize_t n = ::getrandom(block_ + got, sizeof block_ - got, 0);
            if (n > 0) {
                got += size_t(n);
            } else if (n < 0 && errno != EINTR) {
                throw std::system_error(errno, std::generic_category(), "getrandom");
            }
        }
        used_ = 0;
        forks_ = forks;
    }

    uint8_t block_[4096] = {};
    size_t used_ = sizeof block_;
    unsigned forks_ = 0;
};

}  // namespace

// GUIDs name temporary files and carry the run's token: they come from
// the kernel's cryptographic source, never from a seeded generator.
TGUID TGUID::NewGUID() {
    thread_local TRandomPool pool;
    uint8_t bytes[16];
    pool.Take(bytes, sizeof bytes);
    TGUID g;
    std::memcpy(&g.D1, bytes, 4);
    std::memcpy(&g.D2, bytes + 4, 2);
    std::memcpy(&g.D3, bytes + 6, 2);
    std::memcpy(g.D4, bytes + 8, 8);
    g.D3 = uint16_t((g.D3 & 0x0FFF) | 0x4000);
    g.D4[0] = uint8_t((g.D4[0] & 0x3F) | 0x80);
    return g;
}

int TInterfacedObject::QueryInterface(const TGUID& iid, void** out) {
    if (iid == IInterface::IID) {
        *out = static_cast<IInterface*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

}  // namespace kv
