#include "f_LoginViewerLogic.h"

#include <climits>
#include <cmath>
#include <filesystem>

#include "f_AppMainFuncs.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_CodeDictIntf.h"
#include "f_DeclarePassword.h"
#include "f_PlatformManagerIntf.h"
#include "f_ShellClock.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv::appmain {
namespace {

constexpr const char* kOfflineNotice =
    "离线登录只能查看和维护本地数据，不能进行报送和下载等业务操作。点击【确定】后可直接进入系统。";
// The notice names its button: the box offers 确定 (and 取消 to stay).
bool ConfirmOffline() { return GetUIService()->ShowChoice("提示", kOfflineNotice, "确定;取消") == 1; }
constexpr const char* kNoCaptcha = "请输入验证码。";
constexpr const char* kCaptchaNotFetched = "请获取验证码。";

std::string UserValue(const std::string& section, const std::string& key, const std::string& def) {
    return GetGlobalSubAppInfo()->ReadUserIniValue(section, key, def);
}
void SetUserValue(const std::string& section, const std::string& key, const std::string& value) {
    GetGlobalSubAppInfo()->WriteUserIniValue(section, key, value);
}

void Say(const std::string& text) { GetUIService()->ShowInfo(text); }

std::string ErrorText(const IPtr<IErrorInfo>& e) { return e ? e->GetErrorMsg() : std::string(); }

TLoginStep Refused(TLoginField field, const std::string& message) {
    Say(message);
    TLoginStep s;
    s.Error = field;
    return s;
}

}  // namespace

std::string FetchCaptchaPicture() {
    std::string file;
    IPtr<IIdentityManager> identity = GetIdentityManager();
    if (identity->FetchCaptcha(file) && !file.empty() && std::filesystem::exists(file)) return file;
    identity->ClearCaptcha();
    return {};
}

bool DeclareNeedsCaptcha(IKjywrInfo* company) {
    return company && UserValue("showDynamicPic", std::to_string(company->GetKJYWRID()), "0") == "1";
}

// ----- lock-out -----

void TOfflineLockout::Reset() {
    seconds_ = kSeconds;
    tries_ = kTries;
    locked_ = false;
}

bool TOfflineLockout::Restore(int wait, TDateTime last, TDateTime now) {
    const double seconds = (now.Value - last.Value) * 86400.0;
    const long long elapsed = now < last ? LLONG_MAX : std::llround(seconds);
    const long long left = elapsed == LLONG_MAX ? LLONG_MIN : wait - elapsed;
    if (left < 1) {
        Reset();
        return false;
    }
    seconds_ = int(left);
    locked_ = true;
    return true;
}

std::string TOfflineLockout::WrongTry() {
    if (--tries_ > 0) return "密码错误！您还有" + std::to_string(tries_) + "次机会。";
    seconds_ = kSeconds;
    locked_ = true;
    return "抱歉，您的登录密码已输错5次，系统登录将锁定，请5分钟后重试";
}

bool TOfflineLockout::Tick() {
    if (--seconds_ > 0) return true;
    Reset();
    return false;
}

std::string TOfflineLockout::Caption() const {
    return std::to_string(seconds_ / 60) + "分" + std::to_string(seconds_ % 60) + "秒后重新登录";
}

// ----- the dialog's logic -----

TLoginViewerLogic::TLoginViewerLogic() = default;

int TLoginViewerLogic::Mode() { return GetDKDJCompanyManager()->IsOnline(); }
void TLoginViewerLogic::SetMode(int mode) { GetDKDJCompanyManager()->SetLoginMode(mode); }

bool TLoginViewerLogic::AccountNeedsCaptcha() { return UserValue("SysConfig", "ShowStaticDynamic", "0") == "1"; }

bool TLoginViewerLogic::CompanyNeedsCaptcha(IKjywrInfo* company) { return DeclareNeedsCaptcha(company); }

std::string TLoginViewerLogic::FetchCaptcha() {
    std::string file = FetchCaptchaPicture();
    if (!file.empty()) captchaFetched_ = true;
    return file;
}

std::string TLoginViewerLogic::RefreshCaptcha() {
    GetIdentityManager()->ClearCaptcha();
    return FetchCaptcha();
}

