// The FJM category facade: its declaration manager, made once, and the
// reset of the income-item managers when the income month changes.
#include "f_ARU_FJM_CategoryMgrIntf.h"
#include "f_ARU_FJM_DeclareImpl.h"
#include "f_ARU_FJM_MgrImpl.h"

namespace kv {
namespace {

class TARU_FJM_CategoryManager : public TBusinessObject, public virtual IARU_FJM_CategoryManager {
    KV_BUSINESS_CLASS(TARU_FJM_CategoryManager, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, IARU_FJM_CategoryManager)
    KV_SERVICE_CLASS(TARU_FJM_CategoryManager)

    int ReSet() override {
        KV_TRACE("TARU_FJM_CategoryManager.ReSet");
        if (FDeclare) FDeclare->ReSet();
        if (IPtr<IARU_FJM_TaxItemManagerSSDYXSYYLJ> pension = ARU_FJM_TaxItemManagerSSDYXSYYLJ()) pension->ReSet();
        return 0;
    }
    IPtr<IARU_DeclareManager> GetDeclareManager() override {
        if (!FDeclare) FDeclare = New<TFJMDeclareManager>();
        return FDeclare;
    }

private:
    IPtr<TFJMDeclareManager> FDeclare;
};

KV_PUBLISH(TARU_FJM_CategoryManager) {}

void RegisterFacade() {
    RegisterServiceClass(IARU_FJM_CategoryManager::IID, TARU_FJM_CategoryManager::ClassRef());
}
void UnregisterFacade() { UnregisterServiceClass(IARU_FJM_CategoryManager::IID); }
const TServiceUnit g_facadeUnit(&RegisterFacade, &UnregisterFacade);

}  // namespace
}  // namespace kv
