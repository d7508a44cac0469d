// The category facade of the non-residents' return: the income-kind and
// schedule categories read once from the sealed "ARU_FJM_CategoryConfig.dat",
// the module's one declaration manager and export manager, and the reset
// at the switch of the income month.
#pragma once

#include <string>
#include <vector>

#include "f_ARU_CategoryImpl.h"
#include "f_ARU_FJM_CategoryMgrIntf.h"

namespace kv {

// What the shared category units take of this module.
struct TFJMCategoryModule {
    using Names = TFJMCategoryNames;
    using Facade = IARU_FJM_CategoryManager;
    static constexpr const char* FacadeName = "TARU_FJM_CategoryManager";
    static constexpr const char* ConfigFile = "ARU_FJM_CategoryConfig.dat";
    // The income-item manager of one of the thirteen kinds, the relief or
    // equity-transfer schedule manager; nil for another GUID.
    static IPtr<IBusinessObject> TaxItemManager(const TGUID& guid);
    static IPtr<IBusinessObject> ScheduleManager(const TGUID& guid);
    // The captions of the interest, other lease, property transfer and
    // incidental income managers.
    static std::vector<std::string> HiddenKindCaptions();
    static IPtr<IARU_DeclareManager> NewDeclareManager();
    static IPtr<IARU_ExportMgr> NewExportMgr();
    // The loaded rows of every listed income kind dropped.
    static void ResetKinds(IARU_FJM_CategoryItems& taxItems);
    // The equity-transfer schedule emptied.
    static void ResetSchedules();
};

using TARU_FJM_CategoryManager = TARU_CategoryManagerT<TFJMCategoryModule>;
using TARU_FJM_CategoryItems = TARU_CategoryItemsT<TFJMCategoryModule>;
using TARU_FJM_ReportItems = TARU_ReportItemsT<TFJMCategoryModule>;

}  // namespace kv
