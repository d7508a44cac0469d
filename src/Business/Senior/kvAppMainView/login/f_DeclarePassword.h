// A company's declaration password: the login request's JSON, the checks of
// the password change, the switch of the current agent for the time of the
// change, and the authentication of a company without tax-handling
// authorisation (LoginAuth), without their windows.
#pragma once

#include <functional>
#include <string>

#include "f_DKDJCompanyManagerIntf.h"
#include "f_LoginViewerLogic.h"

namespace kv::appmain {

// {"sbmm", "capText", "captchaId"}: both captcha members empty without a captcha.
std::string DeclarePasswordJson(const std::string& sbmm, const std::string& capText, const std::string& captchaId);

// One declaration-password login of the company, as the login dialog and
// the authentication dialog make it: the checks of the input (with
// needFetched a captcha must have been fetched), cryptType "0006", the
// request (kept in json), and the captcha need the answer leaves: 0 none,
// 3 none and the change offered through askChange, else one.
TLoginStep TryDeclarePassword(IKjywrInfo* company, const std::string& password, const std::string& captcha,
                              bool needFetched, std::string& json,
                              const std::function<bool(const std::string& message)>& askChange);

inline constexpr const char* kNewSBMMRule = kDeclarePasswordRule;

// The field of the change dialog that takes the focus after a refusal.
enum TModifyField : uint8_t { mfNone, mfOld, mfNew, mfConfirm };
struct TModifyStep {
    bool Ok = false;
    TModifyField Focus = mfNone;
};
// The change dialog's confirm: the texts as entered (empty when the field
// shows its placeholder); the new password and its confirmation compare
// exactly; then the host's check and change.
TModifyStep ModifySBMM(const std::string& oldPassword, const std::string& newPassword, const std::string& confirm);

// Makes the company the current withholding agent while the dialog runs
// and puts the one before back afterwards, also after an exception; the
// dialog's answer (false without a company).
bool ModifyDeclareCode(IKjywrInfo* company, const std::function<bool()>& dialog);

// The authentication dialog of one company.
class TLoginAuthLogic {
public:
    explicit TLoginAuthLogic(IPtr<IKjywrInfo> company) : company_(std::move(company)) {}
    IKjywrInfo* Company() const { return company_.get(); }
    bool NeedsCaptcha();
    std::string FetchCaptcha();
    // Ok ends the dialog; ModifyPassword asks to open the change (result 3, "yes").
    TLoginStep Confirm(const std::string& password, const std::string& captcha);
    // The JSON of the last attempt, handed back also after a cancel.
    const std::string& ResultText() const { return result_; }

private:
    IPtr<IKjywrInfo> company_;
    std::string result_;
};

// Runs the dialog for the company; Json gets the last attempt's text.
bool LoginAuth(IKjywrInfo* company, std::string& json, const std::function<bool(TLoginAuthLogic&)>& dialog);

}  // namespace kv::appmain
