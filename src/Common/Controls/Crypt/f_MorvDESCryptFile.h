// Sealed texts: 32 upper-case hexadecimal digits of the MD5 of the body,
// then the body, the content enciphered with DES in ECB mode block by
// block, a last block shorter than 8 bytes kept as it is. The digest only
// detects damage: it proves nothing about who wrote the file.
//
// The key text is the installation's secret kSecretSealedTextKey
// (f_PlatformManagerIntf.h); only its first
// 8 characters count, a shorter one is filled with "?".
#pragma once

#include <memory>
#include <string>

struct DES_ks;

namespace kv {

// Results of DecryptTextWithCheck.
inline constexpr int kSealedOk = 0;
inline constexpr int kSealedDigestMismatch = 2;
inline constexpr int kSealedCipherFailed = 3;
inline constexpr int kSealedCipherRaised = 6;
inline constexpr int kSealedRaised = -1;

// The key text filled or cut to 8 characters.
std::string SealedKeyText(const std::string& key);

// One DES cipher under a key text.
class TDes {
public:
    explicit TDes(const std::string& key);
    // count bytes of block (at most 8; missing bytes are zero bits): the
    // 8 bytes of the result.
    std::string EncryptBlock(const std::string& block, int count) const;
    std::string DecryptBlock(const std::string& block, int count) const;

private:
    std::string Run(const std::string& block, int count, bool encrypt) const;
    std::shared_ptr<DES_ks> schedule_;
};

// Deciphers (or enciphers, for the packaging side) a whole body.
class TFileDES {
public:
    enum TDirection { dEncrypt, dDecrypt };
    TFileDES(std::string key, TDirection wanted) : key_(std::move(key)), wanted_(wanted) {}
    // False, and no output, when the direction asked for is refused or a
    // block fails.
    bool Run(const std::string& in, std::string& out);
    bool Status() const { return status_; }

private:
    std::string key_;
    TDirection wanted_;
    bool status_ = true;
};

// The MD5 of bytes as 32 upper-case hexadecimal digits.
std::string Md5HexUpper(const std::string& bytes);

int DecryptTextWithCheck(const std::string& data, const std::string& key, std::string& plain);
bool DecryptTextByKey(const std::string& data, const std::string& key, std::string& plain);
// The sealed form of plain (what the installation writes).
std::string EncryptTextWithCheck(const std::string& plain, const std::string& key);

}  // namespace kv
