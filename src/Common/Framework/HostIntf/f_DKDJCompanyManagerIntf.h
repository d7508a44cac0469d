// The host's login side as the network channels see it: the login state of
// the company manager, the identity that logged in (its token, its
// "bsydah" and the companies it may act for) and the token of a login with
// the declaration password. The stand-ins of the host are set by the login
// (SetLoginState, SetIdentity, SetToken); the channels only read them.
#pragma once

#include <cstdint>
#include <string>

#include "f_CommonIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_ServiceIntf.h"
#include "f_UIIntf.h"

namespace kv {

// GetLoginState values (the login mode).
inline constexpr int kLoginOffline = 0;
inline constexpr int kLoginIdentity = 1;
inline constexpr int kLoginIdentityTicket = 2;  // the QR code
inline constexpr int kLoginDeclarePassword = 3;

// ---- the views the main-view module lends the company manager ------------
// Plain abstract classes without a GUID: the forms that implement them
// belong to the module, which clears them before it goes away.

struct ILoginView {
    // Modal; true when the user logged in.
    virtual bool ShowLongin(const std::string& params) = 0;
    // Modal with a preset company (company, else the one of the parameter
    // KJYWRBM); 0 with the chosen company, -1 otherwise.
    virtual int ShowLogin(IPtr<IKjywrInfo>& company, const std::string& params) = 0;

protected:
    ~ILoginView() = default;
};

struct IRegisterView {
    // 0 with the registered company, 3 cancelled, -1 failed.
    virtual int ShowRegiste(int reserved, IPtr<IKjywrInfo>& company) = 0;

protected:
    ~IRegisterView() = default;
};

// The multi-company view, handed back as the manager's MutilSelector.
struct ICompanyMgrView {
    virtual void Select(int reserved, IPtr<IKjywrInfo>& chosen) = 0;
    // With a company: checks it without showing anything and gives it back.
    virtual void Select(uint8_t mode, IKjywrInfo* company, IPtr<IKjywrInfo>& chosen, const std::string& params) = 0;

protected:
    ~ICompanyMgrView() = default;
};

struct ISelectCompanyView {
    virtual void Pick(IKjywrInfos* candidates, IPtr<IKjywrInfo>& chosen) = 0;

protected:
    ~ISelectCompanyView() = default;
};

struct IAddCompanyDeptView {
    virtual bool BranchSet(IKjywrInfo* company) = 0;

protected:
    ~IAddCompanyDeptView() = default;
};

struct ISelectDeptView {
    virtual void Select(IKjywrInfos* departments, IPtr<IKjywrInfo>& chosen) = 0;

protected:
    ~ISelectDeptView() = default;
};

struct IOperatorCollectView {
    // False when nothing had to be collected.
    virtual bool Collect() = 0;

protected:
    ~IOperatorCollectView() = default;
};

struct IWelcomeView {
    virtual int ShowModal() = 0;

protected:
    ~IWelcomeView() = default;
};

// Called after each login; the argument is reserved.
extern "C" {
typedef int32_t (*TLoginedProc)(int32_t reserved);
}

// What registering a company needs.
struct IRegisterInfo : virtual IInterface {
    KV_DECLARE_IID("{3F1C7A52-8E04-4B9D-A6C3-5D2E9B7F0A18}");
    virtual std::string GetNSRSBH() = 0;
    virtual void SetNSRSBH(const std::string& value) = 0;
    virtual std::string GetNSRMC() = 0;
    virtual void SetNSRMC(const std::string& value) = 0;
    // 1 network, 0 medium.
    virtual int GetSBMS() = 0;
    virtual void SetSBMS(int value) = 0;
};

// One company's state of a return: its KJYWRID, the status text and code.
struct ICompanyDeclareInfo : virtual IInterface {
    KV_DECLARE_IID("{8A5E0C17-2B6F-4D93-9E41-7C3B5A0D2F64}");
    virtual int GetKJYWRID() = 0;
    virtual std::string GetStatusText() = 0;
    virtual int GetStatusCode() = 0;
};

struct ICompanyDeclareInfos : virtual IInterface {
    KV_DECLARE_IID("{D24B9E61-5A3C-4F07-B8D2-1E6C0F9A3B75}");
    virtual int GetCount() = 0;
    virtual IPtr<ICompanyDeclareInfo> GetItem(int index) = 0;
    // nil when the company has no entry.
    virtual IPtr<ICompanyDeclareInfo> FindByKJYWRID(int kjywrid) = 0;
};

// The parameters of an account or QR-code login.
struct IIdentityParam : virtual IInterface {
    KV_DECLARE_IID("{6B0D3F28-91E5-4C7A-A3B6-2F8E5D1C9047}");
    virtual void SetAccount(const std::string& account) = 0;
    virtual void SetPassword(const std::string& password) = 0;
    // "capText=...;captchaId=..."
    virtual void SetCaptcha(const std::string& params) = 0;
    virtual std::string GetAccount() = 0;
    // The QR code to scan, as PNG bytes; empty before FetchQRCode.
    virtual std::string GetQRCodeImage() = 0;
};

struct IDKDJCompanyManager : virtual IInterface {
    KV_DECLARE_IID("{D68E0B5B-4805-4120-9E24-DFAF1E6903EA}");
    // kLoginOffline, or one of the online logins with an identity.
    virtual int GetLoginState() = 0;
    virtual void SetLoginState(int state) = 0;

