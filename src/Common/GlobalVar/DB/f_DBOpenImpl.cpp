#include "f_DBOpenImpl.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <openssl/crypto.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "f_BusinessIntf.h"
#include "f_ConnectionText.h"
#include "f_DBSchema.h"
#include "f_SealedText.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProbeSQL = " SELECT datetime('now');";
constexpr const char* kSecretMethod = "[TGlobalVars.GetSecretDKDJMechanism]";
constexpr const char* kUnopenable = "数据库无法打开，可能已经损坏！";
constexpr const char* kConfigMissing = "数据库配置文件[%s]不存在！";
constexpr const char* kConfigUnsealFailed = "解析数据库配置文件[%s]出错！";
constexpr const char* kConfigLoadFailed = "加载数据库配置文件[%s]出错！";

// The first library loaded serves every later request. It is never
// unloaded: the host registry owns the services it made and may release them
// after this module has gone.
struct TDBLibrary {
    void* Handle = nullptr;
    TNewDBServiceProc Proc = nullptr;
};

TDBLibrary& Library() {
    static TDBLibrary library;
    return library;
}

IPtr<IDBService> NewDBServiceFrom(const std::string& path) {
    TDBLibrary& lib = Library();
    if (!lib.Proc) {
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            throw Exception(Format("加载数据库组件[%s]失败：%s", {path, why ? why : ""}));
        }
        auto proc = reinterpret_cast<TNewDBServiceProc>(dlsym(handle, kExportNewDBService));
        if (!proc) {
            dlclose(handle);
            throw Exception(Format("数据库组件[%s]没有入口%s", {path, kExportNewDBService}));
        }
        lib = {handle, proc};
    }
    IDBService* raw = nullptr;
    lib.Proc(&raw);
    if (!raw) throw Exception(Format("数据库组件[%s]创建数据库服务失败", {path}));
    return IPtr<IDBService>::Adopt(raw);
}

void RegisterDBService(IDBService* service) {
    if (IPtr<IServiceFactory> factory = GetServiceFactory())
        factory->RegisterNamedService(IDBService::IID, factory->GetAppName(), service);
}

// The key ends up inside a connection string, where ";" separates pairs.
void CheckKey(const std::string& key, const char* which) {
    if (key.empty() || key.find(';') != std::string::npos)
        throw Exception(Format("%s数据库密钥无效", {which}));
}

std::string XmlText(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

bool Probe(IDBMechanism* connection) {
    IPtr<IDBCommand> cmd = connection->NewCommand();
    if (cmd && cmd->ExecuteSQL(kProbeSQL)) return true;
    if (cmd) LogDebug("数据库连接测试未通过：" + cmd->GetLastError());
    return false;
}

void ApplySchema(IDBMechanism* connection) {
    std::string error;
    if (!EnsureSchema(connection, error)) throw Exception("更新数据库结构失败：" + error);
}

// Held while one process re-keys; another process finds it taken.
class TReKeyLock {
public:
    enum class TState { Owned, Taken, Failed };

    explicit TReKeyLock(const std::string& fileName) {
        fd_ = open(fileName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) == 0) state_ = TState::Owned;
        else if (fd_ >= 0 && errno == EWOULDBLOCK) state_ = TState::Taken;
        else error_ = std::strerror(errno);
    }
    ~TReKeyLock() {
        if (state_ == TState::Owned) flock(fd_, LOCK_UN);
        if (fd_ >= 0) close(fd_);
    }
    TReKeyLock(const TReKeyLock&) = delete;
    TReKeyLock& operator=(const TReKeyLock&) = delete;

    TState State() const { return state_; }
    const std::string& Error() const { return error_; }

private:
    int fd_ = -1;
    TState state_ = TState::Failed;
    std::string error_;
};

class TWaitNotice {
public:
    explicit TWaitNotice(const std::function<void(bool, const std::string&)>& notice) : notice_(notice) {
        if (notice_) notice_(true, kReKeyNotice);
    }
    ~TWaitNotice() {
        if (!notice_) return;
        try {
            notice_(false, "");
        } catch (const std::exception& e) {
            LogMethodError("TGlobalVars.HideWaitNotice", e);
        }
    }
    TWaitNotice(const TWaitNotice&) = delete;
    TWaitNotice& operator=(const TWaitNotice&) = delete;

private:
    const std::function<void(bool, const std::string&)>& notice_;
};

}  // namespace

