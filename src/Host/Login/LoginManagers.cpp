#include "LoginManagers.h"

#include <openssl/crypto.h>

#include "f_BusinessIntf.h"

namespace kvhost {
namespace {

template <class T, class I>
kv::TClass ClassOf(const char* name) {
    static const kv::TServiceClassRec rec{name, []() -> kv::IInterface* { return static_cast<I*>(new T); }};
    return &rec;
}

void Forget(std::string& secret) {
    OPENSSL_cleanse(secret.data(), secret.size());
    secret.clear();
}

}  // namespace

kv::TClass TDKDJCompanyManager::ClassRef() {
    return ClassOf<TDKDJCompanyManager, kv::IDKDJCompanyManager>("TDKDJCompanyManager");
}
kv::TClass TIdentityManager::ClassRef() { return ClassOf<TIdentityManager, kv::IIdentityManager>("TIdentityManager"); }
kv::TClass TSBMMManager::ClassRef() { return ClassOf<TSBMMManager, kv::ISBMMManager>("TSBMMManager"); }

std::string TIdentityManager::GetToken() {
    std::lock_guard<std::mutex> g(mu_);
    return token_;
}

std::string TIdentityManager::GetBsydah() {
    std::lock_guard<std::mutex> g(mu_);
    return bsydah_;
}

kv::IPtr<kv::IStringList> TIdentityManager::GetCompanies() {
    try {
        kv::IPtr<kv::IListService> lists = kv::GetListService();
        kv::IPtr<kv::IStringList> list = lists ? lists->NewStringList() : nullptr;
        if (!list) return nullptr;
        std::lock_guard<std::mutex> g(mu_);
        for (const std::string& c : companies_) list->Add(c);
        return list;
    } catch (const std::exception& e) {
        kv::LogMethodError("TIdentityManager.GetCompanies", e);
        return nullptr;
    }
}

void TIdentityManager::SetIdentity(const std::string& token, const std::string& bsydah, const std::string& companies) {
    try {
        std::lock_guard<std::mutex> g(mu_);
        Forget(token_);
        token_ = token;
        bsydah_ = bsydah;
        companies_.clear();
        for (const std::string& c : kv::SplitString(companies, ','))
            if (!kv::Trim(c).empty()) companies_.push_back(kv::Trim(c));
    } catch (const std::exception& e) {
        kv::LogMethodError("TIdentityManager.SetIdentity", e);
    }
}

int TIdentityManager::GetLoginKind() {
    std::lock_guard<std::mutex> g(mu_);
    return loginKind_;
}

void TIdentityManager::SetLoginKind(int kind) {
    std::lock_guard<std::mutex> g(mu_);
    loginKind_ = kind;
}

std::string TIdentityManager::GetZrrdah() {
    std::lock_guard<std::mutex> g(mu_);
    return zrrdah_;
}

void TIdentityManager::SetZrrdah(const std::string& zrrdah) {
    std::lock_guard<std::mutex> g(mu_);
    zrrdah_ = zrrdah;
}

std::string TIdentityManager::GetIdentityName() {
    std::lock_guard<std::mutex> g(mu_);
    return name_;
}

void TIdentityManager::SetIdentityName(const std::string& name) {
    std::lock_guard<std::mutex> g(mu_);
    name_ = name;
}

std::string TSBMMManager::GetToken() {
    std::lock_guard<std::mutex> g(mu_);
    return token_;
}

void TSBMMManager::ClearToken() {
    std::lock_guard<std::mutex> g(mu_);
    Forget(token_);
}

void TSBMMManager::SetToken(const std::string& token) {
    std::lock_guard<std::mutex> g(mu_);
    Forget(token_);
    token_ = token;
}

}  // namespace kvhost
