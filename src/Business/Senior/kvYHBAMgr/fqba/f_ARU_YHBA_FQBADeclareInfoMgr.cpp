#include "f_ARU_YHBA_FQBADeclareInfoMgr.h"

#include <array>
#include <cstdio>

#include "f_ARU_YHBA_FQBADeclareInfo.h"
#include "f_BaseFuncsIntf.h"

namespace kv {
namespace {

constexpr int32_t kKinds[] = {kFQBA_GPQQ, kFQBA_GQJL, kFQBA_ZZGB};

// The kinds' titles in the summary of a sending, in the order of kKinds.
constexpr const char* kTitles[] = {"股票期权或认购股票个人所得税备案表", "股权奖励个人所得税备案表",
                                   "转增股本个人所得税备案表"};

// The text of a kind's report: the result file's (taken and removed), else
// the message itself.
std::string TakeReport(IErrorInfo& error) {
    if (error.GetErrorCode() != 2) return error.GetErrorMsg();
    const std::string file = error.GetErrorMsg();
    const std::string text = GbkToUtf8(LoadStringFromFile(file));
    std::remove(file.c_str());
    return text;
}

int Refused(IErrorInfo& error, const char* method, const std::exception& e, int result) {
    const std::string text = std::string("[TARU_YHBA_FQBADeclareInfoMgr.") + method + "]" + e.what();
    LogError(text);
    error.SetError(1000001, text);
    return result;
}

// The heads of the list by kind, in list order; other kinds are left out.
// No list sorts as an empty one.
std::array<IPtr<IARU_YHBA_FQBADeclareInfos>, 3> SortByKind(IItems* heads) {
    std::array<IPtr<IARU_YHBA_FQBADeclareInfos>, 3> lists;
    for (auto& list : lists) list = New<TARU_YHBA_FQBADeclareInfos>();
    for (int i = 0; heads && i < heads->GetCount(); ++i) {
        IPtr<IARU_YHBA_FQBADeclareInfo> head = Supports<IARU_YHBA_FQBADeclareInfo>(heads->GetItem(i));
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
        const auto lists = SortByKind(heads);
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

int TARU_YHBA_FQBADeclareInfoMgr::Declare(IItems* heads, IProgressView* progress) {
    KV_TRACE("TARU_YHBA_FQBADeclareInfoMgr.Declare");
    int result = -1;
    try {
        FLastError->Clear();
        const auto lists = SortByKind(heads);
        std::string summary;
        result = 0;
        for (size_t k = 0; k < lists.size() && result == 0; ++k) {
            if (lists[k]->GetCount() == 0) continue;
            IPtr<IARU_YHBA_FQBADeclareMgr> manager = KindManager(kKinds[k]);
            result = manager->Declare(lists[k].get(), progress);
            summary += std::string("\r\n") + kTitles[k] +
                       (result == 0 ? std::string("申报发送成功。")
                                    : "申报发送失败：\r\n" + manager->GetLastError()->GetErrorMsg());
        }
        FLastError->SetError(1000001, summary);
        return result;
    } catch (const std::exception& e) {
        return Refused(*FLastError, "Declare", e, result);
    }
}

int TARU_YHBA_FQBADeclareInfoMgr::Feedback(IItems* heads, IProgressView* progress) {
    KV_TRACE("TARU_YHBA_FQBADeclareInfoMgr.Feedback");
    int result = -1;
    try {
        const auto lists = SortByKind(heads);
        std::string report;
        result = 0;
        for (size_t k = 0; k < lists.size() && result == 0; ++k) {
            if (lists[k]->GetCount() == 0) continue;
            IPtr<IARU_YHBA_FQBADeclareMgr> manager = KindManager(kKinds[k]);
            result = manager->Feedback(lists[k].get(), progress);
            report += TakeReport(*manager->GetLastError());
        }
        SetMessageFileError(*FLastError, "获取反馈" + report);
        return result;
    } catch (const std::exception& e) {
        return Refused(*FLastError, "Feedback", e, result);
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
