// Stand-ins of the host's company, identity and declaration-password
// managers: what a login left behind, held in memory (tokens never reach a
// file), set by the login and read by the network channels.
#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "HostApi.h"
#include "f_DKDJCompanyManagerIntf.h"

namespace kvhost {

class TDKDJCompanyManager : public kv::TInterfacedObject, public virtual kv::IDKDJCompanyManager {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IDKDJCompanyManager)
    int GetLoginState() override { return state_; }
    void SetLoginState(int state) override { state_ = state; }

    // CompanyManager.cpp
    bool Init() override;
    bool Login(kv::IProgressView* progress) override;
    void SetRegisterView(kv::IRegisterView* view) override;
    void SetCompanyMgrView(kv::ICompanyMgrView* view) override;
    void SetSelectCompanyView(kv::ISelectCompanyView* view) override;
    void SetAddCompanyDeptView(kv::IAddCompanyDeptView* view) override;
    void SetLoginView(kv::ILoginView* view) override;
    void SetSelectDeptView(kv::ISelectDeptView* view) override;
    void SetOperatorCollectView(kv::IOperatorCollectView* view) override;
    void SetWelcomeView(kv::IWelcomeView* view) override;
    void SetOnLogined(kv::TLoginedProc proc) override;
    kv::ICompanyMgrView* MutilSelector() override;
    int IsOnline() override { return state_; }
    void SetLoginMode(int mode) override { state_ = mode; }
    kv::IPtr<kv::IErrorInfo> GetErrorInfo() override;
    kv::IPtr<kv::IKjywrInfos> GetCompanies() override;
    kv::IPtr<kv::IRegisterInfo> NewRegisterInfo() override;
    kv::IPtr<kv::IKjywrInfo> RegisterCompany(kv::IRegisterInfo* info, kv::IProgressView* progress) override;
    bool SwitchCompany(kv::IKjywrInfo* company, const std::string& params, kv::IProgressView* progress) override;
    int SaveCompany(kv::IKjywrInfo* company, const std::string& params, kv::IProgressView* progress) override;
    int UpdateCompany(kv::IKjywrInfo* company, const std::string& values) override;
    void RefreshAgent(kv::IKjywrInfo* company, const std::string& params) override;
    bool DeleteCompany(kv::IKjywrInfo* company, bool withData, const std::string& params) override;
    kv::IPtr<kv::ICompanyDeclareInfos> GetDeclareStates() override;
    int QueryCrossRegionCompanies(const std::string& request, std::string& answer,
                                  kv::IProgressView* progress) override;
    int DownloadRegionRules() override;
    void AfterFirstShow() override;
    int LoginByDeclarePassword(kv::IKjywrInfo* company, int& mode, const std::string& json,
                               kv::IProgressView* progress) override;
    // StaffDownload.cpp
    bool GetDownloadFunctionState(std::string& state, kv::IProgressView* progress) override;
    bool SendSmsCode(const std::string& kind, std::string& phone, kv::IProgressView* progress) override;
    // CompanyManager.cpp: the machine's clock.
    std::string GetCurrentDateText() override;

    KVHOST_API static kv::TClass ClassRef();

private:
    struct TViews {
        kv::IRegisterView* Register = nullptr;
        kv::ICompanyMgrView* CompanyMgr = nullptr;
        kv::ISelectCompanyView* SelectCompany = nullptr;
        kv::IAddCompanyDeptView* AddCompanyDept = nullptr;
        kv::ILoginView* Login = nullptr;
        kv::ISelectDeptView* SelectDept = nullptr;
        kv::IOperatorCollectView* OperatorCollect = nullptr;
        kv::IWelcomeView* Welcome = nullptr;
        kv::TLoginedProc Logined = nullptr;
    };
    TViews Views();
    kv::IErrorInfo& Error();
    // Makes the company the hub's current agent and tells the logined routine.
    void Enter(kv::IKjywrInfo* company);
    bool SignInAsInstalled();

    std::atomic<int> state_{kv::kLoginOffline};
    std::mutex mu_;
    TViews views_;
    kv::IPtr<kv::IErrorInfo> error_;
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

