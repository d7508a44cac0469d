// What every FJM view shares: opening another function through the host,
// money texts, the colours and names of declaration and fill states, the
// pop-up button's entries from a menu, the two cell providers of the FJM
// grids and the accessors of the schedule managers.
#pragma once

#include <string>

#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ARU_FJM_MgrIntf.h"
#include "f_ARU_FJM_ScheduleIntf.h"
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

// $00BBGGRR label colours.
TColor GetDeclareTypeColor(const std::string& text);
TColor GetDeclareStateColor(const std::string& text);

// The schedule managers and the facade; nil after a logged failure.
inline IPtr<IARU_FJM_JMXXManager> GetJMXXManager() { return ARU_FJM_JMXXManager(); }
inline IPtr<IFJM_GQZRFB_Manager> GetGQZRFBManager() { return FJM_GQZRFB_Manager(); }

// An income row's cell as its manager shows it; read-only.
inline constexpr char kTaxItemValueObjectName[] = "TARU_FJM_TaxItemValueObject.GetValue";
using TARU_FJM_TaxItemValueObject =
    TReturnTaxItemValueObject<IARU_FJM_TaxItemManager, IARU_FJM_TaxItem, kTaxItemValueObjectName>;

// A row of the grid of rows that failed a check.
using TTaxItemBaseErrorValueObject = TTaxItemBaseErrorValueObjectT<IARU_FJM_TaxItemManager, IARU_FJM_TaxItem>;

}  // namespace kv
