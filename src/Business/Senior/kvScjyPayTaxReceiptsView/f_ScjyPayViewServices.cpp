#include "f_ScjyPayViewServices.h"

#include "f_ARU_SCJY_TaxCommonIntf.h"
#include "f_SystemBusinessInfoIntf.h"
#include "f_UIIntf.h"
#include "f_UserConfigIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

IPtr<ISCJYTaxPayManager> TScjyPayViewServices::PayManager() { return SCJYTaxPayManager(); }

IPtr<IYJSBManager> TScjyPayViewServices::PrepaymentManager() { return YJSBManager(); }

TDateTime TScjyPayViewServices::Now() { return kv::Now(); }

std::string TScjyPayViewServices::KJYF() { return GetGlobalSystemBusinessInfo()->GetKJYF(); }

std::string TScjyPayViewServices::UserValue(const std::string& section, const std::string& key,
                                            const std::string& def) {
    return GetGlobalUserConfig()->ReadValue(section, key, def);
}

void TScjyPayViewServices::SetUserValue(const std::string& section, const std::string& key,
                                        const std::string& value) {
    GetGlobalUserConfig()->WriteValue(section, key, value);
}

IPtr<IProgressView> TScjyPayViewServices::Progress() {
    IPtr<IUIService> ui = GetUIService();
    return ui ? ui->GetProgressView() : nullptr;
}

namespace {
std::shared_ptr<TScjyPayViewServices>& Installed() {
    static auto* services = new std::shared_ptr<TScjyPayViewServices>;
    return *services;
}
}  // namespace

TScjyPayViewServices& ScjyPayViewServices() {
    std::shared_ptr<TScjyPayViewServices>& s = Installed();
    if (!s) s = std::make_shared<TScjyPayViewServices>();
    return *s;
}

void SetScjyPayViewServices(std::shared_ptr<TScjyPayViewServices> services) { Installed() = std::move(services); }

}  // namespace kv
