// The relief schedule of the classified-income return as the views, the
// report generator and the category facade reach it: the manager's service
// with its accessor, and the texts of the relief method and the fill state.
#pragma once

#include <cstdint>
#include <string>

#include "f_CommonIntf.h"
#include "f_ServiceIntf.h"

namespace kv {

struct IARU_FLSD_JMXXManager : virtual IBusinessObject {
    KV_DECLARE_IID("{E1F9E4F6-23B5-4A40-871D-B4857A05F5AC}");
};

// nil (logged under the accessor's name) while the module serves none.
inline IPtr<IARU_FLSD_JMXXManager> ARU_FLSD_JMXXManager() {
    static IARU_FLSD_JMXXManager* cache = nullptr;  // announced to the factory
    return TaggedSingletonService(cache, "创建减免信息管理接口失败！", "[ARU_FLSD_JMXXManager]");
}

// JMFS 0 "减免税额", any other value "免税收入".
std::string JMFSToText(int32_t jmfs);
// TXZT 1 "未填写", 2 "已填写", 3 "填写不完整"; empty for any other value.
std::string TXZTToText(int32_t txzt);

}  // namespace kv