std::vector<IPtr<IKjywrInfo>> TLoginViewerLogic::DeclareCompanies(IKjywrInfo* preset) {
    std::vector<IPtr<IKjywrInfo>> list;
    if (preset) {
        list.push_back(IPtr<IKjywrInfo>(preset));
        return list;
    }
    if (IPtr<IKjywrInfos> all = GetDKDJCompanyManager()->GetCompanies())
        for (int i = 0; i < all->Count(); ++i) list.push_back(all->GetKjywrInfo(i));
    return list;
}

IPtr<IKjywrInfo> TLoginViewerLogic::CompanyOfCode(const std::string& kjywrbm) {
    if (kjywrbm.empty()) return {};
    IPtr<IKjywrInfos> all = GetDKDJCompanyManager()->GetCompanies();
    return all ? all->FindByKJYWRBM(kjywrbm) : IPtr<IKjywrInfo>();
}

TLoginStep TLoginViewerLogic::StaticLogin(const std::string& account, const std::string& password,
                                          const std::string& captcha) {
    try {
        IPtr<IIdentityManager> identity = GetIdentityManager();
        IPtr<IIdentityParam> param = identity->NewAccountParam();
        if (!param) return Refused(lfNone, ErrorText(identity->GetErrorInfo()));
        const std::string who = Trim(account), secret = Trim(password);
        if (who.empty()) return Refused(lfAccount, "请输入登录账号。");
        param->SetAccount(who);
        if (secret.empty()) return Refused(lfPassword, "请输入密码。");
        param->SetPassword(secret);
        std::string captchaText = "capText=;captchaId=";
        if (AccountNeedsCaptcha()) {
            const std::string code = Trim(captcha);
            if (code.empty()) return Refused(lfAccountCaptcha, kNoCaptcha);
            if (!captchaFetched_) return Refused(lfNone, kCaptchaNotFetched);
            IPtr<IBaseFuncs> funcs = GetBaseFuncs();
            captchaText.clear();
            funcs->SetParamValue(captchaText, "capText", code);
            funcs->SetParamValue(captchaText, "captchaId", identity->GetCaptchaId());
        }
        param->SetCaptcha(captchaText);
        const int rc = identity->Login(param.get(), GetUIService()->GetProgressView().get());
        identity->ClearCaptcha();
        captchaFetched_ = false;
        TLoginStep s;
        if (rc == 0) {
            SetUserValue("SysConfig", "ShowStaticDynamic", "0");
            SetMode(lmAccount);
            s.Ok = true;
            return s;
        }
        SetUserValue("SysConfig", "ShowStaticDynamic", "1");
        s.FetchCaptcha = kCaptchaAccount;
        s.ShowCaptcha = true;
        Say(ErrorText(identity->GetErrorInfo()));
        return s;
    } catch (const std::exception& e) {
        LogError(std::string("[Tfrm_LoginViewer.StaticLogin]") + e.what());
        return {};
    }
}

TLoginStep TLoginViewerLogic::DeclareLogin(IKjywrInfo* company, const std::string& password,
                                           const std::string& captcha) {
    try {
        std::string json;
        const TLoginStep s = TryDeclarePassword(company, password, captcha, !captchaFetched_, json, [](const std::string& m) {
            return GetUIService()->ShowChoice("提示", m, ";确定;") == 2;
        });
        if (s.Ok || s.FetchCaptcha) captchaFetched_ = false;
        return s;
    } catch (const std::exception& e) {
        LogError(std::string("[Tfrm_LoginViewer.btnSBMMClick]") + e.what());
        return {};
    }
}

// ----- offline -----

TOfflineEntry TLoginViewerLogic::EnterOffline() {
    IPtr<ICZYManager> czy = GetCZYManager();
    if (czy->IsPasswordSetupDone() && !czy->IsLoginPasswordEnabled() && !ConfirmOffline())
        return oeStay;
    SetMode(lmOffline);
    if (czy->IsLoginPasswordEnabled()) return oeLoginPage;
    if (czy->IsPasswordSetupDone()) {
        GetIdentityManager()->ClearIdentity();
        return oeDone;
    }
    return oeSettings;
}

