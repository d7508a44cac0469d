// One sub-application of the host platform: its codes, names and version,
// the folders it lives in, and its three settings stores: the enciphered
// settings data file ("SysConfig.dat", held in memory), the plain
// sub-application settings file and the plain user settings file.
// Folder texts end with "/".
#pragma once

#include <cstdint>
#include <string>

#include "f_BaseGlobalVarIntf.h"

namespace kv {

struct ISubAppInfo : virtual IBaseGlobalVar {
    KV_DECLARE_IID("{21C86ECB-0028-4448-884C-4F7321805A39}");
    // The home page's window as a number (HandleOf), 0 while none.
    virtual intptr_t GetMainViewHandle() = 0;
    virtual std::string GetCode() = 0;
    virtual std::string GetTempPath() = 0;
    // The withholding client's folder (code "57"), which holds the shared
    // base modules, whatever sub-application this is.
    virtual std::string GetDKDJPath() = 0;
    virtual std::string GetPath() = 0;
    virtual std::string GetProductCode() = 0;
    virtual std::string GetName() = 0;
    virtual std::string GetShortName() = 0;
    virtual std::string GetVersion() = 0;
    virtual std::string GetFrameLowVersion() = 0;
    virtual std::string GetUserDataPath() = 0;
    virtual int32_t GetSJLY() = 0;
    virtual bool GetEnable() = 0;
    virtual std::string GetModulesPath() = 0;
    virtual std::string GetReportsPath() = 0;
    virtual std::string GetTemplatesPath() = 0;
    virtual std::string GetDataPath() = 0;
    virtual std::string GetHelpPath() = 0;
    virtual std::string GetConfigsPath() = 0;
    virtual std::string GetMiscPath() = 0;
    virtual std::string GetBusinModulesPath() = 0;
    virtual std::string GetBusinConfigPath() = 0;
    virtual std::string GetBaseModulesPath() = 0;
    virtual std::string GetImagesPath() = 0;
    virtual std::string GetRulesPath() = 0;
    virtual std::string GetColumnInfoPath() = 0;
    virtual std::string GetDKDJUpgradePath() = 0;

    virtual void SetMainViewHandle(const intptr_t& value) = 0;
    virtual void SetCode(const std::string& value) = 0;
    virtual void SetTempPath(const std::string& value) = 0;
    virtual void SetDKDJPath(const std::string& value) = 0;
    virtual void SetPath(const std::string& value) = 0;
    virtual void SetProductCode(const std::string& value) = 0;
    virtual void SetName(const std::string& value) = 0;
    virtual void SetShortName(const std::string& value) = 0;
    virtual void SetVersion(const std::string& value) = 0;
    virtual void SetFrameLowVersion(const std::string& value) = 0;
    virtual void SetUserDataPath(const std::string& value) = 0;
    virtual void SetSJLY(const int32_t& value) = 0;
    virtual void SetEnable(const bool& value) = 0;

    // A new name in the temporary folder (SubFolder below it, created when
    // missing): the folder, a new GUID in braces, then Ext. Empty on failure.
    virtual std::string NewTempFileName(const std::string& ext, const std::string& subFolder) = 0;
    virtual std::string ReadAppIniValue(const std::string& section, const std::string& key,
                                        const std::string& def) = 0;
    virtual std::string ReadSysConfigValue(const std::string& section, const std::string& key,
                                           const std::string& def) = 0;
    virtual std::string ReadUserIniValue(const std::string& section, const std::string& key,
                                         const std::string& def) = 0;
    virtual bool WriteAppIniValue(const std::string& section, const std::string& key, const std::string& value) = 0;
    // False when the settings data file is missing or cannot be deciphered or
    // written.
    virtual bool WriteSysConfigValue(const std::string& section, const std::string& key,
                                     const std::string& value) = 0;
    virtual bool WriteUserIniValue(const std::string& section, const std::string& key, const std::string& value) = 0;
    virtual bool UserSectionExists(const std::string& section) = 0;
    virtual void EraseUserSection(const std::string& section) = 0;
    // Fills the object from the platform for the code: 0, or -1 (see GetLastError).
    virtual int UpdateByAppCode(const std::string& code, const std::string& shortName) = 0;
    virtual bool GetSFNSGLRJ() = 0;
    virtual void SetSFNSGLRJ(bool value) = 0;
    virtual std::string GetBplPath() = 0;
    virtual std::string GetQueryDataPath() = 0;
};

}  // namespace kv
