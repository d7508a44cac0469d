#include "f_ARU_YHBA_FQBADeclareInfoMgr.h"

#include <array>

#include "f_ARU_YHBA_FQBADeclareInfo.h"

namespace kv {
namespace {

constexpr int32_t kKinds[] = {kFQBA_GPQQ, kFQBA_GQJL, kFQBA_ZZGB};

// The heads of the list by kind, in list order; other kinds are left out.
std::array<IPtr<IARU_YHBA_FQBADeclareInfos>, 3> SortByKind(IItems& heads) {
    std::array<IPtr<IARU_YHBA_FQBADeclareInfos>, 3> lists;
    for (auto& list : lists) list = New<TARU_YHBA_FQBADeclareInfos>();
    for (int i = 0; i < heads.GetCount(); ++i) {
        IPtr<IARU_YHBA_FQBADeclareInfo> head = Supports<IARU_YHBA_FQBADeclareInfo>(heads.GetItem(i));
        const int32_t kind = head ? head->GetFQBALB() : 0;
        if (kind >= kFQBA_GPQQ && kind <= kFQBA_ZZGB) lists[size_t(kind - 1)]->AddDeclareInfo(head.get());
    }
    return lists;
}

}  // namespace

KV_PUBLISH(TARU_YHBA_FQBADeclareInfoMgr) {}

TARU_YHBA_FQBADeclareInfoMgr::TARU_YHBA_FQBADeclareInfoMgr()
    : FLastError(NewModuleErrorInfo()),
      FGPQQ(New<TARU_YHBA_FQBAGPQQDeclareMgr>()),
      FGQJL(New<TARU_YHBA_FQBAGQJLDeclareMgr>()),
      FZZGB(New<TARU_YHBA_FQBAZZGBDeclareMgr>()) {}

IPtr<IARU_YHBA_FQBADeclareMgr> TARU_YHBA_FQBADeclareInfoMgr::KindManager(int32_t kind) const {
    switch (kind) {
        case kFQBA_GPQQ: return FGPQQ;
        case kFQBA_GQJL: return FGQJL;
        case kFQBA_ZZGB: return FZZGB;
        default: return nullptr;
    }
}

void TARU_YHBA_FQBADeclareInfoMgr::NewDeclareInfos(IPtr<IARU_YHBA_FQBADeclareInfos>& heads) {
    heads = New<TARU_YHBA_FQBADeclareInfos>();
}

int TARU_YHBA_FQBADeclareInfoMgr::LoadObjects(IPtr<IARU_YHBA_FQBADeclareInfos>& heads, const std::string& sdyf,
                                              IProgressView* progress) {
    KV_TRACE("TARU_YHBA_FQBADeclareInfoMgr.LoadObjects");
    try {
        if (!heads) heads = New<TARU_YHBA_FQBADeclareInfos>();
        heads->Clear();
        IPtr<IARU_YHBA_FQBADeclareInfos> kindHeads[2];
        const IPtr<IARU_YHBA_FQBADeclareMgr> managers[2] = {FGQJL, FZZGB};
        for (int k = 0; k < 2; ++k)
            if (managers[k]->LoadObjects(kindHeads[k], sdyf, progress) != 0) {
                FLastError->SetError(1000001, managers[k]->GetLastError()->GetErrorMsg());
                return -1;
            }
        for (const auto& list : kindHeads)
            for (int i = 0; i < list->GetCount(); ++i) heads->AddDeclareInfo(list->GetDeclareInfo(i).get());
        return 0;
    } catch (const std::exception& e) {
        const std::string text = std::string("[TARU_YHBA_FQBADeclareInfoMgr.LoadObjects]") + e.what();
        LogError(text);
        FLastError->SetError(1000001, text);
        return -1;
    }
}

int TARU_YHBA_FQBADeclareInfoMgr::SaveObjects(IItems* heads, const std::string& saveType,
                                              IProgressView* progress) {
    KV_TRACE("TARU_YHBA_FQBADeclareInfoMgr.SaveObjects");
    try {
        if (!heads) return 0;
        const auto lists = SortByKind(*heads);
        for (int32_t kind : kKinds) {
            const IPtr<IARU_YHBA_FQBADeclareInfos>& list = lists[size_t(kind - 1)];
            if (list->GetCount() == 0) continue;
            IPtr<IARU_YHBA_FQBADeclareMgr> manager = KindManager(kind);
            const int result = manager->SaveObjects(list.get(), saveType, progress);
            if (result != 0) {
                FLastError->Assign(manager->GetLastError().get());
                return result;
            }
        }
        return 0;
    } catch (const std::exception& e) {
        const std::string text = std::string("[TARU_YHBA_FQBADeclareInfoMgr.SaveObjects]") + e.what();
        LogError(text);
        FLastError->SetError(1000001, text);
        return -1;
    }
}

namespace {

void RegisterFQBADeclareInfoMgr() {
    RegisterServiceClass(IARU_YHBA_FQBADeclareInfoMgr::IID, TARU_YHBA_FQBADeclareInfoMgr::ClassRef());
}
void UnregisterFQBADeclareInfoMgr() { UnregisterServiceClass(IARU_YHBA_FQBADeclareInfoMgr::IID); }
const TServiceUnit g_fqbaDeclareInfoMgrUnit(&RegisterFQBADeclareInfoMgr, &UnregisterFQBADeclareInfoMgr);

}  // namespace

}  // namespace kv
