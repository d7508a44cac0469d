// Filing of the YKYJ return and its feedback: the package goes to the tax
// office as ND002, the result comes back by ND003 (or ND004 for a return
// already accepted) and lands in the record's marks.

#include "f_ARU_YKYJ_DeclareExchange.h"
#include "f_ARU_YKYJ_DeclareImpl.h"
#include "f_ARU_YKYJ_ReportFileGenerator.h"
#include "f_BaseFuncsIntf.h"
#include "f_NetMgrIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

const TYKYJDeclareManager::TActionCheck kDeclareCheck{
    daDeclare, "当前申报记录不可执行申报操作。", "TYKYJDeclareManager.Declare ADeclareInfo = nil，提示：", true,
    "TYKYJDeclareManager.Declare ADeclareInfo ADeclareInfo未实现预扣预缴申报信息类型。"};
const TYKYJDeclareManager::TActionCheck kFeedbackCheck{
    daFeedback, "当前申报记录不能执行获取反馈操作。", "TYKYJDeclareManager.FeedBack 参数ADeclareInfo = nil。", false,
    "TYKYJDeclareManager.FeedBack ADeclareInfo未实现预扣预缴申报信息类型。"};

}  // namespace

// ---- filing --------------------------------------------------------------------------

// The YKYJ record on which the action may run, or nil with the reason: a
// missing record, one of another kind, marks that do not allow the action,
// a month before filing by this client began.
IPtr<IYKYJDeclareInfo> TYKYJDeclareManager::ActionableRecord(IARU_DeclareInfo* record, const TActionCheck& check) {
    return CheckAction(record, check) ? Supports<IYKYJDeclareInfo>(record) : nullptr;
}

int TYKYJDeclareManager::Declare(IARU_DeclareInfo* record, IProgressView* progress) {
    KV_TRACE("TYKYJDeclareManager.Declare");
    TForceCrypt forceCrypt("TYKYJDeclareManager.Declare");
    try {
        IPtr<IYKYJDeclareInfo> ykyj = ActionableRecord(record, kDeclareCheck);
        if (!ykyj) return -1;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        // Only a month that passes the checks is locked and sent.
        return PreFilingChecks(ykyj.get(), view.get()) && DoDeclare(ykyj.get(), view.get()) ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("Declare", e), -1;
    }
}

bool TYKYJDeclareManager::DoDeclare(IYKYJDeclareInfo* record, IProgressView* progress) {
    KV_TRACE("TYKYJDeclareManager.DoDeclare");
    bool result = false, unlock = true;
    IPtr<IStringList> files = GetListService()->NewStringList();
    try {
        progress->Start("正在生成申报信息，请稍候...", 100, "进度");
        if (LockSBB(record)) {
            progress->SetPosition(RandomBelow(10));
            progress->ProcessMessages();
            progress->BeginSubRange(progress->GetPosition(), 70);
            const bool generated = GenerateReportFile(record, files.get(), progress);
            progress->EndSubRange();
            if (generated) result = SendFiling(record, files->Get(0), unlock, progress);
        }
    } catch (const std::exception& e) {
        Failed("DoDeclare", e);
        result = false;
    }
    FinishDeclare(record, result, unlock, progress);
    return result;
}

bool TYKYJDeclareManager::GenerateReportFile(IYKYJDeclareInfo* record, IStringList* files, IProgressView* progress) {
    TReportFileGenerator generator;
    if (!generator.GenerateReportFile(record, files, progress)) {
        FLastError->Assign(generator.GetLastError().get());
        return false;
    }
    if (files->Count() == 1) {
        progress->SetPosition(100);
        return true;
    }
    if (files->Count() > 1) {
        FLastError->SetError(1, "申报异常，报文组织格式有误。");
        LogError("TYKYJDeclareManager.GenerateReportFile 组织的申报报文有多个。");
    } else {
        FLastError->SetError(1, "申报异常，报文丢失。");
        LogError("TYKYJDeclareManager.GenerateReportFile 组织的申报报文未传递给调用者。");
    }
    return false;
}

// ---- feedback ------------------------------------------------------------------------

int TYKYJDeclareManager::FeedBack(IARU_DeclareInfo* record, IProgressView* progress) {
    KV_TRACE("TYKYJDeclareManager.FeedBack");
    try {
        IPtr<IYKYJDeclareInfo> ykyj = ActionableRecord(record, kFeedbackCheck);
        return ykyj && DoFeedBack(ykyj.get(), ProgressViewOrDefault(progress).get()) ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("FeedBack", e), -1;
    }
}

bool TYKYJDeclareManager::DoFeedBack(IYKYJDeclareInfo* record, IProgressView* progress) {
    KV_TRACE("TYKYJDeclareManager.DoFeedBack");
    bool result = false;
    try {
        TBusyWorkState busy(Tag("WorkState"));
        progress->Start("正在获取反馈信息，请稍候...", 100, "进度");
        progress->SetPosition(10);
        const bool recheck = IsRecheck(record);
        bool rejected = false;
        std::string answer, message;
        if (DoSendRequestJSon(recheck ? "ND004" : "ND003", rejected, answer, FeedbackRequest(record, recheck)) &&
            ParseFeedBackData(record, answer, message, recheck) &&
            FetchAmendedPayment(record, progress, message)) {
            GetGlobalVars()->WriteDKDJLog(DeclareLogText(record, "获取反馈"));
            SetMessageFileError(*FLastError, "“获取反馈”操作完成。\r\n" + message);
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

// An accepted amendment learns at once what is left to pay; the message is
// then what that step says.
bool TYKYJDeclareManager::FetchAmendedPayment(IYKYJDeclareInfo* record, IProgressView* progress, std::string& message) {
    if (record->GetSBLX() != 1 || record->GetSBFKBZ() != 3 || record->GetKKFKBZ() == 3) return true;
    if (DoGetTaxPaymentResult(record, 1, progress) != 0) return false;
    message = record->GetSBFKXX();
    return true;
}

}  // namespace kv
