// The user settings (the user settings file of the withholding client) and
// the settings kept per withholding agent in the table USERPZB.
#pragma once

#include "f_BaseGlobalVarImpl.h"
#include "f_HubPart.h"
#include "f_UserConfigIntf.h"

namespace kv {

class TUserConfig : public TBaseGlobalVar, public THubPart, public virtual IUserConfig {
    KV_BUSINESS_CLASS(TUserConfig, TBaseGlobalVar)
public:
    explicit TUserConfig(IGlobalVars* hub) : THubPart(hub) {}
    KV_INTERFACES(TBaseGlobalVar, IUserConfig)

    int Init() override;

    std::string GetFirstYM() override { return Read("FirstYM", ""); }
    bool GetHideNsr() override { return Read("HideNsr", "") == "1"; }
    bool GetUseAuth() override { return Read("UseAuth", "") == "1"; }
    bool TryGetSendMethod(int& value, std::string& failure) override { return ReadInt("SendMethod", value, failure); }
    bool TryGetBackMethod(int& value, std::string& failure) override { return ReadInt("BackMethod", value, failure); }
    bool GetTipShow() override { return Read("TipShow", "") == "1"; }
    std::string GetImportRule(const std::string& name) override { return ReadIn("DRXXGZ", name, ""); }
    std::string GetExcelImportRule(const std::string& name) override { return ReadIn("DRXXGZ", name + "EXCEL", ""); }
    std::string GetExpNsrType() override { return Read("ExpNsrType", "1"); }
    bool TryGetLastSBFKTime(TDateTime& value, std::string& failure) override {
        return ReadTime("LastSBTime", value, failure);
    }
    std::string GetNavBtnPosition() override;
    std::string GetBackupPath() override { return Read("BackupPath", ""); }
    std::string GetHideMenus() override { return Read("HideMenus", ""); }
    bool GetMorePanelHide(const std::string& name) override { return ReadIn("MorePanelHide", name, "0") == "1"; }
    void SetFirstYM(const std::string& v) override { Write("FirstYM", v); }
    void SetHideNsr(bool v) override { Write("HideNsr", v ? "1" : "0"); }
    void SetUseAuth(bool v) override { Write("UseAuth", v ? "1" : "0"); }
    void SetSendMethod(int v) override { Write("SendMethod", IntToStr(v)); }
    void SetBackMethod(int v) override { Write("BackMethod", IntToStr(v)); }
    void SetTipShow(bool v) override { Write("TipShow", v ? "1" : "0"); }
    void SetImportRule(const std::string& name, const std::string& v) override { WriteValue("DRXXGZ", name, v); }
    void SetExcelImportRule(const std::string& name, const std::string& v) override {
        WriteValue("DRXXGZ", name + "EXCEL", v);
    }
    void SetExpNsrType(const std::string& v) override { Write("ExpNsrType", v); }
    void SetLastSBFKTime(TDateTime v) override { WriteTime("LastSBTime", v); }
    void SetNavBtnPosition(const std::string& v) override;
    void SetBackupPath(const std::string& v) override { Write("BackupPath", v); }
    void SetHideMenus(const std::string& v) override { Write("HideMenus", v); }
    void SetMorePanelHide(const std::string& name, bool flag) override {
        WriteValue("MorePanelHide", name, flag ? "1" : "0");
    }
    std::string ReadValue(const std::string& section, const std::string& key, const std::string& def) override {
        return ReadIn(section, key, def);
    }
    void WriteValue(const std::string& section, const std::string& key, const std::string& value) override;
    void EraseSection(const std::string& section) override;
    bool SectionExists(const std::string& section) override;
    bool TryGetLastSMZCMXZTime(TDateTime& value, std::string& failure) override {
        return ReadTime("LastSMZCMXZTime", value, failure);
    }
    void SetLastSMZCMXZTime(TDateTime v) override { WriteTime("LastSMZCMXZTime", v); }
    bool GetXSB2MRQD() override { return Read("XSB2MRQD", "0") == "1"; }
    void SetXSB2MRQD(bool v) override { Write("XSB2MRQD", v ? "1" : "0"); }
    bool GetXSB2ZDNSGL() override { return Read("XSB2ZDNSGL", "1") == "1"; }

private:
    std::string ReadIn(const std::string& section, const std::string& key, const std::string& def);
    std::string Read(const char* key, const char* def) { return ReadIn("SysConfig", key, def); }
    void Write(const char* key, const std::string& v) { WriteValue("SysConfig", key, v); }
    bool ReadInt(const char* key, int& value, std::string& failure);
    bool ReadTime(const char* key, TDateTime& value, std::string& failure);
    void WriteTime(const char* key, TDateTime v);
    // Published values read through the store; a failing read gives 0.
    int IntOr0(bool (TUserConfig::*read)(int&, std::string&));
    TDateTime TimeOr0(bool (TUserConfig::*read)(TDateTime&, std::string&));
};

class TUserDBConfig : public TBaseGlobalVar, public THubPart, public virtual IUserDBConfig {
    KV_BUSINESS_CLASS(TUserDBConfig, TBaseGlobalVar)
public:
    explicit TUserDBConfig(IGlobalVars* hub) : THubPart(hub) {}
    KV_INTERFACES(TBaseGlobalVar, IUserDBConfig)

    int Init() override;

    bool GetSFJZSBMM() override { return AgentParam("SFJZSBMM", "0", "0") == "1"; }
    void SetSFJZSBMM(bool v) override { SetAgentParam("SFJZSBMM", v ? "1" : "0", "0", "是否记住申报密码"); }
    std::string GetSBMMPWD() override;
    void SetSBMMPWD(const std::string& value) override;
    std::string GetConfigParam(int kjywrid, const std::string& pzmc, const std::string& def,
                               const std::string& pzlx) override;
    bool SetConfigParam(int kjywrid, const std::string& pzmc, const std::string& value, const std::string& pzlx,
                        const std::string& pzms) override;
    bool GetSFSZSBMM() override { return AgentParam("SFSZSBMM", "0", "3") == "1"; }
    void SetSFSZSBMM(bool v) override { SetAgentParam("SFSZSBMM", v ? "1" : "0", "3", "是否设置申报密码"); }

private:
    int CurrentKJYWRID();
    std::string AgentParam(const char* pzmc, const char* def, const char* pzlx);
    void SetAgentParam(const char* pzmc, const std::string& value, const char* pzlx, const char* pzms);
};

}  // namespace kv
