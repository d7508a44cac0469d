// Sealed texts: the DES block against the standard's worked example, the
// sealed form round trip, the key text's first eight characters, the digest
// check and the unpadded last block.
#include <gtest/gtest.h>

#include "f_MorvDESCryptFile.h"
#include "f_PlatformManagerIntf.h"

namespace kv {
namespace {

std::string Hex(const std::string& bytes) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

std::string Bytes(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

TEST(SealedTextTest, DesBlockMatchesTheStandardExample) {
    // Key 133457799BBCDFF1 as the eight characters of those code points.
    const std::string key = "\x13\x34\x57\x79\xC2\x9B\xC2\xBC\xC3\x9F\xC3\xB1";
    ASSERT_EQ(Hex(SealedKeyText(key)), "133457799BBCDFF1");
    const TDes des(key);
    EXPECT_EQ(Hex(des.EncryptBlock(Bytes("0123456789ABCDEF"), 8)), "85E813540F0AB405");
    EXPECT_EQ(Hex(des.DecryptBlock(Bytes("85E813540F0AB405"), 8)), "0123456789ABCDEF");
    // A short block is filled with zero bits.
    EXPECT_EQ(des.EncryptBlock("AB", 2), des.EncryptBlock(std::string("AB\0\0\0\0\0\0", 8), 8));
}

TEST(SealedTextTest, KeyTextIsFilledOrCutToEightCharacters) {
    EXPECT_EQ(SealedKeyText("abc"), "abc?????");
    EXPECT_EQ(SealedKeyText(kDefaultSealedTextKey), "PtreWK85");
    const std::string sealed = EncryptTextWithCheck("<VERSION>3.1.0</VERSION>", kDefaultSealedTextKey);
    std::string plain;
    EXPECT_EQ(DecryptTextWithCheck(sealed, "PtreWK85", plain), kSealedOk);
    EXPECT_EQ(plain, "<VERSION>3.1.0</VERSION>");
    plain.clear();
    EXPECT_EQ(DecryptTextWithCheck(sealed, "PtreWK85VALUEZ", plain), kSealedOk);
    EXPECT_EQ(plain, "<VERSION>3.1.0</VERSION>");
}

TEST(SealedTextTest, DigestGuardsTheBody) {
    const std::string sealed = EncryptTextWithCheck("some content", "key");
    std::string plain = "untouched";
    std::string lower = sealed;
    for (size_t i = 0; i < 32; ++i) lower[i] = char(std::tolower(static_cast<unsigned char>(lower[i])));
    ASSERT_NE(lower, sealed);
    EXPECT_EQ(DecryptTextWithCheck(lower, "key", plain), kSealedDigestMismatch);
    std::string damaged = sealed;
    damaged.back() ^= 1;
    EXPECT_EQ(DecryptTextWithCheck(damaged, "key", plain), kSealedDigestMismatch);
    EXPECT_EQ(DecryptTextWithCheck("0123456789", "key", plain), kSealedDigestMismatch);
    EXPECT_EQ(plain, "untouched");
    // The empty body with the digest of the empty text.
    EXPECT_EQ(DecryptTextWithCheck(Md5HexUpper(""), "key", plain), kSealedOk);
    EXPECT_EQ(plain, "");
}

TEST(SealedTextTest, LastShortBlockStaysAsItIs) {
    const std::string content = "0123456789ABCDEFwxyz";  // 20 bytes
    const std::string sealed = EncryptTextWithCheck(content, kDefaultSealedTextKey);
    ASSERT_EQ(sealed.size(), 32 + content.size());
    EXPECT_EQ(sealed.substr(32 + 16), "wxyz");
    EXPECT_NE(sealed.substr(32, 16), content.substr(0, 16));
    std::string plain;
    EXPECT_TRUE(DecryptTextByKey(sealed.substr(32), kDefaultSealedTextKey, plain));
    EXPECT_EQ(plain, content);
}

}  // namespace
}  // namespace kv
