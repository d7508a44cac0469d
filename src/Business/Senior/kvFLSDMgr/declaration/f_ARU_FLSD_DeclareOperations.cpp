// What the FLSD return adds to the shared filing path: its kind and texts,
// the records of its table, the checks before a filing, the package with
// its totals stored, the query file and the amendment's backup pairs.
#include <nlohmann/json.hpp>

#include "f_ARU_FLSD_DeclareManagerImpl.h"
#include "f_ARU_FLSD_GenerateDeclareFile.h"
#include "f_ARU_ScheduleIntf.h"
#include "f_BaseFuncsIntf.h"
#include "f_KjywrInfoIntf.h"
#include "f_PeriodPayment.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

const TDeclareKind kFLSDKind{"TARU_FLSD_DeclareManager",
                             kFLSDDeclareTable,
                             kReportCodeFLSD,
                             "A061005018",
                             "一般分类所得代扣代缴",
                             "参数异常，非分类所得申报表不可保存。",
                             "申报记录为空或不是分类所得申报表。"};

constexpr const char* kOtherKindLog = "TARU_FLSD_DeclareManager ADeclareInfo未实现分类所得申报信息类型。";

const TDeclareOperationChecks kFLSDChecks{
    {daDeclare, "当前申报记录不可执行申报操作。", "TARU_FLSD_DeclareManager.Declare ADeclareInfo = nil，提示：", true,
     kOtherKindLog, nullptr, true, true},
    {daFeedback, "当前申报记录不能执行获取反馈操作。", "TARU_FLSD_DeclareManager.FeedBack 参数ADeclareInfo = nil。",
     false, kOtherKindLog},
    {daCancel, "当前申报记录不可执行作废操作。", "TARU_FLSD_DeclareManager.InvalidDeclare ADeclareInfo = nil，提示：",
     true, kOtherKindLog, "作废申报参数异常。"},
    {daNull, "", "TARU_FLSD_DeclareManager.GetTaxPaymentResult ADeclareInfo = nil。", false, kOtherKindLog},
    {daStartAmend, "当前申报记录不可执行更正操作。", "TARU_FLSD_DeclareManager.StartAmend ADeclareInfo = nil，提示：",
     true, kOtherKindLog, "启动更正参数异常，请联系主管税务机关。"},
    {daRevokeAmend, "当前所得月份申报数据不可执行撤销更正操作。",
     "TARU_FLSD_DeclareManager.RevokeAmend ADeclareInfo = nil，提示：", true, kOtherKindLog,
     "撤销更正参数异常，请联系主管税务机关。", false},
};

}  // namespace

KV_PUBLISH(TARU_FLSD_DeclareManager) {}

TARU_FLSD_DeclareManager::TARU_FLSD_DeclareManager() : TDeclareOperationsCore(kFLSDKind, kFLSDChecks) {}

bool TARU_FLSD_DeclareManager::IsOwnRecord(IARU_DeclareInfo* info) {
    return info && info->GetReportCode() == kReportCodeFLSD;
}

std::vector<IPtr<IARU_DeclareInfo>> TARU_FLSD_DeclareManager::ReadRecords(IDBQuery& query) {
    return ReadDeclareInfos<TARU_FLSD_DeclareInfo>(query);
}

IPtr<IARU_DeclareInfo> TARU_FLSD_DeclareManager::NewMonthRecord(const std::string& sdyf) {
    IPtr<IARU_DeclareInfo> record = NewDeclareInfo();
    FillNewDeclareInfo(*record, sdyf, true, 0, 1);
    return record;
}

IPtr<IARU_DeclareInfo> TARU_FLSD_DeclareManager::NewFurtherRecord(const std::string& sdyf, int32_t sblx, int32_t sbcs) {
    IPtr<IARU_DeclareInfo> record(TARU_FLSD_DeclareInfo::CreateFor(sblx, sbcs));
    record->SetSDYF(sdyf);
    return record;
}

void TARU_FLSD_DeclareManager::CompleteAmendment(IARU_DeclareInfo& amendment, IARU_DeclareInfo& filed) {
    amendment.SetSBBZ(1);
    amendment.SetYZPZXH(filed.GetYZPZXH());
}

