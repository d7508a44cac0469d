// The installation's secrets file: made with random keys at first start,
// and a key that came later added to an older file without touching the
// keys it holds; the sealed texts it makes; the data set sealed under keys
// expanded from the installation's master, and one key derivation a start.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>

#include "BaseFuncs/BaseFuncs.h"
#include "Platform/Installation.h"
#include "TestInstallation.h"
#include "f_BaseFuncsIntf.h"
#include "f_ConnectionText.h"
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

// The sealed files of the data set's manifest: their sources and targets.
std::vector<std::pair<std::string, std::string>> SealedFiles() {
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& raw : SplitString(LoadStringFromFile(std::string(KV_SOURCE_DATA) + "/manifest"), '\n')) {
        std::vector<std::string> fields;
        for (const std::string& f : SplitString(raw, ' '))
            if (!Trim(f).empty()) fields.push_back(Trim(f));
        if (fields.size() == 3 && fields[0] == "sealed") files.emplace_back(fields[1], fields[2]);
    }
    return files;
}

// A fresh installation seals its data set under keys expanded from its
// master key: every sealed file of the manifest is of the third version,
// with a salt and a nonce of its own, and opens under the installation's
// data-file key.
TEST(InstallationSecrets, TheDataSetIsSealedUnderTheMasterWithASaltAndANonceAFile) {
    TTestInstallation install({}, "STARTTYPE=1", {}, TTestInstallation::TKeys::Own);
    std::string key;
    ASSERT_TRUE(GetPlatformManager()->GetSecret(kSecretDataFileKey, key));
    std::set<std::string> salts, nonces;
    int sealed = 0;
    for (const auto& [source, target] : SealedFiles()) {
        const std::string file = install.File(target);
        const std::string text = LoadStringFromFile(file);
        ASSERT_GT(text.size(), 50u) << file;
        EXPECT_EQ(text.substr(0, 5), std::string("KVSF\x03")) << file;
        salts.insert(text.substr(10, 16));
        nonces.insert(text.substr(26, 12));
        const std::string opened = install.File("opened.tmp");
        EXPECT_TRUE(GetBaseFuncs()->UnsealFile(file, opened, key)) << file;
        EXPECT_EQ(LoadStringFromFile(opened), LoadStringFromFile(std::string(KV_SOURCE_DATA) + "/" + source)) << file;
        ++sealed;
    }
    EXPECT_GT(sealed, 20);
    EXPECT_EQ(salts.size(), size_t(sealed));
    EXPECT_EQ(nonces.size(), size_t(sealed));
}

// A file sealed under an installation's master opens there under its key
// text only, and in no other installation whatever the key text; its
// header (the rounds of the master among it) is authenticated. A file of
// the second version, sealed where there is no master, still opens.
TEST(InstallationSecrets, AFileSealedUnderTheMasterOpensInItsInstallationOnly) {
    TTestInstallation mine({}, "STARTTYPE=1", {}, TTestInstallation::TKeys::Own);
    const auto seal = [&] {
        SaveStringToFile("本安装的文件", mine.File("plain.txt"));
        EXPECT_TRUE(GetBaseFuncs()->SealFile(mine.File("plain.txt"), mine.File("made.dat"), 0, "k"));
        return LoadStringFromFile(mine.File("made.dat"));
    };
    const std::string sealed = seal();
    EXPECT_EQ(sealed.substr(0, 5), std::string("KVSF\x03"));
    const auto opens = [&](const std::string& text, const std::string& key) {
        SaveStringToFile(text, mine.File("sealed.dat"));
        const bool opened = GetBaseFuncs()->UnsealFile(mine.File("sealed.dat"), mine.File("opened.txt"), key);
        return opened && LoadStringFromFile(mine.File("opened.txt")) == "本安装的文件";
    };
    EXPECT_TRUE(opens(sealed, "k"));
    EXPECT_FALSE(opens(sealed, "K"));
    std::string changed = sealed;
    changed[6] = char(changed[6] ^ 1);  // the rounds
    EXPECT_FALSE(opens(changed, "k"));

    kvhost::SetInstallationFolder("");
    const std::string second = seal();
    EXPECT_EQ(second.substr(0, 5), std::string("KVSF\x02"));
    {
        TTestInstallation other({}, "STARTTYPE=1", {}, TTestInstallation::TKeys::Own);
        SaveStringToFile(sealed, other.File("sealed.dat"));
        EXPECT_FALSE(GetBaseFuncs()->UnsealFile(other.File("sealed.dat"), other.File("opened.txt"), "k"));
    }
    mine.Restart();
    EXPECT_TRUE(opens(second, "k"));
    EXPECT_TRUE(opens(sealed, "k"));
}

// A start derives one key, on a fresh installation and on one started
// before: the installation's master, from which the key of every file it
// seals or opens is expanded (the data set, the database's configuration);
// the database's key is the engine's raw form, from which the layer derives
// nothing.
TEST(InstallationSecrets, AStartDerivesOneKey) {
    kvhost::ForgetDerivedKeys();
    const int before = TTestInstallation::KeyDerivations();
    TTestInstallation install({}, "STARTTYPE=1", {}, TTestInstallation::TKeys::Own);
    install.InitHub();
    ASSERT_TRUE(install.DB());
    EXPECT_EQ(TTestInstallation::KeyDerivations() - before, 1) << "the fresh start";

    install.Restart();
    const int restarted = TTestInstallation::KeyDerivations();
    install.InitHub();
    ASSERT_TRUE(install.DB());
    EXPECT_EQ(install.Count("ARU_NSRJCXXZB"), 0) << "the database opens";
    EXPECT_EQ(TTestInstallation::KeyDerivations() - restarted, 1) << "a start on it again";

    std::string sealedKey, dbKey;
    ASSERT_TRUE(GetPlatformManager()->GetSecret(kSecretDBKey, sealedKey));
    ASSERT_TRUE(GetBaseFuncs()->DecryptShortText(sealedKey, dbKey));
    EXPECT_TRUE(IsRawDatabaseKey(dbKey));
}

// A new installation whose secrets cannot be written stops with the reason,
// though its master key is derived on a thread of its own, and seals
// nothing without them.
TEST(InstallationSecrets, SecretsThatCannotBeWrittenStopANewInstallation) {
    namespace fs = std::filesystem;
    kvhost::ForgetDerivedKeys();
    const fs::path root = fs::temp_directory_path() / ("kv_nosecrets_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / kvhost::kSecretsFile);  // a folder where the file goes
    std::string error;
    EXPECT_FALSE(kvhost::CreateDemoInstallation(root.string(), KV_SOURCE_DATA, "", "", error));
    EXPECT_NE(error.find("secrets.ini"), std::string::npos) << error;
    for (const auto& [source, target] : SealedFiles())
        EXPECT_FALSE(fs::exists(root / target)) << target << " sealed without the installation's secrets";
    fs::remove_all(root);
}

}  // namespace
}  // namespace kv::test
