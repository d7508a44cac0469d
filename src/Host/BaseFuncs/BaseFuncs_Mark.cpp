// Identifiers that carry the mark of a key, and the test of a record text
// against it. An identifier is 16 random hexadecimal digits followed by the
// first 16 digits of HMAC-SHA256 under the key over those 16, written
// 8-4-4-4-12 in upper case as NewUniqueID writes its identifiers; a row
// whose identifier was written past the client, or changed in one digit,
// no longer passes.
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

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

// The mark of the random digits under the key, as hexadecimal digits.
std::string Mark(const std::string& key, const std::string& random) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), int(key.size()), reinterpret_cast<const unsigned char*>(random.data()),
              random.size(), mac, &length) ||
        length < kMarkBytes)
        throw kv::Exception("记录标记计算失败");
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
        unsigned char random[kRandomBytes];
        if (RAND_bytes(random, int(sizeof random)) != 1) throw kv::Exception("随机数生成失败");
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
