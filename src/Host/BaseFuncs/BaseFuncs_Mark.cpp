// Identifiers that carry the mark of a key, and the test of a record text
// against it. An identifier is 16 random hexadecimal digits followed by the
// first 16 digits of HMAC-SHA256 under the key over those 16, written
// 8-4-4-4-12 in upper case as NewUniqueID writes its identifiers; a row
// whose identifier was written past the client, or changed in one digit,
// no longer passes.
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/core_names.h>
#include <openssl/params.h>
#include <openssl/rand.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "BaseFuncs.h"
#include "f_BusinessIntf.h"

namespace kvhost {
namespace {

constexpr size_t kRandomBytes = 8, kMarkBytes = 8;
constexpr size_t kDigits = 2 * (kRandomBytes + kMarkBytes);
constexpr size_t kGroupEnds[] = {8, 12, 16, 20, 32};

std::string Hex(const unsigned char* bytes, size_t n) {
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(2 * n);
    for (size_t i = 0; i < n; ++i) {
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 15];
    }
    return hex;
}

// HMAC-SHA256 under the key last used on this thread, its context keyed
// once and started again for each text: a list save marks every new row
// with the one key, and a fresh context a row costs more than the mark.
class TKeyedMac {
public:
    TKeyedMac() = default;
    TKeyedMac(const TKeyedMac&) = delete;
    TKeyedMac& operator=(const TKeyedMac&) = delete;
    ~TKeyedMac() {
        Reset();
        EVP_MAC_free(mac_);
    }

    // False when the context cannot be made or the mark computed.
    bool Of(const std::string& key, const std::string& text, unsigned char* out, size_t& length) {
        if (!ctx_ || key_.size() != key.size() || CRYPTO_memcmp(key_.data(), key.data(), key.size()) != 0) {
            if (!Keyed(key)) return false;
        } else if (EVP_MAC_init(ctx_, nullptr, 0, nullptr) != 1) {
            return false;
        }
        return EVP_MAC_update(ctx_, reinterpret_cast<const unsigned char*>(text.data()), text.size()) == 1 &&
               EVP_MAC_final(ctx_, out, &length, EVP_MAX_MD_SIZE) == 1;
    }

private:
    bool Keyed(const std::string& key) {
        Reset();
        if (!mac_) mac_ = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
        ctx_ = mac_ ? EVP_MAC_CTX_new(mac_) : nullptr;
        if (!ctx_) return false;
        char digest[] = "SHA256";
        const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string("digest", digest, 0), OSSL_PARAM_construct_end()};
        if (EVP_MAC_init(ctx_, reinterpret_cast<const unsigned char*>(key.data()), key.size(), params) != 1) {
            Reset();
            return false;
        }
        key_ = key;
        return true;
    }
    void Reset() {
        EVP_MAC_CTX_free(ctx_);
        ctx_ = nullptr;
        OPENSSL_cleanse(key_.data(), key_.size());
        key_.clear();
    }

    EVP_MAC* mac_ = nullptr;
    EVP_MAC_CTX* ctx_ = nullptr;
    std::string key_;
};

// Counted in every child a fork makes, so a pool can tell it was copied
// from the parent without asking the system for the process id at each draw.
std::atomic<unsigned> g_forks{0};
void CountFork() { g_forks.fetch_add(1, std::memory_order_relaxed); }
bool CountsForks() {
    static const bool registered = ::pthread_atfork(nullptr, nullptr, CountFork) == 0;
    return registered;
}

// The random part of identifiers, drawn from the generator a few hundred
// at a time on each thread: a list save marks every new row, and a draw a
// row costs the generator's locking each time. Drawn again after a fork, so
// a child never repeats its parent's identifiers.
class TRandomPool {
public:
    TRandomPool() = default;
    TRandomPool(const TRandomPool&) = delete;
    TRandomPool& operator=(const TRandomPool&) = delete;
    ~TRandomPool() { OPENSSL_cleanse(bytes_, sizeof bytes_); }

    // False when the generator fails.
    bool Take(unsigned char* out, size_t n) {
        if (n > sizeof bytes_) return RAND_bytes(out, int(n)) == 1;
        if (used_ + n > sizeof bytes_ || Forked()) {
            if (RAND_bytes(bytes_, int(sizeof bytes_)) != 1) {
                used_ = sizeof bytes_;
                return false;
            }
            used_ = 0;
            forks_ = g_forks.load(std::memory_order_relaxed);
            pid_ = CountsForks() ? 0 : ::getpid();
        }
        std::memcpy(out, bytes_ + used_, n);
        OPENSSL_cleanse(bytes_ + used_, n);
        used_ += n;
        return true;
    }

private:
    // Drawn in another process than this one: a fork's child, or, where
    // forks cannot be counted, a process of another id.
    bool Forked() const {
        if (CountsForks()) return forks_ != g_forks.load(std::memory_order_relaxed);
        return pid_ != ::getpid();
    }

    unsigned char bytes_[256 * kRandomBytes];
    size_t used_ = sizeof bytes_;
    unsigned forks_ = 0;
    pid_t pid_ = 0;
};

// The mark of the random digits under the key, as hexadecimal digits.
std::string Mark(const std::string& key, const std::string& random) {
    thread_local TKeyedMac macs;
    unsigned char mac[EVP_MAX_MD_SIZE];
    size_t length = 0;
    if (!macs.Of(key, random, mac, length) || length < kMarkBytes) throw kv::Exception("记录标记计算失败");
    const std::string mark = Hex(mac, kMarkBytes);
    OPENSSL_cleanse(mac, sizeof mac);
    return mark;
}

std::string Grouped(const std::string& digits) {
    std::string text;
    size_t from = 0;
    for (size_t end : kGroupEnds) {
        text += (text.empty() ? "" : "-") + digits.substr(from, end - from);
        from = end;
    }
    return text;
}

// The 32 digits of a text in the identifier form; empty for any other text.
std::string Digits(const std::string& text) {
    if (text.size() != kDigits + 4) return {};
    std::string digits;
    size_t group = 0;
    for (char c : text) {
        if (digits.size() == kGroupEnds[group] && group < 4) {
            if (c != '-') return {};
            ++group;
            continue;
        }
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return {};
        digits += c;
    }
    return digits;
}

}  // namespace

std::string TBaseFuncs::NewMarkedID(const std::string& key) {
    try {
        if (key.empty()) return {};
        thread_local TRandomPool pool;
        unsigned char random[kRandomBytes];
        if (!pool.Take(random, sizeof random)) throw kv::Exception("随机数生成失败");
        const std::string head = Hex(random, sizeof random);
        return Grouped(head + Mark(key, head));
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.NewMarkedID", e);
        return {};
    }
}

bool TBaseFuncs::VerifyRecordText(const std::string& key, const std::string& recordText) {
    try {
        const std::string digits = Digits(recordText);
        if (key.empty() || digits.empty()) return false;
        const std::string expected = Mark(key, digits.substr(0, 2 * kRandomBytes));
        return CRYPTO_memcmp(expected.data(), digits.data() + 2 * kRandomBytes, expected.size()) == 0;
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.VerifyRecordText", e);
        return false;
    }
}

}  // namespace kvhost
