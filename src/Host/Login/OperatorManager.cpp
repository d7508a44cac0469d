#include "OperatorManager.h"

#include <sys/stat.h>

#include <filesystem>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "f_BaseFuncsIntf.h"
#include "f_BusinessIntf.h"
#include "f_PlatformManagerIntf.h"
#include "f_VarConstIntf.h"

namespace kvhost {
namespace {

constexpr const char* kSection = "Operator";
constexpr int kHashRounds = 100000;

std::string Hex(const unsigned char* data, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s += digits[data[i] >> 4];
        s += digits[data[i] & 15];
    }
    return s;
}

}  // namespace

std::string HashLoginPassword(const std::string& password, const std::string& salt) {
    unsigned char out[32];
    if (PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), reinterpret_cast<const unsigned char*>(salt.data()),
                          int(salt.size()), kHashRounds, EVP_sha256(), sizeof out, out) != 1)
        throw kv::Exception("密码处理失败。");
    return Hex(out, sizeof out);
}

kv::TClass TCZYManager::ClassRef() {
    static const kv::TServiceClassRec rec{"TCZYManager",
                                          []() -> kv::IInterface* { return static_cast<kv::ICZYManager*>(new TCZYManager); }};
    return &rec;
}

std::string TCZYManager::File() {
    const std::string root = kv::GetPlatformManager()->GetRootPath();
    if (root.empty()) throw kv::Exception("没有安装目录，无法保存操作员信息。");
    return root + kOperatorFile;
}

std::string TCZYManager::Read(const char* key) {
    try {
        {
            std::lock_guard<std::mutex> g(mu_);
            for (const auto& [k, v] : staged_)
                if (k == key) return v;
        }
        return kv::GetBaseFuncs()->ReadIniString(File(), kSection, key, "");
    } catch (const std::exception& e) {
        kv::LogMethodError("TCZYManager.Read", e);
        return {};
    }
}

bool TCZYManager::Write(const char* key, const std::string& value) {
    try {
        const std::string file = File();
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
        const mode_t old = umask(077);
        const bool ok = kv::GetBaseFuncs()->WriteIniString(file, kSection, key, value);
        umask(old);
        chmod(file.c_str(), 0600);
        if (!ok) throw kv::Exception("写入操作员信息文件" + file + "失败。");
        return true;
    } catch (const std::exception& e) {
        kv::LogMethodError("TCZYManager.Write", e);
        std::lock_guard<std::mutex> g(mu_);
        error_ = e.what();
        return false;
    }
}

void TCZYManager::Stage(const char* key, const std::string& value) {
    std::lock_guard<std::mutex> g(mu_);
    for (auto& [k, v] : staged_)
        if (k == key) {
            v = value;
            return;
        }
    staged_.emplace_back(key, value);
}

void TCZYManager::MarkCollected(int flag) { Write("Collected", kv::IntToStr(flag)); }

int TCZYManager::VerifyOperator(std::string& field) {
    field.clear();
    std::string message;
    if (kv::Trim(GetXM()).empty()) {
        field = "XM";
        message = "请输入办税人员姓名。";
    } else if (!kv::GetBaseFuncs()->CheckMobilePhone(kv::Trim(GetSJ()))) {
        field = "SJ";
        message = "请输入正确的手机号码。";
    }
    std::lock_guard<std::mutex> g(mu_);
    error_ = message;
    return field.empty() ? 0 : 1;
}

int TCZYManager::SaveOperator() {
    std::vector<std::pair<std::string, std::string>> staged;
    {
        std::lock_guard<std::mutex> g(mu_);
        staged = staged_;
    }
    // The switches are written as they are set; only the declarer's data is checked.
    std::string field;
    if (!staged.empty() && VerifyOperator(field) != 0) return -1;
    for (const auto& [k, v] : staged)
        if (!Write(k.c_str(), kv::Trim(v))) return -1;
    std::lock_guard<std::mutex> g(mu_);
    staged_.clear();
    error_.clear();
    return 0;
}