    // 0 on success is true: ready to log in.
    virtual bool Init() = 0;
    // The whole login: the login view when one is set, else the sign-in the
    // installation names. False with the reason in GetErrorInfo.
    virtual bool Login(IProgressView* progress) = 0;
    virtual void SetRegisterView(IRegisterView* view) = 0;
    virtual void SetCompanyMgrView(ICompanyMgrView* view) = 0;
    virtual void SetSelectCompanyView(ISelectCompanyView* view) = 0;
    virtual void SetAddCompanyDeptView(IAddCompanyDeptView* view) = 0;
    virtual void SetLoginView(ILoginView* view) = 0;
    virtual void SetSelectDeptView(ISelectDeptView* view) = 0;
    virtual void SetOperatorCollectView(IOperatorCollectView* view) = 0;
    virtual void SetWelcomeView(IWelcomeView* view) = 0;
    virtual void SetOnLogined(TLoginedProc proc) = 0;
    virtual ICompanyMgrView* MutilSelector() = 0;
    // The login mode (GetLoginState) under the shell's names.
    virtual int IsOnline() = 0;
    virtual void SetLoginMode(int mode) = 0;
    virtual IPtr<IErrorInfo> GetErrorInfo() = 0;
    // Every registered company (the valid ones of KJYWRXXB).
    virtual IPtr<IKjywrInfos> GetCompanies() = 0;
    virtual IPtr<IRegisterInfo> NewRegisterInfo() = 0;
    // The new company, nil with the reason.
    virtual IPtr<IKjywrInfo> RegisterCompany(IRegisterInfo* info, IProgressView* progress) = 0;
    // Makes the company the current one; "IgnoreLogin=1" skips the login.
    virtual bool SwitchCompany(IKjywrInfo* company, const std::string& params, IProgressView* progress) = 0;
    // Stores the record; with an empty text the tax base information is
    // fetched from the network first, with "MediaFile=<path>" read from it.
    virtual int SaveCompany(IKjywrInfo* company, const std::string& params, IProgressView* progress) = 0;
    // Writes the named fields (BMBH, BMMC, FBMSBSFQY, CINDEX, BZ, YXBZ); 0 on success.
    virtual int UpdateCompany(IKjywrInfo* company, const std::string& values) = 0;
    virtual void RefreshAgent(IKjywrInfo* company, const std::string& params) = 0;
    // "YXBZ=0" only marks the company invalid.
    virtual bool DeleteCompany(IKjywrInfo* company, bool withData, const std::string& params) = 0;
    // Per company the state of the month's comprehensive-income return (3 filed).
    virtual IPtr<ICompanyDeclareInfos> GetDeclareStates() = 0;
    // -1 on failure; the answer's "data" holds objects with "djxh".
    virtual int QueryCrossRegionCompanies(const std::string& request, std::string& answer,
                                          IProgressView* progress) = 0;
    virtual int DownloadRegionRules() = 0;
    virtual void AfterFirstShow() = 0;
    // 0 success, 3 the password must be changed, other values failure.
    virtual int LoginByDeclarePassword(IKjywrInfo* company, int& mode, const std::string& passwordRequest,
                                       IProgressView* progress) = 0;
    // The state of the current agent's staff download function ("01" not
    // opened, "03" expired, others open); false with the reason in GetErrorInfo.
    virtual bool GetDownloadFunctionState(std::string&, IProgressView*) { return false; }
    // Sends an SMS verification code for the business type to the phone of
    // the login; the masked number it went to. False with the reason.
    virtual bool SendSmsCode(const std::string&, std::string&, IProgressView*) { return false; }
    // The current date and time, "yyyy-mm-dd hh:nn:ss": the first four
    // characters are the current year.
    virtual std::string GetCurrentDateText() { return {}; }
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

