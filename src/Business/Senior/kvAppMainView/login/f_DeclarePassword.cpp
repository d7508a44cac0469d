#include "f_DeclarePassword.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "f_BusinessIntf.h"
#include "f_UIIntf.h"
#include "f_VarConstIntf.h"

namespace kv::appmain {
namespace {

void Say(const std::string& text) { GetUIService()->ShowInfo(text); }

std::string CaptchaKey(IKjywrInfo* company) { return std::to_string(company->GetKJYWRID()); }

}  // namespace

std::string DeclarePasswordJson(const std::string& sbmm, const std::string& capText, const std::string& captchaId) {
    return nlohmann::json{{"sbmm", sbmm}, {"capText", capText}, {"captchaId", captchaId}}.dump();
}

TLoginStep TryDeclarePassword(IKjywrInfo* company, const std::string& password, const std::string& captcha,
                              bool needFetched, std::string& json,
                              const std::function<bool(const std::string& message)>& askChange) {
    TLoginStep s;
    const auto refuse = [&](TLoginField field, const std::string& message) {
        Say(message);
        s.Error = field;
        return s;
    };
    if (!company) return refuse(lfNone, "请选择待登录单位。");
    const std::string secret = Trim(password), code = Trim(captcha);
    if (secret.empty()) return refuse(lfDeclarePassword, "请输入申报密码。");
    IPtr<ISubAppInfo> settings = GetGlobalSubAppInfo();
    const std::string key = CaptchaKey(company);
    const bool needsCaptcha = DeclareNeedsCaptcha(company);
    if (needsCaptcha && code.empty()) return refuse(lfDeclareCaptcha, "请输入验证码。");
    if (needsCaptcha && needFetched) return refuse(lfNone, "请获取验证码。");
    settings->WriteUserIniValue(company->GetKJYWRBM(), "cryptType", "0006");
    IPtr<IDKDJCompanyManager> manager = GetDKDJCompanyManager();
    IPtr<IIdentityManager> identity = GetIdentityManager();
    int mode = manager->IsOnline();
    json = DeclarePasswordJson(secret, needsCaptcha ? code : "", needsCaptcha ? identity->GetCaptchaId() : "");
    const int rc = manager->LoginByDeclarePassword(company, mode, json, GetUIService()->GetProgressView().get());
    const IPtr<IErrorInfo> error = manager->GetErrorInfo();
    const std::string message = error ? error->GetErrorMsg() : std::string();
    settings->WriteUserIniValue("showDynamicPic", key, rc == 0 || rc == 3 ? "0" : "1");
    if (rc == 0) {
        identity->ClearCaptcha();
        s.Ok = true;
        return s;
    }
    s.FetchCaptcha = kCaptchaDeclare;
    if (rc == 3) {
        s.ModifyPassword = askChange(message);
    } else {
        s.ShowCaptcha = true;
        Say(message);
    }
    return s;
}

TModifyStep ModifySBMM(const std::string& oldPassword, const std::string& newPassword, const std::string& confirm) {
    TModifyStep s;
    const std::string before = Trim(oldPassword), after = Trim(newPassword), again = Trim(confirm);
    const auto refuse = [&](TModifyField field, const std::string& message) {
        Say(message);
        s.Focus = field;
        return s;
    };
    if (before.empty()) return refuse(mfOld, "请输入原申报密码");
    if (after.empty()) return refuse(mfNew, kNewSBMMRule);
    if (again.empty()) return refuse(mfConfirm, kNewSBMMRule);
    // Letter case aside: the password sent is the new-password field's.
    if (!SameText(again, after)) return refuse(mfConfirm, "两次输入的新申报密码不一致。");
    IPtr<ISBMMManager> sbmm = GetSBMMManager();
    std::string message;
    if (sbmm->CheckNewPassword(after, message) != 0) return refuse(mfNone, message);
    if (sbmm->ModifyPassword(before, after, message, GetUIService()->GetProgressView().get()) != 0)
        return refuse(mfNone, message);
    Say("申报密码修改成功。");
    s.Ok = true;
    return s;
}

bool ModifyDeclareCode(IKjywrInfo* company, const std::function<bool()>& dialog) {
    KV_TRACE("ModifyDeclareCode");
    if (!company) return false;
    IPtr<IKjywrInfo> current = GetGlobalKjywrInfo();
    IPtr<IKjywrInfo> saved = GetGlobalVars()->NewKjywrInfo();
    saved->AssignFrom(current.get());
    bool ok = false;
    try {
        current->AssignFrom(company);
        ok = dialog();
    } catch (const std::exception& e) {
        LogError(std::string("[ModifyDeclareCode]") + e.what());
    }
    current->AssignFrom(saved.get());
    return ok;
}

bool TLoginAuthLogic::NeedsCaptcha() { return DeclareNeedsCaptcha(company_.get()); }

std::string TLoginAuthLogic::FetchCaptcha() { return FetchCaptchaPicture(); }

TLoginStep TLoginAuthLogic::Confirm(const std::string& password, const std::string& captcha) {
    return TryDeclarePassword(company_.get(), password, captcha, false, result_,
                              [](const std::string& message) { return GetUIService()->AskYesNo(message); });
}

bool LoginAuth(IKjywrInfo* company, std::string& json, const std::function<bool(TLoginAuthLogic&)>& dialog) {
    KV_TRACE("LoginAuth");
    json.clear();
    if (!company) {
        Say("参数异常，单位信息未指定。");
        return false;
    }
    TLoginAuthLogic logic{IPtr<IKjywrInfo>(company)};
    bool ok = false;
    try {
        ok = dialog(logic);
    } catch (const std::exception& e) {
        LogError(std::string("[LoginAuth]") + e.what());
        ok = false;
    }
    json = logic.ResultText();
    return ok;
}

}  // namespace kv::appmain
