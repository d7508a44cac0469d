#include "f_ARU_YHBA_FQBAManager.h"

#include "f_ARU_YHBA_FQBAItem.h"

namespace kv {
namespace {

constexpr const char* kWrongKind = "参数传入错误：备案类型【%d】";

}  // namespace

KV_PUBLISH(TARU_YHBA_FQBAManager) {}

TARU_YHBA_FQBAManager::TARU_YHBA_FQBAManager()
    : FLastError(NewModuleErrorInfo()),
      FGPQQ(New<TARU_YHBA_FQBAInfoGPQQManager>()),
      FGQJL(New<TARU_YHBA_FQBAInfoGQJLManager>()),
      FZZGB(New<TARU_YHBA_FQBAInfoZZGBManager>()) {}

IPtr<IARU_YHBA_FQBAInfoManager> TARU_YHBA_FQBAManager::KindManager(int32_t kind) const {
    switch (kind) {
        case kFQBA_GPQQ: return FGPQQ;
        case kFQBA_GQJL: return FGQJL;
        case kFQBA_ZZGB: return FZZGB;
        default: return nullptr;
    }
}

int TARU_YHBA_FQBAManager::Failed(const char* name, const std::exception& e) {
    const std::string text = std::string("[TARU_YHBA_FQBAManager.") + name + "]" + e.what();
    LogError(text);
    FLastError->SetError(1000001, text);
    return -1;
}

void TARU_YHBA_FQBAManager::NewItem(int32_t kind, IPtr<IARU_YHBA_FQBAItem>& row) {
    row = nullptr;
    if (IPtr<IARU_YHBA_FQBAInfoManager> manager = KindManager(kind)) manager->NewItem(row);
}

void TARU_YHBA_FQBAManager::GetColumns(int32_t kind, IPtr<IColumnInfos>& columns) {
    columns = nullptr;
    IPtr<IARU_YHBA_FQBAInfoManager> manager = KindManager(kind);
    if (!manager) return;
    columns = manager->GetColumns();
    if (!columns) FLastError->SetError(1000001, manager->GetLastError()->GetErrorMsg());
}

void TARU_YHBA_FQBAManager::NewItems(IPtr<IARU_YHBA_FQBAItems>& rows) { rows = New<TARU_YHBA_FQBAItems>(); }

void TARU_YHBA_FQBAManager::NewQueryCondition(IPtr<IARU_YHBA_FQBAQueryCondition>& condition) {
    condition = New<TARU_YHBA_FQBAQueryCondition>();
}

int TARU_YHBA_FQBAManager::LoadObjects(IPtr<IARU_YHBA_FQBAItems>& rows, IARU_YHBA_FQBAQueryCondition* condition,
                                       IProgressView* progress) {
    KV_TRACE("TARU_YHBA_FQBAManager.LoadObjects");
    try {
        const int32_t kind = condition ? condition->GetBALB() : 0;
        IPtr<IARU_YHBA_FQBAInfoManager> manager = KindManager(kind);
        if (!manager) {
            rows = nullptr;
            FLastError->SetError(1000001, Format(kWrongKind, {kind}));
            return -1;
        }
        const int result = manager->LoadObjects(rows, condition, progress);
        if (result != 0) FLastError->SetError(1000001, manager->GetLastError()->GetErrorMsg());
        return result;
    } catch (const std::exception& e) {
        return Failed("LoadObjects", e);
    }
}

int TARU_YHBA_FQBAManager::SaveObjects(int32_t kind, IARU_YHBA_FQBAItems* rows, const std::string& saveType,
                                       IProgressView* progress) {
    KV_TRACE("TARU_YHBA_FQBAManager.SaveObjects");
    try {
        IPtr<IARU_YHBA_FQBAInfoManager> manager = KindManager(kind);
        if (!manager) {
            FLastError->SetError(1000001, Format(kWrongKind, {kind}));
            return -1;
        }
        const int result = manager->SaveObjects(rows, saveType, progress);
        // Every kind's outcome keeps its code: 2 names the summary file.
        FLastError->Assign(manager->GetLastError().get());
        return result;
    } catch (const std::exception& e) {
        return Failed("SaveObjects", e);
    }
}

// The kind manager's outcome stays with it; another kind runs nothing.
int TARU_YHBA_FQBAManager::ExportObjectsToFile(int32_t kind, const std::string& fileName,
                                               IARU_YHBA_FQBADeclareInfo* head, IARU_YHBA_FQBAItems* rows,
                                               IProgressView* progress) {
    IPtr<IARU_YHBA_FQBAInfoManager> manager = KindManager(kind);
    return manager ? manager->ExportObjectsToFile(fileName, head, rows, progress) : -1;
}

int TARU_YHBA_FQBAManager::PrintDeclareInfos(int32_t kind, IARU_YHBA_FQBADeclareInfo* head, IARU_YHBA_FQBAItems* rows,
                                             bool preview, IProgressView* progress) {
    IPtr<IARU_YHBA_FQBAInfoManager> manager = KindManager(kind);
    return manager ? manager->PrintDeclareInfos(head, rows, preview, progress) : -1;
}

namespace {

void RegisterFQBAManager() { RegisterServiceClass(IARU_YHBA_FQBAManager::IID, TARU_YHBA_FQBAManager::ClassRef()); }
void UnregisterFQBAManager() { UnregisterServiceClass(IARU_YHBA_FQBAManager::IID); }
const TServiceUnit g_fqbaManagerUnit(&RegisterFQBAManager, &UnregisterFQBAManager);

}  // namespace

}  // namespace kv
