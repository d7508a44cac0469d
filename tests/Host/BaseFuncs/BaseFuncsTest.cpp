// The host's common-function service as a module reaches it: through the
// factory by GUID, instance "Default".
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "HostApi.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"

namespace {

namespace fs = std::filesystem;

class BaseFuncs : public ::testing::Test {
protected:
    void SetUp() override {
        kvhost::ServiceFactory();
        funcs_ = kv::GetBaseFuncs();
        ASSERT_TRUE(funcs_);
        dir_ = fs::temp_directory_path() / ("kv_basefuncs_" + kv::TGUID::NewGUID().ToString());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const char* name) const { return (dir_ / name).string(); }

    kv::IPtr<kv::IBaseFuncs> funcs_;
    fs::path dir_;
};

TEST_F(BaseFuncs, StaffNumbersCompareAsAClerkReadsThem) {
    struct Case {
        const char *a, *b;
        int sign;
    };
    const Case cases[] = {
        {"2", "10", -1},          // numbers by value, not by text
        {"10", "2", 1},
        {"009", "10", -1},        // leading zeros do not count
        {"A2", "A10", -1},        // a number inside a text
        {"A10", "B1", -1},        // then the text
        {"a1", "A2", -1},         // letters without case
        {"10", "A1", -1},         // digits before letters
        {"001", "1", -1},         // equal numbers still get one order
        {"0012", "0012", 0},
        {"张三2", "张三10", -1},  // wide characters before the number
        {"", "1", -1},
        {"A1", "张三", -1},       // plain letters before wide characters
        {" 7", "10", -1},         // blanks around do not count
        {"Z9", "z10", -1},
        {"章1", "张1", -1},       // wide characters by their code-page bytes: the second
        {"李9", "张1", -1},       // and the first
        {"b李", "B张", -1},       // a folded letter, then the wide character
        {"\t7 ", "7", -1},        // blanks trimmed for the order, kept for the tie
        {"  ", "", 1},
    };
    for (const Case& c : cases) {
        const int r = funcs_->CompareGH(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
        const int back = funcs_->CompareGH(c.b, c.a);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " vs " << c.a;
    }
}

TEST_F(BaseFuncs, SealedFileOpensWithItsKeyOnly) {
    std::string content = "<taxML>申报数据</taxML>";
    content += std::string("\0\x01\xff", 3);
    kv::SaveStringToFile(content, Path("plain.xml"));

    ASSERT_TRUE(funcs_->SealFile(Path("plain.xml"), Path("sealed.dat"), 0, "查询文件密钥"));
    const std::string sealed = kv::LoadStringFromFile(Path("sealed.dat"));
    EXPECT_EQ(sealed.find("申报数据"), std::string::npos) << "the text is not readable in the sealed file";

    ASSERT_TRUE(funcs_->UnsealFile(Path("sealed.dat"), Path("opened.xml"), "查询文件密钥"));
    EXPECT_EQ(kv::LoadStringFromFile(Path("opened.xml")), content);

    EXPECT_FALSE(funcs_->UnsealFile(Path("sealed.dat"), Path("wrong.xml"), "另一个密钥"));
    EXPECT_FALSE(fs::exists(Path("wrong.xml")));
}

TEST_F(BaseFuncs, SealingTwiceGivesDifferentFiles) {
    kv::SaveStringToFile("same", Path("plain.txt"));
    ASSERT_TRUE(funcs_->SealFile(Path("plain.txt"), Path("a.dat"), 0, "k"));
    ASSERT_TRUE(funcs_->SealFile(Path("plain.txt"), Path("b.dat"), 0, "k"));
    EXPECT_NE(kv::LoadStringFromFile(Path("a.dat")), kv::LoadStringFromFile(Path("b.dat")));
}

TEST_F(BaseFuncs, ChangedOrForeignFilesAreRefused) {
    kv::SaveStringToFile(std::string(5000, 'x'), Path("plain.txt"));
    ASSERT_TRUE(funcs_->SealFile(Path("plain.txt"), Path("sealed.dat"), 0, "k"));
    const std::string sealed = kv::LoadStringFromFile(Path("sealed.dat"));

    // One flipped bit in each region: magic, mode, salt, nonce, body, tag; then cut short.
    for (size_t at : {size_t(0), size_t(5), size_t(6), size_t(22), size_t(40), sealed.size() - 1}) {
        std::string bad = sealed;
        bad[at] = char(bad[at] ^ 0x01);
        kv::SaveStringToFile(bad, Path("bad.dat"));
        EXPECT_FALSE(funcs_->UnsealFile(Path("bad.dat"), Path("out.txt"), "k")) << "byte " << at;
        EXPECT_FALSE(fs::exists(Path("out.txt"))) << "byte " << at;
    }
    kv::SaveStringToFile(sealed.substr(0, sealed.size() - 1), Path("short.dat"));
    EXPECT_FALSE(funcs_->UnsealFile(Path("short.dat"), Path("out.txt"), "k"));
    EXPECT_FALSE(funcs_->UnsealFile(Path("plain.txt"), Path("out.txt"), "k")) << "never sealed";
    EXPECT_FALSE(fs::exists(Path("out.txt")));
}

TEST_F(BaseFuncs, FailuresAreAnsweredNotRaised) {
    kv::SaveStringToFile("x", Path("plain.txt"));
    EXPECT_FALSE(funcs_->SealFile(Path("missing.txt"), Path("s.dat"), 0, "k"));
    EXPECT_FALSE(funcs_->SealFile(Path("plain.txt"), Path("no/such/folder/s.dat"), 0, "k"));
    EXPECT_FALSE(funcs_->SealFile(Path("plain.txt"), Path("s.dat"), 0, "")) << "no key, no sealing";
    EXPECT_FALSE(funcs_->UnsealFile(Path("missing.dat"), Path("o.txt"), "k"));
}

TEST_F(BaseFuncs, FilesOfEverySizeRoundTrip) {
    // Sealing goes a megabyte at a time: empty, one byte, exactly one piece,
    // and several pieces with a short last one.
    for (size_t size : {size_t(0), size_t(1), size_t(1) << 20, (size_t(5) << 19) + 3}) {
        std::string content(size, '\0');
        for (size_t i = 0; i < size; ++i) content[i] = char((i * 131 + i / 7) & 0xff);
        kv::SaveStringToFile(content, Path("plain.bin"));
        ASSERT_TRUE(funcs_->SealFile(Path("plain.bin"), Path("s.dat"), 0, "k")) << size;
        EXPECT_EQ(fs::file_size(Path("s.dat")), size + 38 + 16) << "header, body and tag";
        ASSERT_TRUE(funcs_->UnsealFile(Path("s.dat"), Path("o.bin"), "k")) << size;
        EXPECT_EQ(kv::LoadStringFromFile(Path("o.bin")), content) << size;
    }
}

// A sealed file as every version writes it, built with OpenSSL alone under
// a salt of the file's own, as versions that derived a key per file did.
std::string SealedUnderOwnSalt(const std::string& plain, const std::string& keyText) {
    unsigned char salt[16], nonce[12], key[32], tag[16];
    RAND_bytes(salt, sizeof salt);
    RAND_bytes(nonce, sizeof nonce);
    PKCS5_PBKDF2_HMAC(keyText.data(), int(keyText.size()), salt, sizeof salt, 100000, EVP_sha256(), sizeof key, key);
    std::string header = "KVSF";
    header += char(1);
    header += char(0);
    header.append(reinterpret_cast<const char*>(salt), sizeof salt);
    header.append(reinterpret_cast<const char*>(nonce), sizeof nonce);
    std::string body(plain.size(), '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key, nonce);
    EVP_EncryptUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(header.data()), int(header.size()));
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(body.data()), &len,
                      reinterpret_cast<const unsigned char*>(plain.data()), int(plain.size()));
    EVP_EncryptFinal_ex(ctx, tag, &len);
    EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, sizeof tag, tag);
    EVP_CIPHER_CTX_free(ctx);
    return header + body + std::string(reinterpret_cast<const char*>(tag), sizeof tag);
}