bool TARU_FLSD_DeclareManager::PreFilingChecks(IARU_DeclareInfo* info, IProgressView*) {
    IPtr<IKjywrInfo> agent = GetGlobalKjywrInfo();
    if (!agent) throw Exception("获取当前扣缴义务人信息失败！");
    const int32_t id = agent->GetKJYWRID();
    const std::string sql = FormatSQL(
        "SELECT 1 FROM ARU_NSRJCXXZB N WHERE N.KJYWRID = %d AND IFNULL(N.ZRRDZDAH, '') = '' AND N.NSRID IN "
        "(SELECT NSRID FROM ARU_FLSD_MXB WHERE KJYWRID = %d AND SDYF = %q) LIMIT 1",
        {id, id, info->GetSDYF()});
    IPtr<IDBQuery> query = GetGlobalDBMechanism()->NewQuery();
    if (!query->OpenSQL(sql)) {
        DatabaseFailed(Tag("Declare") + " 执行SQL【%s】异常，原因：%s。", sql, query->GetLastError());
        return false;
    }
    const bool found = !query->Eof();
    query->Close();
    if (!found) return true;
    FLastError->SetError(1, "存在人员信息采集后，从未报送成功过的人员，请从【人员信息采集】菜单进行【报送】和【获取反馈】。");
    return false;
}

bool TARU_FLSD_DeclareManager::GenerateReportFile(IARU_DeclareInfo* record, IStringList* files, IProgressView* progress) {
    TReportFileGenerator generator;
    std::string totals;
    if (!generator.GenerateReportFile(record, files, totals, progress)) {
        FLastError->Assign(generator.GetLastError().get());
        return false;
    }
    return SaveSummary(record, totals);
}

bool TARU_FLSD_DeclareManager::SaveSummary(IARU_DeclareInfo* record, const std::string& totals) {
    const nlohmann::json summary = nlohmann::json::parse(totals);
    const auto amount = [&summary, &totals](const char* name) {
        Currency value;
        if (!Currency::TryParse(summary.at(name).dump(), value)) throw Exception("申报合计数据异常：" + totals);
        return value.Round(2);
    };
    const Currency sre = amount("sre"), ynse = amount("ynse"), yingkjse = amount("yingkjse");
    // An amendment owes only what the month has not paid yet (its paid tax
    // already holds that payment).
    Currency ybtse;
    std::string why;
    if (!OwedAfterPeriodPayment(*record, amount("ybtse"), ybtse, why)) {
        FLastError->SetError(1, why);
        return false;
    }
    return SaveChanged(record, [&](IARU_DeclareInfo& copy) {
        copy.SetSRE(sre);
        copy.SetYNSE(ynse);
        copy.SetYINGKJSE(yingkjse);
        copy.SetYBTSE(ybtse);
        if (copy.GetWYSBH().empty()) copy.SetWYSBH(GetBaseFuncs()->NewGuidText());
    });
}

bool TARU_FLSD_DeclareManager::GenerateQueryFile(IARU_DeclareInfo* record, std::string& fileName, int) {
    KV_TRACE("TARU_FLSD_DeclareManager.GenerateQueryFile");
    if (!IsOwnRecord(record)) return false;
    TReportFileGenerator generator;
    if (generator.GenerateQueryFile(record, fileName)) return true;
    FLastError->Assign(generator.GetLastError().get());
    return false;
}

std::unique_ptr<TAmendTableBackup> TARU_FLSD_DeclareManager::NewAmendBackup() {
    auto backup = std::make_unique<TAmendTableBackup>("TARU_FLSD_AmendDeclare", kFLSDKind.ReportName);
    backup->AddPair("ARU_FLSD_JMMXB", "ARU_FLSD_JMMXBBG");
    backup->AddPair("ARU_FLSD_MXB", "ARU_FLSD_MXBBG");
    backup->AddPair("ARU_FLSD_GQZRFB", "ARU_FLSD_GQZRFBBG");
    backup->AddPair("ARU_FLSD_GQZR_MXB", "ARU_FLSD_GQZR_MXBBG");
    backup->AddPair("ARU_FLSD_JZMXB", "ARU_FLSD_JZMXBBG");
    // The return files its donations from the host's schedule, which keeps
    // the other returns' beside them: only this return's rows go.
    backup->AddPair(kDonationTable, kDonationBackupTable, DonationRowsOf(kClassifiedDonations));
    return backup;
}

}  // namespace kv
