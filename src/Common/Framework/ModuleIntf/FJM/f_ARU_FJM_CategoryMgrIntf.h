// The FJM module's category facade as other modules and the views reach
// it: the income-kind and schedule categories of the return's category
// configuration, the module's one declaration manager (IFJMDeclareManager)
// and one export manager, and the reset that the switch of the income
// month calls.
#pragma once

#include "f_ARU_CategoryIntf.h"
#include "f_ARU_FJM_DeclareIntf.h"
#include "f_ARU_YKYJ_ScheduleIntf.h"
#include "f_ServiceIntf.h"

namespace kv {

struct TFJMCategoryNames {
    static constexpr TGUID ReportItemIID{"{B47139CE-7957-4F54-B4C1-18EB5059BB3B}"};
    static constexpr TGUID ReportItemsIID{"{C1FCC3D5-4185-4305-AEED-94732EE77405}"};
    static constexpr TGUID CategoryItemIID{"{C8D435D1-575C-4341-AEA5-4221F738CACF}"};
    static constexpr TGUID CategoryItemsIID{"{BBE519D9-0022-482A-8FE6-5673A108D180}"};
};
using IARU_FJM_ReportItem = IARU_ReportItemT<TFJMCategoryNames>;
using IARU_FJM_ReportItems = IARU_ReportItemsT<TFJMCategoryNames>;
using IARU_FJM_CategoryItem = IARU_CategoryItemT<TFJMCategoryNames>;
using IARU_FJM_CategoryItems = IARU_CategoryItemsT<TFJMCategoryNames>;

struct IARU_FJM_CategoryManager : virtual IInterface {
    KV_DECLARE_IID("{9C4607D7-F45C-45F6-932D-9F5899968B93}");
    // The income-kind categories (the list itself); nil where the facade
    // has none.
    virtual IPtr<IARU_FJM_CategoryItems> GetTaxItemCategories() { return nullptr; }
    // The relief, equity-transfer and donation schedule categories.
    virtual IPtr<IARU_FJM_CategoryItems> GetScheduleCategories() { return nullptr; }
    // The module's one declaration manager, made on first request; it
    // answers IFJMDeclareManager. nil where the facade has none.
    virtual IPtr<IARU_DeclareManager> GetDeclareManager() { return nullptr; }
    // Drops what the income-item managers hold of the month, the
    // declaration manager's record and the equity-transfer schedule: 0, or -1.
    virtual int ReSet() = 0;
    // The module's one export manager, made on first request.
    virtual IPtr<IARU_ExportMgr> GetExportMgr() { return nullptr; }
};

// nil when the module does not provide it (logged as "[ARU_FJM_CategoryManager]").
inline IPtr<IARU_FJM_CategoryManager> GetFJMCategoryManager() {
    static IARU_FJM_CategoryManager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建填写报表模式管理接口失败！", "[ARU_FJM_CategoryManager]");
}

}  // namespace kv
