#include "f_ARU_FLSD_Services.h"

#include "f_ARU_FLSD_JMXXIntf.h"
#include "f_ARU_FLSD_MgrIntf.h"

namespace kv {

namespace {

struct TManagerEntry {
    TGUID IID;
    IPtr<IBusinessObject> (*Get)();
};

template <class I, IPtr<I> (*Accessor)()>
IPtr<IBusinessObject> Obtain() {
    IPtr<I> manager = Accessor();
    return manager ? IPtr<IBusinessObject>(manager.get()) : nullptr;
}

IPtr<IBusinessObject> FirstOf(const TManagerEntry* begin, const TManagerEntry* end, const TGUID& guid) {
    for (const TManagerEntry* e = begin; e != end; ++e)
        if (e->IID == guid) return e->Get();
    return nullptr;
}

}  // namespace

IPtr<IBusinessObject> GetTaxItemManagerByGUID(const TGUID& guid) {
    static const TManagerEntry kinds[] = {
        {IARU_FLSD_TaxItemManagerLGH::IID, &Obtain<IARU_FLSD_TaxItemManagerLGH, &ARU_FLSD_TaxItemManagerLGH>},
        {IARU_FLSD_TaxItemManagerCCZL::IID, &Obtain<IARU_FLSD_TaxItemManagerCCZL, &ARU_FLSD_TaxItemManagerCCZL>},
        {IARU_FLSD_TaxItemManagerCCZRSD::IID, &Obtain<IARU_FLSD_TaxItemManagerCCZRSD, &ARU_FLSD_TaxItemManagerCCZRSD>},
        {IARU_FLSD_TaxItemManagerORSD::IID, &Obtain<IARU_FLSD_TaxItemManagerORSD, &ARU_FLSD_TaxItemManagerORSD>},
    };
    return FirstOf(std::begin(kinds), std::end(kinds), guid);
}

IPtr<IBusinessObject> GetScheduleManagerByGUID(const TGUID& guid) {
    static const TManagerEntry schedules[] = {
        {IARU_FLSD_JMXXManager::IID, &Obtain<IARU_FLSD_JMXXManager, &ARU_FLSD_JMXXManager>},
        {IARU_FLSD_JZXXManager::IID, &Obtain<IARU_FLSD_JZXXManager, &ARU_FLSD_JZXXManager>},
        {IFLSD_GQZRFB_Manager::IID, &Obtain<IFLSD_GQZRFB_Manager, &FLSD_GQZRFB_Manager>},
    };
    return FirstOf(std::begin(schedules), std::end(schedules), guid);
}

}  // namespace kv