std::string SaltOf(const std::string& sealed) { return sealed.substr(10, 16); }
std::string NonceOf(const std::string& sealed) { return sealed.substr(26, 12); }
uint32_t RoundsOf(const std::string& sealed) {
    uint32_t rounds = 0;
    for (int i = 3; i >= 0; --i) rounds = (rounds << 8) | static_cast<unsigned char>(sealed[6 + i]);
    return rounds;
}

// A process derives a key text's sealing key once: what it seals shares the
// salt, and so only the nonce tells two files apart; a repeated nonce under
// one key would give the cipher away.
TEST_F(BaseFuncs, OneProcessSealsUnderOneSaltWithANonceAFile) {
    std::set<std::string> salts, nonces;
    for (int i = 0; i < 40; ++i) {
        const std::string content = "第" + std::to_string(i) + "个文件";
        kv::SaveStringToFile(content, Path("plain.txt"));
        const std::string name = "s" + std::to_string(i) + ".dat";
        ASSERT_TRUE(funcs_->SealFile(Path("plain.txt"), Path(name.c_str()), 0, "数据文件密钥"));
        const std::string sealed = kv::LoadStringFromFile(Path(name.c_str()));
        salts.insert(SaltOf(sealed));
        nonces.insert(NonceOf(sealed));
        ASSERT_TRUE(funcs_->UnsealFile(Path(name.c_str()), Path("o.txt"), "数据文件密钥"));
        EXPECT_EQ(kv::LoadStringFromFile(Path("o.txt")), content);
    }
    EXPECT_EQ(salts.size(), 1u);
    EXPECT_EQ(nonces.size(), 40u);

    kv::SaveStringToFile("x", Path("plain.txt"));
    ASSERT_TRUE(funcs_->SealFile(Path("plain.txt"), Path("other.dat"), 0, "另一个密钥"));
    EXPECT_NE(SaltOf(kv::LoadStringFromFile(Path("other.dat"))), *salts.begin()) << "each key text its own salt";
}