TLoginStep TLoginViewerLogic::OfflineSetup(bool use, const std::string& password, const std::string& confirm) {
    IPtr<ICZYManager> czy = GetCZYManager();
    czy->SetPasswordSetupDone(true);
    if (use) {
        const std::string first = Trim(password), second = Trim(confirm);
        if (first.empty()) return Refused(lfSetupPassword, "请设置登录密码");
        if (second.empty()) return Refused(lfSetupConfirm, "请再次确认登录密码");
        if (first != second) return Refused(lfSetupConfirm, "密码不一致");
        std::string message;
        if (czy->CheckLoginPassword(first, message) != 0) return Refused(lfSetupPassword, message);
        if (czy->SetLoginPassword(first) != 0) return Refused(lfNone, czy->GetOperatorError());
    }
    czy->SetLoginPasswordEnabled(use);
    if (czy->SaveOperator() != 0) return Refused(lfNone, czy->GetOperatorError());
    TLoginStep s;
    if (use) {
        Say("登录密码设置成功，请使用该密码进行登录验证。");
        s.ShowLoginPage = true;
    } else if (GetUIService()->AskYesNo("是否确定不启用登录密码？若后期需要设置登录密码，登录成功之后您可以在【系统设置-"
                                        "登录密码设置】中修改。") &&
               ConfirmOffline()) {
        // The first offline entry says what offline allows, as the later ones do.
        return GoOffline();
    }
    return s;
}

std::string TLoginViewerLogic::PrepareOfflineLogin(bool& remember) {
    IPtr<ICZYManager> czy = GetCZYManager();
    remember = czy->GetRememberPassword();
    std::string password;
    if (remember && czy->IsLoginPasswordEnabled()) password = czy->GetLoginPassword();
    const int wait = StrToIntDef(UserValue(kWaitSection, "LoginWaitSecond", "0"), 0);
    const TDateTime now = ShellNow();
    const TDateTime last = StrToDateTimeDefEx(UserValue(kWaitSection, "LastWrongTime", ""), now);
    lockout_.Restore(wait, last, now);
    return password;
}

TLoginStep TLoginViewerLogic::OfflineLogin(const std::string& password, bool remember) {
    IPtr<ICZYManager> czy = GetCZYManager();
    czy->SetRememberPassword(remember);
    if (czy->VerifyLoginPassword(Trim(password)) != 0) return Refused(lfOfflinePassword, lockout_.WrongTry());
    // Remembering needs the verified password, which the manager holds only now.
    if (remember) czy->SetRememberPassword(true);
    lockout_.Reset();
    if (czy->SaveOperator() != 0) {
        LogError("[Tfrm_LoginViewer.btnConventionClick]" + czy->GetOperatorError());
        return GoOffline();
    }
    if (!ConfirmOffline()) return {};
    return GoOffline();
}

TLoginStep TLoginViewerLogic::GoOffline() {
    GetIdentityManager()->ClearIdentity();
    SetMode(lmOffline);
    TLoginStep s;
    s.Ok = true;
    return s;
}

void TLoginViewerLogic::StoreLockout() {
    if (!lockout_.Locked()) return;
    SetUserValue(kWaitSection, "LoginWaitSecond", std::to_string(lockout_.SecondsLeft()));
    SetUserValue(kWaitSection, "LastWrongTime", FormatDateTime("yyyy-mm-dd hh:nn:ss", ShellNow()));
}

bool TLoginViewerLogic::TickLockout() {
    if (lockout_.Tick()) return true;
    SetUserValue(kWaitSection, "LoginWaitSecond", "0");
    return false;
}

std::string TLoginViewerLogic::AppWebAddress(const std::string& page) {
    IPtr<ICodeDictService> dicts = GetCodeDictService();
    IPtr<IKVAPPDownLoadUrlCodeDict> urls = dicts ? dicts->GetKVAPPDownLoadUrlCodeDict() : IPtr<IKVAPPDownLoadUrlCodeDict>();
    const std::string web = urls ? urls->GetWebUrl("") : std::string();
    return web.empty() ? web : web + page;
}

}  // namespace kv::appmain
