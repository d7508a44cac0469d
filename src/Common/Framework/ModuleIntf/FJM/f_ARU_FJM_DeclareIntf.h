// The declaration side of the non-residents' return as the views and the
// other modules reach it: the declaration record (the base record with its
// creation and invalidation times) and the declaration manager, made by the
// category facade and registered nowhere.
#pragma once

#include "f_ARU_DeclareInfoIntf.h"
#include "f_ARU_DeclareManagerIntf.h"

namespace kv {

struct TFJMDeclareInfoIID {
    KV_DECLARE_IID("{DAA4EDE4-EE0C-4AFA-8ADC-1A88CD7F04C0}");
};
using IFJMDeclareInfo = IARU_TimedDeclareInfoT<TFJMDeclareInfoIID>;

// The layout of the return modules' declaration manager under the FJM
// module's own identity.
struct IFJMDeclareManager : virtual IARU_DeclareManager {
    KV_DECLARE_IID("{B0834E2E-2EBC-49FE-82D8-CDD78DB55ED2}");
};

}  // namespace kv
