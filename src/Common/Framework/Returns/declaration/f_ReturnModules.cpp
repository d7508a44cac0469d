#include "f_ReturnModules.h"

#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ARU_FLSD_MgrIntf.h"
#include "f_ARU_XSGZR_DeclareIntf.h"
#include "f_ARU_YKYJ_MgrIntf.h"

namespace kv {
namespace {

const TReturnModule kReturnModules[] = {
    {kReportCodeYKYJ,
     [] {
         IPtr<IARU_YKYJ_CategoryManager> facade = GetYKYJCategoryManager();
         return facade ? IPtr<IARU_DeclareManager>(facade->GetDeclareManager()) : nullptr;
     },
     "ARU_YKYJ_SBZB", "YBTSE"},
    {kReportCodeFLSD,
     [] {
         IPtr<IARU_FLSD_CategoryManager> facade = GetFLSDCategoryManager();
         return facade ? facade->GetDeclareManager() : nullptr;
     },
     "ARU_FLSD_SBZB", "YBTSE"},
    {kReportCodeFJM,
     [] {
         IPtr<IARU_FJM_CategoryManager> facade = GetFJMCategoryManager();
         return facade ? facade->GetDeclareManager() : nullptr;
     },
     "ARU_FJM_SBZB", "YBTSE"},
    // Its rows keep no tax to pay of their own: the tax less the paid tax.
    {kReportCodeXSGZR, [] { return IPtr<IARU_DeclareManager>(GetXSGZRDeclareManager()); }, "ARU_FLSD_XSGZR_SBZB",
     "MAX(YNSE - YKJSE, 0)"},
};

}  // namespace

std::span<const TReturnModule> ReturnModules() { return kReturnModules; }

const TReturnModule* ReturnModuleOf(const std::string& reportCode) {
    for (const TReturnModule& m : kReturnModules)
        if (reportCode == m.ReportCode) return &m;
    return nullptr;
}

IPtr<IARU_DeclareManager> InstalledReturnManager(const TReturnModule& module) {
    IPtr<IARU_DeclareManager> manager;
    std::string reason;
    try {
        manager = module.Manager();
    } catch (const std::exception& e) {
        reason = std::string("（") + e.what() + "）";
    }
    if (!manager) LogError("未安装" + GetReportName(module.ReportCode) + "模块，不处理其申报记录" + reason + "。");
    return manager;
}

}  // namespace kv
