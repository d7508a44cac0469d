// The schedule managers of the non-residents' return that the category
// facade reaches by GUID: the relief items with their treaty details and
// the equity-transfer schedule.
#pragma once

#include "f_CommonIntf.h"
#include "f_ServiceIntf.h"

namespace kv {

struct IARU_FJM_JMXXManager : virtual IBusinessObject {
    KV_DECLARE_IID("{AB13F46D-58A5-46F5-877C-AC30164CC0C3}");
};

struct IFJM_GQZRFB_Manager : virtual IBusinessObject {
    KV_DECLARE_IID("{F8B20374-0CC2-450D-8B65-AC6D7A8DC306}");
    // Empties the schedule's lists held in memory (the switch of the
    // income month).
    virtual void ReSet() = 0;
};

// nil (logged under the accessor's name) while the module has none.
inline IPtr<IARU_FJM_JMXXManager> ARU_FJM_JMXXManager() {
    static IARU_FJM_JMXXManager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建减免信息管理接口失败！", "[ARU_FJM_JMXXManager]");
}

inline IPtr<IFJM_GQZRFB_Manager> FJM_GQZRFB_Manager() {
    static IFJM_GQZRFB_Manager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建非居民股权转让附表管理接口失败！", "[FJM_GQZRFB_Manager]");
}

}  // namespace kv
