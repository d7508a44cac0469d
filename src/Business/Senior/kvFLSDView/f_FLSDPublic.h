// What every FLSD view shares: opening another function through the host,
// showing a business call's outcome, money texts, the colours and names of declaration and fill states, the
// pop-up button's entries from a menu, the two cell providers of the FLSD
// grids and the accessors of the schedule managers.
#pragma once

#include <string>

#include "f_ARU_FLSD_JMXXIntf.h"
#include "f_ARU_FLSD_JZXXIntf.h"
#include "f_ARU_FLSD_MgrIntf.h"
#include "f_DeclareViewPublic.h"
#include "f_PopMenuControl.h"
#include "f_ReturnViewPublic.h"
#include "f_ViewMessages.h"

namespace kv {

// Opens a function of the host: the menu manager's entry of code ("300-"
// and a function code), run by the platform with the parameters and
// Handle set to the caller's handle. A refusal shows the host's
// ExecuteMsg; an exception is logged only.
void CallFunc(const std::string& code, const std::string& params, TWindowHandle caller);

// The outcome of a business call as ShowErrorInfo shows it, with the
// caption "提示信息" and the button "关闭".
void ShowErrorInfoDefault(IErrorInfo* error);

// $00BBGGRR label colours.
TColor GetDeclareTypeColor(const std::string& text);
TColor GetDeclareStateColor(const std::string& text);

// The schedule managers; nil after a logged failure.
inline IPtr<IARU_FLSD_JMXXManager> GetJMXXManager() { return ARU_FLSD_JMXXManager(); }
inline IPtr<IARU_FLSD_JZXXManager> GetJZXXManager() { return ARU_FLSD_JZXXManager(); }
inline IPtr<IFLSD_GQZRFB_Manager> GetGQZRFBManager() { return FLSD_GQZRFB_Manager(); }

// An income row's cell as its manager shows it; read-only.
inline constexpr char kTaxItemValueObjectName[] = "TARU_FLSD_TaxItemValueObject.GetValue";
using TARU_FLSD_TaxItemValueObject =
    TReturnTaxItemValueObject<IARU_FLSD_TaxItemManager, IARU_FLSD_TaxItem, kTaxItemValueObjectName>;

// A row of the grid of rows that failed a check.
using TTaxItemBaseErrorValueObject = TTaxItemBaseErrorValueObjectT<IARU_FLSD_TaxItemManager, IARU_FLSD_TaxItem>;

}  // namespace kv
