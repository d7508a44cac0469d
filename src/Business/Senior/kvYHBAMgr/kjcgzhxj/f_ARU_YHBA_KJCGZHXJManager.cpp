#include "f_ARU_YHBA_KJCGZHXJManager.h"

#include <iterator>

#include "f_ARU_YHBA_KJCGZHXJRecords.h"
#include "f_ARU_YHBA_WYSBH.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kClass = "TARU_YHBA_KJCGZHXJJLBAManager";
constexpr const char* kCRLF = "\r\n";

struct TCodeName {
    const char* Code;
    const char* Name;
};

constexpr TCodeName kKJCGLX[] = {{"01", "专利技术（含国防专利）"},
                                 {"02", "计算机软件著作权"},
                                 {"03", "集成电路布图设计专有权"},
                                 {"04", "植物新品种权"},
                                 {"05", "生物医药新品种"},
                                 {"99", "科技部、财政部、国家税务总局确定的其他科技成果"}};
constexpr TCodeName kKJYWRLX[] = {{"01", "国家设立的科研机构"},
                                  {"02", "国家设立的高校"},
                                  {"03", "民办非营利性科研机构"},
                                  {"04", "民办非营利性高校"},
                                  {"99", "其他"}};
constexpr TCodeName kZHFS[] = {{"1", "转让"}, {"2", "许可使用"}};
constexpr const char* kSBZTTexts[] = {"未申报", "申报处理中", "申报成功", "申报失败"};

template <size_t N>
std::vector<std::string> Names(const TCodeName (&table)[N]) {
    std::vector<std::string> names;
    for (const TCodeName& entry : table) names.emplace_back(entry.Name);
    return names;
}

// Exact comparisons; the empty text for anything outside the table.
template <size_t N>
std::string NameOf(const TCodeName (&table)[N], const std::string& code) {
    for (const TCodeName& entry : table)
        if (code == entry.Code) return entry.Name;
    return {};
}

template <size_t N>
std::string CodeOf(const TCodeName (&table)[N], const std::string& name) {
    for (const TCodeName& entry : table)
        if (name == entry.Name) return entry.Code;
    return {};
}

// The head's first failed check of the table; nullptr when all pass.
const char* HeadFault(IARU_YHBA_KJCGZHXJJLBASBInfo& head) {
    if (head.GetKJYWRLX().empty()) return "扣缴义务人类型未选择。";
    if (head.GetKJCGMC().empty()) return "科技成果名称不能为空。";
    if (head.GetKJCGLX().empty()) return "科技成果类型未选择。";
    if (head.GetZHFS().empty()) return "转化方式未选择。";
    if (head.GetJSHTXMMC().empty()) return "技术合同项目名称不能为空。";
    if (head.GetQDZHSRJE() <= Currency()) return "取得转化收入金额必须大于0。";
    if (head.GetQDZHSRSJ().empty()) return "取得转化收入时间不能为空。";
    switch (CompareWithNow(head.GetQDZHSRSJ())) {
        case TDateAgainstNow::Unreadable: return "取得转化收入时间格式不正确。";
        case TDateAgainstNow::Later: return "取得转化收入时间不能大于当前时间。";
        case TDateAgainstNow::NotLater: break;
    }
    if (head.GetGSJGWJMC().empty()) return "公示结果文件名称不能为空。";
    if (head.GetItemCount() == 0) return "科技人员取得现金奖励基本情况不能为空。";
    return nullptr;
}

}  // namespace

KV_PUBLISH(TARU_YHBA_KJCGZHXJJLBAManager) {}

TARU_YHBA_KJCGZHXJJLBAManager::TARU_YHBA_KJCGZHXJJLBAManager()
    : FLastError(NewModuleErrorInfo()),
      FKJCGLXNames(Names(kKJCGLX)),
      FKJYWRLXNames(Names(kKJYWRLX)),
      FZHFSNames(Names(kZHFS)) {}

int TARU_YHBA_KJCGZHXJJLBAManager::Failed(const char* method, const std::exception& e) {
    const std::string text = std::string("[") + kClass + "." + method + "]" + e.what();
    LogError(text);
    FLastError->SetError(1000001, text);
    return -1;
}

IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> TARU_YHBA_KJCGZHXJJLBAManager::NewSBInfo() {
    return New<TARU_YHBA_KJCGZHXJJLBASBInfo>();
}
IPtr<IARU_YHBA_KJCGZHXJJLBASBInfos> TARU_YHBA_KJCGZHXJJLBAManager::NewSBInfos() {
    return New<TARU_YHBA_KJCGZHXJJLBASBInfos>();
}
IPtr<IARU_YHBA_KJCGZHXJJLBAItem> TARU_YHBA_KJCGZHXJJLBAManager::NewItem() { return New<TARU_YHBA_KJCGZHXJJLBAItem>(); }
IPtr<IARU_YHBA_KJCGZHXJJLBAItems> TARU_YHBA_KJCGZHXJJLBAManager::NewItems() {
    return New<TARU_YHBA_KJCGZHXJJLBAItems>();
}

void TARU_YHBA_KJCGZHXJJLBAManager::GetSBZTText(int32_t code, std::string& text) {
    text = code >= 0 && code < int32_t(std::size(kSBZTTexts)) ? kSBZTTexts[code] : "";
}

