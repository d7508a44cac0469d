#include "Installation.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <pugixml.hpp>

#include "../BaseFuncs/BaseFuncs.h"
#include "../BaseFuncs/ShortText.h"
#include "DataSet.h"
#include "f_BusinessIntf.h"
#include "f_ConnectionText.h"
#include "f_IniFiles.h"
#include "f_MorvDESCryptFile.h"
#include "f_PlatformManagerIntf.h"

namespace fs = std::filesystem;

namespace kvhost {
namespace {

std::mutex g_mu;
std::shared_ptr<const TInstallation> g_installation;
std::vector<std::string> g_startArgs;
bool g_startArgsSet = false;

std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// Sub-applications the platform knows without being told: display name and
// folder below the root. The withholding client and its two editions share
// one folder.
struct TKnownApp {
    const char* Code;
    const char* Name;
    const char* Folder;
    const char* ProductCode;
};
constexpr TKnownApp kKnownApps[] = {
    {"M9", "自然人电子税务局(扣缴端)", "AppModules/ARUKHD/", "ARUKHD"},
    {"57", "代扣代缴客户端", "AppModules/ARUKHD/", "ARUKHD"},
    {"03", "代扣代缴采集端", "AppModules/ARUKHD/", "ARUKHD"},
    {"14", "Brenquil", "AppModules/Brenquil/", "BRENQUIL"},
    {"13", "Ostrevin", "AppModules/Ostrevin/", "OSTREVIN"},
};

std::string ReadText(const std::string& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return {};
    return kv::LoadStringFromFile(file);
}

// Writes a new file readable and writable by the owner only. The content is
// complete before the file appears under its name; a file made meanwhile by
// another process wins.
bool WriteOwnerOnlyFile(const std::string& file, const std::string& text) {
    const std::string temp = file + "." + kv::TGUID::NewGUID().ToString() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw kv::EFileError(kv::Format("无法创建文件[%s]", {temp}));
    size_t done = 0;
    bool ok = true;
    while (ok && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += size_t(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ::close(fd);
    bool made = false;
    if (ok) made = ::link(temp.c_str(), file.c_str()) == 0;
    const int linkError = errno;
    ::unlink(temp.c_str());
    if (!ok) throw kv::EFileError(kv::Format("写入文件[%s]失败", {temp}));
    if (!made && linkError != EEXIST) throw kv::EFileError(kv::Format("无法创建文件[%s]", {file}));
    return made;
}

// Printable characters between code 32 and 122, as the data buffer file
// takes them.
std::string PrintableAlphabet() {
    std::string a;
    for (char c = 33; c <= 122; ++c)
        if (c != '=' && c != ';' && c != '#' && c != '[' && c != ']') a += c;
    return a;
}

std::string NewSecretsText() {
    const std::string alnum = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const std::string shortTextKey = RandomHex(32);
    const auto sealed = [&](const std::string& plain) {
        std::string s;
        if (!SealShortText(shortTextKey, plain, s)) throw kv::Exception("密钥加密失败");
        return s;
    };
    kv::TMemIniFile ini;
    ini.WriteString("Secrets", "ShortTextKey", shortTextKey);
    ini.WriteString("Secrets", kv::kSecretDataFileKey, RandomText(8, alnum));
    ini.WriteString("Secrets", kv::kSecretQueryFileKey, RandomText(22, alnum));
    ini.WriteString("Secrets", kv::kSecretDBConfigKey, RandomText(14, alnum));
    // The database's keys are random keys in the engine's raw form: nothing
    // is derived from them when the database opens.
    ini.WriteString("Secrets", kv::kSecretDBKey, sealed("x'" + RandomHex(32) + "'"));
    ini.WriteString("Secrets", kv::kSecretDBKeyPrevious, sealed("x'" + RandomHex(32) + "'"));
    ini.WriteString("Secrets", kv::kSecretDataBufferText, RandomText(13, PrintableAlphabet()));
    ini.WriteString("Secrets", kv::kSecretDataBufferKey, RandomText(16, PrintableAlphabet()));
    ini.WriteString("Secrets", kv::kSecretDataBufferBlob, RandomHex(40));
    ini.WriteString("Secrets", kv::kSecretRecordKey, RandomHex(32));
    ini.WriteString("Secrets", kv::kSecretSealedTextKey, kv::kDefaultSealedTextKey);
    // Only a new installation gets one: the files of one made before keep
    // their own derivations, as they always had.
    ini.WriteString("Secrets", kv::kSecretMasterKey, RandomHex(32));
    return "; Keys of this installation's sealed files. Keep this file private.\n" + ini.GetText();
}

// Secrets that came after the first installations: one made before gets
// them when it next starts. Only keys that nothing stored depends on yet
// may be added so.
struct TAddedSecret {
    const char* Name;
    size_t Bytes;  // random bytes, written as hexadecimal digits
    const char* Fixed = nullptr;  // else this value (a key files made elsewhere share)
};
constexpr TAddedSecret kAddedSecrets[] = {{kv::kSecretRecordKey, 32},
                                          {kv::kSecretSealedTextKey, 0, kv::kDefaultSealedTextKey}};

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    ::lseek(fd, 0, SEEK_SET);
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw kv::EFileError("读取密钥文件失败");
        if (n == 0) return text;
        text.append(buffer, size_t(n));
    }
}

// Appends the secrets the file lacks, under an exclusive lock, so that two
// clients starting at once add one value between them. The lines already
// there are never rewritten.
void AddMissingSecrets(const std::string& file) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) throw kv::EFileError(kv::Format("无法打开文件[%s]", {file}));
    struct TClose {
        int fd;
        ~TClose() { ::close(fd); }  // also drops the lock
    } closer{fd};
    if (::flock(fd, LOCK_EX) != 0) throw kv::EFileError(kv::Format("无法锁定文件[%s]", {file}));
    const std::string text = ReadAll(fd);
    kv::TMemIniFile ini;
    ini.SetText(text);
    std::string added;
    for (const TAddedSecret& s : kAddedSecrets)
        if (ini.ReadString("Secrets", s.Name, "").empty()) added += std::string(s.Name) + "=" + (s.Fixed ? std::string(s.Fixed) : RandomHex(s.Bytes)) + "\n";
    if (added.empty()) return;
    if (!text.empty() && text.back() != '\n') added = "\n" + added;
    ::lseek(fd, 0, SEEK_END);
    size_t done = 0;
    while (done < added.size()) {
        const ssize_t n = ::write(fd, added.data() + done, added.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw kv::EFileError(kv::Format("写入文件[%s]失败", {file}));
        done += size_t(n);
    }
    if (::fsync(fd) != 0) throw kv::EFileError(kv::Format("写入文件[%s]失败", {file}));
}

std::string MachineAddress() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/sys/class/net", ec)) {
        if (entry.path().filename() == "lo") continue;
        std::string mac = kv::Trim(ReadText((entry.path() / "address").string()));
        if (mac.empty() || mac == "00:00:00:00:00:00") continue;
        return kv::UpperCase(kv::StringReplace(mac, ":", "-"));
    }
    return "00-00-00-00-00-00";
}

