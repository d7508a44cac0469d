#include "f_SubAppInfoImpl.h"

#include <filesystem>

#include "f_MemoryFile.h"

namespace fs = std::filesystem;

namespace kv {

KV_PUBLISH(TSubAppInfo) {
    using C = TSubAppInfo;
    p.Func<int64_t>(
        "MainViewHandle", [](const C& c) { return int64_t(c.FMainViewHandle); },
        [](C& c, const int64_t& v) { c.SetMainViewHandle(intptr_t(v)); });
#define KV_RW(T, N) p.Func<T>(#N, [](const C& c) { return c.F##N; }, [](C& c, const T& v) { c.Set##N(v); });
    KV_RW(std::string, Code)
    KV_RW(std::string, ProductCode)
    KV_RW(std::string, Name)
    KV_RW(std::string, ShortName)
    KV_RW(std::string, Version)
    KV_RW(std::string, FrameLowVersion)
    KV_RW(std::string, UserDataPath)
    KV_RW(int32_t, SJLY)
    p.Func<bool>("SFNSGLRJ", [](const C& c) { return c.FSFNSGLRJ; }, [](C& c, const bool& v) { c.FSFNSGLRJ = v; });
    KV_RW(bool, Enable)
    p.Prop("DbcFile", &C::GetDbcFile);
    p.Prop("SysConfigFile", &C::GetSysConfigFile);
    p.Prop("SysConfigDatFile", &C::GetSysConfigDatFile);
    p.Prop("UserConfigFile", &C::GetUserConfigFile);
    KV_RW(std::string, DKDJPath)
    KV_RW(std::string, Path)
    KV_RW(std::string, TempPath)
#undef KV_RW
#define KV_RO(N) p.Func<std::string>(#N, [](const C& c) { return const_cast<C&>(c).Get##N(); });
    KV_RO(ModulesPath)
    KV_RO(DKDJUpgradePath)
    KV_RO(ReportsPath)
    KV_RO(TemplatesPath)
    KV_RO(DataPath)
    KV_RO(HelpPath)
    KV_RO(ConfigsPath)
    KV_RO(ColumnInfoPath)
    KV_RO(MiscPath)
    KV_RO(BusinModulesPath)
    KV_RO(BusinConfigPath)
    KV_RO(BaseModulesPath)
    KV_RO(ImagesPath)
    KV_RO(BplPath)
    KV_RO(QueryDataPath)
#undef KV_RO
}

TSubAppInfo::TSubAppInfo(IGlobalVars* hub) : THubPart(hub) {}

TSubAppInfo::~TSubAppInfo() = default;

int TSubAppInfo::Init() {
    KV_TRACE("TSubAppInfo.Init");
    return 0;
}

void TSubAppInfo::SetMainViewHandle(const intptr_t& v) {
    if (Applying()) {
        FMainViewHandle = v;
        return;
    }
    TVariant value;
    value.VType = TVariant::Type::Int;
    value.I = v;
    SetValue("MainViewHandle", value);
}

void TSubAppInfo::ResetValues() {
    FMainViewHandle = 0;
    FTempPath.clear();
    FCode.clear();
    FPath.clear();
    FDKDJPath.clear();
    FProductCode.clear();
    FName.clear();
    FShortName.clear();
    FVersion.clear();
    FFrameLowVersion.clear();
    FUserDataPath.clear();
    FSJLY = 0;
    FEnable = false;
    FDbcFile.clear();
    FSysConfigFile.clear();
    FUserConfigFile.clear();
    FSFNSGLRJ = false;
    // The settings read belong to the sub-system left: the next one reads its own.
    settings_.reset();
}

int TSubAppInfo::UpdateByAppCode(const std::string& code, const std::string& shortName) {
    KV_TRACE("TSubAppInfo.UpdateByAppCode");
    try {
        ResetValues();
        FCode = code;
        IPtr<IPlatformManager> platform = Hub().GetPlatformManager();
        FEnable = platform->GetAppEnabled(code);
        FName = platform->GetAppName(code);
        FShortName = shortName.empty() ? FName : shortName;
        FDKDJPath = platform->GetAppPath("57");
        FPath = platform->GetAppPath(code);
        FUserDataPath = platform->GetAppUserDataPath(code);
        FProductCode = platform->GetAppProductCode(code);
        FVersion = platform->GetAppVersion(code);
        FSJLY = 0;
        FFrameLowVersion = platform->GetAppFrameLowVersion(code);
        FDbcFile = platform->GetAppDbcFile(code);
        FSysConfigFile = platform->GetAppSysConfigFile(code);
        FUserConfigFile = platform->GetAppUserConfigFile(code);
        // Without a folder the temporary folder would land in the working
        // directory, which is then cleared.
        if (FPath.empty()) throw Exception(Format("未找到子系统[%s]的安装目录！", {code}));
        FTempPath = FPath + "temp/";
        // The returns are written here before they are sealed: the owner's only.
        if (!ForceOwnerOnlyFolders(FTempPath)) throw Exception(Format("无法创建目录[%s]", {FTempPath}));
        fs::permissions(FTempPath, fs::perms::owner_all, fs::perm_options::replace);
        Hub().GetBaseFuncs()->ClearFolder(FTempPath, 1);
        return 0;
    } catch (const std::exception& e) {
        const std::string line = std::string("[TSubAppInfo.UpdateByAppCode]") + e.what();
        LogError(line);
        GetLastError()->SetError(1000001, line);
        return -1;
    }
}

std::string TSubAppInfo::NewTempFileName(const std::string& ext, const std::string& subFolder) {
    try {
        fs::path folder = fs::path(FTempPath + subFolder);
        ForceOwnerOnlyFolders(folder.string());
        return (folder / (TGUID::NewGUID().ToString() + ext)).string();
    } catch (const std::exception& e) {
        LogMethodError("TSubAppInfo.NewTempFileName", e);
        return {};
    }
}

std::string TSubAppInfo::ReadAppIniValue(const std::string& section, const std::string& key,
                                         const std::string& def) {
    try {
        return Hub().GetBaseFuncs()->ReadIniString(FSysConfigFile, section, key, def);
    } catch (const std::exception& e) {
        LogMethodError("TSubAppInfo.ReadAppIniValue", e);
        return def;
    }
}

bool TSubAppInfo::WriteAppIniValue(const std::string& section, const std::string& key, const std::string& value) {
    try {
        return Hub().GetBaseFuncs()->WriteIniString(FSysConfigFile, section, key, value);
    } catch (const std::exception& e) {
        LogMethodError("TSubAppInfo.WriteAppIniValue", e);
        return false;
    }
}

std::string TSubAppInfo::ReadUserIniValue(const std::string& section, const std::string& key,
                                          const std::string& def) {
    try {
        return Hub().GetBaseFuncs()->ReadIniString(FUserConfigFile, section, key, def);
    } catch (const std::exception& e) {
        LogMethodError("TSubAppInfo.ReadUserIniValue", e);
        return def;
    }
}

bool TSubAppInfo::WriteUserIniValue(const std::string& section, const std::string& key, const std::string& value) {
    try {
        return Hub().GetBaseFuncs()->WriteIniString(FUserConfigFile, section, key, value);
    } catch (const std::exception& e) {
        LogMethodError("TSubAppInfo.WriteUserIniValue", e);
        return false;
    }
}

bool TSubAppInfo::UserSectionExists(const std::string& section) {
    try {
        return Hub().GetBaseFuncs()->IniSectionExists(FUserConfigFile, section);
    } catch (const std::exception& e) {
        LogMethodError("TSubAppInfo.UserSectionExists", e);
        return false;
    }
}

void TSubAppInfo::EraseUserSection(const std::string& section) {
    try {
        Hub().GetBaseFuncs()->EraseIniSection(FUserConfigFile, section);
    } catch (const std::exception& e) {
        LogMethodError("TSubAppInfo.EraseUserSection", e);
    }
}

// The plain settings exist only in memory files, never in the temporary
// folder.
bool TSubAppInfo::LoadSysConfigIni() {
    if (settings_) return true;
    IPtr<IBaseFuncs> funcs = Hub().GetBaseFuncs();
    const std::string key = Hub().GetDataFileKey();
    const std::string datFile = GetSysConfigDatFile();
    if (!fs::exists(datFile)) {
        TMemoryFile empty;
        if (!empty.Valid() || !funcs->CommonEncryptFile(empty.Path(), datFile, key, 0)) return false;
    }
    TMemoryFile plain;
    std::string text;
    if (!plain.Valid() || !funcs->CommonDecryptFile(datFile, plain.Path(), key, 0) || !plain.Read(text))
        return false;
    auto ini = std::make_unique<TMemIniFile>();
    ini->SetText(text);
    settings_ = std::move(ini);
    return true;
}

std::string TSubAppInfo::ReadSysConfigValue(const std::string& section, const std::string& key,
                                            const std::string& def) {
    try {
        if (!LoadSysConfigIni()) return def;
        return settings_->ReadString(section, key, def);
    } catch (const std::exception& e) {
        LogMethodError("TSubAppInfo.ReadSysConfigValue", e);
        return def;
    }
}

bool TSubAppInfo::WriteSysConfigValue(const std::string& section, const std::string& key, const std::string& value) {
    try {
        // Loading makes the file of a sub-system that has none yet: a first
        // setting written before any is read is kept, not refused.
        const std::string datFile = GetSysConfigDatFile();
        if (!LoadSysConfigIni()) return false;
        settings_->WriteString(section, key, value);
        TMemoryFile plain;
        if (!plain.Valid() || !plain.Write(settings_->GetText())) return false;
        // Enciphered beside the file and then put in its place, so that a
        // failed write leaves the earlier settings whole.
        const std::string next = datFile + ".new";
        if (!Hub().GetBaseFuncs()->CommonEncryptFile(plain.Path(), next, Hub().GetDataFileKey(), 0)) return false;
        fs::rename(next, datFile);
        return true;
    } catch (const std::exception& e) {
        LogMethodError("TSubAppInfo.WriteSysConfigValue", e);
        return false;
    }
}

}  // namespace kv
