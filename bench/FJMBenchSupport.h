// What the FJM benchmarks share: the pension manager of an agent with as many
// non-residents (NSRID "F" and 31 digits, passport "E" and 8 digits) in the
// staff register, income month 202103.
#pragma once

#include <fstream>
#include <string>

#include "YKYJBenchSupport.h"
#include "f_ARU_FJM_MgrIntf.h"

namespace kv::bench {

// Starts a new peak of the process's resident memory.
inline void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The peak since the last reset, in megabytes.
inline double PeakSinceReset() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return StrToInt64Def(Trim(line.substr(6, line.size() - 9)), 0) / 1024.0;
    return 0;
}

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