// Installations sealed before keep opening: each file under a salt of its
// own, more of them than the keys a process keeps, the wrong key refused;
// sealing afterwards still goes under the process's one salt.
TEST_F(BaseFuncs, FilesSealedUnderSaltsOfTheirOwnStillOpen) {
    kv::SaveStringToFile("before", Path("plain.txt"));
    ASSERT_TRUE(funcs_->SealFile(Path("plain.txt"), Path("first.dat"), 0, "k"));
    const std::string salt = SaltOf(kv::LoadStringFromFile(Path("first.dat")));

    for (int round = 0; round < 2; ++round)  // the second round after the first pushed keys out
        for (int i = 0; i < 18; ++i) {
            const std::string content = "旧版本的文件 " + std::to_string(i);
            const std::string name = "old" + std::to_string(i) + ".dat";
            if (round == 0) kv::SaveStringToFile(SealedUnderOwnSalt(content, "k"), Path(name.c_str()));
            ASSERT_TRUE(funcs_->UnsealFile(Path(name.c_str()), Path("o.txt"), "k")) << name;
            EXPECT_EQ(kv::LoadStringFromFile(Path("o.txt")), content);
            if (i < 3) { EXPECT_FALSE(funcs_->UnsealFile(Path(name.c_str()), Path("w.txt"), "K")) << name; }
        }
    EXPECT_FALSE(fs::exists(Path("w.txt")));

    ASSERT_TRUE(funcs_->SealFile(Path("plain.txt"), Path("after.dat"), 0, "k"));
    EXPECT_EQ(SaltOf(kv::LoadStringFromFile(Path("after.dat"))), salt);
    ASSERT_TRUE(funcs_->UnsealFile(Path("first.dat"), Path("o.txt"), "k"));
    EXPECT_EQ(kv::LoadStringFromFile(Path("o.txt")), "before");
}

