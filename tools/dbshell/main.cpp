// Opens an installation's local database in the sqlcipher shell, for
// support:
//   dbshell <installation folder> [shell options, e.g. -header -column]
// Only the installation's owner may run it: it reads the database key from
// the installation's secrets (Common/secrets.ini, where the key is sealed
// by the installation's short-text key) and hands it to the shell, with
// the database's cipher settings, on a pipe the shell reads before its
// standard input (-init /dev/fd/N): never on a command line, which every
// user of the machine can read, nor in a file. The shell then reads the
// terminal, or the statements piped to this command.
//
// KV_SQLCIPHER names another shell program; KV_DB_KDF_ITER the key
// derivation rounds where the installation was made with other than the
// engine's (the tests' installations).
#include <fcntl.h>
#include <openssl/crypto.h>
#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "HostApi.h"
#include "Platform/Installation.h"
#include "f_BaseFuncsIntf.h"
#include "f_ConnectionText.h"
#include "f_PlatformManagerIntf.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kShell = "/usr/bin/sqlcipher";
constexpr const char* kDatabaseFile = "ARUKHDData.db";
// The page sizes the client keys its database with: its own, then the
// engine's old default of a database it has not converted yet.
constexpr int kPageSizes[] = {4096, 1024};

int Fail(const std::string& text) {
    std::cerr << "dbshell: " << text << "\n";
    return 2;
}

// The installation's secrets are its owner's: whoever else runs this is
// refused before anything is read.
bool OwnedByCaller(const fs::path& secrets, std::string& why) {
    struct stat st {};
    if (::lstat(secrets.c_str(), &st) != 0) {
        why = "找不到安装的密钥文件" + secrets.string() + "：" + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        why = "只有安装的所有者可以打开它的数据库（" + secrets.string() + "）";
        return false;
    }
    return true;
}

std::string SealedSecret(const char* name) {
    std::string sealed, plain;
    if (!kv::GetPlatformManager()->GetSecret(name, sealed) || sealed.empty()) return {};
    if (!kv::GetBaseFuncs()->DecryptShortText(sealed, plain)) return {};
    return plain;
}

// The folder the client keeps the database in: the user data folder of
// the withholding client in the new edition, else its own folder.
fs::path DatabaseFile() {
    kv::IPtr<kv::IPlatformManager> platform = kv::GetPlatformManager();
    const std::string folder = platform->IsNewEdition() ? platform->GetAppUserDataPath("M9") : platform->GetAppPath("M9");
    return fs::path(folder) / "Data" / kDatabaseFile;
}

int DerivationRounds() {
    const char* setting = std::getenv("KV_DB_KDF_ITER");
    if (!setting || !*setting) return 0;
    char* end = nullptr;
    const long rounds = std::strtol(setting, &end, 10);
    return *end == '\0' && rounds > 0 && rounds <= 100'000'000 ? int(rounds) : 0;
}

// The statements that key a connection to the database: a raw key in the
// engine's own notation, a passphrase as a quoted text.
std::string KeyStatements(const std::string& key, int pageSize, int rounds) {
    std::string quoted;
    if (kv::IsRawDatabaseKey(key)) {
        quoted = "\"" + key + "\"";
    } else {
        quoted = "'";
        for (char c : key) quoted += c == '\'' ? std::string("''") : std::string(1, c);
        quoted += "'";
    }
    std::string sql = "PRAGMA key = " + quoted + ";\nPRAGMA cipher_page_size = " + std::to_string(pageSize) + ";\n";
    if (rounds > 0) sql += "PRAGMA kdf_iter = " + std::to_string(rounds) + ";\n";
    OPENSSL_cleanse(quoted.data(), quoted.size());
    return sql;
}

// Whether the statements open the database: its schema can be read.
bool Opens(const fs::path& database, const std::string& statements) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, statements.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "用法：dbshell <安装目录> [sqlcipher 选项]\n";
        return 2;
    }
    const fs::path root = fs::absolute(argv[1]).lexically_normal();
    std::string why;
    if (!OwnedByCaller(root / kvhost::kSecretsFile, why)) return Fail(why);
    kvhost::SetInstallationFolder(root.string());
    kvhost::ServiceFactory();
    std::string statements;
    fs::path database;
    try {
        database = DatabaseFile();
        std::error_code ec;
        if (!fs::is_regular_file(database, ec)) return Fail("安装中没有数据库" + database.string());
        const int rounds = DerivationRounds();
        for (const char* name : {kv::kSecretDBKey, kv::kSecretDBKeyPrevious}) {
            std::string key = SealedSecret(name);
            for (int pageSize : kPageSizes) {
                if (key.empty() || !statements.empty()) break;
                std::string tried = KeyStatements(key, pageSize, rounds);
                if (Opens(database, tried)) statements.swap(tried);
                OPENSSL_cleanse(tried.data(), tried.size());
            }
            OPENSSL_cleanse(key.data(), key.size());
        }
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    if (statements.empty()) return Fail("安装的密钥打不开数据库" + database.string());

    int keyPipe[2];
    if (::pipe(keyPipe) != 0) return Fail(std::string("无法建立管道：") + std::strerror(errno));
    const bool written = ::write(keyPipe[1], statements.data(), statements.size()) == ssize_t(statements.size());
    OPENSSL_cleanse(statements.data(), statements.size());
    ::close(keyPipe[1]);
    if (!written) return Fail("无法把密钥交给数据库命令行");
    const char* shell = std::getenv("KV_SQLCIPHER");
    std::vector<std::string> args = {shell && *shell ? shell : kShell, "-init", "/dev/fd/" + std::to_string(keyPipe[0])};
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(database.string());
    std::vector<char*> shellArgv;
    for (std::string& a : args) shellArgv.push_back(a.data());
    shellArgv.push_back(nullptr);
    ::execv(shellArgv[0], shellArgv.data());
    return Fail("无法启动" + args[0] + "：" + std::strerror(errno));
}
