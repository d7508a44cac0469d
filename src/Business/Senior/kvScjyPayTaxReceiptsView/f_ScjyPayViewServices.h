// What the business-operation payment views ask of the payment module, the
// prepayment module and the host, in one place so that tests put their own
// answers in (a clock, the withholding month, the settings).
#pragma once

#include <memory>
#include <string>

#include "f_ARU_SCJY_TaxPayMgrIntf.h"
#include "f_ARU_SCJY_YJSBMgrIntf.h"
#include "f_SysUtils.h"

namespace kv {

class TScjyPayViewServices {
public:
    virtual ~TScjyPayViewServices() = default;

    // Nil (logged) when the module is not installed.
    virtual IPtr<ISCJYTaxPayManager> PayManager();
    // The prepayment manager that answers the deferral query.
    virtual IPtr<IYJSBManager> PrepaymentManager();
    virtual TDateTime Now();
    // The withholding month as the hub gives it.
    virtual std::string KJYF();
    virtual std::string UserValue(const std::string& section, const std::string& key, const std::string& def);
    virtual void SetUserValue(const std::string& section, const std::string& key, const std::string& value);
    // The host's shared progress view.
    virtual IPtr<IProgressView> Progress();
};

// The module's services; tests set their own (nil: the module's again).
TScjyPayViewServices& ScjyPayViewServices();
void SetScjyPayViewServices(std::shared_ptr<TScjyPayViewServices> services);

}  // namespace kv
