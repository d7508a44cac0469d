// The host's file cipher: AES-256-GCM. A sealed file is
//   "KVSF" | version | mode | rounds (4, little-endian) | salt (16) | nonce (12) | cipher text | tag (16)
// and everything before the cipher text is authenticated with it.
//
// Version 3 files are keyed by HKDF-SHA256 under the file's salt and the
// caller's key text from the installation's master key: its secret
// MasterKey stretched by PBKDF2-HMAC-SHA256 in the header's rounds. A start
// derives that master once, and every file it seals or opens, under any
// key text, costs it no more than the expansion. A process seals version 3
// where its installation has a master key, else version 2.
//
// Version 2 files are keyed by PBKDF2-HMAC-SHA256 of the key text under the
// file's salt in the header's rounds; version 1 files (no rounds: 100,000
// of them) likewise. Both open as they always did: a process derives a key
// text's sealing key once, under a salt of its own drawn at random, and
// every file it seals so carries that salt; the keys it derived to open
// files are kept for the next file under the same salt.
//
// Files are sealed in the rounds of the setting KV_SEAL_KDF_ITER, 100,000
// without it, as in every installation; the test programs set it low (a
// test process seals and opens an installation's files under a few key
// texts, and the derivations were half of its time).
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

#include "../Platform/Installation.h"
#include "BaseFuncs.h"
#include "f_BusinessIntf.h"
#include "f_PlatformManagerIntf.h"

namespace kvhost {
namespace {

constexpr char kMagic[4] = {'K', 'V', 'S', 'F'};
constexpr unsigned char kVersion1 = 1, kVersion2 = 2, kVersion3 = 3;
constexpr size_t kSaltLen = 16, kNonceLen = 12, kTagLen = 16, kKeyLen = 32, kRoundsLen = 4;
constexpr size_t kHeaderLen1 = sizeof kMagic + 2 + kSaltLen + kNonceLen;
constexpr size_t kHeaderLen = kHeaderLen1 + kRoundsLen;
constexpr int kRounds1 = 100000;
constexpr int kMaxRounds = 100'000'000;
constexpr const char* kRoundsSetting = "KV_SEAL_KDF_ITER";
constexpr size_t kChunk = 1 << 20;

struct TCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using TCtx = std::unique_ptr<EVP_CIPHER_CTX, TCtxFree>;

const unsigned char* U(const std::string& s, size_t at = 0) {
    return reinterpret_cast<const unsigned char*>(s.data()) + at;
}

// The rounds this process seals in: the setting's, when it is a whole
// number from 1 to kMaxRounds, otherwise version 1's.
int SealingRounds() {
    static const int rounds = [] {
        const char* setting = std::getenv(kRoundsSetting);
        const int n = setting ? kv::StrToIntDef(setting, 0) : 0;
        return n >= 1 && n <= kMaxRounds ? n : kRounds1;
    }();
    return rounds;
}

void PutRounds(std::string& header, int rounds) {
    for (int i = 0; i < int(kRoundsLen); ++i) header += char((unsigned(rounds) >> (8 * i)) & 0xff);
}

int RoundsAt(const unsigned char* p) {
    unsigned rounds = 0;
    for (int i = int(kRoundsLen) - 1; i >= 0; --i) rounds = (rounds << 8) | p[i];
    return rounds > unsigned(kMaxRounds) ? 0 : int(rounds);
}

using TKeyBytes = std::array<unsigned char, kKeyLen>;
using TSalt = std::array<unsigned char, kSaltLen>;

// The stretching derivations this process ran.
std::atomic<int> g_derivations{0};

// The salt of the masters' derivation: each master key is a secret of its
// own, drawn at random.
constexpr unsigned char kMasterSalt[kSaltLen] = {'K', 'V', 'S', 'F', '3', ' ', 'm', 'a',
                                                 's', 't', 'e', 'r', ' ', 'k', 'e', 'y'};

// The keys this process derived, each under its key text's digest and salt.
// Sealing takes the one kept for sealing under its key text; opening the
// one of the file's salt; a master the one of its secret. A process uses
// few key texts and one master, so a few slots do.
class TDerivedKeys {
public:
    static TDerivedKeys& Instance() {
        static TDerivedKeys keys;
        return keys;
    }
    ~TDerivedKeys() {
        OPENSSL_cleanse(entries_.data(), sizeof entries_);
        OPENSSL_cleanse(masters_.data(), sizeof masters_);
    }

    // The key to seal with and its salt: drawn and derived on first use.
    void ForSealing(const std::string& keyText, int rounds, TSalt& salt, TKeyBytes& key) {
        const TDigest id = Digest(keyText);
        std::lock_guard<std::mutex> g(mu_);
        for (size_t i = 0; i < used_; ++i)
            if (const TEntry& e = entries_[i]; e.Sealing && e.Id == id && e.Rounds == rounds) {
                salt = e.Salt;
                key = e.Key;
                return;
            }
        if (RAND_bytes(salt.data(), int(salt.size())) != 1) throw kv::Exception("随机数生成失败");
        Derive(keyText, salt, rounds, key);
        Keep(id, salt, rounds, key, true);
    }

