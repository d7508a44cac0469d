// The four return modules (YKYJ, FLSD, FJM, XSGZR) as the payment and the
// host's start meet them: each by its report code and its declaration
// manager, which a module not installed does not give.
#pragma once

#include <span>

#include "f_ARU_DeclareManagerIntf.h"

namespace kv {

struct TReturnModule {
    const char* ReportCode;
    // nil when the module is not installed; may raise the same.
    IPtr<IARU_DeclareManager> (*Manager)();
    // The table of its declaration records, and a stored row's tax to pay
    // there (a column or an expression).
    const char* DeclareTable;
    const char* Owed;
};

// In the order in which their declarations are listed.
std::span<const TReturnModule> ReturnModules();

// The module of the report code; nil for another code.
const TReturnModule* ReturnModuleOf(const std::string& reportCode);

// The module's declaration manager; nil (logged) when it is not installed.
IPtr<IARU_DeclareManager> InstalledReturnManager(const TReturnModule& module);

}  // namespace kv
