// The host's file cipher: AES-256-GCM under a key derived from the caller's
// key text with PBKDF2-HMAC-SHA256. A sealed file is
//   "KVSF" | version | mode | salt (16) | nonce (12) | cipher text | tag (16)
// and everything before the cipher text is authenticated with it.
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "BaseFuncs.h"
#include "f_BusinessIntf.h"

namespace kvhost {
namespace {

constexpr char kMagic[4] = {'K', 'V', 'S', 'F'};
constexpr unsigned char kVersion = 1;
constexpr size_t kSaltLen = 16, kNonceLen = 12, kTagLen = 16, kKeyLen = 32;
constexpr size_t kHeaderLen = sizeof kMagic + 2 + kSaltLen + kNonceLen;
constexpr int kIterations = 100000;
constexpr size_t kChunk = 1 << 20;

struct TCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using TCtx = std::unique_ptr<EVP_CIPHER_CTX, TCtxFree>;

class TKey {
public:
    TKey(const std::string& keyText, const unsigned char* salt) {
        if (PKCS5_PBKDF2_HMAC(keyText.data(), int(keyText.size()), salt, int(kSaltLen), kIterations, EVP_sha256(),
                              int(kKeyLen), bytes_) != 1)
            throw kv::Exception("密钥派生失败");
    }
    ~TKey() { OPENSSL_cleanse(bytes_, sizeof bytes_); }
    const unsigned char* data() const { return bytes_; }

private:
    unsigned char bytes_[kKeyLen];
};

const unsigned char* U(const std::string& s, size_t at = 0) {
    return reinterpret_cast<const unsigned char*>(s.data()) + at;
}

// Runs the cipher over the text in pieces (the library counts in int).
void Crypt(EVP_CIPHER_CTX* ctx, const std::string& in, size_t from, size_t len, std::string& out, bool encrypt) {
    out.resize(len);
    size_t done = 0;
    while (done < len) {
        const int n = int(std::min(kChunk, len - done));
        int outLen = 0;
        auto* dst = reinterpret_cast<unsigned char*>(out.data()) + done;
        const int ok = encrypt ? EVP_EncryptUpdate(ctx, dst, &outLen, U(in, from + done), n)
                               : EVP_DecryptUpdate(ctx, dst, &outLen, U(in, from + done), n);
        if (ok != 1 || outLen != n) throw kv::Exception("加解密处理失败");
        done += size_t(n);
    }
}

void WriteFile(const std::string& fileName, const std::string& a, const std::string& b = {}) {
    kv::MakeOwnerOnlyFile(fileName);
    std::ofstream f(fileName, std::ios::binary | std::ios::trunc);
    if (f) {
        f.write(a.data(), std::streamsize(a.size()));
        f.write(b.data(), std::streamsize(b.size()));
        f.close();
    }
    if (!f) {
        std::error_code ec;
        std::filesystem::remove(fileName, ec);
        throw kv::EFileError(kv::Format("写入文件[%s]失败", {fileName}));
    }
}

}  // namespace

namespace {

// A fresh header (random salt and nonce) and the cipher keyed for it, the
// header already authenticated.
TCtx StartSeal(uint8_t mode, const std::string& keyText, std::string& header) {
    if (keyText.empty()) throw kv::Exception("密钥为空");
    header.assign(kMagic, sizeof kMagic);
    header += char(kVersion);
    header += char(mode);
    unsigned char random[kSaltLen + kNonceLen];
    if (RAND_bytes(random, int(sizeof random)) != 1) throw kv::Exception("随机数生成失败");
    header.append(reinterpret_cast<const char*>(random), sizeof random);
    const unsigned char* salt = U(header, sizeof kMagic + 2);
    const unsigned char* nonce = salt + kSaltLen;

    const TKey key(keyText, salt);
    TCtx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(kNonceLen), nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &len, U(header), int(header.size())) != 1)
        throw kv::Exception("加密初始化失败");
    return ctx;
}

