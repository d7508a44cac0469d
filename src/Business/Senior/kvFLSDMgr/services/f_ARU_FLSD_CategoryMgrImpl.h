// The category facade of the classified-income return: the income-kind and
// schedule categories read once from the sealed "ARU_FLSD_CategoryConfig.dat",
// the module's one declaration manager and one export manager, and the
// reset at the switch of the income month.
#pragma once

#include "f_ARU_CategoryImpl.h"
#include "f_ARU_FLSD_DeclareManagerImpl.h"
#include "f_ARU_FLSD_ExportMgr.h"
#include "f_ARU_FLSD_MgrIntf.h"

namespace kv {

// What the shared category units take of this module.
struct TFLSDCategoryModule {
    using Names = TFLSDCategoryNames;
    static constexpr const char* FacadeName = "TARU_FLSD_CategoryManager";
    static constexpr const char* ConfigFile = "ARU_FLSD_CategoryConfig.dat";
    static IPtr<IBusinessObject> TaxItemManager(const TGUID& guid);
    static IPtr<IBusinessObject> ScheduleManager(const TGUID& guid);
    static std::vector<std::string> HiddenKindCaptions();
};

using TARU_FLSD_CategoryItems = TARU_CategoryItemsT<TFLSDCategoryModule>;

class TARU_FLSD_CategoryManager : public TBusinessObject, public virtual IARU_FLSD_CategoryManager {
    KV_BUSINESS_CLASS(TARU_FLSD_CategoryManager, TBusinessObject)
public:
    // Reads the category configuration; a failed read leaves what was read.
    TARU_FLSD_CategoryManager();
    ~TARU_FLSD_CategoryManager() override;
    KV_INTERFACES(TBusinessObject, IARU_FLSD_CategoryManager)
    KV_SERVICE_CLASS(TARU_FLSD_CategoryManager)

    IPtr<IARU_FLSD_CategoryItems> GetTaxItemCategories() override { return FTaxItems; }
    IPtr<IARU_FLSD_CategoryItems> GetScheduleCategories() override { return FSchedules; }
    IPtr<IARU_DeclareManager> GetDeclareManager() override;
    // The four income-item managers, then the declaration manager: 0, or -1.
    int ReSet() override;
    IPtr<IARU_ExportMgr> GetExportMgr() override;

private:
    IPtr<IARU_FLSD_CategoryItems> FTaxItems, FSchedules;
    IPtr<TARU_FLSD_DeclareManager> FDeclare;
    IPtr<TFLSDExportMgr> FExport;
};

}  // namespace kv