std::string PlatformDBLibrary(const std::string& platformFolder) { return platformFolder + "libQuarrin.so"; }

std::string SubAppDBLibrary(const std::string& subAppFolder) { return subAppFolder + "KVCORE/libQuarrin.so"; }

std::string DBDataFolder(bool newEdition, const std::string& m9UserDataPath, const std::string& subAppFolder) {
    return (newEdition ? m9UserDataPath : subAppFolder) + "Data/";
}

TDBOpenWay ChooseDBOpenWay(int dbConnectType, const std::string& startType) {
    if (dbConnectType == 1) return TDBOpenWay::Secret;
    return startType.empty() || startType == "0" ? TDBOpenWay::Platform : TDBOpenWay::SealedConfig;
}

std::string SecretDBConfigText(const std::string& dataFolder, const std::string& key) {
    const std::string db = XmlText(dataFolder + kDBFileName);
    const std::string k = XmlText(key);
    // Inside the connection text the key is a value like any other: quoted when it holds ";".
    const std::string conK = XmlText(QuoteConnectionValue(key));
    return "<?xml version=\"1.0\" encoding=\"GBK\"?>"
           "<DBCONFIG>"
           "  <DATABASES>"
           "    <DATABASE>"
           "      <DISPLAY>代扣代缴数据库</DISPLAY>"
           "      <NAME>" + std::string(kMainConnectionName) + "</NAME>"
           "      <ENABLE>True</ENABLE>"
           "      <DBTYPE>SQLITE3</DBTYPE>"
           "      <CONTYPE>SQLITE</CONTYPE>"
           "      <LOCALDB>" + db + "</LOCALDB>"
           "      <CONSTR>Provider=wxsqlite3.dll;Data Source=%LOCALDB%;Username=;Password=" + conK + ";</CONSTR>"
           "      <COMMENT>代扣代缴数据库<!-- 类型：MSACCESS--></COMMENT>"
           "      <DETAILS>"
           "        <PROVIDER>Microsoft.Jet.OLEDB.4.0</PROVIDER>"
           "        <DATASOURCE>" + db + "</DATASOURCE>"
           "        <PERSIST_SECURITY_INFO>True</PERSIST_SECURITY_INFO>"
           "        <USERID>admin</USERID>"
           "        <JET_OLEDB_PASSWORD>" + k + "</JET_OLEDB_PASSWORD>"
           "        <MODE>share deny none</MODE>"
           "        <PASSWORD/>"
           "      </DETAILS>"
           "    </DATABASE>"
           "  </DATABASES>"
           "  <DATABACKUP_PATH/>"
           "  <DATABACKUP_LOG/>"
           "</DBCONFIG>";
}

std::string ReKeyLockFile(const std::string& dataFolder) { return dataFolder + UpperCase("CHGPWD_ARUKHDData.db"); }

bool TDBOpener::MakeService(const std::string& libraryPath) {
    if (service_) return false;
    service_ = NewDBServiceFrom(libraryPath);
    return true;
}

IPtr<IDBMechanism> TDBOpener::OpenSecret(const TSecretDBOptions& o) {
    if (main_) return main_;
    CheckKey(o.CurrentKey, "当前");
    std::error_code ec;
    fs::create_directories(o.DataFolder, ec);

    for (const bool current : {true, false}) {
        const std::string& key = current ? o.CurrentKey : o.PreviousKey;
        if (!current) {
            if (key.empty()) break;
            CheckKey(key, "原");
        }
        std::string config = SecretDBConfigText(o.DataFolder, key);
        const bool made = MakeService(o.LibraryPath);
        const bool loaded = service_->LoadConfigText(o.AppFolder, config, 0, 0);
        OPENSSL_cleanse(config.data(), config.size());
        if (!loaded) {
            LogError(kSecretMethod + service_->GetLastError());
            if (made) service_ = nullptr;
            throw Exception(Format(kConfigLoadFailed, {""}));
        }
        IPtr<IDBMechanism> connection = service_->GetDBMechanism(kMainConnectionName);
        if (!connection || !Probe(connection.get())) {
            if (made) service_ = nullptr;
            continue;
        }
        if (made) RegisterDBService(service_.get());
        if (current) {
            try {
                WriteDataBuffer(o.DataFolder, o.Buffer, false);
            } catch (const std::exception& e) {
                LogError(kSecretMethod + std::string(e.what()));
            }
        } else {
            fs::remove(fs::path(o.DataFolder) / kDataBufferFileName, ec);
            if (o.NeedResetPwd == 1) ReKey(connection.get(), o);
        }
        ApplySchema(connection.get());
        main_ = connection;
        return main_;
    }
    // The layer would hand out a connection that cannot read the file; the
    // callers are told instead, so nothing is written to it.
    LogError(std::string(kSecretMethod) + kUnopenable);
    throw Exception(kUnopenable);
}