std::string FinishSeal(EVP_CIPHER_CTX* ctx) {
    unsigned char tag[kTagLen], none[16];
    int len = 0;
    if (EVP_EncryptFinal_ex(ctx, none, &len) != 1 || EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, int(kTagLen), tag) != 1)
        throw kv::Exception("加密失败");
    return std::string(reinterpret_cast<const char*>(tag), kTagLen);
}

// The source sealed into the target a piece at a time, so a large form
// never stands in memory whole; a target left half written is removed.
void SealStream(const std::string& source, const std::string& target, uint8_t mode, const std::string& keyText) {
    std::ifstream in(source, std::ios::binary);
    if (!in) throw kv::EFileError(kv::Format("读取文件[%s]失败", {source}));
    std::string header;
    TCtx ctx = StartSeal(mode, keyText, header);
    kv::MakeOwnerOnlyFile(target);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    const auto fail = [&](const char* what, const std::string& file) {
        out.close();
        std::error_code ec;
        std::filesystem::remove(target, ec);
        throw kv::EFileError(kv::Format(what, {file}));
    };
    if (!out.write(header.data(), std::streamsize(header.size()))) fail("写入文件[%s]失败", target);
    std::string plain(kChunk, '\0'), sealed;
    while (in) {
        in.read(plain.data(), std::streamsize(plain.size()));
        const size_t n = size_t(in.gcount());
        if (n == 0) break;
        Crypt(ctx.get(), plain, 0, n, sealed, true);
        if (!out.write(sealed.data(), std::streamsize(n))) fail("写入文件[%s]失败", target);
    }
    if (in.bad()) fail("读取文件[%s]失败", source);
    const std::string tag = FinishSeal(ctx.get());
    out.write(tag.data(), std::streamsize(tag.size()));
    out.close();
    if (!out) fail("写入文件[%s]失败", target);
}

}  // namespace

std::string SealText(const std::string& plain, uint8_t mode, const std::string& keyText) {
    std::string header;
    TCtx ctx = StartSeal(mode, keyText, header);
    std::string sealed;
    Crypt(ctx.get(), plain, 0, plain.size(), sealed, true);
    return header + sealed + FinishSeal(ctx.get());
}

bool TBaseFuncs::SealFile(const std::string& source, const std::string& target, uint8_t mode,
                          const std::string& keyText) {
    try {
        SealStream(source, target, mode, keyText);
        return true;
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.SealFile", e);
        return false;
    }
}

bool TBaseFuncs::UnsealFile(const std::string& source, const std::string& target, const std::string& keyText) {
    try {
        const std::string sealed = kv::LoadStringFromFile(source);
        if (sealed.size() < kHeaderLen + kTagLen || sealed.compare(0, sizeof kMagic, kMagic, sizeof kMagic) != 0)
            throw kv::Exception(kv::Format("[%s]不是加密文件", {source}));
        if (static_cast<unsigned char>(sealed[sizeof kMagic]) != kVersion)
            throw kv::Exception(kv::Format("[%s]的加密格式版本不支持", {source}));
        const unsigned char* salt = U(sealed, sizeof kMagic + 2);
        const unsigned char* nonce = salt + kSaltLen;
        const size_t bodyLen = sealed.size() - kHeaderLen - kTagLen;

        const TKey key(keyText, salt);
        TCtx ctx(EVP_CIPHER_CTX_new());
        int len = 0;
        if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(kNonceLen), nullptr) != 1 ||
            EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) != 1 ||
            EVP_DecryptUpdate(ctx.get(), nullptr, &len, U(sealed), int(kHeaderLen)) != 1)
            throw kv::Exception("解密初始化失败");
        std::string plain;
        Crypt(ctx.get(), sealed, kHeaderLen, bodyLen, plain, false);
        std::string tag = sealed.substr(kHeaderLen + bodyLen);
        unsigned char none[16];
        if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, int(kTagLen), tag.data()) != 1 ||
            EVP_DecryptFinal_ex(ctx.get(), none, &len) != 1) {
            OPENSSL_cleanse(plain.data(), plain.size());
            throw kv::Exception(kv::Format("[%s]密钥不正确或文件已被改动", {source}));
        }
        WriteFile(target, plain);
        return true;
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.UnsealFile", e);
        return false;
    }
}

}  // namespace kvhost
