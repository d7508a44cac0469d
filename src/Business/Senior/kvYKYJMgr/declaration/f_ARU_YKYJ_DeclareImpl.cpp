#include "f_ARU_YKYJ_DeclareImpl.h"

#include "f_ARU_YKYJ_DeclareExchange.h"
#include "f_ARU_YKYJ_GenerateReport.h"
#include "f_ARU_YKYJ_ReportFileGenerator.h"

#include <vector>

#include "f_VarConstIntf.h"

namespace kv {

namespace {

const TDeclareKind kYKYJKind{"TYKYJDeclareManager", kYKYJDeclareTable, kYKYJReportCode, kYKYJBusinessType,
                             kYKYJReportName, "参数异常，非预扣预缴报表不可保存。", "AItem非预扣预缴类型。"};

const TDeclareOperationChecks kYKYJChecks{
    {daDeclare, "当前申报记录不可执行申报操作。", "TYKYJDeclareManager.Declare ADeclareInfo = nil，提示：", true,
     "TYKYJDeclareManager.Declare ADeclareInfo ADeclareInfo未实现预扣预缴申报信息类型。"},
    {daFeedback, "当前申报记录不能执行获取反馈操作。", "TYKYJDeclareManager.FeedBack 参数ADeclareInfo = nil。", false,
     "TYKYJDeclareManager.FeedBack ADeclareInfo未实现预扣预缴申报信息类型。"},
    {daCancel, "当前申报记录不可执行作废操作。", "TYKYJDeclareManager.InvalidDeclare ADeclareInfo = nil，提示：", true,
     "TYKYJDeclareManager.InvalidDeclare ADeclareInfo未实现预扣预缴申报信息类型。", "作废申报参数异常。"},
    {daNull, "", "TYKYJDeclareManager.GetTaxPaymentResult ADeclareInfo未实现预扣预缴申报信息类型。", false,
     "TYKYJDeclareManager.GetTaxPaymentResult ADeclareInfo未实现预扣预缴申报信息类型。"},
    {daStartAmend, "当前申报记录不可执行更正操作。", "TYKYJDeclareManager.StartAmend ADeclareInfo = nil，提示：", true,
     "TYKYJDeclareManager.StartAmend ADeclareInfo未实现预扣预缴申报信息类型。", "启动更正参数异常，请联系主管税务机关。"},
    {daRevokeAmend, "当前所得月份申报数据不可执行撤销更正操作。",
     "TYKYJDeclareManager.RevokeAmend ADeclareInfo = nil，提示：", true,
     "TYKYJDeclareManager.RevokeAmend ADeclareInfo未实现预扣预缴申报信息类型。", "撤销更正参数异常，请联系主管税务机关。",
     false},
};

IPtr<IKjywrInfo> CurrentAgent() {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
    return agent;
}

}  // namespace

int32_t CurrentAgentID() { return CurrentAgent()->GetKJYWRID(); }

// ===== The record ======================================================================

TYKYJDeclareInfo::TYKYJDeclareInfo() { SetReportCode(kYKYJReportCode); }

TYKYJDeclareInfo::TYKYJDeclareInfo(const std::string& sdyf) : TYKYJDeclareInfo() { FillFirst(sdyf); }

TYKYJDeclareInfo::TYKYJDeclareInfo(const std::string& sdyf, int32_t sblx, int32_t sbcs) : TYKYJDeclareInfo() {
    FillFurther(sdyf, sblx, sbcs);
}

std::string TYKYJDeclareInfo::GetKKFKXX() const {
    static const std::string zeroDeduction = "缴款成功，扣款金额[0.00]";
    std::string text = TARU_DeclareInfo::GetKKFKXX();
    if (GetSYBZ() != 1 || GetYBTSE() <= Currency(0)) return text;
    const size_t at = text.find(zeroDeduction);
    if (at != std::string::npos) text.replace(at, zeroDeduction.size(), "缴款成功");
    return text;
}

KV_PUBLISH(TYKYJDeclareInfo) {}

// ===== The manager: month, current record, saving and loading ==========================

KV_PUBLISH(TYKYJDeclareManager) {}

TYKYJDeclareManager::TYKYJDeclareManager() : TDeclareOperationsCore(kYKYJKind, kYKYJChecks) {}

bool TYKYJDeclareManager::IsOwnRecord(IARU_DeclareInfo* info) { return bool(Supports<IYKYJDeclareInfo>(info)); }

std::vector<IPtr<IARU_DeclareInfo>> TYKYJDeclareManager::ReadRecords(IDBQuery& query) {
    return ReadDeclareInfos<TYKYJDeclareInfo>(query);
}

IPtr<IARU_DeclareInfo> TYKYJDeclareManager::NewMonthRecord(const std::string& sdyf) {
    return IPtr<IARU_DeclareInfo>(New<TYKYJDeclareInfo>(sdyf));
}

IPtr<IARU_DeclareInfo> TYKYJDeclareManager::NewFurtherRecord(const std::string& sdyf, int32_t sblx, int32_t sbcs) {
    return IPtr<IARU_DeclareInfo>(New<TYKYJDeclareInfo>(sdyf, sblx, sbcs));
}

IPtr<IARU_DeclareInfo> TYKYJDeclareManager::NewDeclareInfo() {
    return IPtr<IARU_DeclareInfo>(New<TYKYJDeclareInfo>());
}

bool TYKYJDeclareManager::GenerateQueryFile(IARU_DeclareInfo* info, std::string& fileName, int) {
    KV_TRACE("TYKYJDeclareManager.GenerateQueryFile");
    if (!Supports<IYKYJDeclareInfo>(info)) {
        FLastError->SetError(1, "参数异常，非预扣预缴报表不可生成查询文件。");
        return false;
    }
    try {
        TReportFileGenerator generator;
        if (generator.GenerateQueryFile(Supports<IYKYJDeclareInfo>(info).get(), fileName)) return true;
        FLastError->Assign(generator.GetLastError().get());
        return false;
    } catch (const std::exception& e) {
        Failed("GenerateQueryFile", e);
        return false;
    }
}

int TYKYJDeclareManager::GenerateReport(IARU_DeclareInfo* info, const std::string& fileName, IProgressView* progress) {
    KV_TRACE("TYKYJDeclareManager.GenerateReport");
    try {
        TARU_YKYJ_GenerateReport writer;
        const int result = writer.GenerateReport(info, fileName, progress);
        if (result != 0) FLastError->Assign(writer.GetLastError().get());
        return result;
    } catch (const std::exception& e) {
        Failed("TYKYJDeclareManager.GenerateReport", e);
        return -1;
    }
}

namespace {
void RegisterDeclareManager() {
    RegisterServiceClass(kYKYJDeclareManagerClassID, TYKYJDeclareManager::ClassRef());
}
void UnregisterDeclareManager() { UnregisterServiceClass(kYKYJDeclareManagerClassID); }
const TServiceUnit g_declareUnit(&RegisterDeclareManager, &UnregisterDeclareManager);
}  // namespace

}  // namespace kv