    // The master key of the secret in rounds: derived on first use.
    void ForMaster(const std::string& secret, int rounds, TKeyBytes& key) {
        TDigest id = Digest("master:" + secret);
        TSalt salt;
        std::memcpy(salt.data(), kMasterSalt, salt.size());
        std::lock_guard<std::mutex> g(mu_);
        for (size_t i = 0; i < usedMasters_; ++i)
            if (const TEntry& e = masters_[i]; e.Id == id && e.Rounds == rounds) {
                key = e.Key;
                return;
            }
        Derive(secret, salt, rounds, key);
        TEntry& e = masters_[usedMasters_ < kMasters ? usedMasters_++ : 0];
        e.Id = id;
        e.Salt = salt;
        e.Key = key;
        e.Rounds = rounds;
        e.Sealing = false;
    }

    // Every key kept wiped: the next file derives again, as a new start does.
    void Forget() {
        std::lock_guard<std::mutex> g(mu_);
        OPENSSL_cleanse(entries_.data(), sizeof entries_);
        OPENSSL_cleanse(masters_.data(), sizeof masters_);
        used_ = next_ = usedMasters_ = 0;
    }

    // The key of a file sealed under salt in rounds.
    void ForOpening(const std::string& keyText, const unsigned char* saltBytes, int rounds, TKeyBytes& key) {
        const TDigest id = Digest(keyText);
        TSalt salt;
        std::memcpy(salt.data(), saltBytes, salt.size());
        std::lock_guard<std::mutex> g(mu_);
        for (size_t i = 0; i < used_; ++i)
            if (const TEntry& e = entries_[i]; e.Id == id && e.Salt == salt && e.Rounds == rounds) {
                key = e.Key;
                return;
            }
        Derive(keyText, salt, rounds, key);
        Keep(id, salt, rounds, key, false);
    }

private:
    using TDigest = std::array<unsigned char, SHA256_DIGEST_LENGTH>;
    struct TEntry {
        TDigest Id;
        TSalt Salt;
        TKeyBytes Key;
        int Rounds;
        bool Sealing;
    };
    static constexpr size_t kKept = 16, kMasters = 4;

    static TDigest Digest(const std::string& keyText) {
        TDigest d;
        SHA256(U(keyText), keyText.size(), d.data());
        return d;
    }
    static void Derive(const std::string& keyText, const TSalt& salt, int rounds, TKeyBytes& key) {
        ++g_derivations;
        if (PKCS5_PBKDF2_HMAC(keyText.data(), int(keyText.size()), salt.data(), int(salt.size()), rounds,
                              EVP_sha256(), int(key.size()), key.data()) != 1)
            throw kv::Exception("密钥派生失败");
    }
    // The slots are fixed, so no copy of a key is left behind in freed
    // memory. Opening keys give way first, round the slots; the sealing
    // keys only when nothing else is left, as each would cost the next file
    // a salt of its own and a derivation again.
    void Keep(const TDigest& id, const TSalt& salt, int rounds, const TKeyBytes& key, bool sealing) {
        size_t at = used_;
        if (used_ < kKept) {
            ++used_;
        } else {
            at = next_;
            for (size_t i = 0; i < kKept; ++i)
                if (!entries_[(next_ + i) % kKept].Sealing) {
                    at = (next_ + i) % kKept;
                    break;
                }
            next_ = (at + 1) % kKept;
        }
        TEntry& e = entries_[at];
        e.Id = id;
        e.Salt = salt;
        e.Key = key;
        e.Rounds = rounds;
        e.Sealing = sealing;
    }

