#include "f_ARU_FJM_CategoryMgrImpl.h"

#include "f_ARU_FJM_DeclareImpl.h"
#include "f_ARU_FJM_ExportImpl.h"
#include "f_ARU_FJM_MgrImpl.h"
#include "f_ARU_FJM_ScheduleIntf.h"

namespace kv {
IPtr<IBusinessObject> TFJMCategoryModule::TaxItemManager(const TGUID& guid) { return GetTaxItemManagerByGUID(guid); }

IPtr<IBusinessObject> TFJMCategoryModule::ScheduleManager(const TGUID& guid) { return GetScheduleManagerByGUID(guid); }

std::vector<std::string> TFJMCategoryModule::HiddenKindCaptions() {
    std::vector<std::string> captions;
    const IPtr<IARU_FJM_TaxItemManager> kinds[] = {ARU_FJM_TaxItemManagerLGH(), ARU_FJM_TaxItemManagerQTCCZL(),
                                                   ARU_FJM_TaxItemManagerCCZRSD(), ARU_FJM_TaxItemManagerORSD()};
    for (const IPtr<IARU_FJM_TaxItemManager>& kind : kinds)
        if (kind) captions.push_back(kind->GetCaption());
    return captions;
}

IPtr<IARU_DeclareManager> TFJMCategoryModule::NewDeclareManager() {
    return IPtr<IARU_DeclareManager>(New<TFJMDeclareManager>());
}

IPtr<IARU_ExportMgr> TFJMCategoryModule::NewExportMgr() { return IPtr<IARU_ExportMgr>(New<TFJMExportMgr>()); }

void TFJMCategoryModule::ResetKinds(IARU_FJM_CategoryItems& taxItems) {
    for (int c = 0; c < taxItems.GetCount(); ++c) {
        IPtr<IARU_FJM_ReportItems> reports = taxItems.GetCategoryItem(c)->GetReportItems();
        for (int r = 0; r < reports->GetCount(); ++r) {
            IPtr<IBusinessObject> manager = reports->GetReportItem(r)->GetManager();
            if (!manager) continue;
            IPtr<IARU_FJM_TaxItemManager> kind = Supports<IARU_FJM_TaxItemManager>(manager.get());
            if (!kind) throw Exception("接口转换失败：不是非居民所得项目管理对象。");
            kind->ClearQuery();
        }
    }
}

void TFJMCategoryModule::ResetSchedules() {
    if (IPtr<IFJM_GQZRFB_Manager> equity = FJM_GQZRFB_Manager()) equity->ReSet();
}

namespace {

void RegisterFacade() {
    RegisterServiceClass(IARU_FJM_CategoryManager::IID, TARU_FJM_CategoryManager::ClassRef());
}
void UnregisterFacade() { UnregisterServiceClass(IARU_FJM_CategoryManager::IID); }
const TServiceUnit g_facadeUnit(&RegisterFacade, &UnregisterFacade);

}  // namespace
}  // namespace kv