    virtual IPtr<IIdentityParam> NewAccountParam() = 0;
    virtual IPtr<IIdentityParam> NewQRCodeParam() = 0;
    // 0 success.
    virtual int Login(IIdentityParam* param, IProgressView* progress) = 0;
    virtual bool FetchQRCode(IIdentityParam* param, int reserved) = 0;
    // -1 error, 0 confirmed, 1 waiting, 2 stop polling, 3 cancelled.
    virtual int PollQRCode(IIdentityParam* param, int reserved) = 0;
    // The picture's local file; false, and no file, on failure.
    virtual bool FetchCaptcha(std::string& fileName) = 0;
    virtual std::string GetCaptchaId() = 0;
    virtual void ClearCaptcha() = 0;
    // Forgets the identity (going offline).
    virtual void ClearIdentity() = 0;
    virtual IPtr<IErrorInfo> GetErrorInfo() = 0;
    virtual void CloseSession() = 0;
    // -1 when the identity holds no authorisation for the company.
    virtual int HasAuthorization(const std::string& djxh) = 0;
    virtual int SilentCheck(IKjywrInfo* company, IProgressView* progress) = 0;
};

// The rule of a new declaration password, as the change dialog states it
// and the declaration-password manager refuses a password with.
inline constexpr const char* kDeclarePasswordRule = "8至20位，数字与字母的组合，且字母必须包含有大、小写";

struct ISBMMManager : virtual IInterface {
    KV_DECLARE_IID("{14854071-A2BE-4850-9B2E-D915A4864253}");
    virtual std::string GetToken() = 0;
    virtual void ClearToken() = 0;
    virtual void SetToken(const std::string& token) = 0;

    // The declaration password of the current agent, saved, cleared and
    // restored around a check or a company switch. Never logged.
    virtual std::string GetCurrentValue() = 0;
    virtual void SetCurrentValue(const std::string& value) = 0;
    // Non-zero refuses, with the reason (kDeclarePasswordRule).
    virtual int CheckNewPassword(const std::string& password, std::string& message) = 0;
    // 0 success.
    virtual int ModifyPassword(const std::string& oldPassword, const std::string& newPassword, std::string& message,
                               IProgressView* progress) = 0;
};

// The operator (tax declarer) and the local login password.
struct ICZYManager : virtual IInterface {
    KV_DECLARE_IID("{847FD422-DE46-450E-AED2-368BF7E2837E}");
    virtual std::string GetXM() = 0;
    virtual std::string GetSJ() = 0;
    virtual std::string GetGDDH() = 0;
    virtual std::string GetLXDZ() = 0;
    virtual void SetXM(const std::string& value) = 0;
    virtual void SetSJ(const std::string& value) = 0;
    virtual void SetGDDH(const std::string& value) = 0;
    virtual void SetLXDZ(const std::string& value) = 0;
    virtual void MarkCollected(int flag) = 0;
    // 0 valid; else non-zero with the key of the faulty field ("XM", "SJ").
    virtual int VerifyOperator(std::string& field) = 0;
    // -1 on failure (see GetOperatorError).
    virtual int SaveOperator() = 0;
    virtual std::string GetOperatorError() = 0;
    virtual bool IsLoginPasswordEnabled() = 0;
    virtual void SetLoginPasswordEnabled(bool enabled) = 0;
    virtual bool IsPasswordSetupDone() = 0;
    virtual void SetPasswordSetupDone(bool done) = 0;
    virtual bool GetRememberPassword() = 0;
    virtual void SetRememberPassword(bool remember) = 0;
    // The remembered password, sealed; empty when none is remembered.
    virtual std::string GetLoginPassword() = 0;
    // Non-zero refuses the text as a password, with the reason.
    virtual int CheckLoginPassword(const std::string& password, std::string& message) = 0;
    // -1 fails; an empty text clears the password.
    virtual int SetLoginPassword(const std::string& password) = 0;
    // 0 match, -1 no match.
    virtual int VerifyLoginPassword(const std::string& password) = 0;
};


// The one instance of each; raise "创建代扣代缴系统管理接口失败！" (company
// and identity managers) and "创建申报密码管理接口失败！".
IPtr<IDKDJCompanyManager> GetDKDJCompanyManager();
IPtr<IIdentityManager> GetIdentityManager();
IPtr<ISBMMManager> GetSBMMManager();
// Logs "[ICZYManager]" and the reason and answers nil.
IPtr<ICZYManager> GetCZYManager();

}  // namespace kv
