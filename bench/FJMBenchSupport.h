// What the FJM benchmarks share: the pension manager of an agent with as many
// non-residents (NSRID "F" and 31 digits, passport "E" and 8 digits) in the
// staff register, income month 202103.
#pragma once

#include <string>

#include "YKYJBenchSupport.h"
#include "f_ARU_FJM_MgrIntf.h"

namespace kv::bench {

inline IPtr<IARU_FJM_TaxItemManager> PensionManagerWithStaff(int32_t agent, int persons) {
    test::TTestInstallation& i = Installation();
    i.Hub()->GetKjywrInfo()->SetKJYWRID(agent);
    GetGlobalSystemBusinessInfo()->SetSDYF("202103");
    GetGlobalSystemBusinessInfo()->SetKJYF("202103");
    i.Exec(Series(persons) +
           Format("INSERT INTO ARU_NSRJCXXZB (KJYWRID, NSRID, ZZLX, ZZHM, XM, GJ, RZSGLX, NSRZT) SELECT %d, "
                  "printf('F%%031d', i), '208', printf('E%%08d', i), 'Person ' || i, '840', 10, 0 FROM s",
                  {agent}));
    LoadStaff();
    IPtr<IARU_FJM_TaxItemManager> m(ARU_FJM_TaxItemManagerSSDYXSYYLJ());
    m->Init();
    return m;
}

}  // namespace kv::bench