void TDBOpener::ReKey(IDBMechanism* connection, const TSecretDBOptions& o) {
    const TWaitNotice notice(o.WaitNotice);
    const TReKeyLock lock(ReKeyLockFile(o.DataFolder));
    if (lock.State() == TReKeyLock::TState::Taken) {
        LogError("Jump ChgP");
        return;
    }
    if (lock.State() == TReKeyLock::TState::Failed) {
        LogError("[ChgPwd异常]" + lock.Error());
        return;
    }
    IPtr<IDBConnection> engine = connection->GetConnection();
    if (!engine || !engine->ChangeKey(o.CurrentKey)) {
        LogError("[ChgPwd异常]" + (engine ? engine->GetLastError() : std::string("no engine connection")));
        return;
    }
    try {
        WriteDataBuffer(o.DataFolder, o.Buffer, true);
    } catch (const std::exception& e) {
        LogError(std::string("[ChgPwd异常]") + e.what());
    }
}

void TDBOpener::LoadSealedConfig(const TSealedConfigOptions& o, const std::string& appFolder,
                                 const std::string& configFile, int flag1) {
    std::string text;
    if (!UnsealToText(o.BaseFuncs.get(), configFile, o.ConfigKey, text))
        throw Exception(Format(kConfigUnsealFailed, {configFile}));
    if (!IsUtf8(text)) text = GbkToUtf8(text);
    const bool loaded = service_->LoadConfigText(appFolder, text, flag1, 0);
    OPENSSL_cleanse(text.data(), text.size());
    if (!loaded) {
        LogError("[TGlobalVars.OpenDBConfig]" + service_->GetLastError());
        throw Exception(Format(kConfigLoadFailed, {configFile}));
    }
}

IPtr<IDBMechanism> TDBOpener::OpenSealedConfig(const TSealedConfigOptions& o) {
    if (main_) return main_;
    if (MakeService(o.LibraryPath)) RegisterDBService(service_.get());
    std::string file = o.PlatformFolder + "AppModules/ARUKHD/AppComs/DB/ARUKHDDB.dbc";
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        file = o.PlatformFolder + "AppModules/KVCJD/AppComs/DB/KVCJDDB.dbc";
        if (!fs::exists(file, ec)) throw Exception(Format(kConfigMissing, {file}));
    }
    LoadSealedConfig(o, o.AppFolder, file, 0);
    IPtr<IDBMechanism> connection = service_->GetDBMechanism(kMainConnectionName);
    if (!connection) connection = service_->GetDBMechanism(kCollectConnectionName);
    if (!connection) throw Exception(Format(kConfigLoadFailed, {file}));
    connection->SetConnectionString(StringReplace(connection->GetConnectionString(), "Provider=wxsqlite3.dll",
                                                  "Provider=" + QuoteConnectionValue(o.DKDJPath + "wxsqlite3.dll"),
                                                  false));
    ApplySchema(connection.get());
    main_ = connection;
    return main_;
}

IPtr<IDBMechanism> TDBOpener::OpenDBConfig(const TSealedConfigOptions& o, const std::string& appFolder,
                                           const std::string& configFile) {
    if (MakeService(o.LibraryPath)) RegisterDBService(service_.get());
    std::error_code ec;
    if (!fs::exists(configFile, ec)) throw Exception(Format(kConfigMissing, {configFile}));
    LoadSealedConfig(o, appFolder, configFile, 1);
    IPtr<IDBMechanism> connection = service_->GetDBMechanism(kMainConnectionName);
    if (!connection) throw Exception(Format(kConfigLoadFailed, {configFile}));
    ApplySchema(connection.get());
    main_ = connection;
    return main_;
}

}  // namespace kv
