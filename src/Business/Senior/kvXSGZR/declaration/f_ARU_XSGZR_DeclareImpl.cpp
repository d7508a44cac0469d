#include "f_ARU_XSGZR_DeclareImpl.h"

#include <unordered_set>

#include "f_ARU_FLSD_Public.h"
#include "f_BaseFuncsIntf.h"
#include "f_CodeDictIntf.h"
#include "f_VarConstIntf.h"

namespace kv {

namespace {

class TXSGZRDeclareInfo : public TARU_DeclareInfo {
public:
    TXSGZRDeclareInfo() { SetReportCode(kReportCodeXSGZR); }
};

}  // namespace

KV_PUBLISH(TARU_XSGZR_DeclareManager) {}

TARU_XSGZR_DeclareManager::TARU_XSGZR_DeclareManager() : FError(NewModuleErrorInfo()) {}

int TARU_XSGZR_DeclareManager::NotProvided(const char* operation) {
    FError->SetError(1, Format("限售股转让所得申报尚不支持[%s]。", {std::string(operation)}));
    return -1;
}

int TARU_XSGZR_DeclareManager::Init() {
    KV_TRACE("TARU_XSGZR_DeclareManager.Init");
    try {
        FError->Clear();
        SetSDYF(FLSDPublic().GetSDYF());
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_XSGZR_DeclareManager.Init", e);
        FError->SetError(1000001, std::string("[TARU_XSGZR_DeclareManager.Init]") + e.what());
        return -1;
    }
}

void TARU_XSGZR_DeclareManager::SetSDYF(const std::string& sdyf) {
    if (sdyf != FSDYF) FDeclareInfo = nullptr;
    FSDYF = sdyf;
}

IPtr<IARU_DeclareInfo> TARU_XSGZR_DeclareManager::NewDeclareInfo() {
    return IPtr<IARU_DeclareInfo>(New<TXSGZRDeclareInfo>());
}

IPtr<IARU_DeclareInfo> TARU_XSGZR_DeclareManager::GetDeclareInfo() {
    try {
        if (FSDYF.empty()) FSDYF = FLSDPublic().GetSDYF();
        if (!FDeclareInfo) {
            IPtr<IARU_DeclareInfo> info = NewDeclareInfo();
            info->SetKJYWRID(GetGlobalAgentID());
            info->SetSDYF(FSDYF);
            info->SetKJYF(FLSDPublic().GetKJYF());
            info->SetSBCS(1);
            info->SetSBLX(0);
            info->SetSBBZ(0);
            FDeclareInfo = info;
        }
        return FDeclareInfo;
    } catch (const std::exception& e) {
        LogMethodError("TARU_XSGZR_DeclareManager.GetDeclareInfo", e);
        FError->SetError(1000001, std::string("[TARU_XSGZR_DeclareManager.GetDeclareInfo]") + e.what());
        return nullptr;
    }
}

int TARU_XSGZR_DeclareManager::SaveDeclareInfo(IARU_DeclareInfo* info) {
    FError->Clear();
    if (!info || info->GetReportCode() != kReportCodeXSGZR) {
        FError->SetError(1, "不是限售股转让所得的申报记录。");
        return -1;
    }
    if (info->GetSDYF() == FSDYF) FDeclareInfo = info;
    return 0;
}

int TARU_XSGZR_DeclareManager::LoadData(IPtr<IItems>& list) {
    FError->Clear();
    if (!list) list = NewDeclareInfos();
    list->Clear();
    return 0;
}

bool TARU_XSGZR_DeclareManager::GenerateQueryFile(IARU_DeclareInfo*, std::string& fileName, int) {
    fileName.clear();
    NotProvided("GenerateQueryFile");
    return false;
}

int TARU_XSGZR_DeclareManager::LoadAllNsridListBySDYF(const std::string& sdyf, IPtr<IStringList>& list) {
    KV_TRACE("TARU_XSGZR_DeclareManager.LoadAllNsridListBySDYF");
    try {
        FError->Clear();
        if (!list) list = GetListService()->NewStringList();
        list->Clear();
        IPtr<ISDXMCodeDict> sdxm = GetCodeDictService()->GetSDXMCodeDict();
        IPtr<IZZLXCodeDict> zzlx = GetCodeDictService()->GetZZLXCodeDict();
        std::unordered_set<std::string> seen;
        if (zzlx) seen = {zzlx->GetSSGSGDZKey(), zzlx->GetNCXYSKey(), zzlx->GetHZSBKey()};
        IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
        const std::string sql =
            FormatSQL("SELECT NSRID FROM ARU_FLSD_XSGZRSDB WHERE KJYWRID=%d AND SDYF=%q AND SDXM=%q",
                      {GetGlobalAgentID(), sdyf, sdxm ? sdxm->GetXSGZRCode() : std::string()});
        if (!query->OpenSQL(sql)) {
            const std::string text = query->GetLastError();
            FError->SetError(2002007, text.empty() ? "查询数据库信息失败！" : text);
            return -1;
        }
        for (; !query->Eof(); query->Next()) {
            std::string nsrid = query->GetFields()->GetField(0)->GetAsString();
            if (!nsrid.empty() && seen.insert(nsrid).second) list->Add(nsrid);
        }
        query->Close();
        return 0;
    } catch (const std::exception& e) {
        LogMethodError("TARU_XSGZR_DeclareManager.LoadAllNsridListBySDYF", e);
        FError->SetError(1000001, std::string("[TARU_XSGZR_DeclareManager.LoadAllNsridListBySDYF]") + e.what());
        return -1;
    }
}

bool SummarizeXSGZRDeclaration(IARU_DeclareInfo*, IErrorInfo*) { return true; }

namespace {

void RegisterDeclareManager() {
    RegisterServiceClass(IARU_XSGZR_DeclareManager::IID, TARU_XSGZR_DeclareManager::ClassRef());
}
void UnregisterDeclareManager() { UnregisterServiceClass(IARU_XSGZR_DeclareManager::IID); }
const TServiceUnit g_declareUnit(&RegisterDeclareManager, &UnregisterDeclareManager);

}  // namespace

}  // namespace kv