    std::mutex mu_;
    std::array<TEntry, kKept> entries_{};
    std::array<TEntry, kMasters> masters_{};
    size_t used_ = 0, next_ = 0, usedMasters_ = 0;
};

// A derived key on the stack, wiped when it goes.
struct TKey {
    TKeyBytes Bytes;
    ~TKey() { OPENSSL_cleanse(Bytes.data(), Bytes.size()); }
    const unsigned char* data() const { return Bytes.data(); }
};

// The current installation's master key in rounds; false when it has none.
bool InstallationMaster(int rounds, TKeyBytes& master) {
    auto installation = CurrentInstallation();
    std::string secret;
    if (!installation || !installation->Secret(kv::kSecretMasterKey, secret) || secret.empty()) return false;
    TDerivedKeys::Instance().ForMaster(secret, rounds, master);
    OPENSSL_cleanse(secret.data(), secret.size());
    return true;
}

// A version 3 file's key: the master expanded under the file's salt, for
// the key text (its digest).
void ExpandFileKey(const TKeyBytes& master, const unsigned char* salt, const std::string& keyText, TKeyBytes& key) {
    unsigned char info[5 + SHA256_DIGEST_LENGTH];
    std::memcpy(info, "KVSF3", 5);
    SHA256(U(keyText), keyText.size(), info + 5);
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr);
    size_t len = key.size();
    const bool ok = ctx && EVP_PKEY_derive_init(ctx) == 1 && EVP_PKEY_CTX_set_hkdf_md(ctx, EVP_sha256()) == 1 &&
                    EVP_PKEY_CTX_set1_hkdf_salt(ctx, salt, int(kSaltLen)) == 1 &&
                    EVP_PKEY_CTX_set1_hkdf_key(ctx, master.data(), int(master.size())) == 1 &&
                    EVP_PKEY_CTX_add1_hkdf_info(ctx, info, int(sizeof info)) == 1 &&
                    EVP_PKEY_derive(ctx, key.data(), &len) == 1 && len == key.size();
    EVP_PKEY_CTX_free(ctx);
    if (!ok) throw kv::Exception("密钥派生失败");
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
    TSalt salt;
    TKey key, master;
    const int rounds = SealingRounds();
    const bool mastered = InstallationMaster(rounds, master.Bytes);
    if (mastered) {
        if (RAND_bytes(salt.data(), int(salt.size())) != 1) throw kv::Exception("随机数生成失败");
        ExpandFileKey(master.Bytes, salt.data(), keyText, key.Bytes);
    } else {
        TDerivedKeys::Instance().ForSealing(keyText, rounds, salt, key.Bytes);
    }
    unsigned char nonceBytes[kNonceLen];
    if (RAND_bytes(nonceBytes, int(sizeof nonceBytes)) != 1) throw kv::Exception("随机数生成失败");
    header.assign(kMagic, sizeof kMagic);
    header += char(mastered ? kVersion3 : kVersion2);
    header += char(mode);
    PutRounds(header, rounds);
    header.append(reinterpret_cast<const char*>(salt.data()), salt.size());
    header.append(reinterpret_cast<const char*>(nonceBytes), sizeof nonceBytes);
    const unsigned char* nonce = U(header, kHeaderLen - kNonceLen);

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

void DeriveInstallationMaster() {
    try {
        TKey master;
        InstallationMaster(SealingRounds(), master.Bytes);
    } catch (const std::exception& e) {
        kv::LogDebug(std::string("[DeriveInstallationMaster]") + e.what());
    }
}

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

std::string OpenSealedText(const std::string& sealed, const std::string& keyText, const std::string& name) {
    if (sealed.size() < kHeaderLen1 + kTagLen || sealed.compare(0, sizeof kMagic, kMagic, sizeof kMagic) != 0)
        throw kv::Exception(kv::Format("[%s]不是加密文件", {name}));
    const unsigned char version = static_cast<unsigned char>(sealed[sizeof kMagic]);
    if (version != kVersion1 && version != kVersion2 && version != kVersion3)
        throw kv::Exception(kv::Format("[%s]的加密格式版本不支持", {name}));
    const size_t headerLen = version == kVersion1 ? kHeaderLen1 : kHeaderLen;
    if (sealed.size() < headerLen + kTagLen) throw kv::Exception(kv::Format("[%s]不是加密文件", {name}));
    const int rounds = version == kVersion1 ? kRounds1 : RoundsAt(U(sealed, sizeof kMagic + 2));
    if (rounds < 1) throw kv::Exception(kv::Format("[%s]的密钥派生轮数无效", {name}));
    const unsigned char* salt = U(sealed, headerLen - kNonceLen - kSaltLen);
    const unsigned char* nonce = salt + kSaltLen;
    const size_t bodyLen = sealed.size() - headerLen - kTagLen;

    TKey key;
    if (version == kVersion3) {
        TKey master;
        if (!InstallationMaster(rounds, master.Bytes))
            throw kv::Exception(kv::Format("[%s]由安装的主密钥加密，当前安装没有主密钥", {name}));
        ExpandFileKey(master.Bytes, salt, keyText, key.Bytes);
    } else {
        TDerivedKeys::Instance().ForOpening(keyText, salt, rounds, key.Bytes);
    }
    TCtx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(kNonceLen), nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, U(sealed), int(headerLen)) != 1)
        throw kv::Exception("解密初始化失败");
    std::string plain;
    Crypt(ctx.get(), sealed, headerLen, bodyLen, plain, false);
    std::string tag = sealed.substr(headerLen + bodyLen);
    unsigned char none[16];
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, int(kTagLen), tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), none, &len) != 1) {
        OPENSSL_cleanse(plain.data(), plain.size());
        throw kv::Exception(kv::Format("[%s]密钥不正确或文件已被改动", {name}));
    }
    return plain;
}

bool TBaseFuncs::UnsealFile(const std::string& source, const std::string& target, const std::string& keyText) {
    try {
        WriteFile(target, OpenSealedText(kv::LoadStringFromFile(source), keyText, source));
        return true;
    } catch (const std::exception& e) {
        kv::LogMethodError("TBaseFuncs.UnsealFile", e);
        return false;
    }
}

int KeyDerivations() { return g_derivations.load(); }

void ForgetDerivedKeys() { TDerivedKeys::Instance().Forget(); }

}  // namespace kvhost
