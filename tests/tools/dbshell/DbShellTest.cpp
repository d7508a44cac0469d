// The support command on a scratch installation: the real sqlcipher shell
// opens the database with the installation's key, which reaches the shell
// on its start-up input only; whoever does not own the installation is
// refused.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestInstallation.h"
#include "f_BaseFuncsIntf.h"
#include "f_ConnectionText.h"
#include "f_PlatformManagerIntf.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

struct TRun {
    int Code;
    std::string Output;
};

std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string Read(const fs::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

class DbShell : public ::testing::Test {
protected:
    void SetUp() override {
        install_ = std::make_unique<TTestInstallation>();
        install_->InitHub();
    }
    // The command on the installation with the statements on its input.
    TRun Run(const std::string& statements, const std::string& environment = "") {
        const fs::path in = fs::path(install_->Root()) / "in.sql", out = fs::path(install_->Root()) / "out.txt";
        std::ofstream(in) << statements;
        const int status = std::system((environment + " " + Quoted(KV_DBSHELL) + " " + Quoted(install_->Root()) + " < " +
                                        Quoted(in.string()) + " > " + Quoted(out.string()) + " 2>&1")
                                           .c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out)};
    }
    std::string Key() {
        std::string sealed, key;
        EXPECT_TRUE(GetPlatformManager()->GetSecret(kSecretDBKey, sealed));
        EXPECT_TRUE(GetBaseFuncs()->DecryptShortText(sealed, key));
        return key;
    }

    std::unique_ptr<TTestInstallation> install_;
};

TEST_F(DbShell, TheShellOpensTheInstallationsDatabaseAndFindsItIntact) {
    install_->Exec("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, XM, ZZLX, ZZHM) VALUES (7, 'P1', '张三', '201', 'X1')");
    const TRun run = Run("PRAGMA integrity_check;\nSELECT XM FROM ARU_NSRJCXXZB WHERE NSRID = 'P1';\n");
    EXPECT_EQ(run.Code, 0) << run.Output;
    EXPECT_EQ(run.Output, "ok\n张三\n");
}

TEST_F(DbShell, TheKeyReachesTheShellOnItsStartUpInputOnly) {
    const fs::path shell = fs::path(install_->Root()) / "shell", args = fs::path(install_->Root()) / "args",
                   init = fs::path(install_->Root()) / "init";
    std::ofstream(shell) << "#!/bin/sh\necho \"$@\" > " << Quoted(args.string()) << "\ncat \"$2\" > "
                         << Quoted(init.string()) << "\n";
    fs::permissions(shell, fs::perms::owner_all);
    const TRun run = Run("", "KV_SQLCIPHER=" + Quoted(shell.string()));
    ASSERT_EQ(run.Code, 0) << run.Output;
    const std::string key = Key();
    ASSERT_GE(key.size(), 16u);
    const std::string line = Read(args);
    EXPECT_EQ(line.rfind("-init /dev/fd/", 0), 0u) << line;
    EXPECT_NE(line.find("ARUKHDData.db"), std::string::npos) << line;
    EXPECT_EQ(line.find(key), std::string::npos) << "the key on the command line";
    const std::string statements = Read(init);
    // The installation's key is a raw one, in the engine's notation.
    ASSERT_TRUE(IsRawDatabaseKey(key));
    EXPECT_NE(statements.find("PRAGMA key = \"" + key + "\";"), std::string::npos);
    EXPECT_NE(statements.find("PRAGMA cipher_page_size = 4096;"), std::string::npos);
    EXPECT_EQ(run.Output.find(key), std::string::npos);
}

TEST_F(DbShell, SomeoneElseThanTheOwnerIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving the installation to another user needs root";
    const fs::path secrets = fs::path(install_->Root()) / "Common" / "secrets.ini";
    ASSERT_EQ(::chown(secrets.c_str(), 65534, 65534), 0);
    const TRun run = Run("PRAGMA integrity_check;\n");
    ASSERT_EQ(::chown(secrets.c_str(), 0, 0), 0);
    EXPECT_EQ(run.Code, 2);
    EXPECT_NE(run.Output.find("只有安装的所有者可以打开它的数据库"), std::string::npos) << run.Output;
    EXPECT_EQ(run.Output.find("ok"), std::string::npos);
}

}  // namespace
}  // namespace kv::test