// The database layer where the platform and the withholding client load it.
void LinkDBLibrary(const fs::path& root, const fs::path& app, const std::string& dbLibrary) {
    if (dbLibrary.empty()) return;
    const fs::path target = fs::absolute(dbLibrary);
    for (const fs::path& link : {root / "libQuarrin.so", app / "KVCORE" / "libQuarrin.so"}) {
        std::error_code ec;
        if (fs::exists(fs::symlink_status(link, ec))) continue;
        fs::create_directories(link.parent_path());
        fs::create_symlink(target, link);
    }
}

// The configuration of the local database, sealed with the installation's
// configuration key and holding its database key. The database stands
// relative to the withholding client's folder (the layer's base folder), so
// a copied installation opens its own database and a moved one still opens.
std::string DBConfigText(const std::string& database, const std::string& dbKey) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child("DBCONFIG");
    pugi::xml_node db = root.append_child("DATABASES").append_child("DATABASE");
    const auto put = [&db](const char* name, const std::string& value) {
        db.append_child(name).append_child(pugi::node_pcdata).set_value(value.c_str());
    };
    put("DISPLAY", "代扣代缴数据库");
    put("NAME", "ARUKHDMainCon");
    put("ENABLE", "True");
    put("DBTYPE", "SQLITE3");
    put("CONTYPE", "SQLITE");
    put("LOCALDB", database);
    put("CONSTR", "Provider=wxsqlite3.dll;Data Source=%LOCALDB%;Username=;Password=" +
                      kv::QuoteConnectionValue(dbKey) + ";");
    root.append_child("DATABACKUP_PATH");
    root.append_child("DATABACKUP_LOG");
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

