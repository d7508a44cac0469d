// Filing of the XSGZR return and its feedback: the checks before a filing,
// the package sent as ND002, the result fetched by ND003 (or ND004 for a
// return already accepted) into the record's marks, and for an accepted
// amendment what is left to pay (NM002). No status file or event is
// written for this return.

#include "f_ARU_FLSD_Public.h"
#include "f_ARU_XSGZR_DeclareImpl.h"
#include "f_ARU_XSGZR_ReportFileGenerator.h"
#include "f_BaseFuncsIntf.h"
#include "f_TaxNsrIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

const TActionCheck kDeclareCheck{
    daDeclare,
    "当前申报记录不可执行申报操作。",
    "TARU_XSGZR_DeclareManager.Declare ADeclareInfo = nil，提示：",
    true,
    "TARU_XSGZR_DeclareManager.Declare ADeclareInfo ADeclareInfo未实现限售股转让所得申报信息类型。",
    nullptr,
    true,
    true};
const TActionCheck kFeedbackCheck{daFeedback, "当前申报记录不能执行获取反馈操作。",
                                  "TARU_XSGZR_DeclareManager.FeedBack 参数ADeclareInfo = nil。", false,
                                  "TARU_XSGZR_DeclareManager.FeedBack ADeclareInfo未实现限售股转让所得申报信息类型。"};

}  // namespace

// ---- filing --------------------------------------------------------------------------

int TARU_XSGZR_DeclareManager::Declare(IARU_DeclareInfo* record, IProgressView* progress) {
    KV_TRACE("TARU_XSGZR_DeclareManager.Declare");
    TForceCrypt forceCrypt("TARU_XSGZR_DeclareManager.Declare");
    try {
        FLastError->Clear();
        if (!GetGlobalSystemBusinessInfo()->IsInDeclareTime()) {
            FLastError->SetError(1, "当前所选税款所属月份未到法定申报期，您无法提交申报表，请于法定申报期内办理申报。");
            return -1;
        }
        if (!CheckAction(record, kDeclareCheck)) return -1;
        if (!CanDeclare()) {
            // The reason of a failed check stays; a refused state says so.
            if (FLastError->GetErrorMsg().empty()) FLastError->SetError(1, "当前申报数据不可执行申报操作。");
            return -1;
        }
        if (!PreFilingChecks()) return -1;
        return DoDeclare(record, ProgressViewOrDefault(progress).get()) ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("Declare", e), -1;
    }
}

// The persons of the month: every one submitted to the tax office with
// success, and known to it by an archive number.
bool TARU_XSGZR_DeclareManager::PreFilingChecks() {
    IPtr<IStringList> nsrids;
    if (LoadAllNsridListBySDYF(FLSDPublic().GetSDYF(), nsrids) != 0) return false;
    IPtr<ITaxNsrManager> staff = GetTaxNsrManager();
    if (!staff) throw Exception("创建纳税人管理接口失败！");
    if (staff->HasDeclareFailData(nsrids.get(), GetUIService()->GetProgressView().get())) {
        FLastError->SetError(1, "您准备提交的申报表中，存在人员信息报送状态不是【报送成功】的人员，请先通过【人员信息采集】"
                                "功能报送成功后，再提交申报。");
        return false;
    }
    std::string message;
    if (!DOcheckNSRDjxh(message)) {
        if (!message.empty()) FLastError->SetError(1, message);
        return false;
    }
    return true;
}

bool TARU_XSGZR_DeclareManager::DoDeclare(IARU_DeclareInfo* record, IProgressView* progress) {
    KV_TRACE("TARU_XSGZR_DeclareManager.DoDeclare");
    bool result = false, unlock = true;
    try {
        IPtr<IStringList> files = GetListService()->NewStringList();
        progress->Start("正在生成申报信息，请稍候...", 100, "进度");
        if (LockSBB(record)) {
            progress->SetPosition(RandomBelow(10));
            progress->BeginSubRange(progress->GetPosition(), 70);
            TReportFileGenerator generator;
            const bool generated =
                generator.GenerateReportFile(Supports<IARU_XSGZR_DeclareInfo>(record).get(), files.get(), progress);
            progress->EndSubRange();
            if (!generated) {
                FLastError->Assign(generator.GetLastError().get());
            } else {
                progress->SetPosition(100);
                result = SendFiling(record, files->Get(0), unlock, progress);
            }
        }
    } catch (const std::exception& e) {
        Failed("DoDeclare", e);
        result = false;
    }
    FinishDeclare(record, result, unlock, progress);
    return result;
}

// ---- feedback ------------------------------------------------------------------------

int TARU_XSGZR_DeclareManager::FeedBack(IARU_DeclareInfo* record, IProgressView* progress) {
    KV_TRACE("TARU_XSGZR_DeclareManager.FeedBack");
    try {
        return CheckAction(record, kFeedbackCheck) && DoFeedBack(record, ProgressViewOrDefault(progress).get()) ? 0
                                                                                                               : -1;
    } catch (const std::exception& e) {
        return Failed("FeedBack", e), -1;
    }
}

bool TARU_XSGZR_DeclareManager::DoFeedBack(IARU_DeclareInfo* record, IProgressView* progress) {
    KV_TRACE("TARU_XSGZR_DeclareManager.DoFeedBack");
    bool result = false;
    try {
        TBusyWorkState busy(Tag("WorkState"));
        progress->Start("正在获取反馈信息，请稍候...", 100, "进度");
        progress->SetPosition(10);
        const bool recheck = IsRecheck(record);
        bool rejected = false;
        std::string answer, message;
        if (DoSendRequestJSon(recheck ? "ND004" : "ND003", rejected, answer, FeedbackRequest(record, recheck)) &&
            ParseFeedBackData(record, answer, message, recheck) && AmendmentPaymentResult(record, message, progress)) {
            SetMessageFileError(*FLastError, "“获取反馈”操作完成。\r\n" + message);
            GetGlobalVars()->WriteDKDJLog(DeclareLogText(record, "获取反馈"));
            progress->SetPosition(100);
            result = true;
        }
    } catch (const std::exception& e) {
        Failed("DoFeedBack", e);
        result = false;
    }
    progress->Finish();
    return result;
}

// An accepted amendment learns at once what is left to pay, unless the
// office said nothing is; the feedback then reads the filing's text.
bool TARU_XSGZR_DeclareManager::AmendmentPaymentResult(IARU_DeclareInfo* record, std::string& message,
                                                       IProgressView* progress) {
    if (record->GetSBLX() != 1 || record->GetSBFKBZ() != 3 || record->GetKKFKBZ() == 3) return true;
    if (DoGetTaxPaymentResult(record, 1, progress) != 0) return false;
    message = record->GetSBFKXX();
    return true;
}

}  // namespace kv
