#include "f_DeclareOperations.h"

#include "f_BaseFuncsIntf.h"
#include "f_PeriodPayment.h"
#include "f_VarConstIntf.h"

namespace kv {

KV_PUBLISH(TDeclareOperationsCore) {}

bool TDeclareOperationsCore::BeginLevel(TDBTransaction& level, const char* operation) {
    if (level.Began()) return true;
    DatabaseFailed(Tag(operation) + " 执行SQL【%s】异常，原因：%s。", "BEGIN", GetGlobalDBMechanism()->GetLastError());
    return false;
}

bool TDeclareOperationsCore::CommitLevel(TDBTransaction& level, const char* operation) {
    if (level.Commit()) return true;
    DatabaseFailed(Tag(operation) + " 执行SQL【%s】异常，原因：%s。", "COMMIT", GetGlobalDBMechanism()->GetLastError());
    return false;
}

// ---- filing --------------------------------------------------------------------------

int TDeclareOperationsCore::Declare(IARU_DeclareInfo* record, IProgressView* progress) {
    const std::string trace = Tag("Declare");
    KV_TRACE(trace);
    TForceCrypt forceCrypt(FKind.ClassName);
    try {
        FLastError->Clear();
        if (!CheckAction(record, FChecks.Declare)) return -1;
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        // Only a month that passes the checks is locked and sent.
        return PreFilingChecks(record, view.get()) && DoDeclare(record, view.get()) ? 0 : -1;
    } catch (const std::exception& e) {
        return Failed("Declare", e), -1;
    }
}

bool TDeclareOperationsCore::DoDeclare(IARU_DeclareInfo* record, IProgressView* progress) {
    const std::string trace = Tag("DoDeclare");
    KV_TRACE(trace);
    bool result = false, unlock = true;
    try {
        IPtr<IStringList> files = GetListService()->NewStringList();
        progress->Start("正在生成申报信息，请稍候...", 100, "进度");
        if (LockSBB(record)) {
            progress->SetPosition(RandomBelow(10));
            progress->ProcessMessages();
            progress->BeginSubRange(progress->GetPosition(), 70);
            const bool generated = GenerateReportFile(record, files.get(), progress);
            progress->EndSubRange();
            if (generated) {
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

int TDeclareOperationsCore::FeedBack(IARU_DeclareInfo* record, IProgressView* progress) {
    const std::string trace = Tag("FeedBack");
    KV_TRACE(trace);
    try {
        FLastError->Clear();
        return CheckAction(record, FChecks.FeedBack) && DoFeedBack(record, ProgressViewOrDefault(progress).get()) ? 0
                                                                                                                 : -1;
    } catch (const std::exception& e) {
        return Failed("FeedBack", e), -1;
    }
}

bool TDeclareOperationsCore::DoFeedBack(IARU_DeclareInfo* record, IProgressView* progress) {
    const std::string trace = Tag("DoFeedBack");
    KV_TRACE(trace);
    bool result = false;
    try {
        TBusyWorkState busy(Tag("WorkState"));
        progress->Start("正在获取反馈信息，请稍候...", 100, "进度");
        progress->SetPosition(10);
        const bool recheck = IsRecheck(record);
        bool rejected = false;
        std::string answer, message;
        if (DoSendRequestJSon(recheck ? "ND004" : "ND003", rejected, answer, FeedbackRequest(record, recheck)) &&
            ParseFeedBackData(record, answer, message, recheck)) {
            // An accepted amendment learns at once what is left to pay,
            // unless the office said nothing is.
            const bool payment = record->GetSBLX() == 1 && record->GetSBFKBZ() == 3 && record->GetKKFKBZ() != 3;
            if (!payment || DoGetTaxPaymentResult(record, 1, progress) == 0) {
                if (payment) message = record->GetSBFKXX();
                SetMessageFileError(*FLastError, "“获取反馈”操作完成。\r\n" + message);
                GetGlobalVars()->WriteDKDJLog(DeclareLogText(record, "获取反馈"));
                progress->SetPosition(100);
                result = true;
            }
        }
    } catch (const std::exception& e) {
        Failed("DoFeedBack", e);
        result = false;
    }
    progress->Finish();
    return result;
}

// ---- payment result ------------------------------------------------------------------

int TDeclareOperationsCore::GetTaxPaymentResult(IARU_DeclareInfo* record, IProgressView* progress) {
    const std::string trace = Tag("GetTaxPaymentResult");
    KV_TRACE(trace);
    try {
        FLastError->Clear();
        return CheckAction(record, FChecks.Payment) ? DoGetTaxPaymentResult(record, 2, progress) : -1;
    } catch (const std::exception& e) {
        return Failed("GetTaxPaymentResult", e), -1;
    }
}

int TDeclareOperationsCore::DoGetTaxPaymentResult(IARU_DeclareInfo* record, int mode, IProgressView*) {
    const std::string trace = Tag("DoGetTaxPaymentResult");
    KV_TRACE(trace);
    try {
        return FetchPaymentResult(record, mode);
    } catch (const std::exception& e) {
        return Failed("DoGetTaxPaymentResult", e), -1;
    }
}

// ---- invalidation --------------------------------------------------------------------

int TDeclareOperationsCore::InvalidDeclare(IARU_DeclareInfo* record, IProgressView* progress) {
    const std::string trace = Tag("InvalidDeclare");
    KV_TRACE(trace);
    try {
        FLastError->Clear();
        if (!CheckAction(record, FChecks.Invalid) || !MayInvalidate(record)) return -1;
        return DoInvalidDeclare(record, ProgressViewOrDefault(progress).get());
    } catch (const std::exception& e) {
        return Failed("InvalidDeclare", e), -1;
    }
}

int TDeclareOperationsCore::DoInvalidDeclare(IARU_DeclareInfo* record, IProgressView* progress) {
    const std::string trace = Tag("DoInvalidDeclare");
    KV_TRACE(trace);
    // Only the month's latest record is invalidated: the office would
    // invalidate an older one, yet its result could not be kept.
    IPtr<IARU_DeclareInfo> latest;
    if (QueryCurrent(record->GetSDYF(), latest) < 0) return -1;
    if (!latest || latest->GetSBCS() != record->GetSBCS() || latest->GetSBXH() != record->GetSBXH()) {
        FLastError->SetError(1, FChecks.Invalid.RefusedText);
        LogRefusedAction(record, daCancel);
        return -1;
    }
    int result = -1;
    try {
        progress->Start("正在作废申报记录，请稍候...", 100, "进度");
        IPtr<IARU_DeclareInfo> work = NewDeclareInfo();
        work->AssignFrom(record);
        const std::string request = InvalidationRequest(work.get());
        progress->SetPosition(60 - RandomBelow(10));
        progress->ProcessMessages();
        bool rejected = false;
        std::string answer;
        if (DoSendRequestJSon("ND005", rejected, answer, request) && ReadInvalidAnswer(work.get(), answer)) {
            // The answer for the user stays what the office said.
            const std::string message = FLastError->GetErrorMsg();
            if (SaveDeclareInfo(work.get()) == 0) {
                FLastError->SetError(1, message);
                record->AssignFrom(work.get());
                ForgetCurrent();
                progress->SetPosition(100);
                GetGlobalVars()->WriteDKDJLog(DeclareLogText(record, "作废申报"));
                result = 0;
            }
        }
    } catch (const std::exception& e) {
        Failed("DoInvalidDeclare", e);
        result = -1;
    }
    progress->Finish();
    return result;
}

// ---- amendment -----------------------------------------------------------------------

int TDeclareOperationsCore::StartAmend(IARU_DeclareInfo* record, IProgressView* progress) {
    const std::string trace = Tag("StartAmend");
    KV_TRACE(trace);
    try {
        FLastError->Clear();
        return CheckAction(record, FChecks.StartAmend) ? DoStartAmendDeclare(record, ProgressViewOrDefault(progress).get())
                                                       : -1;
    } catch (const std::exception& e) {
        return Failed("StartAmend", e), -1;
    }
}

int TDeclareOperationsCore::RevokeAmend(IARU_DeclareInfo* record, IProgressView* progress) {
    const std::string trace = Tag("RevokeAmend");
    KV_TRACE(trace);
    try {
        FLastError->Clear();
        return CheckAction(record, FChecks.RevokeAmend) ? DoRevokeAmend(record, ProgressViewOrDefault(progress).get())
                                                        : -1;
    } catch (const std::exception& e) {
        return Failed("RevokeAmend", e), -1;
    }
}

IPtr<IARU_DeclareInfo> TDeclareOperationsCore::AmendmentOf(IARU_DeclareInfo& filed) {
    IPtr<IARU_DeclareInfo> a = NewFurtherRecord(filed.GetSDYF(), 1, filed.GetSBCS() + 1);
    a->SetYSBLSH(filed.GetSBLSH());
    a->SetSBRS(filed.GetSBRS());
    a->SetSBRC(filed.GetSBRC());
    a->SetSRE(filed.GetSRE());
    a->SetYNSE(filed.GetYNSE());
    a->SetYINGKJSE(filed.GetYINGKJSE());
    CarryPeriodPayment(filed, *a);
    a->SetSYBZ(filed.GetSYBZ());
    a->SetQDSY(filed.GetQDSY());
    CompleteAmendment(*a, filed);
    return a;
}

int TDeclareOperationsCore::DoStartAmendDeclare(IARU_DeclareInfo* record, IProgressView* progress) {
    const std::string trace = Tag("DoStartAmendDeclare");
    KV_TRACE(trace);
    try {
        if (!BeforeStartAmend(record, progress)) return -1;
        std::unique_ptr<TAmendTableBackup> backup = NewAmendBackup();
        TDBTransaction level(GetGlobalDBMechanism().get());
        if (!BeginLevel(level, "DoStartAmendDeclare")) return -1;
        progress->Start("正在启动申报更正，请稍候...", 100, "进度");
        const auto failed = [&] {
            progress->Finish();
            return -1;
        };
        // A month whose backup failed is not amended: the twins would not
        // hold what a revocation puts back.
        if (!backup->Backup(record, progress)) {
            FLastError->Assign(backup->GetLastError().get());
            return failed();
        }
        IPtr<IARU_DeclareInfo> amendment = AmendmentOf(*record);
        if (SaveDeclareInfo(amendment.get()) != 0) return failed();
        GetGlobalVars()->WriteDKDJLog(DeclareLogText(amendment.get(), "启动更正"));
        if (!CommitLevel(level, "DoStartAmendDeclare")) return failed();
        // The record changes only once the amendment is stored for good.
        record->AssignFrom(amendment.get());
        ForgetCurrent();
        progress->SetPosition(100);
        progress->Finish();
        AmendStarted(*record);
        return 0;
    } catch (const std::exception& e) {
        progress->Finish();
        return Failed("DoStartAmendDeclare", e), -1;
    }
}

int TDeclareOperationsCore::DoRevokeAmend(IARU_DeclareInfo* record, IProgressView* progress) {
    const std::string trace = Tag("DoRevokeAmend");
    KV_TRACE(trace);
    try {
        std::unique_ptr<TAmendTableBackup> backup = NewAmendBackup();
        TDBTransaction level(GetGlobalDBMechanism().get());
        if (!BeginLevel(level, "DoRevokeAmend")) return -1;
        if (!backup->Restore(record, progress)) {
            FLastError->Assign(backup->GetLastError().get());
            return -1;
        }
        if (!DeleteDeclareInfo(record)) return -1;
        // Without an earlier record there is nothing to return to: the
        // revocation is undone as a whole.
        IPtr<IARU_DeclareInfo> previous;
        if (QueryCurrent(record->GetSDYF(), previous) != 1) {
            if (FLastError->GetErrorMsg().empty()) FLastError->SetError(1, "撤销更正失败：未找到更正前的申报记录。");
            return -1;
        }
        GetGlobalVars()->WriteDKDJLog(DeclareLogText(previous.get(), "撤销更正"));
        if (!CommitLevel(level, "DoRevokeAmend")) return -1;
        record->AssignFrom(previous.get());
        ForgetCurrent();
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoRevokeAmend", e), -1;
    }
}

}  // namespace kv
