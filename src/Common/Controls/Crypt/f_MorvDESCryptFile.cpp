// DES itself is libcrypto's single-DES ECB block routine, which OpenSSL 3
// keeps only among its deprecated interfaces: the format needs it.
#define OPENSSL_SUPPRESS_DEPRECATED 1

#include "f_MorvDESCryptFile.h"

#include <openssl/des.h>
#include <openssl/evp.h>

#include <cstring>
#include <stdexcept>

namespace kv {
namespace {

// UTF-8 text as UTF-16 code units; a broken sequence counts byte by byte.
std::u16string Utf16(const std::string& s) {
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        uint32_t cp = c;
        size_t n = 1;
        if (c >= 0xF0 && i + 3 < s.size()) {
            cp = ((c & 7u) << 18) | ((s[i + 1] & 63u) << 12) | ((s[i + 2] & 63u) << 6) | (s[i + 3] & 63u);
            n = 4;
        } else if (c >= 0xE0 && i + 2 < s.size()) {
            cp = ((c & 15u) << 12) | ((s[i + 1] & 63u) << 6) | (s[i + 2] & 63u);
            n = 3;
        } else if (c >= 0xC0 && i + 1 < s.size()) {
            cp = ((c & 31u) << 6) | (s[i + 1] & 63u);
            n = 2;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += char16_t(0xD800 + (cp >> 10));
            out += char16_t(0xDC00 + (cp & 0x3FF));
        } else {
            out += char16_t(cp);
        }
        i += n;
    }
    return out;
}

}  // namespace

std::string SealedKeyText(const std::string& key) {
    std::u16string k = Utf16(key);
    k.resize(8, u'?');
    std::string bytes(8, '\0');
    for (size_t i = 0; i < 8; ++i) bytes[i] = char(k[i] & 0xFF);
    return bytes;
}

TDes::TDes(const std::string& key) : schedule_(std::make_shared<DES_key_schedule>()) {
    DES_cblock k;
    std::memcpy(k, SealedKeyText(key).data(), 8);
    // The parity bits of the key bytes have no effect, as in the standard.
    DES_set_key_unchecked(&k, schedule_.get());
}

std::string TDes::Run(const std::string& block, int count, bool encrypt) const {
    if (count < 0 || count > 8 || size_t(count) > block.size()) throw std::invalid_argument("DES块长度无效");
    DES_cblock in{}, out{};
    std::memcpy(in, block.data(), size_t(count));
    DES_ecb_encrypt(&in, &out, schedule_.get(), encrypt ? DES_ENCRYPT : DES_DECRYPT);
    return std::string(reinterpret_cast<const char*>(out), 8);
}

std::string TDes::EncryptBlock(const std::string& block, int count) const { return Run(block, count, true); }
std::string TDes::DecryptBlock(const std::string& block, int count) const { return Run(block, count, false); }

bool TFileDES::Run(const std::string& in, std::string& out) {
    std::string result;
    try {
        const TDes des(key_);
        result.reserve(in.size());
        const size_t full = in.size() / 8 * 8;
        for (size_t i = 0; i < full; i += 8) {
            const std::string block = in.substr(i, 8);
            result += wanted_ == dDecrypt ? des.DecryptBlock(block, 8) : des.EncryptBlock(block, 8);
        }
        result.append(in, full, std::string::npos);
    } catch (const std::exception&) {
        status_ = false;
        return false;
    }
    out = std::move(result);
    return true;
}

std::string Md5HexUpper(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &n, EVP_md5(), nullptr) != 1) throw std::runtime_error("MD5失败");
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned int i = 0; i < n; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

bool DecryptTextByKey(const std::string& data, const std::string& key, std::string& plain) {
    TFileDES des(key, TFileDES::dDecrypt);
    return des.Run(data, plain);
}

int DecryptTextWithCheck(const std::string& data, const std::string& key, std::string& plain) {
    try {
        const std::string header = data.substr(0, 32);
        const std::string body = data.size() > 32 ? data.substr(32) : std::string();
        if (header.size() < 32 || Md5HexUpper(body) != header) return kSealedDigestMismatch;
        try {
            std::string out;
            if (!DecryptTextByKey(body, key, out)) return kSealedCipherFailed;
            plain = std::move(out);
            return kSealedOk;
        } catch (...) {
            return kSealedCipherRaised;
        }
    } catch (...) {
        return kSealedRaised;
    }
}

std::string EncryptTextWithCheck(const std::string& plain, const std::string& key) {
    std::string body;
    TFileDES des(key, TFileDES::dEncrypt);
    if (!des.Run(plain, body)) throw std::runtime_error("DES加密失败");
    return Md5HexUpper(body) + body;
}

}  // namespace kv