    // IdentityLogin.cpp
    kv::IPtr<kv::IIdentityParam> NewAccountParam() override;
    kv::IPtr<kv::IIdentityParam> NewQRCodeParam() override;
    int Login(kv::IIdentityParam* param, kv::IProgressView* progress) override;
    bool FetchQRCode(kv::IIdentityParam* param, int reserved) override;
    int PollQRCode(kv::IIdentityParam* param, int reserved) override;
    bool FetchCaptcha(std::string& fileName) override;
    std::string GetCaptchaId() override;
    void ClearCaptcha() override;
    void ClearIdentity() override;
    kv::IPtr<kv::IErrorInfo> GetErrorInfo() override;
    void CloseSession() override;
    int HasAuthorization(const std::string& djxh) override;
    int SilentCheck(kv::IKjywrInfo* company, kv::IProgressView* progress) override;

    static kv::TClass ClassRef();

private:
    kv::IErrorInfo& Error();

    std::mutex mu_;
    std::string token_, bsydah_, name_, zrrdah_;
    int loginKind_ = 0;
    std::vector<std::string> companies_;
    std::string captchaId_, captchaFile_;
    kv::IPtr<kv::IErrorInfo> error_;
    int sessionsClosed_ = 0;
};

class TSBMMManager : public kv::TInterfacedObject, public virtual kv::ISBMMManager {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::ISBMMManager)
    std::string GetToken() override;
    void ClearToken() override;
    void SetToken(const std::string& token) override;
    // IdentityLogin.cpp
    std::string GetCurrentValue() override;
    void SetCurrentValue(const std::string& value) override;
    int CheckNewPassword(const std::string& password, std::string& message) override;
    int ModifyPassword(const std::string& oldPassword, const std::string& newPassword, std::string& message,
                       kv::IProgressView* progress) override;

    static kv::TClass ClassRef();

private:
    std::mutex mu_;
    std::string token_, current_;
};

// The sign-in the installation names when no login view is set: Platform.ini
// [Platform] LoginMode (0 offline; without one, online with a credential
// and offline without), LoginName (who signs in) and LoginCompany (KJYWRBM,
// default the first registered company). An online mode needs the
// credential the host program was started with (from the launcher's sealed
// start parameters); it is held in memory only and stands for the identity
// and the declaration password alike.
KVHOST_API void SetLoginCredential(const std::string& token);

// The login view the shell handed over is shown only when a user sits at
// the screen (the windowed host); otherwise the installation's sign-in holds.
KVHOST_API void SetInteractiveLogin(bool on);
// The login view handed over last; nil when none.
KVHOST_API kv::ILoginView* CurrentLoginView();

// The company views the shell lent the manager last (nil those it did not).
struct TLentCompanyViews {
    kv::IRegisterView* Register = nullptr;
    kv::ICompanyMgrView* CompanyMgr = nullptr;
    kv::ISelectCompanyView* SelectCompany = nullptr;
    kv::IAddCompanyDeptView* AddCompanyDept = nullptr;
    kv::ISelectDeptView* SelectDept = nullptr;
    kv::IOperatorCollectView* OperatorCollect = nullptr;
    kv::IWelcomeView* Welcome = nullptr;
};
KVHOST_API TLentCompanyViews LentCompanyViews();

// Until the tax authority's login services are reached, each online step
// takes its answer from this script, in order: the code the step answers
// and, for steps that give text, the text ("IdentityLogin", "FetchQRCode",
// "PollQRCode", "FetchCaptcha", "SilentCheck", "ModifyPassword",
// "LoginByDeclarePassword", "RegisterCompany", "SaveCompany",
// "QueryCrossRegionCompanies", "DownloadRegionRules"). A step without a
// scripted answer fails with "网络服务暂不可用，请稍后再试。".
KVHOST_API void ScriptOnlineAnswer(const std::string& step, int code, const std::string& text = {});
KVHOST_API void ClearOnlineScript();
bool TakeOnlineAnswer(const std::string& step, int& code, std::string& text);
inline constexpr const char* kNoOnlineService = "网络服务暂不可用，请稍后再试。";
// The entry of a medium file of the tax office that SaveCompany reads
// ("MediaFile=<zip>"): the company's data as "key=value;" pairs.
inline constexpr const char* kMediumEntry = "KJYWRXX.txt";

}  // namespace kvhost
