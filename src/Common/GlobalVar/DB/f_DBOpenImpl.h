// The main connection to the local database ARUKHDData.db, opened one of
// three ways: the enciphered database under a key of the installation, a
// sealed configuration file of the database layer, or the connection the
// platform holds open. The hub owns one TDBOpener and asks it on every call;
// the first two ways keep the connection once it is open.
//
// Every opening raises kv::Exception with the text the hub reports.
#pragma once

#include <functional>
#include <string>

#include "f_BaseFuncsIntf.h"
#include "f_DBIntf.h"
#include "f_DataBuffer.h"

namespace kv {

inline constexpr const char* kMainConnectionName = "ARUKHDMainCon";
inline constexpr const char* kCollectConnectionName = "VEZIDMainCon";
inline constexpr const char* kDBFileName = "ARUKHDData.db";
inline constexpr const char* kReKeyNotice = "正在进行系统更新，请务强制关闭软件！";

// The database layer. The platform folder held it as Quarrin.dll and the
// withholding sub-application as KVCORE\kvAppDepository.dll; on Linux both
// are libQuarrin.so, which an installation copies or links to both places.
std::string PlatformDBLibrary(const std::string& platformFolder);
std::string SubAppDBLibrary(const std::string& subAppFolder);

// Folders are given with a trailing delimiter. The new edition keeps the
// data in the user data folder of sub-application "M9".
std::string DBDataFolder(bool newEdition, const std::string& m9UserDataPath, const std::string& subAppFolder);

enum class TDBOpenWay { Secret, SealedConfig, Platform };
TDBOpenWay ChooseDBOpenWay(int dbConnectType, const std::string& startType);

// The configuration of the enciphered database, one line of XML.
std::string SecretDBConfigText(const std::string& dataFolder, const std::string& key);

// The lock that lets one process re-key; on Windows a named mutex.
std::string ReKeyLockFile(const std::string& dataFolder);

struct TSecretDBOptions {
    std::string LibraryPath;
    std::string AppFolder;  // the withholding sub-application's folder
    std::string DataFolder;
    // From the installation secrets file; the previous key only opens an
    // older database so that it can be re-keyed.
    std::string CurrentKey;
    std::string PreviousKey;
    TDataBufferSecrets Buffer;
    int NeedResetPwd = 0;  // the system setting DBNeedResetPwd
    // Shown while re-keying; nil shows nothing.
    std::function<void(bool shown, const std::string& text)> WaitNotice;
};

struct TSealedConfigOptions {
    std::string LibraryPath;
    std::string PlatformFolder;
    std::string AppFolder;  // the withholding sub-application's folder
    std::string DKDJPath;   // put in front of the provider of the connection string
    std::string ConfigKey;  // the key of the sealed configuration files
    IPtr<IBaseFuncs> BaseFuncs;
};

class TDBOpener {
public:
    IPtr<IDBMechanism> Main() const { return main_; }
    IPtr<IDBService> Service() const { return service_; }

    // The enciphered database: the current key, else the previous one (then
    // re-keyed when NeedResetPwd is 1). When neither opens it, the opening
    // fails and no connection is kept.
    IPtr<IDBMechanism> OpenSecret(const TSecretDBOptions& options);
    // ARUKHDDB.dbc of the platform, else the collection module's KVCJDDB.dbc.
    IPtr<IDBMechanism> OpenSealedConfig(const TSealedConfigOptions& options);
    // An explicit sealed configuration file; replaces the main connection.
    IPtr<IDBMechanism> OpenDBConfig(const TSealedConfigOptions& options, const std::string& appFolder,
                                    const std::string& configFile);
    // The platform's own connection, asked for on every call.
    void KeepPlatformConnection(IPtr<IDBMechanism> connection) { main_ = std::move(connection); }

private:
    // Makes the service unless there is one; true when made now.
    bool MakeService(const std::string& libraryPath);
    void LoadSealedConfig(const TSealedConfigOptions& options, const std::string& appFolder,
                          const std::string& configFile, int flag1);
    void ReKey(IDBMechanism* connection, const TSecretDBOptions& options);

    IPtr<IDBService> service_;
    IPtr<IDBMechanism> main_;
};

}  // namespace kv