void WriteDBConfig(const TInstallation& installation, const fs::path& file, const fs::path& database,
                   const fs::path& appFolder) {
    std::error_code ec;
    if (fs::exists(file, ec)) return;
    std::string shortTextKey, sealedKey, dbKey, configKey;
    if (!installation.Secret("ShortTextKey", shortTextKey) || !installation.Secret(kv::kSecretDBKey, sealedKey) ||
        !OpenShortText(shortTextKey, sealedKey, dbKey) || !installation.Secret(kv::kSecretDBConfigKey, configKey))
        throw kv::Exception("安装密钥不完整，无法生成数据库配置");
    std::string config = DBConfigText(database.lexically_relative(appFolder).string(), dbKey);
    const std::string sealed = SealText(config, 0, configKey);
    OPENSSL_cleanse(config.data(), config.size());
    OPENSSL_cleanse(dbKey.data(), dbKey.size());
    if (!WriteOwnerOnlyFile(file.string(), sealed)) throw kv::EFileError(kv::Format("无法创建文件[%s]", {file.string()}));
}

// The database configuration of the withholding client and the database it names.
fs::path DBConfigFile(const fs::path& root) { return root / "AppModules/ARUKHD/AppComs/DB/ARUKHDDB.dbc"; }
fs::path DatabaseOf(const fs::path& root) { return root / "UserData/ARUKHD/Data/ARUKHDData.db"; }

// The configuration opens under the installation's configuration key.
bool DBConfigIntact(const TInstallation& installation, const fs::path& file) {
    std::error_code ec;
    std::string key;
    if (!fs::is_regular_file(file, ec) || !installation.Secret(kv::kSecretDBConfigKey, key)) return false;
    try {
        std::string config = OpenSealedText(kv::LoadStringFromFile(file.string()), key, file.string());
        OPENSSL_cleanse(config.data(), config.size());
        return true;
    } catch (const kv::Exception&) {
        return false;
    }
}

// The installation holds the staff, their wages and the keys: nothing in it
// is for group or others, also what an older start left readable.
void MakeOwnerOnly(const fs::path& root) {
    std::error_code ec;
    const auto strip = [](const fs::path& p) {
        std::error_code e;
        const fs::file_status st = fs::symlink_status(p, e);
        if (e || fs::is_symlink(st)) return;
        if ((st.permissions() & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none)
            fs::permissions(p, fs::perms::group_all | fs::perms::others_all, fs::perm_options::remove, e);
    };
    strip(root);
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec))
        strip(it->path());
}

