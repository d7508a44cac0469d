#include "f_CompanyServices.h"

#include <mutex>

#include "f_UIIntf.h"

namespace kv::appmain {
namespace {

std::mutex g_mu;
TCompanyServices g_services;

}  // namespace

IDKDJCompanyManager& CompanyManager() {
    std::lock_guard<std::mutex> g(g_mu);
    if (!g_services.Companies) g_services.Companies = GetDKDJCompanyManager();
    return *g_services.Companies;
}

ICZYManager* OperatorManager() {
    std::lock_guard<std::mutex> g(g_mu);
    if (!g_services.Operator) g_services.Operator = GetCZYManager();
    return g_services.Operator.get();
}

ISBMMManager& SbmmManager() {
    std::lock_guard<std::mutex> g(g_mu);
    if (!g_services.Sbmm) g_services.Sbmm = GetSBMMManager();
    return *g_services.Sbmm;
}

IIdentityManager& IdentityManager() {
    std::lock_guard<std::mutex> g(g_mu);
    if (!g_services.Identity) g_services.Identity = GetIdentityManager();
    return *g_services.Identity;
}

void ReplaceCompanyServices(TCompanyServices services) {
    std::lock_guard<std::mutex> g(g_mu);
    g_services = std::move(services);
}

void ResetCompanyServices() { ReplaceCompanyServices({}); }

std::string CompanyError() {
    IPtr<IErrorInfo> error = CompanyManager().GetErrorInfo();
    return error ? error->GetErrorMsg() : std::string();
}

void ShowCompanyError() {
    const std::string text = CompanyError();
    if (!text.empty()) Say(text);
}

void Say(const std::string& text) { GetUIService()->ShowInfo(text); }
bool Ask(const std::string& text) { return GetUIService()->AskYesNo(text); }

}  // namespace kv::appmain
