// Stand-ins of the host's company, identity and declaration-password
// managers: what a login left behind, held in memory (tokens never reach a
// file), set by the login and read by the network channels.
#pragma once

#include <mutex>

#include "f_DKDJCompanyManagerIntf.h"

namespace kvhost {

class TDKDJCompanyManager : public kv::TInterfacedObject, public virtual kv::IDKDJCompanyManager {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IDKDJCompanyManager)
    int GetLoginState() override { return state_; }
    void SetLoginState(int state) override { state_ = state; }

    static kv::TClass ClassRef();

private:
    std::atomic<int> state_{kv::kLoginOffline};
};

class TIdentityManager : public kv::TInterfacedObject, public virtual kv::IIdentityManager {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IIdentityManager)
    std::string GetToken() override;
    std::string GetBsydah() override;
    kv::IPtr<kv::IStringList> GetCompanies() override;
    int GetLoginKind() override;
    void SetLoginKind(int kind) override;
    std::string GetZrrdah() override;
    void SetZrrdah(const std::string& zrrdah) override;
    void SetIdentity(const std::string& token, const std::string& bsydah, const std::string& companies) override;
    std::string GetIdentityName() override;
    void SetIdentityName(const std::string& name) override;

    static kv::TClass ClassRef();

private:
    std::mutex mu_;
    std::string token_, bsydah_, name_, zrrdah_;
    int loginKind_ = 0;
    std::vector<std::string> companies_;
};

class TSBMMManager : public kv::TInterfacedObject, public virtual kv::ISBMMManager {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::ISBMMManager)
    std::string GetToken() override;
    void ClearToken() override;
    void SetToken(const std::string& token) override;

    static kv::TClass ClassRef();

private:
    std::mutex mu_;
    std::string token_;
};

}  // namespace kvhost
