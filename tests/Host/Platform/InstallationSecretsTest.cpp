// The installation's secrets file: made with random keys at first start,
// and a key that came later added to an older file without touching the
// keys it holds; the sealed texts it makes; the data set sealed under one
// derived key.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>

#include "TestInstallation.h"
#include "f_BaseFuncsIntf.h"
#include "f_MorvDESCryptFile.h"
#include "f_PlatformManagerIntf.h"
#include "f_SysUtils.h"

namespace kv::test {
namespace {

std::string RecordKey() {
    std::string key;
    EXPECT_TRUE(GetPlatformManager()->GetSecret(kSecretRecordKey, key));
    return key;
}

TEST(InstallationSecrets, AnOlderFileGetsTheRecordKeyAndKeepsItsOwn) {
    TTestInstallation install;
    const std::string file = install.File("Common/secrets.ini");
    const std::string made = RecordKey();
    EXPECT_EQ(made.size(), 64u) << "32 random bytes as hexadecimal digits";

    // The file as an installation made before the record key had it.
    std::string older;
    for (const std::string& line : SplitString(LoadStringFromFile(file), '\n'))
        if (line.rfind(std::string(kSecretRecordKey) + "=", 0) != 0 && !line.empty()) older += line + "\n";
    older.pop_back();  // no line break at the end either
    SaveStringToFile(older, file);
    ::chmod(file.c_str(), 0600);

    install.Restart();
    const std::string added = RecordKey();
    EXPECT_EQ(added.size(), 64u);
    EXPECT_NE(added, made);
    const std::string now = LoadStringFromFile(file);
    EXPECT_EQ(now.substr(0, older.size()), older) << "the keys there stay as they were";
    EXPECT_EQ(now.substr(older.size()), "\n" + std::string(kSecretRecordKey) + "=" + added + "\n");

    install.Restart();
    EXPECT_EQ(RecordKey(), added) << "added once";
    std::string dbKey;
    EXPECT_TRUE(GetPlatformManager()->GetSecret(kSecretDBKey, dbKey));
    EXPECT_FALSE(dbKey.empty());
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// The component version is installed as a sealed text under the sealed-text
// key, which keeps the value installations always had; an older secrets
// file gets that key with that value.
TEST(InstallationSecrets, ComponentVersionIsASealedTextUnderItsKey) {
    TTestInstallation install;
    std::string key;
    ASSERT_TRUE(GetPlatformManager()->GetSecret(kSecretSealedTextKey, key));
    EXPECT_EQ(key, kDefaultSealedTextKey);
    const std::string sealed = LoadStringFromFile(install.File("AppComs/Main/ARUKHDAppComs.app"));
    std::string plain;
    ASSERT_EQ(DecryptTextWithCheck(sealed, key, plain), kSealedOk);
    EXPECT_NE(plain.find("<VERSION>"), std::string::npos);
    EXPECT_NE(plain.find("</VERSION>"), std::string::npos);
    EXPECT_NE(sealed.substr(32), plain) << "the body is enciphered";

    const std::string file = install.File("Common/secrets.ini");
    std::string older;
    for (const std::string& line : SplitString(LoadStringFromFile(file), '\n'))
        if (line.rfind(std::string(kSecretSealedTextKey) + "=", 0) != 0 && !line.empty()) older += line + "\n";
    SaveStringToFile(older, file);
    ::chmod(file.c_str(), 0600);
    install.Restart();
    key.clear();
    ASSERT_TRUE(GetPlatformManager()->GetSecret(kSecretSealedTextKey, key));
    EXPECT_EQ(key, kDefaultSealedTextKey);
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// A fresh installation seals its data set under one key derived once: every
// sealed file of the manifest carries the one salt and a nonce of its own,
// and opens under the installation's data-file key.
TEST(InstallationSecrets, TheDataSetIsSealedUnderOneSaltWithANonceAFile) {
    TTestInstallation install({}, "STARTTYPE=1", {}, TTestInstallation::TKeys::Own);
    std::string key;
    ASSERT_TRUE(GetPlatformManager()->GetSecret(kSecretDataFileKey, key));
    std::set<std::string> salts, nonces;
    int sealed = 0;
    for (const std::string& raw : SplitString(LoadStringFromFile(std::string(KV_SOURCE_DATA) + "/manifest"), '\n')) {
        std::vector<std::string> fields;
        for (const std::string& f : SplitString(raw, ' '))
            if (!Trim(f).empty()) fields.push_back(Trim(f));
        if (fields.size() != 3 || fields[0] != "sealed") continue;
        const std::string file = install.File(fields[2]);
        const std::string text = LoadStringFromFile(file);
        ASSERT_GT(text.size(), 50u) << file;
        salts.insert(text.substr(6, 16));
        nonces.insert(text.substr(22, 12));
        const std::string opened = install.File("opened.tmp");
        EXPECT_TRUE(GetBaseFuncs()->UnsealFile(file, opened, key)) << file;
        EXPECT_EQ(LoadStringFromFile(opened), LoadStringFromFile(std::string(KV_SOURCE_DATA) + "/" + fields[1])) << file;
        ++sealed;
    }
    EXPECT_GT(sealed, 20);
    EXPECT_EQ(salts.size(), 1u);
    EXPECT_EQ(nonces.size(), size_t(sealed));
}

}  // namespace
}  // namespace kv::test