// The installation data set as the manifest of the data folder lists it:
// what the installation lacks is laid out, what it holds is kept.
// A new installation's master key is derived on a thread of its own while
// the files that need no key are written; the keyed ones follow.
void InstallDataSet(const TInstallation& installation, const fs::path& dataFolder) {
    TDataSet set(installation, dataFolder);
    std::vector<const TDataFile*> missing;
    for (const TDataFile& file : set.Files()) {
        std::error_code ec;
        if (!fs::exists(set.TargetOf(file), ec)) missing.push_back(&file);
    }
    // The secrets are read (made, for a new installation) here, where a
    // failure stops the installation; the thread only derives.
    std::string secret;
    const bool derive = std::any_of(missing.begin(), missing.end(), [](const TDataFile* f) { return f->Keyed(); }) &&
                        installation.Secret(kv::kSecretMasterKey, secret) && !secret.empty();
    OPENSSL_cleanse(secret.data(), secret.size());
    {
        std::jthread master;
        if (derive) master = std::jthread(DeriveInstallationMaster);
        for (const TDataFile* file : missing)
            if (!file->Keyed()) set.Install(*file);
    }
    for (const TDataFile* file : missing)
        if (file->Keyed()) set.Install(*file);
}

// The platform's file of an installation that is there: without the
// applications it names, no module finds its own, so a file cut short or
// garbled stops the start with its name and what to do.
void CheckPlatformFile(const std::string& file) {
    kv::TMemIniFile ini;
    ini.SetText(ReadText(file));
    for (const char* key : {"InstalledApps", "CurrentApp"})
        if (kv::Trim(ini.ReadString("Platform", key, "")).empty())
            throw kv::EFileError(kv::Format("平台配置文件[%s]不完整或已损坏（[Platform]中缺少%s），客户端无法启动。"
                                            "请重新安装客户端，或从备份恢复该文件。",
                                            {file, std::string(key)}));
}

}  // namespace

// ---- TInstallation ----------------------------------------------------------------

TInstallation::TInstallation(std::string root) : root_(WithSlash(std::move(root))) {
    kv::TMemIniFile ini;
    ini.SetText(ReadText(root_ + kPlatformFile));
    for (const std::string& key : ini.ReadSection("Platform")) platform_.emplace_back(key, ini.ReadString("Platform", key, ""));
    for (const std::string& section : ini.ReadSections()) {
        if (!kv::StartsText("App.", section)) continue;
        auto& app = apps_.emplace_back(kv::UpperCase(section.substr(4)), std::vector<std::pair<std::string, std::string>>{});
        for (const std::string& key : ini.ReadSection(section)) app.second.emplace_back(key, ini.ReadString(section, key, ""));
    }
    for (const std::string& code : kv::SplitString(Value("InstalledApps"), ','))
        if (!kv::Trim(code).empty()) installed_.push_back(kv::UpperCase(kv::Trim(code)));
}

std::string TInstallation::Value(const char* key) const {
    for (const auto& [k, v] : platform_)
        if (kv::SameText(k, key)) return v;
    return {};
}

bool IsWithholdingClientApp(const std::string& code) {
    for (const TKnownApp& known : kKnownApps)
        if (code == known.Code) return std::string(known.ProductCode) == "ARUKHD";
    return false;
}

TAppEntry TInstallation::App(const std::string& code) const {
    const std::string c = kv::UpperCase(kv::Trim(code));
    TAppEntry app;
    app.Code = c;
    std::string folder = "AppModules/" + c + "/";
    app.Name = c;
    app.ProductCode = c;
    for (const TKnownApp& known : kKnownApps)
        if (c == known.Code) {
            app.Name = known.Name;
            folder = known.Folder;
            app.ProductCode = known.ProductCode;
        }
    app.Version = Value("Version");
    bool installed = false;
    for (const std::string& i : installed_) installed = installed || i == c;
    app.Enabled = installed;
    for (const auto& [appCode, keys] : apps_) {
        if (appCode != c) continue;
        for (const auto& [k, v] : keys) {
            if (kv::SameText(k, "Name")) app.Name = v;
            else if (kv::SameText(k, "Folder")) folder = WithSlash(v);
            else if (kv::SameText(k, "ProductCode")) app.ProductCode = v;
            else if (kv::SameText(k, "Version")) app.Version = v;
            else if (kv::SameText(k, "FrameLowVersion")) app.FrameLowVersion = v;
            else if (kv::SameText(k, "Enabled")) app.Enabled = v == "1";
        }
    }
    // A folder is within the installation.
    if (folder.empty() || folder[0] == '/' || folder.find("..") != std::string::npos)
        folder = "AppModules/" + c + "/";
    app.Path = root_ + folder;
    app.UserDataPath = root_ + "UserData/" + fs::path(folder).parent_path().filename().string() + "/";
    return app;
}