int32_t TARU_YHBA_KJCGZHXJJLBAManager::GetSBZTCode(const std::string& text) {
    for (int32_t code = 0; code < int32_t(std::size(kSBZTTexts)); ++code)
        if (text == kSBZTTexts[code]) return code;
    return 0;
}

void TARU_YHBA_KJCGZHXJJLBAManager::GetZHFSName(const std::string& code, std::string& name) {
    name = NameOf(kZHFS, code);
}
void TARU_YHBA_KJCGZHXJJLBAManager::GetZHFSCode(const std::string& name, std::string& code) {
    code = CodeOf(kZHFS, name);
}
void TARU_YHBA_KJCGZHXJJLBAManager::GetKJCGLXName(const std::string& code, std::string& name) {
    name = NameOf(kKJCGLX, code);
}
void TARU_YHBA_KJCGZHXJJLBAManager::GetKJCGLXCode(const std::string& name, std::string& code) {
    code = CodeOf(kKJCGLX, name);
}
void TARU_YHBA_KJCGZHXJJLBAManager::GetKJYWRLXName(const std::string& code, std::string& name) {
    name = NameOf(kKJYWRLX, code);
}
void TARU_YHBA_KJCGZHXJJLBAManager::GetKJYWRLXCode(const std::string& name, std::string& code) {
    code = CodeOf(kKJYWRLX, name);
}

void TARU_YHBA_KJCGZHXJJLBAManager::MakeWYSBH(IARU_YHBA_KJCGZHXJJLBASBInfo* head, std::string& wysbh) {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("未获取到扣缴义务人信息。");
    wysbh = MakeYHBAWYSBH("SB0699", agent->GetKJYWRBM(), head ? head->GetSBLX() : 0);
}

int TARU_YHBA_KJCGZHXJJLBAManager::VerifyObject(IARU_YHBA_KJCGZHXJJLBASBInfo* head) {
    KV_TRACE("TARU_YHBA_KJCGZHXJJLBAManager.VerifyObject");
    try {
        FLastError->SetError(1, "");
        if (!head) return -1;
        if (const char* fault = HeadFault(*head)) {
            FLastError->SetErrorMsg(fault);
            return -1;
        }
        std::string lines, msg;
        IPtr<IARU_YHBA_KJCGZHXJJLBAItems> rows = head->GetItems();
        for (int i = 0; i < rows->GetCount(); ++i) {
            IPtr<IARU_YHBA_KJCGZHXJJLBAItem> row = rows->GetXJJLItem(i);
            if (row && row->Verify(msg) == -1)
                lines += Format("序号【%s】:", {std::to_string(i + 1)}) + msg + kCRLF;
        }
        FLastError->SetErrorMsg(lines);
        return lines.empty() ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("VerifyObject", e);
    }
}

// ---- filing ----------------------------------------------------------------------------

TYHBAStatusKind TARU_YHBA_KJCGZHXJJLBAManager::FilingKind() {
    const auto head = [](IInterface& h) -> IARU_YHBA_KJCGZHXJJLBASBInfo& {
        IPtr<IARU_YHBA_KJCGZHXJJLBASBInfo> info = Supports<IARU_YHBA_KJCGZHXJJLBASBInfo>(&h);
        if (!info) throw Exception("申报数据不是科技成果转化现金奖励备案。");
        return *info;
    };
    return {TYHBAFilingKind::KJCGZHXJJLBA,
            kClass,
            [this, head](IInterface& h) { return FilingBody(head(h)); },
            [head](IInterface& h) {
                IPtr<INsrItems> staff = KJCGZHXJStaff();
                IPtr<IARU_YHBA_KJCGZHXJJLBAItems> rows = head(h).GetItems();
                for (int i = 0; i < rows->GetCount(); ++i)
                    if (staff->IndexOfNSRID(rows->GetXJJLItem(i)->GetNsr()->GetNSRID()) < 0) return false;
                return true;
            },
            [this, head](IInterface& h) { return SaveObject(&head(h), ""); },
            [this, head](IInterface& h) { return StoreRenumbered(head(h)); },
            /*PendingTakesMessage=*/true};
}

int TARU_YHBA_KJCGZHXJJLBAManager::Declare(IARU_YHBA_KJCGZHXJJLBASBInfos* heads, IProgressView* progress) {
    const TYHBAStatusKind kind = FilingKind();
    return TYHBAStatusFiler(kind, *FLastError).Declare(heads, progress);
}

int TARU_YHBA_KJCGZHXJJLBAManager::Feedback(IARU_YHBA_KJCGZHXJJLBASBInfos* heads, IProgressView* progress) {
    const TYHBAStatusKind kind = FilingKind();
    return TYHBAStatusFiler(kind, *FLastError).Feedback(heads, progress);
}

namespace {

void RegisterKJCGZHXJManager() {
    RegisterServiceClass(IARU_YHBA_KJCGZHXJJLBAManager::IID, TARU_YHBA_KJCGZHXJJLBAManager::ClassRef());
}
void UnregisterKJCGZHXJManager() { UnregisterServiceClass(IARU_YHBA_KJCGZHXJJLBAManager::IID); }
const TServiceUnit g_kjcgzhxjManagerUnit(&RegisterKJCGZHXJManager, &UnregisterKJCGZHXJManager);

}  // namespace

}  // namespace kv
