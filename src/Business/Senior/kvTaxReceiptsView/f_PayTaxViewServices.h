// What the payment views ask of the payment module and the host, in one
// place so that tests put their own answers in (a clock, the settings, the
// declarations). The module's instance goes to the payment manager, the
// hub and the return modules' declaration managers at the moment of use.
#pragma once

#include <memory>
#include <string>

#include "f_ARU_DeclareInfoIntf.h"
#include "f_HdTfSxfIntf.h"
#include "f_SysUtils.h"
#include "f_TaxPayG3Intf.h"
#include "f_TaxPayThirdMgrIntf.h"
#include "f_TaxPayYLIntf.h"

namespace kv {

class TPayTaxViewServices {
public:
    virtual ~TPayTaxViewServices() = default;

    // The payment manager; nil (logged) when the module is not installed.
    virtual IPtr<ITaxPayG3Manager> PayManager();
    // The UnionPay and the third-party payment services; nil (logged) likewise.
    virtual IPtr<ITaxPayYLManager> UnionPayManager();
    virtual IPtr<ITaxPayThirdManager> ThirdPayManager();
    // The withholding fee refund service; nil (logged) likewise.
    virtual IPtr<IHdTfSxfManager> FeeRefundManager();
    // The sub-application's communication file; empty when there is none.
    virtual std::string CommunicationFile();
    // The current income month, "yyyyMM".
    virtual std::string IncomeMonth();
    virtual TDateTime Now();
    // Seconds the wait for a payment result runs.
    virtual int AutoFeedbackTime();
    // Only the agreements of the arrears' tax office are offered.
    virtual bool OnlyArrearsOfficeAgreements();
    virtual std::string UserValue(const std::string& section, const std::string& key, const std::string& def);
    virtual void SetUserValue(const std::string& section, const std::string& key, const std::string& value);
    virtual int32_t AgentID();
    // The payment function of the installation ("PayTaxes"/"PayType") and
    // the host's menu items of the two functions.
    virtual void SetPayType(int type);
    virtual void HideMenu(const std::string& code);
    virtual void ShowMenu(const std::string& code);
    // The host's shared progress view.
    virtual IPtr<IProgressView> Progress();
    // 4 while a long modal operation runs, 5 after it.
    virtual void SetWorkState(int state);
    // The declarations of the month of the four return modules that are
    // installed, the latest of each.
    virtual IPtr<IARU_DeclareInfos> MonthDeclarations(const std::string& sdyf);
    // The tax kinds of the levied items: the tax itself and the late fee.
    virtual std::string TaxKindCode();
    virtual std::string LateFeeKindCode();
};

// The module's services; tests set their own (nil: the module's again).
TPayTaxViewServices& PayTaxViewServices();
void SetPayTaxViewServices(std::shared_ptr<TPayTaxViewServices> services);

// The work state busy for as long as it lives.
class TWorkStateBracket {
public:
    TWorkStateBracket() { PayTaxViewServices().SetWorkState(4); }
    ~TWorkStateBracket() { PayTaxViewServices().SetWorkState(5); }
    TWorkStateBracket(const TWorkStateBracket&) = delete;
    TWorkStateBracket& operator=(const TWorkStateBracket&) = delete;
};

}  // namespace kv
