// Sending instalment-filing heads (body, envelope, NO007, marked sent) and
// fetching their feedback (NO008) into the heads' marks and a report.
#include "f_ARU_YHBA_Envelope.h"
#include "f_ARU_YHBA_FQBABodies.h"
#include "f_ARU_YHBA_FQBADeclareMgr.h"
#include "f_ARU_YHBA_SaveProtocol.h"
#include "f_BaseFuncsIntf.h"
#include "f_NetMgrIntf.h"
#include "f_VarConstIntf.h"

namespace kv {
namespace {

constexpr const char* kNoDetails = "该条汇总信息没有分期备案明细，请检查。";
constexpr const char* kNoHeads = "参数异常，待反馈数据列表为空。";

TYHBAFilingKind FilingKind(int32_t kind) {
    switch (kind) {
        case kFQBA_GQJL: return TYHBAFilingKind::FQBA_GQJL;
        case kFQBA_ZZGB: return TYHBAFilingKind::FQBA_ZZGB;
        default: return TYHBAFilingKind::FQBA_GPQQ;
    }
}

void SetMarks(IARU_YHBA_FQBADeclareInfo& head, int32_t sbbz, int32_t fkbz) {
    head.SetSBBZ(sbbz);
    head.SetFKBZ(fkbz);
}

}  // namespace

// ---- filing ---------------------------------------------------------------------------

int TARU_YHBA_FQBADeclareMgr::Declare(IItems* heads, IProgressView* progress) {
    KV_TRACE(Method("Declare"));
    try {
        if (!HasItems(heads)) return -1;
        const int count = heads->GetCount();
        IPtr<IProgressView> view = ProgressViewOrDefault(progress);
        TProgressScope scope(*view, "正在申报，请稍候...", 100, "进度");
        const int step = 100 / count;
        for (int k = 0; k < count; ++k) {
            IPtr<IARU_YHBA_FQBADeclareInfo> head = Supports<IARU_YHBA_FQBADeclareInfo>(heads->GetItem(k));
            if (!head) {
                FLastError->SetError(1, Format("第%d条申报数据无效。", {k + 1}));
                return -1;
            }
            view->BeginSubRange(k * step, (k + 1) * step);
            const bool sent = DoDeclare(*head, *view);
            view->EndSubRange();
            if (!sent) return -1;
        }
        return 0;
    } catch (const std::exception& e) {
        return Failed("Declare", e);
    }
}

bool TARU_YHBA_FQBADeclareMgr::DoDeclare(IARU_YHBA_FQBADeclareInfo& head, IProgressView& progress) {
    KV_TRACE(Method("DoDeclare"));
    try {
        if (FStore.Kind == kFQBA_GPQQ) {
            FLastError->SetError(1, kGPQQLapsed);
            return false;
        }
        if (head.GetSBBZ() == 2 && head.GetFKBZ() == 5) {
            FLastError->SetError(1, kYHBAAwaitingFeedbackText);
            return false;
        }
        progress.SetPosition(40);
        progress.SetText("正在生成申报文件");
        progress.ProcessMessages();
        // Every sending has its own serial number; a head not sent keeps
        // the one the tax authority knows.
        const std::string previous = head.GetYBLSH();
        const int32_t sbbz = head.GetSBBZ(), fkbz = head.GetFKBZ();
        const TDateTime sbsj = head.GetSBSJ();
        const auto restore = [&] {
            head.SetYBLSH(previous);
            SetMarks(head, sbbz, fkbz);
            head.SetSBSJ(sbsj);
        };
        head.SetYBLSH(GetGlobalBaseFuncs()->NewGuidText());
        std::string request;
        if (!DoGenerateDeclareFileJSon(head, request)) {
            restore();
            return false;
        }
        // Marked sent under the new serial before it goes: a run that ends
        // meanwhile leaves the head waiting for feedback, never offered as
        // unfiled while the tax authority may hold it.
        SetMarks(head, 2, 5);
        head.SetSBSJ(Now());
        if (!SaveObject_Update(head)) {
            restore();
            FLastError->SetError(1000002, kDBOperationFailed);
            return false;
        }
        progress.SetPosition(80);
        progress.SetText("正在发送申报");
        switch (SendNetDeclareRequestJSon(head, std::move(request))) {
            case TYHBASending::Sent: break;
            case TYHBASending::Refused: {
                restore();
                TYHBAKeptError reason(*FLastError);
                if (!SaveObject_Update(head)) LogError(Method("DoDeclare") + " 未发送的申报标志未能恢复。");
                return false;
            }
            case TYHBASending::Unanswered: return false;
        }
        LogError("申报结果：" + FLastError->GetErrorMsg());
        return true;
    } catch (const std::exception& e) {
        Failed("DoDeclare", e);
        return false;
    }
}

bool TARU_YHBA_FQBADeclareMgr::DoGenerateDeclareReportJSon(IARU_YHBA_FQBADeclareInfo& head, std::string& body) {
    KV_TRACE(Method("DoGenerateDeclareReportJSon"));
    try {
        IPtr<IARU_YHBA_FQBAManager> details = ARU_YHBA_FQBAManager();
        if (!details) throw Exception("创建分期缴纳备案明细管理接口失败！");
        IPtr<IARU_YHBA_FQBAQueryCondition> condition;
        details->NewQueryCondition(condition);
        condition->SetWYSBH(head.GetWYSBH());
        condition->SetBALB(FStore.Kind);
        IPtr<IARU_YHBA_FQBAItems> rows;
        if (details->LoadObjects(rows, condition.get(), nullptr) != 0) {
            FLastError->Assign(details->GetLastError().get());
            return false;
        }
        if (rows->GetCount() == 0) {
            FLastError->SetError(1, kNoDetails);
            return false;
        }
        return WriteFQBABody(FStore.Kind, head, *rows, body, *FLastError);
    } catch (const std::exception& e) {
        Failed("DoGenerateDeclareReportJSon", e);
        return false;
    }
}

bool TARU_YHBA_FQBADeclareMgr::DoGenerateDeclareFileJSon(IARU_YHBA_FQBADeclareInfo& head, std::string& request) {
    try {
        std::string body;
        if (!DoGenerateDeclareReportJSon(head, body)) return false;
        request = YHBAFilingRequestOfText({FilingKind(FStore.Kind), head.GetYBLSH(), "0", MonthPeriod(head.GetSDYF())},
                                          body);
        return true;
    } catch (const std::exception& e) {
        Failed("DoGenerateDeclareFileJSon", e);
        return false;
    }
}

TYHBASending TARU_YHBA_FQBADeclareMgr::SendNetDeclareRequestJSon(IARU_YHBA_FQBADeclareInfo& head,
                                                                 std::string&& request) {
    KV_TRACE(Method("SendNetDeclareRequestJSon"));
    try {
        const TYHBASending sending = SendYHBAFiling(std::move(request), *FLastError);
        if (sending != TYHBASending::Sent)
            LogError(Format("[%s]申报%s失败：%s", {Method("SendNetDeclareRequestJSon"), head.GetWYSBH(),
                                                 FLastError->GetErrorMsg()}));
        return sending;
    } catch (const std::exception& e) {
        Failed("SendNetDeclareRequestJSon", e);
        return TYHBASending::Refused;
    }
}

// ---- feedback -------------------------------------------------------------------------

int TARU_YHBA_FQBADeclareMgr::Feedback(IItems* heads, IProgressView* progress) {
    KV_TRACE(Method("Feedback"));
    try {
        if (!heads || heads->GetCount() == 0) {
            FLastError->SetError(1, kNoHeads);
            return -1;
        }
        return DoFeedback(*heads, *ProgressViewOrDefault(progress));
    } catch (const std::exception& e) {
        return Failed("Feedback", e);
    }
}

int TARU_YHBA_FQBADeclareMgr::DoFeedback(IItems& heads, IProgressView& progress) {
    KV_TRACE(Method("DoFeedback"));
    try {
        TProgressScope scope(progress, "正在获取反馈，请稍候...", 100, "进度");
        std::string report;
        const int count = heads.GetCount();
        for (int i = 0; i < count; ++i) {
            IPtr<IARU_YHBA_FQBADeclareInfo> head = Supports<IARU_YHBA_FQBADeclareInfo>(heads.GetItem(i));
            if (!head) continue;
            report += "\r\n" + FeedbackOne(*head);
            progress.SetPosition((i + 1) * (100 / count));
            progress.ProcessMessages();
        }
        SetMessageFileError(*FLastError, report);
        return 0;
    } catch (const std::exception& e) {
        return Failed("DoFeedback", e);
    }
}

// The head's entry of the report: its time line and the outcome, or the
// outcome alone once accepted.
std::string TARU_YHBA_FQBADeclareMgr::FeedbackOne(IARU_YHBA_FQBADeclareInfo& head) {
    const std::string line = Format("备案时间：%s", {FormatDateTime("yyyy-mm-dd hh:nn:ss", head.GetFQBASJ())});
    if (head.GetSBBZ() == 2 && head.GetFKBZ() == 3 && head.GetYBLSH().empty()) return line + head.GetFKXX();
    IPtr<INetManager> cloud = GetGlobalCloudNetManager();
    IPtr<INetInfo> info = cloud->NewNetInfo(kYHBAFeedbackCode);
    if (!info) return line + cloud->GetErrorInfo()->GetErrorMsg();
    info->SetReqText(YHBAFeedbackRequest(FilingKind(FStore.Kind), head.GetYBLSH()).dump());
    if (cloud->HttpPost(info.get()) != 0) {
        // No answer at all (off line, lost on the way): the filing may have
        // gone through, so the head keeps waiting.
        if (info->GetRespText().empty()) return line + cloud->GetErrorInfo()->GetErrorMsg();
        // The office may not hold the filing yet: it is no refusal of it.
        const std::string refusal = ReadYHBAAnswer(info->GetRespText()).Message + info->GetErrorMessage();
        if (YHBAStillBeingWorkedIn(refusal, head.GetSBSJ())) return line + kYHBAPendingText;
        SetMarks(head, 0, 4);
        head.SetFKXX(info->GetErrorMessage());
        if (FStore.Kind == kFQBA_GQJL) head.SetFKSJ(Now());
        return line + StoreFeedback(head);
    }
    const TYHBAAnswer answer = ReadYHBAAnswer(info->GetRespText());
    switch (answer.Kind) {
        case TYHBAAnswerKind::Pending: return line + kYHBAPendingText;
        case TYHBAAnswerKind::Refused:
            SetMarks(head, 0, 4);
            head.SetFKXX(answer.Message);
            return line + StoreFeedback(head);
        case TYHBAAnswerKind::NumberMissing:
        case TYHBAAnswerKind::Unreadable: return line + kYHBANumberMissingText;
        case TYHBAAnswerKind::Accepted: break;
    }
    // The accepted marks go into a copy first: the head changes only once stored.
    IPtr<IARU_YHBA_FQBADeclareInfo> copy;
    NewDeclareInfo(copy);
    copy->AssignFrom(&head);
    copy->SetFQBABH(answer.Number);
    copy->SetFKXX(kYHBAAcceptedText);
    SetMarks(*copy, 2, 3);
    copy->SetFKSJ(Now());
    if (!SaveObject_Update(*copy)) {
        FLastError->SetError(1000002, kDBOperationFailed);
        return FLastError->GetErrorMsg();
    }
    head.AssignFrom(copy.get());
    return kYHBAAcceptedText;
}

// The head's FKXX once stored, else the reason it was not.
std::string TARU_YHBA_FQBADeclareMgr::StoreFeedback(IARU_YHBA_FQBADeclareInfo& head) {
    if (SaveObject_Update(head)) return head.GetFKXX();
    FLastError->SetError(1000002, kDBOperationFailed);
    return FLastError->GetErrorMsg();
}

}  // namespace kv
