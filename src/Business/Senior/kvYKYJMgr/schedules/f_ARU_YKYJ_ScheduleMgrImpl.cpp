// The tax-deferred pension schedule and the schedules' stand-ins.
#include "f_ARU_YKYJ_ScheduleMgrImpl.h"

#include "f_ARU_YKYJ_TaxItemEnv.h"
#include "f_ARU_YKYJ_Verify.h"
#include "f_VarConstIntf.h"

namespace kv {

KV_PUBLISH(TARU_YKYJ_SYYLBXManager) {}

TARU_YKYJ_SYYLBXManager::TARU_YKYJ_SYYLBXManager() : FError(NewModuleErrorInfo()) {}

Currency TARU_YKYJ_SYYLBXManager::GetSyylbxSx(bool fixed, Currency a, Currency b) {
    const Currency ceiling = 1000;
    try {
        if (fixed) return ceiling;
        return Min(Min(ceiling, MulDivRound2(b, 6, 100)), a);
    } catch (const std::exception& e) {
        LogMethodError("TARU_YKYJ_SYYLBXManager.GetSyylbxSx", e);
        FError->SetError(1000001, e.what());
        return ceiling;
    }
}

int TARU_YKYJ_SYYLBXManager::Init(const std::string&, bool) {
    FSummarys->Clear();
    return 0;
}

int TARU_YKYJ_SYJKBXManager::Init(const std::string&, bool) {
    FSummarys->Clear();
    return 0;
}

}  // namespace kv
