// One sub-application of the platform as the platform manager reports it,
// with its derived folders and its three settings stores.
#pragma once

#include <memory>

#include "f_BaseGlobalVarImpl.h"
#include "f_HubPart.h"
#include "f_IniFiles.h"
#include "f_SubAppInfoIntf.h"

namespace kv {

class TSubAppInfo : public TBaseGlobalVar, public THubPart, public virtual ISubAppInfo {
    KV_BUSINESS_CLASS(TSubAppInfo, TBaseGlobalVar)
public:
    explicit TSubAppInfo(IGlobalVars* hub);
    ~TSubAppInfo() override;
    KV_INTERFACES(TBaseGlobalVar, ISubAppInfo)

    int Init() override;

    intptr_t GetMainViewHandle() override { return FMainViewHandle; }
    std::string GetCode() override { return FCode; }
    std::string GetTempPath() override { return FTempPath; }
    std::string GetDKDJPath() override { return FDKDJPath; }
    std::string GetPath() override { return FPath; }
    std::string GetProductCode() override { return FProductCode; }
    std::string GetName() override { return FName; }
    std::string GetShortName() override { return FShortName; }
    std::string GetVersion() override { return FVersion; }
    std::string GetFrameLowVersion() override { return FFrameLowVersion; }
    std::string GetUserDataPath() override { return FUserDataPath; }
    int32_t GetSJLY() override { return FSJLY; }
    bool GetEnable() override { return FEnable; }
    std::string GetModulesPath() override { return FPath + "Modules/"; }
    std::string GetReportsPath() override { return FPath + "Report/"; }
    std::string GetTemplatesPath() override { return FPath + "Misc/Template/"; }
    std::string GetDataPath() override { return FUserDataPath + "Data/"; }
    std::string GetHelpPath() override { return FPath + "Help/"; }
    std::string GetConfigsPath() override { return FPath + "Configs/"; }
    std::string GetMiscPath() override { return FPath + "Misc/"; }
    std::string GetBusinModulesPath() override { return FDKDJPath + "KVCORE/"; }
    std::string GetBusinConfigPath() override { return FDKDJPath + "KVCORE/Configs/"; }
    std::string GetBaseModulesPath() override { return FDKDJPath + "KVCORE/Base/"; }
    std::string GetImagesPath() override { return FPath + "Image/"; }
    std::string GetRulesPath() override { return FPath + "Rules/"; }
    std::string GetColumnInfoPath() override { return GetConfigsPath() + "ColumnInfos/"; }
    std::string GetDKDJUpgradePath() override { return FPath + "DKDJUpgrade/"; }
    std::string GetBplPath() override { return FPath + "Bpl/"; }
    std::string GetQueryDataPath() override { return FPath + "QueryData/"; }
    std::string GetSysConfigDatFile() const { return FPath + "SysConfig.dat"; }

    void SetMainViewHandle(const intptr_t& v) override;
    void SetCode(const std::string& v) override { Store(FCode, v, "Code"); }
    void SetTempPath(const std::string& v) override { Store(FTempPath, v, "TempPath"); }
    void SetDKDJPath(const std::string& v) override { Store(FDKDJPath, v, "DKDJPath"); }
    void SetPath(const std::string& v) override { Store(FPath, v, "Path"); }
    void SetProductCode(const std::string& v) override { Store(FProductCode, v, "ProductCode"); }
    void SetName(const std::string& v) override { Store(FName, v, "Name"); }
    void SetShortName(const std::string& v) override { Store(FShortName, v, "ShortName"); }
    void SetVersion(const std::string& v) override { Store(FVersion, v, "Version"); }
    void SetFrameLowVersion(const std::string& v) override { Store(FFrameLowVersion, v, "FrameLowVersion"); }
    void SetUserDataPath(const std::string& v) override { Store(FUserDataPath, v, "UserDataPath"); }
    void SetSJLY(const int32_t& v) override { Store(FSJLY, v, "SJLY"); }
    void SetEnable(const bool& v) override { Store(FEnable, v, "Enable"); }
    bool GetSFNSGLRJ() override { return FSFNSGLRJ; }
    void SetSFNSGLRJ(bool v) override { FSFNSGLRJ = v; }

    std::string NewTempFileName(const std::string& ext, const std::string& subFolder) override;
    std::string ReadAppIniValue(const std::string& section, const std::string& key, const std::string& def) override;
    std::string ReadSysConfigValue(const std::string& section, const std::string& key,
                                   const std::string& def) override;
    std::string ReadUserIniValue(const std::string& section, const std::string& key, const std::string& def) override;
    bool WriteAppIniValue(const std::string& section, const std::string& key, const std::string& value) override;
    bool WriteSysConfigValue(const std::string& section, const std::string& key, const std::string& value) override;
    bool WriteUserIniValue(const std::string& section, const std::string& key, const std::string& value) override;
    bool UserSectionExists(const std::string& section) override;
    void EraseUserSection(const std::string& section) override;
    int UpdateByAppCode(const std::string& code, const std::string& shortName) override;

    std::string GetDbcFile() const { return FDbcFile; }
    std::string GetSysConfigFile() const { return FSysConfigFile; }
    std::string GetUserConfigFile() const { return FUserConfigFile; }

private:
    // The deciphered settings data file, loaded on first use; false when it
    // cannot be created or deciphered (the next use tries again).
    bool LoadSysConfigIni();
    void ResetValues();

    std::unique_ptr<TMemIniFile> settings_;
    intptr_t FMainViewHandle = 0;
    std::string FTempPath, FCode, FPath, FDKDJPath, FProductCode, FName, FShortName, FVersion, FFrameLowVersion,
        FUserDataPath;
    int32_t FSJLY = 0;
    bool FEnable = false;
    std::string FDbcFile, FSysConfigFile, FUserConfigFile;
    bool FSFNSGLRJ = false;
};

}  // namespace kv