void TInstallation::LoadSecrets() const {
    const std::string file = root_ + kSecretsFile;
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        fs::create_directories(fs::path(file).parent_path());
        WriteOwnerOnlyFile(file, NewSecretsText());
    }
    kv::TMemIniFile ini;
    ini.SetText(kv::LoadStringFromFile(file));
    for (const TAddedSecret& s : kAddedSecrets)
        if (ini.ReadString("Secrets", s.Name, "").empty()) {
            // A file that cannot take them leaves the other keys usable.
            try {
                AddMissingSecrets(file);
                ini.SetText(kv::LoadStringFromFile(file));
            } catch (const std::exception& e) {
                kv::LogError(std::string("[TInstallation.LoadSecrets]") + e.what());
            }
            break;
        }
    std::vector<std::pair<std::string, std::string>> secrets;
    for (const std::string& key : ini.ReadSection("Secrets")) secrets.emplace_back(key, ini.ReadString("Secrets", key, ""));
    secrets_ = std::move(secrets);
}

bool TInstallation::Secret(const std::string& name, std::string& value) const {
    std::call_once(secretsOnce_, [this] { LoadSecrets(); });
    for (const auto& [k, v] : secrets_)
        if (k == name) {
            value = v;
            return true;
        }
    return false;
}

// ---- the current installation ---------------------------------------------------------

void SetInstallationFolder(const std::string& folder) {
    std::shared_ptr<const TInstallation> next;
    if (!folder.empty()) next = std::make_shared<TInstallation>(fs::absolute(folder).lexically_normal().string());
    std::lock_guard<std::mutex> g(g_mu);
    g_installation = std::move(next);
}

std::shared_ptr<const TInstallation> CurrentInstallation() {
    std::lock_guard<std::mutex> g(g_mu);
    return g_installation;
}

std::string InstallationFolder() {
    auto i = CurrentInstallation();
    return i ? i->Root() : std::string();
}

std::string InstallationModulesFolder() {
    auto i = CurrentInstallation();
    return i ? i->Value("ModulesFolder") : std::string();
}

