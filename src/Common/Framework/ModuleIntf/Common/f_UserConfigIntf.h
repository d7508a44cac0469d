// Settings that belong to the person at the keyboard (the user settings
// file of the withholding client) or to one withholding agent (the table
// USERPZB of the local database). Nothing is held in memory: every read and
// write goes to the store.
#pragma once

#include <string>

#include "f_BaseGlobalVarIntf.h"

namespace kv {

struct IUserConfig : virtual IBaseGlobalVar {
    KV_DECLARE_IID("{DA7530E1-096F-4C9A-AD65-6C2E1BF88AD3}");
    virtual std::string GetFirstYM() = 0;
    virtual bool GetHideNsr() = 0;
    virtual bool GetUseAuth() = 0;
    // A stored text that is no number fails the read: false with the reason.
    virtual bool TryGetSendMethod(int& value, std::string& failure) = 0;
    virtual bool TryGetBackMethod(int& value, std::string& failure) = 0;
    virtual bool GetTipShow() = 0;
    virtual std::string GetImportRule(const std::string& name) = 0;
    virtual std::string GetExcelImportRule(const std::string& name) = 0;
    virtual std::string GetExpNsrType() = 0;
    // A stored text that is no date fails the read.
    virtual bool TryGetLastSBFKTime(TDateTime& value, std::string& failure) = 0;
    virtual std::string GetNavBtnPosition() = 0;
    virtual std::string GetBackupPath() = 0;
    virtual std::string GetHideMenus() = 0;
    virtual bool GetMorePanelHide(const std::string& name) = 0;
    virtual void SetFirstYM(const std::string& value) = 0;
    virtual void SetHideNsr(bool value) = 0;
    virtual void SetUseAuth(bool value) = 0;
    virtual void SetSendMethod(int value) = 0;
    virtual void SetBackMethod(int value) = 0;
    virtual void SetTipShow(bool value) = 0;
    virtual void SetImportRule(const std::string& name, const std::string& value) = 0;
    virtual void SetExcelImportRule(const std::string& name, const std::string& value) = 0;
    virtual void SetExpNsrType(const std::string& value) = 0;
    virtual void SetLastSBFKTime(TDateTime value) = 0;
    virtual void SetNavBtnPosition(const std::string& value) = 0;
    virtual void SetBackupPath(const std::string& value) = 0;
    virtual void SetHideMenus(const std::string& value) = 0;
    virtual void SetMorePanelHide(const std::string& name, bool flag) = 0;
    // Any section and key of the user settings file.
    virtual std::string ReadValue(const std::string& section, const std::string& key, const std::string& def) = 0;
    virtual void WriteValue(const std::string& section, const std::string& key, const std::string& value) = 0;
    virtual void EraseSection(const std::string& section) = 0;
    virtual bool SectionExists(const std::string& section) = 0;
    virtual bool TryGetLastSMZCMXZTime(TDateTime& value, std::string& failure) = 0;
    virtual void SetLastSMZCMXZTime(TDateTime value) = 0;
    virtual bool GetXSB2MRQD() = 0;
    virtual void SetXSB2MRQD(bool value) = 0;
    virtual bool GetXSB2ZDNSGL() = 0;

    // The readers that can fail, raising in the caller's module.
    int GetSendMethod() { return Raised(&IUserConfig::TryGetSendMethod); }
    int GetBackMethod() { return Raised(&IUserConfig::TryGetBackMethod); }
    TDateTime GetLastSBFKTime() { return Raised(&IUserConfig::TryGetLastSBFKTime); }
    TDateTime GetLastSMZCMXZTime() { return Raised(&IUserConfig::TryGetLastSMZCMXZTime); }

private:
    template <class T>
    T Raised(bool (IUserConfig::*read)(T&, std::string&)) {
        T value{};
        std::string failure;
        if (!(this->*read)(value, failure)) throw EConvertError(failure);
        return value;
    }
};

struct IUserDBConfig : virtual IBaseGlobalVar {
    KV_DECLARE_IID("{DA7530E1-096F-4C9A-AD65-6C2E1BF88AD4}");
    // Whether the current agent's filing password is remembered.
    virtual bool GetSFJZSBMM() = 0;
    virtual void SetSFJZSBMM(bool value) = 0;
    // The remembered filing password; kept sealed in the table.
    virtual std::string GetSBMMPWD() = 0;
    virtual void SetSBMMPWD(const std::string& value) = 0;
    // The value of a named setting of an agent (-1: the whole installation);
    // def when there is none.
    virtual std::string GetConfigParam(int kjywrid, const std::string& pzmc, const std::string& def,
                                       const std::string& pzlx) = 0;
    // Keeps one row per agent, name and type. False, and the old row kept,
    // when a statement fails (see GetLastError).
    virtual bool SetConfigParam(int kjywrid, const std::string& pzmc, const std::string& value,
                                const std::string& pzlx, const std::string& pzms) = 0;
    // Whether the current agent has set a filing password.
    virtual bool GetSFSZSBMM() = 0;
    virtual void SetSFSZSBMM(bool value) = 0;
};

}  // namespace kv
