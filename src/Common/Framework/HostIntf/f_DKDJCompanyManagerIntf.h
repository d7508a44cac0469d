// The host's login side as the network channels see it: the login state of
// the company manager, the identity that logged in (its token, its
// "bsydah" and the companies it may act for) and the token of a login with
// the declaration password. The stand-ins of the host are set by the login
// (SetLoginState, SetIdentity, SetToken); the channels only read them.
#pragma once

#include <string>

#include "f_ServiceIntf.h"

namespace kv {

// GetLoginState values.
inline constexpr int kLoginOffline = 0;
inline constexpr int kLoginIdentity = 1;
inline constexpr int kLoginIdentityTicket = 2;

struct IDKDJCompanyManager : virtual IInterface {
    KV_DECLARE_IID("{D68E0B5B-4805-4120-9E24-DFAF1E6903EA}");
    // kLoginOffline, or one of the online logins with an identity.
    virtual int GetLoginState() = 0;
    virtual void SetLoginState(int state) = 0;
};

struct IIdentityManager : virtual IInterface {
    KV_DECLARE_IID("{130938BC-8308-4043-84CE-E8C94D1CC504}");
    virtual std::string GetToken() = 0;
    virtual std::string GetBsydah() = 0;
    // The registration numbers (DJXH) of the companies of the identity.
    virtual IPtr<IStringList> GetCompanies() = 0;
    // How the person logged in (0 none; 1 and 2 a person of the agent's
    // staff whose name the requests carry) and the person's own
    // natural-person file number.
    virtual int GetLoginKind() = 0;
    virtual void SetLoginKind(int kind) = 0;
    virtual std::string GetZrrdah() = 0;
    virtual void SetZrrdah(const std::string& zrrdah) = 0;
    // companies: DJXH separated by ",".
    virtual void SetIdentity(const std::string& token, const std::string& bsydah, const std::string& companies) = 0;
    // The real name of the person who logged in, as the returns name their
    // filer; empty when none is known.
    virtual std::string GetIdentityName() = 0;
    virtual void SetIdentityName(const std::string& name) = 0;
};

struct ISBMMManager : virtual IInterface {
    KV_DECLARE_IID("{14854071-A2BE-4850-9B2E-D915A4864253}");
    virtual std::string GetToken() = 0;
    virtual void ClearToken() = 0;
    virtual void SetToken(const std::string& token) = 0;
};

// The one instance of each; raise "创建代扣代缴系统管理接口失败！" (company
// and identity managers) and "创建申报密码管理接口失败！".
IPtr<IDKDJCompanyManager> GetDKDJCompanyManager();
IPtr<IIdentityManager> GetIdentityManager();
IPtr<ISBMMManager> GetSBMMManager();

}  // namespace kv
