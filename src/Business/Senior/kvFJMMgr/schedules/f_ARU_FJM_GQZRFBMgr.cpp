#include "f_ARU_FJM_GQZRFBMgr.h"

#include "f_ARU_DeclareManagerIntf.h"
#include "f_ARU_FJM_CategoryMgrIntf.h"

namespace kv {
namespace {

std::string IncomeTable() { return "ARU_FJM_FLDSDB"; }

std::string DeclarationMonth() {
    IPtr<IARU_FJM_CategoryManager> facade = GetFJMCategoryManager();
    IPtr<IARU_DeclareManager> declare = facade ? facade->GetDeclareManager() : nullptr;
    if (!declare) throw Exception("获取申报管理接口失败！");
    return declare->GetSDYF();
}

const TGQZRFBKind kFJMEquity{
    "TFJM_GQZRFB_Manager",
    "ARU_FJM_GQZRFB",
    "ARU_FJM_GQZR_MXB",
    &IncomeTable,
    &DeclarationMonth,
    [] { return IPtr<IGQZR_ItemData>(New<TFJM_GQZR_Item>()); },
    [] { return IPtr<IGQZR_ItemsData>(New<TFJM_GQZR_Items>()); },
    [] { return IPtr<IGQZR_TransferorItem>(New<TFJM_GQZR_TRANSFEROR_Item>()); },
    [] { return IPtr<IGQZR_TransfereeItem>(New<TFJM_GQZR_TRANSFEREE_Item>()); },
    true,
};

void RegisterGQZRFB() { RegisterServiceClass(IFJM_GQZRFB_Manager::IID, TFJM_GQZRFB_Manager::ClassRef()); }
void UnregisterGQZRFB() { UnregisterServiceClass(IFJM_GQZRFB_Manager::IID); }
const TServiceUnit g_gqzrfbUnit(&RegisterGQZRFB, &UnregisterGQZRFB);

}  // namespace

KV_PUBLISH(TFJM_GQZRFB_Manager) {}

TFJM_GQZRFB_Manager::TFJM_GQZRFB_Manager() : FSchedule(New<TGQZRFBScheduleCore>(kFJMEquity)) {}

}  // namespace kv
