// The forms the shell lends the host's company manager and the home page,
// as the units that build them register them; and the flag of a company
// switch in progress (set by the multi-company view, cleared by the home
// page once it reloaded).
#pragma once

#include <functional>

#include "f_DKDJCompanyManagerIntf.h"

class QWidget;

namespace kv::appmain {

// Each made once, on first use, and kept for the module's life; nil while
// no unit provides it.
struct TShellViewMakers {
    std::function<IRegisterView*()> Register;
    std::function<ICompanyMgrView*()> CompanyMgr;
    std::function<ISelectCompanyView*()> SelectCompany;
    std::function<IAddCompanyDeptView*()> AddCompanyDept;
    std::function<ILoginView*()> Login;
    std::function<ISelectDeptView*()> SelectDept;
    std::function<IOperatorCollectView*()> OperatorCollect;
    std::function<IWelcomeView*()> Welcome;
    // The home page, parented by the host's view area.
    std::function<QWidget*(QWidget* parent)> HomePage;
};

TShellViewMakers& ShellViewMakers();

// Hands the views that exist to the company manager (nil for the others).
void HandViewsTo(IDKDJCompanyManager& manager);
IWelcomeView* WelcomeView();
// Takes them back, before the module goes.
void WithdrawViewsFrom(IDKDJCompanyManager& manager);
// The home page, made on the first call.
QWidget* HomePage(QWidget* parent);

bool IsCompanySwitching();
void SetCompanySwitching(bool switching);

}  // namespace kv::appmain