bool CreateDemoInstallation(const std::string& folder, const std::string& dataFolder,
                            const std::string& modulesFolder, const std::string& dbLibrary, std::string& error) {
    try {
        const fs::path root = fs::absolute(folder).lexically_normal();
        const fs::path app = root / "AppModules" / "ARUKHD";
        for (const fs::path& p : {root / "Common", app / "AppComs" / "DB", app / "Configs" / "ColumnInfos", app / "Data",
                                  app / "Misc" / "Template", app / "Report", app / "QueryData",
                                  root / "UserData" / "ARUKHD" / "Data"})
            if (!kv::ForceOwnerOnlyFolders(p.string())) throw kv::EFileError(kv::Format("无法创建目录[%s]", {p.string()}));
        const std::string platformFile = (root / kPlatformFile).string();
        if (!fs::exists(platformFile)) {
            kv::TMemIniFile ini;
            const auto put = [&](const char* key, const std::string& value) { ini.WriteString("Platform", key, value); };
            put("ProductType", "ARUKHD");
            put("Edition", "单机版");
            put("Version", "3.1.0");
            put("AreaCode", "330200");
            put("AreaText", "宁波市");
            put("NewEdition", "1");
            // The system edition the host shares as "XTBB": the one whose
            // views offer their workbook imports.
            put("XTBB", "ZAZA");
            put("InstalledApps", "M9,57");
            put("CurrentApp", "M9");
            put("RegisterText", MachineAddress());
            put("StartInfo", "");
            put("LoginName", "王会计");
            if (!modulesFolder.empty()) put("ModulesFolder", fs::absolute(modulesFolder).lexically_normal().string());
            kv::SaveStringToFile("; The host's settings of this installation.\n" + ini.GetText(), platformFile);
        }
        CheckPlatformFile(platformFile);
        SetInstallationFolder(root.string());
        InstallDataSet(*CurrentInstallation(), dataFolder);
        LinkDBLibrary(root, app, dbLibrary);
        WriteDBConfig(*CurrentInstallation(), DBConfigFile(root), DatabaseOf(root), app);
        MakeOwnerOnly(root);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

bool RepairInstallation(const std::string& dataFolder, std::vector<std::string>& restored, std::string& error) {
    try {
        std::shared_ptr<const TInstallation> installation = CurrentInstallation();
        if (!installation) throw kv::Exception("没有安装目录。");
        const fs::path root = installation->Root();
        std::error_code ec;
        // New keys would seal files no key of the database's ever opens.
        if (!fs::exists(root / kSecretsFile, ec) && fs::exists(DatabaseOf(root), ec))
            throw kv::EFileError(kv::Format("安装密钥文件[%s]不存在，而数据库文件[%s]仍在：没有它的密钥无法打开数据库，"
                                            "修复工具不会另建密钥。请从备份恢复该文件。",
                                            {(root / kSecretsFile).string(), DatabaseOf(root).string()}));
        TDataSet set(*installation, dataFolder);
        for (const TDataFile& file : set.Files()) {
            if (set.Intact(file)) continue;
            set.Install(file);
            restored.push_back(file.Target);
        }
        const fs::path config = DBConfigFile(root);
        if (!DBConfigIntact(*installation, config)) {
            fs::remove(config, ec);
            WriteDBConfig(*installation, config, DatabaseOf(root), root / "AppModules/ARUKHD");
            restored.push_back(config.lexically_relative(root).string());
        }
        MakeOwnerOnly(root);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

bool InstallationDatabaseKeys(std::string& current, std::string& previous, std::string& error) {
    std::shared_ptr<const TInstallation> installation = CurrentInstallation();
    std::string shortTextKey, sealed;
    std::error_code ec;
    // Asked for when it is missing, the file would be made with new keys.
    if (!installation || !fs::exists(fs::path(installation->Root()) / kSecretsFile, ec) ||
        !installation->Secret("ShortTextKey", shortTextKey) ||
        !installation->Secret(kv::kSecretDBKey, sealed) || !OpenShortText(shortTextKey, sealed, current)) {
        error = "安装密钥不完整，无法打开数据库。";
        return false;
    }
    previous.clear();
    if (installation->Secret(kv::kSecretDBKeyPrevious, sealed) && !sealed.empty())
        OpenShortText(shortTextKey, sealed, previous);
    return true;
}

void LinkRepairTool(const std::string& program) {
    std::shared_ptr<const TInstallation> installation = CurrentInstallation();
    if (!installation || program.empty()) return;
    const fs::path link = fs::path(installation->Root()) / "AppModules/ARUKHD" / kv::kRepairToolProgram;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(link, ec))) return;
    fs::create_symlink(fs::absolute(program), link, ec);
    if (ec) kv::LogError("[LinkRepairTool]" + link.string() + "：" + ec.message());
}

// ---- start arguments ---------------------------------------------------------------

void SetStartArguments(const std::vector<std::string>& args) {
    std::lock_guard<std::mutex> g(g_mu);
    g_startArgs = args;
    g_startArgsSet = true;
}

std::vector<std::string> StartArguments() {
    {
        std::lock_guard<std::mutex> g(g_mu);
        if (g_startArgsSet) return g_startArgs;
    }
    std::vector<std::string> args;
    const std::string cmdline = ReadText("/proc/self/cmdline");
    size_t start = 0;
    while (start < cmdline.size()) {
        size_t end = cmdline.find('\0', start);
        if (end == std::string::npos) end = cmdline.size();
        args.push_back(cmdline.substr(start, end - start));
        start = end + 1;
    }
    return args;
}

}  // namespace kvhost
