// The declaration manager's stand-in and the tax-deferred pension schedule.
#include "f_ARU_YKYJ_ScheduleMgrImpl.h"

#include "f_ARU_YKYJ_TaxItemEnv.h"
#include "f_ARU_YKYJ_Verify.h"
#include "f_VarConstIntf.h"

namespace kv {

KV_PUBLISH(TYKYJDeclareManager) {}

TYKYJDeclareManager::TYKYJDeclareManager() : FError(NewModuleErrorInfo()) {}

std::string TYKYJDeclareManager::GetSDYF() { return TaxItemEnv().BusinessSDYF(); }

IPtr<IARU_DeclareInfo> TYKYJDeclareManager::GetDeclareInfo() {
    KV_TRACE("TYKYJDeclareManager.GetDeclareInfo");
    IPtr<TARU_DeclareInfo> info = New<TARU_DeclareInfo>();
    try {
        IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
        const int32_t id = agent ? agent->GetKJYWRID() : 0;
        const std::string sdyf = GetSDYF();
        info->SetKJYWRID(id);
        info->SetSDYF(sdyf);
        info->SetKJYF(TaxItemEnv().BusinessKJYF());
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        if (query->OpenSQL(FormatSQL("SELECT SUM(SBRS), SUM(SBRC), SUM(SRE), SUM(YBTSE) FROM ARU_YKYJ_SBCB WHERE "
                                     "KJYWRID=%d AND SDYF=%q",
                                     {id, sdyf})) &&
            !query->Eof()) {
            IPtr<IDBFields> f = query->GetFields();
            info->SetSBRS(f->GetField(0)->AsInteger());
            info->SetSBRC(f->GetField(1)->AsInteger());
            info->SetSRE(f->GetField(2)->AsCurrency());
            info->SetYBTSE(f->GetField(3)->AsCurrency());
        }
    } catch (const std::exception& e) {
        LogMethodError("TYKYJDeclareManager.GetDeclareInfo", e);
    }
    return info;
}

int TYKYJDeclareManager::LoadData(IPtr<IItems>& list) {
    list = New<TItems>();
    return 0;
}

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

int TARU_YKYJ_JMXXManager::Init(const std::string&) {
    FJM->Clear();
    FMS->Clear();
    return 0;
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