// A file carries the rounds it was sealed in (the setting's: the test
// programs seal in few) under the tag: a file whose rounds were changed no
// longer opens, and a count no file is sealed in is refused by name.
TEST_F(BaseFuncs, AFileCarriesItsRoundsUnderTheTag) {
    kv::SaveStringToFile("轮数", Path("plain.txt"));
    ASSERT_TRUE(funcs_->SealFile(Path("plain.txt"), Path("s.dat"), 0, "k"));
    const std::string sealed = kv::LoadStringFromFile(Path("s.dat"));
    EXPECT_EQ(sealed[4], char(2)) << "version";
    EXPECT_EQ(RoundsOf(sealed), uint32_t(std::stoi(std::getenv("KV_SEAL_KDF_ITER"))));

    struct Case {
        const char* name;
        uint32_t rounds;
        const char* error;
    };
    for (const Case& c : {Case{"changed", RoundsOf(sealed) + 1, "密钥不正确或文件已被改动"},
                          Case{"none", 0, "密钥派生轮数无效"}, Case{"too many", 0xFFFFFFFFu, "密钥派生轮数无效"}}) {
        std::string changed = sealed;
        for (int i = 0; i < 4; ++i) changed[size_t(6 + i)] = char((c.rounds >> (8 * i)) & 0xff);
        kv::SaveStringToFile(changed, Path("changed.dat"));
        kvhost::ClearRecentLogLines();
        EXPECT_FALSE(funcs_->UnsealFile(Path("changed.dat"), Path("o.txt"), "k")) << c.name;
        std::string log;
        for (const std::string& line : kvhost::RecentLogLines()) log += line + "\n";
        EXPECT_NE(log.find(c.error), std::string::npos) << c.name << ": " << log;
    }
    EXPECT_FALSE(fs::exists(Path("o.txt")));
    ASSERT_TRUE(funcs_->UnsealFile(Path("s.dat"), Path("o.txt"), "k"));
    EXPECT_EQ(kv::LoadStringFromFile(Path("o.txt")), "轮数");
}

// The identifiers of stored records: made under a key, they pass under it
// alone; anything else, or one digit changed, fails.
TEST_F(BaseFuncs, MarkedIdentifiersPassUnderTheirKeyOnly) {
    const std::string key = "1f2e3d4c5b6a79880796a5b4c3d2e1f0", other = "another key";
    const std::string id = funcs_->NewMarkedID(key);
    ASSERT_EQ(id.size(), 36u);
    for (size_t i = 0; i < id.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        EXPECT_TRUE(dash ? id[i] == '-' : std::isxdigit(static_cast<unsigned char>(id[i])) && !std::islower(id[i]))
            << id;
    }
    EXPECT_TRUE(funcs_->VerifyRecordText(key, id));
    EXPECT_FALSE(funcs_->VerifyRecordText(other, id));
    EXPECT_FALSE(funcs_->VerifyRecordText("", id));
    EXPECT_NE(funcs_->NewMarkedID(key), id);
    // Every digit, the random part and the mark alike, is covered.
    for (size_t i = 0; i < id.size(); ++i) {
        if (id[i] == '-') continue;
        std::string changed = id;
        changed[i] = id[i] == '0' ? '1' : '0';
        EXPECT_FALSE(funcs_->VerifyRecordText(key, changed)) << changed;
    }
    for (const std::string& text : {funcs_->NewUniqueID(), std::string(), kv::LowerCase(id), id.substr(1), id + "0",
                                    kv::StringReplace(id, "-", "")})
        if (text != id) {
            EXPECT_FALSE(funcs_->VerifyRecordText(key, text)) << text;
        }
    EXPECT_EQ(funcs_->NewMarkedID(""), "");
}

