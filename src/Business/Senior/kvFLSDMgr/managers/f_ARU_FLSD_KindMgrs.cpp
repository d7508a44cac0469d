// The four kind managers as the module's services.
#include "f_ARU_FLSD_MgrImpl.h"

namespace kv {

namespace {

const std::pair<TGUID, TClass (*)()> kKindManagers[] = {
    {IARU_FLSD_TaxItemManagerLGH::IID, &TARU_FLSD_TaxItemManagerLGH::ClassRef},
    {IARU_FLSD_TaxItemManagerCCZL::IID, &TARU_FLSD_TaxItemManagerCCZL::ClassRef},
    {IARU_FLSD_TaxItemManagerCCZRSD::IID, &TARU_FLSD_TaxItemManagerCCZRSD::ClassRef},
    {IARU_FLSD_TaxItemManagerORSD::IID, &TARU_FLSD_TaxItemManagerORSD::ClassRef},
};

void RegisterKindManagers() {
    for (const auto& [iid, cls] : kKindManagers) RegisterServiceClass(iid, cls());
}
void UnregisterKindManagers() {
    for (const auto& [iid, cls] : kKindManagers) UnregisterServiceClass(iid);
}
const TServiceUnit g_kindManagers(&RegisterKindManagers, &UnregisterKindManagers);

}  // namespace

}  // namespace kv
