#include "f_CompanyAuth.h"

#include <mutex>

namespace kv::appmain {
namespace {

std::mutex g_mu;
TLoginAuthDialog g_dialog;

}  // namespace

void SetLoginAuthDialog(TLoginAuthDialog dialog) {
    std::lock_guard<std::mutex> g(g_mu);
    g_dialog = std::move(dialog);
}

bool RunLoginAuth(IKjywrInfo* company) {
    TLoginAuthDialog dialog;
    {
        std::lock_guard<std::mutex> g(g_mu);
        dialog = g_dialog;
    }
    std::string unused;
    return LoginAuth(company, unused, [&dialog](TLoginAuthLogic& logic) { return dialog && dialog(logic); });
}

}  // namespace kv::appmain
