// The identity manager's login steps and the declaration password, their
// online answers scripted by a test or else asked of the login services.
#include <filesystem>
#include <fstream>

#include <openssl/crypto.h>

#include "LoginManagers.h"
#include "LoginService.h"
#include "f_Base64.h"
#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_VarConstIntf.h"

namespace kvhost {
namespace {

// What only this manager reads of its parameter objects.
struct IOwnIdentityParam : virtual kv::IInterface {
    KV_DECLARE_IID("{C5A19E3D-7B42-4F80-9D16-3E8A2B5F7C01}");
    virtual bool HasPassword() = 0;
    virtual void SetImage(std::string png) = 0;
    virtual std::string Password() = 0;
    virtual std::string Captcha() = 0;
    virtual std::string QRCodeId() = 0;
    virtual void SetQRCodeId(const std::string& id) = 0;
};

class TIdentityParam : public kv::TInterfacedObject,
                       public virtual kv::IIdentityParam,
                       public virtual IOwnIdentityParam {
public:
    KV_INTERFACES(kv::TInterfacedObject, kv::IIdentityParam, IOwnIdentityParam)
    ~TIdentityParam() override { OPENSSL_cleanse(password_.data(), password_.size()); }
    void SetAccount(const std::string& v) override { account_ = v; }
    void SetPassword(const std::string& v) override {
        OPENSSL_cleanse(password_.data(), password_.size());
        password_ = v;
    }
    void SetCaptcha(const std::string& v) override { captcha_ = v; }
    std::string GetAccount() override { return account_; }
    std::string GetQRCodeImage() override { return image_; }

    bool HasPassword() override { return !password_.empty(); }
    void SetImage(std::string png) override { image_ = std::move(png); }
    std::string Password() override { return password_; }
    std::string Captcha() override { return captcha_; }
    std::string QRCodeId() override { return qrId_; }
    void SetQRCodeId(const std::string& id) override { qrId_ = id; }

private:
    std::string account_, password_, captcha_, image_, qrId_;
};

// The identity parameters come from this manager: another object is refused.
kv::IPtr<IOwnIdentityParam> Own(kv::IIdentityParam* param) {
    kv::IPtr<IOwnIdentityParam> own;
    if (param) param->QueryInterface(IOwnIdentityParam::IID, own.out());
    return own;
}

}  // namespace

kv::IErrorInfo& TIdentityManager::Error() {
    std::lock_guard<std::mutex> g(mu_);
    if (!error_) error_ = kv::IPtr<kv::IErrorInfo>::Adopt(new kv::TErrorInfo);
    return *error_;
}

kv::IPtr<kv::IErrorInfo> TIdentityManager::GetErrorInfo() {
    Error();
    std::lock_guard<std::mutex> g(mu_);
    return error_;
}

kv::IPtr<kv::IIdentityParam> TIdentityManager::NewAccountParam() {
    return kv::IPtr<kv::IIdentityParam>::Adopt(new TIdentityParam);
}
kv::IPtr<kv::IIdentityParam> TIdentityManager::NewQRCodeParam() {
    return kv::IPtr<kv::IIdentityParam>::Adopt(new TIdentityParam);
}

int TIdentityManager::Login(kv::IIdentityParam* param, kv::IProgressView*) {
    try {
        Error().Clear();
        kv::IPtr<IOwnIdentityParam> p = Own(param);
        if (!p || kv::Trim(param->GetAccount()).empty()) throw kv::Exception("请输入证件号码或手机号码。");
        if (!p->HasPassword()) throw kv::Exception("请输入密码。");
        int code = -1;
        std::string token, companies, name;
        bool fromService = false;
        if (!TakeOnlineAnswer("IdentityLogin", code, token)) {
            if (!HasLoginService()) throw kv::Exception(kNoOnlineService);
            nlohmann::json request = {{"account", kv::Trim(param->GetAccount())}, {"password", p->Password()},
                                      {"captchaId", kv::GetBaseFuncs()->GetParamValue(p->Captcha(), "captchaId")},
                                      {"capText", kv::GetBaseFuncs()->GetParamValue(p->Captcha(), "capText")}};
            const nlohmann::json answer = CallLoginService("/login/account", request);
            OPENSSL_cleanse(request["password"].get_ref<std::string&>().data(), request["password"].get_ref<std::string&>().size());
            token = answer.value("token", "");
            if (token.empty()) throw kv::Exception("登录失败。");
            // The units the person acts for: their requests carry this token.
            if (const auto units = answer.find("companies"); units != answer.end() && units->is_array())
                for (const nlohmann::json& djxh : *units)
                    if (djxh.is_string()) companies += (companies.empty() ? "" : ",") + djxh.get<std::string>();
            name = answer.value("name", "");
            fromService = true;
            code = 0;
        }
        if (code != 0) throw kv::Exception(token.empty() ? "登录失败。" : token);
        SetIdentity(token, "", companies);
        // Who signed in handles the returns (the filing names its handler).
        if (fromService) SetIdentityName(name);
        return 0;
    } catch (const std::exception& e) {
        kv::LogMethodError("TIdentityManager.Login", e);
        Error().SetError(-1, e.what());
        return -1;
    }
}

bool TIdentityManager::FetchQRCode(kv::IIdentityParam* param, int) {
    try {
        Error().Clear();
        kv::IPtr<IOwnIdentityParam> p = Own(param);
        if (!p) throw kv::Exception("缺少扫码登录参数。");
        int code = -1;
        std::string png;
        if (!TakeOnlineAnswer("FetchQRCode", code, png)) {
            if (!HasLoginService()) throw kv::Exception(kNoOnlineService);
            const nlohmann::json answer = CallLoginService("/login/qrcode", nlohmann::json::object());
            const std::string text = answer.value("text", "");
            if (text.empty()) throw kv::Exception("获取登录二维码失败。");
            p->SetQRCodeId(answer.value("qrId", ""));
            png = QRCodePng(text);
            code = 0;
        }
        if (code != 0 || png.empty()) throw kv::Exception("获取登录二维码失败。");
        p->SetImage(png);
        return true;
    } catch (const std::exception& e) {
        kv::LogMethodError("TIdentityManager.FetchQRCode", e);
        Error().SetError(-1, e.what());
        return false;
    }
}

int TIdentityManager::PollQRCode(kv::IIdentityParam* param, int) {
    try {
        kv::IPtr<IOwnIdentityParam> p = Own(param);
        if (!p) return -1;
        int code = -1;
        std::string token;
        if (!TakeOnlineAnswer("PollQRCode", code, token)) {
            if (!HasLoginService()) throw kv::Exception(kNoOnlineService);
            const nlohmann::json answer = CallLoginService("/login/qrcode/poll", {{"qrId", p->QRCodeId()}});
            code = answer.value("state", -1);
            token = answer.value("token", "");
            if (code == 0 && token.empty()) code = -1;
        }
        if (code < -1 || code > 3) code = -1;
        if (code == 0) SetIdentity(token, "", "");
        return code;
    } catch (const std::exception& e) {
        kv::LogMethodError("TIdentityManager.PollQRCode", e);
        Error().SetError(-1, e.what());
        return -1;
    }
}

bool TIdentityManager::FetchCaptcha(std::string& fileName) {
    try {
        Error().Clear();
        fileName.clear();
        int code = -1;
        std::string picture;
        std::string serviceId;
        if (!TakeOnlineAnswer("FetchCaptcha", code, picture)) {
            if (!HasLoginService()) throw kv::Exception(kNoOnlineService);
            const nlohmann::json answer = CallLoginService("/login/captcha", nlohmann::json::object());
            serviceId = answer.value("captchaId", "");
            code = kv::DecodeBase64(answer.value("image", ""), picture) && !serviceId.empty() ? 0 : -1;
        }
        if (code != 0 || picture.empty()) throw kv::Exception("获取验证码失败。");
        const std::string file = kv::GetBaseFuncs()->NewTempFileName(".png");
        if (file.empty()) throw kv::Exception("无法保存验证码图片。");
        std::ofstream(file, std::ios::binary) << picture;
        std::lock_guard<std::mutex> g(mu_);
        captchaId_ = serviceId.empty() ? kv::TGUID::NewGUID().ToString() : serviceId;
        captchaFile_ = file;
        fileName = file;
        return true;
    } catch (const std::exception& e) {
        kv::LogMethodError("TIdentityManager.FetchCaptcha", e);
        Error().SetError(-1, e.what());
        return false;
    }
}

std::string TIdentityManager::GetCaptchaId() {
    std::lock_guard<std::mutex> g(mu_);
    return captchaId_;
}

void TIdentityManager::ClearCaptcha() {
    std::lock_guard<std::mutex> g(mu_);
    if (!captchaFile_.empty()) {
        std::error_code ec;
        std::filesystem::remove(captchaFile_, ec);
    }
    captchaId_.clear();
    captchaFile_.clear();
}

void TIdentityManager::ClearIdentity() { SetIdentity("", "", ""); }

void TIdentityManager::CloseSession() {
    ClearIdentity();
    std::lock_guard<std::mutex> g(mu_);
    ++sessionsClosed_;
}

int TIdentityManager::HasAuthorization(const std::string& djxh) {
    std::lock_guard<std::mutex> g(mu_);
    if (token_.empty()) return -1;
    for (const std::string& c : companies_)
        if (c == djxh) return 0;
    return -1;
}

int TIdentityManager::SilentCheck(kv::IKjywrInfo* company, kv::IProgressView*) {
    try {
        Error().Clear();
        if (!company) return -1;
        if (GetToken().empty()) throw kv::Exception("尚未登录，请先登录。");
        int code = -1;
        std::string text;
        if (!TakeOnlineAnswer("SilentCheck", code, text)) throw kv::Exception(kNoOnlineService);
        if (code != 0) throw kv::Exception(text.empty() ? "身份校验失败。" : text);
        return 0;
    } catch (const std::exception& e) {
        kv::LogMethodError("TIdentityManager.SilentCheck", e);
        Error().SetError(-1, e.what());
        return -1;
    }
}

std::string TSBMMManager::GetCurrentValue() {
    std::lock_guard<std::mutex> g(mu_);
    return current_;
}

void TSBMMManager::SetCurrentValue(const std::string& value) {
    std::lock_guard<std::mutex> g(mu_);
    OPENSSL_cleanse(current_.data(), current_.size());
    current_ = value;
}

// A declaration password: 8 to 20 letters and digits, with an upper-case
// and a lower-case letter and a digit among them.
int TSBMMManager::CheckNewPassword(const std::string& password, std::string& message) {
    message.clear();
    bool upper = false, lower = false, digit = false, other = false;
    for (const char c : password) {
        const bool u = c >= 'A' && c <= 'Z', l = c >= 'a' && c <= 'z', d = c >= '0' && c <= '9';
        upper |= u;
        lower |= l;
        digit |= d;
        other |= !(u || l || d);
    }
    if (password.size() >= 8 && password.size() <= 20 && upper && lower && digit && !other) return 0;
    message = kv::kDeclarePasswordRule;
    return 1;
}

int TSBMMManager::ModifyPassword(const std::string& oldPassword, const std::string& newPassword,
                                 std::string& message, kv::IProgressView*) {
    try {
        message.clear();
        if (oldPassword.empty()) {
            message = "请输入原申报密码。";
            return -1;
        }
        if (CheckNewPassword(newPassword, message) != 0) return -1;
        if (oldPassword == newPassword) {
            message = "新密码不能与原密码相同。";
            return -1;
        }
        int code = -1;
        std::string text;
        if (!TakeOnlineAnswer("ModifyPassword", code, text)) {
            if (!HasLoginService()) throw kv::Exception(kNoOnlineService);
            kv::IPtr<kv::IKjywrInfo> company = kv::GetGlobalKjywrInfo();
            if (!company) throw kv::Exception("请选择扣缴义务人。");
            nlohmann::json request = {{"djxh", company->GetDJXH()}, {"sbmm", oldPassword}, {"newSbmm", newPassword}};
            CallLoginService("/login/sbmm/modify", request);
            for (const char* key : {"sbmm", "newSbmm"})
                OPENSSL_cleanse(request[key].get_ref<std::string&>().data(), request[key].get_ref<std::string&>().size());
            code = 0;
        }
        if (code != 0) {
            message = text.empty() ? "修改申报密码失败。" : text;
            return -1;
        }
        SetCurrentValue(newPassword);
        return 0;
    } catch (const std::exception& e) {
        kv::LogMethodError("TSBMMManager.ModifyPassword", e);
        message = e.what();
        return -1;
    }
}

}  // namespace kvhost
