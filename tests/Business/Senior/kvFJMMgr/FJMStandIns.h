// Stand-ins of the FJM kind managers that later work of the module brings
// (the manager base over the kind's data) and the equity-transfer
// schedule's manager; each counts how often it was cleared or reset.
#pragma once

#include <map>
#include <string>

#include "FJMTestEnv.h"
#include "f_ARU_FJM_GQZRFBMgr.h"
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
    // The wage kind's interface asks for the copy of the previous month.
    int ImportFromPreMonth(const std::string& month, const std::string& reserved, IProgressView* progress,
                           IARU_FJM_TaxItems* copied) override {
        return TARU_FJM_TaxItemManager::ImportFromPreMonth(month, reserved, progress, copied);
    }
    // The interest kind's interface asks for the pre-filing pension check.
    int CheckExistSSDYXSYYLJ() { return 0; }
};
template <class I>
const TPropTable& TKindStandIn<I>::ClassProps() {
    static const TPropTable table = TPropBuilder<TKindStandIn>::Build("TKindStandIn", TARU_FJM_TaxItemManager::ClassProps());
    return table;
}
template <class I>
void TKindStandIn<I>::PublishProps(TPropBuilder<TKindStandIn>&) {}

// The equity-transfer schedule's own manager, its resets counted.
class TCountedEquityManager : public TFJM_GQZRFB_Manager {
    KV_BUSINESS_CLASS(TCountedEquityManager, TFJM_GQZRFB_Manager)
public:
    KV_SERVICE_CLASS(TCountedEquityManager)
    void ReSet() override {
        ++Clears(IFJM_GQZRFB_Manager::IID);
        TFJM_GQZRFB_Manager::ReSet();
    }
};
inline const TPropTable& TCountedEquityManager::ClassProps() {
    static const TPropTable table =
        TPropBuilder<TCountedEquityManager>::Build("TCountedEquityManager", TFJM_GQZRFB_Manager::ClassProps());
    return table;
}
inline void TCountedEquityManager::PublishProps(TPropBuilder<TCountedEquityManager>&) {}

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
    {IFJM_GQZRFB_Manager::IID, &TCountedEquityManager::ClassRef},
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