// Marks made under keys in turn (one a prefix of another) are each the
// HMAC-SHA256 of their random digits under their own key.
TEST_F(BaseFuncs, MarksUnderKeysInTurnAreEachTheirKeysHmac) {
    const std::string keys[] = {"k", "k2", "k", "1f2e3d4c5b6a79880796a5b4c3d2e1f0", "k2", std::string(100, 'x')};
    for (const std::string& key : keys) {
        const std::string id = funcs_->NewMarkedID(key), digits = kv::StringReplace(id, "-", "");
        ASSERT_EQ(digits.size(), 32u) << key;
        unsigned char mac[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        ASSERT_TRUE(HMAC(EVP_sha256(), key.data(), int(key.size()), reinterpret_cast<const unsigned char*>(digits.data()),
                         16, mac, &length));
        std::string expected;
        for (unsigned i = 0; i < 8; ++i) {
            expected += "0123456789ABCDEF"[mac[i] >> 4];
            expected += "0123456789ABCDEF"[mac[i] & 15];
        }
        EXPECT_EQ(digits.substr(16), expected) << key;
        for (const std::string& other : keys)
            EXPECT_EQ(funcs_->VerifyRecordText(other, id), other == key) << key << " / " << other;
    }
}

// More identifiers than one draw of random digits holds, on two threads and
// in a forked child: all distinct, each passing under its key.
TEST_F(BaseFuncs, MarkedIdentifiersStayDistinctAcrossDrawsThreadsAndAFork) {
    const std::string key = "k";
    std::vector<std::string> ids;
    std::thread other([&] {
        for (int i = 0; i < 600; ++i) ids.push_back(funcs_->NewMarkedID(key));
    });
    other.join();
    for (int i = 0; i < 600; ++i) ids.push_back(funcs_->NewMarkedID(key));
    int pipe_[2];
    ASSERT_EQ(::pipe(pipe_), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string id = funcs_->NewMarkedID(key);
        const ssize_t written = ::write(pipe_[1], id.data(), id.size());
        ::_exit(written == ssize_t(id.size()) ? 0 : 1);
    }
    char buffer[64] = {};
    const ssize_t read = ::read(pipe_[0], buffer, sizeof buffer);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipe_[0]);
    ::close(pipe_[1]);
    ASSERT_GT(read, 0);
    const std::string parentNext = funcs_->NewMarkedID(key);
    ids.push_back(std::string(buffer, size_t(read)));
    ids.push_back(parentNext);
    for (const std::string& id : ids) EXPECT_TRUE(funcs_->VerifyRecordText(key, id)) << id;
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    EXPECT_EQ(ids.size(), 1202u);
}

TEST_F(BaseFuncs, CellTextsCompareAsNumbersRatesOrTexts) {
    struct Case {
        const char *a, *b;
        int number, rate, text;
    };
    const Case cases[] = {
        {"10", "9", 1, 1, -1},      {"1,000.50", "999", 1, 1, -1}, {"3%", "0.03", -1, 0, 1},
        {"", "0", -1, -1, -1},      {"abc", "5", -1, -1, 1},       {"2.00", "2", 0, 0, 1},
        {"张三", "李四", -1, -1, -1}, {"-1", "", 1, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(funcs_->CompareNumber(c.a, c.b), c.number) << c.a << " " << c.b;
        EXPECT_EQ(funcs_->CompareNumber(c.b, c.a), -c.number) << c.b << " " << c.a;
        EXPECT_EQ(funcs_->CompareRate(c.a, c.b), c.rate) << c.a << " " << c.b;
        EXPECT_EQ(funcs_->CompareText(c.a, c.b), c.text) << c.a << " " << c.b;
    }
}

}  // namespace
