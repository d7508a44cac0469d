// The relief summary editor of the classified-income return without its
// window: the kit's relief editor over the return's records; a summary
// whose only line is deleted keeps a new empty one to type into.
#pragma once

#include <functional>

#include "f_ARU_FLSD_JMXXIntf.h"
#include "f_ReliefEditLogic.h"

namespace kv {

class TJMSXEditLogic : public TReliefEditLogic<IARU_FLSD_JMXXManager> {
public:
    // mode: 0 tax reductions, 1 exempt income; saved is told after each
    // good save; manager nil: the module's relief manager.
    TJMSXEditLogic(int mode, IARU_FLSD_JMSummarys* list, int index, std::function<void()> saved,
                   IPtr<IARU_FLSD_JMXXManager> manager = nullptr);
};

}  // namespace kv
