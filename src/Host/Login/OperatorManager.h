// The operator (tax declarer) of the installation and the local login
// password, kept in the owner-only file Common/Data/Operator.ini of the
// installation: the declarer's name and numbers, the switches,
// the password as a salted hash and, when the user asks to remember it,
// sealed under the installation's key.
#pragma once

#include <mutex>

#include "HostApi.h"
#include "f_DKDJCompanyManagerIntf.h"

namespace kvhost {

inline constexpr const char* kOperatorFile = "Common/Data/Operator.ini";

class TCZYManager : public kv::TInterfacedObject, public virtual kv::ICZYManager {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::ICZYManager)
    std::string GetXM() override { return Read("XM"); }
    std::string GetSJ() override { return Read("SJ"); }
    std::string GetGDDH() override { return Read("GDDH"); }
    std::string GetLXDZ() override { return Read("LXDZ"); }
    void SetXM(const std::string& v) override { Stage("XM", v); }
    void SetSJ(const std::string& v) override { Stage("SJ", v); }
    void SetGDDH(const std::string& v) override { Stage("GDDH", v); }
    void SetLXDZ(const std::string& v) override { Stage("LXDZ", v); }
    void MarkCollected(int flag) override;
    int VerifyOperator(std::string& field) override;
    int SaveOperator() override;
    std::string GetOperatorError() override;
    bool IsLoginPasswordEnabled() override { return Read("LoginPasswordEnabled") == "1"; }
    void SetLoginPasswordEnabled(bool v) override { Write("LoginPasswordEnabled", v ? "1" : "0"); }
    bool IsPasswordSetupDone() override { return Read("PasswordSetupDone") == "1"; }
    void SetPasswordSetupDone(bool v) override { Write("PasswordSetupDone", v ? "1" : "0"); }
    bool GetRememberPassword() override { return Read("RememberPassword") == "1"; }
    void SetRememberPassword(bool remember) override;
    std::string GetLoginPassword() override;
    int CheckLoginPassword(const std::string& password, std::string& message) override;
    int SetLoginPassword(const std::string& password) override;
    int VerifyLoginPassword(const std::string& password) override;

    static kv::TClass ClassRef();

private:
    std::string File();
    std::string Read(const char* key);
    bool Write(const char* key, const std::string& value);
    void Stage(const char* key, const std::string& value);

    std::mutex mu_;
    std::vector<std::pair<std::string, std::string>> staged_;
    std::string error_;
    std::string password_;  // the last one set or verified, for remembering
};

// The password's salted hash as the operator file keeps it.
KVHOST_API std::string HashLoginPassword(const std::string& password, const std::string& salt);

}  // namespace kvhost
