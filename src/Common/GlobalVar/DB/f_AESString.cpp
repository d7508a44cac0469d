#include "f_AESString.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstdint>
#include <memory>

#include "f_SysUtils.h"

namespace kv {
namespace {

constexpr size_t kBlock = 16;

const EVP_CIPHER* CipherOf(int keyType, size_t& keySize) {
    switch (keyType) {
        case int(TAESKeyType::AES128): keySize = 16; return EVP_aes_128_ecb();
        case int(TAESKeyType::AES192): keySize = 24; return EVP_aes_192_ecb();
        case int(TAESKeyType::AES256): keySize = 32; return EVP_aes_256_ecb();
        default: keySize = 0; return nullptr;
    }
}

std::string PaddedBlocks(std::string_view plain, bool countPadding) {
    std::string data(plain);
    if (data.empty()) return data;
    const size_t rest = data.size() % kBlock;
    if (countPadding) data.append(kBlock - rest, char(kBlock - rest));
    else if (rest) data.append(kBlock - rest, '\0');
    return data;
}

struct TCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

std::string EncryptBlocks(const EVP_CIPHER* cipher, std::string_view key, size_t keySize, const std::string& data) {
    std::string keyBytes(key.substr(0, keySize));
    keyBytes.resize(keySize, '\0');
    std::unique_ptr<EVP_CIPHER_CTX, TCtxFree> ctx(EVP_CIPHER_CTX_new());
    std::string out(data.size(), '\0');
    int len = 0, tail = 0;
    const bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), cipher, nullptr,
                                              reinterpret_cast<const unsigned char*>(keyBytes.data()), nullptr) == 1 &&
                    EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1 &&
                    EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &len,
                                      reinterpret_cast<const unsigned char*>(data.data()), int(data.size())) == 1 &&
                    EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + len, &tail) == 1;
    OPENSSL_cleanse(keyBytes.data(), keyBytes.size());
    if (!ok || size_t(len + tail) != data.size()) throw Exception("AES加密失败");
    return out;
}

std::string UpperHex(const std::string& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 0xF];
    }
    return hex;
}

}  // namespace

std::string AESEncryptString(std::string_view plain, std::string_view key, bool noLength, int keyType) {
    std::string out;
    if (!noLength) {
        uint64_t n = plain.size();
        for (int i = 0; i < 8; ++i, n >>= 8) out += char(n & 0xFF);
    }
    size_t keySize = 0;
    const EVP_CIPHER* cipher = CipherOf(keyType, keySize);
    const std::string data = PaddedBlocks(plain, noLength);
    if (cipher && !data.empty()) out += EncryptBlocks(cipher, key, keySize, data);
    return UpperHex(out);
}

}  // namespace kv
