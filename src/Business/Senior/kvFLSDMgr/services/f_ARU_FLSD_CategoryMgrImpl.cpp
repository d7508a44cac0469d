#include "f_ARU_FLSD_CategoryMgrImpl.h"

#include "f_ARU_FLSD_Services.h"

namespace kv {

IPtr<IBusinessObject> TFLSDCategoryModule::TaxItemManager(const TGUID& guid) { return GetTaxItemManagerByGUID(guid); }
IPtr<IBusinessObject> TFLSDCategoryModule::ScheduleManager(const TGUID& guid) {
    return GetScheduleManagerByGUID(guid);
}

std::vector<std::string> TFLSDCategoryModule::HiddenKindCaptions() {
    std::vector<std::string> captions;
    const IPtr<IARU_FLSD_TaxItemManager> kinds[] = {ARU_FLSD_TaxItemManagerLGH(), ARU_FLSD_TaxItemManagerCCZL(),
                                                    ARU_FLSD_TaxItemManagerCCZRSD(), ARU_FLSD_TaxItemManagerORSD()};
    for (const IPtr<IARU_FLSD_TaxItemManager>& kind : kinds)
        if (kind) captions.push_back(kind->GetKindCaption());
    return captions;
}

KV_PUBLISH(TARU_FLSD_CategoryManager) {}

TARU_FLSD_CategoryManager::TARU_FLSD_CategoryManager()
    : FTaxItems(New<TARU_FLSD_CategoryItems>()), FSchedules(New<TARU_FLSD_CategoryItems>()) {
    LoadCategoryConfig<TFLSDCategoryModule>(*FTaxItems, *FSchedules);
}

TARU_FLSD_CategoryManager::~TARU_FLSD_CategoryManager() {
    FTaxItems->Clear();
    FSchedules->Clear();
}

IPtr<IARU_DeclareManager> TARU_FLSD_CategoryManager::GetDeclareManager() {
    if (!FDeclare) FDeclare = New<TARU_FLSD_DeclareManager>();
    return FDeclare;
}

IPtr<IARU_ExportMgr> TARU_FLSD_CategoryManager::GetExportMgr() {
    if (!FExport) FExport = New<TFLSDExportMgr>();
    return FExport;
}

int TARU_FLSD_CategoryManager::ReSet() {
    KV_TRACE("TARU_FLSD_CategoryManager.ReSet");
    try {
        const IPtr<IARU_FLSD_TaxItemManager> kinds[] = {ARU_FLSD_TaxItemManagerLGH(), ARU_FLSD_TaxItemManagerCCZL(),
                                                        ARU_FLSD_TaxItemManagerCCZRSD(), ARU_FLSD_TaxItemManagerORSD()};
        for (const IPtr<IARU_FLSD_TaxItemManager>& kind : kinds)
            if (kind) kind->ReSet();
        GetDeclareManager()->ReSet();
        return 0;
    } catch (const std::exception& e) {
        LogError(std::string("[TARU_FLSD_CategoryManager.ReSet]") + e.what());
        return -1;
    }
}

namespace {

void RegisterFacade() {
    RegisterServiceClass(IARU_FLSD_CategoryManager::IID, TARU_FLSD_CategoryManager::ClassRef());
}
void UnregisterFacade() { UnregisterServiceClass(IARU_FLSD_CategoryManager::IID); }
const TServiceUnit g_facadeUnit(&RegisterFacade, &UnregisterFacade);

}  // namespace

}  // namespace kv
