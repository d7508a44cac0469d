#include "f_PayTaxViewServices.h"

#include "f_CodeDictIntf.h"
#include "f_MenuManagerIntf.h"
#include "f_ReturnModules.h"
#include "f_SubAppInfoIntf.h"
#include "f_SysConfigIntf.h"
#include "f_SystemBusinessInfoIntf.h"
#include "f_UserConfigIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

IPtr<ITaxPayG3Manager> TPayTaxViewServices::PayManager() { return TaxPayG3Manager(); }
IPtr<ITaxPayYLManager> TPayTaxViewServices::UnionPayManager() { return TaxPayYLManager(); }
IPtr<ITaxPayThirdManager> TPayTaxViewServices::ThirdPayManager() { return TaxPayThirdManager(); }
IPtr<IHdTfSxfManager> TPayTaxViewServices::FeeRefundManager() { return HdTfSxfManager(); }

std::string TPayTaxViewServices::CommunicationFile() {
    IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
    return app ? app->GetPath() + "AppComs/Net/NetCommunication.ncc" : std::string();
}

std::string TPayTaxViewServices::IncomeMonth() { return GetGlobalSystemBusinessInfo()->GetSDYF(); }

TDateTime TPayTaxViewServices::Now() { return kv::Now(); }

int TPayTaxViewServices::AutoFeedbackTime() { return GetGlobalSysConfig()->GetAutoFeedbackTime(); }

bool TPayTaxViewServices::OnlyArrearsOfficeAgreements() { return GetGlobalSysConfig()->GetSFGLSKSSSWJG(); }

std::string TPayTaxViewServices::UserValue(const std::string& section, const std::string& key,
                                           const std::string& def) {
    return GetGlobalUserConfig()->ReadValue(section, key, def);
}

void TPayTaxViewServices::SetUserValue(const std::string& section, const std::string& key,
                                       const std::string& value) {
    GetGlobalUserConfig()->WriteValue(section, key, value);
}

int32_t TPayTaxViewServices::AgentID() { return GetGlobalAgentID(); }

void TPayTaxViewServices::SetPayType(int type) { GetGlobalSysConfig()->SetPayType(type); }

void TPayTaxViewServices::HideMenu(const std::string& code) {
    if (IPtr<IMenuManager> menus = GetMenuManager()) menus->HideMenu(code);
}

void TPayTaxViewServices::ShowMenu(const std::string& code) {
    if (IPtr<IMenuManager> menus = GetMenuManager()) menus->ShowMenu(code);
}

IPtr<IProgressView> TPayTaxViewServices::Progress() {
    IPtr<IUIService> ui = GetUIService();
    return ui ? ui->GetProgressView() : nullptr;
}

void TPayTaxViewServices::SetWorkState(int state) {
    if (IPtr<IShareDataInf> share = GetGlobalWorkState()) share->SetWorkState(state);
}

IPtr<IARU_DeclareInfos> TPayTaxViewServices::MonthDeclarations(const std::string& sdyf) {
    IPtr<IARU_DeclareInfos> infos = New<TARU_DeclareInfos>();
    for (const TReturnModule& module : ReturnModules()) {
        IPtr<IARU_DeclareManager> manager = InstalledReturnManager(module);
        if (!manager) continue;
        if (IPtr<IARU_DeclareInfo> info = manager->LoadData(sdyf)) infos->Add(info.get());
    }
    return infos;
}

std::string TPayTaxViewServices::TaxKindCode() { return GetCodeDictService()->GetSKZLCodeDict()->GetTaxCode(); }

std::string TPayTaxViewServices::LateFeeKindCode() {
    return GetCodeDictService()->GetSKZLCodeDict()->GetLateFeeCode();
}

namespace {
std::shared_ptr<TPayTaxViewServices>& Installed() {
    static auto* services = new std::shared_ptr<TPayTaxViewServices>;
    return *services;
}
}  // namespace

TPayTaxViewServices& PayTaxViewServices() {
    std::shared_ptr<TPayTaxViewServices>& s = Installed();
    if (!s) s = std::make_shared<TPayTaxViewServices>();
    return *s;
}

void SetPayTaxViewServices(std::shared_ptr<TPayTaxViewServices> services) { Installed() = std::move(services); }

}  // namespace kv