std::string TCZYManager::GetOperatorError() {
    std::lock_guard<std::mutex> g(mu_);
    return error_;
}

void TCZYManager::SetRememberPassword(bool remember) {
    Write("RememberPassword", remember ? "1" : "0");
    std::string sealed;
    std::string plain;
    {
        std::lock_guard<std::mutex> g(mu_);
        plain = password_;
    }
    if (remember && !plain.empty() && kv::GetBaseFuncs()->EncryptShortText(plain, sealed))
        Write("RememberedPassword", sealed);
    else if (!remember)
        Write("RememberedPassword", "");
    OPENSSL_cleanse(plain.data(), plain.size());
}

std::string TCZYManager::GetLoginPassword() {
    if (!GetRememberPassword()) return {};
    std::string plain;
    const std::string sealed = Read("RememberedPassword");
    if (sealed.empty() || !kv::GetBaseFuncs()->DecryptShortText(sealed, plain)) return {};
    return plain;
}

// The rule the dialogs state: 8 to 20 characters, of at least two of the
// kinds letters, digits and symbols (printable ASCII other than the blank).
int TCZYManager::CheckLoginPassword(const std::string& password, std::string& message) {
    message.clear();
    if (password.size() < 8 || password.size() > 20) message = "登录密码长度应为8到20位。";
    bool letter = false, digit = false, symbol = false;
    for (unsigned char c : password) {
        if (std::isalpha(c)) letter = true;
        else if (std::isdigit(c)) digit = true;
        else if (c > ' ' && c < 127) symbol = true;
        else message = "登录密码不能包含空格、汉字或控制字符。";
    }
    if (message.empty() && int(letter) + int(digit) + int(symbol) < 2)
        message = "登录密码须由字母、数字和符号中的至少两种组成。";
    return message.empty() ? 0 : 1;
}

int TCZYManager::SetLoginPassword(const std::string& password) {
    try {
        if (password.empty()) {
            std::lock_guard<std::mutex> g(mu_);
            OPENSSL_cleanse(password_.data(), password_.size());
            password_.clear();
        } else {
            std::string message;
            if (CheckLoginPassword(password, message) != 0) throw kv::Exception(message);
        }
        unsigned char saltBytes[16];
        if (RAND_bytes(saltBytes, sizeof saltBytes) != 1) throw kv::Exception("密码处理失败。");
        const std::string salt = Hex(saltBytes, sizeof saltBytes);
        const bool ok = password.empty()
                            ? Write("PasswordSalt", "") && Write("PasswordHash", "") && Write("RememberedPassword", "")
                            : Write("PasswordSalt", salt) && Write("PasswordHash", HashLoginPassword(password, salt));
        if (!ok) return -1;
        if (!password.empty()) {
            {
                std::lock_guard<std::mutex> g(mu_);
                password_ = password;
            }
            if (GetRememberPassword()) SetRememberPassword(true);
        }
        return 0;
    } catch (const std::exception& e) {
        kv::LogMethodError("TCZYManager.SetLoginPassword", e);
        std::lock_guard<std::mutex> g(mu_);
        error_ = e.what();
        return -1;
    }
}

int TCZYManager::VerifyLoginPassword(const std::string& password) {
    try {
        const std::string salt = Read("PasswordSalt"), hash = Read("PasswordHash");
        if (hash.empty() || password.empty()) return -1;
        const std::string given = HashLoginPassword(password, salt);
        if (given.size() != hash.size() || CRYPTO_memcmp(given.data(), hash.data(), hash.size()) != 0) return -1;
        std::lock_guard<std::mutex> g(mu_);
        password_ = password;
        return 0;
    } catch (const std::exception& e) {
        kv::LogMethodError("TCZYManager.VerifyLoginPassword", e);
        return -1;
    }
}

}  // namespace kvhost
