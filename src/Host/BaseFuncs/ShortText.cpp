#include "ShortText.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace kvhost {
namespace {

constexpr size_t kKeyLen = 32, kNonceLen = 12, kTagLen = 16;

struct TCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using TCtx = std::unique_ptr<EVP_CIPHER_CTX, TCtxFree>;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool FromHex(const std::string& hex, std::string& bytes) {
    if (hex.size() % 2) return false;
    bytes.resize(hex.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const int hi = HexValue(hex[2 * i]), lo = HexValue(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes[i] = char(hi * 16 + lo);
    }
    return true;
}

std::string ToHex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

class TKeyBytes {
public:
    explicit TKeyBytes(const std::string& hexKey) { ok_ = FromHex(hexKey, bytes_) && bytes_.size() == kKeyLen; }
    ~TKeyBytes() { OPENSSL_cleanse(bytes_.data(), bytes_.size()); }
    bool Ok() const { return ok_; }
    const unsigned char* Data() const { return reinterpret_cast<const unsigned char*>(bytes_.data()); }

private:
    std::string bytes_;
    bool ok_ = false;
};

const unsigned char* U(const std::string& s, size_t at = 0) {
    return reinterpret_cast<const unsigned char*>(s.data()) + at;
}

}  // namespace

bool SealShortText(const std::string& hexKey, const std::string& plain, std::string& sealed) {
    const TKeyBytes key(hexKey);
    if (!key.Ok()) return false;
    std::string out(kNonceLen, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), int(kNonceLen)) != 1) return false;
    TCtx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    std::string body(plain.size(), '\0');
    unsigned char tag[kTagLen], none[16];
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.Data(), U(out)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(body.data()), &len, U(plain),
                          int(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), none, &len) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, int(kTagLen), tag) != 1)
        return false;
    out += body;
    out.append(reinterpret_cast<const char*>(tag), kTagLen);
    sealed = ToHex(out);
    return true;
}

bool OpenShortText(const std::string& hexKey, const std::string& sealed, std::string& plain) {
    const TKeyBytes key(hexKey);
    std::string bytes;
    if (!key.Ok() || !FromHex(sealed, bytes) || bytes.size() < kNonceLen + kTagLen) return false;
    const size_t bodyLen = bytes.size() - kNonceLen - kTagLen;
    TCtx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    std::string body(bodyLen, '\0');
    std::string tag = bytes.substr(kNonceLen + bodyLen);
    unsigned char none[16];
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.Data(), U(bytes)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(body.data()), &len, U(bytes, kNonceLen),
                          int(bodyLen)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, int(kTagLen), tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), none, &len) != 1) {
        OPENSSL_cleanse(body.data(), body.size());
        return false;
    }
    plain = std::move(body);
    return true;
}

std::string RandomText(size_t count, const std::string& alphabet) {
    std::string text;
    text.reserve(count);
    // Bytes at or above the largest multiple of the alphabet's size are
    // dropped, so that every character is equally likely.
    const unsigned limit = 256 - 256 % unsigned(alphabet.size());
    while (text.size() < count) {
        unsigned char buf[64];
        if (RAND_bytes(buf, sizeof buf) != 1) throw std::runtime_error("随机数生成失败");
        for (unsigned char b : buf)
            if (b < limit && text.size() < count) text += alphabet[b % alphabet.size()];
    }
    return text;
}

std::string RandomHex(size_t bytes) {
    std::string raw(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), int(bytes)) != 1)
        throw std::runtime_error("随机数生成失败");
    const std::string hex = ToHex(raw);
    OPENSSL_cleanse(raw.data(), raw.size());
    return hex;
}

}  // namespace kvhost
