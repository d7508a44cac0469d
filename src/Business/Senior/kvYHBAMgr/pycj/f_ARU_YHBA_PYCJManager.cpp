#include "f_ARU_YHBA_PYCJManager.h"

#include <random>

#include "f_ARU_YHBA_PYCJRecords.h"
#include "f_ARU_YHBA_WYSBH.h"
#include "f_BaseFuncsIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kSBZTNames[] = {"未申报", "申报处理中", "申报成功", "申报失败", "作废"};

}  // namespace

void SetPYCJResultFile(IErrorInfo& error, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    SetMessageFileError(error, text);
}

int PYCJStopBetween(int low, int high) {
    static std::minstd_rand random{std::random_device{}()};
    return std::uniform_int_distribution<int>(low, high)(random);
}

std::string PYCJFilingTime(IARU_YHBA_PYCJBGBSBInfo& head) {
    return FormatDateTime("yyyy-mm-dd hh:nn:ss", head.GetBASJ());
}

IPtr<INsrItems> PYCJStaff() {
    IPtr<INsrItems> staff;
    std::string failure;
    if (!GetTaxNsrManager()->TryGetNsrItems(staff, failure)) {
        LogError("[PYCJStaff]" + failure);
        return nullptr;
    }
    return staff;
}

KV_PUBLISH(TARU_YHBA_PYCJBGBManager) {}

TARU_YHBA_PYCJBGBManager::TARU_YHBA_PYCJBGBManager() : FLastError(NewModuleErrorInfo()) {
    for (int32_t code = 0; code < int32_t(std::size(kSBZTNames)); ++code) {
        FSBZTNames[code] = kSBZTNames[code];
        FSBZTCodes[kSBZTNames[code]] = code;
    }
}

int TARU_YHBA_PYCJBGBManager::Failed(const char* method, const std::exception& e) {
    const std::string text = std::string("[") + kPYCJClass + "." + method + "]" + e.what();
    LogError(text);
    FLastError->SetError(1000001, text);
    return -1;
}

std::string TARU_YHBA_PYCJBGBManager::MakeWYSBH(int32_t sblx) {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("未获取到扣缴义务人信息。");
    return MakeYHBAWYSBH(std::to_string(agent->GetKJYWRID()), agent->GetKJYWRBM(), sblx);
}

IPtr<IARU_YHBA_PYCJBGBSBInfos> TARU_YHBA_PYCJBGBManager::NewSBInfos() { return New<TARU_YHBA_PYCJBGBSBInfos>(); }

IPtr<IARU_YHBA_PYCJBGBSBInfo> TARU_YHBA_PYCJBGBManager::NewSBInfo(const std::string& year) {
    KV_TRACE("TARU_YHBA_PYCJBGBManager.NewSBInfo");
    try {
        IPtr<IARU_YHBA_PYCJBGBSBInfo> head = New<TARU_YHBA_PYCJBGBSBInfo>();
        head->SetPCSSND(year);
        head->SetWYSBH(MakeWYSBH(head->GetSBLX()));
        return head;
    } catch (const std::exception& e) {
        Failed("NewSBInfo", e);
        return nullptr;
    }
}

IPtr<IARU_YHBA_PYCJDetailItems> TARU_YHBA_PYCJBGBManager::NewDetailItems() {
    return New<TARU_YHBA_PYCJDetailItems>();
}

IPtr<IARU_YHBA_PYCJDetailItem> TARU_YHBA_PYCJBGBManager::NewDetailItem(IARU_YHBA_PYCJBGBSBInfo* head) {
    if (!head || head->GetWYSBH().empty()) return nullptr;
    IPtr<IARU_YHBA_PYCJDetailItem> row = New<TARU_YHBA_PYCJDetailItem>();
    row->SetKJYWRID(head->GetKJYWRID());
    row->SetWYSBH(head->GetWYSBH());
    return row;
}

IPtr<IARU_YHBA_PYCJQueryCondition> TARU_YHBA_PYCJBGBManager::NewQueryCondition() {
    return New<TARU_YHBA_PYCJQueryCondition>();
}

std::string TARU_YHBA_PYCJBGBManager::GetSBZTText(int32_t code) {
    const auto it = FSBZTNames.find(code);
    return it == FSBZTNames.end() ? std::string() : it->second;
}

int32_t TARU_YHBA_PYCJBGBManager::GetSBZTCode(const std::string& name) {
    const auto it = FSBZTCodes.find(name);
    return it == FSBZTCodes.end() ? -1 : it->second;
}

namespace {

void RegisterPYCJManager() {
    RegisterServiceClass(IARU_YHBA_PYCJBGBManager::IID, TARU_YHBA_PYCJBGBManager::ClassRef());
}
void UnregisterPYCJManager() { UnregisterServiceClass(IARU_YHBA_PYCJBGBManager::IID); }
const TServiceUnit g_pycjManagerUnit(&RegisterPYCJManager, &UnregisterPYCJManager);

}  // namespace

}  // namespace kv
