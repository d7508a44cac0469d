#include "f_ARU_FLSD_GQZRFBImpl.h"

#include "f_ServiceIntf.h"

namespace kv {
namespace {

std::string IncomeTable() {
    IPtr<IARU_FLSD_TaxItemManagerCCZRSD> transfers = ARU_FLSD_TaxItemManagerCCZRSD();
    if (!transfers) throw Exception("创建财产转让管理接口失败！");
    return transfers->GetDBTable();
}

std::string DeclareMonth() {
    IPtr<IARU_FLSD_CategoryManager> facade = GetFLSDCategoryManager();
    IPtr<IARU_DeclareManager> declare = facade ? facade->GetDeclareManager() : nullptr;
    if (!declare) throw Exception("创建填写报表模式管理接口失败！");
    return declare->GetSDYF();
}

const TGQZRFBKind kFLSDEquity{
    "TFLSD_GQZRFB_Manager",
    "ARU_FLSD_GQZRFB",
    "ARU_FLSD_GQZR_MXB",
    &IncomeTable,
    &DeclareMonth,
    [] { return IPtr<IGQZR_ItemData>(New<TFLSD_GQZR_Item>()); },
    [] { return IPtr<IGQZR_ItemsData>(New<TFLSD_GQZR_Items>()); },
    [] { return IPtr<IGQZR_TransferorItem>(New<TFLSD_GQZR_TRANSFEROR_Item>()); },
    [] { return IPtr<IGQZR_TransfereeItem>(New<TFLSD_GQZR_TRANSFEREE_Item>()); },
    false,
};

void RegisterGQZRFB() { RegisterServiceClass(IFLSD_GQZRFB_Manager::IID, TFLSD_GQZRFB_Manager::ClassRef()); }
void UnregisterGQZRFB() { UnregisterServiceClass(IFLSD_GQZRFB_Manager::IID); }
const TServiceUnit g_gqzrfbUnit(&RegisterGQZRFB, &UnregisterGQZRFB);

}  // namespace

KV_PUBLISH(TFLSD_GQZR_TRANSFEROR_Item) { Publish(p, false); }
KV_PUBLISH(TFLSD_GQZR_TRANSFEREE_Item) { Publish(p, false); }
KV_PUBLISH(TFLSD_GQZRFB_Manager) {}

TFLSD_GQZRFB_Manager::TFLSD_GQZRFB_Manager() : TGQZRFBScheduleCore(kFLSDEquity) {}

}  // namespace kv
