// Stand-ins of the FJM kind and schedule managers that later work of the
// module brings: a kind is the manager base over the kind's data, a
// schedule a plain object; each counts how often it was cleared or reset.
#pragma once

#include <map>
#include <string>

#include "FJMTestEnv.h"
#include "f_ARU_FJM_ScheduleIntf.h"

namespace kv::test {

// How often a stand-in was cleared or reset, by GUID text.
inline int& Clears(const TGUID& iid) {
    static std::map<std::string, int> counts;
    return counts[iid.ToString()];
}

template <class I>
const char* KindOf();
#define KV_KIND_OF(Name)                                                        \
    template <>                                                                 \
    inline const char* KindOf<IARU_FJM_TaxItemManager##Name>() { return #Name; }
KV_KIND_OF(WJRZCGZXJ)
KV_KIND_OF(WJRYSYJJ)
KV_KIND_OF(JCLDHTYCXBC)
KV_KIND_OF(GPQQXQSR)
KV_KIND_OF(LWBC)
KV_KIND_OF(GCSD)
KV_KIND_OF(TXQSYFSD)
KV_KIND_OF(LGH)
KV_KIND_OF(QTCCZL)
KV_KIND_OF(CCZRSD)
KV_KIND_OF(ORSD)
KV_KIND_OF(QNJ)
#undef KV_KIND_OF

// A kind not built yet: the manager base over the kind's data.
template <class I>
class TKindStandIn : public TARU_FJM_TaxItemManager, public virtual I {
    KV_BUSINESS_CLASS(TKindStandIn, TARU_FJM_TaxItemManager)
public:
    TKindStandIn() : TARU_FJM_TaxItemManager(FJMKind(KindOf<I>())) {}
    KV_INTERFACES(TARU_FJM_TaxItemManager, I)
    KV_SERVICE_CLASS(TKindStandIn)
    void ClearQuery() override {
        ++Clears(I::IID);
        TARU_FJM_TaxItemManager::ClearQuery();
    }
};
template <class I>
const TPropTable& TKindStandIn<I>::ClassProps() {
    static const TPropTable table = TPropBuilder<TKindStandIn>::Build("TKindStandIn", TARU_FJM_TaxItemManager::ClassProps());
    return table;
}
template <class I>
void TKindStandIn<I>::PublishProps(TPropBuilder<TKindStandIn>&) {}

// A schedule manager not built yet; its reset is counted.
template <class I>
class TScheduleStandIn : public TBusinessObject, public virtual I {
    KV_BUSINESS_CLASS(TScheduleStandIn, TBusinessObject)
public:
    KV_INTERFACES(TBusinessObject, I)
    KV_SERVICE_CLASS(TScheduleStandIn)
    void ReSet() { ++Clears(I::IID); }
};
template <class I>
const TPropTable& TScheduleStandIn<I>::ClassProps() {
    static const TPropTable table = TPropBuilder<TScheduleStandIn>::Build("TScheduleStandIn", TBusinessObject::ClassProps());
    return table;
}
template <class I>
void TScheduleStandIn<I>::PublishProps(TPropBuilder<TScheduleStandIn>&) {}

inline const std::pair<TGUID, TClass (*)()> kStandIns[] = {
    {IARU_FJM_TaxItemManagerWJRZCGZXJ::IID, &TKindStandIn<IARU_FJM_TaxItemManagerWJRZCGZXJ>::ClassRef},
    {IARU_FJM_TaxItemManagerWJRYSYJJ::IID, &TKindStandIn<IARU_FJM_TaxItemManagerWJRYSYJJ>::ClassRef},
    {IARU_FJM_TaxItemManagerJCLDHTYCXBC::IID, &TKindStandIn<IARU_FJM_TaxItemManagerJCLDHTYCXBC>::ClassRef},
    {IARU_FJM_TaxItemManagerGPQQXQSR::IID, &TKindStandIn<IARU_FJM_TaxItemManagerGPQQXQSR>::ClassRef},
    {IARU_FJM_TaxItemManagerLWBC::IID, &TKindStandIn<IARU_FJM_TaxItemManagerLWBC>::ClassRef},
    {IARU_FJM_TaxItemManagerGCSD::IID, &TKindStandIn<IARU_FJM_TaxItemManagerGCSD>::ClassRef},
    {IARU_FJM_TaxItemManagerTXQSYFSD::IID, &TKindStandIn<IARU_FJM_TaxItemManagerTXQSYFSD>::ClassRef},
    {IARU_FJM_TaxItemManagerLGH::IID, &TKindStandIn<IARU_FJM_TaxItemManagerLGH>::ClassRef},
    {IARU_FJM_TaxItemManagerQTCCZL::IID, &TKindStandIn<IARU_FJM_TaxItemManagerQTCCZL>::ClassRef},
    {IARU_FJM_TaxItemManagerCCZRSD::IID, &TKindStandIn<IARU_FJM_TaxItemManagerCCZRSD>::ClassRef},
    {IARU_FJM_TaxItemManagerORSD::IID, &TKindStandIn<IARU_FJM_TaxItemManagerORSD>::ClassRef},
    {IARU_FJM_TaxItemManagerQNJ::IID, &TKindStandIn<IARU_FJM_TaxItemManagerQNJ>::ClassRef},
    {IFJM_GQZRFB_Manager::IID, &TScheduleStandIn<IFJM_GQZRFB_Manager>::ClassRef},
};


// Registers the stand-ins for a test's span.
struct TFJMStandIns {
    TFJMStandIns() {
        for (const auto& [iid, cls] : kStandIns) {
            RegisterServiceClass(iid, cls());
            Clears(iid) = 0;
        }
    }
    ~TFJMStandIns() {
        for (const auto& [iid, cls] : kStandIns) UnregisterServiceClass(iid);
    }
};

}  // namespace kv::test
