#include "f_ARU_YHBA_KJCGBAManager.h"

#include <iterator>

#include "f_ARU_YHBA_KJCGBARecords.h"

namespace kv {
namespace {

constexpr const char* kClass = "TARU_YHBA_KJCGBAManager";
constexpr const char* kSBZTTexts[] = {"未申报", "申报处理中", "申报成功", "申报失败"};
constexpr const char* kCRLF = "\r\n";

// The numbered lines "序号【n】:<message>" of the records that fail their
// checks, in list order.
template <class List, class Get>
std::string FailedLines(List& list, Get get) {
    std::string lines, msg;
    for (int i = 0; i < list.GetCount(); ++i) {
        auto record = (list.*get)(i);
        if (record && record->Verify(msg) == -1)
            lines += Format("序号【%s】:", {std::to_string(i + 1)}) + msg + kCRLF;
    }
    return lines;
}

}  // namespace

KV_PUBLISH(TARU_YHBA_KJCGBAManager) {}

TARU_YHBA_KJCGBAManager::TARU_YHBA_KJCGBAManager() : FLastError(NewModuleErrorInfo()) {}

int TARU_YHBA_KJCGBAManager::Failed(const char* method, const std::exception& e) {
    const std::string text = std::string("[") + kClass + "." + method + "]" + e.what();
    LogError(text);
    FLastError->SetError(1000001, text);
    return -1;
}

IPtr<IARU_YHBA_KJCGBASBInfos> TARU_YHBA_KJCGBAManager::NewSBInfos() { return New<TARU_YHBA_KJCGBASBInfos>(); }
IPtr<IARU_YHBA_KJCGBASBInfo> TARU_YHBA_KJCGBAManager::NewSBInfo() { return New<TARU_YHBA_KJCGBASBInfo>(); }
IPtr<IARU_YHBA_KJCGBAJBQKItems> TARU_YHBA_KJCGBAManager::NewJBQKItems() { return New<TARU_YHBA_KJCGBAJBQKItems>(); }
IPtr<IARU_YHBA_KJCGBAJBQKItem> TARU_YHBA_KJCGBAManager::NewJBQKItem() { return New<TARU_YHBA_KJCGBAJBQKItem>(); }
IPtr<IARU_YHBA_KJCGBAHJRYItems> TARU_YHBA_KJCGBAManager::NewHJRYItems() { return New<TARU_YHBA_KJCGBAHJRYItems>(); }
IPtr<IARU_YHBA_KJCGBAHJRYItem> TARU_YHBA_KJCGBAManager::NewHJRYItem() { return New<TARU_YHBA_KJCGBAHJRYItem>(); }

void TARU_YHBA_KJCGBAManager::GetSBZTText(int32_t code, std::string& text) {
    text = code >= 0 && code < int32_t(std::size(kSBZTTexts)) ? kSBZTTexts[code] : "";
}

int32_t TARU_YHBA_KJCGBAManager::GetSBZTCode(const std::string& text) {
    for (int32_t code = 0; code < int32_t(std::size(kSBZTTexts)); ++code)
        if (text == kSBZTTexts[code]) return code;
    return 0;
}

void TARU_YHBA_KJCGBAManager::MakeWYSBH(IARU_YHBA_KJCGBASBInfo* head, std::string& wysbh) {
    wysbh = MakeKJCGBAWYSBH(head ? head->GetSBLX() : 0);
}

int TARU_YHBA_KJCGBAManager::VerifyObject(IARU_YHBA_KJCGBASBInfo* head) {
    KV_TRACE("TARU_YHBA_KJCGBAManager.VerifyObject");
    try {
        FLastError->Clear();
        if (!head) return -1;
        const struct {
            bool Broken;
            const char* Msg;
        } contacts[] = {{head->GetLXDZ().empty(), "联系地址不能为空。"},
                        {head->GetLXR().empty(), "联系人不能为空。"},
                        {head->GetLXDH().empty(), "电话不能为空。"},
                        {head->GetHJRYItems()->GetCount() == 0, "获奖人员基本情况不能为空。"}};
        for (const auto& rule : contacts)
            if (rule.Broken) {
                FLastError->SetErrorMsg(rule.Msg);
                return -1;
            }
        IPtr<IARU_YHBA_KJCGBAJBQKItems> achievements = head->GetJBQKItems();
        if (achievements->GetCount() == 0) {
            FLastError->SetErrorMsg("科技成果基本情况不能为空。");
            return -1;
        }
        const std::string lines = FailedLines(*head->GetHJRYItems(), &IARU_YHBA_KJCGBAHJRYItems::GetHJRYItem) +
                                  FailedLines(*achievements, &IARU_YHBA_KJCGBAJBQKItems::GetJBQKItem);
        FLastError->SetErrorMsg(lines);
        return lines.empty() ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("VerifyObject", e);
    }
}

// ---- filing ----------------------------------------------------------------------------

TYHBAStatusKind TARU_YHBA_KJCGBAManager::FilingKind() {
    const auto head = [](IInterface& h) -> IARU_YHBA_KJCGBASBInfo& {
        return *Supports<IARU_YHBA_KJCGBASBInfo>(&h);
    };
    return {TYHBAFilingKind::KJCGBA,
            kClass,
            [this, head](IInterface& h) { return FilingBody(head(h)); },
            [head](IInterface& h) {
                IPtr<INsrItems> staff = KJCGBAStaff();
                IPtr<IARU_YHBA_KJCGBAHJRYItems> persons = head(h).GetHJRYItems();
                for (int i = 0; i < persons->GetCount(); ++i)
                    if (!staff || staff->IndexOfNSRID(persons->GetHJRYItem(i)->GetNsr()->GetNSRID()) < 0) return false;
                return true;
            },
            [this, head](IInterface& h) { return SaveObject(&head(h), ""); },
            [this, head](IInterface& h) { return StoreRenumbered(head(h)); }};
}

int TARU_YHBA_KJCGBAManager::Declare(IARU_YHBA_KJCGBASBInfos* heads, IProgressView* progress) {
    const TYHBAStatusKind kind = FilingKind();
    return TYHBAStatusFiler(kind, *FLastError).Declare(heads, progress);
}

int TARU_YHBA_KJCGBAManager::Feedback(IARU_YHBA_KJCGBASBInfos* heads, IProgressView* progress) {
    const TYHBAStatusKind kind = FilingKind();
    return TYHBAStatusFiler(kind, *FLastError).Feedback(heads, progress);
}

namespace {

void RegisterKJCGBAManager() {
    RegisterServiceClass(IARU_YHBA_KJCGBAManager::IID, TARU_YHBA_KJCGBAManager::ClassRef());
}
void UnregisterKJCGBAManager() { UnregisterServiceClass(IARU_YHBA_KJCGBAManager::IID); }
const TServiceUnit g_kjcgbaManagerUnit(&RegisterKJCGBAManager, &UnregisterKJCGBAManager);

}  // namespace

}  // namespace kv
