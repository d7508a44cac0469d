#include "f_ScjyPayViewServices.h"

#include "f_ARU_SCJY_TaxCommonIntf.h"
#include "f_ARU_SCJY_YJSBItemIntf.h"
#include "f_ARU_SCJY_DeclareSideIntf.h"
#include "f_BusinessIntf.h"
#include "f_FrmDeferralConfirm.h"
#include "f_SubAppInfoIntf.h"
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

int TScjyPayViewServices::KJYWRID() {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    return agent ? agent->GetKJYWRID() : 0;
}

void TScjyPayViewServices::DefaultPeriod(int kjywrid, std::string& from, std::string& to) {
    from.clear();
    to.clear();
    if (IPtr<IHDXXManager> assessments = HDXXManager()) assessments->GetDefaultSKSSQ(kjywrid, from, to);
}

std::string TScjyPayViewServices::ReportKindName(int32_t bblb) {
    std::string name;
    if (IPtr<ISCJYDecFeedManager> feed = SCJYDecFeedManager()) feed->GetReportKindName(bblb, name);
    return name;
}

std::string TScjyPayViewServices::DeclareTypeName(int32_t sblx) {
    std::string name;
    if (IPtr<ISCJYDecFeedManager> feed = SCJYDecFeedManager()) feed->GetDeclareTypeName(sblx, name);
    return name;
}

IPtr<INsrItem> TScjyPayViewServices::Person(const std::string& nsrid) {
    IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
    return staff ? staff->GetNsrItemByNsrid(nsrid) : nullptr;
}

IPtr<INsrItems> TScjyPayViewServices::Staff() {
    IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
    return staff ? staff->GetNsrItems() : nullptr;
}

std::string TScjyPayViewServices::CommunicationFile() {
    IPtr<ISubAppInfo> app = GetGlobalSubAppInfo();
    return app ? app->GetPath() + "AppComs/Net/NetCommunication.ncc" : std::string();
}

int TScjyPayViewServices::QueryDeferral(const std::string& skssqq, const std::string& skssqz, std::string& sizeCode,
                                        std::string& error) {
    sizeCode.clear();
    IPtr<IYJSBManager> prepayment = PrepaymentManager();
    if (!prepayment) {
        error = "创建生产经营预缴申报接口失败！";
        return -1;
    }
    IPtr<IYQJNInfo> info;
    if (prepayment->QueryYqjnxx(skssqq, skssqz, info) != 0) {
        IPtr<IErrorInfo> last = prepayment->GetLastError();
        error = last ? last->GetErrorMsg() : std::string();
        return -1;
    }
    if (info) sizeCode = info->GetQYHXLXDM();
    return 0;
}

bool TScjyPayViewServices::ShowDelayPayConfirm(std::string& params) { return ShowDelayPayCOnfirm(params); }

bool TScjyPayViewServices::ShowAdvancePayConfirm(std::string& params, bool hasEarlierDeadline) {
    return kv::ShowAdvancePayConfirm(params, hasEarlierDeadline);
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
