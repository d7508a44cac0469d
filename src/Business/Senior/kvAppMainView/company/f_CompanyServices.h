// The host services the company forms work with, in one place: the company
// manager, the operator manager, the declaration-password and identity
// managers. Each is taken from the host on first use; tests put their own
// in (Replace) and take them out again (Reset).
#pragma once

#include "f_DKDJCompanyManagerIntf.h"

namespace kv::appmain {

struct TCompanyServices {
    IPtr<IDKDJCompanyManager> Companies;
    IPtr<ICZYManager> Operator;
    IPtr<ISBMMManager> Sbmm;
    IPtr<IIdentityManager> Identity;
};

IDKDJCompanyManager& CompanyManager();
// nil when the host has none (logged).
ICZYManager* OperatorManager();
ISBMMManager& SbmmManager();
IIdentityManager& IdentityManager();

void ReplaceCompanyServices(TCompanyServices services);
void ResetCompanyServices();

// The company manager's last error text ("" when none).
std::string CompanyError();
// Shows the company manager's last error; an empty one shows nothing.
void ShowCompanyError();
void Say(const std::string& text);
bool Ask(const std::string& text);

}  // namespace kv::appmain
