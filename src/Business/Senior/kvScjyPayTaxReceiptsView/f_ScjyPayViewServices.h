// What the business-operation payment views ask of the payment module, the
// prepayment module and the host, in one place so that tests put their own
// answers in (a clock, the withholding month, the settings).
#pragma once

#include <memory>
#include <string>

#include "f_ARU_SCJY_TaxPayMgrIntf.h"
#include "f_ARU_SCJY_YJSBMgrIntf.h"
#include "f_SysUtils.h"
#include "f_TaxNsrIntf.h"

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
    // The withholding agent the lists belong to.
    virtual int KJYWRID();
    // The agent's latest assessed period ("yyyy-mm-dd"; both empty when none).
    virtual void DefaultPeriod(int kjywrid, std::string& from, std::string& to);
    // The display names of a return's report kind and declaration type.
    virtual std::string ReportKindName(int32_t bblb);
    virtual std::string DeclareTypeName(int32_t sblx);
    // The investor's staff record; nil when the register has none.
    virtual IPtr<INsrItem> Person(const std::string& nsrid);
    // The loaded staff list (the search boxes of the payment records).
    virtual IPtr<INsrItems> Staff();
    // The installation's communication file (the UnionPay page's server).
    virtual std::string CommunicationFile();

    // The deferral record of the investors' enterprise for a period: 0 with
    // its size code (empty: no record), else the prepayment module's text.
    virtual int QueryDeferral(const std::string& skssqq, const std::string& skssqz, std::string& sizeCode,
                              std::string& error);
    // The two questions of the deferral; they read and write the key=value
    // parameter string, true when the user confirmed with OK.
    virtual bool ShowDelayPayConfirm(std::string& params);
    virtual bool ShowAdvancePayConfirm(std::string& params, bool hasEarlierDeadline);
};

// The module's services; tests set their own (nil: the module's again).
TScjyPayViewServices& ScjyPayViewServices();
void SetScjyPayViewServices(std::shared_ptr<TScjyPayViewServices> services);

}  // namespace kv
